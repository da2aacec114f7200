#include "WidenedBridges.h"

#include "ClipperPaths.h"
#include "Flatten.h"
#include "NarrowPlaces.h"
#include "PatternOutlines.h"
#include "SegmentGeometry.h"
#include "SegmentGrid.h"
#include "WoodPieces.h"

#include "KcBaseShape.h"

#include "FontMapping.h"

#include <QFontInfo>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>

namespace cl = ClipperLib;

namespace {

// Edges that turn no further than this from one of a side's run on that
// side: a stencil face parts its strokes with straight cuts, and a curve,
// flattened, turns further within a few edges.
const double straight = std::cos(2 * M_PI / 180);
// The two sides of a strip of wood across a stroke run this close to
// parallel.
const double sideBySide = std::cos(15 * M_PI / 180);
// A widened strip is this much wider than the wall, so that rounding to
// Clipper's units leaves none a hair too thin.
constexpr double hair = 1.0 / 64;
// How much further along the line each letter is drawn to tell the
// letters apart: a whole pattern pixel, so that no rounding hides it.
constexpr double spreadStep = 1;

// Whether Line comes into Box: an upright or level line has an empty box.
bool Meets(const QLineF& line, const QRectF& box)
{
    return std::max(line.x1(), line.x2()) >= box.left() && std::min(line.x1(), line.x2()) <= box.right()
        && std::max(line.y1(), line.y2()) >= box.top() && std::min(line.y1(), line.y2()) <= box.bottom();
}

double DistanceToOutline(QPointF p, const cl::Paths& part)
{
    double least = std::numeric_limits<double>::max();
    for (const cl::Path& path : part)
        for (size_t i = 0; i < path.size(); ++i)
            least = std::min(least, DistanceToSegment(p, ToPoint(path[i]), ToPoint(path[(i + 1) % path.size()])));
    return least;
}

struct Edge {
    size_t Part, Contour, Index;
    QPointF From, To;
    QPointF IntoCut; // of unit length
};

// The outlines of the letters' cut parts edge by edge, filed on a grid.
class CutEdges {
public:
    explicit CutEdges(const std::vector<cl::Paths>& parts)
        : FParts(parts)
    {
        std::vector<QLineF> lines;
        for (size_t part = 0; part < parts.size(); ++part)
            for (size_t contour = 0; contour < parts[part].size(); ++contour) {
                const cl::Path& path = parts[part][contour];
                // A part's outer contour holds the cut, its holes the wood.
                const bool leftIsCut = (cl::Area(path) > 0) == (contour == 0);
                for (size_t i = 0; i < path.size(); ++i) {
                    const QPointF a = ToPoint(path[i]), b = ToPoint(path[(i + 1) % path.size()]);
                    const double length = Length(b - a);
                    if (length <= 0)
                        continue;
                    const QPointF left = QPointF(-(b - a).y(), (b - a).x()) / length;
                    FEdges.push_back({part, contour, i, a, b, leftIsCut ? left : -left});
                    lines.emplace_back(a, b);
                }
            }
        FGrid.emplace(lines);
    }

    const Edge& operator[](size_t i) const { return FEdges[i]; }

    // Visit(i) for each edge that comes within Reach of P.
    template <class Visit>
    void Near(QPointF p, double reach, Visit visit) const
    {
        FGrid->InBox(QRectF(p.x() - reach, p.y() - reach, 2 * reach, 2 * reach), [&](int i) {
            const Edge& edge = FEdges[size_t(i)];
            if (DistanceToSegment(p, edge.From, edge.To) <= reach)
                visit(size_t(i));
        });
    }

    // Whether an edge of a part other than A and B comes into Box.
    bool OthersIn(const QRectF& box, size_t a, size_t b) const
    {
        bool others = false;
        FGrid->InBox(box, [&](int i) {
            const Edge& edge = FEdges[size_t(i)];
            others = others || (edge.Part != a && edge.Part != b && Meets(QLineF(edge.From, edge.To), box));
        });
        return others;
    }

