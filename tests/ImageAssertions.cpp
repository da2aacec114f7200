#include "ImageAssertions.h"

#include <QDir>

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
    if (actual.rgb() == expected.rgb())
        return ::testing::AssertionSuccess();
    const QString path = SaveForInspection(image, QString::fromLatin1(name));
    return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << actual.name().toStdString()
                                         << ", expected " << expected.name().toStdString() << "; image saved to "
                                         << path.toStdString();
}

bool IsBlack(QRgb pixel) { return (pixel & 0xFFFFFF) == 0; }
bool IsWhite(QRgb pixel) { return (pixel & 0xFFFFFF) == 0xFFFFFF; }

QRect InkWithin(const QImage& image, QRect area)
{
    QRect box;
    area &= image.rect();
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (!IsWhite(image.pixel(x, y)))
                box |= QRect(x, y, 1, 1);
    return box;
}
