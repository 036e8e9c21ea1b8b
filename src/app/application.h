#pragma once

class QApplication;

// What every run of the program sets up before its first window: the widget style (one in
// which button and box colours show) and the program's icon.
void configureApplication(QApplication& app);
