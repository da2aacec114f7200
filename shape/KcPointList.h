#pragma once

#include "Rect.h"

#include <cstdint>
#include <functional>
#include <vector>

// An ordered list of points, each packed into 32 bits: x in the low and y
// in the high 16 bits, both read back unsigned. Offsets wrap modulo 65536,
// so a move and the opposite move restore every point exactly.
class TKcPointList {
public:
    // Called after each change while no update is pending.
    std::function<void()> OnChange;

    void Clear();
    void AddPoint(int x, int y);
    int Count() const { return int(FItems.size()); }
    // Leaves Point as it was for an index outside the list.
    void GetPoint(int index, TPoint& point) const;
    TPoint Point(int index) const;
    // Ignored for an index outside the list.
    void SetPoint(int index, const TPoint& point);
    void OffsetPoints(int dx, int dy);

    void BeginUpdate() { ++FUpdateCount; }
    void EndUpdate();

    friend bool operator==(const TKcPointList& a, const TKcPointList& b) { return a.FItems == b.FItems; }

private:
    static std::uint32_t Pack(int x, int y) { return std::uint32_t(x & 0xFFFF) | std::uint32_t(y & 0xFFFF) << 16; }
    void Changed();

    std::vector<std::uint32_t> FItems;
    int FUpdateCount = 0;
};

// The list operation that tolerates an absent list.
inline void OffsetPoints(TKcPointList* points, int dx, int dy)
{
    if (points)
        points->OffsetPoints(dx, dy);
}
