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

} // namespace

std::vector<TLetterCrossing> LetterCrossings(const TPatternOutlines& outlines, const std::optional<TRect>& holeBox,
    TEdgeWalls walls)
{
    // A letter grown by the wall reaches an edge where the letter reaches
    // the oval shrunk by the wall or the hole grown by it: the oval and the
    // hole are simple shapes to grow, where every letter of a long name in
    // a CJK face grown by a wide wall took seconds for each size tried.
    const cl::Paths letters = LetterArea(outlines.Letters, FlatteningTolerance);
    std::vector<TLetterCrossing> crossings;
    AddCrossing(crossings, TLetterCrossing::TEdge::Rim,
        Boolean(cl::ctDifference, letters, Grown(ToClipperPaths(outlines.Oval, FlatteningTolerance), -walls.Rim)),
        walls.Rim);
    if (holeBox) {
        const QPainterPath hole = HoleOutline(*holeBox);
        AddCrossing(crossings, TLetterCrossing::TEdge::Hole,
            Boolean(cl::ctIntersection, letters, Grown(ToClipperPaths(hole, FlatteningTolerance), walls.Hole)),
            walls.Hole, hole.boundingRect());
    }
    return crossings;
}

int FitLetterSize(TKcBaseShape& shape, const std::function<void(int)>& setSize, int currentSize, int smallest,
    int largest, const std::optional<TRect>& holeBox, TEdgeWalls walls)
{
    const SizeRestorer restore(setSize, currentSize);
    const auto fits = [&](int size) {
        setSize(size);
        return LetterCrossings(ReadPatternOutlines(shape), holeBox, walls).empty();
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
