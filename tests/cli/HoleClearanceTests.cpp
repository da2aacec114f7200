// The wood the key ring pulls on, measured on the page a 600-dpi printer
// makes of a fitted pattern's true-size PDF.
#include "InkOnPaper.h"
#include "GeneratedLocale.h"
#include "ImageAssertions.h"
#include "PdfRendering.h"
#include "ProgramRun.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>

namespace {

constexpr int dpi = 600;
// The front of any oval, and none of the back below it.
const QSize frontArea(3300, 1500);

// From the hole's line to the nearest letter's, middle to middle, in dots:
// the wood a saw following both lines leaves. Nearest to a ring is along
// its radius, so it is measured there.
double LeastWoodByTheHole(const QImage& page, const PrintedFront& front)
{
    double nearest = std::numeric_limits<double>::infinity();
    QPoint at;
    for (const QPoint& dot : front.LetterInk) {
        const double d = std::hypot(dot.x() - front.HoleCentre.x(), dot.y() - front.HoleCentre.y());
        if (d < nearest) {
            nearest = d;
            at = dot;
        }
    }
    if (!std::isfinite(nearest))
        return nearest;
    // Across the letter's line, away from the hole, to where the paper shows.
    const QPointF out = (QPointF(at) - front.HoleCentre) / nearest;
    double across = 0;
    for (;; across += 0.25) {
        const QPoint dot = (QPointF(at) + out * across).toPoint();
        if (!page.rect().contains(dot) || !IsInk(page, dot.x(), dot.y()))
            break;
    }
    return nearest - 0.5 + across / 2 - front.HoleRadius;
}

struct HoleCase {
    const char* Label;
    QStringList Arguments;
    double ClearanceInches;
    bool Kept; // false: a pattern left unfitted that the measure must catch
    const char* Locale = nullptr; // the desktop's, when not C
};

void PrintTo(const HoleCase& c, std::ostream* out) { *out << c.Label; }

class HoleClearanceOnPaper : public ::testing::TestWithParam<HoleCase> {
protected:
    QTemporaryDir folder;
};

TEST_P(HoleClearanceOnPaper, TheRingKeepsItsWoodAndCheckSaysNothingOfTheHole)
{
    const HoleCase& c = GetParam();
    const ProgramRun run = RunProgram(c.Arguments + QStringList{"--check", "-o", "key.pdf"}, folder.path(),
        c.Locale ? LocaleEnvironment(QString::fromUtf8(c.Locale)) : QProcessEnvironment());
    ASSERT_TRUE(run.ExitCode == 0 || run.ExitCode == 3) << run.Errors.toStdString();
    const QImage page = Rendered(folder.filePath("key.pdf"), dpi, frontArea).convertToFormat(QImage::Format_Grayscale8);
    ASSERT_FALSE(page.isNull());

    const PrintedFront front = ReadPrintedFront(page);
    ASSERT_TRUE(front.HoleFound) << "no round hole inside the rim; see "
                                 << SaveForInspection(page, QStringLiteral("hole-%1").arg(c.Label)).toStdString();
    ASSERT_FALSE(front.LetterInk.empty());
    // The hole is the printed one: about 0.3 inch across, near the rim's left end.
    EXPECT_NEAR(front.HoleRadius * 2, 0.3 * dpi, 0.03 * dpi);
    EXPECT_LT(front.HoleCentre.x() - front.Rim.left(), 0.4 * dpi);

    const double wood = LeastWoodByTheHole(page, front);
    const double clearance = c.ClearanceInches * dpi;
    const bool toldOfTheHole = run.Errors.contains(QStringLiteral("key-ring hole"));
    if (c.Kept) {
        // Less a dot or two: the page rounds each line to whole dots.
        EXPECT_GE(wood, clearance - 2)
            << "see " << SaveForInspection(page, QStringLiteral("hole-%1").arg(c.Label)).toStdString();
        EXPECT_FALSE(toldOfTheHole) << run.Errors.toStdString();
    } else {
        EXPECT_LT(wood, clearance / 4);
        EXPECT_TRUE(toldOfTheHole) << run.Errors.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Names, HoleClearanceOnPaper,
    ::testing::Values(
        // Before fitting kept the clearance, this left 0.61 mm by the hole.
        HoleCase{"ONeilSans", {"--text", "O'Neil", "--font", "Liberation Sans", "--fit"}, 0.125, true},
        HoleCase{"LongSans", {"--text", "Christopher", "--font", "Liberation Sans", "--fit"}, 0.125, true},
        HoleCase{"EndsRoundSans", {"--text", "Leonardo", "--font", "Liberation Sans", "--fit"}, 0.125, true},
        HoleCase{"Stencil", {"--text", "Fernando", "--fit"}, 0.125, true},
        HoleCase{"TwoLines", {"--text", "Maximilian Alexander", "--font", "DejaVu Sans", "--fit"}, 0.125, true},
        HoleCase{"Serif", {"--text", "Aurelia", "--font", "DejaVu Serif", "--fit"}, 0.125, true},
        // A desktop that writes its numbers with a comma.
        HoleCase{"GermanDesktop", {"--text", "Leonardo", "--font", "Liberation Sans", "--fit", "--hole-clearance",
                                      "0.15in"}, 0.15, true, "de_DE"},
        HoleCase{"WiderClearance", {"--text", "Christopher", "--font", "Liberation Sans", "--fit",
                                       "--hole-clearance", "0.25in"}, 0.25, true},
        // The stored pattern leaves about a hundredth of an inch by its N.
        HoleCase{"StoredUnfitted", {}, 0.125, false}),
    [](const auto& info) { return std::string(info.param.Label); });

} // namespace
