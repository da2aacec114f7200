// Files for lasers and CNC routers, read back by programs other than ours:
// ezdxf for the DXF, rsvg-convert for the SVG.
#include "DxfDrawing.h"
#include "DxfReading.h"
#include "FileContents.h"
#include "GeneratedLocale.h"
#include "PatternPage.h"
#include "ProgramRun.h"

#include <QFileInfo>
#include <QImage>
#include <QSet>
#include <QRectF>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// The regions of white a drawing's lines part, as a flood fill finds them:
// 4-connected, which lines drawn 8-connected close. A white frame first, so
// that all that lies around the oval is one region.
int WhiteRegions(const QImage& drawing)
{
    QImage image(drawing.width() + 2, drawing.height() + 2, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (int y = 0; y < drawing.height(); ++y)
        for (int x = 0; x < drawing.width(); ++x)
            image.setPixel(x + 1, y + 1, drawing.pixel(x, y));
    std::vector<bool> seen(size_t(image.width() * image.height()), false);
    const auto white = [&image](int x, int y) { return qGray(image.pixel(x, y)) > 127; };
    int regions = 0;
    for (int y0 = 0; y0 < image.height(); ++y0)
        for (int x0 = 0; x0 < image.width(); ++x0) {
            if (seen[size_t(y0 * image.width() + x0)] || !white(x0, y0))
                continue;
            ++regions;
            std::vector<QPoint> stack{{x0, y0}};
            seen[size_t(y0 * image.width() + x0)] = true;
            while (!stack.empty()) {
                const QPoint p = stack.back();
                stack.pop_back();
                for (const QPoint d : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
                    const QPoint q = p + d;
                    if (q.x() < 0 || q.y() < 0 || q.x() >= image.width() || q.y() >= image.height())
                        continue;
                    const size_t at = size_t(q.y() * image.width() + q.x());
                    if (!seen[at] && white(q.x(), q.y())) {
                        seen[at] = true;
                        stack.push_back(q);
                    }
                }
            }
        }
    return regions;
}

class CutterFiles : public ::testing::Test {
protected:
    QString In(const QString& name) const { return folder.filePath(name); }

    ProgramRun Run(const QStringList& arguments) { return RunProgram(arguments, folder.path()); }

    // Writes the pattern with Arguments to Output and reads it back.
    DxfReading WrittenDxf(const QStringList& arguments, const QString& output = QStringLiteral("key.dxf"))
    {
        const ProgramRun run = Run(arguments + QStringList{QStringLiteral("-o"), output});
        EXPECT_EQ(run.ExitCode, 0) << run.Errors.toStdString();
        return ReadDxf(In(output));
    }

    QTemporaryDir folder;
};

struct UnitCase {
    const char* Units;
    int InsUnits;
    int Measurement;
    double PerInch;
};

// Whether every vertex of Inner lies inside Outer.
bool LiesInside(const QPolygonF& inner, const QPolygonF& outer)
{
    return !inner.isEmpty()
        && std::all_of(inner.begin(), inner.end(), [&outer](QPointF p) { return outer.containsPoint(p, Qt::OddEvenFill); });
}

// A cut frees what it encloses: each cut must come after every cut inside
// it, and the rim, which frees the key chain, last of all.
void ExpectInnerCutsFirst(const DxfReading& dxf, const char* pattern)
{
    ASSERT_FALSE(dxf.Entities.empty()) << pattern;
    const QRectF rim = dxf.RimExtent();
    EXPECT_EQ(dxf.Entities.back().Extent, rim) << pattern << ": the rim is cut last";
    for (size_t outer = 0; outer < dxf.Entities.size(); ++outer)
        for (size_t inner = outer + 1; inner < dxf.Entities.size(); ++inner)
            EXPECT_FALSE(LiesInside(dxf.Entities[inner].Vertices, dxf.Entities[outer].Vertices))
                << pattern << ": cut " << inner << " lies inside cut " << outer << ", which frees it first";
}

class CutterUnits : public CutterFiles, public ::testing::WithParamInterface<UnitCase> {};

TEST_P(CutterUnits, DxfHoldsOnlyClosedCutsAtTrueSizeInTheAskedUnits)
{
    const UnitCase& unit = GetParam();
    const DxfReading dxf = WrittenDxf({QStringLiteral("--units"), QString::fromLatin1(unit.Units)});
    EXPECT_EQ(dxf.Version, QStringLiteral("AC1009"));
    EXPECT_EQ(dxf.AuditErrors, 0);
    EXPECT_EQ(dxf.Units, unit.InsUnits);
    EXPECT_EQ(dxf.Measurement, unit.Measurement) << "both unit variables agree";
    ASSERT_GE(dxf.OnLayer(QStringLiteral("CUT")).Entities.size(), 3u) << "the rim, the hole and the letters";
    for (const DxfEntity& entity : dxf.Entities) {
        // Beside the cuts, only where they are drilled.
        if (entity.Layer == QStringLiteral("DRILL")) {
            EXPECT_EQ(entity.Type, QStringLiteral("CIRCLE"));
            continue;
        }
        EXPECT_EQ(entity.Type, QStringLiteral("POLYLINE"));
        EXPECT_EQ(entity.Layer, QStringLiteral("CUT"));
        EXPECT_TRUE(entity.Closed);
        EXPECT_GE(entity.Points, 3);
    }
    // The stored oval, 3.25 inches long, with its bottom-left corner at the origin.
    const QRectF rim = dxf.RimExtent();
    EXPECT_NEAR(rim.width(), 3.25 * unit.PerInch, 0.001 * unit.PerInch);
    EXPECT_NEAR(rim.left(), 0, 0.001 * unit.PerInch);
    EXPECT_NEAR(rim.top(), 0, 0.001 * unit.PerInch);
    // Every cut lies within the rim's box, and every drill mark's centre.
    for (const DxfEntity& entity : dxf.Entities)
        if (entity.Type == QStringLiteral("CIRCLE"))
            EXPECT_TRUE(rim.contains(entity.Vertices.value(0, QPointF(-1, -1))));
        else
            EXPECT_TRUE(rim.adjusted(-1e-6, -1e-6, 1e-6, 1e-6).contains(entity.Extent));
    ExpectInnerCutsFirst(dxf.OnLayer(QStringLiteral("CUT")), "NAME");
}

// A drawing's y runs up: a T cut from the file has its bar at the top, and
// the key-ring hole is at the oval's left, halfway up.
TEST_F(CutterFiles, DxfStandsTheRightWayUp)
{
    const DxfReading dxf = WrittenDxf({QStringLiteral("--text"), QStringLiteral("T"), QStringLiteral("--size"),
        QStringLiteral("200"), QStringLiteral("--units"), QStringLiteral("in")})
                               .OnLayer(QStringLiteral("CUT"));
    ASSERT_EQ(dxf.Entities.size(), 3u) << "the hole, the T and the rim";
    const QRectF rim = dxf.RimExtent();
    const DxfEntity& hole = dxf.Entities[0].Extent.left() < dxf.Entities[1].Extent.left() ? dxf.Entities[0] : dxf.Entities[1];
    const DxfEntity& letter = &hole == &dxf.Entities[0] ? dxf.Entities[1] : dxf.Entities[0];
    EXPECT_LT(hole.Extent.center().x(), rim.left() + rim.width() / 4);
    EXPECT_NEAR(hole.Extent.center().y(), rim.center().y(), rim.height() / 10);
    // How wide the T is near its top and near its bottom. The extents keep
    // the file's y, so a box's bottom() is its greatest y: its top.
    const auto spanNear = [&letter](double y) {
        double left = 1e9, right = -1e9;
        for (const QPointF& p : letter.Vertices)
            if (std::abs(p.y() - y) < letter.Extent.height() / 10) {
                left = std::min(left, p.x());
                right = std::max(right, p.x());
            }
        return right - left;
    };
    EXPECT_GT(spanNear(letter.Extent.bottom()), 2 * spanNear(letter.Extent.top())) << "the bar is at the top";
}

// The saw's pictures, read back by a renderer that is not ours, at 600 dpi.
TEST_P(CutterUnits, SvgKeepsTheCutsApartAndRendersAtTrueSize)
{
    const UnitCase& unit = GetParam();
    const QStringList inUnits{QStringLiteral("--units"), QString::fromLatin1(unit.Units)};
    const DxfReading dxf = WrittenDxf(inUnits);
    const ProgramRun run = Run(inUnits + QStringList{QStringLiteral("-o"), QStringLiteral("key.svg")});
    ASSERT_EQ(run.ExitCode, 0) << run.Errors.toStdString();

    QXmlStreamReader svg(ReadFile(In("key.svg")));
    ASSERT_TRUE(svg.readNextStartElement());
    ASSERT_EQ(svg.name(), QStringLiteral("svg"));
    for (const char* side : {"width", "height"})
        EXPECT_TRUE(svg.attributes().value(QString::fromLatin1(side)).endsWith(QString::fromLatin1(unit.Units)));
    QStringList groups;
    QString group; // the named group being read
    int cutPaths = 0, elementsInCut = 0;
    while (!svg.atEnd()) {
        if (svg.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes attributes = svg.attributes();
        if (svg.name() == QStringLiteral("g") && attributes.hasAttribute(QStringLiteral("id"))) {
            group = attributes.value(QStringLiteral("id")).toString();
            groups << group;
            if (group == QStringLiteral("cut")) {
                EXPECT_EQ(attributes.value(QStringLiteral("http://www.inkscape.org/namespaces/inkscape"),
                              QStringLiteral("label")),
                    QStringLiteral("cut"));
                EXPECT_EQ(attributes.value(QStringLiteral("fill")), QStringLiteral("none"));
                // A hairline: a thousandth of an inch at most.
                EXPECT_LE(attributes.value(QStringLiteral("stroke-width")).toDouble(), 0.001 * unit.PerInch);
            }
            continue;
        }
        if (group != QStringLiteral("cut"))
            continue;
        ++elementsInCut;
        if (svg.name() == QStringLiteral("path")) {
            ++cutPaths;
            EXPECT_FALSE(attributes.hasAttribute(QStringLiteral("fill"))) << "cuts are never filled";
            EXPECT_TRUE(attributes.value(QStringLiteral("d")).endsWith(u'Z')) << "every cut is closed";
        }
    }
    ASSERT_FALSE(svg.hasError()) << svg.errorString().toStdString();
    EXPECT_EQ(groups, (QStringList{"cut", "drill", "back", "marks"}));
    EXPECT_EQ(cutPaths, int(dxf.OnLayer(QStringLiteral("CUT")).Entities.size())) << "every cut";
    EXPECT_EQ(elementsInCut, cutPaths) << "and nothing else";

    QProcess render;
    render.start(QStringLiteral("rsvg-convert"), {QStringLiteral("-d"), QStringLiteral("600"), QStringLiteral("-p"),
                                                     QStringLiteral("600"), QStringLiteral("-b"), QStringLiteral("white"),
                                                     In("key.svg"), QStringLiteral("-o"), In("key.png")});
    ASSERT_TRUE(render.waitForFinished(60000));
    ASSERT_EQ(render.exitCode(), 0) << render.readAllStandardError().toStdString();
    const QImage page(In("key.png"));
    ASSERT_FALSE(page.isNull());
    // The front's band, above the back: its outermost ink is the rim's.
    int left = page.width(), right = -1;
    for (int y = int(PatternPage::FrontTop * 600); y < int(PatternPage::BackTop * 600) && y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (qGray(page.pixel(x, y)) < 250) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    EXPECT_NEAR(right - left, 1950, 1);
}

INSTANTIATE_TEST_SUITE_P(Units, CutterUnits,
    ::testing::Values(UnitCase{"in", 1, 0, 1.0}, UnitCase{"mm", 4, 1, 25.4}),
    [](const auto& info) { return std::string(info.param.Units); });

struct PiecesCase {
    const char* Label;
    const char* Text;
    const char* Bridges;
    size_t Cuts; // 0: as many as the drawing shows
};

class CutterPieces : public CutterFiles, public ::testing::WithParamInterface<PiecesCase> {};

// The rim, the key-ring hole and every piece a letter is cut as, counted
// on the classic drawing too: each closed line it draws parts one more
// region of white, and the hole, which it does not draw, adds one line.
TEST_P(CutterPieces, DxfHasAClosedCutForEveryPiece)
{
    const PiecesCase& pieces = GetParam();
    const QStringList pattern{QStringLiteral("--text"), QString::fromUtf8(pieces.Text), QStringLiteral("--font"),
        QStringLiteral("DejaVu Sans"), QStringLiteral("--bridges"), QString::fromLatin1(pieces.Bridges)};
    const DxfReading written = WrittenDxf(pattern);
    const DxfReading dxf = written.OnLayer(QStringLiteral("CUT"));
    if (pieces.Cuts > 0) {
        EXPECT_EQ(dxf.Entities.size(), pieces.Cuts);
    }
    const ProgramRun drawn = Run(pattern + QStringList{QStringLiteral("-o"), QStringLiteral("key.bmp")});
    ASSERT_EQ(drawn.ExitCode, 0) << drawn.Errors.toStdString();
    const QImage drawing(In("key.bmp"));
    ASSERT_FALSE(drawing.isNull());
    EXPECT_EQ(int(dxf.Entities.size()), WhiteRegions(drawing));
    EXPECT_TRUE(std::all_of(written.Entities.begin(), written.Entities.end(), [](const DxfEntity& entity) {
        return entity.Closed && (entity.Layer == QStringLiteral("CUT") || entity.Layer == QStringLiteral("DRILL"));
    }));
}

INSTANTIATE_TEST_SUITE_P(Names, CutterPieces,
    ::testing::Values(PiecesCase{"I", "I", "auto", 3}, PiecesCase{"Il", "Il", "auto", 4},
        PiecesCase{"UnbridgedBob", "Bob", "off", 9}, PiecesCase{"BridgedBob", "Bob", "auto", 0},
        PiecesCase{"BridgedEight", "B8ag", "auto", 0}, PiecesCase{"UnbridgedEight", "B8ag", "off", 0}),
    [](const auto& info) { return std::string(info.param.Label); });

struct OrderCase {
    const char* Label;
    std::vector<const char*> Arguments;
};

class CutterOrder : public CutterFiles, public ::testing::WithParamInterface<OrderCase> {};

// A machine frees a piece with the last cut round it: everything inside a
// piece is cut before that, and the rim, the whole oval even where letters
// run over it, comes last.
TEST_P(CutterOrder, CutsInsideAPieceComeFirstAndTheWholeRimLast)
{
    QStringList arguments{QStringLiteral("--bridges"), QStringLiteral("off")};
    for (const char* argument : GetParam().Arguments)
        arguments << QString::fromUtf8(argument);
    for (const auto& [written, output] : {std::pair{arguments, QStringLiteral("key.dxf")},
             std::pair{QStringList{}, QStringLiteral("plain.dxf")}}) {
        const ProgramRun run = Run(written + QStringList{QStringLiteral("-o"), output});
        ASSERT_EQ(run.ExitCode, 0) << run.Errors.toStdString();
    }
    const std::vector<DxfReading> read = ReadDxfFiles({In("key.dxf"), In("plain.dxf")});
    const DxfReading dxf = read[0].OnLayer(QStringLiteral("CUT"));
    const DxfReading plain = read[1].OnLayer(QStringLiteral("CUT"));
    ASSERT_GE(dxf.Entities.size(), 3u);
    ASSERT_FALSE(plain.Entities.empty());

    // The stored NAME keeps clear of the rim: its last cut is the oval itself.
    const DxfEntity& rim = dxf.Entities.back();
    EXPECT_EQ(rim.Extent, plain.Entities.back().Extent);
    EXPECT_EQ(rim.Points, plain.Entities.back().Points);
    ExpectInnerCutsFirst(dxf, GetParam().Label);
}

INSTANTIATE_TEST_SUITE_P(Names, CutterOrder,
    ::testing::Values(OrderCase{"Counters", {"--text", "Bob", "--font", "DejaVu Sans"}},
        // Runs over the rim at both ends and into the key-ring hole.
        OrderCase{"OverTheRim", {"--text", "Christopher"}},
        OrderCase{"OverTheRimWithCounters", {"--text", "Bobbybrook", "--font", "DejaVu Sans", "--size", "160"}}),
    [](const auto& info) { return std::string(info.param.Label); });

TEST_F(CutterFiles, MillimetresAndInchesDrawTheSamePattern)
{
    // Bob's islands are bridged at the bridge width, so a length read
    // wrongly shows in the pixels.
    const QStringList bob{QStringLiteral("--text"), QStringLiteral("Bob"), QStringLiteral("--font"),
        QStringLiteral("DejaVu Sans")};
    const std::vector<QStringList> same{
        {QStringLiteral("--length"), QStringLiteral("624"), QStringLiteral("--bridge-width"), QStringLiteral("12px")},
        {QStringLiteral("--length"), QStringLiteral("82.55mm"), QStringLiteral("--units"), QStringLiteral("mm"),
            QStringLiteral("--bridge-width"), QStringLiteral("1.5875")},
        {QStringLiteral("--length"), QStringLiteral("3.25in"), QStringLiteral("--units"), QStringLiteral("in"),
            QStringLiteral("--bridge-width"), QStringLiteral("0.0625")},
        {QStringLiteral("--inches"), QStringLiteral("3.25"), QStringLiteral("--bridge-width"), QStringLiteral("1.5875 mm")},
    };
    QByteArray first;
    for (size_t i = 0; i < same.size(); ++i) {
        const QString output = QStringLiteral("key%1.bmp").arg(i);
        const ProgramRun run = Run(bob + same[i] + QStringList{QStringLiteral("-o"), output});
        ASSERT_EQ(run.ExitCode, 0) << run.Errors.toStdString();
        const QByteArray bitmap = ReadFile(In(output));
        if (i == 0)
            first = bitmap;
        EXPECT_TRUE(bitmap == first) << same[i].join(u' ').toStdString();
    }
    const ProgramRun wider = Run(bob + QStringList{QStringLiteral("--units"), QStringLiteral("mm"),
        QStringLiteral("--bridge-width"), QStringLiteral("3"), QStringLiteral("-o"), QStringLiteral("wider.bmp")});
    ASSERT_EQ(wider.ExitCode, 0) << wider.Errors.toStdString();
    EXPECT_FALSE(ReadFile(In("wider.bmp")) == first) << "the bridge width must matter here";

    // The same cuts, the one drawing 25.4 times the other.
    for (const char* unit : {"in", "mm"}) {
        const ProgramRun run = Run(bob
            + QStringList{QStringLiteral("--units"), QString::fromLatin1(unit), QStringLiteral("-o"),
                QString::fromLatin1(unit) + QStringLiteral(".dxf")});
        ASSERT_EQ(run.ExitCode, 0) << run.Errors.toStdString();
    }
    const std::vector<DxfReading> read = ReadDxfFiles({In("in.dxf"), In("mm.dxf")});
    const DxfReading& inches = read[0];
    const DxfReading& millimetres = read[1];
    ASSERT_EQ(inches.Entities.size(), millimetres.Entities.size());
    for (size_t i = 0; i < inches.Entities.size(); ++i) {
        const QRectF a = inches.Entities[i].Extent, b = millimetres.Entities[i].Extent;
        EXPECT_NEAR(a.left() * 25.4, b.left(), 1e-3);
        EXPECT_NEAR(a.right() * 25.4, b.right(), 1e-3);
        EXPECT_NEAR(a.top() * 25.4, b.top(), 1e-3);
        EXPECT_EQ(inches.Entities[i].Points, millimetres.Entities[i].Points);
    }
}

TEST_F(CutterFiles, LengthsAreToldInTheUnitsAskedOrTheLocales)
{
    const QStringList islands{QStringLiteral("--text"), QStringLiteral("Bob"), QStringLiteral("--font"),
        QStringLiteral("DejaVu Sans"), QStringLiteral("--bridges"), QStringLiteral("off"), QStringLiteral("--check"),
        QStringLiteral("-o"), QStringLiteral("key.pdf")};
    const ProgramRun inches = Run(islands + QStringList{QStringLiteral("--units"), QStringLiteral("in")});
    EXPECT_EQ(inches.ExitCode, 3);
    EXPECT_TRUE(inches.Errors.contains(QStringLiteral(" in from the left, "))) << inches.Errors.toStdString();
    // The C locale measures in metric.
    const ProgramRun local = Run(islands);
    EXPECT_EQ(local.ExitCode, 3);
    EXPECT_TRUE(local.Errors.contains(QStringLiteral(" mm from the left, "))) << local.Errors.toStdString();
    const ProgramRun narrow = Run({QStringLiteral("--units"), QStringLiteral("in"), QStringLiteral("--blade"),
        QStringLiteral("0.1"), QStringLiteral("--min-wall"), QStringLiteral("0.05"), QStringLiteral("--check"),
        QStringLiteral("-o"), QStringLiteral("narrow.pdf")});
    EXPECT_TRUE(narrow.Errors.contains(QStringLiteral("wall thinner than 0.05 in"))) << narrow.Errors.toStdString();
}

// The blade and the minimum wall hold at their very value: two I's of a
// plain face are two rectangles, whose width and the gap between them the
// DXF gives exactly; a limit just over either is a problem there, just under
// it none.
TEST_F(CutterFiles, EveryLimitHoldsJustUnderAndJustOverIt)
{
    const QStringList pattern{QStringLiteral("--text"), QStringLiteral("II"), QStringLiteral("--font"),
        QStringLiteral("DejaVu Sans"), QStringLiteral("--size"), QStringLiteral("100"), QStringLiteral("--units"),
        QStringLiteral("mm")};
    const DxfReading dxf = WrittenDxf(pattern).OnLayer(QStringLiteral("CUT"));
    ASSERT_EQ(dxf.Entities.size(), 4u) << "the hole, two I's and the rim";
    const QRectF first = dxf.Entities[1].Extent, second = dxf.Entities[2].Extent;
    ASSERT_LT(first.right(), second.left());
    const double stroke = first.width(), gap = second.left() - first.right();
    ASSERT_GT(stroke, 0.3);
    ASSERT_GT(gap, 0.3);

    const auto problems = [&](const char* option, double millimetres, const char* kind) {
        const ProgramRun run = Run(pattern
            + QStringList{QStringLiteral("--check"), QString::fromLatin1(option),
                QString::number(millimetres, 'f', 4) + QStringLiteral("mm"), QStringLiteral("-o"),
                QStringLiteral("limits.bmp")});
        EXPECT_TRUE(run.ExitCode == 0 || run.ExitCode == 3) << run.Errors.toStdString();
        return int(run.Errors.count(QString::fromLatin1(kind)));
    };
    EXPECT_EQ(problems("--blade", stroke * 1.02, "cut narrower than"), 2) << "each I, just over its width";
    EXPECT_EQ(problems("--blade", stroke * 0.98, "cut narrower than"), 0) << "just under it";
    EXPECT_EQ(problems("--min-wall", gap * 1.02, "between two cuts"), 1) << "between the I's, just over the gap";
    EXPECT_EQ(problems("--min-wall", gap * 0.98, "between two cuts"), 0) << "just under it";
}

// A script face's letters end in points and meet at angles: neither is a
// cut too narrow for the blade, though the wood between two letters that
// nearly touch is a wall too thin. A row of dots is as many walls as the
// dots leave, each told where it is.
TEST_F(CutterFiles, PointsAreNoNarrowCutsAndEveryWallIsToldAtItsPlace)
{
    const ProgramRun script = Run({QStringLiteral("--text"), QStringLiteral("Christopher"), QStringLiteral("--font"),
        QStringLiteral("Z003"), QStringLiteral("--fit"), QStringLiteral("--inches"), QStringLiteral("4.5"),
        QStringLiteral("--check"), QStringLiteral("--units"), QStringLiteral("mm"), QStringLiteral("-o"),
        QStringLiteral("script.bmp")});
    EXPECT_FALSE(script.Errors.contains(QStringLiteral("cut narrower"))) << script.Errors.toStdString();
    EXPECT_TRUE(script.Errors.contains(QStringLiteral("wall thinner than 0.6 mm between two cuts at 44.6 mm")))
        << script.Errors.toStdString();

    const ProgramRun dots = Run({QStringLiteral("--text"), QStringLiteral("鳳"), QStringLiteral("--font"),
        QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("--size"), QStringLiteral("85"), QStringLiteral("--inches"),
        QStringLiteral("5"), QStringLiteral("--check"), QStringLiteral("--units"), QStringLiteral("mm"),
        QStringLiteral("-o"), QStringLiteral("dots.bmp")});
    // The four dots along the bottom, from 21 to 23 mm down.
    QStringList row;
    for (const QString& line : dots.Errors.split(u'\n'))
        if (line.contains(QStringLiteral("wall thinner"))) {
            const double top = line.section(QStringLiteral(" mm from the left, "), 1).section(u' ', 0, 0).toDouble();
            if (top > 21 && top < 23)
                row << line.section(QStringLiteral(" at "), 1);
        }
    EXPECT_GE(row.size(), 4) << dots.Errors.toStdString();
    EXPECT_EQ(row.size(), QSet<QString>(row.begin(), row.end()).size()) << "each at a place of its own";
}

// Under a German desktop (a comma) and a Pashto one (a separator of two
// bytes in UTF-8), every file and every message is the C locale's, byte for
// byte: a DXF reader refuses "82,55", and an SVG with it draws 139 x 7.
class CutterLocale : public CutterFiles, public ::testing::WithParamInterface<const char*> {};

TEST_P(CutterLocale, WritesEveryNumberAsTheCLocaleDoes)
{
    const QProcessEnvironment local = LocaleEnvironment(QString::fromLatin1(GetParam()));
    // The locale really is in force for the programs run in it.
    QProcess printf;
    QProcessEnvironment inLocale = QProcessEnvironment::systemEnvironment();
    inLocale.insert(local);
    printf.setProcessEnvironment(inLocale);
    printf.start(QStringLiteral("/usr/bin/printf"), {QStringLiteral("%.1f"), QStringLiteral("1")});
    ASSERT_TRUE(printf.waitForFinished(60000));
    ASSERT_NE(printf.readAllStandardOutput(), QByteArray("1.0")) << "the locale did not take";

    const QStringList pattern{QStringLiteral("--text"), QStringLiteral("Bob"), QStringLiteral("--font"),
        QStringLiteral("DejaVu Sans"), QStringLiteral("--bridges"), QStringLiteral("off"), QStringLiteral("--check"),
        QStringLiteral("--units"), QStringLiteral("mm")};
    for (const QString& extension : {QStringLiteral("svg"), QStringLiteral("dxf")}) {
        const ProgramRun plain = Run(pattern + QStringList{QStringLiteral("-o"), QStringLiteral("c.") + extension});
        const ProgramRun there = RunProgram(
            pattern + QStringList{QStringLiteral("-o"), QStringLiteral("local.") + extension}, folder.path(), local);
        EXPECT_EQ(plain.ExitCode, 3) << plain.Errors.toStdString();
        EXPECT_EQ(there.ExitCode, 3) << there.Errors.toStdString();
        EXPECT_EQ(there.Errors, plain.Errors);
        const QByteArray written = ReadFile(In(QStringLiteral("local.") + extension));
        ASSERT_FALSE(written.isEmpty());
        EXPECT_TRUE(written == ReadFile(In(QStringLiteral("c.") + extension))) << extension.toStdString();
    }
    EXPECT_EQ(ReadDxf(In("local.dxf")).AuditErrors, 0);
}

INSTANTIATE_TEST_SUITE_P(Locales, CutterLocale, ::testing::Values("de_DE", "ps_AF"));

struct RefusedCase {
    const char* Label;
    std::vector<const char*> Arguments;
    const char* Says;
};

class RefusedUnits : public CutterFiles, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedUnits, ExitWithTwoAndWriteNothing)
{
    QStringList arguments;
    for (const char* argument : GetParam().Arguments)
        arguments << QString::fromUtf8(argument);
    const ProgramRun run = Run(arguments);
    EXPECT_EQ(run.ExitCode, 2);
    EXPECT_TRUE(run.Errors.contains(QString::fromUtf8(GetParam().Says))) << run.Errors.toStdString();
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Lines, RefusedUnits,
    ::testing::Values(RefusedCase{"Centimetres", {"--units", "cm", "-o", "key.dxf"}, "--units must be in or mm"},
        RefusedCase{"NoUnits", {"--units", "", "-o", "key.dxf"}, "--units must be in or mm"},
        RefusedCase{"LengthInCentimetres", {"--length", "8cm", "-o", "key.dxf"}, "--length takes a whole number"},
        RefusedCase{"LengthTooShortInMm", {"--length", "20mm", "-o", "key.dxf"},
            "--length must be from 44.45 mm to 127 mm, not 20mm"},
        RefusedCase{"PlainLengthIsPixels", {"--units", "mm", "--length", "82.5", "-o", "key.dxf"},
            "--length takes a whole number"},
        RefusedCase{"TwoUnits", {"--blade", "0.5 mm mm", "-o", "key.dxf"}, "--blade takes a length in inches"},
        RefusedCase{"BackOfADxf", {"--back", "-o", "key.dxf"}, "--back has no DXF"}),
    [](const auto& info) { return std::string(info.param.Label); });

class NothingLeft : public CutterFiles, public ::testing::WithParamInterface<const char*> {};

// Two blocks that take the whole oval but for a sliver between them leave
// no key chain: a file that cuts the blank to scraps is refused, with or
// without a check asked for.
TEST_P(NothingLeft, IsRefusedAndNothingIsWritten)
{
    for (bool check : {false, true}) {
        QStringList arguments{QStringLiteral("--text"), QStringLiteral("██"), QStringLiteral("--font"),
            QStringLiteral("DejaVu Sans"), QStringLiteral("--size"), QStringLiteral("200"), QStringLiteral("--length"),
            QStringLiteral("336"), QStringLiteral("-o"), QString::fromLatin1(GetParam())};
        if (check)
            arguments << QStringLiteral("--check");
        const ProgramRun run = Run(arguments);
        EXPECT_NE(run.ExitCode, 0);
        EXPECT_NE(run.ExitCode, 3) << "refused, not a pattern with problems";
        EXPECT_TRUE(run.Errors.contains(QStringLiteral("nothing of the key chain would be left")))
            << run.Errors.toStdString();
        EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files).isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, NothingLeft, ::testing::Values("key.dxf", "key.svg"),
    [](const auto& info) { return QFileInfo(QString::fromLatin1(info.param)).suffix().toStdString(); });

TEST_F(CutterFiles, ABatchWritesADxfAName)
{
    WriteFile(In("names.txt"), "Anna\nBob\n");
    const ProgramRun run = Run({QStringLiteral("--names"), QStringLiteral("names.txt"), QStringLiteral("-o"),
        QStringLiteral("{n}-{name}.dxf")});
    ASSERT_EQ(run.ExitCode, 0) << run.Errors.toStdString();
    for (const char* file : {"1-Anna.dxf", "2-Bob.dxf"}) {
        const DxfReading dxf = ReadDxf(In(QString::fromLatin1(file)));
        EXPECT_GE(dxf.Entities.size(), 3u) << file;
        EXPECT_EQ(dxf.Units, 4) << "the C locale's millimetres";
    }
}

// The writer itself: a polygon that repeats its first point is closed by
// the flag, and a line of two points is no closed cut.
TEST_F(CutterFiles, DxfDrawingClosesPolygonsByTheFlag)
{
    TDxfDrawing drawing(TDxfDrawing::TUnits::Millimetres, "CUT");
    drawing.AddClosedPolyline(QPolygonF({{0, 0}, {10, 0}, {10, 5}, {0, 5}, {0, 0}}));
    EXPECT_THROW(drawing.AddClosedPolyline(QPolygonF({{0, 0}, {1, 1}})), std::exception);
    WriteFile(In("square.dxf"), drawing.Data());
    const DxfReading dxf = ReadDxf(In("square.dxf"));
    ASSERT_EQ(dxf.Entities.size(), 1u);
    EXPECT_EQ(dxf.Entities[0].Points, 4);
    EXPECT_TRUE(dxf.Entities[0].Closed);
    EXPECT_EQ(dxf.Entities[0].Extent, QRectF(0, 0, 10, 5));
    EXPECT_EQ(dxf.Units, 4);
    EXPECT_EQ(dxf.AuditErrors, 0);
}

// Circles go on a layer of their own, listed beside the cuts' own, so that
// a cutter's software can take or leave them; a circle of no size is none.
TEST_F(CutterFiles, DxfDrawingPutsCirclesOnTheirOwnLayer)
{
    TDxfDrawing drawing(TDxfDrawing::TUnits::Inches, "CUT");
    drawing.AddClosedPolyline(QPolygonF({{0, 0}, {3, 0}, {3, 2}, {0, 2}}));
    drawing.AddCircle({1, 1}, 0.03125, "DRILL");
    drawing.AddCircle({2, 1.5}, 0.25, "DRILL");
    EXPECT_THROW(drawing.AddCircle({1, 1}, 0, "DRILL"), std::exception);
    WriteFile(In("circles.dxf"), drawing.Data());
    const DxfReading dxf = ReadDxf(In("circles.dxf"));
    EXPECT_EQ(dxf.AuditErrors, 0) << "every layer drawn on is listed";
    ASSERT_EQ(dxf.Entities.size(), 3u);
    const std::vector<DxfEntity> circles = dxf.OnLayer(QStringLiteral("DRILL")).Entities;
    ASSERT_EQ(circles.size(), 2u);
    EXPECT_EQ(circles[0].Type, QStringLiteral("CIRCLE"));
    EXPECT_EQ(circles[0].Vertices.value(0), QPointF(1, 1));
    EXPECT_DOUBLE_EQ(circles[0].Radius, 0.03125);
    EXPECT_EQ(circles[1].Vertices.value(0), QPointF(2, 1.5));
    EXPECT_DOUBLE_EQ(circles[1].Radius, 0.25);
    EXPECT_EQ(dxf.OnLayer(QStringLiteral("CUT")).Entities.size(), 1u);
}

} // namespace
