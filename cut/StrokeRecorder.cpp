/*
 * A paint engine that draws nothing catches what a painter sends and keeps the paths stroked with
 * a pen. Polygons become paths and join the others in drawPath, which maps path and clip to device
 * coordinates. The device owns the engine and hands out its list by reference; nothing empties it,
 * so a second paint adds to the first.
 */
#include "StrokeRecorder.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>

#include <cmath>

class StrokeRecorderEngine : public QPaintEngine {
public:
    // With these features the painter hands paths and wide pens over as they
    // are, instead of stroking them into fills first.
    StrokeRecorderEngine()
        : QPaintEngine(PrimitiveTransform | PixmapTransform | PainterPaths | AlphaBlend | Antialiasing)
    {
    }

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    // drawPath asks the painter itself for pen, transform and clip, so no state is tracked here.
    void updateState(const QPaintEngineState&) override {}
    Type type() const override { return QPaintEngine::User; }

    void drawPath(const QPainterPath& path) override
    {
        const QPainter* p = painter();
        if (p->pen().style() == Qt::NoPen || path.isEmpty())
            return;
        const QTransform transform = p->combinedTransform();
        TStrokedPath stroke{transform.map(path), std::nullopt};
        // clipPath() comes in the painter's logical coordinates, so it needs the same transform as
        // the path.
        if (p->hasClipping())
            stroke.Clip = transform.map(p->clipPath());
        FStrokes.push_back(std::move(stroke));
    }

    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override
    {
        QPainterPath path;
        path.addPolygon(QPolygonF(QList<QPointF>(points, points + count)));
        // A polyline stays open; any other mode gets its last edge back to the first point.
        if (mode != PolylineMode)
            path.closeSubpath();
        drawPath(path);
    }

    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}

    std::vector<TStrokedPath> FStrokes;
};

TStrokeRecorder::TStrokeRecorder(QSize size)
    : FSize(size)
    , FEngine(std::make_unique<StrokeRecorderEngine>())
{
}

TStrokeRecorder::~TStrokeRecorder() = default;

QPaintEngine* TStrokeRecorder::paintEngine() const { return FEngine.get(); }

const std::vector<TStrokedPath>& TStrokeRecorder::Strokes() const { return FEngine->FStrokes; }

int TStrokeRecorder::metric(PaintDeviceMetric metric) const
{
    switch (metric) {
    case PdmWidth: return FSize.width();
    case PdmHeight: return FSize.height();
    default: {
        // A one-pixel image answers the rest as a bitmap would.
        static const QImage bitmap(1, 1, QImage::Format_RGB32);
        switch (metric) {
        // At 96 dots per inch, 960 pixels are 960 * 25.4 / 96 = 254 millimetres.
        case PdmWidthMM: return int(std::lround(FSize.width() * 25.4 / bitmap.logicalDpiX()));
        case PdmHeightMM: return int(std::lround(FSize.height() * 25.4 / bitmap.logicalDpiY()));
        // An RGB32 image has no colour table, so its count of 0 becomes 0xffffff.
        case PdmNumColors: return bitmap.colorCount() ? bitmap.colorCount() : 0xffffff;
        case PdmDepth: return bitmap.depth();
        case PdmDpiX: return bitmap.logicalDpiX();
        case PdmDpiY: return bitmap.logicalDpiY();
        case PdmPhysicalDpiX: return bitmap.physicalDpiX();
        case PdmPhysicalDpiY: return bitmap.physicalDpiY();
        case PdmDevicePixelRatio: return 1;
        // A ratio of 1 in Qt's fixed-point form, matching the plain ratio above.
        case PdmDevicePixelRatioScaled: return int(QPaintDevice::devicePixelRatioFScale());
        default: return QPaintDevice::metric(metric);
        }
    }
    }
}
