#include "Application.h"
#include "Bitmap.h"
#include "KcShapeControl.h"
#include "PatternLayout.h"

#include <QApplication>
#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QWidget>
#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

void PaintRepeatedly(benchmark::State& state, TKcShapeControl& shape)
{
    TBitmap bitmap(shape.Width(), shape.Height());
    for (auto _ : state) {
        shape.PaintOnCanvas(bitmap.Canvas());
        benchmark::DoNotOptimize(bitmap.Canvas().Painter().device());
    }
}

// One full paint of the pattern view as the window stores it.
void StoredPattern(benchmark::State& state)
{
    QWidget window;
    TKcShapeControl shape(&window);
    LoadPatternView(shape);
    PaintRepeatedly(state, shape);
}
BENCHMARK(StoredPattern)->Unit(benchmark::kMillisecond);

// The same at the sliders' maxima: the longest oval, the largest letters,
// the widest spacing and a long name.
void PatternAtSliderMaxima(benchmark::State& state)
{
    QWidget window;
    TKcShapeControl shape(&window);
    LoadPatternView(shape);
    shape.SetWidth(960);
    shape.Caption().Font().SetSize(300);
    shape.Caption().FontFX().SetTracing(20);
    shape.Caption().SetCaption("MAXIMILIANUS");
    PaintRepeatedly(state, shape);
}
BENCHMARK(PatternAtSliderMaxima)->Unit(benchmark::kMillisecond);

// The floor: a bare QPainter drawing the same ellipse and glyph outlines,
// aliased, with nothing of ours in between.
void BareQPainterBaseline(benchmark::State& state)
{
    QImage image(624, 281, QImage::Format_RGB32);
    image.fill(Qt::white);
    QFont font(QStringLiteral("Allerta"));
    font.setStyleName(QStringLiteral("Stencil"));
    font.setPixelSize(167);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 1);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (auto _ : state) {
        painter.setPen(QPen(Qt::black, 2));
        painter.setBrush(Qt::white);
        painter.drawEllipse(QRectF(1, 1, 622, 279));
        QPainterPath path;
        path.addText(QPointF(82, 190), font, QStringLiteral("NAME"));
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(path);
    }
}
BENCHMARK(BareQPainterBaseline)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    TApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
