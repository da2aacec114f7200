#pragma once

#include <QString>

#include <string>

// The face --font names, as fontconfig writes it: a family alone ("DejaVu
// Sans"), a family and style ("DejaVu Sans Bold") or a family with its
// style spelled out ("DejaVu Sans:style=Bold"); matched without regard to
// case, in their installed spelling. The style is empty for the family's
// regular face.
struct TFontOption {
    std::string Family;
    std::string Style;
};

// Throws EUsageError for an empty name, a family not installed (naming the
// closest that are) and a style the family lacks (naming its styles).
TFontOption ParseFontOption(const QString& typed);
