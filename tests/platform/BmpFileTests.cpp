/*
 * These tests save pictures through TBitmap into a temporary directory, read the files back as raw
 * bytes and compare them with sizes, offsets and pixel values worked out by hand. Written files
 * are judged three ways: byte by byte, by Qt's own BMP reader, and by loading them into a TBitmap
 * again. The reading side is also fed byte arrays put together by BmpBuilder, or valid files with
 * one part spoilt, passed straight to Bmp::Decode. Malformed input must end in an Exception whose
 * text gives the reason, and a failed load must leave the target bitmap as it was.
 */
#include "ErrorMessage.h"

#include "Bitmap.h"
#include "BmpFile.h"
#include "ImageAssertions.h"
#include "Object.h"
#include "Screen.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

// Reads low byte first: 42 4D gives 0x4D42. The uchar casts matter where char is signed, because a
// byte such as 0xFF would otherwise widen to -1 and set every upper bit of the result. The caller
// must make sure that at + 1 lies inside the data.
std::uint32_t U16(const QByteArray& data, int at) { return uchar(data[at]) | uchar(data[at + 1]) << 8; }
std::uint32_t U32(const QByteArray& data, int at) { return U16(data, at) | U16(data, at + 2) << 16; }
// Same four bytes taken as two's complement, for the header's signed width and height: FE FF FF FF
// reads as -2.
std::int32_t I32(const QByteArray& data, int at) { return std::int32_t(U32(data, at)); }

// Overwrites two bytes in place and never grows the array, so they must exist already. Bits above
// the lowest sixteen are dropped.
void Set16(QByteArray& data, int at, std::uint32_t value)
{
    data[at] = char(value & 0xFF);
    data[at + 1] = char(value >> 8 & 0xFF);
}
void Set32(QByteArray& data, int at, std::uint32_t value)
{
    Set16(data, at, value & 0xFFFF);
    Set16(data, at + 2, value >> 16);
}

QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    // A failed open marks the test as failed but does not stop it, since ASSERT_TRUE cannot be
    // used in a function that returns a value. The caller then gets an empty array.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

// A picture where every pixel differs from its neighbours, so a row or
// column out of place shows. Pure and half levels survive 16 bits exactly.
QImage Stripes(int width, int height)
{
    static const QRgb colours[] = {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255), qRgb(255, 255, 255),
        qRgb(0, 0, 0), qRgb(255, 255, 0)};
    QImage image(width, height, QImage::Format_RGB32);
    // One step right moves one colour on, one step down moves two: row 0 starts red, green, blue
    // and row 1 starts at blue. The pattern repeats every six columns and every three rows.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, colours[(x + 2 * y) % 6]);
    return image;
}

// Clears the low three bits of each colour, so 255 becomes 248, and leaves alpha alone. The image
// comes by value and setPixel detaches it, so the caller's picture keeps its full levels.
QImage TopFiveBits(QImage image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, image.pixel(x, y) & 0xFFF8F8F8);
    return image;
}

class BmpFiles : public ::testing::Test {
protected:
    QString Path(const QString& name) const { return dir.filePath(name); }

    // Runs a picture through a real file and returns the bytes. Calls that leave the name out
    // share out.bmp, so that file holds the result of the latest such call, while arrays returned
    // earlier stay unchanged.
    QByteArray Save(const QImage& image, int bits, const QString& name = QStringLiteral("out.bmp"))
    {
        TBitmap bitmap;
        bitmap.Assign(image);
        bitmap.SetBitsPerPixel(bits);
        bitmap.SaveToFile(Path(name));
        return ReadFile(Path(name));
    }

    // GoogleTest builds a new fixture for each test, so each gets its own directory, which is
    // deleted with its files when the fixture goes.
    QTemporaryDir dir;
};

TEST_F(BmpFiles, BitmapsTakeTheDisplaysDepth)
{
    // The offscreen screen the tests run on is true colour.
    EXPECT_EQ(Screen::BitsPerPixel(), 32);
    // Tests further down that set no depth before saving or checking rely on this starting value
    // of 32.
    EXPECT_EQ(TBitmap().BitsPerPixel(), 32);
    EXPECT_EQ(TBitmap(3, 3).BitsPerPixel(), 32);
}

