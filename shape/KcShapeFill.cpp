/*
 * Paints gradients and pictures onto an image and copies fill settings between objects. A change
 * of the owned gradient travels through its callback to the fill's NotifyChange and from there to
 * the fill's own callback, so an owner needs to listen to the fill alone.
 */
#include "KcShapeFill.h"

#include <QPainter>

void TKcGradient::Paint(QImage& target) const
{
    if (target.isNull())
        return;
    QPainter painter(&target);
    const QPointF end = FDirection == gdVertical ? QPointF(0, target.height()) : QPointF(target.width(), 0);
    QLinearGradient gradient(QPointF(0, 0), end);
    gradient.setColorAt(0, ToQColor(FStartColor));
    gradient.setColorAt(1, ToQColor(FEndColor));
    painter.fillRect(target.rect(), gradient);
}

void TKcGradient::Assign(const TPersistent& source)
{
    if (auto* gradient = dynamic_cast<const TKcGradient*>(&source)) {
        FStartColor = gradient->FStartColor;
        FEndColor = gradient->FEndColor;
        FDirection = gradient->FDirection;
        Change();
        return;
    }
    TKcObject::Assign(source);
}

TKcShapeFill::TKcShapeFill()
{
    FGradient.ChangeCallback = [this](TObject* sender) { NotifyChange(sender); };
}

void TKcShapeFill::SetBitmap(const QImage& value)
{
    FBitmap = value;
    // Images are not compared, so setting an equal picture still notifies.
    NotifyChange(this);
}

void TKcShapeFill::SetListBitmap(const QImage& value)
{
    // Stored silently, unlike SetBitmap: no change is reported.
    FListBitmap = value;
}

void TKcShapeFill::PaintTiled(QImage& target, const QImage& source) const
{
    if (target.isNull() || source.isNull())
        return;
    QPainter painter(&target);
    switch (FTileMode) {
    case tmNone: painter.drawImage(0, 0, source); break;
    case tmCenter:
        // A source larger than the target gets a negative offset and loses both edges: 30 wide on
        // 10 starts at -10.
        painter.drawImage((target.width() - source.width()) / 2, (target.height() - source.height()) / 2, source);
        break;
    case tmStretch: painter.drawImage(target.rect(), source); break;
    case tmTile: painter.fillRect(target.rect(), QBrush(source)); break;
    }
}

void TKcShapeFill::Assign(const TPersistent& source)
{
    if (auto* fill = dynamic_cast<const TKcShapeFill*>(&source)) {
        // The gradient's Assign reports to this fill at once. The open update swallows that
        // report, so the callback runs once, after the last field is set.
        BeginUpdate();
        FBitmap = fill->FBitmap;
        FListBitmap = fill->FListBitmap;
        FGradient.Assign(fill->FGradient);
        FStyle = fill->FStyle;
        FTileMode = fill->FTileMode;
        EndUpdate(true);
        return;
    }
    TKcObject::Assign(source);
}
