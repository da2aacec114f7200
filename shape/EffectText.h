#pragma once

#include "TextEffects.h"

#include "Canvas.h"
#include "GraphicsObjects.h"
#include "Rect.h"

#include <optional>
#include <string>

// Draws Text into Rect with Effects (plain text when there are none), the
// DrawText format word Format, the caption draw flags and, with cdClip, the
// clip rectangle (Rect when none is given). Clip region and character
// spacing are removed again whatever happens.
void DrawEffectText(TCanvas& canvas, const std::string& text, const std::optional<TTextEffects>& effects,
    const TRect& rect, unsigned format, TKcCaptionDrawFlags flags, const TRect* clipRect);

// Where a block of effect text goes, and for effects with a placement the
// offsets that put turned text into the block (unturned text has none).
struct TTextBlock {
    TRect Rect;
    TTextPlacement Placement;
};

// The rectangle Text needs in Font with Effects, placed inside Rect as
// Alignment says.
TTextBlock PlaceTextBlock(TKcAlignment alignment, const std::string& text, const TTextEffects& effects,
    const TRect& rect, const TFont& font, bool multiLine, bool showPrefix, unsigned format);
