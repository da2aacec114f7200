#include "KcShapeControl.h"
#include "MainWindow.h"
#include "PaintCounter.h"
#include "PatternMenu.h"
#include "ProcessRun.h"
#include "ScrollBar.h"

#include <QApplication>
#include <QEvent>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

void RunEventsUntilPainted(const PaintCounter& counter, int before)
{
    while (counter.Count == before)
        QApplication::processEvents(QEventLoop::AllEvents);
}

// From building the window out of its stored layout to its first painted
// frame: the pattern view has drawn the oval and the name.
void WindowStartUp(benchmark::State& state)
{
    for (auto _ : state) {
        auto form = std::make_unique<TForm1>();
        PaintCounter painted(form->shape1);
        form->show();
        RunEventsUntilPainted(painted, 0);
        state.PauseTiming();
        form.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(WindowStartUp)->Unit(benchmark::kMillisecond);

// One step of the Oval Length slider as a key press makes it: the handler
// writes the width and the read-out, and the view is painted again.
void OvalLengthStep(benchmark::State& state)
{
    TForm1 form;
    PaintCounter painted(form.shape1);
    form.show();
    RunEventsUntilPainted(painted, 0);
    int position = 624;
    for (auto _ : state) {
        position = position == 624 ? 625 : 624;
        const int before = painted.Count;
        form.ScrollBar2->SetPosition(position);
        RunEventsUntilPainted(painted, before);
    }
    state.counters["paints"] = benchmark::Counter(painted.Count, benchmark::Counter::kAvgIterations);
}
BENCHMARK(OvalLengthStep)->Unit(benchmark::kMillisecond);

// The context menu on the pattern, from the request to its first painted
// frame.
void PatternMenuOpens(benchmark::State& state)
{
    TForm1 form;
    PaintCounter viewPainted(form.shape1);
    form.show();
    RunEventsUntilPainted(viewPainted, 0);
    PaintCounter painted(form.PatternMenu());
    for (auto _ : state) {
        const int before = painted.Count;
        form.ShowPatternMenu();
        RunEventsUntilPainted(painted, before);
        state.PauseTiming();
        form.PatternMenu()->hide();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(PatternMenuOpens)->Unit(benchmark::kMillisecond);

// A whole cold start as a person gets it: a new process, the application
// set up, the window built and its first frame painted.
void ProgramStartUp(benchmark::State& state)
{
    for (auto _ : state)
        if (!RunProcess(state, {TANSYWICK_STARTUP_PROBE}))
            return;
}
BENCHMARK(ProgramStartUp)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