    // The straight stretch of outline that Edge lies on, its ends in the
    // outline's direction.
    std::pair<QPointF, QPointF> Side(const Edge& edge) const
    {
        const cl::Path& path = FParts[edge.Part][edge.Contour];
        const size_t n = path.size();
        const QPointF direction = (edge.To - edge.From) / Length(edge.To - edge.From);
        const auto onSide = [&](size_t i) {
            const QPointF a = ToPoint(path[i % n]), b = ToPoint(path[(i + 1) % n]);
            const double length = Length(b - a);
            return length <= 0 || QPointF::dotProduct(b - a, direction) >= straight * length;
        };
        QPointF from = edge.From, to = edge.To;
        for (size_t k = 1; k < n && onSide(edge.Index + k); ++k)
            to = ToPoint(path[(edge.Index + k + 1) % n]);
        for (size_t k = 1; k < n && onSide(edge.Index + n - k); ++k)
            from = ToPoint(path[(edge.Index + n - k) % n]);
        return {from, to};
    }

private:
    const std::vector<cl::Paths>& FParts;
    std::vector<Edge> FEdges;
    std::optional<TSegmentGrid> FGrid;
};

// A strip of wood between two cut parts, along its middle from one end
// to the other: across the stroke it parts.
struct Strip {
    size_t PartA, PartB;
    QPointF Start, End;
    double GapAtStart, GapAtEnd;
};

// The strip across Place whose sides are the straight stretches of outline
// that A and B lie on, facing each other, as long as both sides are. Where
// one side is a curve (a bar ends at a bowl), its stretch is short: the
// other's runs on as long as the curve stays within Wall across it.
std::optional<Strip> StripBetween(const CutEdges& edges, const std::vector<cl::Paths>& parts, const Edge& a,
    const Edge& b, QPointF place, double wall)
{
    if (a.Part == b.Part || QPointF::dotProduct(a.IntoCut, b.IntoCut) > -sideBySide)
        return std::nullopt;
    const QPointF towardA = (a.IntoCut - b.IntoCut) / Length(a.IntoCut - b.IntoCut);
    const QPointF along(-towardA.y(), towardA.x());
    const auto [a0, a1] = edges.Side(a);
    const auto [b0, b1] = edges.Side(b);
    const auto position = [&](QPointF p) { return QPointF::dotProduct(p, along); };
    // Where the sides face each other; from Place alone where a side is
    // a curve whose nearest stretch lies a little past the other's end.
    double from = std::max(std::min(position(a0), position(a1)), std::min(position(b0), position(b1)));
    double to = std::min(std::max(position(a0), position(a1)), std::max(position(b0), position(b1)));
    if (to <= from)
        from = to = position(place);
    from = std::min(from, position(place));
    to = std::max(to, position(place));
    for (const auto& [end, other] : {std::pair{a0, b.Part}, std::pair{a1, b.Part}, std::pair{b0, a.Part},
             std::pair{b1, a.Part}})
        if (DistanceToOutline(end, parts[other]) < wall) {
            from = std::min(from, position(end));
            to = std::max(to, position(end));
        }
    // The side's point that lies at a position along the strip.
    const auto at = [&](QPointF p, QPointF q, double s) {
        return p + (q - p) * ((s - position(p)) / (position(q) - position(p)));
    };
    const QPointF aFrom = at(a0, a1, from), aTo = at(a0, a1, to), bFrom = at(b0, b1, from), bTo = at(b0, b1, to);
    const double gapFrom = QPointF::dotProduct(aFrom - bFrom, towardA), gapTo = QPointF::dotProduct(aTo - bTo, towardA);
    if (gapFrom <= 0 || gapTo <= 0)
        return std::nullopt;
    return Strip{a.Part, b.Part, (aFrom + bFrom) / 2, (aTo + bTo) / 2, gapFrom, gapTo};
}

// The strip across Place whose sides come nearest it.
std::optional<Strip> StripAt(
    const CutEdges& edges, const std::vector<cl::Paths>& parts, QPointF place, double wall)
{
    std::vector<size_t> near;
    edges.Near(place, wall / 2, [&](size_t i) { near.push_back(i); });
    std::optional<Strip> best;
    double nearest = std::numeric_limits<double>::max();
    for (size_t i : near)
        for (size_t j : near) {
            const Edge &a = edges[i], &b = edges[j];
            const double apart = DistanceToSegment(place, a.From, a.To) + DistanceToSegment(place, b.From, b.To);
            if (apart >= nearest)
                continue;
            if (std::optional<Strip> strip = StripBetween(edges, parts, a, b, place, wall)) {
                best = strip;
                nearest = apart;
            }
        }
    return best;
}

// The cut to take back: the strip's middle a wall and a hair wide, square
// across it, reaching Before and After past its ends.
cl::Path Widening(const Strip& strip, double before, double after, double wall)
{
    const QPointF along = (strip.End - strip.Start) / Length(strip.End - strip.Start);
    const QPointF side = QPointF(-along.y(), along.x()) * ((wall + hair) / 2);
    const QPointF start = strip.Start - along * before, end = strip.End + along * after;
    return ToClipperPath(QPolygonF{start + side, end + side, end - side, start - side});
}

// The middle of the narrowest way between A and B, Widening taken out of
// both, where they still come closer than Wall next to it; none when they
// nowhere do.
std::optional<QPointF> TooClose(const cl::Paths& a, const cl::Paths& b, const cl::Path& widening, double wall)
{
    const QRectF around = BoundsOf({widening}).adjusted(-wall, -wall, wall, wall);
    const auto edgesAround = [&](const cl::Paths& part) {
        std::vector<QLineF> lines;
        for (const cl::Path& path : Boolean(cl::ctDifference, part, {widening}))
            for (size_t i = 0; i < path.size(); ++i) {
                const QLineF line(ToPoint(path[i]), ToPoint(path[(i + 1) % path.size()]));
                if (Meets(line, around))
                    lines.push_back(line);
            }
        return lines;
    };
    const std::vector<QLineF> restA = edgesAround(a), restB = edgesAround(b);
    const cl::Paths band{widening};
    std::optional<QPointF> closest;
    double least = wall;
    for (const QLineF& s : restA)
        for (const QLineF& t : restB) {
            const auto [p, q] = NearestPoints(s, t);
            const double apart = Length(q - p);
            // Walls further on are another strip's, or the checks'.
            if (apart < least && DistanceToOutline((p + q) / 2, band) <= wall) {
                least = apart;
                closest = (p + q) / 2;
            }
        }
    return closest;
}

// A widening of Strip that leaves the wall between A and B all round it,
// and the line along its middle; none when it would have to reach further
// past the strip's ends than a strip across a stroke ever does.
std::optional<std::pair<cl::Path, QLineF>> WideningThatHolds(
    const Strip& strip, const cl::Paths& a, const cl::Paths& b, double wall)
{
    // Where a side runs on past the strip's end (a bar stops short of a
    // stem), what is left of the other side's corner is a wall away from it
    // only if the widening reaches on this far. The outlines decide the rest.
    const auto runOn = [&](double gap) {
        const double across = (wall + gap) / 2;
        return std::sqrt(std::max(0.0, wall * wall - across * across)) + hair;
    };
    const QPointF along = (strip.End - strip.Start) / Length(strip.End - strip.Start);
    const double middle = QPointF::dotProduct((strip.Start + strip.End) / 2, along);
    const double furthest = 2 * wall, step = wall / 16;
    for (double before = runOn(strip.GapAtStart), after = runOn(strip.GapAtEnd);
         before <= furthest && after <= furthest;) {
        const cl::Path widening = Widening(strip, before, after, wall);
        const std::optional<QPointF> close = TooClose(a, b, widening, wall);
        if (!close)
            return std::pair{widening, QLineF(strip.Start - along * before, strip.End + along * after)};
        (QPointF::dotProduct(*close, along) < middle ? before : after) += step;
    }
    return std::nullopt;
}

// Where the cut parts are narrower than the blade, each part looked at
// once, before anything is taken from it.
class NarrowCuts {
public:
    NarrowCuts(const std::vector<cl::Paths>& parts, double blade)
        : FParts(parts)
        , FBlade(blade)
        , FBefore(parts.size())
    {
    }

