/*
 * Colours a button's face while a mouse button holds it down. An event filter parented to the
 * button watches its presses and releases, sets the face through setButtonFace, and leaves every
 * event to the button.
 */
#include "app/pressfeedback.h"

#include "widgets/syscolour.h"

#include <QAbstractButton>
#include <QEvent>

namespace {

class PressFeedback final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The filter is installed only on its parent button, so the watched object is always that
        // QAbstractButton.
        auto* button = static_cast<QAbstractButton*>(watched);
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: // the second press of a double click
            if (button->isEnabled())
                setButtonFace(button, PressedFace);
            break;
        case QEvent::MouseButtonRelease: setButtonFace(button, ReleasedFace); break;
        default: break;
        }
        return false; // the button handles the event as usual
    }
};

} // namespace

void addPressFeedback(QAbstractButton* button)
{
    button->installEventFilter(new PressFeedback(button));
}

void setButtonFace(QAbstractButton* button, quint32 colour)
{
    QPalette palette = button->palette();
    palette.setColor(QPalette::Button, systemColour(colour));
    button->setPalette(palette);
}
