#include "SegmentGrid.h"

#include <cmath>
#include <numeric>

namespace {

// Enough cells for a pattern at a few pixels each; more would only cost
// memory where the segments are few.
constexpr double maxCells = 1 << 16;

// A segment is filed a hair beyond itself, so that a place computed on it
// with rounding still finds it.
constexpr double margin = 1e-6;

} // namespace

TSegmentGrid::TSegmentGrid(const std::vector<QLineF>& segments, double largestCell)
{
    for (const QLineF& s : segments)
        FBounds |= QRectF(s.p1(), s.p2()).normalized().adjusted(-margin, -margin, margin, margin);
    FInBox.Stamps.assign(segments.size(), 0);
    FOutward.Stamps.assign(segments.size(), 0);
    if (FBounds.isEmpty())
        return;
    const double area = FBounds.width() * FBounds.height();
    FCell = std::max({std::min(largestCell, std::sqrt(area / double(segments.size()))), std::sqrt(area / maxCells), margin});
    FColumns = std::max(1, int(std::ceil(FBounds.width() / FCell)));
    FRows = std::max(1, int(std::ceil(FBounds.height() / FCell)));
    // The cells each segment passes, then each cell's segments side by
    // side in one array.
    std::vector<std::pair<int, int>> filed; // cell, segment
    filed.reserve(segments.size() * 2);
    // Which segment a cell last had, where a segment runs over more cells
    // than the box of one piece.
    std::vector<int> lastFiled;
    for (size_t i = 0; i < segments.size(); ++i) {
        const QPointF a = segments[i].p1(), d = segments[i].p2() - a;
        // In pieces no longer than a cell: a long slanting segment is filed
        // along its way, not over the whole box around it.
        const int pieces = std::max(1, int(std::ceil(std::max(std::abs(d.x()), std::abs(d.y())) / FCell)));
        if (pieces > 1 && lastFiled.empty())
            lastFiled.assign(size_t(FColumns) * size_t(FRows), -1);
        for (int piece = 0; piece < pieces; ++piece) {
            const QPointF from = a + d * (double(piece) / pieces), to = a + d * (double(piece + 1) / pieces);
            const int x0 = Column(std::min(from.x(), to.x()) - margin), x1 = Column(std::max(from.x(), to.x()) + margin);
            const int y0 = Row(std::min(from.y(), to.y()) - margin), y1 = Row(std::max(from.y(), to.y()) + margin);
            for (int y = y0; y <= y1; ++y)
                for (int x = x0; x <= x1; ++x) {
                    const int c = y * FColumns + x;
                    if (pieces > 1) {
                        if (lastFiled[size_t(c)] == int(i))
                            continue;
                        lastFiled[size_t(c)] = int(i);
                    }
                    filed.emplace_back(c, int(i));
                }
        }
    }
    FStarts.assign(size_t(FColumns) * size_t(FRows) + 1, 0);
    for (const auto& [c, i] : filed)
        ++FStarts[size_t(c) + 1];
    std::partial_sum(FStarts.begin(), FStarts.end(), FStarts.begin());
    FSegments.resize(filed.size());
    std::vector<int> next(FStarts.begin(), FStarts.end() - 1);
    for (const auto& [c, i] : filed)
        FSegments[size_t(next[size_t(c)]++)] = i;
}
