/*
 * Holds the settings that decide what fills a shape: a style, a tile mode, two pictures and a
 * gradient. The fill owns its gradient by value and installs the gradient's callback in its
 * constructor, so an edit of the gradient counts as an edit of the fill. Setters built on SetField
 * stay silent when the value is already the stored one.
 */
#pragma once

#include "KcObject.h"
#include "ShapeTypes.h"

#include <QImage>
#include <cstdint>

enum TKcGradientDirection : std::uint8_t { gdHorizontal, gdVertical };

// A two-colour linear gradient.
class TKcGradient : public TKcObject {
public:
    TColor StartColor() const { return FStartColor; }
    TColor EndColor() const { return FEndColor; }
    TKcGradientDirection Direction() const { return FDirection; }

    void SetStartColor(TColor value) { SetField(FStartColor, value); }
    void SetEndColor(TColor value) { SetField(FEndColor, value); }
    void SetDirection(TKcGradientDirection value) { SetField(FDirection, value); }

    // Stretches the two colours over the full height or width of the target; a null image is left
    // alone.
    void Paint(QImage& target) const;

    void Assign(const TPersistent& source) override;
    const char* ClassName() const override { return "TKcGradient"; }

private:
    TColor FStartColor = clWhite;
    TColor FEndColor = clBtnShadow;
    TKcGradientDirection FDirection = gdVertical;
};

// What fills a shape in the fill modes.
class TKcShapeFill : public TKcObject {
public:
    TKcShapeFill();

    const QImage& Bitmap() const { return FBitmap; }
    // Setters called through this reference end in the fill's own change report.
    TKcGradient& Gradient() { return FGradient; }
    const TKcGradient& Gradient() const { return FGradient; }
    TKcFillStyle Style() const { return FStyle; }
    TKcTileMode TileMode() const { return FTileMode; }
    const QImage& ListBitmap() const { return FListBitmap; }

    void SetBitmap(const QImage& value);
    // Gives no change report, so a caller that needs a repaint has to ask for it.
    void SetListBitmap(const QImage& value);
    void SetStyle(TKcFillStyle value) { SetField(FStyle, value); }
    void SetTileMode(TKcTileMode value) { SetField(FTileMode, value); }

    // Draws Source onto Target as TileMode says.
    void PaintTiled(QImage& target, const QImage& source) const;

    void Assign(const TPersistent& source) override;
    const char* ClassName() const override { return "TKcShapeFill"; }

private:
    QImage FBitmap;
    // Its callback points back to this fill.
    TKcGradient FGradient;
    TKcFillStyle FStyle = sfBrush;
    TKcTileMode FTileMode = tmTile;
    QImage FListBitmap;
};
