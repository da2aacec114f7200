#pragma once

#include <QFont>
#include <QString>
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

// Every installed family once by its bare name, whatever its foundries,
// alphabetically without regard to case; Qt's generic "Serif", "Sans
// Serif" and "Monospace" are left out, since they only stand for another.
std::vector<std::string> InstalledFamilyNames();

// The style of the face a family draws when no style is asked for.
std::string RegularStyle(std::string_view family);

// The styles of an installed family as fontconfig names them ("Book",
// "Bold", "Bold Oblique"), upright before italic, lighter before bolder;
// none for a family that is not installed.
std::vector<std::string> FamilyStyles(std::string_view family);

// The family's style called Style in its installed spelling, matched
// without regard to case; empty for the family's regular face, which
// "Regular" names as well as its own name ("Book", "Roman"); none when the
// family has no such style.
std::optional<std::string> InstalledStyle(std::string_view family, std::string_view style);

// A family and style as a person reads them: "DejaVu Sans Bold", or the
// family alone for its regular face.
std::string FaceName(std::string_view family, std::string_view style);

// The characters of Text that Font's own face has no glyph for, each once
// in the order Text first has them; white space and invisible format
// characters are left out.
QString MissingCharacters(const QFont& font, const QString& text);

// Characters of a text that a face other than the chosen one draws.
struct TFallbackFace {
    std::string Characters; // UTF-8, each character once, in the order the text first has them
    std::string Family;     // empty: no installed face has them, Qt draws its missing-glyph box

    bool operator==(const TFallbackFace&) const = default;
};

// What Qt really draws Text with in Font: one entry per face standing in
// for the chosen one, in the order the text first needs them. White space
// and invisible format characters (zero-width joiners, soft hyphens) are
// left out, since nothing of them is cut.
std::vector<TFallbackFace> FallbackFaces(const QFont& font, const QString& text);

// One line per entry of Faces, naming its characters and the face that
// draws them instead of ChosenFace; empty when there are none. Characters
// that cannot be shown on a terminal line are written as \u{XXXX}.
std::string FallbackReport(const std::vector<TFallbackFace>& faces, std::string_view chosenFace = "the chosen font");
