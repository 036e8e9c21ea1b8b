#pragma once

class QApplication;

// The program's name and version, which the command line prints; they need no application
// object yet.
void nameApplication();

// What every run of the program sets up before its first window: the name, Qt's own texts in
// the system's language, the widget style (one in which button and box colours show), the
// program's icon and, on Windows, the face of dialogs and message boxes ("宋体" where the
// system has it).
void configureApplication(QApplication& app);
