/*
 * Turns UTF-8 text into positioned lines and runs, or only into the rectangle they take up. The
 * text is decoded, split into paragraphs, wrapped at spaces when asked and measured line by line
 * from its own start; LayOutText then aligns each line in the rectangle. Nothing is drawn and no
 * state is kept between calls. Measuring runs the full layout and keeps just its rectangle, so the
 * two cannot disagree.
 */
#include "TextLayout.h"

#include "FontMapping.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QStringList>
#include <algorithm>
#include <cmath>

namespace {

// Centring rounds down also when the text is wider than its box, so a text
// moved by 2n pixels of box moves by exactly n, whatever its width.
int HalfRoundedDown(int value)
{
    // Integer division truncates toward zero, so negative values need their own branch: -3 gives
    // -((1 + 3) / 2) = -2, where -3 / 2 would give -1.
    return value >= 0 ? value / 2 : -((1 - value) / 2);
}

// Characters that draw nothing sensible in a pattern: controls other than
// the tab, which is expanded when asked.
bool IsDroppedControl(QChar c) { return c.unicode() < 0x20 && c != u'\t'; }

qreal Advance(const TTextMetrics& metrics, const QString& text) { return text.isEmpty() ? 0 : metrics.Advance(text); }

// A line before alignment: runs at offsets from its start.
struct Line {
    struct Run {
        qreal X = 0;
        QString Text;
    };
    std::vector<Run> Runs;
    qreal Width = 0;
};

Line MakeLine(const QString& raw, const TTextFormat& format, const TTextMetrics& metrics)
{
    // At least 1 for the average width, because the tab stops below divide by this distance.
    const qreal tabWidth = 8.0 * std::max(metrics.AverageCharWidth, 1);
    Line line;
    QString current;
    qreal start = 0;
    int characters = 0;
    for (const QChar c : raw) {
        if (c == u'\t' && format.ExpandTabs) {
            const qreal end = start + Advance(metrics, current);
            if (!current.isEmpty())
                line.Runs.push_back({start, current});
            current.clear();
            // A tab moves on even from exactly on a stop: with stops 48 apart, an end at 30 goes
            // to 48 and an end at 48 goes to 96.
            start = (std::floor(end / tabWidth) + 1) * tabWidth;
            continue;
        }
        if (IsDroppedControl(c) || c == u'\t')
            continue;
        current += c;
        ++characters;
    }
    if (!current.isEmpty())
        line.Runs.push_back({start, current});
    const qreal end = start + Advance(metrics, current);
    // Extra spacing follows every character; the last one's is not ink,
    // so it does not count when the line is aligned.
    line.Width = characters > 0 ? std::max<qreal>(end - metrics.CharacterExtra, 0) : end;
    return line;
}

QStringList Paragraphs(QString text, bool singleLine)
{
    // Line breaks stay in the text here and are dropped later by MakeLine as control characters,
    // so the words on either side of one join up.
    if (singleLine)
        return {text};
    // Pairs go first; otherwise the two characters of one break would count as two breaks with an
    // empty line between.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(u'\r', u'\n');
    return text.split(u'\n');
}

std::vector<Line> BreakLines(const QString& text, int available, const TTextFormat& format,
    const TTextMetrics& metrics)
{
    std::vector<Line> lines;
    for (const QString& paragraph : Paragraphs(text, format.SingleLine)) {
        if (format.SingleLine || !format.WordBreak) {
            lines.push_back(MakeLine(paragraph, format, metrics));
            continue;
        }
        QString current;
        // Empty parts are kept, so double spaces inside a line survive. Leading spaces vanish
        // because an empty current line takes the next word without a separator, and the space at
        // a wrap goes to neither line.
        for (const QString& word : paragraph.split(u' ')) {
            const QString candidate = current.isEmpty() ? word : current + u' ' + word;
            // The whole candidate is measured anew, since a tab's width depends on what stands
            // before it. A line's first word skips the test, which is how an overlong word stays
            // whole.
            if (!current.isEmpty() && MakeLine(candidate, format, metrics).Width > available) {
                lines.push_back(MakeLine(current, format, metrics));
                current = word;
            } else {
                current = candidate;
            }
        }
        // Runs for an empty paragraph too, so blank lines keep their height.
        lines.push_back(MakeLine(current, format, metrics));
    }
    return lines;
}

} // namespace

