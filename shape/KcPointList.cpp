/*
 * Edits the packed points and reports edits through Changed, which stays silent while an update is
 * open.
 */
#include "KcPointList.h"

void TKcPointList::Changed()
{
    if (FUpdateCount == 0 && OnChange)
        OnChange();
}

void TKcPointList::EndUpdate()
{
    // Nested updates report once, when the outermost one ends, even if nothing was edited. An
    // EndUpdate without a BeginUpdate does nothing.
    if (FUpdateCount > 0 && --FUpdateCount == 0)
        Changed();
}

void TKcPointList::Clear()
{
    FItems.clear();
    Changed();
}

void TKcPointList::AddPoint(int x, int y)
{
    FItems.push_back(Pack(x, y));
    Changed();
}

void TKcPointList::GetPoint(int index, TPoint& point) const
{
    if (index < 0 || index >= Count())
        return;
    const std::uint32_t item = FItems[size_t(index)];
    point.X = int(item & 0xFFFF);
    point.Y = int(item >> 16);
}

TPoint TKcPointList::Point(int index) const
{
    TPoint point;
    GetPoint(index, point);
    return point;
}

void TKcPointList::SetPoint(int index, const TPoint& point)
{
    if (index < 0 || index >= Count())
        return;
    FItems[size_t(index)] = Pack(point.X, point.Y);
    Changed();
}

void TKcPointList::OffsetPoints(int dx, int dy)
{
    // Pack masks the sums: x = 3 moved by -5 is stored as 65534, and moving it by 5 gives 3 again.
    for (std::uint32_t& item : FItems)
        item = Pack(int(item & 0xFFFF) + dx, int(item >> 16) + dy);
    Changed();
}
