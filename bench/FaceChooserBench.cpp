#include "FaceChooser.h"
#include "FaceList.h"
#include "FontFamilies.h"
#include "OutlineFontData.h"

#include <QApplication>
#include <QFontDatabase>
#include <QPixmap>
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

// A face of its own for each of Count families, as fonts a user installed:
// outline faces with the letters of the name the chooser draws.
class RegisteredFamilies {
public:
    explicit RegisteredFamilies(int count)
    {
        std::vector<TOutlineGlyph> glyphs;
        for (char16_t code : u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz") {
            if (code == 0)
                break;
            glyphs.push_back({code, 600, {{{50, 0}, {550, 0}, {550, 700}, {50, 700}}, {{150, 100}, {150, 600}, {450, 600}, {450, 100}}}});
        }
        for (int i = 0; i < count; ++i)
            FIds.push_back(QFontDatabase::addApplicationFontFromData(
                OutlineFont("Bench Face " + std::to_string(i), glyphs)));
    }
    ~RegisteredFamilies()
    {
        for (int id : FIds)
            QFontDatabase::removeApplicationFont(id);
    }
    RegisteredFamilies(const RegisteredFamilies&) = delete;
    RegisteredFamilies& operator=(const RegisteredFamilies&) = delete;

    int Registered() const { return int(std::count_if(FIds.begin(), FIds.end(), [](int id) { return id >= 0; })); }

private:
    std::vector<int> FIds;
};

// What the Font... entry does from the click to the chooser's first
// picture: every installed face listed, the rows, the search, the current
// face (half way down) scrolled to, and the rows shown drawn with the name
// in their faces. The desktop's own families plus Families more.
// With Fresh, each open follows a change to the font database, which
// empties Qt's caches of faces and ours of families: the first open after
// fonts are installed.
void FaceChooserOpens(benchmark::State& state, bool fresh)
{
    const RegisteredFamilies families(int(state.range(0)));
    if (families.Registered() != state.range(0)) {
        state.SkipWithError("the font database refused the faces");
        return;
    }
    std::size_t rows = 0;
    state.counters["families"] = double(InstalledFamilyNames().size());
    for (auto _ : state) {
        if (fresh) {
            state.PauseTiming();
            const RegisteredFamilies change(1);
            state.ResumeTiming();
        }
        const std::vector<TFaceChoice> faces = InstalledFaces();
        TFaceChooser chooser(faces, QStringLiteral("Annabel"), faces[faces.size() / 2]);
        chooser.show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(chooser.grab());
        rows = faces.size();
    }
    state.counters["rows"] = double(rows);
}
BENCHMARK_CAPTURE(FaceChooserOpens, again, false)->Arg(0)->Arg(500)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(FaceChooserOpens, fontsChanged, true)->Arg(0)->Arg(500)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
