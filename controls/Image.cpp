/*
 * Holds a picture and paints it at its own size or stretched. Setters that change only the look
 * ask for a repaint, while those that can change the size go through FitToPicture, which leaves
 * the bounds alone for a null picture.
 */
#include "Image.h"

#include "ColorKey.h"

#include "Canvas.h"

TImage::TImage(QWidget* parent)
    : TGraphicControl(parent)
{
}

void TImage::SetPicture(const QImage& picture)
{
    FPicture = picture;
    FitToPicture();
    // Needed even after fitting: with AutoSize off, or a new picture of the same size, the bounds
    // do not change.
    update();
}

void TImage::SetAutoSize(bool value)
{
    if (FAutoSize == value)
        return;
    FAutoSize = value;
    FitToPicture();
}

void TImage::SetStretch(bool value)
{
    if (FStretch == value)
        return;
    FStretch = value;
    update();
}

void TImage::SetTransparent(bool value)
{
    if (FTransparent == value)
        return;
    FTransparent = value;
    update();
}

void TImage::FitToPicture()
{
    if (FAutoSize && !FPicture.isNull())
        SetBounds(Left(), Top(), FPicture.width(), FPicture.height());
}

QImage TImage::DrawnPicture() const
{
    // The null check also protects the pixel lookup below, which needs at least one row.
    if (!FTransparent || FPicture.isNull())
        return FPicture;
    // The bottom-left pixel names the colour that is not drawn.
    return WithTransparentKey(FPicture, FPicture.pixel(0, FPicture.height() - 1));
}

void TImage::Paint(TCanvas& canvas)
{
    if (FPicture.isNull())
        return;
    const QImage drawn = DrawnPicture();
    if (FStretch)
        canvas.StretchDraw(ClientRect(), drawn);
    else
        canvas.Draw(0, 0, drawn);
}