TEST_F(BmpFiles, WidthThenHeightGiveAWhiteBitmapOfThatSize)
{
    TBitmap bitmap;
    bitmap.SetWidth(5);
    EXPECT_EQ(bitmap.Width(), 5);
    // A width without a height still counts as empty; the picture exists once both are set.
    EXPECT_TRUE(bitmap.Empty());
    bitmap.SetHeight(3);
    // Must hold before the next line, which reads the bottom right pixel and would be out of range
    // in a smaller image.
    ASSERT_EQ(bitmap.Image().size(), QSize(5, 3));
    EXPECT_EQ(bitmap.Image().pixel(4, 2), qRgb(255, 255, 255));
}

TEST_F(BmpFiles, HeadersHoldEveryFieldAtEachDepth)
{
    struct Case {
        int Bits, Width, Height;
        std::uint32_t Stride, TableEntries;
    };
    // Strides are written out instead of being asked from Bmp::RowStride, which keeps the check
    // independent of it. Each is the row's bits rounded up to whole bytes, then to a multiple of
    // four: 89 pixels at 24 bits take 267 bytes, stored as 268; 3 pixels at 4 bits take 2 bytes,
    // stored as 4; 89 pixels at 1 bit take 12 and need no padding.
    const Case cases[] = {
        {32, 624, 281, 2496, 0},
        {32, 336, 281, 1344, 0},
        {32, 960, 281, 3840, 0},
        {24, 89, 5, 268, 0},
        {16, 624, 281, 1248, 0},
        {16, 3, 2, 8, 0},
        {8, 624, 281, 624, 256},
        {8, 89, 3, 92, 256},
        {4, 3, 2, 4, 16},
        {1, 89, 2, 12, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Bits << " bits, " << c.Width << " x " << c.Height);
        const QByteArray file = Save(Stripes(c.Width, c.Height), c.Bits);
        const std::uint32_t imageSize = c.Stride * std::uint32_t(c.Height);
        // 14 bytes of file header and 40 of info header make 54, and a table entry takes four
        // more. At 8 bits that gives 54 + 1024 = 1078.
        const std::uint32_t offset = 54 + 4 * c.TableEntries;
        // Fatal on purpose: the reads below reach byte 53 and do not check the length themselves.
        ASSERT_EQ(std::uint32_t(file.size()), offset + imageSize);

        EXPECT_EQ(file.left(2), QByteArray("BM"));
        // The same two letters as a little-endian number: 0x4D42 is 19778.
        EXPECT_EQ(U16(file, 0), 19778u);
        EXPECT_EQ(U32(file, 2), offset + imageSize) << "bfSize";
        EXPECT_EQ(U16(file, 6), 0u);
        EXPECT_EQ(U16(file, 8), 0u);
        EXPECT_EQ(U32(file, 10), offset) << "bfOffBits";
        EXPECT_EQ(U32(file, 14), 40u) << "biSize";
        EXPECT_EQ(I32(file, 18), c.Width);
        EXPECT_EQ(I32(file, 22), c.Height) << "positive: bottom row first";
        EXPECT_EQ(U16(file, 26), 1u) << "biPlanes";
        EXPECT_EQ(U16(file, 28), std::uint32_t(c.Bits));
        EXPECT_EQ(U32(file, 30), 0u) << "biCompression";
        EXPECT_EQ(U32(file, 34), imageSize) << "biSizeImage";
        EXPECT_EQ(U32(file, 38), 0u) << "biXPelsPerMeter";
        EXPECT_EQ(U32(file, 42), 0u) << "biYPelsPerMeter";
        EXPECT_EQ(U32(file, 46), c.TableEntries) << "biClrUsed";
        EXPECT_EQ(U32(file, 50), 0u) << "biClrImportant";
    }
}

TEST_F(BmpFiles, DefaultPatternSizeGivesTheKnownFile)
{
    TBitmap bitmap(624, 281);
    bitmap.SaveToFile(Path("pattern.bmp"));
    const QByteArray file = ReadFile(Path("pattern.bmp"));
    // 624 pixels of 4 bytes make rows of 2496; 281 of them make 701376, and the 54 header bytes
    // bring the file to 701430.
    EXPECT_EQ(file.size(), 701430);
    EXPECT_EQ(U32(file, 34), 701376u);
    EXPECT_EQ(U16(file, 28), 32u);
}

