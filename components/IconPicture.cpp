/*
 * Paints an icon with its frame and shadow from back to front, in a fixed square of 105 + 4 = 109
 * pixels a side.
 */
#include "IconPicture.h"

#include "Canvas.h"

TIconPicture::TIconPicture(const QImage& icon, QWidget* parent)
    : TGraphicControl(parent)
    , FIcon(icon)
{
    setFixedSize(PictureSize + ShadowOffset, PictureSize + ShadowOffset);
}

void TIconPicture::Paint(TCanvas& canvas)
{
    canvas.Brush().SetColor(clBtnFace);
    canvas.FillRect(ClientRect());
    canvas.Brush().SetColor(ShadowColor);
    // The framed square drawn next covers all but a 4-pixel strip at the right and bottom.
    canvas.FillRect({ShadowOffset, ShadowOffset, ShadowOffset + PictureSize, ShadowOffset + PictureSize});
    canvas.Brush().SetColor(clBtnFace);
    canvas.Pen().SetColor(clBlack);
    canvas.Pen().SetWidth(1);
    canvas.Rectangle(0, 0, PictureSize, PictureSize);
    // Inset by one pixel on each side so the icon leaves the black frame visible.
    canvas.StretchDraw({1, 1, PictureSize - 1, PictureSize - 1}, FIcon);
}
