/*
 * Gives a horizontal Qt scroll bar its own key handling, range checks and focus frame. Handled
 * keys and positions set in code both go through SetPosition, and Qt's valueChanged then calls
 * OnChange, so the two report alike.
 */
#include "ScrollBar.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <algorithm>

TScrollBar::TScrollBar(QWidget* parent)
    : QScrollBar(Qt::Horizontal, parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setInvertedControls(false);
    setSingleStep(1);
    setPageStep(1);
    setTracking(true);
    connect(this, &QScrollBar::valueChanged, this, [this] {
        if (OnChange)
            OnChange(this);
    });
}

void TScrollBar::SetParams(int position, int min, int max)
{
    if (max < min || max < FPageSize)
        throw Exception("Scrollbar property out of range");
    // setRange pulls the old value into the new range and reports that too, so OnChange can run
    // twice: from 50, SetParams(5, 0, 10) reports 10, then 5.
    setRange(min, max);
    SetPosition(position);
}

void TScrollBar::SetPosition(int value)
{
    // std::clamp is undefined when Max is below Min, so this check has to come first.
    if (Max() < Min() || Max() < FPageSize)
        throw Exception("Scrollbar property out of range");
    setValue(std::clamp(value, Min(), Max()));
}

void TScrollBar::keyPressEvent(QKeyEvent* event)
{
    // A step past an end stops there: from 95 in 0 to 100, a page of 10 gives 100.
    switch (event->key()) {
    case Qt::Key_Right:
    case Qt::Key_Down: SetPosition(Position() + SmallChange()); break;
    case Qt::Key_Left:
    case Qt::Key_Up: SetPosition(Position() - SmallChange()); break;
    case Qt::Key_PageDown: SetPosition(Position() + LargeChange()); break;
    case Qt::Key_PageUp: SetPosition(Position() - LargeChange()); break;
    case Qt::Key_Home: SetPosition(Min()); break;
    case Qt::Key_End: SetPosition(Max()); break;
    default: QScrollBar::keyPressEvent(event); return;
    }
    event->accept();
}

void TScrollBar::paintEvent(QPaintEvent* event)
{
    QScrollBar::paintEvent(event);
    // The desktop style draws no focus mark on scroll bars; a keyboard user
    // needs to see which slider the arrow keys move.
    if (!hasFocus())
        return;
    QPainter painter(this);
    QStyleOptionFocusRect option;
    option.initFrom(this);
    option.rect = rect().adjusted(1, 1, -1, -1);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
}
