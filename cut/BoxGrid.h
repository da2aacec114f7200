#pragma once

#include <QRectF>

#include <algorithm>
#include <cmath>
#include <vector>

// Boxes filed by the cells of a grid they cover, so that the boxes that
// meet a place are found without looking at every box. A cell is about as
// large as the boxes are on average, and the grid keeps to a bounded
// number of cells.
class TBoxGrid {
public:
    explicit TBoxGrid(const std::vector<QRectF>& boxes)
        : FStamps(boxes.size(), 0)
    {
        double area = 0;
        for (const QRectF& box : boxes) {
            FBounds |= box.normalized().adjusted(0, 0, margin, margin);
            area += box.width() * box.height();
        }
        if (FBounds.isEmpty())
            return;
        FCell = std::max({std::sqrt(area / double(boxes.size())),
            std::sqrt(FBounds.width() * FBounds.height() / maxCells), margin});
        FColumns = std::max(1, int(std::ceil(FBounds.width() / FCell)));
        FRows = std::max(1, int(std::ceil(FBounds.height() / FCell)));
        FStarts.assign(size_t(FColumns) * size_t(FRows) + 1, 0);
        std::vector<int> next;
        for (int pass = 0; pass < 2; ++pass) {
            if (pass == 1) {
                for (size_t c = 1; c < FStarts.size(); ++c)
                    FStarts[c] += FStarts[c - 1];
                FFiled.resize(size_t(FStarts.back()));
                next.assign(FStarts.begin(), FStarts.end() - 1);
            }
            for (size_t i = 0; i < boxes.size(); ++i)
                ForCells(boxes[i], [&](size_t c) {
                    if (pass == 0)
                        ++FStarts[c + 1];
                    else
                        FFiled[size_t(next[c]++)] = int(i);
                });
        }
    }

    // Visit(i) once for each box i filed in a cell that Box overlaps: every
    // box that meets Box, and some near it.
    template <class Visit>
    void Near(const QRectF& box, Visit visit) const
    {
        if (FStarts.empty())
            return;
        ++FStamp;
        ForCells(box, [&](size_t c) {
            for (int k = FStarts[c]; k < FStarts[c + 1]; ++k) {
                const int i = FFiled[size_t(k)];
                if (FStamps[size_t(i)] != FStamp) {
                    FStamps[size_t(i)] = FStamp;
                    visit(i);
                }
            }
        });
    }

private:
    static constexpr double maxCells = 1 << 16;
    static constexpr double margin = 1e-9;

    template <class Each>
    void ForCells(const QRectF& box, Each each) const
    {
        const QRectF b = box.normalized();
        const int x0 = Column(b.left()), x1 = Column(b.right());
        const int y0 = Row(b.top()), y1 = Row(b.bottom());
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                each(size_t(y) * size_t(FColumns) + size_t(x));
    }
    int Column(double x) const { return std::clamp(int((x - FBounds.left()) / FCell), 0, FColumns - 1); }
    int Row(double y) const { return std::clamp(int((y - FBounds.top()) / FCell), 0, FRows - 1); }

    QRectF FBounds;
    double FCell = 1;
    int FColumns = 1, FRows = 1;
    std::vector<int> FStarts;
    std::vector<int> FFiled;
    mutable std::vector<unsigned> FStamps;
    mutable unsigned FStamp = 0;
};
