/*
 * Support for the suites: application setup as in the program, counting differing pixels, and
 * waiting until a pending repaint pass has finished.
 */
#include "testsupport.h"

#include "app/application.h"
#include "app/mainwindow.h"

#include <QGuiApplication>
#include <QImage>
#include <QTimer>

void lumaroTestSetUp(QApplication& app)
{
    configureApplication(app);
}

int differingPixels(const QImage& a, const QImage& b)
{
    int count = 0;
    // Only a's dimensions are walked, so b must be at least as large.
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            count += a.pixel(x, y) != b.pixel(x, y);
    return count;
}

bool exposePassesDone(MainWindow& form)
{
    QGuiApplication::sync();
    return QTest::qWaitFor([&] { return !form.repaintTimer->isActive(); }, 10000);
}
