/*
 * Checks DecodeJpeg and LoadJpegFile on a photograph from the resources, on small pictures encoded
 * by Qt during the test, and on damaged data. The small pictures go through Qt's encoder first,
 * and their frame header is then read to confirm the kind of JPEG or overwritten to claim another
 * size. Good data is judged by size, format and colour within a tolerance, bad data by the text of
 * the Exception. Helpers that return a value record a failure and carry on, so the tests still
 * have to check what they get back.
 */
#include "JpegImage.h"
#include "Object.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <string>

namespace {

// The resource folder, found from this file's place in the source tree.
QString ResourcePath(const QString& name)
{
    // The path is fixed when the test is compiled, so the source tree must still be there at run
    // time. Two levels up from tests/platform is the folder that holds resources.
    return QFileInfo(QStringLiteral(__FILE__)).absolutePath() + QStringLiteral("/../../resources/") + name;
}

QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    // A failure here does not end the test: the caller gets an empty array, which its own size
    // assertion must stop.
    if (!file.open(QIODevice::ReadOnly))
        ADD_FAILURE() << "cannot open " << path.toStdString();
    return file.readAll();
}

struct JpegOptions {
    // High enough to keep the encoder's loss small, since the tests compare decoded colours with
    // the source within narrow tolerances.
    int Quality = 95;
    bool Progressive = false;
};

// A JPEG written by Qt's own encoder, independent of the decoder under test.
QByteArray EncodeWithQt(const QImage& image, JpegOptions options = {})
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "JPG");
    writer.setQuality(options.Quality);
    writer.setProgressiveScanWrite(options.Progressive);
    if (!writer.write(image))
        ADD_FAILURE() << "Qt could not write a JPEG: " << writer.errorString().toStdString();
    return data;
}

// Offset of the frame header (baseline SOF0 or progressive SOF2), or -1.
qsizetype FrameHeader(const QByteArray& jpeg)
{
    // Starts at 2 to skip the start-of-image marker, and the bound keeps the two-byte look inside
    // the array, so empty data gives -1.
    for (qsizetype i = 2; i + 1 < jpeg.size(); ++i)
        if (uchar(jpeg[i]) == 0xFF && (uchar(jpeg[i + 1]) == 0xC0 || uchar(jpeg[i + 1]) == 0xC2))
            return i;
    return -1;
}

int FrameMarker(const QByteArray& jpeg)
{
    const qsizetype at = FrameHeader(jpeg);
    // The cast is needed because char may be signed, which would turn 0xC0 into a negative number.
    return at < 0 ? -1 : uchar(jpeg[at + 1]);
}

int ComponentCount(const QByteArray& jpeg)
{
    const qsizetype at = FrameHeader(jpeg);
    // The component count follows the marker (2 bytes), segment length (2), sample precision (1),
    // height (2) and width (2), hence offset 9.
    return at < 0 ? -1 : uchar(jpeg[at + 9]);
}

// Works on a copy, so one small JPEG can serve for several claimed sizes. Height comes before
// width, each with its high byte first: 16385 is 0x4001 and is stored as 0x40, 0x01. The picture
// data stays as it was; only the claim changes.
QByteArray WithFrameSize(QByteArray jpeg, int width, int height)
{
    const qsizetype at = FrameHeader(jpeg);
    // ASSERT_GE would not compile here, as it needs a function that returns void.
    EXPECT_GE(at, 0);
    jpeg[at + 5] = char(height >> 8);
    jpeg[at + 6] = char(height & 0xFF);
    jpeg[at + 7] = char(width >> 8);
    jpeg[at + 8] = char(width & 0xFF);
    return jpeg;
}

