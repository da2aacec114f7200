/*
 * Puts the stored settings on the window's shapes: bounds, visibility and caption come from the
 * row StoredControl finds, fonts and effects from the values written here. LoadStoredShape picks a
 * loader by exact name. The three public loaders open a LoadingScope before their first setter,
 * let LoadPlainEllipse apply the row, then set the font.
 */
#include "PatternLayout.h"

#include "KcBaseShape.h"
#include "StoredLayout.h"

#include <string>

namespace {

// Reading a stored layout: setters run, but nothing paints and no bounds
// change is reported until it is over.
class LoadingScope {
public:
    explicit LoadingScope(TKcBaseShape& shape) : FShape(shape) { FShape.BeginLoading(); }
    // Runs on a throw too, such as StoredControl's for an unknown name, so loading is ended
    // however the loader is left.
    ~LoadingScope() { FShape.EndLoading(); }
    // A copy would end the same loading twice.
    LoadingScope(const LoadingScope&) = delete;
    LoadingScope& operator=(const LoadingScope&) = delete;

private:
    TKcBaseShape& FShape;
};

void LoadPlainEllipse(TKcBaseShape& shape, std::string_view name)
{
    const TStoredControl& row = StoredControl(name);
    shape.SetBounds(row.Left, row.Top, row.Width, row.Height);
    // Only ever hides: a shape hidden beforehand stays hidden even when its row is visible.
    if (!row.Visible)
        shape.SetVisible(false);
    shape.SetShape(stEllipse);
    shape.Shadow().SetStyle(hssNone);
    shape.Caption().SetCaption(std::string(row.Caption));
}

} // namespace

void LoadPatternView(TKcBaseShape& shape)
{
    LoadingScope loading(shape);
    LoadPlainEllipse(shape, "shape1");
    TKcCaption& caption = shape.Caption();
    TFont& font = caption.Font();
    font.SetName(StencilFaceName);
    font.SetCharset(ANSI_CHARSET);
    font.SetStyle(fsBold);
    // Negative, so it measures the letters without the line's extra leading. The Text Size slider
    // starts at 125 points, which at 96 pixels per inch is 125 * 96 / 72, or 167 pixels.
    font.SetHeight(-167);
    // A cutting template is black on white whatever the desktop's theme.
    font.SetColor(clBlack);
    caption.FontFX().SetStyle(tdOutline);
    caption.FontFX().SetTracing(1);
}

void LoadHoleMarker(TKcBaseShape& shape)
{
    LoadingScope loading(shape);
    LoadPlainEllipse(shape, "KcShapeControl1");
    shape.Caption().Font().SetName("MS Sans Serif");
    shape.Caption().Font().SetHeight(-11);
}

void LoadBackSide(TKcBaseShape& shape)
{
    LoadingScope loading(shape);
    LoadPlainEllipse(shape, "shape2");
    TKcCaption& caption = shape.Caption();
    caption.Font().SetName("MS Sans Serif");
    caption.Font().SetHeight(-32);
    caption.Font().SetColor(clBlack);
}

void LoadStoredShape(TKcBaseShape& shape, std::string_view name)
{
    if (name == "shape1")
        LoadPatternView(shape);
    else if (name == "KcShapeControl1")
        LoadHoleMarker(shape);
    else if (name == "shape2")
        LoadBackSide(shape);
    else
        throw Exception("No stored settings for shape " + std::string(name));
}
