#pragma once

#include "Flatten.h"
#include "PatternOutlines.h"

#include "Rect.h"

#include <QPolygonF>
#include <optional>
#include <vector>

class TKcShapeControl;

// One connected piece of wood: an outer boundary and the holes cut in it,
// in pattern pixels.
struct TWoodPiece {
    QPolygonF Outer;
    std::vector<QPolygonF> Holes;
    // Square pattern pixels of wood: the outer's area less the holes'.
    double Area = 0;
    // Whether the piece reaches the oval's rim.
    bool OnRim = false;
};

// The pattern as the saw leaves it: the wood is the oval less the key-ring
// hole and the letters (what of them lies inside the oval), each outline
// flattened within Tolerance.
class TCutPattern {
public:
    explicit TCutPattern(const TPatternOutlines& outlines, const std::optional<TRect>& holeBox = std::nullopt,
        double tolerance = FlatteningTolerance);
    // The pattern Shape paints, with the key-ring hole Ellipse draws on HoleBox.
    static TCutPattern OfShape(TKcShapeControl& shape, const std::optional<TRect>& holeBox = std::nullopt);

    // The connected pieces of wood, the body first when there is one.
    const std::vector<TWoodPiece>& Pieces() const { return FPieces; }
    // The largest piece on the rim: the key chain itself. None when the
    // cuts take the whole rim.
    const TWoodPiece* Body() const { return FHasBody ? &FPieces.front() : nullptr; }
    // Every other piece: it falls away when sawn, be it the middle of a
    // closed letter or a part that letters running over the rim cut off.
    std::vector<TWoodPiece> Islands() const;
    double WoodArea() const;

private:
    std::vector<TWoodPiece> FPieces;
    bool FHasBody = false;
};
