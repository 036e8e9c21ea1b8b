#pragma once

#include <QLabel>

// A label of the main window. One that fits its size to its text takes the size of its
// text in the face in use whenever the text or the font changes, keeping its left edge;
// the others keep their box.
class TextLabel : public QLabel {
    Q_OBJECT
public:
    // Its texts come from files (time stamps) and are shown as written, never as markup.
    TextLabel(bool fitsText, QWidget* parent) : QLabel(parent), m_fitsText(fitsText) { setTextFormat(Qt::PlainText); }

    void setCaption(const QString& text);
    bool fitsText() const { return m_fitsText; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void fitToText();

    bool m_fitsText;
};
