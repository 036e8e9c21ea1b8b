#pragma once

#include <QTest>
#include <QWidget>

// On a real X server: lays another window over the form and takes it away again, as the
// window system reports it: the form is exposed anew. False when the cover never showed.
inline bool coverAndUncover(const QWidget& form)
{
    QWidget cover;
    cover.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    cover.setGeometry(form.geometry());
    cover.show();
    const bool shown = QTest::qWaitForWindowExposed(&cover);
    cover.hide();
    return shown;
}
