#pragma once

// A printed pattern read as a person reads it with a loupe: each line is the
// ink joined to itself, corners included. Nothing here asks the program
// where it meant to draw.
#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QRect>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

inline bool IsInk(const QImage& grey, int x, int y) { return grey.constScanLine(y)[x] < 128; }

// The places of one kind joined to each other inside Area: ink joined
// through corners too, as a line is; paper only side to side, as wood is.
inline std::vector<std::vector<QPoint>> Regions(const QImage& grey, bool ink, QRect area)
{
    area &= grey.rect();
    const auto at = [&](int x, int y) {
        return size_t(y - area.top()) * size_t(area.width()) + size_t(x - area.left());
    };
    std::vector<bool> seen(size_t(area.width()) * size_t(area.height()));
    std::vector<std::vector<QPoint>> regions;
    std::vector<QPoint> stack;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            if (seen[at(x, y)] || IsInk(grey, x, y) != ink)
                continue;
            std::vector<QPoint>& region = regions.emplace_back();
            seen[at(x, y)] = true;
            stack.push_back({x, y});
            while (!stack.empty()) {
                const QPoint dot = stack.back();
                stack.pop_back();
                region.push_back(dot);
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const QPoint next(dot.x() + dx, dot.y() + dy);
                        if ((!ink && dx != 0 && dy != 0) || !area.contains(next) || seen[at(next.x(), next.y())]
                            || IsInk(grey, next.x(), next.y()) != ink)
                            continue;
                        seen[at(next.x(), next.y())] = true;
                        stack.push_back(next);
                    }
            }
        }
    return regions;
}

inline QRect BoxOf(const std::vector<QPoint>& dots)
{
    QRect box;
    for (const QPoint& dot : dots)
        box |= QRect(dot, QSize(1, 1));
    return box;
}

// A pattern's front on paper: its rim (the widest line), the key-ring hole
// where there is one (the leftmost round piece of paper inside the rim, and
// the ring of ink round it) and the letters' ink (the rest inside the rim).
struct PrintedFront {
    QRect Rim;
    bool HoleFound = false;
    QPointF HoleCentre;
    double HoleRadius = 0; // to the middle of its line
    std::vector<QPoint> LetterInk;
};

inline PrintedFront ReadPrintedFront(const QImage& grey)
{
    PrintedFront front;
    std::vector<std::vector<QPoint>> lines = Regions(grey, true, grey.rect());
    const auto widest = std::max_element(lines.begin(), lines.end(),
        [](const auto& a, const auto& b) { return BoxOf(a).width() < BoxOf(b).width(); });
    if (widest == lines.end())
        return front;
    front.Rim = BoxOf(*widest);
    lines.erase(widest);

    // The hole's inside is paper a letter cannot reach into, however close
    // the letter comes: a disc, all of it as far from its middle as its
    // area says.
    for (const std::vector<QPoint>& paper : Regions(grey, false, front.Rim)) {
        const QRect box = BoxOf(paper);
        const bool inside = front.Rim.adjusted(1, 1, -1, -1).contains(box);
        if (std::abs(box.width() - box.height()) > 2 || box.width() < 20 || !inside)
            continue;
        QPointF centre;
        for (const QPoint& dot : paper)
            centre += QPointF(dot);
        centre /= double(paper.size());
        double furthest = 0;
        for (const QPoint& dot : paper)
            furthest = std::max(furthest, std::hypot(dot.x() - centre.x(), dot.y() - centre.y()));
        const double radius = std::sqrt(double(paper.size()) / M_PI);
        if (std::abs(furthest - radius) > 3 || (front.HoleFound && centre.x() > front.HoleCentre.x()))
            continue;
        front.HoleFound = true;
        front.HoleCentre = centre;
        front.HoleRadius = furthest + 0.5; // its inner edge, for now
    }
    const auto keepLetters = [&](double outside) {
        for (const std::vector<QPoint>& line : lines)
            for (const QPoint& dot : line)
                if (front.Rim.contains(dot)
                    && (!front.HoleFound
                        || std::hypot(dot.x() - front.HoleCentre.x(), dot.y() - front.HoleCentre.y()) > outside))
                    front.LetterInk.push_back(dot);
    };
    if (!front.HoleFound) {
        keepLetters(0);
        return front;
    }
    // The ring's width, the commonest along many radii: a letter that
    // touches it widens it on a few.
    std::vector<double> widths;
    for (int step = 0; step < 72; ++step) {
        const QPointF out(std::cos(step * M_PI / 36), std::sin(step * M_PI / 36));
        double across = 0;
        for (;; across += 0.25) {
            const QPoint dot = (front.HoleCentre + out * (front.HoleRadius + across)).toPoint();
            if (!grey.rect().contains(dot) || !IsInk(grey, dot.x(), dot.y()))
                break;
        }
        widths.push_back(across);
    }
    std::nth_element(widths.begin(), widths.begin() + 36, widths.end());
    const double ringWidth = widths[36];
    // A ring drawn small and printed large steps out as far again.
    const double outside = front.HoleRadius + 2 * ringWidth + 1;
    front.HoleRadius += ringWidth / 2;
    keepLetters(outside);
    return front;
}

// The bands of rows that hold letter ink, top to bottom: a row of letters
// each.
inline std::vector<std::pair<int, int>> LetterRows(const PrintedFront& front)
{
    std::vector<bool> inked(size_t(front.Rim.bottom() + 1));
    for (const QPoint& dot : front.LetterInk)
        inked[size_t(dot.y())] = true;
    std::vector<std::pair<int, int>> rows;
    for (int y = 0; y < int(inked.size()); ++y) {
        if (!inked[size_t(y)])
            continue;
        if (rows.empty() || rows.back().second != y - 1)
            rows.emplace_back(y, y);
        else
            rows.back().second = y;
    }
    return rows;
}
