#pragma once

// A small TrueType face made in memory, its glyphs straight-sided contours
// given point by point in font units (1000 to the em, y up), so a test can
// draw outlines no installed face has: counters running either way,
// overlapping contours, glyphs without area.
#include <QByteArray>
#include <QPoint>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct TOutlineGlyph {
    char16_t Code = 0;
    int Advance = 1000;
    std::vector<std::vector<QPoint>> Contours;
};

namespace OutlineFontDetail {

inline void U16(QByteArray& b, int v)
{
    b.append(char(v >> 8 & 0xFF));
    b.append(char(v & 0xFF));
}

inline void U32(QByteArray& b, std::uint32_t v)
{
    U16(b, int(v >> 16));
    U16(b, int(v & 0xFFFF));
}

inline std::uint32_t CheckSum(QByteArray table)
{
    while (table.size() % 4)
        table.append('\0');
    std::uint32_t sum = 0;
    for (qsizetype i = 0; i < table.size(); i += 4)
        sum += std::uint32_t(std::uint8_t(table[i])) << 24 | std::uint32_t(std::uint8_t(table[i + 1])) << 16
            | std::uint32_t(std::uint8_t(table[i + 2])) << 8 | std::uint32_t(std::uint8_t(table[i + 3]));
    return sum;
}

inline QByteArray Glyph(const TOutlineGlyph& glyph)
{
    QByteArray b;
    if (glyph.Contours.empty())
        return b;
    int xMin = 1 << 15, yMin = 1 << 15, xMax = -(1 << 15), yMax = -(1 << 15);
    for (const auto& contour : glyph.Contours)
        for (const QPoint& p : contour) {
            xMin = std::min(xMin, p.x());
            yMin = std::min(yMin, p.y());
            xMax = std::max(xMax, p.x());
            yMax = std::max(yMax, p.y());
        }
    U16(b, int(glyph.Contours.size()));
    U16(b, xMin);
    U16(b, yMin);
    U16(b, xMax);
    U16(b, yMax);
    int last = -1;
    for (const auto& contour : glyph.Contours) {
        last += int(contour.size());
        U16(b, last);
    }
    U16(b, 0); // no instructions
    for (const auto& contour : glyph.Contours)
        for (size_t i = 0; i < contour.size(); ++i)
            b.append(char(1)); // on the curve, coordinates as 16-bit steps
    QPoint at;
    for (const auto& contour : glyph.Contours)
        for (const QPoint& p : contour) {
            U16(b, p.x() - at.x());
            at.setX(p.x());
        }
    at = {};
    for (const auto& contour : glyph.Contours)
        for (const QPoint& p : contour) {
            U16(b, p.y() - at.y());
            at.setY(p.y());
        }
    while (b.size() % 4)
        b.append('\0');
    return b;
}

} // namespace OutlineFontDetail

