/*
 * Saves shapes as bitmap files in a temporary folder and checks them twice: as raw bytes, for
 * size, header fields and row order, and loaded again, against a direct painting of the same
 * shape. The cases cover the visible front, the hidden back and several widths. Failed saves must
 * throw and, for an empty shape, leave no file.
 */
#include "ErrorMessage.h"
#include "ImageAssertions.h"

#include "Bitmap.h"
#include "KcShapeControl.h"
#include "Object.h"
#include "PatternLayout.h"

#include <QFile>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    // EXPECT rather than ASSERT, which cannot be used in a function that returns a value. If
    // opening fails, the result is an empty array.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

// Reads four bytes, lowest first: 70 02 00 00 in hex is 0x270, or 624. The uchar casts stop sign
// extension, and the top byte is widened to unsigned so that its shift cannot reach an int's sign
// bit. The caller ensures that at + 3 is inside the data.
std::uint32_t U32(const QByteArray& data, int at)
{
    return uchar(data[at]) | uchar(data[at + 1]) << 8 | uchar(data[at + 2]) << 16 | std::uint32_t(uchar(data[at + 3])) << 24;
}

class SaveToBitmapFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        window.setProperty("TColor", clBtnFace);
        LoadPatternView(front);
        LoadBackSide(back);
    }

    QString Path(const QString& name) const { return dir.filePath(name); }

    static QImage Painted(TKcShapeControl& shape)
    {
        TBitmap bitmap(shape.Width(), shape.Height());
        shape.PaintOnCanvas(bitmap.Canvas());
        return bitmap.Image().copy();
    }

    QTemporaryDir dir;
    // Must precede the two shapes, its children, so that they are destroyed first.
    QWidget window;
    TKcShapeControl front{&window};
    TKcShapeControl back{&window};
};

TEST_F(SaveToBitmapFile, StoredPatternFileHoldsExactlyWhatThePatternPaints)
{
    front.SaveToBitmapFile(Path("front.bmp"));
    const QByteArray file = ReadFile(Path("front.bmp"));
    // 54 header bytes plus 624 * 281 pixels of 4 bytes. ASSERT, because the reads at fixed offsets
    // below need a file of full length.
    ASSERT_EQ(file.size(), 701430);
    EXPECT_EQ(U32(file, 18), 624u);
    EXPECT_EQ(U32(file, 22), 281u);

    TBitmap loaded;
    loaded.LoadFromFile(Path("front.bmp"));
    const QImage expected = Painted(front);
    EXPECT_EQ(loaded.BitsPerPixel(), 32);
    EXPECT_TRUE(loaded.Image() == expected) << SaveForInspection(loaded.Image(), "saved-front").toStdString()
                                            << " vs " << SaveForInspection(expected, "painted-front").toStdString();
    // The first stored row is the bottom one: the oval's lowest outline
    // pixel sits in it at the middle, white at its ends.
    EXPECT_EQ(file.mid(54 + 4 * 312, 4), QByteArray::fromHex("00000000"));
    // Pixels are stored as blue, green, red and a fourth byte, which is zero for white as well as
    // for black.
    EXPECT_EQ(file.mid(54, 4), QByteArray::fromHex("ffffff00"));
    for (auto [x, y] : {std::pair{0, 0}, {623, 0}, {0, 280}, {623, 280}})
        EXPECT_TRUE(PixelIs(loaded.Image(), x, y, Qt::white, "saved-front-corner"));
}

TEST_F(SaveToBitmapFile, HiddenBackSideAtTheFrontsSizeGetsTheSameHeaders)
{
    // Headers can match only when both sides have the same dimensions, so the back takes over the
    // front's first.
    back.SetWidth(front.Width());
    back.SetHeight(front.Height());
    ASSERT_FALSE(back.isVisible());
    front.SaveToBitmapFile(Path("front.bmp"));
    back.SaveToBitmapFile(Path("front_back.bmp"));
    const QByteArray frontFile = ReadFile(Path("front.bmp"));
    const QByteArray backFile = ReadFile(Path("front_back.bmp"));
    EXPECT_EQ(backFile.left(54), frontFile.left(54));
    EXPECT_NE(backFile, frontFile) << "the back has its own caption";

    TBitmap loaded;
    loaded.LoadFromFile(Path("front_back.bmp"));
    EXPECT_TRUE(loaded.Image() == Painted(back));
}

TEST_F(SaveToBitmapFile, FileSizeFollowsTheOvalLength)
{
    // The height stays 281, so each size is 54 + width * 281 * 4: for 336 that is 377718. The
    // rounds write to the same path, so an older, longer file must be replaced completely.
    for (auto [width, size] : {std::pair{336, 377718}, {624, 701430}, {960, 1079094}}) {
        SCOPED_TRACE(width);
        front.SetWidth(width);
        front.SaveToBitmapFile(Path("pattern.bmp"));
        const QByteArray file = ReadFile(Path("pattern.bmp"));
        EXPECT_EQ(file.size(), size);
        EXPECT_EQ(U32(file, 18), std::uint32_t(width));
        // The outline was recomputed for the new width: its right end is
        // drawn in the last column.
        TBitmap loaded;
        loaded.LoadFromFile(Path("pattern.bmp"));
        EXPECT_TRUE(PixelIs(loaded.Image(), width - 1, 140, Qt::black, "resized-pattern"));
    }
}

TEST_F(SaveToBitmapFile, FailuresReachTheCallerAndWriteNothing)
{
    const QString missing = Path("no-such-folder/front.bmp");
    EXPECT_EQ(ErrorOf([&] { front.SaveToBitmapFile(missing); }), "Cannot create file " + missing.toStdString());

    // With no width there is nothing to store. The save has to throw, and the check on the path
    // shows that no empty file remains.
    front.SetBounds(0, 0, 0, 281);
    EXPECT_THROW(front.SaveToBitmapFile(Path("empty.bmp")), Exception);
    EXPECT_FALSE(QFile::exists(Path("empty.bmp")));
}

} // namespace
