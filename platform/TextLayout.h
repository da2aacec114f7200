#pragma once

#include "GraphicsObjects.h"
#include "Rect.h"

#include <QFont>
#include <QPointF>
#include <QRect>
#include <QString>
#include <functional>
#include <string_view>
#include <vector>

// DrawTextEx format word, as callers hand it to the canvas.
inline constexpr unsigned DT_TOP = 0x0;
inline constexpr unsigned DT_LEFT = 0x0;
inline constexpr unsigned DT_CENTER = 0x1;
inline constexpr unsigned DT_RIGHT = 0x2;
inline constexpr unsigned DT_VCENTER = 0x4;
inline constexpr unsigned DT_BOTTOM = 0x8;
inline constexpr unsigned DT_WORDBREAK = 0x10;
inline constexpr unsigned DT_SINGLELINE = 0x20;
inline constexpr unsigned DT_EXPANDTABS = 0x40;
inline constexpr unsigned DT_NOCLIP = 0x100;
inline constexpr unsigned DT_CALCRECT = 0x400;
inline constexpr unsigned DT_NOPREFIX = 0x800;

enum class TTextAlignment { Left, Center, Right };
enum class TTextVerticalAlignment { Top, Center, Bottom };

// The format word decoded once. Vertical alignment moves single lines only.
// Ampersands are drawn as they are whatever DT_NOPREFIX says: no caller
// asks for underlined prefixes.
struct TTextFormat {
    TTextAlignment Alignment = TTextAlignment::Left;
    TTextVerticalAlignment VerticalAlignment = TTextVerticalAlignment::Top;
    bool SingleLine = false;
    bool WordBreak = false;
    bool ExpandTabs = false;
    bool NoClip = false;
    bool CalcRect = false;

    // Centring wins over DT_RIGHT, and DT_VCENTER over DT_BOTTOM.
    static TTextFormat Decode(unsigned format);
    friend bool operator==(const TTextFormat&, const TTextFormat&) = default;
};

// What the layout needs to know of a font. Advance counts the character
// extra after every character, the last one's too, as Qt's letter spacing
// does.
struct TTextMetrics {
    int Ascent = 0;
    int Descent = 0;
    int AverageCharWidth = 0;
    int CharacterExtra = 0;
    std::function<qreal(const QString&)> Advance;

    // Font must already carry CharacterExtra as its letter spacing.
    static TTextMetrics Of(const QFont& font, int characterExtra);
    int LineHeight() const { return Ascent + Descent; }
};

// A run of text between tabs and the point on the baseline where it starts.
struct TTextSegment {
    QPointF Baseline;
    QString Text;
};

struct TTextLine {
    // Aligned left edge, top, width rounded to whole pixels, line height:
    // what an opaque background fills, and the origin a turned font turns
    // the line about.
    QRect Box;
    std::vector<TTextSegment> Segments;
};

struct TTextLayout {
    std::vector<TTextLine> Lines;
    // What DT_CALCRECT writes back: the rectangle's left and top, the widest
    // line rounded up, and every line's height.
    TRect Calculated;
};

// UTF-8 composed, so that a letter and its accent are one character and get
// one character extra.
QString TextFromUtf8(std::string_view text);

// Lays text out in Rect as DrawTextEx does: hard line breaks unless on a
// single line, words wrapped at spaces to Rect's width (a word longer than
// the line stays whole), tabs expanded to stops eight average characters
// apart or dropped, other control characters dropped.
TTextLayout LayOutText(std::string_view text, const TRect& rect, const TTextFormat& format, const TTextMetrics& metrics);

// The rectangle DrawTextEx with DT_CALCRECT gives on a canvas with Font and
// CharacterExtra, without a canvas to draw on.
TRect MeasureText(std::string_view text, const TFont& font, const TRect& rect, const TTextFormat& format,
    int characterExtra = 0);
