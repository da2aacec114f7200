/*
 * Keeps the settings of pens, brushes and fonts and tells their owner about changes. Setters other
 * than SetBitmap return early when the value is already in force; otherwise the new value is
 * stored before Changed calls OnChange, so a handler reads the new state. Assign copies the fields
 * directly and notifies once, not once per field. A source of another class is handed up to
 * TPersistent, which throws EConvertError unless that source overrides AssignTo.
 */
#include "GraphicsObjects.h"

#include "Screen.h"

#include <cstdint>
#include <cstdlib>

int MulDiv(int a, int b, int c)
{
    // A zero divisor gives -1, which a caller cannot tell from a true result of -1.
    if (c == 0)
        return -1;
    // Widened before multiplying, since the product of two ints may not fit an int.
    const std::int64_t product = std::int64_t(a) * b;
    const bool negative = (product < 0) != (c < 0);
    // Adding half the divisor makes the truncating division round: 8 * 96 / 72 gives (768 + 36) /
    // 72 = 11, and -8 gives -11 because the sign is put back afterwards.
    const std::int64_t magnitude = (std::llabs(product) + std::llabs(c) / 2) / std::llabs(c);
    return int(negative ? -magnitude : magnitude);
}

void TPen::SetColor(TColor value)
{
    if (FColor == value)
        return;
    FColor = value;
    Changed();
}

void TPen::SetWidth(int value)
{
    // A negative width is ignored without notice; zero is kept as it is.
    if (value < 0 || FWidth == value)
        return;
    FWidth = value;
    Changed();
}

void TPen::SetStyle(TPenStyle value)
{
    if (FStyle == value)
        return;
    FStyle = value;
    Changed();
}

void TPen::SetMode(TPenMode value)
{
    if (FMode == value)
        return;
    FMode = value;
    Changed();
}

void TPen::Assign(const TPersistent& source)
{
    if (auto* pen = dynamic_cast<const TPen*>(&source)) {
        FColor = pen->FColor;
        FWidth = pen->FWidth;
        FStyle = pen->FStyle;
        FMode = pen->FMode;
        Changed();
        return;
    }
    TGraphicsObject::Assign(source);
}

void TBrush::SetColor(TColor value)
{
    // A clear brush goes on even with the same colour, because it still has to turn solid.
    if (FColor == value && FStyle != bsClear)
        return;
    FColor = value;
    if (FStyle == bsClear)
        FStyle = bsSolid;
    Changed();
}

void TBrush::SetStyle(TBrushStyle value)
{
    // With a bitmap set, the same style is still a change, since it drops the bitmap.
    if (FStyle == value && FBitmap.isNull())
        return;
    FStyle = value;
    FBitmap = QImage();
    if (value == bsClear)
        FColor = clWhite;
    Changed();
}

void TBrush::SetBitmap(const QImage& value)
{
    // Images are not compared, so this notifies even for an equal one; a null image hands the
    // brush back to its style.
    FBitmap = value;
    Changed();
}

void TBrush::Assign(const TPersistent& source)
{
    if (auto* brush = dynamic_cast<const TBrush*>(&source)) {
        FColor = brush->FColor;
        FStyle = brush->FStyle;
        FBitmap = brush->FBitmap;
        Changed();
        return;
    }
    TGraphicsObject::Assign(source);
}

TFont::TFont()
    : FName("MS Sans Serif")
    , FHeight(-MulDiv(8, Screen::PixelsPerInch(), 72))
{
}

int TFont::Size() const
{
    // The sign flips, so a height of -11 at 96 pixels per inch reads as 8 points, while a positive
    // cell height reads as a negative size.
    return -MulDiv(FHeight, 72, Screen::PixelsPerInch());
}

void TFont::SetSize(int points)
{
    SetHeight(-MulDiv(points, Screen::PixelsPerInch(), 72));
}

void TFont::SetName(const std::string& value)
{
    if (FName == value || value.empty())
        return;
    FName = value;
    Changed();
}

void TFont::SetHeight(int value)
{
    if (FHeight == value)
        return;
    FHeight = value;
    Changed();
}

void TFont::SetStyle(TFontStyles value)
{
    if (FStyle == value)
        return;
    FStyle = value;
    Changed();
}

void TFont::SetStyleName(const std::string& value)
{
    if (FStyleName == value)
        return;
    FStyleName = value;
    Changed();
}

void TFont::SetColor(TColor value)
{
    if (FColor == value)
        return;
    FColor = value;
    Changed();
}

void TFont::SetCharset(std::uint8_t value)
{
    if (FCharset == value)
        return;
    FCharset = value;
    Changed();
}

void TFont::SetPitch(TFontPitch value)
{
    if (FPitch == value)
        return;
    FPitch = value;
    Changed();
}

void TFont::SetEscapement(int value)
{
    if (FEscapement == value)
        return;
    FEscapement = value;
    Changed();
}

bool TFont::SameFace(const TFont& other) const
{
    return FName == other.FName && FHeight == other.FHeight && FStyle == other.FStyle && FStyleName == other.FStyleName
        && FCharset == other.FCharset
        && FPitch == other.FPitch && FEscapement == other.FEscapement;
}

void TFont::Assign(const TPersistent& source)
{
    if (auto* font = dynamic_cast<const TFont*>(&source)) {
        // Assigning a font to itself does not notify, unlike a pen or a brush.
        if (font == this)
            return;
        FName = font->FName;
        FHeight = font->FHeight;
        FStyle = font->FStyle;
        FStyleName = font->FStyleName;
        FColor = font->FColor;
        FCharset = font->FCharset;
        FPitch = font->FPitch;
        FEscapement = font->FEscapement;
        Changed();
        return;
    }
    TGraphicsObject::Assign(source);
}
