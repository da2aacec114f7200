/*
 * Holds the window's starting layout as constant tables and hands out read-only views of them.
 * Controls are found by a search on their name, sliders by using their role as an index, which a
 * compile-time check makes sound. A child control names its parent, whose row stands earlier in
 * the table. Some values depend on each other across rows: shape1 is 624 wide, the Oval Length
 * slider starts at 624, and Label12 reads 3.25 inches, which is 624 / 192. Change one and the
 * others must follow.
 */
#include "StoredLayout.h"

#include "Object.h"

#include <algorithm>
#include <string>

namespace {

constexpr TStoredWindow window{
    "Brackenfold Tansywick", 1016, 552, {"MS Sans Serif", -11, false}, 96, 13};

// Label12's row keeps the address of this font, so it has to stay at namespace scope, where it
// lives as long as the table and its address is a constant.
constexpr TStoredFont readoutFont{"MS Sans Serif", -16, true};

using C = TControlClass;

// Creation order. The group boxes come last: they lie above everything.
constexpr TStoredControl controls[] = {
    {"shape1", C::ShapeControl, "", 8, 24, 624, 281, "NAME"},
    {"KcShapeControl1", C::ShapeControl, "", 32, 136, 57, 57, ""},
    {"Image1", C::Image, "", 680, 0, 49, 33, "", -1, false, nullptr, ioAutoSize},
    {"Image2", C::Image, "", 8, 328, 1000, 3, "", -1, true, nullptr, ioAutoSize},
    {"Label5", C::Label, "", 8, 336, 32, 13, "Inches"},
    {"Label6", C::Label, "", 960, 336, 11, 13, "5\""},
    {"Label8", C::Label, "", 8, 312, 11, 13, "0\""},
    {"UxHyperLink1", C::HyperLink, "", 872, 520, 135, 25, "Donation"},
    {"UxHyperLink2", C::HyperLink, "", 8, 520, 433, 25, "Visit the Brackenfold"},
    {"UxHyperLink3", C::HyperLink, "", 440, 520, 145, 25, "Video Part One"},
    {"UxHyperLink4", C::HyperLink, "", 584, 520, 145, 25, "Video Part Two"},
    {"UxHyperLink5", C::HyperLink, "", 728, 520, 145, 25, "Video Part Three"},
    {"UxScrollText1", C::ScrollText, "", 8, 504, 999, 18,
        "I hope you enjoy using the Brackenfold Tansywick. If you would like to support the program with a $5 "
        "donation please click the donation link at the bottom of the window. Thank you for your support."},
    {"shape2", C::ShapeControl, "", 864, 40, 89, 65, "Back Side Pattern", -1, false},
    {"Image3", C::Image, "", 736, 0, 49, 33, "", -1, false, nullptr, ioTransparent},
    {"Label7", C::Label, "", 192, 312, 2, 13, "|"},
    {"Label10", C::Label, "", 384, 312, 2, 13, "|"},
    {"Label11", C::Label, "", 576, 312, 2, 13, "|"},
    {"Label13", C::Label, "", 768, 312, 2, 13, "|"},
    {"Label14", C::Label, "", 960, 312, 2, 13, "|"},
    {"Label15", C::Label, "", 768, 336, 11, 13, "4\""},
    {"Label16", C::Label, "", 576, 336, 11, 13, "3\""},
    {"Label17", C::Label, "", 384, 336, 11, 13, "2\""},
    {"Label18", C::Label, "", 192, 336, 11, 13, "1\""},
    {"Controls", C::GroupBox, "", 8, 352, 745, 145, "Controls", 0},
    {"Label4", C::Label, "Controls", 8, 20, 49, 13, "Enter Text"},
    {"Edit1", C::Edit, "Controls", 64, 12, 169, 21, "", 0},
    {"Label3", C::Label, "Controls", 16, 52, 58, 13, "Oval Length"},
    {"ScrollBar2", C::ScrollBar, "Controls", 80, 48, 553, 17, "", 4},
    // Lower case until the first change writes "Inches": kept as the window always had it.
    {"Label12", C::Label, "Controls", 643, 44, 93, 20, "3.25 inches", -1, true, &readoutFont},
    {"Label1", C::Label, "Controls", 32, 76, 44, 13, "Text Size"},
    {"ScrollBar1", C::ScrollBar, "Controls", 80, 72, 657, 17, "", 5},
    {"Label2", C::Label, "Controls", 16, 100, 61, 13, "Text Position"},
    {"ScrollBar3", C::ScrollBar, "Controls", 80, 96, 657, 17, "", 6},
    {"Label9", C::Label, "Controls", 8, 124, 69, 13, "Letter Spacing"},
    {"ScrollBar4", C::ScrollBar, "Controls", 80, 120, 657, 17, "", 7},
    {"Button1", C::Button, "Controls", 248, 8, 81, 33, "Print Pattern", 2},
    {"Button2", C::Button, "Controls", 352, 8, 81, 33, "Export Pattern", 1},
    {"Button4", C::Button, "Controls", 456, 8, 81, 33, "About", 8},
    {"Button5", C::Button, "Controls", 560, 8, 75, 33, "Reset", 9},
    {"Button3", C::Button, "Controls", 656, 8, 81, 33, "Close", 3},
    {"GroupBox1", C::GroupBox, "", 760, 352, 241, 145, "", 1},
    {"textlinks", C::Image, "GroupBox1", 16, 16, 217, 121, "", -1, true, nullptr, ioStretch},
};

// In the order Reset puts them back, which is the order of their roles.
constexpr TStoredSlider sliders[] = {
    {PatternSlider::Size, "ScrollBar1", 55, 300, 125}, // points
    {PatternSlider::Length, "ScrollBar2", 336, 960, 624}, // pixels
    {PatternSlider::Position, "ScrollBar3", 0, 200, 0}, // pixels
    {PatternSlider::Spacing, "ScrollBar4", 1, 20, 1}, // pixels
};

constexpr bool SlidersInRoleOrder()
{
    // A table with too few rows makes this loop read past its end, which a constant expression may
    // not do, so the build stops there as well.
    for (int i = 0; i < PatternSliderCount; ++i)
        if (sliders[i].Role != PatternSlider(i))
            return false;
    // The loop looks no further than PatternSliderCount, so surplus rows are caught only by this
    // comparison.
    return std::size(sliders) == PatternSliderCount;
}
// Guards the plain indexing in StoredSlider. With the Length row moved above Size, a request for
// the Size slider would silently get the range 336 to 960 in place of 55 to 300; this turns the
// mistake into a build error.
static_assert(SlidersInRoleOrder(), "a slider's role is its place in the table");

} // namespace

