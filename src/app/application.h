#pragma once

class QApplication;

// The program's name and version, which the command line prints; they need no application
// object yet.
void nameApplication();

// What every run of the program sets up before its first window: the name, the widget style
// (one in which button and box colours show) and the program's icon.
void configureApplication(QApplication& app);
