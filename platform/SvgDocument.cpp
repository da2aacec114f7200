/*
 * A paint device that records drawing as SVG text. A QPainter on TSvgDocument ends up in
 * SvgPaintEngine, where paths and polygons go through Emit and pictures through EmitImage, both
 * appending to FBody. Data wraps that body in an svg element with the size and title. Beginning a
 * new painter clears the body, so the text has to be fetched before the document is painted on
 * again.
 */
#include "SvgDocument.h"

#include <QBuffer>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <climits>
#include <cmath>

namespace {

// Shortest text that gives back the number to a thousandth of a unit.
void AppendNumber(QByteArray& out, qreal value)
{
    // 12.34567 becomes 12.346. A tiny negative such as -0.0002 rounds to minus zero, which equals
    // 0 and is replaced so that no "-0" is written. Twelve figures hold up to 999999999.999 in
    // full.
    const qreal rounded = std::round(value * 1000) / 1000;
    out += QByteArray::number(rounded == 0 ? 0.0 : rounded, 'g', 12);
}

// Qt stores a cubic curve as one CurveToElement and two CurveToDataElements, so only the first
// gets a letter: control points (1,2) and (3,4) with end (5,6) give "C1 2 3 4 5 6".
QByteArray PathData(const QPainterPath& path)
{
    QByteArray data;
    data.reserve(path.elementCount() * 14);
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        switch (e.type) {
        case QPainterPath::MoveToElement: data += 'M'; break;
        case QPainterPath::LineToElement: data += 'L'; break;
        case QPainterPath::CurveToElement: data += 'C'; break;
        case QPainterPath::CurveToDataElement: data += ' '; break;
        }
        AppendNumber(data, e.x);
        data += ' ';
        AppendNumber(data, e.y);
    }
    return data;
}

// The alpha is not part of this text; Emit writes it as a separate opacity attribute.
QByteArray ColorText(const QColor& color) { return color.name(QColor::HexRgb).toLatin1(); }

// XML 1.0 cannot hold most control characters, U+FFFE, U+FFFF or half of
// a surrogate pair, escaped or not: a name's stray ones are left out.
bool IsXmlCharacter(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD)
        || (c >= 0x10000 && c <= 0x10FFFF);
}

QByteArray Escaped(const QString& text)
{
    QString kept;
    kept.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A proper pair is kept without asking IsXmlCharacter, as whatever it encodes lies between
        // 0x10000 and 0x10FFFF. A lone half fails both branches and is dropped.
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            kept += c;
            kept += text[++i];
        } else if (!c.isSurrogate() && IsXmlCharacter(c.unicode())) {
            kept += c;
        }
    }
    // This escapes <, >, & and the double quote, so the result fits element text and double-quoted
    // attributes; an apostrophe stays as it is.
    return kept.toHtmlEscaped().toUtf8();
}

const char* LineCap(Qt::PenCapStyle cap)
{
    switch (cap) {
    case Qt::SquareCap: return "square";
    case Qt::RoundCap: return "round";
    default: return "butt";
    }
}

const char* LineJoin(Qt::PenJoinStyle join)
{
    switch (join) {
    case Qt::BevelJoin: return "bevel";
    case Qt::RoundJoin: return "round";
    default: return "miter";
    }
}

} // namespace

// Turns every primitive into a path element with the painter's transform,
// fill, stroke and clip.
class SvgPaintEngine : public QPaintEngine {
public:
    // Claiming the transform features makes the painter pass coordinates untransformed, so each
    // element has to carry the matrix itself.
    SvgPaintEngine()
        // Brushes other than plain colours are left to the painter, which
        // hands them over as pictures.
        : QPaintEngine(PrimitiveTransform | PixmapTransform | PainterPaths | AlphaBlend | Antialiasing)
    {
    }

    // Clip numbers restart together with the body, so an id is still unique within one body.
    bool begin(QPaintDevice*) override
    {
        FBody.clear();
        FClipCount = 0;
        FLastClip = QPainterPath();
        FLastClipId.clear();
        return true;
    }

    bool end() override { return true; }

    // Nothing is tracked here because the drawing methods read pen, brush, transform and clip from
    // painter() at the moment they draw.
    void updateState(const QPaintEngineState&) override {}
    Type type() const override { return QPaintEngine::User; }

    void drawPath(const QPainterPath& path) override
    {
        const QPainter* p = painter();
        Emit(path, p->brush(), p->pen());
    }

    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override
    {
        if (count < 2)
            return;
        QPainterPath path(points[0]);
        for (int i = 1; i < count; ++i)
            path.lineTo(points[i]);
        // A polyline stays open and unfilled even when the painter has a brush.
        if (mode == PolylineMode) {
            Emit(path, Qt::NoBrush, painter()->pen());
            return;
        }
        path.closeSubpath();
        // Emit reads the rule back from the path. Convex polygons get odd-even, which for them
        // fills the same area as winding.
        path.setFillRule(mode == WindingMode ? Qt::WindingFill : Qt::OddEvenFill);
        Emit(path, painter()->brush(), painter()->pen());
    }

