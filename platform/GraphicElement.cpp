/*
 * Filters changes before the virtual hooks see them: negative sizes become zero, and a colour
 * setter that would change nothing returns before Invalidate.
 */
#include "GraphicElement.h"

#include <algorithm>

void TGraphicElement::SetBounds(int left, int top, int width, int height)
{
    PlaceBounds({left, top, left + std::max(width, 0), top + std::max(height, 0)});
}

void TGraphicElement::SetColor(TColor value)
{
    if (FColor == value && !FParentColor)
        return;
    FColor = value;
    FParentColor = false;
    Invalidate();
}

void TGraphicElement::SetParentColor(bool value)
{
    if (FParentColor == value)
        return;
    FParentColor = value;
    Invalidate();
}

void TGraphicElement::EndLoading()
{
    // Cleared first, so Loaded already runs with Loading() false.
    FLoading = false;
    Loaded();
    Invalidate();
}

void TGraphicElement::Paint(TCanvas&) {}
