#pragma once

#include "GraphicControl.h"

#include <QImage>

// A control that shows a picture. With AutoSize the control takes the
// picture's size whenever one is assigned; with Stretch the picture fills
// the control without keeping its proportions; with Transparent the
// colour of the picture's bottom-left pixel is left undrawn.
class TImage : public TGraphicControl {
    Q_OBJECT

public:
    explicit TImage(QWidget* parent = nullptr);

    const QImage& Picture() const { return FPicture; }
    void SetPicture(const QImage& picture);

    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool value);
    bool Stretch() const { return FStretch; }
    void SetStretch(bool value);
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool value);

    // The picture as drawn: with Transparent, its transparent colour
    // turned into alpha.
    QImage DrawnPicture() const;

protected:
    void Paint(TCanvas& canvas) override;

private:
    void FitToPicture();

    QImage FPicture;
    bool FAutoSize = false;
    bool FStretch = false;
    bool FTransparent = false;
};
