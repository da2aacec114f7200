/*
 * Moves a line of text by a single-shot timer: RunStep calls Step, which shifts the position and
 * repaints, and only afterwards starts the next wait. Paint composes the picture in FFrame, lets
 * FadeEdges blend the side columns and then draws it in one go. The measured text width is cached
 * until Rebuild drops it, so a change that affects the width has to go through Rebuild.
 */
#include "UxScrollText.h"

#include "Application.h"
#include "Canvas.h"
#include "ColorKey.h"
#include "TextLayout.h"

#include <QPointer>
#include <cmath>

TUxScrollText::TUxScrollText(QWidget* parent)
    : TGraphicControl(parent)
    , FStepTimer(this)
{
    // Set before the hook is attached, so this change causes no Rebuild.
    FFont.SetColor(clYellow);
    FFont.OnChange = [this](TObject*) { Rebuild(); };
    SetColor(clBlack);
    SetControlStyle(csOpaque);
    FStepTimer.setSingleShot(true);
    connect(&FStepTimer, &QTimer::timeout, this, &TUxScrollText::RunStep);
    // FActive is still false, so this passes the equality check and starts the timer, which by now
    // is set up and connected.
    SetActive(true);
}

TUxScrollText::~TUxScrollText() { FStepTimer.stop(); }

void TUxScrollText::SetCaption(const std::string& value)
{
    if (FCaption == value)
        return;
    FCaption = value;
    Rebuild();
}

void TUxScrollText::SetActive(bool value)
{
    if (FActive == value)
        return;
    // The position is left alone, so a marquee that is switched on again goes on from where it
    // stopped.
    FActive = value;
    if (value)
        FStepTimer.start(FInterval);
    else
        FStepTimer.stop();
}

void TUxScrollText::SetInterval(int milliseconds)
{
    // The next wait uses it; the one under way is not cut short.
    FInterval = std::max(milliseconds, 0);
}

void TUxScrollText::SetScrollDirection(TScrollDirection value)
{
    if (FScrollDirection == value)
        return;
    FScrollDirection = value;
    Rebuild();
}

void TUxScrollText::SetPixelStep(int value)
{
    // With 0 the text stands still while the timer keeps running.
    FPixelStep = std::max(value, 0);
}

void TUxScrollText::SetEdgeWidth(int value)
{
    value = std::max(value, 0);
    if (FEdgeWidth == value)
        return;
    FEdgeWidth = value;
    Rebuild();
}

void TUxScrollText::SetEdgeStyle(TEdgeStyle value)
{
    if (FEdgeStyle == value)
        return;
    FEdgeStyle = value;
    Rebuild();
}

void TUxScrollText::Rebuild()
{
    // The text keeps its place; only what is drawn there changes.
    FTextWidth.reset();
    update();
}

int TUxScrollText::TextWidth()
{
    if (!FTextWidth)
        FTextWidth = MeasureText(FCaption, FFont, {}, {.SingleLine = true}).Width();
    return *FTextWidth;
}

int TUxScrollText::StartPosition()
{
    // In a control 200 wide, a text 80 wide starts at 200 or at -80, just out of sight either way.
    return FScrollDirection == sdRightToLeft ? Width() : -TextWidth();
}

int TUxScrollText::Position() { return FPosition.value_or(StartPosition()); }

void TUxScrollText::Step()
{
    int position = Position();
    if (FScrollDirection == sdRightToLeft) {
        position -= FPixelStep;
        // The text is gone once its right end reaches 0: 80 wide, it still shows one column at -79
        // and starts over at -80.
        if (position + TextWidth() <= 0)
            position = Width();
    } else {
        position += FPixelStep;
        if (position >= Width())
            position = -TextWidth();
    }
    FPosition = position;
    // repaint draws before it returns, so the time it takes comes before the next wait.
    repaint();
}

void TUxScrollText::RunStep()
{
    const QPointer<TUxScrollText> self(this);
    // Exceptions are stopped here because Qt does not support them passing through its event loop.
    try {
        Step();
    } catch (const std::exception& error) {
        TApplication::ShowException(error);
    }
    // The error box runs its own event loop, in which the window may have
    // been closed and the marquee destroyed.
    if (self && FActive)
        FStepTimer.start(FInterval);
}

void TUxScrollText::Paint(TCanvas& canvas)
{
    if (Width() <= 0 || Height() <= 0)
        return;
    if (FFrame.size() != size())
        FFrame = QImage(size(), QImage::Format_RGB32);
    {
        // The inner scope ends this canvas before FadeEdges writes to the same image.
        TCanvas frame(&FFrame);
        frame.Brush().SetColor(Color());
        // The frame is reused between paints, so the fill also wipes the text from its previous
        // position.
        frame.FillRect(ClientRect());
        frame.SetFont(FFont);
        frame.SetBkMode(TRANSPARENT);
        const int top = (Height() - frame.TextHeight(FCaption)) / 2;
        frame.ExtTextOut(Position(), top, 0, nullptr, FCaption);
    }
    FadeEdges(FFrame, Color(), FEdgeWidth, FEdgeStyle);
    canvas.Draw(0, 0, FFrame);
}

void FadeEdges(QImage& frame, TColor background, int edgeWidth, TEdgeStyle style)
{
    if (style == esNone || edgeWidth <= 0)
        return;
    const QRgb back = ToQColor(background).rgb();
    // At least 1, so an edge one pixel wide does not divide by zero. With 15 the span is 14, and
    // column 7 takes a channel of 255 over a background of 0 to 127.5, rounded to 128.
    const int span = std::max(edgeWidth - 1, 1);
    auto blend = [&](int from, int to, int i) { return int(std::lround(from + (to - from) * double(i) / span)); };
    auto fadeColumn = [&](int x, int i) {
        // The edge may be wider than the frame; columns beyond it are skipped.
        if (x < 0 || x >= frame.width())
            return;
        for (int y = 0; y < frame.height(); ++y) {
            // Reading a line as QRgb needs an image with 32 bits per pixel, such as the RGB32
            // frame made by Paint.
            auto* line = reinterpret_cast<QRgb*>(frame.scanLine(y));
            const QRgb pixel = line[x];
            if (SameColor(pixel, back))
                continue;
            line[x] = qRgb(blend(qRed(back), qRed(pixel), i), blend(qGreen(back), qGreen(pixel), i),
                blend(qBlue(back), qBlue(pixel), i));
        }
    };
    // With esBoth on a frame narrower than two edges, the columns where they overlap are faded
    // twice.
    for (int i = 0; i < edgeWidth; ++i) {
        if (style == esLeft || style == esBoth)
            fadeColumn(i, i);
        if (style == esRight || style == esBoth)
            fadeColumn(frame.width() - 1 - i, i);
    }
}
