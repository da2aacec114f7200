#pragma once

#include <string_view>

class TKcBaseShape;

// The face the name is drawn in unless another is chosen: a stencil face,
// whose letters keep their middles attached.
inline constexpr const char* StencilFaceName = "Stencilia-Bold";

// The stored settings of the window's three shapes.

// The pattern view: the oval with the name in hollow stencil letters.
void LoadPatternView(TKcBaseShape& shape);
// The key-ring hole marker drawn over the oval's left end.
void LoadHoleMarker(TKcBaseShape& shape);
// The hidden back-side pattern.
void LoadBackSide(TKcBaseShape& shape);

// The stored settings of the named shape of the window; throws for a name
// that is not one of the three above.
void LoadStoredShape(TKcBaseShape& shape, std::string_view name);