    // Whether Part, Widening taken out of it, is nowhere next to it
    // narrower than the blade where it was not before: a stroke too thin
    // to give way keeps its thin wall, and the checks tell it.
    bool KeepsItsWidth(size_t part, const cl::Path& widening)
    {
        const QRectF around = BoundsOf({widening}).adjusted(-FBlade, -FBlade, FBlade, FBlade);
        const auto count = [&](const std::vector<QPointF>& places) {
            return std::count_if(places.begin(), places.end(), [&](QPointF place) { return around.contains(place); });
        };
        if (!FBefore[part])
            FBefore[part] = Places(FParts[part]);
        return count(Places(Boolean(cl::ctDifference, FParts[part], {widening}))) <= count(*FBefore[part]);
    }

private:
    std::vector<QPointF> Places(const cl::Paths& cut) const
    {
        std::vector<TBoundary> boundaries;
        for (const cl::Path& path : cut)
            boundaries.push_back({ToPolygon(path), cl::Orientation(path), 0, {}});
        std::vector<QPointF> places;
        for (const TNarrowPlace& place : NarrowPlaces(boundaries, FBlade))
            places.push_back(place.Where);
        return places;
    }

    const std::vector<cl::Paths>& FParts;
    double FBlade;
    std::vector<std::optional<std::vector<QPointF>>> FBefore;
};

// Which cut parts belong to one letter: those that keep their places to
// each other when the letters are spread apart. A part is known again by
// its area and its box's size; one the oval or a bridge cuts into is not,
// and belongs to no letter here.
class LetterKinship {
public:
    LetterKinship(const std::vector<cl::Paths>& parts, const TLettersSpread& spread)
        : FStep(spread.Step)
        , FMostShift(spread.MostShift)
    {
        for (const cl::Paths& part : parts)
            FPrints.push_back(PrintOf(part));
        for (const cl::Paths& part : ConnectedParts(spread.Letters))
            FSpreadPrints.push_back(PrintOf(part));
    }

