/*
 * Paints on a TSvgDocument with QPainter, then reads the SVG it produces back as XML and checks
 * elements and attributes. Elements flattens the document into a list in document order with
 * nesting depths, and Named picks out one kind of element. In the tests that paint, the painter
 * lives in an inner block, so painting has ended before Data is called.
 */
#include "SvgDocument.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

struct Element {
    QString Name;
    std::map<QString, QString> Attributes;
    // 0 for the root, 1 for its children and so on. The list is flat, so this is the sole trace of
    // nesting.
    int Depth = 0;
};

// Every element of the document in order; fails the test on malformed XML.
std::vector<Element> Elements(const QByteArray& document)
{
    std::vector<Element> elements;
    QXmlStreamReader reader(document);
    int depth = 0;
    while (!reader.atEnd()) {
        const auto token = reader.readNext();
        if (token == QXmlStreamReader::StartElement) {
            // The element takes the depth before the increment. Its end tag takes the depth back,
            // so the next sibling gets the same number; an empty element reports both tags too.
            Element element{reader.name().toString(), {}, depth++};
            for (const QXmlStreamAttribute& attribute : reader.attributes())
                element.Attributes[attribute.qualifiedName().toString()] = attribute.value().toString();
            elements.push_back(element);
        } else if (token == QXmlStreamReader::EndElement) {
            --depth;
        }
    }
    // An error also ends the loop above. This check does not stop the caller, which goes on with
    // the elements read so far.
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString() << "\n" << document.toStdString();
    return elements;
}

std::vector<Element> Named(const std::vector<Element>& elements, const QString& name)
{
    std::vector<Element> found;
    for (const Element& element : elements)
        if (element.Name == name)
            found.push_back(element);
    return found;
}

TEST(SvgDocument, RootMeasuresInInchesAndKeepsDrawingUnitsInItsViewBox)
{
    // At 192 units to the inch, 624 / 192 is 3.25 and 281 / 192 is 1.4635416…, which is written
    // with ten significant digits. The title holds the characters that XML must escape.
    TSvgDocument document(QSize(624, 281), 192, QStringLiteral("<Anna & Ben>"));
    {
        QPainter painter(&document);
        painter.fillRect(QRect(0, 0, 10, 10), Qt::black);
    }
    const QByteArray data = document.Data();
    const std::vector<Element> elements = Elements(data);
    ASSERT_FALSE(elements.empty());
    const Element& root = elements.front();
    EXPECT_EQ(root.Name, QStringLiteral("svg"));
    EXPECT_EQ(root.Attributes.at(QStringLiteral("width")), QStringLiteral("3.25in"));
    EXPECT_EQ(root.Attributes.at(QStringLiteral("height")), QStringLiteral("1.463541667in"));
    EXPECT_EQ(root.Attributes.at(QStringLiteral("viewBox")), QStringLiteral("0 0 624 281"));
    EXPECT_TRUE(data.contains("<title>&lt;Anna &amp; Ben&gt;</title>")) << data.toStdString();
    // The paint device itself still reports drawing units and their resolution, not inches.
    EXPECT_EQ(document.logicalDpiX(), 192);
    EXPECT_EQ(document.width(), 624);
}

TEST(SvgDocument, ATitleKeepsOnlyWhatXmlCanHold)
{
    struct Case {
        QString Title;
        QString Kept;
    };
    // C++ does not allow half of a surrogate pair as an escape in a literal, so the halves are
    // built on their own and joined where needed.
    const QChar highHalf(char16_t(0xD83D)), lowHalf(char16_t(0xDD11));
    // Control characters other than tab and line breaks, U+FFFE, U+FFFF and lone surrogates are
    // not XML characters and are dropped. What follows them stays: the escape character goes but
    // "[31m" remains, and U+007F is allowed. The two halves side by side make U+1F511, which is
    // kept.
    const std::vector<Case> cases{
        {QStringLiteral("Ann\u0001\u001B[31m\u007F"), QStringLiteral("Ann[31m\u007F")},
        {QStringLiteral("A\uFFFEB\uFFFFC"), QStringLiteral("ABC")},
        {QString(QStringLiteral("x")) + highHalf + QStringLiteral("y") + lowHalf, QStringLiteral("xy")},
        {QString(QStringLiteral("key ")) + highHalf + lowHalf, QString(QStringLiteral("key ")) + highHalf + lowHalf},
        {QStringLiteral("tab\tline\nend\u0000"), QStringLiteral("tab\tline\nend")},
    };
    for (const Case& c : cases) {
        // Nothing is painted here; the document must be complete and readable even so.
        TSvgDocument document(QSize(10, 10), 192, c.Title);
        const QByteArray data = document.Data();
        QXmlStreamReader reader(data);
        QString title;
        while (!reader.atEnd())
            if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == QLatin1String("title"))
                title = reader.readElementText();
        EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString() << "\n" << data.toStdString();
        EXPECT_EQ(title, c.Kept) << data.toStdString();
    }
}