::testing::AssertionResult Near(QRgb actual, QColor expected, int tolerance)
{
    const int dr = std::abs(qRed(actual) - expected.red());
    const int dg = std::abs(qGreen(actual) - expected.green());
    const int db = std::abs(qBlue(actual) - expected.blue());
    if (dr <= tolerance && dg <= tolerance && db <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << qRed(actual) << ", " << qGreen(actual) << ", "
                                         << qBlue(actual) << "), expected about (" << expected.red() << ", "
                                         << expected.green() << ", " << expected.blue() << ")";
}

// The message of the Exception that decoding raises, or a failure when it
// raises none (or something else).
::testing::AssertionResult DecodingFails(const QByteArray& data, std::string* message)
{
    // Only an Exception counts as the expected outcome. Any other type passes through to
    // GoogleTest, which fails the test, and message is written only when an Exception was caught.
    try {
        const QImage image = DecodeJpeg(data);
        return ::testing::AssertionFailure() << "decoded a " << image.width() << " x " << image.height() << " picture";
    } catch (const Exception& error) {
        *message = error.what();
        return ::testing::AssertionSuccess();
    }
}

TEST(JpegImage, DecodesTheResourcePhotographAsQtsOwnReaderDoes)
{
    const QString path = ResourcePath(QStringLiteral("photograph.jpg"));
    const QImage image = LoadJpegFile(path);
    ASSERT_EQ(image.size(), QSize(400, 294));
    EXPECT_EQ(image.format(), QImage::Format_RGB32);

    // Qt's plugin stands on the same library: every pixel must agree, which
    // catches swapped channels, a wrong row stride or a flipped picture.
    const QImage reference = QImage(path).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(reference.size(), image.size());
    // The largest channel difference is gathered first and judged once, instead of running an
    // assertion for each of the 117600 pixels.
    int worst = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb a = image.pixel(x, y);
            const QRgb b = reference.pixel(x, y);
            worst = std::max({worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                              std::abs(qBlue(a) - qBlue(b))});
        }
    EXPECT_LE(worst, 2);
}

struct SmallPicture {
    const char* Name;
    QImage::Format Format;
    JpegOptions Options;
    int ExpectedComponents;
};

void PrintTo(const SmallPicture& picture, std::ostream* out) { *out << picture.Name; }

class QtWrittenJpeg : public ::testing::TestWithParam<SmallPicture> {};

// Quadrants of four colours at an awkward size (not a multiple of the 8- or
// 16-pixel blocks): the decoded picture must keep size, orientation and
// colour.
TEST_P(QtWrittenJpeg, DecodesToItsSizeAndColours)
{
    const SmallPicture& picture = GetParam();
    const QColor topLeft(220, 40, 30), topRight(40, 180, 60), bottomLeft(40, 60, 200), bottomRight(240, 240, 240);
    QImage source(21, 13, QImage::Format_RGB32);
    for (int y = 0; y < source.height(); ++y)
        for (int x = 0; x < source.width(); ++x) {
            const bool left = x < 11;
            const bool top = y < 7;
            source.setPixelColor(x, y, top ? (left ? topLeft : topRight) : (left ? bottomLeft : bottomRight));
        }
    // Replaces the source before encoding, so the later colour comparison uses grey values for the
    // grey picture.
    source = source.convertToFormat(picture.Format);
    const QByteArray jpeg = EncodeWithQt(source, picture.Options);
    // These two assertions test the encoder's output, not the decoder: without them a colour JPEG
    // could stand in for the grey or progressive one unnoticed.
    ASSERT_EQ(ComponentCount(jpeg), picture.ExpectedComponents) << "the test picture is not the kind intended";
    ASSERT_EQ(FrameMarker(jpeg), picture.Options.Progressive ? 0xC2 : 0xC0) << "the test picture is not the kind intended";

    const QImage decoded = DecodeJpeg(jpeg);
    ASSERT_EQ(decoded.size(), QSize(21, 13));
    EXPECT_EQ(decoded.format(), QImage::Format_RGB32);
    // Compare with the source as it was encoded (grey when grey), away from
    // the quadrant edges that JPEG's blocks blur.
    for (const QPoint at : {QPoint(3, 2), QPoint(17, 2), QPoint(3, 11), QPoint(17, 11)})
        EXPECT_TRUE(Near(decoded.pixel(at), source.pixelColor(at), 16)) << "at " << at.x() << ", " << at.y();
    // A grey JPEG is still decoded to RGB32, so its one component must appear equally in all three
    // channels.
    if (picture.ExpectedComponents == 1)
        for (int y = 0; y < decoded.height(); ++y)
            for (int x = 0; x < decoded.width(); ++x) {
                const QRgb pixel = decoded.pixel(x, y);
                ASSERT_TRUE(qRed(pixel) == qGreen(pixel) && qGreen(pixel) == qBlue(pixel)) << x << ", " << y;
            }
}

