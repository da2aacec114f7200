/*
 * Gives three shapes their stored bounds, look and fonts. Each loader opens a LoadingScope before
 * its first setter, so that all of them run between BeginLoading and EndLoading; LoadPlainEllipse
 * then sets what the three have in common, and the loader adds its own caption settings.
 */
#include "PatternLayout.h"

#include "KcShapeControl.h"

namespace {

// Reading a stored layout: setters run, but nothing paints and no bounds
// change is reported until it is over.
class LoadingScope {
public:
    explicit LoadingScope(TKcShapeControl& shape) : FShape(shape) { FShape.BeginLoading(); }
    // Runs on an exception too, so a setter that throws does not leave the shape in its loading
    // state.
    ~LoadingScope() { FShape.EndLoading(); }
    // A copy would call EndLoading a second time for one BeginLoading.
    LoadingScope(const LoadingScope&) = delete;
    LoadingScope& operator=(const LoadingScope&) = delete;

private:
    TKcShapeControl& FShape;
};

void LoadPlainEllipse(TKcShapeControl& shape, int left, int top, int width, int height)
{
    shape.SetBounds(left, top, width, height);
    shape.SetShape(stEllipse);
    shape.Shadow().SetStyle(hssNone);
}

} // namespace

void LoadPatternView(TKcShapeControl& shape)
{
    LoadingScope loading(shape);
    LoadPlainEllipse(shape, 8, 24, 624, 281);
    TKcCaption& caption = shape.Caption();
    caption.SetCaption("NAME");
    TFont& font = caption.Font();
    font.SetName("Stencilia-Bold");
    font.SetCharset(ANSI_CHARSET);
    font.SetStyle(fsBold);
    font.SetHeight(-167);
    font.SetColor(clWindowText);
    caption.FontFX().SetStyle(tdOutline);
    caption.FontFX().SetTracing(1);
}

void LoadHoleMarker(TKcShapeControl& shape)
{
    LoadingScope loading(shape);
    LoadPlainEllipse(shape, 32, 136, 57, 57);
    shape.Caption().Font().SetName("MS Sans Serif");
    shape.Caption().Font().SetHeight(-11);
}

void LoadBackSide(TKcShapeControl& shape)
{
    LoadingScope loading(shape);
    LoadPlainEllipse(shape, 864, 40, 89, 65);
    shape.SetVisible(false);
    TKcCaption& caption = shape.Caption();
    caption.SetCaption("Back Side Pattern");
    caption.Font().SetName("MS Sans Serif");
    caption.Font().SetHeight(-32);
    caption.Font().SetColor(clWindowText);
}
