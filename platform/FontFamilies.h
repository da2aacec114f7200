#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The installed family called Name, in its installed spelling, matched
// without regard to case or surrounding white space. A family that
// fontconfig lists once per foundry ("Nimbus Sans [urw]") is found by its
// bare name as well as by each foundry's. Qt lists its own generic
// "Serif", "Sans Serif" and "Monospace", so they are found; names that
// fontconfig only resolves to a family, such as "sans-serif" or "Arial",
// are not.
std::optional<std::string> InstalledFamily(std::string_view name);

// The installed families nearest to Name, best first, to suggest in place
// of a name that is not installed. Families that contain Name, or that Name
// contains, come first; then fewer edits (a swap of neighbours counts as
// one), ignoring case; ties go alphabetically. Each family appears once
// whatever its foundries; Qt's generic "Serif", "Sans Serif" and
// "Monospace" are not suggested. Nothing for an empty name or a Count
// below one.
std::vector<std::string> ClosestFamilies(std::string_view name, int count = 3);
