#include "FontMapping.h"

#include "FontFamilies.h"
#include "Screen.h"

#include <QFontMetricsF>
#include <QString>
#include <algorithm>
#include <limits>
#include <cmath>

namespace {

struct Substitute {
    const char* requested;
    const char* family;
    const char* styleName; // pins the face: bold must not pick a non-stencil weight; null keeps the style
};

// Stencilia-Bold is a stencil face that desktops rarely have. Allerta's
// stencil style keeps letter counters attached, which a saw needs; the
// obvious fallback (DejaVu Sans) does not.
constexpr Substitute substitutes[] = {
    {"Stencilia-Bold", "Allerta", "Stencil"},
    {"Stencilia", "Allerta", "Stencil"},
    // The classic dialog face is narrow; the usual stand-in (DejaVu Sans)
    // does not fit the buttons' captions, Liberation Sans does.
    {"MS Sans Serif", "Liberation Sans", nullptr},
};

constexpr int maxPixelSize = 32767;

QFont BaseFont(const TFont& font)
{
    const QString name = QString::fromUtf8(font.Name());
    QFont result;
    bool substituted = false;
    bool styleFixed = false;
    for (const Substitute& s : substitutes) {
        if (name.compare(QLatin1String(s.requested), Qt::CaseInsensitive) == 0 && !InstalledFamily(font.Name())) {
            result.setFamily(QString::fromLatin1(s.family));
            substituted = true;
            if (s.styleName) {
                result.setStyleName(QString::fromLatin1(s.styleName));
                styleFixed = true;
            }
            break;
        }
    }
    if (!substituted)
        result.setFamily(name);
    if (!styleFixed && !font.StyleName().empty()) {
        // Qt then matches the face by this name alone, as fontconfig lists it.
        result.setStyleName(QString::fromStdString(font.StyleName()));
    } else if (!styleFixed) {
        result.setBold(font.Style() & fsBold);
        result.setItalic(font.Style() & fsItalic);
    }
    result.setUnderline(font.Style() & fsUnderline);
    result.setStrikeOut(font.Style() & fsStrikeOut);
    if (font.Pitch() == fpFixed)
        result.setFixedPitch(true);
    return result;
}

int CellHeightToPixelSize(const TFont& font, int cellHeight)
{
    QFont probe = BaseFont(font);
    probe.setPixelSize(100);
    const QFontMetricsF metrics(probe);
    const qreal cell = metrics.ascent() + metrics.descent();
    if (cell <= 0)
        return cellHeight;
    return int(std::lround(cellHeight * 100.0 / cell));
}

} // namespace

int FontPixelSize(const TFont& font)
{
    int size;
    if (font.Height() < 0)
        size = font.Height() == std::numeric_limits<int>::min() ? maxPixelSize : -font.Height();
    else if (font.Height() > 0)
        size = CellHeightToPixelSize(font, std::min(font.Height(), maxPixelSize));
    else
        size = MulDiv(8, Screen::PixelsPerInch(), 72);
    return std::clamp(size, 1, maxPixelSize);
}

QFont ToQFont(const TFont& font, int characterExtra)
{
    QFont result = BaseFont(font);
    result.setPixelSize(FontPixelSize(font));
    result.setHintingPreference(QFont::PreferNoHinting);
    result.setKerning(false);
    result.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::NoSubpixelAntialias));
    if (characterExtra != 0)
        result.setLetterSpacing(QFont::AbsoluteSpacing, characterExtra);
    return result;
}

QFont ToWidgetFont(const TFont& font)
{
    QFont result = BaseFont(font);
    result.setPixelSize(FontPixelSize(font));
    return result;
}
