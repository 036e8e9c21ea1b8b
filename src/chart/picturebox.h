#pragma once

#include <QWidget>

// A panel of the main window. It paints the shapes and lines of the layout table that
// belong to it, over its background colour.
class PictureBox : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent* event) override;
};
