#pragma once

#include <QApplication>
#include <QTest>

// Shared by the test suites: the application set up as the program sets it up.
#define LUMARO_TEST_MAIN(Suite)                                   \
    int main(int argc, char* argv[])                              \
    {                                                             \
        QApplication app(argc, argv);                             \
        lumaroTestSetUp(app);                                     \
        Suite suite;                                              \
        return QTest::qExec(&suite, argc, argv);                  \
    }

void lumaroTestSetUp(QApplication& app);

class QImage;
// The pixels in which two images of one size differ.
int differingPixels(const QImage& a, const QImage& b);
