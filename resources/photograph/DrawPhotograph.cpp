// Renders the decorative photograph: a wooden oval key chain with a name cut
// out of it and a split ring through its hole, lying on a cloth.
// Usage: draw-photograph OUTPUT.jpg [PREVIEW.png]

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTransform>

#include <cmath>
#include <cstdint>
#include <cstdio>

namespace {

constexpr int kWidth = 400;
constexpr int kHeight = 294;
constexpr double kThickness = 7.0; // the wood's edge seen below its face

// Our own generator, so the picture is the same on every machine.
struct Random {
    std::uint32_t State;
    double Next()
    {
        State = State * 1664525u + 1013904223u;
        return (State >> 8) / double(1u << 24);
    }
    double Between(double low, double high) { return low + (high - low) * Next(); }
};

// A soft copy of a shape's silhouette: drawn small and scaled up smoothly.
QImage SoftShadow(const QPainterPath& shape, QPointF offset, int alpha, int softness)
{
    QImage small(kWidth / softness, kHeight / softness, QImage::Format_ARGB32_Premultiplied);
    small.fill(Qt::transparent);
    QPainter p(&small);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(1.0 / softness, 1.0 / softness);
    p.translate(offset);
    p.fillPath(shape, QColor(20, 14, 8, alpha));
    p.end();
    return small.scaled(kWidth, kHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

void DrawCloth(QPainter& p)
{
    QLinearGradient light(0, 0, kWidth * 0.4, kHeight);
    light.setColorAt(0, QColor(96, 112, 122));
    light.setColorAt(1, QColor(52, 62, 70));
    p.fillRect(0, 0, kWidth, kHeight, light);
    // A fine weave, barely there.
    Random random{7};
    for (int y = 0; y < kHeight; y += 2)
        p.fillRect(0, y, kWidth, 1, QColor(255, 255, 255, int(random.Between(3, 10))));
    for (int x = 0; x < kWidth; x += 2)
        p.fillRect(x, 0, 1, kHeight, QColor(0, 0, 0, int(random.Between(3, 10))));
    QRadialGradient vignette(kWidth * 0.5, kHeight * 0.45, kWidth * 0.7);
    vignette.setColorAt(0.5, QColor(0, 0, 0, 0));
    vignette.setColorAt(1, QColor(0, 0, 0, 110));
    p.fillRect(0, 0, kWidth, kHeight, vignette);
}

void DrawGrain(QPainter& p, const QRectF& face)
{
    QLinearGradient base(face.topLeft(), face.bottomLeft());
    base.setColorAt(0, QColor(236, 200, 146));
    base.setColorAt(0.55, QColor(222, 180, 122));
    base.setColorAt(1, QColor(200, 152, 96));
    p.fillRect(face, base);

    Random random{2024};
    const QPointF knot(-62, -44);
    for (double y0 = face.top() - 20; y0 < face.bottom() + 20; y0 += random.Between(1.6, 4.2)) {
        const double phase1 = random.Between(0, 6.28);
        const double phase2 = random.Between(0, 6.28);
        const bool late = random.Next() < 0.22; // darker late-wood rings
        QPainterPath line;
        for (double x = face.left() - 5; x <= face.right() + 5; x += 3) {
            double y = y0 + 4.0 * std::sin(x / 61.0 + 0.9) + 1.2 * std::sin(x / 17.0 + phase1)
                + 0.5 * std::sin(x / 6.0 + phase2);
            // Lines part around the knot.
            const double dx = x - knot.x();
            const double dy = y - knot.y();
            const double pull = 14.0 * std::exp(-(dx * dx) / 500.0 - (dy * dy) / 260.0);
            y += dy >= 0 ? pull : -pull;
            if (x == face.left() - 5)
                line.moveTo(x, y);
            else
                line.lineTo(x, y);
        }
        const int alpha = late ? int(random.Between(70, 120)) : int(random.Between(18, 50));
        QPen pen(QColor(128, 78, 34, alpha), late ? random.Between(1.2, 2.4) : random.Between(0.5, 1.1));
        p.strokePath(line, pen);
    }
    // The knot itself.
    p.setBrush(Qt::NoBrush);
    for (int ring = 5; ring >= 1; --ring) {
        p.setPen(QPen(QColor(130, 80, 36, 30 + ring * 6), 0.9));
        p.drawEllipse(knot, ring * 2.0, ring * 1.0);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(140, 88, 40, 110));
    p.drawEllipse(knot, 2.2, 1.1);
}

// A hole cut through the wood, seen from above and a little in front: the
// far wall shows where the bottom opening does not line up with the top.
void DrawCutOut(QPainter& p, const QPainterPath& hole, const QImage& below)
{
    const QPainterPath bottom = hole.translated(0, kThickness);
    QLinearGradient wall(hole.boundingRect().topLeft(), hole.boundingRect().bottomLeft());
    wall.setColorAt(0, QColor(150, 98, 52));
    wall.setColorAt(1, QColor(186, 132, 78));
    p.fillPath(hole, wall);
    p.save();
    p.setClipPath(hole.intersected(bottom));
    p.drawImage(0, 0, below);
    p.restore();
    p.strokePath(hole, QPen(QColor(120, 76, 36, 140), 0.8));
}

void DrawRing(QPainter& p, const QPointF& centre, double rx, double ry)
{
    // Two turns of a flat steel split ring, each a dark rim, a body and a
    // highlight where the light falls.
    for (double turn : {0.0, 3.2}) {
        const double a = rx + turn;
        const double b = ry + turn;
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(48, 52, 58), 4.6));
        p.drawEllipse(centre, a, b);
        QLinearGradient metal(centre.x() - a, centre.y() - b, centre.x() + a, centre.y() + b);
        metal.setColorAt(0, QColor(236, 240, 244));
        metal.setColorAt(0.45, QColor(150, 158, 166));
        metal.setColorAt(0.7, QColor(210, 216, 222));
        metal.setColorAt(1, QColor(110, 116, 124));
        p.setPen(QPen(QBrush(metal), 3.0));
        p.drawEllipse(centre, a, b);
        p.setPen(QPen(QColor(255, 255, 255, 150), 0.9));
        p.drawEllipse(centre - QPointF(0.6, 0.8), a, b);
    }
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: draw-photograph OUTPUT.jpg [PREVIEW.png]\n");
        return 2;
    }

