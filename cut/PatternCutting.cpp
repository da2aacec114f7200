#include "PatternCutting.h"

#include "BridgedLetters.h"
#include "Flatten.h"
#include "ClipperPaths.h"
#include "PatternOutlines.h"
#include "WidenedBridges.h"
#include "WoodPieces.h"

#include "KcBaseShape.h"
#include "Object.h"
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

// Every contour inside Node, each after all the contours it encloses and
// neighbours left to right: what falls away inside a piece is sawn out
// before the cut that frees the piece.
void InnermostFirst(const ClipperLib::PolyNode& node, std::vector<QPolygonF>& cuts)
{
    std::vector<const ClipperLib::PolyNode*> children(node.Childs.begin(), node.Childs.end());
    std::vector<double> lefts;
    for (const ClipperLib::PolyNode* child : children)
        lefts.push_back(BoundsOf({child->Contour}).left());
    std::vector<size_t> order(children.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return lefts[a] < lefts[b]; });
    for (size_t i : order) {
        InnermostFirst(*children[i], cuts);
        cuts.push_back(ToPolygon(children[i]->Contour));
    }
}

// The saw's lines inside the rim are the outlines of what it cuts away
// there, each once: a letter's outline, the outline of a middle it closes.
// A letter cut up to the drawn rim is cut on to the machine's. The rim
// itself is cut whole, last.
std::vector<QPolygonF> CutLines(const TBridging& bridging, const ClipperLib::Paths& rim)
{
    ClipperLib::Paths removed = bridging.LetterCuts;
    removed.insert(removed.end(), bridging.Hole.begin(), bridging.Hole.end());
    const ClipperLib::Paths beyondLine = Boolean(ClipperLib::ctDifference, bridging.Letters, bridging.Oval);
    removed.insert(removed.end(), beyondLine.begin(), beyondLine.end());
    ClipperLib::PolyTree inside;
    BooleanTree(ClipperLib::ctIntersection, removed, rim, inside);
    std::vector<QPolygonF> cuts;
    InnermostFirst(inside, cuts);
    for (const ClipperLib::Path& path : rim)
        cuts.push_back(ToPolygon(path));
    return cuts;
}

// Whether a body is left that is anywhere thicker than the thinnest wood
// that holds: slivers along the rim are no key chain.
bool KeyChainLeft(const TBridging& bridging, double minimumWall)
{
    const std::vector<TPieceRole>& roles = bridging.WoodPieceRoles;
    const auto body = std::find(roles.begin(), roles.end(), TPieceRole::Body);
    return body != roles.end()
        && !Grown(bridging.WoodPieces[size_t(body - roles.begin())], -minimumWall / 2).empty();
}

} // namespace

TPatternCut CutShape(TKcBaseShape& shape, const std::optional<TRect>& holeBox, const TCuttingSettings& settings)
{
    // Bridges are found on the letters as the font draws them.
    shape.SetOutlineCutter(nullptr);
    const TPatternOutlines outlines = ReadPatternOutlines(shape);
    // A bridge is wood like any wall: never narrower than the thinnest that holds.
    TBridging bridging = settings.BridgeIslands
        ? BridgeIslands(outlines, holeBox, std::max(settings.BridgeWidth, settings.MinimumWall))
        : Unbridged(outlines, holeBox);
    std::vector<TCuttingProblem> problems = FindCuttingProblems(bridging, settings);
    std::vector<TBridge> widened;
    // The face's own bridges are looked for only where the checks found
    // walls too thin: a pattern with none costs nothing more.
    std::vector<QPointF> thinWalls;
    for (const TCuttingProblem& problem : problems)
        if (problem.Kind == TCuttingProblemKind::ThinWallBetweenCuts)
            thinWalls.push_back(problem.Where);
    if (settings.BridgeIslands && !thinWalls.empty() && IsStencilFace(shape.Caption().Font())) {
        widened = WidenedFaceBridges(bridging, thinWalls, [&shape] { return SpreadLetters(shape); }, settings);
        if (!widened.empty()) {
            TakeOutOfCuts(bridging, widened);
            problems = FindCuttingProblems(bridging, settings);
        }
    }
    if (!bridging.Bridges.empty() || !widened.empty())
        shape.SetOutlineCutter(std::make_shared<TBridgedLetters>(bridging.Bridges, widened));
    std::vector<TDrillPoint> drillPoints = DrillPoints(bridging);
    if (AddTooNarrowToDrill(problems, drillPoints, settings.Drill))
        std::stable_sort(problems.begin(), problems.end(),
            [](const TCuttingProblem& a, const TCuttingProblem& b) { return a.Where.x() < b.Where.x(); });
    return {std::move(problems), outlines.Oval.boundingRect(), std::make_shared<TBridging>(std::move(bridging)),
        shape.Width(), settings.MinimumWall, std::move(drillPoints), settings.Drill};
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
    // Cutting such a file only turns the blank into scraps.
    if (!KeyChainLeft(*cut.Bridging, cut.MinimumWall))
        throw Exception("nothing of the key chain would be left: the letters take the whole oval; "
                        "make them smaller or the oval longer");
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