    void drawImage(const QRectF& target, const QImage& image, const QRectF& source,
        Qt::ImageConversionFlags) override
    {
        // The SVG image element has no source rectangle, so the wanted part is cut out first,
        // widened to whole pixels: 0.5 to 2.5 takes pixels 0 to 3, right edge exclusive.
        EmitImage(target, image.copy(source.toAlignedRect()));
    }

    void drawPixmap(const QRectF& target, const QPixmap& pixmap, const QRectF& source) override
    {
        EmitImage(target, pixmap.copy(source.toAlignedRect()).toImage());
    }

    // The elements painted so far, one a line.
    const QByteArray& Body() const { return FBody; }

private:
    // Elements drawn under a clip are wrapped in a group with no transform
    // of its own, so the clip's coordinates are the device's.
    QByteArray OpenClip()
    {
        const QPainter* p = painter();
        // An empty result means no group was opened; callers test it to decide whether to write
        // the closing tag.
        if (!p->hasClipping())
            return {};
        const QPainterPath clip = p->combinedTransform().map(p->clipPath());
        // Neighbouring elements under the same clip share one definition. Only the last clip is
        // remembered, so clips A, B, A are written as three. The definition goes straight into
        // FBody while the group tag is only returned, so this must run before the caller starts
        // its own element.
        if (FLastClipId.isEmpty() || clip != FLastClip) {
            FLastClip = clip;
            FLastClipId = "clip" + QByteArray::number(++FClipCount);
            FBody += "<clipPath id=\"" + FLastClipId + "\"><path d=\"" + PathData(clip) + "\"/></clipPath>\n";
        }
        return "<g clip-path=\"url(#" + FLastClipId + ")\">";
    }

    QByteArray TransformAttribute() const
    {
        const QTransform t = painter()->combinedTransform();
        if (t.isIdentity())
            return {};
        QByteArray out = " transform=\"matrix(";
        // Qt's order is also that of the SVG matrix: doubling and then moving by 10 and 5 gives
        // "matrix(2 0 0 2 10 5)". AppendNumber would not do here, as it would turn a scale of
        // 0.0004 into 0.
        const qreal values[] = {t.m11(), t.m12(), t.m21(), t.m22(), t.dx(), t.dy()};
        for (int i = 0; i < 6; ++i) {
            if (i)
                out += ' ';
            out += QByteArray::number(values[i], 'g', 10);
        }
        return out + ")\"";
    }

    void Emit(const QPainterPath& path, const QBrush& brush, const QPen& pen)
    {
        const bool fills = brush.style() != Qt::NoBrush;
        const bool strokes = pen.style() != Qt::NoPen && pen.brush().style() != Qt::NoBrush;
        // Tested before OpenClip, so that something invisible leaves no clip definition behind
        // either.
        if (path.isEmpty() || (!fills && !strokes))
            return;
        const QByteArray group = OpenClip();
        FBody += group;
        FBody += "<path";
        FBody += TransformAttribute();
        if (fills) {
            FBody += " fill=\"" + ColorText(brush.color()) + '"';
            if (brush.color().alpha() != 255)
                FBody += " fill-opacity=\"" + QByteArray::number(brush.color().alphaF(), 'g', 4) + '"';
            // SVG fills by the nonzero rule unless told otherwise, which is Qt's winding fill, so
            // only odd-even needs saying.
            if (path.fillRule() == Qt::OddEvenFill)
                FBody += " fill-rule=\"evenodd\"";
        } else {
            // Has to be explicit, because SVG fills a path with black when no fill is given.
            FBody += " fill=\"none\"";
        }
        if (strokes) {
            const QColor color = pen.color();
            FBody += " stroke=\"" + ColorText(color) + '"';
            if (color.alpha() != 255)
                FBody += " stroke-opacity=\"" + QByteArray::number(color.alphaF(), 'g', 4) + '"';
            // SVG draws nothing for a stroke of width 0, while Qt draws such a pen one pixel wide.
            // Qt also counts it as cosmetic, so the attribute below keeps it at 1 whatever the
            // matrix scales.
            const qreal width = pen.widthF() > 0 ? pen.widthF() : 1;
            FBody += " stroke-width=\"" + QByteArray::number(width, 'g', 10) + '"';
            if (pen.isCosmetic())
                FBody += " vector-effect=\"non-scaling-stroke\"";
            FBody += " stroke-linecap=\"";
            FBody += LineCap(pen.capStyle());
            FBody += "\" stroke-linejoin=\"";
            FBody += LineJoin(pen.joinStyle());
            FBody += '"';
            if (pen.style() != Qt::SolidLine) {
                FBody += " stroke-dasharray=\"";
                // Qt measures dashes in pen widths, SVG in user units: a pattern of 3, 1 with a
                // pen 2 wide is written as 6,2.
                const QList<qreal> pattern = pen.dashPattern();
                for (qsizetype i = 0; i < pattern.size(); ++i) {
                    if (i)
                        FBody += ',';
                    FBody += QByteArray::number(pattern[i] * width, 'g', 6);
                }
                FBody += '"';
            }
        }
        FBody += " d=\"" + PathData(path) + "\"/>";
        if (!group.isEmpty())
            FBody += "</g>";
        FBody += '\n';
    }

