#pragma once

#include "SheetLayout.h"

#include <QString>

#include <optional>

// A paper or a laser's bed given by its size: two numbers with an x
// between and mm, cm or in after, "300x200mm" or "12 x 8 in"; the
// decimal separator is a dot whatever the locale. Nothing for other text;
// throws EUsageError for a size no sheet can have.
std::optional<TSheetSize> ReadSheetSize(const QString& text);
