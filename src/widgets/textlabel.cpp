#include "widgets/textlabel.h"

#include <QEvent>

void TextLabel::setCaption(const QString& text)
{
    if (text == this->text())
        return;
    setText(text);
    fitToText();
}

// The size the layout gives such a label was measured in the face it was designed with; the
// face found on this machine may need more room, so the label measures its text again.
void TextLabel::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        fitToText();
}

void TextLabel::fitToText()
{
    if (m_fitsText)
        resize(sizeHint()); // QWidget::resize keeps the top-left corner
}
