#include "BatchDialog.h"
#include "PatternSettings.h"

#include <QPlainTextEdit>
#include <QStringList>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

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

} // namespace