    // The key chain's own frame: origin at the oval's centre, long axis
    // along x, turned a little as if laid down by hand.
    QTransform place;
    place.translate(222, 136);
    place.rotate(-7);
    const QRectF faceRect(-152, -66, 304, 132);
    QPainterPath face;
    face.addEllipse(faceRect);
    QPainterPath holeLocal;
    const QPointF holeCentre(-120, 0);
    holeLocal.addEllipse(holeCentre, 14, 14);

    QFont font(QStringLiteral("Allerta"));
    font.setStyleName(QStringLiteral("Stencil"));
    font.setPixelSize(76);
    QPainterPath name;
    name.addText(0, 0, font, QStringLiteral("ANNA"));
    const QRectF nameBox = name.boundingRect();
    name.translate(22 - nameBox.center().x(), -nameBox.center().y());
    const QPainterPath cuts = holeLocal.united(name);

    const QPainterPath faceOnScreen = place.map(face);
    const QPainterPath cutsOnScreen = place.map(cuts);
    const QPainterPath solid = faceOnScreen.subtracted(cutsOnScreen);
    QPainterPath body = solid;
    for (double k = 1; k <= kThickness; k += 1)
        body = body.united(faceOnScreen.translated(0, k));

    // The ring, its centre outside the oval's left end so that it passes
    // through the hole.
    const QPointF holeOnScreen = place.map(holeCentre);
    const QPointF ringCentre = holeOnScreen + QPointF(-36, 20);
    const double ringRx = 40;
    const double ringRy = 36;
    QPainterPath ringShape;
    ringShape.addEllipse(ringCentre, ringRx + 6, ringRy + 6);
    ringShape = ringShape.subtracted([&] {
        QPainterPath inner;
        inner.addEllipse(ringCentre, ringRx - 3, ringRy - 3);
        return inner;
    }());

    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    // What lies beneath the key chain: the cloth, darkened by its shadow.
    QImage cloth(kWidth, kHeight, QImage::Format_RGB32);
    {
        QPainter c(&cloth);
        c.setRenderHint(QPainter::Antialiasing);
        DrawCloth(c);
        c.drawImage(0, 0, SoftShadow(body, QPointF(7, 10), 150, 4));
        c.drawImage(0, 0, SoftShadow(ringShape, QPointF(5, 8), 90, 4));
    }
    p.drawImage(0, 0, cloth);

    // The ring's half that runs under the wood, drawn first.
    DrawRing(p, ringCentre, ringRx, ringRy);

    // The edge of the board, then its face.
    for (double k = kThickness; k >= 1; k -= 1) {
        const int shade = int(150 - 6 * k);
        p.fillPath(faceOnScreen.translated(0, k), QColor(shade + 20, shade - 30, shade - 80));
    }
    p.save();
    p.setClipPath(faceOnScreen);
    p.setTransform(place);
    DrawGrain(p, faceRect);
    p.restore();
    // A soft bevel: light on the upper rim, shade on the lower.
    QLinearGradient rim(place.map(QPointF(0, -66)), place.map(QPointF(0, 66)));
    rim.setColorAt(0, QColor(255, 244, 220, 160));
    rim.setColorAt(0.5, QColor(255, 255, 255, 0));
    rim.setColorAt(1, QColor(90, 50, 20, 150));
    p.strokePath(place.map([&] {
        QPainterPath inset;
        inset.addEllipse(faceRect.adjusted(1.2, 1.2, -1.2, -1.2));
        return inset;
    }()), QPen(QBrush(rim), 2.2));

    DrawCutOut(p, cutsOnScreen, cloth);

    // The ring's other half lies on top of the wood: it comes up through the
    // hole. Everything of the ring outside the oval is in front as well.
    const QPointF along = place.map(QPointF(1, 0)) - place.map(QPointF(0, 0));
    QPainterPath under; // the oval on the ring-centre's side of the hole
    {
        QPolygonF half;
        const QPointF normal(-along.y(), along.x());
        half << holeOnScreen - along * 400 << holeOnScreen + along * 400
             << holeOnScreen + along * 400 + normal * 400 << holeOnScreen - along * 400 + normal * 400;
        under.addPolygon(half);
        under = under.intersected(body).subtracted(cutsOnScreen);
    }
    QPainterPath visible;
    visible.addRect(0, 0, kWidth, kHeight);
    visible = visible.subtracted(under);
    {
        p.save();
        p.setClipPath(visible);
        // Its shadow on the wood, then the ring.
        p.save();
        p.setClipPath(solid, Qt::IntersectClip);
        p.drawImage(0, 0, SoftShadow(ringShape, QPointF(3, 5), 110, 2));
        p.restore();
        DrawRing(p, ringCentre, ringRx, ringRy);
        p.restore();
    }
    p.end();

    if (!image.save(QString::fromLocal8Bit(argv[1]), "JPG", 85)) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    if (argc > 2 && !image.save(QString::fromLocal8Bit(argv[2]), "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