    void EmitImage(const QRectF& target, const QImage& image)
    {
        if (image.isNull() || target.isEmpty())
            return;
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        // The picture is embedded as PNG, which is lossless and keeps transparency, so the SVG
        // refers to no other file.
        image.save(&buffer, "PNG");
        const QByteArray group = OpenClip();
        FBody += group;
        FBody += "<image";
        FBody += TransformAttribute();
        FBody += " x=\"";
        AppendNumber(FBody, target.x());
        FBody += "\" y=\"";
        AppendNumber(FBody, target.y());
        FBody += "\" width=\"";
        AppendNumber(FBody, target.width());
        FBody += "\" height=\"";
        AppendNumber(FBody, target.height());
        // Without "none" the viewer would keep the picture's proportions; a 40 by 40 image drawn
        // into 80 by 20 must be stretched to fill it. The xlink prefix is declared on the root
        // element in Data.
        FBody += "\" preserveAspectRatio=\"none\" xlink:href=\"data:image/png;base64,";
        FBody += png.toBase64() + "\"/>";
        if (!group.isEmpty())
            FBody += "</g>";
        FBody += '\n';
    }

    QByteArray FBody;
    int FClipCount = 0;
    // In device coordinates, and meaningful only while FLastClipId is not empty: a fresh path here
    // would equal an empty first clip, which would then get no definition.
    QPainterPath FLastClip;
    QByteArray FLastClipId;
};

// Data and metric divide by unitsPerInch, so it must not be zero. The engine lives as long as the
// document, and paintEngine hands out that same one each time.
TSvgDocument::TSvgDocument(QSize size, double unitsPerInch, const QString& title)
    : FSize(size)
    , FUnitsPerInch(unitsPerInch)
    , FTitle(title)
    , FEngine(std::make_unique<SvgPaintEngine>())
{
}

// Defined here because deleting the engine needs the complete SvgPaintEngine type, which only this
// source has.
TSvgDocument::~TSvgDocument() = default;

QPaintEngine* TSvgDocument::paintEngine() const { return FEngine.get(); }

QByteArray SvgEscaped(const QString& text) { return Escaped(text); }

// The bare elements without the svg root; their coordinates are in the units of the document's
// size.
QByteArray TSvgDocument::Body() const { return FEngine->Body(); }

QByteArray TSvgDocument::Data() const
{
    const QByteArray& body = FEngine->Body();
    QByteArray out;
    out.reserve(body.size() + 512);
    out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\""
           " version=\"1.1\" width=\"";
    // The width and height give the physical size and the viewBox the drawing units: 2400 units at
    // 600 per inch are "4in" wide with a viewBox width of 2400.
    out += QByteArray::number(FSize.width() / FUnitsPerInch, 'g', 10) + "in\" height=\"";
    out += QByteArray::number(FSize.height() / FUnitsPerInch, 'g', 10) + "in\" viewBox=\"0 0 ";
    out += QByteArray::number(FSize.width()) + ' ' + QByteArray::number(FSize.height()) + "\">\n";
    if (!FTitle.isEmpty())
        out += "<title>" + Escaped(FTitle) + "</title>\n";
    out += body;
    out += "</svg>\n";
    return out;
}

// What Qt asks about the device. The resolution is rounded to a whole number, but the millimetre
// sizes use the exact one: 2400 units at 600 per inch are 101.6 mm, reported as 102.
int TSvgDocument::metric(PaintDeviceMetric metric) const
{
    const int dotsPerInch = int(std::lround(FUnitsPerInch));
    switch (metric) {
    case PdmWidth: return FSize.width();
    case PdmHeight: return FSize.height();
    case PdmWidthMM: return int(std::lround(FSize.width() / FUnitsPerInch * 25.4));
    case PdmHeightMM: return int(std::lround(FSize.height() / FUnitsPerInch * 25.4));
    case PdmNumColors: return INT_MAX;
    case PdmDepth: return 32;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY: return dotsPerInch;
    case PdmDevicePixelRatio: return 1;
    // Qt divides this value by the same scale to get a fractional ratio, so returning the scale
    // itself means a ratio of 1, in step with the case above.
    case PdmDevicePixelRatioScaled: return int(QPaintDevice::devicePixelRatioFScale());
    default: return QPaintDevice::metric(metric);
    }
}
