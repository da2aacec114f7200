#include "NarrowPlaces.h"

#include "Object.h"
#include "SegmentGeometry.h"
#include "SegmentGrid.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <optional>
#include <tuple>
#include <unordered_map>

#include <QRectF>

namespace {

// Two stretches of one outline closer across than this many times less
// than the way along it between them are the sides of a wedge's point,
// unless they run side by side for a while: the two sides of a short slot
// are close along its end too, yet a blade wider than the slot cannot pass.
constexpr double wedgeRatio = 12;
// Sides closer to parallel than this run side by side...
const double sideBySide = std::cos(8 * M_PI / 180);
// ...and a way along between them this many times the way across is more
// than the blunt end of a tapering stroke.
constexpr double slotRatio = 3;

// Outlines are looked at every half width along: more places than this
// would keep a pattern's checks running for seconds, and hold hundreds of
// megabytes of ways across. A hundred CJK characters at the finest wall
// the settings take are looked at less than a tenth as often.
constexpr double maxSamples = 4e6;


struct Edge {
    int Boundary;
    int Label;
    QPointF From, To;
    double Along; // of From, along its outline
    QPointF IntoMaterial; // unit normal
};

// The nearest way across the material from a point on an outline.
struct Crossing {
    QPointF From, To;
    double Width;
    int BoundaryA, BoundaryB;
    double AlongA, AlongB;
    int LabelA, LabelB;
};

double SignedArea(const QPolygonF& outline)
{
    double area = 0;
    for (qsizetype i = 0; i < outline.size(); ++i) {
        const QPointF& a = outline[i];
        const QPointF& b = outline[(i + 1) % outline.size()];
        area += a.x() * b.y() - b.x() * a.y();
    }
    return area / 2;
}

// Whether the segments AB and CD cross at a point inside both.
bool Cross(QPointF a, QPointF b, QPointF c, QPointF d)
{
    const auto side = [](QPointF o, QPointF p, QPointF q) {
        return (p.x() - o.x()) * (q.y() - o.y()) - (p.y() - o.y()) * (q.x() - o.x());
    };
    const double d1 = side(c, d, a), d2 = side(c, d, b), d3 = side(a, b, c), d4 = side(a, b, d);
    return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

QPointF NearestOnEdge(QPointF p, const Edge& e, double& t)
{
    const QPointF d = e.To - e.From;
    const double length = QPointF::dotProduct(d, d);
    t = length > 0 ? std::clamp(QPointF::dotProduct(p - e.From, d) / length, 0.0, 1.0) : 0;
    return e.From + t * d;
}

int Find(std::vector<int>& parent, int i)
{
    while (parent[size_t(i)] != i)
        i = parent[size_t(i)] = parent[size_t(parent[size_t(i)])];
    return i;
}

// The way from A to B along an outline Perimeter long, the shorter way round.
double Gap(double a, double b, double perimeter)
{
    const double gap = std::abs(a - b);
    return std::min(gap, perimeter - gap);
}

// Whether two ways across join the same two outlines side by side, the
// one's ends within Reach along each outline of the other's.
bool SameWall(const Crossing& a, const Crossing& b, const std::vector<double>& perimeters, double reach)
{
    const auto near = [&](int boundary, double x, double y) {
        return Gap(x, y, perimeters[size_t(boundary)]) <= reach;
    };
    if (a.BoundaryA == b.BoundaryA && a.BoundaryB == b.BoundaryB && near(a.BoundaryA, a.AlongA, b.AlongA)
        && near(a.BoundaryB, a.AlongB, b.AlongB))
        return true;
    return a.BoundaryA == b.BoundaryB && a.BoundaryB == b.BoundaryA && near(a.BoundaryA, a.AlongA, b.AlongB)
        && near(a.BoundaryB, a.AlongB, b.AlongA);
}

} // namespace

std::vector<TNarrowPlace> NarrowPlaces(const std::vector<TBoundary>& boundaries, double width)
{
    std::vector<Edge> edges;
    std::vector<double> perimeters;
    for (size_t b = 0; b < boundaries.size(); ++b) {
        const QPolygonF& outline = boundaries[b].Outline;
        // Turning the direction a quarter towards (-dy, dx) points inside
        // an outline of positive area.
        const double inward = (SignedArea(outline) > 0) == boundaries[b].MaterialInside ? 1 : -1;
        double along = 0;
        for (qsizetype i = 0; i < outline.size(); ++i) {
            const QPointF a = outline[i], c = outline[(i + 1) % outline.size()];
            const double length = Length(c - a);
            if (length <= 0)
                continue;
            const QPointF d = (c - a) / length;
            const std::vector<int>& labels = boundaries[b].EdgeLabels;
            const int label = size_t(i) < labels.size() ? labels[size_t(i)] : boundaries[b].Label;
            edges.push_back({int(b), label, a, c, along, QPointF(-d.y(), d.x()) * inward});
            along += length;
        }
        perimeters.push_back(along);
    }
    if (edges.empty() || !(width > 0))
        return {};
    // Counted before any is looked at, whatever the width asked.
    double samples = 0;
    for (const Edge& e : edges)
        samples += std::max(1.0, std::ceil(Length(e.To - e.From) / (width / 2)));
    if (samples > maxSamples)
        throw Exception("the letters' outlines are too long to check for places this narrow: "
                        "choose fewer letters, a plainer face, or a wider wall and blade");
    std::vector<QLineF> segments;
    segments.reserve(edges.size());
    for (const Edge& e : edges)
        segments.emplace_back(e.From, e.To);
    const TSegmentGrid grid(segments, std::max(width, 6.0));

    // From points along every edge, the nearest way across the material
    // to another edge, where it is narrower than Width.
    std::vector<Crossing> candidates;
    for (size_t fromIndex = 0; fromIndex < edges.size(); ++fromIndex) {
        const Edge& from = edges[fromIndex];
        const double length = Length(from.To - from.From);
        const int steps = std::max(1, int(std::ceil(length / (width / 2))));
        const double perimeter = perimeters[size_t(from.Boundary)];
        for (int s = 0; s < steps; ++s) {
            const double t = (s + 0.5) / steps;
            const QPointF p = from.From + (from.To - from.From) * t;
            const double pAlong = from.Along + length * t;
            std::optional<Crossing> best;
            // The nearest edges first: once a way across is found, only
            // nearer ones are looked for.
            grid.Outward(p, [&] { return best ? best->Width : width; }, [&](int index) {
                const Edge& to = edges[size_t(index)];
                double u = 0;
                const QPointF q = NearestOnEdge(p, to, u);
                const QPointF across = q - p;
                const double d = Length(across);
                if (d >= width || d < 1e-6 || (best && d >= best->Width))
                    return;
                if (QPointF::dotProduct(across, from.IntoMaterial) <= 0 || QPointF::dotProduct(-across, to.IntoMaterial) <= 0)
                    return;
                const double qAlong = to.Along + u * Length(to.To - to.From);
                if (to.Boundary == from.Boundary) {
                    const double along = Gap(qAlong, pAlong, perimeter);
                    const bool slot = QPointF::dotProduct(from.IntoMaterial, to.IntoMaterial) <= -sideBySide
                        && along >= slotRatio * d;
                    if (along < wedgeRatio * d && !slot)
                        return;
                }
                // The way across must stay in the material: from a sharp
                // corner it can leave it and measure the wood beyond.
                bool leaves = false;
                grid.InBox(QRectF(p, q).normalized().adjusted(-1e-6, -1e-6, 1e-6, 1e-6), [&](int other) {
                    leaves = leaves
                        || (size_t(other) != fromIndex && other != index
                            && Cross(p, q, edges[size_t(other)].From, edges[size_t(other)].To));
                });
                if (leaves)
                    return;
                best = Crossing{p, q, d, from.Boundary, to.Boundary, pAlong, qAlong, from.Label, to.Label};
            });
            if (best)
                candidates.push_back(*best);
        }
    }

    // Ways across that join the same two outlines side by side are one wall.
    // Each is filed by where its ends lie along the two outlines, in steps
    // no longer than the reach: the ways in one step are one wall, and two
    // steps close by are one wall where a way in each is. A long wall has
    // thousands of ways across, and comparing each with each took seconds.
    const double reach = 2 * width;
    std::vector<int> parent(candidates.size());
    std::iota(parent.begin(), parent.end(), 0);
    const auto join = [&](size_t a, size_t b) { parent[size_t(Find(parent, int(a)))] = Find(parent, int(b)); };
    const auto steps = [&](int boundary) {
        return std::int64_t(std::max(1.0, std::ceil(perimeters[size_t(boundary)] / reach)));
    };
    const auto step = [&](int boundary, double along) {
        const std::int64_t count = steps(boundary);
        return std::clamp(std::int64_t(along / (perimeters[size_t(boundary)] / double(count))), std::int64_t(0), count - 1);
    };
    using Key = std::tuple<int, int, std::int64_t, std::int64_t>; // the two outlines, the step along each
    std::vector<std::pair<Key, size_t>> filed;
    for (size_t i = 0; i < candidates.size(); ++i) {
        const Crossing& c = candidates[i];
        // Either end first, when both are on one outline: a way across
        // runs either way.
        if (c.BoundaryA <= c.BoundaryB)
            filed.push_back({{c.BoundaryA, c.BoundaryB, step(c.BoundaryA, c.AlongA), step(c.BoundaryB, c.AlongB)}, i});
        if (c.BoundaryB <= c.BoundaryA)
            filed.push_back({{c.BoundaryB, c.BoundaryA, step(c.BoundaryB, c.AlongB), step(c.BoundaryA, c.AlongA)}, i});
    }
    std::sort(filed.begin(), filed.end());
    struct KeyHash {
        size_t operator()(const Key& k) const
        {
            const auto [a, b, x, y] = k;
            return std::hash<std::int64_t>()(((std::int64_t(a) * 1000003 + b) * 1000003 + x) * 1000003 + y);
        }
    };
    std::unordered_map<Key, std::pair<size_t, size_t>, KeyHash> byStep; // where each step's ways lie in Filed
    for (size_t begin = 0, end = 0; begin < filed.size(); begin = end) {
        for (end = begin + 1; end < filed.size() && filed[end].first == filed[begin].first; ++end)
            join(filed[end].second, filed[begin].second);
        byStep[filed[begin].first] = {begin, end};
    }
    for (const auto& [key, range] : byStep) {
        const auto& [a, b, stepA, stepB] = key;
        // A step is half the reach at least: ends within the reach lie two
        // steps apart at most, round the outline's start too. Each pair of
        // steps is looked at from one of them.
        const std::int64_t countA = steps(a), countB = steps(b);
        for (int da = 0; da <= 2; ++da)
            for (int db = da == 0 ? 1 : -2; db <= 2; ++db) {
                const auto other = byStep.find({a, b, (stepA + da) % countA, (stepB + db + countB) % countB});
                if (other == byStep.end() || other->second == range)
                    continue;
                const auto [otherBegin, otherEnd] = other->second;
                const auto sameWall = [&] {
                    for (size_t i = range.first; i < range.second; ++i)
                        for (size_t j = otherBegin; j < otherEnd; ++j)
                            if (SameWall(candidates[filed[i].second], candidates[filed[j].second], perimeters, reach))
                                return true;
                    return false;
                };
                if (sameWall())
                    join(filed[range.first].second, filed[otherBegin].second);
            }
    }
    std::unordered_map<int, size_t> narrowest;
    for (size_t i = 0; i < candidates.size(); ++i) {
        const int root = Find(parent, int(i));
        const auto found = narrowest.find(root);
        if (found == narrowest.end() || candidates[i].Width < candidates[found->second].Width)
            narrowest[root] = i;
    }
    std::vector<TNarrowPlace> places;
    for (const auto& [root, i] : narrowest) {
        const Crossing& c = candidates[i];
        places.push_back({(c.From + c.To) / 2, c.Width, c.LabelA, c.LabelB, c.BoundaryA == c.BoundaryB});
    }
    std::sort(places.begin(), places.end(), [](const TNarrowPlace& a, const TNarrowPlace& b) {
        return a.Where.x() != b.Where.x() ? a.Where.x() < b.Where.x() : a.Where.y() < b.Where.y();
    });
    return places;
}