TEST_F(BmpFiles, BottomRowIsStoredFirstInBlueGreenRedOrder)
{
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(Qt::white);
    image.setPixel(0, 0, qRgb(0x11, 0x22, 0x33)); // top row
    image.setPixel(0, 1, qRgb(0x44, 0x55, 0x66)); // bottom row
    image.setPixel(2, 1, qRgb(0x77, 0x88, 0x99));

    const QByteArray at32 = Save(image, 32);
    // Pixel data starts at 54 with the bottom left pixel. The third pixel of that row is 8 bytes
    // on, and the top row follows after 12, since three 4-byte pixels need no padding.
    EXPECT_EQ(at32.mid(54, 4), QByteArray::fromHex("66554400"));
    EXPECT_EQ(at32.mid(54 + 8, 4), QByteArray::fromHex("99887700"));
    EXPECT_EQ(at32.mid(54 + 12, 4), QByteArray::fromHex("33221100"));

    // Three pixels of three bytes, then three bytes of padding.
    const QByteArray at24 = Save(image, 24);
    EXPECT_EQ(at24.mid(54, 12), QByteArray::fromHex("665544ffffff998877000000"));
    // The top row starts at 54 + 12 = 66, so missing or extra padding in the row before would
    // shift these bytes.
    EXPECT_EQ(at24.mid(66, 3), QByteArray::fromHex("332211"));
}

TEST_F(BmpFiles, SixteenBitPixelsAreFiveFiveFive)
{
    QImage image(3, 1, QImage::Format_RGB32);
    image.setPixel(0, 0, qRgb(255, 0, 0));
    image.setPixel(1, 0, qRgb(0, 255, 0));
    // Each level loses its low three bits: 0x08 becomes 1, 0x10 becomes 2 and 0xFF becomes 31.
    // Three different values in one pixel show up swapped channels. The 16-bit word 0x045F is then
    // stored low byte first, as 5F 04.
    image.setPixel(2, 0, qRgb(0x08, 0x10, 0xFF));
    const QByteArray file = Save(image, 16);
    // 0x7C00, 0x03E0, then 1 << 10 | 2 << 5 | 31; two padding bytes.
    EXPECT_EQ(file.mid(54, 8), QByteArray::fromHex("007ce003 5f040000"));
}

TEST_F(BmpFiles, EightBitFilesCarryTheColourTableAndIndexIntoIt)
{
    QImage image(3, 1, QImage::Format_RGB32);
    image.setPixel(0, 0, qRgb(0, 0, 0));
    image.setPixel(1, 0, qRgb(255, 255, 255));
    image.setPixel(2, 0, qRgb(250, 2, 3)); // nearest is pure red
    const QByteArray file = Save(image, 8);
    const QList<QRgb> table = Bmp::Palette(8);
    // Guards the loop below, which indexes the table up to 255.
    ASSERT_EQ(table.size(), 256);
    for (int i = 0; i < 256; ++i) {
        const int at = 54 + 4 * i;
        // Table entries are stored blue, green, red, zero, so the bytes are picked in reverse to
        // build the colour.
        ASSERT_EQ(qRgb(uchar(file[at + 2]), uchar(file[at + 1]), uchar(file[at])), table[i]) << "entry " << i;
        ASSERT_EQ(file[at + 3], 0) << "entry " << i;
    }
    // Looks a pixel up the way a reader would: its byte after the table, at 1078 + x, is an index
    // into that table. It works for this one-row picture only, as it takes no account of a row
    // number.
    const auto colourAt = [&](int x) { return table[uchar(file[1078 + x])]; };
    EXPECT_EQ(colourAt(0), qRgb(0, 0, 0));
    EXPECT_EQ(colourAt(1), qRgb(255, 255, 255));
    EXPECT_EQ(colourAt(2), qRgb(255, 0, 0));
    EXPECT_EQ(file.mid(1078 + 3, 1), QByteArray(1, '\0')) << "padding";
}

