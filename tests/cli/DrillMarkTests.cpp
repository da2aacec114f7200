// Where each cut inside the wood is drilled to thread the blade, as the
// command line's files and pages mark it, read back by programs other than
// ours: ezdxf for the DXF, poppler for the PDF.
#include "DxfReading.h"
#include "FileContents.h"
#include "PatternPage.h"
#include "PdfRendering.h"
#include "ProgramRun.h"

#include <QImage>
#include <QLineF>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

// The default drill, a sixteenth of an inch across.
constexpr double drillRadiusInches = 1.0 / 32;

class DrillMarks : public ::testing::Test {
protected:
    QString In(const QString& name) const { return folder.filePath(name); }

    ProgramRun Run(const QStringList& arguments) { return RunProgram(arguments, folder.path()); }

    QTemporaryDir folder;
};

double DistanceToOutline(QPointF p, const QPolygonF& outline)
{
    double nearest = std::numeric_limits<double>::infinity();
    for (qsizetype i = 0; i < outline.size(); ++i) {
        const QPointF a = outline[i], b = outline[(i + 1) % outline.size()];
        const QPointF d = b - a;
        const double squared = QPointF::dotProduct(d, d);
        const double t = squared > 0 ? std::clamp(QPointF::dotProduct(p - a, d) / squared, 0.0, 1.0) : 0;
        nearest = std::min(nearest, QLineF(p, a + t * d).length());
    }
    return nearest;
}

struct NameCase {
    const char* Label;
    std::vector<const char*> Arguments;
};

void PrintTo(const NameCase& c, std::ostream* out) { *out << c.Label; }

class EveryInsideCut : public DrillMarks, public ::testing::WithParamInterface<NameCase> {};

// Counted on the DXF as a cutter's software reads it: every closed cut but
// the rim is a cut inside the wood, and each has one circle of the drill's
// radius, inside it and clear of its outline.
TEST_P(EveryInsideCut, HasOneDrillMarkWithRoomForTheDrill)
{
    QStringList arguments{
        QStringLiteral("--units"), QStringLiteral("in"), QStringLiteral("-o"), QStringLiteral("key.dxf")};
    for (const char* argument : GetParam().Arguments)
        arguments << QString::fromUtf8(argument);
    const ProgramRun run = Run(arguments);
    ASSERT_EQ(run.ExitCode, 0) << run.Errors.toStdString();
    EXPECT_FALSE(run.Errors.contains(QStringLiteral("too narrow to drill"))) << run.Errors.toStdString();
    const DxfReading dxf = ReadDxf(In(QStringLiteral("key.dxf")));
    EXPECT_EQ(dxf.AuditErrors, 0);

    std::vector<DxfEntity> cuts = dxf.OnLayer(QStringLiteral("CUT")).Entities;
    const std::vector<DxfEntity> circles = dxf.OnLayer(QStringLiteral("DRILL")).Entities;
    ASSERT_GE(cuts.size(), 3u);
    // The rim is cut last and started from outside.
    EXPECT_EQ(cuts.back().Extent, dxf.RimExtent());
    cuts.pop_back();
    ASSERT_EQ(circles.size(), cuts.size()) << "one mark for every cut inside the wood";

    std::vector<int> marksInCut(cuts.size(), 0);
    for (const DxfEntity& circle : circles) {
        EXPECT_EQ(circle.Type, QStringLiteral("CIRCLE"));
        EXPECT_NEAR(circle.Radius, drillRadiusInches, 1e-6);
        ASSERT_EQ(circle.Vertices.size(), 1);
        const QPointF centre = circle.Vertices.front();
        int around = 0;
        for (size_t c = 0; c < cuts.size(); ++c)
            if (cuts[c].Vertices.containsPoint(centre, Qt::OddEvenFill)) {
                ++around;
                ++marksInCut[c];
                EXPECT_GE(DistanceToOutline(centre, cuts[c].Vertices), drillRadiusInches - 1e-4)
                    << "the drill stays inside the cut at " << centre.x() << ", " << centre.y();
            }
        EXPECT_EQ(around, 1) << "a mark inside one cut at " << centre.x() << ", " << centre.y();
    }
    for (size_t c = 0; c < cuts.size(); ++c)
        EXPECT_EQ(marksInCut[c], 1) << "cut " << c << " from " << cuts[c].Extent.left();
}

INSTANTIATE_TEST_SUITE_P(Names, EveryInsideCut,
    ::testing::Values(NameCase{"StoredStencilName", {}},
        NameCase{"BridgedCounters", {"--text", "Bob", "--font", "DejaVu Sans"}},
        NameCase{"CountersInCounters", {"--text", "B8ag", "--font", "DejaVu Sans"}},
        NameCase{"SerifOnALongerOval", {"--text", "Hugo", "--font", "DejaVu Serif", "--inches", "4"}}),
    [](const auto& info) { return std::string(info.param.Label); });

