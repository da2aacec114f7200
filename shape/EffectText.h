#pragma once

#include "KcCaption.h"

#include "Canvas.h"
#include "Rect.h"

#include <string>

// Draws Text into Rect with the settings of Effects (plain text when there
// are none), the DrawText format word Format, the caption draw flags and,
// with cdClip, the clip rectangle (Rect when none is given). Clip region
// and character spacing are removed again whatever happens.
void DrawEffectText(TCanvas& canvas, const std::string& text, TKc3DCaption* effects, const TRect& rect,
    unsigned format, TKcCaptionDrawFlags flags, const TRect* clipRect);

// The rectangle Text needs in Font with Effects, placed inside Rect as
// Alignment says. Resets the offsets of unrotated effects without telling
// anybody; for rotated ones, sets them so the turned text lands in the block.
TRect PlaceTextBlock(TKcAlignment alignment, const std::string& text, TKc3DCaption* effects, const TRect& rect,
    const TFont& font, bool multiLine, bool showPrefix, unsigned format);
