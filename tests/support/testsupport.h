#pragma once

#include <QApplication>
#include <QTest>

// Shared by the test suites: the application set up as the program sets it up.
#define LUMARO_TEST_MAIN(Suite)                  \
    int main(int argc, char* argv[])             \
    {                                            \
        QApplication app(argc, argv);            \
        lumaroTestSetUp(app);                    \
        Suite suite;                             \
        return QTest::qExec(&suite, argc, argv); \
    }

void lumaroTestSetUp(QApplication& app);

class QImage;
// The pixels in which two images of one size differ.
int differingPixels(const QImage& a, const QImage& b);

class MainWindow;
// Once the window system has delivered every expose it has sent (a round trip to it), and the
// pass that one of them armed has run: the window then shows what it will show until the test
// acts. False when repaintTimer still runs at the deadline.
bool exposePassesDone(MainWindow& form);