// A thin script face at a small size leaves strokes narrower than the
// drill: told as a cutting problem of its own, which a finer drill clears.
TEST_F(DrillMarks, AThinScriptAtASmallSizeIsTooNarrowToDrill)
{
    const QStringList script{QStringLiteral("--text"), QStringLiteral("Adele"), QStringLiteral("--font"),
        QStringLiteral("Z003"), QStringLiteral("--size"), QStringLiteral("60"), QStringLiteral("--units"),
        QStringLiteral("in"), QStringLiteral("--check"), QStringLiteral("-o"), QStringLiteral("key.dxf")};
    const ProgramRun run = Run(script);
    EXPECT_EQ(run.ExitCode, 3) << run.Errors.toStdString();
    EXPECT_TRUE(run.Errors.contains(QStringLiteral("cut too narrow to drill a blade hole")))
        << run.Errors.toStdString();

    const ProgramRun fine = Run(script + QStringList{QStringLiteral("--drill"), QStringLiteral("1px")});
    EXPECT_FALSE(fine.Errors.contains(QStringLiteral("too narrow to drill"))) << fine.Errors.toStdString();
}

// The SVG's group "drill" holds a circle for every circle of the DXF; off,
// neither file has marks and the cuts are the same.
TEST_F(DrillMarks, SvgAndDxfAgreeAndOffLeavesOnlyTheCuts)
{
    const QStringList bob{QStringLiteral("--text"), QStringLiteral("Bob"), QStringLiteral("--font"),
        QStringLiteral("DejaVu Sans"), QStringLiteral("--units"), QStringLiteral("mm")};
    for (const char* marks : {"on", "off"})
        for (const char* extension : {"svg", "dxf"}) {
            const ProgramRun run = Run(bob
                + QStringList{QStringLiteral("--drill-marks"), QString::fromLatin1(marks), QStringLiteral("-o"),
                    QStringLiteral("%1.%2").arg(QString::fromLatin1(marks), QString::fromLatin1(extension))});
            ASSERT_EQ(run.ExitCode, 0) << run.Errors.toStdString();
        }
    const auto drillCircles = [this](const QString& file) {
        QXmlStreamReader svg(ReadFile(In(file)));
        int circles = 0;
        bool group = false;
        while (!svg.atEnd()) {
            if (svg.readNext() != QXmlStreamReader::StartElement)
                continue;
            if (svg.name() == QStringLiteral("g"))
                group = svg.attributes().value(QStringLiteral("id")) == QStringLiteral("drill");
            else if (group && svg.name() == QStringLiteral("circle")) {
                ++circles;
                // The drill's radius in millimetres, the document's unit.
                EXPECT_NEAR(svg.attributes().value(QStringLiteral("r")).toDouble(), drillRadiusInches * 25.4, 1e-3);
            }
        }
        EXPECT_FALSE(svg.hasError()) << svg.errorString().toStdString();
        return circles;
    };
    const std::vector<DxfReading> read = ReadDxfFiles({In(QStringLiteral("on.dxf")), In(QStringLiteral("off.dxf"))});
    const size_t marked = read[0].OnLayer(QStringLiteral("DRILL")).Entities.size();
    EXPECT_GE(marked, 4u) << "the hole's and a letter's at least";
    EXPECT_EQ(drillCircles(QStringLiteral("on.svg")), int(marked));
    EXPECT_EQ(drillCircles(QStringLiteral("off.svg")), 0);
    EXPECT_FALSE(ReadFile(In(QStringLiteral("off.svg"))).contains("id=\"drill\""));
    EXPECT_TRUE(read[1].OnLayer(QStringLiteral("DRILL")).Entities.empty());
    EXPECT_EQ(read[1].Entities.size(), read[0].OnLayer(QStringLiteral("CUT")).Entities.size());
}

// On the true-size page the marks are drawn on the front and nowhere else.
TEST_F(DrillMarks, PdfPageMarksTheFrontOnly)
{
    for (const char* marks : {"on", "off"}) {
        const ProgramRun run = Run({QStringLiteral("--text"), QStringLiteral("Bob"), QStringLiteral("--font"),
            QStringLiteral("DejaVu Sans"), QStringLiteral("--drill-marks"), QString::fromLatin1(marks),
            QStringLiteral("-o"), QString::fromLatin1(marks) + QStringLiteral(".pdf")});
        ASSERT_EQ(run.ExitCode, 0) << run.Errors.toStdString();
    }
    constexpr int dpi = 150;
    const QSize page(6 * dpi, 3 * dpi);
    const QImage on = Rendered(In(QStringLiteral("on.pdf")), dpi, page);
    const QImage off = Rendered(In(QStringLiteral("off.pdf")), dpi, page);
    ASSERT_FALSE(on.isNull());
    ASSERT_EQ(on.size(), off.size());
    int differing = 0, outsideTheFront = 0;
    for (int y = 0; y < on.height(); ++y)
        for (int x = 0; x < on.width(); ++x)
            if (on.pixel(x, y) != off.pixel(x, y)) {
                ++differing;
                using namespace PatternPage;
                if (y < FrontTop * dpi || y >= BackTop * dpi || x < FrontLeft * dpi)
                    ++outsideTheFront;
            }
    EXPECT_GT(differing, 4 * 10) << "four marks";
    EXPECT_EQ(outsideTheFront, 0);
}

} // namespace
