#pragma once

#include "GraphicControl.h"

#include <QImage>

// The about box's picture: an icon enlarged into a square on the button
// face, framed in black, with a grey drop shadow to its right and below.
class TIconPicture : public TGraphicControl {
    Q_OBJECT

public:
    static constexpr int PictureSize = 105;
    static constexpr int ShadowOffset = 4;
    static constexpr TColor ShadowColor = clGray;

    explicit TIconPicture(const QImage& icon, QWidget* parent = nullptr);

protected:
    void Paint(TCanvas& canvas) override;

private:
    QImage FIcon;
};