const TStoredWindow& StoredWindow() { return window; }

// A view of the table itself, not a copy: it stays valid for the whole run, and its order is the
// creation order, which a caller that builds the controls must keep.
std::span<const TStoredControl> StoredControls() { return controls; }

std::span<const TStoredSlider> StoredSliders() { return sliders; }

namespace {

// Takes the array by reference so that N is deduced and std::end knows where the rows stop; a
// pointer would lose the length. The row returned is the table's own.
template <class Row, size_t N>
const Row& NamedRow(const Row (&rows)[N], std::string_view name)
{
    // Compares whole names, case included: "Shape1" does not find "shape1". The first match wins,
    // so a duplicated name would hide the later row without any error.
    const Row* row = std::find_if(std::begin(rows), std::end(rows), [name](const Row& r) { return r.Name == name; });
    // Has to come before the dereference below, since the end pointer refers to no row.
    if (row == std::end(rows))
        throw Exception("Component " + std::string(name) + " not found");
    return *row;
}

} // namespace

const TStoredControl& StoredControl(std::string_view name) { return NamedRow(controls, name); }

// No range check is made, so the role must be one of the enumerators. PatternSlider::Length is 1
// and gives the second row, ScrollBar2, from 336 to 960 and starting at 624.
const TStoredSlider& StoredSlider(PatternSlider role) { return sliders[int(role)]; }
