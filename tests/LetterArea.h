#pragma once

// How much of the wood a pattern's letters take, read from the printed
// pattern as a person with a loupe would: the letters are drawn as
// outlines, so their ink alone hardly grows with a bolder face; what lies
// inside the outlines does.
#include "InkOnPaper.h"

#include <QImage>

// The letters' ink and the paper their outlines shut in: paper inside the
// rim that is neither the wood round the letters (the largest piece, which
// bridged counters join), the key-ring hole, nor the corners outside the
// oval.
inline int LetterArea(const QImage& pattern)
{
    const QImage grey = pattern.convertToFormat(QImage::Format_Grayscale8);
    const PrintedFront front = ReadPrintedFront(grey);
    std::vector<std::vector<QPoint>> paper = Regions(grey, false, front.Rim);
    const auto largest = std::max_element(
        paper.begin(), paper.end(), [](const auto& a, const auto& b) { return a.size() < b.size(); });
    int area = int(front.LetterInk.size());
    for (auto piece = paper.begin(); piece != paper.end(); ++piece) {
        const QRect box = BoxOf(*piece);
        const bool outsideOval = box.left() == front.Rim.left() || box.right() == front.Rim.right()
            || box.top() == front.Rim.top() || box.bottom() == front.Rim.bottom();
        const bool hole = front.HoleFound && box.contains(front.HoleCentre.toPoint());
        if (piece != largest && !outsideOval && !hole)
            area += int(piece->size());
    }
    return area;
}
