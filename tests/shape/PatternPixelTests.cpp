#include "ImageAssertions.h"

#include "Bitmap.h"
#include "KcShapeControl.h"
#include "PatternLayout.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace {

QImage RenderStored(TKcShapeControl& shape)
{
    TBitmap bitmap(shape.Width(), shape.Height());
    shape.PaintOnCanvas(bitmap.Canvas());
    return bitmap.Image().copy();
}

} // namespace

TEST(StoredPattern, WritesAPictureOfTheOvalWithTheName)
{
    QWidget window;
    TKcShapeControl shape(&window);
    LoadPatternView(shape);
    const QImage image = RenderStored(shape);
    const QString path = SaveForInspection(image, QStringLiteral("stored-pattern"));
    ASSERT_FALSE(image.isNull()) << path.toStdString();
}
