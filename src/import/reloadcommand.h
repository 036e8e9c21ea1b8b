#pragma once

class MainWindow;

// Reads the recording the window shows again, as the open command reads a file chosen in
// its dialog, so that the newest rows of a file still being written come into view. When
// the new records still reach the record at the left edge, the view (ViewStart, XStep) and
// the zoom and back buttons stay as they were; otherwise the load resets them as any load
// does. A file that is gone or unreadable is reported, and the window keeps what it shows.
void reloadRecording(MainWindow& form);
