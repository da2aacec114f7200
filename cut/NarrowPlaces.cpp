#include "NarrowPlaces.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <numeric>
#include <optional>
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

double Length(QPointF v) { return std::sqrt(v.x() * v.x() + v.y() * v.y()); }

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

// Edges filed by the square cells of a grid over them all, each cell's
// edges side by side in one array: built and searched without a single
// allocation per cell, since the checks run on every change of a pattern.
class EdgeGrid {
public:
    EdgeGrid(const std::vector<Edge>& edges, double cell)
        : FCell(cell)
    {
        QRectF bounds;
        for (const Edge& e : edges)
            bounds |= QRectF(e.From, e.To).normalized().adjusted(0, 0, 1e-9, 1e-9);
        FLeft = bounds.left();
        FTop = bounds.top();
        FColumns = std::max(1, int(bounds.width() / cell) + 1);
        FRows = std::max(1, int(bounds.height() / cell) + 1);
        FStarts.assign(size_t(FColumns * FRows + 1), 0);
        for (int pass = 0; pass < 2; ++pass) {
            std::vector<int> filled;
            if (pass == 1) {
                std::partial_sum(FStarts.begin(), FStarts.end(), FStarts.begin());
                FEdges.resize(size_t(FStarts.back()));
                filled.assign(FStarts.begin(), FStarts.end() - 1);
            }
            for (size_t i = 0; i < edges.size(); ++i) {
                const Edge& e = edges[i];
                const int x0 = Column(std::min(e.From.x(), e.To.x())), x1 = Column(std::max(e.From.x(), e.To.x()));
                const int y0 = Row(std::min(e.From.y(), e.To.y())), y1 = Row(std::max(e.From.y(), e.To.y()));
                for (int y = y0; y <= y1; ++y)
                    for (int x = x0; x <= x1; ++x) {
                        const size_t c = size_t(y * FColumns + x);
                        if (pass == 0)
                            ++FStarts[c + 1];
                        else
                            FEdges[size_t(filled[c]++)] = int(i);
                    }
            }
        }
    }

    // Every edge filed within Radius of P, some more than once.
    template <class Visit>
    void Near(QPointF p, double radius, Visit visit) const
    {
        const int x0 = Column(p.x() - radius), x1 = Column(p.x() + radius);
        const int y0 = Row(p.y() - radius), y1 = Row(p.y() + radius);
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                const size_t c = size_t(y * FColumns + x);
                for (int k = FStarts[c]; k < FStarts[c + 1]; ++k)
                    visit(FEdges[size_t(k)]);
            }
    }

private:
    int Column(double v) const { return std::clamp(int((v - FLeft) / FCell), 0, FColumns - 1); }
    int Row(double v) const { return std::clamp(int((v - FTop) / FCell), 0, FRows - 1); }

    double FCell, FLeft = 0, FTop = 0;
    int FColumns = 1, FRows = 1;
    std::vector<int> FStarts;
    std::vector<int> FEdges;
};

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
    if (edges.empty() || width <= 0)
        return {};
    const EdgeGrid grid(edges, std::max(width, 6.0));

    // From points along every edge, the nearest way across the material
    // to another edge, where it is narrower than Width.
    std::vector<Crossing> candidates;
    std::vector<int> seen(edges.size(), -1);
    int stamp = 0;
    for (size_t fromIndex = 0; fromIndex < edges.size(); ++fromIndex) {
        const Edge& from = edges[fromIndex];
        const double length = Length(from.To - from.From);
        const int steps = std::max(1, int(std::ceil(length / (width / 2))));
        const double perimeter = perimeters[size_t(from.Boundary)];
        for (int s = 0; s < steps; ++s, ++stamp) {
            const double t = (s + 0.5) / steps;
            const QPointF p = from.From + (from.To - from.From) * t;
            const double pAlong = from.Along + length * t;
            std::optional<Crossing> best;
            grid.Near(p, width, [&](int index) {
                if (seen[size_t(index)] == stamp)
                    return;
                seen[size_t(index)] = stamp;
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
                grid.Near((p + q) / 2, d / 2, [&](int other) {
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
    std::vector<int> parent(candidates.size());
    std::iota(parent.begin(), parent.end(), 0);
    std::map<std::pair<int, int>, std::vector<size_t>> byOutlines;
    for (size_t i = 0; i < candidates.size(); ++i) {
        const Crossing& c = candidates[i];
        byOutlines[std::minmax(c.BoundaryA, c.BoundaryB)].push_back(i);
    }
    for (const auto& [outlines, group] : byOutlines)
        for (size_t i = 0; i < group.size(); ++i)
            for (size_t j = i + 1; j < group.size(); ++j)
                if (SameWall(candidates[group[i]], candidates[group[j]], perimeters, 2 * width))
                    parent[size_t(Find(parent, int(group[i])))] = Find(parent, int(group[j]));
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