// Qt's own reader is an independent judge of row order, packing and padding.
TEST_F(BmpFiles, QtReadsBackWhatWeWriteAtEveryDepthAndOddWidth)
{
    for (int bits : {32, 24, 16, 8, 4, 1}) {
        for (int width : {1, 3, 89, 624}) {
            SCOPED_TRACE(testing::Message() << bits << " bits, width " << width);
            QImage image = Stripes(width, 3);
            if (bits == 1) // Only black and white are exact at one bit.
                image = image.convertToFormat(QImage::Format_Mono).convertToFormat(QImage::Format_RGB32);
            const QByteArray file = Save(image, bits);
            const std::uint32_t stride = std::uint32_t(Bmp::RowStride(width, bits));
            const std::uint32_t offset = U32(file, 10);
            // Stops here on a wrong size, so the padding loop cannot index outside the file.
            ASSERT_EQ(std::uint32_t(file.size()), offset + 3 * stride);
            // The bytes after the last pixel of each row are zero.
            const std::uint32_t used = std::uint32_t((width * bits + 7) / 8);
            // The used bytes are the row's bits rounded up: 89 pixels at 4 bits are 356 bits, or
            // 45 bytes in a stride of 48, leaving three to check. At 1 bit the same width fills
            // its 12-byte stride and the inner loop does not run.
            for (std::uint32_t row = 0; row < 3; ++row)
                for (std::uint32_t pad = used; pad < stride; ++pad)
                    ASSERT_EQ(file[qsizetype(offset + row * stride + pad)], 0) << "row " << row << " byte " << pad;

            QImage qtRead = QImage::fromData(file, "BMP").convertToFormat(QImage::Format_RGB32);
            // Qt widens five bits to eight as 31 -> 248: compare what was stored.
            if (bits == 16)
                qtRead = TopFiveBits(qtRead);
            // At 16 bits both sides are trimmed to five bits, so the way Qt fills the low three
            // bits cannot decide the result.
            const QImage expected = bits == 16 ? TopFiveBits(image) : image;
            EXPECT_TRUE(SamePixels(expected, qtRead, QStringLiteral("bmp-read-by-qt-%1").arg(bits)));
        }
    }
}

