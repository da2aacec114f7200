#pragma once

#include <QLineF>
#include <QRectF>

#include <algorithm>
#include <limits>
#include <vector>

// Segments filed by the square cells of a grid laid over them, each in the
// cells it passes through, so that what lies near a place or along a ray is
// found without looking at every segment. A cell holds about one segment
// where they are spread evenly over the area they span, and is no larger
// than LargestCell; the grid keeps to a bounded number of cells, and a
// segment is filed in about as many cells as it is cells long: its memory
// follows the segments, not the area they span.
class TSegmentGrid {
public:
    explicit TSegmentGrid(const std::vector<QLineF>& segments,
        double largestCell = std::numeric_limits<double>::infinity());

    // Visit(i) once for each segment i filed in a cell that Box overlaps:
    // every segment that comes within Box, and some near it. Visit may not
    // look in a box itself.
    template <class Visit>
    void InBox(const QRectF& box, Visit visit) const
    {
        if (FStarts.size() < 2 || box.right() < FBounds.left() || box.left() > FBounds.right()
            || box.bottom() < FBounds.top() || box.top() > FBounds.bottom())
            return;
        ++FInBox.Stamp;
        const int x0 = Column(box.left()), x1 = Column(box.right());
        const int y0 = Row(box.top()), y1 = Row(box.bottom());
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                VisitCell(size_t(y) * size_t(FColumns) + size_t(x), FInBox, visit);
    }

    // Visit(i) once for each segment filed in the cells around P, ring by
    // ring of cells outwards, until the next ring lies further from P than
    // Reach() says: every segment that comes within that reach, and some
    // beyond it. Reach may shrink as the visits find nearer segments.
    template <class Reach, class Visit>
    void Outward(QPointF p, Reach reach, Visit visit) const
    {
        if (FStarts.size() < 2)
            return;
        ++FOutward.Stamp;
        const int cx = Column(p.x()), cy = Row(p.y());
        const double left = FBounds.left() + cx * FCell, top = FBounds.top() + cy * FCell;
        const int rings = std::max({cx, cy, FColumns - 1 - cx, FRows - 1 - cy});
        for (int r = 0; r <= rings; ++r) {
            if (r > 0) {
                // P's distance to the cells already visited's outer edge:
                // no closer to any cell of this ring.
                const double inner = (r - 1) * FCell;
                const double gap = std::min({p.x() - (left - inner), left + FCell + inner - p.x(), p.y() - (top - inner),
                    top + FCell + inner - p.y()});
                if (gap > reach())
                    return;
            }
            const int x0 = std::max(0, cx - r), x1 = std::min(FColumns - 1, cx + r);
            for (int y = std::max(0, cy - r); y <= std::min(FRows - 1, cy + r); ++y) {
                const auto at = [&](int x) { VisitCell(size_t(y) * size_t(FColumns) + size_t(x), FOutward, visit); };
                if (y == cy - r || y == cy + r) {
                    for (int x = x0; x <= x1; ++x)
                        at(x);
                    continue;
                }
                if (cx - r >= 0)
                    at(cx - r);
                if (cx + r < FColumns)
                    at(cx + r);
            }
        }
    }

    double Cell() const { return FCell; }
    // Around every segment filed; empty when there are none.
    const QRectF& Bounds() const { return FBounds; }
    // The right edge of the column X lies in.
    double ColumnRight(double x) const { return FBounds.left() + (Column(x) + 1) * FCell; }

private:
    // Which segments one query has visited: each kind of query keeps its
    // own, so that a visit may look in a box while the cells around a
    // place are walked.
    struct Visited {
        std::vector<unsigned> Stamps;
        unsigned Stamp = 0;
    };

    template <class Visit>
    void VisitCell(size_t c, Visited& visited, Visit& visit) const
    {
        for (int k = FStarts[c]; k < FStarts[c + 1]; ++k) {
            const int i = FSegments[size_t(k)];
            if (visited.Stamps[size_t(i)] != visited.Stamp) {
                visited.Stamps[size_t(i)] = visited.Stamp;
                visit(i);
            }
        }
    }

    int Column(double x) const { return std::clamp(int((x - FBounds.left()) / FCell), 0, FColumns - 1); }
    int Row(double y) const { return std::clamp(int((y - FBounds.top()) / FCell), 0, FRows - 1); }

    double FCell = 1;
    QRectF FBounds;
    int FColumns = 1, FRows = 1;
    std::vector<int> FStarts;
    std::vector<int> FSegments;
    mutable Visited FInBox, FOutward;
};
