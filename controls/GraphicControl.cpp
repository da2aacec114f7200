#include "GraphicControl.h"

#include "Canvas.h"

#include <QEnterEvent>
#include <QVariant>

TGraphicControl::TGraphicControl(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_NoSystemBackground, false);
    setAutoFillBackground(false);
}

void TGraphicControl::SetBounds(int left, int top, int width, int height)
{
    setGeometry(left, top, std::max(width, 0), std::max(height, 0));
}

TColor TGraphicControl::Color() const
{
    if (FParentColor) {
        if (const QWidget* parent = parentWidget()) {
            const QVariant color = parent->property("TColor");
            if (color.isValid())
                return TColor(color.toUInt());
        }
        return clBtnFace;
    }
    return FColor;
}

void TGraphicControl::SetColor(TColor value)
{
    if (FColor == value && !FParentColor)
        return;
    FColor = value;
    FParentColor = false;
    update();
}

void TGraphicControl::SetParentColor(bool value)
{
    if (FParentColor == value)
        return;
    FParentColor = value;
    update();
}

void TGraphicControl::SetControlStyle(unsigned value)
{
    FControlStyle = value;
    setAttribute(Qt::WA_OpaquePaintEvent, value & csOpaque);
}

void TGraphicControl::EndLoading()
{
    FLoading = false;
    Loaded();
    update();
}

void TGraphicControl::Paint(TCanvas&) {}

void TGraphicControl::paintEvent(QPaintEvent*)
{
    TCanvas canvas(this);
    Paint(canvas);
}

void TGraphicControl::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    if (isEnabled())
        MouseEnter();
}

void TGraphicControl::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    if (isEnabled())
        MouseLeave();
}
