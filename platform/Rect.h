/*
 * Plain integer point and rectangle types, the rectangle with helpers to size, move and convert it
 * to and from QRect.
 */
#pragma once

#include <QRect>

struct TPoint {
    int X = 0;
    int Y = 0;
    friend bool operator==(const TPoint&, const TPoint&) = default;
};

// Left, top, right, bottom; right and bottom are exclusive.
struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    constexpr int Width() const { return Right - Left; }
    constexpr int Height() const { return Bottom - Top; }
    // An inverted rectangle counts as empty too.
    constexpr bool IsEmpty() const { return Right <= Left || Bottom <= Top; }

    // Negative amounts shrink, and nothing stops the edges from crossing: a width of 4 inflated by
    // -3 becomes -2.
    constexpr void Inflate(int dx, int dy)
    {
        Left -= dx;
        Top -= dy;
        Right += dx;
        Bottom += dy;
    }
    constexpr void Offset(int dx, int dy)
    {
        Left += dx;
        Top += dy;
        Right += dx;
        Bottom += dy;
    }
    constexpr void MoveTo(int left, int top) { Offset(left - Left, top - Top); }

    QRect ToQRect() const { return QRect(Left, Top, Right - Left, Bottom - Top); }
    // QRect::right() is left + width - 1, so the exclusive edge comes from the width: left 10 and
    // width 5 give 15, not 14.
    static TRect FromQRect(const QRect& r) { return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()}; }

    friend bool operator==(const TRect&, const TRect&) = default;
};
