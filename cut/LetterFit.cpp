#include "LetterFit.h"

#include "ClipperPaths.h"
#include "Flatten.h"

namespace cl = ClipperLib;

namespace {

// Less than this much area (square pattern pixels) beyond an edge is the
// rounding of two outlines that meet, not a crossing.
constexpr double noticeableArea = 0.01;

// Near: the letters within Wall of the edge, or beyond it. Grown by the
// wall they reach over the edge, as far as Wall beyond Near's box.
void AddCrossing(std::vector<TLetterCrossing>& crossings, TLetterCrossing::TEdge edge, const cl::Paths& near,
    double wall, const QRectF& within = {})
{
    if (AreaOf(near) <= noticeableArea)
        return;
    const QRectF reach = BoundsOf(near).adjusted(-wall, -wall, wall, wall);
    crossings.push_back({edge, within.isNull() ? reach : reach & within});
}

// Puts a shape's letter size back however the fitting ends.
class SizeRestorer {
public:
    SizeRestorer(const std::function<void(int)>& setSize, int size)
        : FSetSize(setSize)
        , FSize(size)
    {
    }
    ~SizeRestorer() { FSetSize(FSize); }
    SizeRestorer(const SizeRestorer&) = delete;
    SizeRestorer& operator=(const SizeRestorer&) = delete;

private:
    const std::function<void(int)>& FSetSize;
    int FSize;
};

// A letter grown by the wall reaches an edge where the letter reaches the
// oval shrunk by the wall or the hole grown by it: the oval and the hole
// are simple shapes to grow, where every letter of a long name in a CJK
// face grown by a wide wall took seconds for each size tried. They are
// grown once for all the sizes tried on one oval.
class LetterRoom {
public:
    LetterRoom(const QPainterPath& oval, const std::optional<TRect>& holeBox, TEdgeWalls walls)
        : FWalls(walls)
        , FInnerOval(Grown(ToClipperPaths(oval, FlatteningTolerance), -walls.Rim))
    {
        if (holeBox) {
            const QPainterPath hole = HoleOutline(*holeBox);
            FHoleBounds = hole.boundingRect();
            FGrownHole = Grown(ToClipperPaths(hole, FlatteningTolerance), walls.Hole);
            FGrownHoleBounds = BoundsOf(FGrownHole);
        }
    }

    // Whether every point of the letters' outlines lies inside the oval
    // shrunk by the wall, and their box clear of the grown hole's: then
    // nothing crosses, told without joining each letter's contours. The
    // shrunk oval is convex, so what the points enclose lies inside it too.
    bool ClearlyInside(const TPatternOutlines& outlines) const
    {
        if (FInnerOval.size() != 1)
            return false;
        QRectF bounds;
        for (const TStrokedPath& stroke : outlines.Letters) {
            for (const cl::Path& contour : ToClipperPaths(stroke.Path, FlatteningTolerance))
                for (const cl::IntPoint& point : contour)
                    if (cl::PointInPolygon(point, FInnerOval.front()) != 1)
                        return false;
            bounds |= stroke.Path.boundingRect();
        }
        return FGrownHole.empty() || !bounds.adjusted(-1, -1, 1, 1).intersects(FGrownHoleBounds);
    }

    std::vector<TLetterCrossing> Crossings(const TPatternOutlines& outlines) const
    {
        const cl::Paths letters = LetterArea(outlines.Letters, FlatteningTolerance);
        std::vector<TLetterCrossing> crossings;
        AddCrossing(crossings, TLetterCrossing::TEdge::Rim, Boolean(cl::ctDifference, letters, FInnerOval), FWalls.Rim);
        if (!FGrownHole.empty() && BoundsOf(letters).intersects(FGrownHoleBounds))
            AddCrossing(crossings, TLetterCrossing::TEdge::Hole, Boolean(cl::ctIntersection, letters, FGrownHole),
                FWalls.Hole, FHoleBounds);
        return crossings;
    }

private:
    TEdgeWalls FWalls;
    cl::Paths FInnerOval;
    cl::Paths FGrownHole;
    QRectF FHoleBounds;
    QRectF FGrownHoleBounds;
};

} // namespace

std::vector<TLetterCrossing> LetterCrossings(const TPatternOutlines& outlines, const std::optional<TRect>& holeBox,
    TEdgeWalls walls)
{
    return LetterRoom(outlines.Oval, holeBox, walls).Crossings(outlines);
}

int FitLetterSize(TKcBaseShape& shape, const std::function<void(int)>& setSize, int currentSize, int smallest,
    int largest, const std::optional<TRect>& holeBox, TEdgeWalls walls)
{
    const SizeRestorer restore(setSize, currentSize);
    // The letters' size leaves the oval as it is.
    std::optional<LetterRoom> room;
    const auto fits = [&](int size) {
        setSize(size);
        const TPatternOutlines outlines = ReadPatternOutlines(shape);
        if (!room)
            room.emplace(outlines.Oval, holeBox, walls);
        return room->ClearlyInside(outlines) || room->Crossings(outlines).empty();
    };
    // Larger letters reach further: the largest size that fits is found by
    // halving the sizes between one that fits and one that does not.
    if (!fits(smallest))
        return smallest;
    int fitting = smallest, failing = largest + 1;
    while (failing - fitting > 1) {
        const int middle = fitting + (failing - fitting) / 2;
        (fits(middle) ? fitting : failing) = middle;
    }
    return fitting;
}
