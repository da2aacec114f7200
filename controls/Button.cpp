#include "Button.h"

#include <QKeyEvent>

TButton::TButton(const QString& caption, QWidget* parent)
    : QPushButton(caption, parent)
{
    // Not a dialog's default button: no frame of its own, Enter is handled below.
    setAutoDefault(false);
}

void TButton::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        if (!event->isAutoRepeat())
            click();
        event->accept();
        return;
    }
    QPushButton::keyPressEvent(event);
}