    bool OneLetter(size_t a, size_t b) const
    {
        for (QPointF shiftA : Shifts(a))
            for (QPointF shiftB : Shifts(b))
                if (Length(shiftA - shiftB) < FStep / 4)
                    return true;
        return false;
    }

private:
    struct Print {
        double Area;
        QRectF Box;
    };

    static Print PrintOf(const cl::Paths& part) { return {AreaOf(part), BoundsOf(part)}; }

    // How far the part may have moved when spread: to each spread part it
    // may have become.
    std::vector<QPointF> Shifts(size_t part) const
    {
        // Flattened and rounded again where it lies now, a part's outline
        // may differ by a rounding: far less than this, in pattern pixels.
        constexpr double sameSize = 0.05;
        const Print& print = FPrints[part];
        std::vector<QPointF> shifts;
        for (const Print& spread : FSpreadPrints) {
            const QPointF shift = spread.Box.topLeft() - print.Box.topLeft();
            if (Length(shift) <= FMostShift && std::abs(spread.Area - print.Area) <= sameSize + print.Area / 1000
                && std::abs(spread.Box.width() - print.Box.width()) <= sameSize
                && std::abs(spread.Box.height() - print.Box.height()) <= sameSize)
                shifts.push_back(shift);
        }
        return shifts;
    }

    double FStep, FMostShift;
    std::vector<Print> FPrints, FSpreadPrints;
};

// The spacing Shape had, put back however reading ends.
class SpacingRestorer {
public:
    explicit SpacingRestorer(TKcFxCaption& effects)
        : FEffects(effects)
        , FSpacing(effects.Tracing())
    {
    }
    ~SpacingRestorer() { FEffects.SetTracing(FSpacing); }
    SpacingRestorer(const SpacingRestorer&) = delete;
    SpacingRestorer& operator=(const SpacingRestorer&) = delete;

private:
    TKcFxCaption& FEffects;
    std::int32_t FSpacing;
};

} // namespace