INSTANTIATE_TEST_SUITE_P(Kinds, QtWrittenJpeg,
                         ::testing::Values(SmallPicture{"Colour", QImage::Format_RGB32, {}, 3},
                                           SmallPicture{"Progressive", QImage::Format_RGB32, {95, true}, 3},
                                           SmallPicture{"Grey", QImage::Format_Grayscale8, {}, 1}),
                         [](const auto& info) { return std::string(info.param.Name); });

// Whatever is wrong with the data, the caller gets an Exception saying so
// (libjpeg's own default would print and end the program).
TEST(JpegImage, BrokenDataRaisesAnExceptionNamingTheProblem)
{
    const QByteArray photograph = ReadFile(ResourcePath(QStringLiteral("photograph.jpg")));
    ASSERT_GT(photograph.size(), 1000);

    QByteArray random(4096, 0);
    // The fixed seed gives the same bytes on every run. The first state is 87628868, whose top
    // byte is 5, so the data does not begin with the 0xFF of a JPEG marker.
    std::uint32_t state = 12345;
    for (char& byte : random) {
        state = state * 1664525u + 1013904223u;
        byte = char(state >> 24);
    }

    QImage white(8, 8, QImage::Format_RGB32);
    white.fill(Qt::white);
    const QByteArray tiny = EncodeWithQt(white);

    // The last rows sit just past the limits: 16385 is one more than the width
    // DecodesTheLargestAcceptedWidth decodes, and 16384 by 4097 claims 67125248 pixels at a width
    // that is itself allowed.
    const struct {
        const char* Name;
        QByteArray Data;
        const char* Detail; // part of the message that says what is wrong
    } cases[] = {
        {"first half of the photograph", photograph.left(photograph.size() / 2), "Premature end"},
        {"start-of-image marker only", photograph.left(2), "Premature end"},
        {"random bytes", random, "Not a JPEG file"},
        {"empty buffer", QByteArray(), "empty"},
        {"absurd size", WithFrameSize(tiny, 60000, 60000), "too large"},
        {"too wide", WithFrameSize(tiny, 16385, 1), "too large"},
        {"too many pixels", WithFrameSize(tiny, 16384, 4097), "too large"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        std::string message;
        ASSERT_TRUE(DecodingFails(c.Data, &message));
        // Searching backwards from position 0 can match only at the start, so this tests for a
        // prefix.
        EXPECT_EQ(message.rfind("Cannot read JPEG image: ", 0), 0u) << message;
        EXPECT_NE(message.find(c.Detail), std::string::npos) << message;
    }
}

TEST(JpegImage, DecodesTheLargestAcceptedWidth)
{
    QImage wide(16384, 8, QImage::Format_RGB32);
    wide.fill(QColor(200, 150, 90));
    const QImage decoded = DecodeJpeg(EncodeWithQt(wide));
    ASSERT_EQ(decoded.size(), wide.size());
    // The last pixel of the last row is right only if the full width was decoded. A flat colour
    // has no edges to blur, so the tolerance is half that of the quadrants.
    EXPECT_TRUE(Near(decoded.pixel(16383, 7), QColor(200, 150, 90), 8));
}

TEST(JpegImage, FileErrorsNameTheFile)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString missing = folder.filePath(QStringLiteral("missing.jpg"));
    const QString broken = folder.filePath(QStringLiteral("broken.jpg"));
    {
        // The inner scope closes the file, so its text is on disk before LoadJpegFile opens it.
        QFile file(broken);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a picture at all");
    }
    // One path fails on opening and the other on decoding; both messages must carry the path.
    for (const QString& path : {missing, broken}) {
        SCOPED_TRACE(path.toStdString());
        try {
            LoadJpegFile(path);
            ADD_FAILURE() << "no exception";
        } catch (const Exception& error) {
            EXPECT_NE(std::string(error.what()).find(path.toStdString()), std::string::npos) << error.what();
        }
    }
}

} // namespace
