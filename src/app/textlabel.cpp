#include "app/textlabel.h"

void TextLabel::setCaption(const QString& text)
{
    if (text == this->text())
        return;
    setText(text);
    if (m_fitsText)
        resize(sizeHint()); // QWidget::resize keeps the top-left corner
}
