#include "UxScrollText.h"

#include <QCoreApplication>
#include <QImage>
#include <QTimer>
#include <QTimerEvent>
#include <benchmark/benchmark.h>

namespace {

// One frame of the window's marquee with the text in view: a step's own
// time, which the marquee adds to every 25 ms wait.
void MarqueeFrame(benchmark::State& state)
{
    TUxScrollText marquee;
    marquee.SetBounds(0, 0, 999, 18);
    marquee.SetCaption("I hope you enjoy using the Brackenfold Tansywick. If you would like to support the program "
                       "with a $5 donation please click the donation link at the bottom of the window. Thank you "
                       "for your support.");
    QTimer* timer = marquee.findChild<QTimer*>();
    for (int step = 0; step < 500; ++step) {
        QTimerEvent tick(timer->timerId());
        QCoreApplication::sendEvent(timer, &tick);
    }
    QImage target(marquee.size(), QImage::Format_RGB32);
    for (auto _ : state) {
        marquee.render(&target);
        benchmark::DoNotOptimize(target.constBits());
    }
}
BENCHMARK(MarqueeFrame)->Unit(benchmark::kMicrosecond);

} // namespace