TTextFormat TTextFormat::Decode(unsigned format)
{
    TTextFormat decoded;
    if (format & DT_CENTER)
        decoded.Alignment = TTextAlignment::Center;
    else if (format & DT_RIGHT)
        decoded.Alignment = TTextAlignment::Right;
    if (format & DT_VCENTER)
        decoded.VerticalAlignment = TTextVerticalAlignment::Center;
    else if (format & DT_BOTTOM)
        decoded.VerticalAlignment = TTextVerticalAlignment::Bottom;
    decoded.SingleLine = format & DT_SINGLELINE;
    decoded.WordBreak = format & DT_WORDBREAK;
    decoded.ExpandTabs = format & DT_EXPANDTABS;
    decoded.NoClip = format & DT_NOCLIP;
    decoded.CalcRect = format & DT_CALCRECT;
    return decoded;
}

TTextMetrics TTextMetrics::Of(const QFont& font, int characterExtra)
{
    const QFontMetrics whole(font);
    const QFontMetricsF exact(font);
    // The function holds its own copy of the fractional metrics, so the result may outlive the
    // font passed in.
    return {whole.ascent(), whole.descent(), whole.averageCharWidth(), characterExtra,
        [exact](const QString& text) { return exact.horizontalAdvance(text); }};
}

QString TextFromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size())).normalized(QString::NormalizationForm_C);
}

TTextLayout LayOutText(std::string_view text, const TRect& rect, const TTextFormat& format, const TTextMetrics& metrics)
{
    const std::vector<Line> lines = BreakLines(TextFromUtf8(text), rect.Width(), format, metrics);
    const int lineHeight = metrics.LineHeight();
    qreal widest = 0;
    for (const Line& line : lines)
        widest = std::max(widest, line.Width);

    TTextLayout layout;
    // Alignment plays no part here. Rounding up differs from the line boxes below: a width of 40.2
    // gives 41 here but a box of 40.
    layout.Calculated = {rect.Left, rect.Top, rect.Left + int(std::ceil(widest)),
        rect.Top + lineHeight * int(lines.size())};

    int top = rect.Top;
    if (format.SingleLine) {
        if (format.VerticalAlignment == TTextVerticalAlignment::Center)
            top = rect.Top + HalfRoundedDown(rect.Height() - lineHeight);
        else if (format.VerticalAlignment == TTextVerticalAlignment::Bottom)
            top = rect.Bottom - lineHeight;
    }
    for (const Line& line : lines) {
        const int width = int(std::lround(line.Width));
        int left = rect.Left;
        if (format.Alignment == TTextAlignment::Center)
            left = rect.Left + HalfRoundedDown(rect.Width() - width);
        else if (format.Alignment == TTextAlignment::Right)
            left = rect.Right - width;
        TTextLine& placed = layout.Lines.emplace_back(TTextLine{QRect(left, top, width, lineHeight), {}});
        for (const Line::Run& run : line.Runs)
            placed.Segments.push_back({QPointF(left + run.X, top + metrics.Ascent), run.Text});
        top += lineHeight;
    }
    return layout;
}

TRect MeasureText(std::string_view text, const TFont& font, const TRect& rect, const TTextFormat& format,
    int characterExtra)
{
    // The extra goes in twice: in the font so that advances include it, and in the metrics so that
    // MakeLine can take the last one off.
    const TTextMetrics metrics = TTextMetrics::Of(ToQFont(font, characterExtra), characterExtra);
    return LayOutText(text, rect, format, metrics).Calculated;
}
