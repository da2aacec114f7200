#include "PatternCutting.h"

#include "BridgedLetters.h"
#include "Flatten.h"
#include "ClipperPaths.h"
#include "PatternOutlines.h"

#include "KcShapeControl.h"
#include "PlainNumber.h"

#include <algorithm>
#include <memory>

namespace {

// The key chain is as long as the pattern is wide. GDI keeps a pen inside
// its box, so the drawn line runs a little inside that; a machine follows
// the oval the length promises, grown evenly all round from the line.
ClipperLib::Paths RimAsLong(const QRectF& drawn, int length)
{
    const double grow = (length - drawn.width()) / 2;
    QPainterPath rim;
    rim.addEllipse(drawn.adjusted(-grow, -grow, grow, grow));
    return ToClipperPaths(rim, FlatteningTolerance);
}

// The wood's contours are the cuts, each once: a hole in one piece is the
// outline of a letter or of the piece inside it. A letter cut up to the
// drawn rim is cut on to the machine's.
std::vector<QPolygonF> CutLines(const TBridging& bridging, const ClipperLib::Paths& rim)
{
    ClipperLib::Paths removed = bridging.LetterCuts;
    removed.insert(removed.end(), bridging.Hole.begin(), bridging.Hole.end());
    const ClipperLib::Paths beyondLine = Boolean(ClipperLib::ctDifference, bridging.Letters, bridging.Oval);
    removed.insert(removed.end(), beyondLine.begin(), beyondLine.end());
    const ClipperLib::Paths wood = Boolean(ClipperLib::ctDifference, rim, removed);
    struct Cut {
        QPolygonF Line;
        QRectF Box;
    };
    std::vector<Cut> found;
    found.reserve(wood.size());
    for (const ClipperLib::Path& path : wood) {
        QPolygonF line = ToPolygon(path);
        const QRectF box = line.boundingRect();
        found.push_back({std::move(line), box});
    }
    // The rim is the widest; the rest left to right before it.
    const auto outermost = std::max_element(
        found.begin(), found.end(), [](const Cut& a, const Cut& b) { return a.Box.width() < b.Box.width(); });
    if (outermost != found.end())
        std::rotate(outermost, outermost + 1, found.end());
    std::stable_sort(found.begin(), found.end() - (found.empty() ? 0 : 1),
        [](const Cut& a, const Cut& b) { return a.Box.left() < b.Box.left(); });
    std::vector<QPolygonF> cuts;
    cuts.reserve(found.size());
    for (Cut& cut : found)
        cuts.push_back(std::move(cut.Line));
    return cuts;
}

} // namespace

TPatternCut CutShape(TKcShapeControl& shape, const std::optional<TRect>& holeBox, const TCuttingSettings& settings)
{
    // Bridges are found on the letters as the font draws them.
    shape.SetOutlineCutter(nullptr);
    const TPatternOutlines outlines = ReadPatternOutlines(shape);
    TBridging bridging = settings.BridgeIslands ? BridgeIslands(outlines, holeBox, settings.BridgeWidth)
                                                : Unbridged(outlines, holeBox);
    if (!bridging.Bridges.empty())
        shape.SetOutlineCutter(std::make_shared<TBridgedLetters>(bridging.Bridges));
    auto kept = std::make_shared<TBridging>(std::move(bridging));
    return {FindCuttingProblems(*kept, settings), outlines.Oval.boundingRect(), kept, shape.Width()};
}

const std::vector<TBridge>& TPatternCut::Bridges() const
{
    static const std::vector<TBridge> none;
    return Bridging ? Bridging->Bridges : none;
}

std::vector<QPolygonF> MachineCutLines(const TPatternCut& cut)
{
    if (!cut.Bridging)
        return {};
    return CutLines(*cut.Bridging, RimAsLong(cut.OvalBounds, cut.OvalLength));
}

std::string DescribePlace(QPointF where, const QRectF& ovalBounds, TLengthUnit unit)
{
    // A hundredth of an inch or a tenth of a millimetre: finer than a pencil.
    const int decimals = unit == TLengthUnit::Millimetres ? 1 : 2;
    const double per = PatternPixelsPer(unit);
    const std::string symbol = ' ' + UnitSymbol(unit).toStdString();
    return FixedNumber((where.x() - ovalBounds.left()) / per, decimals) + symbol + " from the left, "
        + FixedNumber((where.y() - ovalBounds.top()) / per, decimals) + symbol + " from the top";
}
