#pragma once

#include "Bridges.h"
#include "CuttingSettings.h"

#include <polyclipping/clipper.hpp>

#include <QPointF>

#include <functional>
#include <vector>

class TFont;
class TKcBaseShape;

// The letters drawn once more with each one moved Step pattern pixels
// further along the line than the one before it: the parts of one letter
// keep their places to each other, the parts of two letters do not. No
// part moves further than MostShift.
struct TLettersSpread {
    ClipperLib::Paths Letters;
    double Step = 0;
    double MostShift = 0;
};

// Whether Font draws a stencil, whose letters are parted by bridges of its
// own: such a face says so in its family's name or its style's. In any
// other, a thin wall between two parts of a letter is the letter's design.
bool IsStencilFace(const TFont& font);

// Shape's letters spread a pattern pixel apart, its letter spacing put back
// afterwards.
TLettersSpread SpreadLetters(TKcBaseShape& shape);

// A stencil face parts its letters with strips of wood of its own, each
// square across a stroke. Each such strip at one of ThinWalls (where the
// checks found the key chain's wood thinner than Settings' minimum wall)
// is widened to the wall and a hair, the cut taken back alike on both its
// sides: one bridge for each, drawn as the bridges of islands are. Left for
// the checks to tell: a thin wall that is no strip between two parts of one
// letter (Spread tells the letters apart; it is asked only once a strip is
// found) opening into wood at both ends, and a strip whose widening would
// leave a stroke narrower than the blade.
std::vector<TBridge> WidenedFaceBridges(const TBridging& bridging, const std::vector<QPointF>& thinWalls,
    const std::function<TLettersSpread()>& spread, const TCuttingSettings& settings);

// Bridging's letter cuts with Bridges taken out, and the wood they leave.
void TakeOutOfCuts(TBridging& bridging, const std::vector<TBridge>& bridges);
