#pragma once

#include "Flatten.h"
#include "PatternOutlines.h"
#include "WoodPieces.h"

#include "Rect.h"

#include <QPolygonF>
#include <initializer_list>
#include <optional>
#include <vector>

class TKcBaseShape;

// One connected piece of wood: an outer boundary and the holes cut in it,
// in pattern pixels.
struct TWoodPiece {
    QPolygonF Outer;
    std::vector<QPolygonF> Holes;
    // Square pattern pixels of wood: the outer's area less the holes'.
    double Area = 0;
    // Whether the piece reaches the oval's rim.
    bool OnRim = false;
    TPieceRole Role = TPieceRole::Island;
};

// The pattern as the saw leaves it: the wood is the oval less the key-ring
// hole and the letters (what of them lies inside the oval), each outline
// flattened within Tolerance.
class TCutPattern {
public:
    explicit TCutPattern(const TPatternOutlines& outlines, const std::optional<TRect>& holeBox = std::nullopt,
        double tolerance = FlatteningTolerance);
    // The pattern Shape paints, with the key-ring hole Ellipse draws on HoleBox.
    static TCutPattern OfShape(TKcBaseShape& shape, const std::optional<TRect>& holeBox = std::nullopt);

    // The connected pieces of wood, the body first when there is one.
    const std::vector<TWoodPiece>& Pieces() const { return FPieces; }
    // The key chain itself (see PieceRoles). None when the cuts take the
    // whole rim.
    const TWoodPiece* Body() const { return FHasBody ? &FPieces.front() : nullptr; }
    // The middles that letters close: each falls out when sawn.
    std::vector<TWoodPiece> Islands() const { return WithRole({TPieceRole::Island}); }
    // What letters running over the rim or into the key-ring hole part
    // from the body.
    std::vector<TWoodPiece> CutOff() const { return WithRole({TPieceRole::CutOffAtRim, TPieceRole::CutOffAtHole}); }
    double WoodArea() const;

private:
    std::vector<TWoodPiece> WithRole(std::initializer_list<TPieceRole> roles) const;

    std::vector<TWoodPiece> FPieces;
    bool FHasBody = false;
};