inline QByteArray OutlineFont(const std::string& family, std::vector<TOutlineGlyph> glyphs)
{
    using namespace OutlineFontDetail;
    std::sort(glyphs.begin(), glyphs.end(), [](const auto& a, const auto& b) { return a.Code < b.Code; });
    // Glyph 0 is the empty .notdef.
    glyphs.insert(glyphs.begin(), TOutlineGlyph{0, 500, {}});
    const int count = int(glyphs.size());
    int maxPoints = 0, maxContours = 0;
    for (const auto& g : glyphs) {
        int points = 0;
        for (const auto& c : g.Contours)
            points += int(c.size());
        maxPoints = std::max(maxPoints, points);
        maxContours = std::max(maxContours, int(g.Contours.size()));
    }
    std::map<std::string, QByteArray> tables;

    QByteArray glyf, loca;
    for (const auto& g : glyphs) {
        U32(loca, std::uint32_t(glyf.size()));
        glyf += Glyph(g);
    }
    U32(loca, std::uint32_t(glyf.size()));
    tables["glyf"] = glyf;
    tables["loca"] = loca;

    QByteArray& head = tables["head"];
    U32(head, 0x00010000);
    U32(head, 0x00010000);
    U32(head, 0); // checksum adjustment, unchecked
    U32(head, 0x5F0F3CF5);
    U16(head, 0x000B);
    U16(head, 1000);
    head.append(16, '\0'); // created, modified
    U16(head, -200);
    U16(head, -200);
    U16(head, 1200);
    U16(head, 1000);
    U16(head, 0);
    U16(head, 8);
    U16(head, 2);
    U16(head, 1); // long offsets in loca
    U16(head, 0);

    QByteArray& hhea = tables["hhea"];
    U32(hhea, 0x00010000);
    U16(hhea, 800);
    U16(hhea, -200);
    U16(hhea, 0);
    U16(hhea, 1200);
    U16(hhea, 0);
    U16(hhea, 0);
    U16(hhea, 1200);
    U16(hhea, 1);
    U16(hhea, 0);
    hhea.append(10, '\0'); // caret offset, reserved
    U16(hhea, 0); // metric data format
    U16(hhea, count); // advances: one for each glyph

    QByteArray& maxp = tables["maxp"];
    U32(maxp, 0x00010000);
    U16(maxp, count);
    U16(maxp, maxPoints);
    U16(maxp, maxContours);
    maxp.append(4, '\0');
    U16(maxp, 2);
    maxp.append(18, '\0');

    QByteArray& hmtx = tables["hmtx"];
    for (const auto& g : glyphs) {
        U16(hmtx, g.Advance);
        U16(hmtx, 0);
    }

    // One segment for each character, then the closing one.
    QByteArray sub;
    const int segments = count; // glyphs after .notdef, and 0xFFFF
    U16(sub, 4);
    U16(sub, 16 + 8 * segments);
    U16(sub, 0);
    U16(sub, 2 * segments);
    int power = 1, log = 0;
    while (power * 2 <= segments) {
        power *= 2;
        ++log;
    }
    U16(sub, 2 * power);
    U16(sub, log);
    U16(sub, 2 * segments - 2 * power);
    for (int i = 1; i < count; ++i)
        U16(sub, glyphs[size_t(i)].Code);
    U16(sub, 0xFFFF);
    U16(sub, 0);
    for (int i = 1; i < count; ++i)
        U16(sub, glyphs[size_t(i)].Code);
    U16(sub, 0xFFFF);
    for (int i = 1; i < count; ++i)
        U16(sub, (i - glyphs[size_t(i)].Code) & 0xFFFF);
    U16(sub, 1);
    for (int i = 0; i < segments; ++i)
        U16(sub, 0);
    QByteArray& cmap = tables["cmap"];
    U16(cmap, 0);
    U16(cmap, 1);
    U16(cmap, 3);
    U16(cmap, 1);
    U32(cmap, 12);
    cmap += sub;

    QByteArray& name = tables["name"];
    const std::vector<std::pair<int, QString>> names{{1, QString::fromStdString(family)}, {2, "Regular"},
        {4, QString::fromStdString(family)}, {6, QString::fromStdString(family).remove(' ')}};
    QByteArray strings;
    U16(name, 0);
    U16(name, int(names.size()));
    U16(name, 6 + 12 * int(names.size()));
    for (const auto& [id, text] : names) {
        QByteArray utf16;
        for (QChar c : text)
            U16(utf16, c.unicode());
        U16(name, 3);
        U16(name, 1);
        U16(name, 0x409);
        U16(name, id);
        U16(name, int(utf16.size()));
        U16(name, int(strings.size()));
        strings += utf16;
    }
    name += strings;

    QByteArray& post = tables["post"];
    U32(post, 0x00030000);
    post.append(28, '\0');

    QByteArray font;
    const int n = int(tables.size());
    int power2 = 1, log2 = 0;
    while (power2 * 2 <= n) {
        power2 *= 2;
        ++log2;
    }
    U32(font, 0x00010000);
    U16(font, n);
    U16(font, 16 * power2);
    U16(font, log2);
    U16(font, 16 * n - 16 * power2);
    std::uint32_t offset = std::uint32_t(12 + 16 * n);
    QByteArray data;
    for (const auto& [tag, table] : tables) { // std::map keeps the tags sorted
        font.append(tag.c_str(), 4);
        U32(font, CheckSum(table));
        U32(font, offset + std::uint32_t(data.size()));
        U32(font, std::uint32_t(table.size()));
        data += table;
        while (data.size() % 4)
            data.append('\0');
    }
    return font + data;
}

// A square ring: the outer contour clockwise (as TrueType draws outlines),
// the inner one clockwise too when Same, else the other way round.
inline std::vector<std::vector<QPoint>> SquareRing(int left, int bottom, int size, int wall, bool same)
{
    const int r = left + size, t = bottom + size;
    std::vector<QPoint> outer{{left, bottom}, {left, t}, {r, t}, {r, bottom}};
    const int il = left + wall, ib = bottom + wall, ir = r - wall, it = t - wall;
    std::vector<QPoint> inner = same ? std::vector<QPoint>{{il, ib}, {il, it}, {ir, it}, {ir, ib}}
                                     : std::vector<QPoint>{{il, ib}, {ir, ib}, {ir, it}, {il, it}};
    return {outer, inner};
}

// A round ring of Sides straight edges about (X, Y): the outer contour
// clockwise, the inner one the other way round, as fonts are made.
inline std::vector<std::vector<QPoint>> RoundRing(int x, int y, double outer, double inner, int sides = 24)
{
    std::vector<QPoint> out, in;
    for (int i = 0; i < sides; ++i) {
        const double angle = 2 * 3.14159265358979323846 * i / sides;
        // Clockwise with y up: the angle runs backwards.
        out.push_back(QPoint(x + int(std::lround(outer * std::cos(-angle))), y + int(std::lround(outer * std::sin(-angle)))));
        in.push_back(QPoint(x + int(std::lround(inner * std::cos(angle))), y + int(std::lround(inner * std::sin(angle)))));
    }
    return {out, in};
}

// Count rings one inside the next, filling the em: the wood each ring
// closes in lies inside the wood the ring around it closes in.
inline std::vector<std::vector<QPoint>> ConcentricRings(int count)
{
    std::vector<std::vector<QPoint>> contours;
    const double outermost = 470, pitch = outermost / count;
    for (int i = 0; i < count; ++i) {
        const double outer = outermost - i * pitch;
        for (auto& contour : RoundRing(500, 300, outer, outer - pitch / 2))
            contours.push_back(std::move(contour));
    }
    return contours;
}

// Count small rings side by side in rows across the em, each closing in a
// middle of its own.
inline std::vector<std::vector<QPoint>> RingGrid(int count)
{
    std::vector<std::vector<QPoint>> contours;
    const int columns = int(std::ceil(std::sqrt(double(count))));
    const double cell = 960.0 / columns;
    for (int i = 0; i < count; ++i) {
        const int x = int(std::lround(20 + cell * (i % columns + 0.5)));
        const int y = int(std::lround(-180 + cell * (i / columns + 0.5)));
        for (auto& contour : RoundRing(x, y, cell * 0.42, cell * 0.24))
            contours.push_back(std::move(contour));
    }
    return contours;
}
