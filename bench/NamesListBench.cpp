#include "NameThumbnails.h"
#include "NamesFile.h"
#include "PatternSheet.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// One row's picture as the list draws it off the window's thread, on a
// sheet kept from the name before.
void NamesListThumbnail(benchmark::State& state)
{
    TPatternSheet sheet;
    const TPatternSettings settings = StoredPatternSettings();
    int i = 0;
    for (auto _ : state) {
        const QImage picture = NameThumbnail(sheet, settings, state.range(0) != 0, QStringLiteral("Name%1").arg(++i),
            TNameThumbnails::Width);
        benchmark::DoNotOptimize(picture.constBits());
    }
}
BENCHMARK(NamesListThumbnail)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// A spreadsheet's class list of N rows, quoted names in its second column,
// read as the dialog and the command line read it.
void NamesListReadCsv(benchmark::State& state)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("class.csv"));
    QByteArray table = "Seat,Name,Note\r\n";
    for (int row = 1; row <= state.range(0); ++row)
        table += QByteArray::number(row) + ",\"Name " + QByteArray::number(row) + ", the \"\"kid\"\"\",x\r\n";
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(table) != table.size()) {
        state.SkipWithError("cannot write the table");
        return;
    }
    file.close();
    for (auto _ : state) {
        const std::vector<QString> names = ReadNamesFile(path);
        if (names.size() != std::size_t(state.range(0))) {
            state.SkipWithError("names were lost");
            return;
        }
    }
}
BENCHMARK(NamesListReadCsv)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
