/*
 * Measures and paints wrapped text with the same format flags, so the height given to the layout
 * fits the lines that Paint draws.
 */
#include "SunkenLabel.h"

#include "Canvas.h"
#include "TextLayout.h"

#include <QSizePolicy>

namespace {
constexpr unsigned textFormat = DT_WORDBREAK | DT_NOPREFIX | DT_LEFT | DT_TOP;
}

TSunkenLabel::TSunkenLabel(const std::string& text, const TFont& font, QWidget* parent)
    : TGraphicControl(parent)
    , FText(text)
{
    FFont.Assign(font);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

int TSunkenLabel::heightForWidth(int width) const
{
    // The highlight sits one pixel right of and below the letters.
    const TRect rect{0, 0, std::max(width - 1, 1), 0};
    // Both passes of Paint wrap at one pixel less than the control's width, so measuring does too:
    // a width of 100 is measured at 99. The added 1 is the row for the highlight.
    return MeasureText(FText, FFont, rect, TTextFormat::Decode(textFormat)).Height() + 1;
}

QSize TSunkenLabel::sizeHint() const
{
    const int width = std::max(TGraphicControl::sizeHint().width(), 100);
    return {width, heightForWidth(width)};
}

void TSunkenLabel::Paint(TCanvas& canvas)
{
    canvas.SetFont(FFont);
    canvas.SetBkMode(TRANSPARENT);
    // The highlight goes first, so the letters cover it where the two overlap.
    TRect rect{1, 1, Width(), Height()};
    canvas.Font().SetColor(clBtnHighlight);
    canvas.DrawTextEx(FText, rect, textFormat);
    rect = {0, 0, Width() - 1, Height() - 1};
    canvas.Font().SetColor(clBtnShadow);
    canvas.DrawTextEx(FText, rect, textFormat);
}