bool IsStencilFace(const TFont& font)
{
    const QFontInfo face(ToQFont(font));
    const QLatin1String stencil("Stencil");
    return face.family().contains(stencil, Qt::CaseInsensitive)
        || face.styleName().contains(stencil, Qt::CaseInsensitive);
}

TLettersSpread SpreadLetters(TKcBaseShape& shape)
{
    TKcFxCaption& effects = shape.Caption().FontFX();
    const SpacingRestorer restorer(effects);
    effects.SetTracing(effects.Tracing() + std::int32_t(spreadStep));
    // No letter moves further than all the spacing added before it.
    const double characters = double(QString::fromStdString(shape.Caption().Caption()).size());
    return {LetterArea(ReadPatternOutlines(shape).Letters, FlatteningTolerance), spreadStep,
        (characters + 1) * spreadStep};
}

std::vector<TBridge> WidenedFaceBridges(const TBridging& bridging, const std::vector<QPointF>& thinWalls,
    const std::function<TLettersSpread()>& spread, const TCuttingSettings& settings)
{
    const double wall = settings.MinimumWall;
    const std::vector<TPieceRole>& roles = bridging.WoodPieceRoles;
    const auto body = std::find(roles.begin(), roles.end(), TPieceRole::Body);
    if (thinWalls.empty() || body == roles.end())
        return {};
    const cl::Paths& keyChain = bridging.WoodPieces[size_t(body - roles.begin())];
    const std::vector<cl::Paths> parts = ConnectedParts(bridging.LetterCuts);
    const CutEdges edges(parts);
    NarrowCuts narrowCuts(parts, settings.Blade);
    std::optional<LetterKinship> kinship;
    std::vector<TBridge> widened;
    for (const QPointF place : thinWalls) {
        // A wall that holds a piece which falls out, or one cut off at the
        // rim or the hole, is no bridge of the key chain's.
        if (!PartContains(keyChain, ToClipperPoint(place)))
            continue;
        if (std::any_of(widened.begin(), widened.end(), [&](const TBridge& bridge) {
                return DistanceToSegment(place, bridge.Across) < wall / 2;
            }))
            continue;
        const std::optional<Strip> strip = StripAt(edges, parts, place, wall);
        if (!strip)
            continue;
        const cl::Paths &a = parts[strip->PartA], &b = parts[strip->PartB];
        const auto holding = WideningThatHolds(*strip, a, b, wall);
        if (!holding || !narrowCuts.KeepsItsWidth(strip->PartA, holding->first)
            || !narrowCuts.KeepsItsWidth(strip->PartB, holding->first))
            continue;
        // Asked last: spreading the letters draws them once more.
        if (!kinship)
            kinship.emplace(parts, spread());
        if (!kinship->OneLetter(strip->PartA, strip->PartB))
            continue;
        // Reaching past both parts' outlines, it leaves no sliver of them
        // along its edges; where another part comes within its reach, it
        // is kept to these two and a pixel around them.
        cl::Paths area{holding->first};
        if (edges.OthersIn(BoundsOf(area), strip->PartA, strip->PartB)) {
            cl::Paths both = a;
            both.insert(both.end(), b.begin(), b.end());
            area = Boolean(cl::ctIntersection, area, Grown(both, 1));
        }
        TBridge bridge{holding->second, {}};
        for (const cl::Path& path : area)
            bridge.Area.push_back(ToPolygon(path));
        widened.push_back(std::move(bridge));
    }
    return widened;
}

void TakeOutOfCuts(TBridging& bridging, const std::vector<TBridge>& bridges)
{
    cl::Paths taken;
    for (const TBridge& bridge : bridges)
        for (const QPolygonF& polygon : bridge.Area)
            taken.push_back(ToClipperPath(polygon));
    bridging.LetterCuts = Boolean(cl::ctDifference, bridging.LetterCuts, taken);
    FindWood(bridging);
}