// Files are written a run of rows at a time: a tall picture spans many
// runs, and every row must land in its place, the last run a short one.
// Each row spells its number in black and white, exact at every depth.
TEST_F(BmpFiles, TallPicturesAreWrittenWholeWithEveryRowInItsPlace)
{
    QImage image(624, 701, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, (y >> (x % 10)) & 1 ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    for (int bits : {32, 24, 16, 8, 4, 1}) {
        SCOPED_TRACE(testing::Message() << bits << " bits");
        const QByteArray file = Save(image, bits);
        // One formula serves all depths because it expects Bmp::Palette to be empty above 8 bits.
        // At 8 bits it gives 54 + 1024 + 624 * 701 = 438502.
        EXPECT_EQ(file.size(), 54 + 4 * Bmp::Palette(bits).size() + Bmp::RowStride(624, bits) * 701);
        TBitmap loaded;
        // Reads the file that Save has just written under its default name, so this must follow
        // the Save of the same depth.
        loaded.LoadFromFile(Path("out.bmp"));
        EXPECT_TRUE(SamePixels(image, loaded.Image(), QStringLiteral("bmp-tall-%1").arg(bits)));
    }
}

TEST_F(BmpFiles, SavedFilesLoadBackWithTheirPixelsAndDepth)
{
    // 1 bit is left out because Stripes uses more than two colours. At 16 bits the pixels are
    // compared untrimmed, so loading has to widen a stored 31 back to 255.
    for (int bits : {32, 24, 16, 8, 4}) {
        SCOPED_TRACE(bits);
        const QImage image = Stripes(89, 7);
        TBitmap saved;
        saved.Assign(image);
        saved.SetBitsPerPixel(bits);
        saved.SaveToFile(Path("trip.bmp"));

        // Starts with another size, so the load has to replace the old picture.
        TBitmap loaded(5, 5);
        loaded.LoadFromFile(Path("trip.bmp"));
        EXPECT_EQ(loaded.BitsPerPixel(), bits);
        EXPECT_TRUE(SamePixels(image, loaded.Image(), QStringLiteral("bmp-round-trip-%1").arg(bits)));
    }
}

// Files other writers make: top-down rows, bit-field masks, short tables.
class BmpBuilder {
public:
    // Starts from zeroes, so compression and the colour count stay 0 unless set. A negative height
    // is stored in two's complement, -2 as 0xFFFFFFFE, which marks rows stored top first. Header
    // fields may be set in any sequence, but appended values must come before Pixels.
    BmpBuilder(int width, int height, int bits, int headerSize = 40)
        : FData(14 + headerSize, '\0')
    {
        FData[0] = 'B';
        FData[1] = 'M';
        Set32(FData, 14, std::uint32_t(headerSize));
        Set32(FData, 18, std::uint32_t(width));
        Set32(FData, 22, std::uint32_t(height));
        Set16(FData, 26, 1);
        Set16(FData, 28, std::uint32_t(bits));
    }
    BmpBuilder& Compression(std::uint32_t value)
    {
        Set32(FData, 30, value);
        return *this;
    }
    // Sets the count alone; the entries themselves have to be added with Append32.
    BmpBuilder& ColoursUsed(std::uint32_t value)
    {
        Set32(FData, 46, value);
        return *this;
    }
    // Masks after a 40-byte header, or the colour table.
    BmpBuilder& Append32(std::initializer_list<std::uint32_t> values)
    {
        for (std::uint32_t value : values) {
            // The array must grow first, because Set32 writes only into bytes that exist. A colour
            // is given as 0xRRGGBB, which comes out low byte first as the blue, green, red, zero
            // of a table entry.
            FData.append(4, '\0');
            Set32(FData, int(FData.size()) - 4, value);
        }
        return *this;
    }
    // Takes an offset from the start of the file, not of the info header, and the four bytes there
    // must exist already.
    BmpBuilder& Set(int at, std::uint32_t value)
    {
        Set32(FData, at, value);
        return *this;
    }
    QByteArray Pixels(const QByteArray& rows)
    {
        // Works on a copy, so the builder is left unchanged. The pixel offset is the size before
        // the rows are added and the file size is the one after: a 2-entry table gives 54 + 8 =
        // 62, and two 4-byte rows then make 70.
        QByteArray file = FData;
        Set32(file, 10, std::uint32_t(file.size()));
        file += rows;
        Set32(file, 2, std::uint32_t(file.size()));
        return file;
    }

private:
    QByteArray FData;
};

TEST_F(BmpFiles, CommonVariantsOfOtherWritersAreRead)
{
    const QRgb red = qRgb(255, 0, 0), blue = qRgb(0, 0, 255), white = qRgb(255, 255, 255), black = qRgb(0, 0, 0);
    struct Case {
        const char* Name;
        QByteArray File;
        std::vector<QRgb> Expected; // 2 x 2, rows top first
    };
    // Apart from the top-down case, the bytes list the bottom row first, while Expected lists the
    // top row first. In the 1-bit case entry 0 is blue and entry 1 red: the first byte 0x40 starts
    // with bits 0, 1, so the bottom row is blue, red, and 0x80 makes the top row red, blue. The
    // version 5 header has its masks inside the header, at 54, and swaps the usual order, so there
    // FF 00 00 00 is red.
    const std::vector<Case> cases{
        {"24 bits top-down", BmpBuilder(2, -2, 24).Pixels(QByteArray::fromHex("0000ffff0000 0000" "ffffff000000 0000")),
            {red, blue, white, black}},
        {"32 bits, fourth byte set", BmpBuilder(2, 2, 32).Pixels(QByteArray::fromHex("ffffff80 00000080 0000ff80 ff000080")),
            {red, blue, white, black}},
        {"16 bits 5-6-5 masks", BmpBuilder(2, 2, 16).Compression(3).Append32({0xF800, 0x07E0, 0x001F})
            .Pixels(QByteArray::fromHex("ffff0000 00f81f00")), {red, blue, white, black}},
        {"32 bits masks in a version 5 header", BmpBuilder(2, 2, 32, 124).Compression(3)
            .Set(54, 0x000000FF).Set(58, 0x0000FF00).Set(62, 0x00FF0000)
            .Pixels(QByteArray::fromHex("ffffff00 00000000 ff000000 0000ff00")), {red, blue, white, black}},
        {"1 bit, two colours", BmpBuilder(2, 2, 1).ColoursUsed(2).Append32({0x0000FF, 0xFF0000})
            .Pixels(QByteArray::fromHex("40000000 80000000")), {red, blue, blue, red}},
        {"4 bits, short table", BmpBuilder(2, 2, 4).ColoursUsed(3).Append32({0, 0xFFFFFF, 0xFF0000})
            .Pixels(QByteArray::fromHex("10000000 20000000")), {red, black, white, black}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const Bmp::Decoded decoded = Bmp::Decode(c.File);
        ASSERT_EQ(decoded.Image.size(), QSize(2, 2));
        EXPECT_EQ(decoded.Image.pixel(0, 0), c.Expected[0]);
        EXPECT_EQ(decoded.Image.pixel(1, 0), c.Expected[1]);
        EXPECT_EQ(decoded.Image.pixel(0, 1), c.Expected[2]);
        EXPECT_EQ(decoded.Image.pixel(1, 1), c.Expected[3]);
    }
}

TEST_F(BmpFiles, MalformedFilesAreRefusedWithAReason)
{
    // A valid 3 x 2 file at 8 bits to spoil: table at 54, pixels at 1078.
    const QByteArray good = Save(Stripes(3, 2), 8);
    // Shows that the unspoilt file decodes, so a refusal below comes from the change made to it.
    ASSERT_NO_THROW(Bmp::Decode(good));
    // Each call spoils a fresh copy, so changes do not add up from case to case.
    const auto with = [&](std::function<void(QByteArray&)> change) {
        QByteArray file = good;
        change(file);
        return file;
    };
    struct Case {
        const char* Name;
        QByteArray File;
        const char* Reason;
    };
    // Some values sit at the edges of the arithmetic: 0x80000000 as a height has no positive
    // counterpart in 32 bits, and 0xFFFFFFFF table entries of four bytes exceed a 32-bit size.
    // 30000 x 30000 must be refused for its area, while 4000 x 4000 passes that limit and fails
    // because the file is too short. The table cut to 2 entries leaves the pixel offset at 1078,
    // so the fault is found in the pixel indexes. Mask 0xF0F0 has a gap between its bits.
    const std::vector<Case> cases{
        {"empty", QByteArray(), "\"BM\""},
        {"wrong magic", with([](QByteArray& f) { f[1] = 'A'; }), "\"BM\""},
        {"text file", QByteArray("hello, this is not a picture at all, not even close to one........"), "\"BM\""},
        {"ends in the file header", good.left(10), "ends inside its header"},
        {"ends in the info header", good.left(40), "ends inside its header"},
        {"ends in the colour table", good.left(600), "colour table runs past the end"},
        {"one pixel byte short", good.left(good.size() - 1), "more than the file holds"},
        {"old 12-byte header", with([](QByteArray& f) { Set32(f, 14, 12); }), "12 bytes is not supported"},
        {"header size beyond the file", with([](QByteArray& f) { Set32(f, 14, 0xFFFFFFF0); }), "not supported"},
        {"zero width", with([](QByteArray& f) { Set32(f, 18, 0); }), "not valid"},
        {"negative width", with([](QByteArray& f) { Set32(f, 18, std::uint32_t(-3)); }), "not valid"},
        {"zero height", with([](QByteArray& f) { Set32(f, 22, 0); }), "not valid"},
        {"most negative height", with([](QByteArray& f) { Set32(f, 22, 0x80000000u); }), "too large"},
        {"huge width", with([](QByteArray& f) { Set32(f, 18, 0x7FFFFFFF); }), "too large"},
        {"huge area", with([](QByteArray& f) { Set32(f, 18, 30000); Set32(f, 22, 30000); }), "too large"},
        {"more pixels than the file", with([](QByteArray& f) { Set32(f, 18, 4000); Set32(f, 22, 4000); }),
            "more than the file holds"},
        {"two planes", with([](QByteArray& f) { Set16(f, 26, 2); }), "planes"},
        {"7 bits per pixel", with([](QByteArray& f) { Set16(f, 28, 7); }), "7 bits per pixel"},
        {"run-length compressed", with([](QByteArray& f) { Set32(f, 30, 1); }), "compression 1"},
        {"masks at 8 bits", with([](QByteArray& f) { Set32(f, 30, 3); }), "compression 3"},
        {"offset beyond the end", with([](QByteArray& f) { Set32(f, 10, 0xFFFFFFFF); }), "beyond the end"},
        {"offset inside the headers", with([](QByteArray& f) { Set32(f, 10, 20); }), "inside its headers"},
        {"table larger than 8 bits index", with([](QByteArray& f) { Set32(f, 46, 257); }), "257 colours"},
        {"table of 4 billion", with([](QByteArray& f) { Set32(f, 46, 0xFFFFFFFF); }), "colours"},
        {"pixel beyond a short table", with([](QByteArray& f) { Set32(f, 46, 2); }), "of a table of 2"},
        {"zero colour masks", BmpBuilder(1, 1, 32).Compression(3).Append32({0, 0, 0}).Pixels(QByteArray(4, '\0')),
            "masks"},
        {"broken colour mask", BmpBuilder(1, 1, 16).Compression(3).Append32({0xF0F0, 0x0F00, 0x000F})
            .Pixels(QByteArray(4, '\0')), "masks"},
        {"masks missing", BmpBuilder(1, 1, 16).Compression(3).Pixels(QByteArray()), "ends inside its header"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string message = ErrorOf([&] { Bmp::Decode(c.File); });
        // Finding the prefix at position 0 means the message starts with it. The reason is then
        // looked for anywhere in the text, so a file refused on other grounds than its case names
        // fails the test.
        EXPECT_EQ(message.rfind("Bitmap image is not valid: ", 0), 0u) << message;
        EXPECT_NE(message.find(c.Reason), std::string::npos) << message;
    }
}

TEST_F(BmpFiles, EveryTruncationAndHeaderByteIsRefusedOrReadSafely)
{
    for (int bits : {32, 16, 8, 1}) {
        SCOPED_TRACE(bits);
        const QByteArray good = Save(Stripes(5, 3), bits);
        // Even a cut that removes only padding must be refused: at 8 bits a row is 5 pixels and 3
        // padding bytes, so the last three lengths still hold all the pixels.
        for (qsizetype length = 0; length < good.size(); ++length)
            EXPECT_THROW(Bmp::Decode(good.left(length)), Exception) << "cut at " << length;
        // Whatever a header byte says, the answer is a picture or an
        // Exception. Copies sized exactly, so a read past the end is a read
        // outside the allocation.
        for (int at = 0; at < 54; ++at)
            for (char value : {'\x00', '\x01', '\x7F', '\x80', '\xFF'}) {
                QByteArray spoilt = good;
                spoilt[at] = value;
                // Comes after the write, which has already given spoilt its own buffer apart from
                // good, and drops any spare capacity from that buffer.
                spoilt.squeeze();
                try {
                    const Bmp::Decoded decoded = Bmp::Decode(spoilt);
                    // Both outcomes are accepted because some values change nothing or alter a
                    // field that does not stop decoding. An exception of another type is not
                    // caught here and fails the test.
                    EXPECT_FALSE(decoded.Image.isNull());
                } catch (const Exception&) {
                }
            }
    }
}

TEST_F(BmpFiles, LoadingAFaultyFileNamesItAndKeepsTheBitmap)
{
    QFile bad(Path("bad.bmp"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    // The whole file is 54 + 2 * 12 = 78 bytes. Cutting it at 70 keeps the headers intact but only
    // 16 of the 24 pixel bytes, which leads to the message expected below.
    bad.write(Save(Stripes(3, 2), 32).left(70));
    // Closing flushes the bytes to disk before LoadFromFile opens the file.
    bad.close();

    TBitmap bitmap(4, 2);
    // 16 differs from both the starting depth and the file's 32, so the check after the failed
    // load can tell a kept depth from a reset or half-loaded one.
    bitmap.SetBitsPerPixel(16);
    EXPECT_EQ(ErrorOf([&] { bitmap.LoadFromFile(Path("bad.bmp")); }),
        Path("bad.bmp").toStdString()
            + ": Bitmap image is not valid: its header claims 3 x 2 pixels, more than the file holds");
    EXPECT_EQ(bitmap.Width(), 4);
    EXPECT_EQ(bitmap.BitsPerPixel(), 16);

    const QString missing = Path("missing.bmp");
    // A file that cannot be opened has its own message, with the path at the end instead of in
    // front.
    EXPECT_EQ(ErrorOf([&] { bitmap.LoadFromFile(missing); }), "Cannot open file " + missing.toStdString());
}

TEST_F(BmpFiles, EmptyBitmapsAndUnknownDepthsAreNotSaved)
{
    TBitmap empty;
    EXPECT_THROW(empty.SaveToFile(Path("empty.bmp")), Exception);
    // The refusal has to come before the file is created, or an empty one would be left behind.
    EXPECT_FALSE(QFile::exists(Path("empty.bmp")));
    TBitmap bitmap(2, 2);
    EXPECT_THROW(bitmap.SetBitsPerPixel(15), Exception);
    // A rejected depth leaves the previous one in force.
    EXPECT_EQ(bitmap.BitsPerPixel(), 32);
}

} // namespace
