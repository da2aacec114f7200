/*
 * Paints the whole group box itself, frame first and caption over it, without the base class's
 * painting.
 */
#include "GroupBox.h"

#include <QFontMetrics>
#include <QPainter>

TGroupBox::TGroupBox(const QString& caption, QWidget* parent)
    : QGroupBox(caption, parent)
{
    setFocusPolicy(Qt::NoFocus);
}

void TGroupBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QFontMetrics metrics(font());
    const int frameTop = metrics.height() / 2;
    const QRect frame = rect().adjusted(0, frameTop, -1, -1);

    // Etched: a shadow line with a highlight line one pixel inside and below.
    painter.setPen(palette().color(QPalette::Dark));
    // A one-pixel pen makes drawRect cover one pixel more than the rectangle's width: in a box 100
    // wide, the dark outline spans x 0 to 98 and the light one 1 to 99.
    painter.drawRect(frame.adjusted(0, 0, -1, -1));
    painter.setPen(palette().color(QPalette::Light));
    painter.drawRect(frame.adjusted(1, 1, 0, 0));

    if (title().isEmpty())
        return;
    const int textLeft = 8;
    const QRect caption(textLeft, 0, metrics.horizontalAdvance(title()) + 2, metrics.height());
    // Blanks the frame behind the caption, so it must follow both drawRect calls.
    painter.fillRect(caption, palette().color(QPalette::Window));
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    painter.drawText(caption, Qt::AlignCenter, title());
}
