#pragma once

#include "PatternOutlines.h"
#include "WoodPieces.h"

#include "Rect.h"

#include <QLineF>
#include <QPolygonF>

#include <polyclipping/clipper.hpp>

#include <optional>
#include <vector>

// A strip of wood left across a letter's stroke, so that what the letter
// closes in stays attached to the key chain when it is sawn.
struct TBridge {
    // Across the stroke, from the island's edge to the wood beyond it.
    QLineF Across;
    // The part of the letter left uncut, in pattern pixels.
    std::vector<QPolygonF> Area;
};

// What bridging made of a pattern's letters. The outlines are in Clipper
// units, flattened once for every check that follows.
struct TBridging {
    ClipperLib::Paths Oval;
    ClipperLib::Paths Hole;
    // Every glyph as drawn, inside the oval or not.
    ClipperLib::Paths Letters;
    std::vector<TBridge> Bridges;
    // The letters' area (inside the oval) with the bridges taken out, in
    // Clipper units: what the saw really cuts, besides the key-ring hole.
    ClipperLib::Paths LetterCuts;
    // What the saw leaves, and its connected pieces.
    ClipperLib::Paths Wood;
    std::vector<ClipperLib::Paths> WoodPieces;
    // What each of WoodPieces is to the key chain, found once with them.
    std::vector<TPieceRole> WoodPieceRoles;
};

// An island whose outline runs longer than this (pattern pixels) hangs on
// more than one bridge, one more for every further stretch of this length.
inline constexpr double LongIslandOutline = 192;

// Bridges every island that the letters leave in the oval (the key-ring
// hole on HoleBox being cut too) to the wood around it, where the letter's
// stroke is thinnest, Width pattern pixels wide; islands inside islands are
// bridged in turn. An island that no bridge can reach is left: the cutting
// problems report it.
TBridging BridgeIslands(const TPatternOutlines& outlines, const std::optional<TRect>& holeBox, double width);

// The wood that Cuts' letter cuts and hole leave in its oval, its pieces
// and what each is to the key chain, worked out again.
void FindWood(TBridging& cuts);

// The letters' cuts as they are without bridges, for the same checks.
TBridging Unbridged(const TPatternOutlines& outlines, const std::optional<TRect>& holeBox);
