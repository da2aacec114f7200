/*
 * Scans images pixel by pixel and reports what it finds as gtest results, boxes, counts or flags.
 * The checks that return an AssertionResult save pictures only when they fail and put a path in
 * the message, so a passing check writes nothing. Colours are compared without alpha, except in
 * SamePixels when both images have an alpha channel.
 */
#include "ImageAssertions.h"

#include <queue>

#include <QDir>

// A second picture under the same name replaces the first, so checks whose pictures must both
// survive need different names.
QString SaveForInspection(const QImage& image, const QString& name)
{
    QDir().mkpath(QStringLiteral(TEST_OUTPUT_DIR));
    const QString path = QStringLiteral(TEST_OUTPUT_DIR) + u'/' + name + QStringLiteral(".png");
    image.save(path);
    return path;
}

::testing::AssertionResult PixelIs(const QImage& image, int x, int y, QColor expected, const char* name)
{
    const QColor actual = image.pixelColor(x, y);
    // rgb() gives both colours full opacity, so only red, green and blue decide.
    if (actual.rgb() == expected.rgb())
        return ::testing::AssertionSuccess();
    const QString path = SaveForInspection(image, QString::fromLatin1(name));
    return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << actual.name().toStdString()
                                         << ", expected " << expected.name().toStdString() << "; image saved to "
                                         << path.toStdString();
}

bool IsBlack(QRgb pixel) { return (pixel & 0xFFFFFF) == 0; }
bool IsWhite(QRgb pixel) { return (pixel & 0xFFFFFF) == 0xFFFFFF; }

QRect InkWithin(const QImage& image, QRect area, QRgb background)
{
    // Starts null, and uniting a null rectangle with a pixel gives just that pixel. Ink at (2, 3)
    // and (5, 4) ends as left 2, top 3, width 4, height 2.
    QRect box;
    area &= image.rect();
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) != (background & 0xFFFFFF))
                box |= QRect(x, y, 1, 1);
    return box;
}

int InkPixels(const QImage& image, QRect area)
{
    // The null test comes before the clipping: an area that misses the picture also clips to an
    // empty one, and must count 0 rather than the whole picture.
    area = area.isNull() ? image.rect() : area & image.rect();
    int ink = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            ink += !IsWhite(image.pixel(x, y));
    return ink;
}

::testing::AssertionResult OnlyBlackAndWhite(const QImage& image, const QString& name)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (!IsBlack(pixel) && !IsWhite(pixel))
                return ::testing::AssertionFailure()
                    << "pixel (" << x << ", " << y << ") is " << QColor(pixel).name().toStdString()
                    << "; image saved to " << SaveForInspection(image, name).toStdString();
        }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult SamePixels(const QImage& expected, const QImage& actual, const QString& name)
{
    // Sizes must match before the loops below, which use the expected picture's bounds to read
    // both.
    if (expected.size() != actual.size())
        return ::testing::AssertionFailure()
            << "size " << actual.width() << "x" << actual.height() << ", expected " << expected.width() << "x"
            << expected.height() << "; image saved to " << SaveForInspection(actual, name + "-actual").toStdString();
    QImage differences(expected.size(), QImage::Format_RGB32);
    differences.fill(Qt::white);
    // Alpha counts only where both pictures have it.
    const QRgb compared = expected.hasAlphaChannel() && actual.hasAlphaChannel() ? 0xFFFFFFFF : 0xFFFFFF;
    int count = 0;
    QPoint first;
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x)
            if ((expected.pixel(x, y) & compared) != (actual.pixel(x, y) & compared)) {
                if (count++ == 0)
                    first = QPoint(x, y);
                differences.setPixel(x, y, qRgb(255, 0, 0));
            }
    if (count == 0)
        return ::testing::AssertionSuccess();
    SaveForInspection(expected, name + "-expected");
    return ::testing::AssertionFailure()
        << count << " pixels differ, the first at (" << first.x() << ", " << first.y()
        << "); pictures saved beside " << SaveForInspection(differences, name + "-differences").toStdString()
        << " (" << SaveForInspection(actual, name + "-actual").toStdString() << ")";
}

std::vector<bool> WhiteReachedFrom(const QImage& image, QPoint start)
{
    // Indexed by y * width + x: in a picture 4 wide, (1, 2) is flag 9.
    std::vector<bool> reached(size_t(image.width() * image.height()), false);
    std::queue<QPoint> next;
    const auto visit = [&](QPoint p) {
        // The bounds test has to stay first, since it keeps the flag index and the pixel read in
        // range for neighbours beyond the edge.
        if (!image.rect().contains(p) || reached[size_t(p.y() * image.width() + p.x())] || !IsWhite(image.pixel(p)))
            return;
        // Marked when queued, not when taken out, so a pixel reached from several neighbours is
        // queued once.
        reached[size_t(p.y() * image.width() + p.x())] = true;
        next.push(p);
    };
    // A start that is outside the picture or not white queues nothing, and every flag stays false.
    visit(start);
    while (!next.empty()) {
        const QPoint p = next.front();
        next.pop();
        for (QPoint step : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)})
            visit(p + step);
    }
    return reached;
}
