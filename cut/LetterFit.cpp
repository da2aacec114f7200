#include "LetterFit.h"

#include "ClipperPaths.h"
#include "Flatten.h"

namespace cl = ClipperLib;

namespace {

// Less than this much area (square pattern pixels) beyond an edge is the
// rounding of two outlines that meet, not a crossing.
constexpr double noticeableArea = 0.01;

void AddCrossing(std::vector<TLetterCrossing>& crossings, TLetterCrossing::TEdge edge, const cl::Paths& beyond)
{
    if (AreaOf(beyond) > noticeableArea)
        crossings.push_back({edge, BoundsOf(beyond)});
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
    double wall)
{
    const cl::Paths letters = Grown(LetterArea(outlines.Letters, FlatteningTolerance), wall);
    std::vector<TLetterCrossing> crossings;
    AddCrossing(crossings, TLetterCrossing::TEdge::Rim,
        Boolean(cl::ctDifference, letters, ToClipperPaths(outlines.Oval, FlatteningTolerance)));
    if (holeBox)
        AddCrossing(crossings, TLetterCrossing::TEdge::Hole,
            Boolean(cl::ctIntersection, letters, ToClipperPaths(HoleOutline(*holeBox), FlatteningTolerance)));
    return crossings;
}

int FitLetterSize(TKcShapeControl& shape, const std::function<void(int)>& setSize, int currentSize, int smallest,
    int largest, const std::optional<TRect>& holeBox, double wall)
{
    const SizeRestorer restore(setSize, currentSize);
    const auto fits = [&](int size) {
        setSize(size);
        return LetterCrossings(ReadPatternOutlines(shape), holeBox, wall).empty();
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
