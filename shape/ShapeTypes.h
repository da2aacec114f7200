/*
 * Byte-sized enumerations that describe a shape, its fill, its tiling and its direction, plus a
 * bit set of bounds changes.
 */
#pragma once

#include <cstdint>

enum TKcShapeType : std::uint8_t {
    stEllipse,
    stRectangle,
    stRoundRect,
    stDirectUp,
    stDirectRight,
    stDirectDown,
    stDirectLeft,
    stDiamond,
    stComb,
    stOctagon,
    stStar,
};
/* Right only while stStar stays last: it is 10, so the count is 11. */
inline constexpr int KcShapeTypeCount = stStar + 1;

enum TKcShapeControlMode : std::uint8_t { scmShapeFast, scmShapeFill, scmTeethFast, scmTeethFill };

enum TKcFillStyle : std::uint8_t { sfNone, sfBrushBitmap, sfBrush, sfBitmap, sfBitmapList, sfGradient };

enum TKcTileMode : std::uint8_t { tmNone, tmCenter, tmStretch, tmTile };

enum TKcDirection : std::uint8_t { tdRight, tdDown, tdLeft, tdUp };

using TKcPercent = std::uint8_t;

/* Single bits, so both changes fit one TKcBoundsChanges: 1 | 2 = 3. */
enum TKcBoundsChange : std::uint8_t { bcResized = 1, bcMoved = 2 };
using TKcBoundsChanges = std::uint8_t;
