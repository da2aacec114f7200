#pragma once

#include "Color.h"
#include "Object.h"

#include <QImage>
#include <cstdint>
#include <functional>
#include <string>

using TNotifyEvent = std::function<void(TObject* sender)>;

// Pens, brushes and fonts report every real change through OnChange, so an
// owner (a caption listening to its font) can react.
class TGraphicsObject : public TPersistent {
public:
    TNotifyEvent OnChange;
    const char* ClassName() const override { return "TGraphicsObject"; }

protected:
    void Changed()
    {
        if (OnChange)
            OnChange(this);
    }
};

enum TPenStyle : std::uint8_t { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };
enum TPenMode : std::uint8_t { pmCopy, pmMask, pmMerge, pmNotXor, pmXor, pmNot, pmBlack, pmWhite };

class TPen : public TGraphicsObject {
public:
    TColor Color() const { return FColor; }
    int Width() const { return FWidth; }
    TPenStyle Style() const { return FStyle; }
    TPenMode Mode() const { return FMode; }

    void SetColor(TColor value);
    void SetWidth(int value);
    void SetStyle(TPenStyle value);
    void SetMode(TPenMode value);

    void Assign(const TPersistent& source) override;
    const char* ClassName() const override { return "TPen"; }

private:
    TColor FColor = clBlack;
    int FWidth = 1;
    TPenStyle FStyle = psSolid;
    TPenMode FMode = pmCopy;
};

enum TBrushStyle : std::uint8_t { bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross };

class TBrush : public TGraphicsObject {
public:
    TColor Color() const { return FColor; }
    TBrushStyle Style() const { return FStyle; }
    // A pattern brush when not null; it then takes precedence over Style.
    const QImage& Bitmap() const { return FBitmap; }

    // A colour makes a clear brush solid again; clearing a brush whitens it.
    void SetColor(TColor value);
    void SetStyle(TBrushStyle value);
    void SetBitmap(const QImage& value);

    void Assign(const TPersistent& source) override;
    const char* ClassName() const override { return "TBrush"; }

private:
    TColor FColor = clWhite;
    TBrushStyle FStyle = bsSolid;
    QImage FBitmap;
};

enum TFontStyle : std::uint8_t { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using TFontStyles = std::uint8_t;
enum TFontPitch : std::uint8_t { fpDefault, fpVariable, fpFixed };

inline constexpr std::uint8_t ANSI_CHARSET = 0;
inline constexpr std::uint8_t DEFAULT_CHARSET = 1;

// Height is in pixels of the target device: negative for the character
// height (the em size), positive for the cell height. Size is in points at
// the screen's pixels per inch.
class TFont : public TGraphicsObject {
public:
    TFont();

    const std::string& Name() const { return FName; }
    int Height() const { return FHeight; }
    int Size() const;
    TFontStyles Style() const { return FStyle; }
    // A style of the family as fontconfig names it ("Bold", "Light"),
    // chosen by name where Style's bits cannot say it; empty: Style decides.
    const std::string& StyleName() const { return FStyleName; }
    TColor Color() const { return FColor; }
    std::uint8_t Charset() const { return FCharset; }
    TFontPitch Pitch() const { return FPitch; }
    // Direction of the text baseline in tenths of a degree, counter-clockwise.
    int Escapement() const { return FEscapement; }

    void SetName(const std::string& value);
    void SetHeight(int value);
    void SetSize(int points);
    void SetStyle(TFontStyles value);
    void SetStyleName(const std::string& value);
    void SetColor(TColor value);
    void SetCharset(std::uint8_t value);
    void SetPitch(TFontPitch value);
    void SetEscapement(int value);

    void Assign(const TPersistent& source) override;
    const char* ClassName() const override { return "TFont"; }

    // Every attribute but the colour: what decides the glyphs.
    bool SameFace(const TFont& other) const;

private:
    std::string FName;
    int FHeight;
    TFontStyles FStyle = 0;
    std::string FStyleName;
    TColor FColor = clWindowText;
    std::uint8_t FCharset = DEFAULT_CHARSET;
    TFontPitch FPitch = fpDefault;
    int FEscapement = 0;
};

// Rounds a * b / c to the nearest integer, halves away from zero.
int MulDiv(int a, int b, int c);
