#pragma once

#include <span>
#include <string_view>

// The main window's stored layout: every control's class, place, size,
// caption, font, tab order and visibility, for a screen of 96 pixels per
// inch. The window creates its children from these rows, in row order,
// so later rows paint over earlier ones.

enum class TControlClass {
    ShapeControl,
    Image,
    Label,
    Edit,
    ScrollBar,
    Button,
    GroupBox,
    HyperLink,
    ScrollText,
};

// A font of its own; rows without one use the window's font.
struct TStoredFont {
    std::string_view Name;
    int Height;
    bool Bold;
};

// Picture options of an image row.
inline constexpr unsigned ioAutoSize = 0x1;
inline constexpr unsigned ioStretch = 0x2;
inline constexpr unsigned ioTransparent = 0x4;

struct TStoredControl {
    std::string_view Name;
    TControlClass Class;
    std::string_view Parent; // empty: the window itself
    int Left;
    int Top;
    int Width;
    int Height;
    std::string_view Caption;
    int TabOrder = -1; // -1: not a tab stop
    bool Visible = true;
    const TStoredFont* Font = nullptr;
    unsigned ImageOptions = 0;
};

// What each of the four sliders sets, in the order Reset puts them back.
enum class PatternSlider { Size, Length, Position, Spacing };
inline constexpr int PatternSliderCount = 4;

struct TStoredSlider {
    PatternSlider Role;
    std::string_view Name; // the control in the stored layout
    int Min;
    int Max;
    int Position;
};

struct TStoredWindow {
    std::string_view Caption;
    int ClientWidth;
    int ClientHeight;
    TStoredFont Font;
    int PixelsPerInch;
    int TextHeight; // of the window's font at PixelsPerInch
};

const TStoredWindow& StoredWindow();
std::span<const TStoredControl> StoredControls();
// The four sliders, in the order Reset puts them back.
std::span<const TStoredSlider> StoredSliders();
const TStoredSlider& StoredSlider(PatternSlider role);

// The row of the named control; throws when there is none.
const TStoredControl& StoredControl(std::string_view name);
