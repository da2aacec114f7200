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

    double Cell() const { return FCell; }
    // Around every segment filed; empty when there are none.
    const QRectF& Bounds() const { return FBounds; }
    // The right edge of the column X lies in.
    double ColumnRight(double x) const { return FBounds.left() + (Column(x) + 1) * FCell; }

private:
    // Which segments a query has visited.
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
    mutable Visited FInBox;
};