TEST(SvgDocument, FillsAndStrokesBecomePathsWithTheirTransform)
{
    TSvgDocument document(QSize(200, 100), 96);
    {
        QPainter painter(&document);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0x12, 0x34, 0x56));
        QPainterPath ring;
        // Even-odd filling leaves the inner rectangle as a hole, which the fill-rule attribute has
        // to carry over.
        ring.setFillRule(Qt::OddEvenFill);
        ring.addRect(10, 10, 80, 40);
        ring.addRect(20, 20, 60, 20);
        painter.drawPath(ring);

        painter.translate(100, 0);
        // Scaling comes after the translation, so the offset stays 100 in the matrix. The other
        // way round it would be 200.
        painter.scale(2, 2);
        QPen pen(Qt::red, 1.5);
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::BevelJoin);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawLine(QPointF(0, 0), QPointF(10, 5));
    }
    const std::vector<Element> paths = Named(Elements(document.Data()), QStringLiteral("path"));
    ASSERT_EQ(paths.size(), 2u);

    const auto& fill = paths[0].Attributes;
    EXPECT_EQ(fill.at(QStringLiteral("fill")), QStringLiteral("#123456"));
    EXPECT_EQ(fill.at(QStringLiteral("fill-rule")), QStringLiteral("evenodd"));
    // Without a pen the stroke attribute is absent altogether, and with the identity transform so
    // is the transform. A missing brush differs: it must be written as "none", because SVG fills
    // with black by default.
    EXPECT_EQ(fill.count(QStringLiteral("stroke")), 0u);
    EXPECT_EQ(fill.count(QStringLiteral("transform")), 0u);
    EXPECT_EQ(fill.at(QStringLiteral("d")), QStringLiteral("M10 10L90 10L90 50L10 50L10 10M20 20L80 20L80 40L20 40L20 20"));

    const auto& line = paths[1].Attributes;
    EXPECT_EQ(line.at(QStringLiteral("fill")), QStringLiteral("none"));
    EXPECT_EQ(line.at(QStringLiteral("stroke")), QStringLiteral("#ff0000"));
    EXPECT_EQ(line.at(QStringLiteral("stroke-width")), QStringLiteral("1.5"));
    EXPECT_EQ(line.at(QStringLiteral("stroke-linecap")), QStringLiteral("round"));
    EXPECT_EQ(line.at(QStringLiteral("stroke-linejoin")), QStringLiteral("bevel"));
    EXPECT_EQ(line.at(QStringLiteral("transform")), QStringLiteral("matrix(2 0 0 2 100 0)"));
    // Coordinates and pen width stay in the painter's own units and the matrix does the rest: the
    // end point 10,5 lands on 120,10 and the line is 3 units wide.
    EXPECT_EQ(line.at(QStringLiteral("d")), QStringLiteral("M0 0L10 5"));
}

TEST(SvgDocument, ClippedDrawingSitsInAGroupClippedInDeviceUnits)
{
    TSvgDocument document(QSize(200, 100), 96);
    {
        QPainter painter(&document);
        painter.translate(50, 0);
        painter.setClipRect(QRect(0, 0, 20, 30));
        // Moved by 50, this covers the full 200 by 100 page, so without the clip it would spill
        // over the clip's edges.
        painter.fillRect(QRect(-50, 0, 200, 100), Qt::black);
        painter.setClipping(false);
        painter.fillRect(QRect(0, 60, 5, 5), Qt::black);
    }
    const std::vector<Element> elements = Elements(document.Data());
    const std::vector<Element> clips = Named(elements, QStringLiteral("clipPath"));
    ASSERT_EQ(clips.size(), 1u);
    const QString id = clips[0].Attributes.at(QStringLiteral("id"));
    const std::vector<Element> groups = Named(elements, QStringLiteral("g"));
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0].Attributes.at(QStringLiteral("clip-path")), QStringLiteral("url(#%1)").arg(id));
    // A transform on the group would move the clip a second time, as the outline already carries
    // the translation.
    EXPECT_EQ(groups[0].Attributes.count(QStringLiteral("transform")), 0u);
    // The clip's outline, moved by the painter's translation.
    const std::vector<Element> paths = Named(elements, QStringLiteral("path"));
    // In document order: the clip's outline, the clipped rectangle, and the rectangle drawn after
    // clipping was turned off.
    ASSERT_EQ(paths.size(), 3u);
    // The left edge goes from 0 to 50 and the right from 20 to 70. Just the start is compared,
    // which leaves open how the outline is closed.
    EXPECT_TRUE(paths[0].Attributes.at(QStringLiteral("d")).startsWith(QStringLiteral("M50 0L70 0L70 30L50 30")))
        << paths[0].Attributes.at(QStringLiteral("d")).toStdString();
    EXPECT_GT(paths[1].Depth, groups[0].Depth);
    EXPECT_EQ(paths[2].Depth, groups[0].Depth) << "drawing after the clip is gone is not in the group";
}

TEST(SvgDocument, TextIsDrawnAsGlyphOutlines)
{
    TSvgDocument document(QSize(300, 100), 96);
    {
        QPainter painter(&document);
        QFont font(QStringLiteral("Liberation Sans"));
        // A size in pixels does not depend on the document's resolution.
        font.setPixelSize(40);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(QPointF(10, 60), QStringLiteral("Key"));
    }
    const std::vector<Element> elements = Elements(document.Data());
    EXPECT_TRUE(Named(elements, QStringLiteral("text")).empty());
    const std::vector<Element> paths = Named(elements, QStringLiteral("path"));
    ASSERT_FALSE(paths.empty());
    // Curved letter shapes need a long path, while a plain box would take a few dozen characters.
    EXPECT_GT(paths[0].Attributes.at(QStringLiteral("d")).size(), 100);
}

} // namespace
