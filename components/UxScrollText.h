#pragma once

#include "GraphicControl.h"
#include "GraphicsObjects.h"

#include <QImage>
#include <QTimer>
#include <optional>
#include <string>

enum TScrollDirection { sdRightToLeft, sdLeftToRight };
enum TEdgeStyle { esNone, esLeft, esRight, esBoth };

// A marquee: one line of text that moves PixelStep pixels per step, one step
// every Interval milliseconds plus the step's own time, entering at one
// edge and starting over once it has left at the other. Within EdgeWidth
// pixels of the edges the letters fade into the background.
class TUxScrollText : public TGraphicControl {
    Q_OBJECT

public:
    explicit TUxScrollText(QWidget* parent = nullptr);
    ~TUxScrollText() override;

    const std::string& Caption() const { return FCaption; }
    void SetCaption(const std::string& value);
    TFont& Font() { return FFont; }

    // Scrolling runs while Active; steps wait for the UI thread to finish
    // the previous one, so a slow paint slows the marquee rather than
    // piling steps up.
    bool Active() const { return FActive; }
    void SetActive(bool value);
    int Interval() const { return FInterval; }
    void SetInterval(int milliseconds);
    TScrollDirection ScrollDirection() const { return FScrollDirection; }
    void SetScrollDirection(TScrollDirection value);
    int PixelStep() const { return FPixelStep; }
    void SetPixelStep(int value);
    int EdgeWidth() const { return FEdgeWidth; }
    void SetEdgeWidth(int value);
    TEdgeStyle EdgeStyle() const { return FEdgeStyle; }
    void SetEdgeStyle(TEdgeStyle value);

    // Where the text's left end stands, in the control's coordinates.
    int Position();
    int TextWidth();

protected:
    void Paint(TCanvas& canvas) override;

private:
    void Step();
    void RunStep();
    void Rebuild();
    int StartPosition();

    std::string FCaption;
    TFont FFont;
    bool FActive = false;
    int FInterval = 25;
    TScrollDirection FScrollDirection = sdRightToLeft;
    int FPixelStep = 1;
    int FEdgeWidth = 15;
    TEdgeStyle FEdgeStyle = esBoth;

    // Unset until the first step, so that a marquee sized after it was
    // made still starts just beyond its edge.
    std::optional<int> FPosition;
    std::optional<int> FTextWidth;
    QImage FFrame;
    QTimer FStepTimer;
};

// Fades the non-background pixels of the edge columns of Frame into
// Background: column i from an edge keeps i / (EdgeWidth - 1) of its
// difference from the background, rounded to the nearest integer.
void FadeEdges(QImage& frame, TColor background, int edgeWidth, TEdgeStyle style);
