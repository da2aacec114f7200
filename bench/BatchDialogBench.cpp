#include "BatchDialog.h"
#include "PatternSettings.h"

#include <QPlainTextEdit>
#include <QStringList>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <sys/resource.h>

namespace {

long PeakKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// A hundred names into one PDF as the dialog writes them once the file is
// chosen: the batch, the progress bar and the events let through between
// names. The names were checked beforehand, as the dialog does before it
// asks where to write.
void BatchDialogHundredNamesPdf(benchmark::State& state)
{
    QTemporaryDir folder;
    TBatchDialog dialog(StoredPatternSettings());
    QStringList names;
    for (int i = 1; i <= 100; ++i)
        names << QStringLiteral("Name%1").arg(i);
    dialog.NamesEdit->setPlainText(names.join(u'\n'));
    if (!dialog.CheckNames()) {
        state.SkipWithError("the names were refused");
        return;
    }
    const QString output = folder.filePath(QStringLiteral("class.pdf"));
    for (auto _ : state) {
        const std::optional<TBatchResult> result = dialog.Write(output);
        if (!result || result->Written != 100) {
            state.SkipWithError("the batch failed");
            return;
        }
    }
}
BENCHMARK(BatchDialogHundredNamesPdf)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3)->Repetitions(5);

// Pasted names checked as the dialog checks them before writing, with the
// list it then shows. The memory is the growth of the process's peak, so
// each size is best run on its own (--benchmark_filter=.../N$).
void BatchDialogCheckPastedNames(benchmark::State& state)
{
    QStringList names;
    for (int i = 1; i <= state.range(0); ++i)
        names << QStringLiteral("Name%1").arg(i);
    const long peakBefore = PeakKilobytes();
    for (auto _ : state) {
        TBatchDialog dialog(StoredPatternSettings());
        dialog.NamesEdit->setPlainText(names.join(u'\n'));
        if (!dialog.CheckNames() || dialog.Checked().size() != std::size_t(names.size())) {
            state.SkipWithError("the names were not all checked");
            return;
        }
    }
    state.counters["peak_growth_MB"] = double(PeakKilobytes() - peakBefore) / 1024;
}
BENCHMARK(BatchDialogCheckPastedNames)->Arg(100)->Arg(2000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace
