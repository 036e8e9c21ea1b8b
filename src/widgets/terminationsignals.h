#pragma once

// Makes SIGTERM and SIGINT end the program as closing its windows does: every window is
// closed (an open dialog or message box first), the main window is destroyed on the way
// out and its staging folder with it. Call once, after the application object exists.
// Windows has no such signals for a windowed program: "taskkill" without /F sends the
// windows WM_CLOSE, which closes them the same way, and /F cannot be caught; there the call
// does nothing.
void closeWindowsOnTerminationSignals();
