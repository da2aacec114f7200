/*
 * Converts between QImage pixels and the bytes of a BMP file. For writing, the Encoder constructor
 * settles the table, row size and offsets and refuses what cannot be stored; WriteTo then emits
 * the headers and the rows. For reading, Decode lets ReadLayout check the header's claims against
 * the real file size, and only then does DecodeRow read pixels without bounds checks of its own.
 * Both directions share RowStride, and problems in the input end in Fail, which throws.
 */
#include "BmpFile.h"

#include "Object.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Bmp {

namespace {

constexpr std::uint16_t kMagic = 0x4D42; // "BM"
constexpr std::uint32_t kUncompressed = 0;
constexpr std::uint32_t kBitFields = 3;

bool IsSupportedDepth(int bits)
{
    return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

std::string SizeText(qint64 width, qint64 height)
{
    return std::to_string(width) + " x " + std::to_string(height) + " pixels";
}

// Encoding

void Put16(uchar* at, std::uint32_t value)
{
    at[0] = uchar(value);
    at[1] = uchar(value >> 8);
}

void Put32(uchar* at, std::uint32_t value)
{
    Put16(at, value & 0xFFFF);
    Put16(at + 2, value >> 16);
}

// ORs each index into its place, so below 8 bits the row must arrive zeroed. At 4 bits pixel 0 is
// shifted by 4 and pixel 1 by 0, sharing byte 0; at 1 bit pixel 0 lands in bit 7.
void PackIndices(uchar* out, const uchar* indices, int width, int bits)
{
    if (bits == 8) {
        std::copy(indices, indices + width, out);
        return;
    }
    // Leftmost pixel in the most significant bits.
    const int perByte = 8 / bits;
    for (int x = 0; x < width; ++x)
        out[x / perByte] |= uchar(indices[x] << (8 - bits * (x % perByte + 1)));
}

// Handles the depths without a colour table: 16, 24 and 32. It writes pixel bytes only, so padding
// at the end of a row stays as the caller prepared it.
void EncodeRow(uchar* out, const QRgb* pixels, int width, int bits)
{
    // Five bits a channel with the top bit clear: pure red is 255 >> 3 = 31, shifted by 10 to
    // 0x7C00, the red mask ReadLayout assumes for uncompressed 16-bit files.
    if (bits == 16) {
        for (int x = 0; x < width; ++x, out += 2)
            Put16(out, std::uint32_t(qRed(pixels[x]) >> 3) << 10 | std::uint32_t(qGreen(pixels[x]) >> 3) << 5
                    | std::uint32_t(qBlue(pixels[x]) >> 3));
        return;
    }
    if (bits == 32) {
        static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "RGB32 pixels are stored as blue, green, red, alpha");
        // The pixel's own bytes already are blue, green, red, alpha: copied
        // with the fourth byte written as zero, four pixels a step, as this
        // copy is most of an export's own time.
        const auto* in = reinterpret_cast<const uchar*>(pixels);
        int x = 0;
#if defined(__SSE2__)
        const __m128i keepColour = _mm_set1_epi32(0x00FFFFFF);
        for (; x + 4 <= width; x += 4) {
            const __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 4 * x));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 4 * x), _mm_and_si128(four, keepColour));
        }
#endif
        // Finishes what the four-pixel steps leave, the last 2 of 10 pixels, or the whole row
        // without SSE2.
        for (; x < width; ++x) {
            std::uint32_t pixel;
            std::memcpy(&pixel, in + 4 * x, 4);
            pixel &= 0x00FFFFFFu;
            std::memcpy(out + 4 * x, &pixel, 4);
        }
        return;
    }
    // Blue, green, red.
    const int bytes = bits / 8;
    for (int x = 0; x < width; ++x, out += bytes) {
        out[0] = uchar(qBlue(pixels[x]));
        out[1] = uchar(qGreen(pixels[x]));
        out[2] = uchar(qRed(pixels[x]));
    }
}

// Decoding

[[noreturn]] void Fail(const std::string& problem)
{
    throw Exception("Bitmap image is not valid: " + problem);
}

// A view that does not own the file's bytes, so the QByteArray must outlive it. U16, U32 and I32
// check their range and throw; At does not, so its callers must have compared the range with Size
// first.
class Bytes {
public:
    explicit Bytes(const QByteArray& data)
        : FData(reinterpret_cast<const uchar*>(data.constData())), FSize(data.size()) {}

    qint64 Size() const { return FSize; }
    const uchar* At(qint64 offset) const { return FData + offset; }

    std::uint32_t U16(qint64 offset) const
    {
        Need(offset, 2);
        return std::uint32_t(FData[offset]) | std::uint32_t(FData[offset + 1]) << 8;
    }
    std::uint32_t U32(qint64 offset) const
    {
        Need(offset, 4);
        return U16(offset) | U16(offset + 2) << 16;
    }
    std::int32_t I32(qint64 offset) const { return std::int32_t(U32(offset)); }

private:
    void Need(qint64 offset, qint64 count) const
    {
        if (offset < 0 || offset + count > FSize)
            Fail("the file ends inside its header (" + std::to_string(FSize) + " bytes)");
    }

    const uchar* FData;
    qint64 FSize;
};

// One colour channel held by a bit mask of a 16- or 32-bit pixel.
class Channel {
public:
    Channel() = default;
    // Mask 0xF800 gives shift 11 and FMax 31. A zero mask gets shift 0, as shifting a 32-bit value
    // by 32 is undefined; Valid then rejects it.
    explicit Channel(std::uint32_t mask)
        : FMask(mask), FShift(mask ? std::countr_zero(mask) : 0), FMax(mask >> FShift) {}

    // Masks must be one unbroken run of bits inside the pixel.
    bool Valid(int bits) const
    {
        // FMax and FMax + 1 share no bit only when FMax is all ones: 31 & 32 is 0, but a broken
        // mask such as 5 gives 5 & 6 = 4. The 32-bit case is tested first because a shift by 32 is
        // undefined.
        return FMask != 0 && (FMax & (FMax + 1)) == 0 && (bits == 32 || FMask >> bits == 0);
    }
    // Scales to 0..255, rounding down: 16 of 31 gives 16 * 255 / 31 = 131. The mask must have
    // passed Valid, since FMax is zero for an empty one.
    int Value(std::uint32_t pixel) const { return int(((pixel & FMask) >> FShift) * 255 / FMax); }

private:
    std::uint32_t FMask = 0;
    int FShift = 0;
    std::uint32_t FMax = 1;
};

// What the headers say, as ReadLayout fills it in. Sizes are 64-bit so that stride times height
// cannot overflow; Table may hold fewer colours than Bits could address.
struct Layout {
    qint64 Width = 0;
    qint64 Height = 0;
    bool TopDown = false;
    int Bits = 0;
    qint64 Stride = 0;
    qint64 PixelOffset = 0;
    QList<QRgb> Table;
    Channel Red, Green, Blue;
};

// The checks build on each other: the header must fit before its fields are used, and the
// dimensions are limited before they are multiplied into a byte count. Keep that order when adding
// a field.
Layout ReadLayout(const Bytes& file)
{
    if (file.Size() < 2 || file.U16(0) != kMagic)
        Fail("it does not start with \"BM\"");
    const std::uint32_t headerSize = file.U32(FileHeaderSize);
    // The information header and its later versions (with masks, colour
    // space and profile) all begin alike.
    if (headerSize != 40 && headerSize != 52 && headerSize != 56 && headerSize != 108 && headerSize != 124)
        Fail("an information header of " + std::to_string(headerSize) + " bytes is not supported");
    const qint64 headerEnd = FileHeaderSize + qint64(headerSize);
    if (headerEnd > file.Size())
        Fail("the file ends inside its header (" + std::to_string(file.Size()) + " bytes)");

    Layout layout;
    layout.Width = file.I32(18);
    // A negative height marks rows stored top-down. Held in 64 bits, even the lowest 32-bit value
    // can be negated.
    const qint64 height = file.I32(22);
    layout.TopDown = height < 0;
    layout.Height = layout.TopDown ? -height : height;
    const std::uint32_t planes = file.U16(26);
    layout.Bits = int(file.U16(28));
    const std::uint32_t compression = file.U32(30);
    const std::uint32_t coloursUsed = file.U32(46);

    if (layout.Width <= 0 || layout.Height <= 0)
        Fail("its size " + SizeText(layout.Width, height) + " is not valid");
    if (layout.Width > MaxSide || layout.Height > MaxSide || layout.Width * layout.Height > MaxPixels)
        Fail("its size " + SizeText(layout.Width, layout.Height) + " is too large");
    if (planes != 1)
        Fail(std::to_string(planes) + " colour planes are not supported");
    if (!IsSupportedDepth(layout.Bits))
        Fail(std::to_string(layout.Bits) + " bits per pixel are not supported");

    qint64 tableStart = headerEnd;
    if (compression == kBitFields && (layout.Bits == 16 || layout.Bits == 32)) {
        // The masks follow a 40-byte header; later headers hold them.
        const qint64 masks = FileHeaderSize + InfoHeaderSize;
        // After a 40-byte header the masks sit at offset 54 and push the end of the headers to 66.
        // In longer headers offset 54 lies inside the header, so tableStart stays.
        if (headerSize == InfoHeaderSize)
            tableStart += 12;
        layout.Red = Channel(file.U32(masks));
        layout.Green = Channel(file.U32(masks + 4));
        layout.Blue = Channel(file.U32(masks + 8));
    } else if (compression == kUncompressed) {
        if (layout.Bits == 16) {
            layout.Red = Channel(0x7C00);
            layout.Green = Channel(0x03E0);
            layout.Blue = Channel(0x001F);
        } else {
            layout.Red = Channel(0xFF0000);
            layout.Green = Channel(0x00FF00);
            layout.Blue = Channel(0x0000FF);
        }
    } else {
        Fail("compression " + std::to_string(compression) + " at " + std::to_string(layout.Bits)
             + " bits per pixel is not supported");
    }
    if (layout.Bits == 16 || layout.Bits == 32) {
        for (const Channel& channel : {layout.Red, layout.Green, layout.Blue})
            if (!channel.Valid(layout.Bits))
                Fail("its colour masks are not valid");
    }

    qint64 tableEnd = tableStart;
    if (layout.Bits <= 8) {
        const qint64 capacity = qint64(1) << layout.Bits;
        // Zero stands for a full table, 256 entries at 8 bits.
        const qint64 count = coloursUsed == 0 ? capacity : qint64(coloursUsed);
        if (count > capacity)
            Fail("its colour table claims " + std::to_string(count) + " colours, more than "
                 + std::to_string(layout.Bits) + " bits per pixel can use");
        tableEnd = tableStart + 4 * count;
        if (tableEnd > file.Size())
            Fail("its colour table runs past the end of the file");
        for (qint64 i = 0; i < count; ++i) {
            const uchar* entry = file.At(tableStart + 4 * i);
            layout.Table.append(qRgb(entry[2], entry[1], entry[0]));
        }
    }

    layout.PixelOffset = file.U32(10);
    if (layout.PixelOffset < tableEnd)
        Fail("its pixels start at offset " + std::to_string(layout.PixelOffset) + ", inside its headers");
    if (layout.PixelOffset > file.Size())
        Fail("its pixels start at offset " + std::to_string(layout.PixelOffset) + ", beyond the end of the file");
    layout.Stride = RowStride(layout.Width, layout.Bits);
    // Bytes after the last row are allowed, missing ones are not. Once this has passed, each row
    // that Decode hands to DecodeRow lies inside the file.
    if (layout.Stride * layout.Height > file.Size() - layout.PixelOffset)
        Fail("its header claims " + SizeText(layout.Width, layout.Height) + ", more than the file holds");
    return layout;
}

void DecodeRow(const Layout& layout, const uchar* in, QRgb* out)
{
    const int width = int(layout.Width);
    switch (layout.Bits) {
    case 1:
    case 4:
    case 8: {
        const int perByte = 8 / layout.Bits;
        const unsigned mask = (1u << layout.Bits) - 1;
        for (int x = 0; x < width; ++x) {
            // At 4 bits pixels 2 and 3 share byte 1, shifted by 4 and by 0. The mask strips the
            // neighbours to the left.
            const unsigned index = in[x / perByte] >> (8 - layout.Bits * (x % perByte + 1)) & mask;
            // The table may be shorter than the depth allows, so a pixel can name a colour beyond
            // its end.
            if (index >= unsigned(layout.Table.size()))
                Fail("a pixel uses colour " + std::to_string(index) + " of a table of "
                     + std::to_string(layout.Table.size()));
            out[x] = layout.Table[index];
        }
        break;
    }
    case 24:
        for (int x = 0; x < width; ++x, in += 3)
            out[x] = qRgb(in[2], in[1], in[0]);
        break;
    case 16:
    case 32: {
        const int bytes = layout.Bits / 8;
        for (int x = 0; x < width; ++x, in += bytes) {
            std::uint32_t pixel = std::uint32_t(in[0]) | std::uint32_t(in[1]) << 8;
            // The fourth byte matters only where a mask reaches into it; no alpha is kept, as qRgb
            // makes the pixel opaque.
            if (bytes == 4)
                pixel |= std::uint32_t(in[2]) << 16 | std::uint32_t(in[3]) << 24;
            out[x] = qRgb(layout.Red.Value(pixel), layout.Green.Value(pixel), layout.Blue.Value(pixel));
        }
        break;
    }
    }
}

} // namespace

// Rounds the row's bits up to whole 32-bit words: 5 pixels at 24 bits are 120 bits, (120 + 31) /
// 32 = 4 words, so 16 bytes, one of them padding.
qint64 RowStride(qint64 width, int bitsPerPixel) { return (width * bitsPerPixel + 31) / 32 * 4; }

// Depths without a table get an empty list, which Encoder takes as the sign to store colours
// directly.
QList<QRgb> Palette(int bitsPerPixel)
{
    switch (bitsPerPixel) {
    case 1:
        return {qRgb(0, 0, 0), qRgb(255, 255, 255)};
    case 4:
        return {qRgb(0, 0, 0), qRgb(128, 0, 0), qRgb(0, 128, 0), qRgb(128, 128, 0), qRgb(0, 0, 128),
            qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(128, 128, 128), qRgb(192, 192, 192), qRgb(255, 0, 0),
            qRgb(0, 255, 0), qRgb(255, 255, 0), qRgb(0, 0, 255), qRgb(255, 0, 255), qRgb(0, 255, 255),
            qRgb(255, 255, 255)};
    case 8: {
        QList<QRgb> table;
        table.reserve(256);
        for (int r = 0; r < 6; ++r)
            for (int g = 0; g < 6; ++g)
                for (int b = 0; b < 6; ++b)
                    table.append(qRgb(r * 51, g * 51, b * 51));
        // The cube fills 216 places; the other 40 take greys from 6 (i = 1) to 249 (i = 40).
        // Dividing by 41 leaves out black and white, which the cube already has.
        for (int i = 1; table.size() < 256; ++i) {
            const int grey = qRound(i * 255.0 / 41);
            table.append(qRgb(grey, grey, grey));
        }
        return table;
    }
    default:
        return {};
    }
}

Encoder::Encoder(const QImage& source, int bitsPerPixel)
    : FBits(bitsPerPixel)
{
    if (source.isNull())
        throw Exception("Cannot save an empty bitmap");
    if (!IsSupportedDepth(bitsPerPixel))
        throw Exception("Cannot save a bitmap at " + std::to_string(bitsPerPixel) + " bits per pixel");

    FImage = source.format() == QImage::Format_RGB32 ? source : source.convertToFormat(QImage::Format_RGB32);
    FTable = Palette(bitsPerPixel);
    FStride = RowStride(FImage.width(), bitsPerPixel);
    // For 100 x 50 pixels at 8 bits this is 14 + 40 + 4 * 256 = 1078; with a stride of 100 the
    // file comes to 6078 bytes.
    FPixelOffset = FileHeaderSize + InfoHeaderSize + 4 * qint64(FTable.size());
    FFileSize = FPixelOffset + FStride * FImage.height();
    // The header stores the file size in 32 bits, and WriteTo sizes its buffers in qsizetype.
    // Tested before a second, indexed image is made.
    if (FFileSize > std::numeric_limits<std::uint32_t>::max() || FFileSize > std::numeric_limits<qsizetype>::max())
        throw Exception("A bitmap of " + SizeText(FImage.width(), FImage.height()) + " is too large to save");
    // Nearest colours are Qt's to find; the packing is ours.
    if (!FTable.isEmpty())
        FIndexed = FImage.convertToFormat(QImage::Format_Indexed8, FTable, Qt::ThresholdDither);
}

// A short write counts as a failure, and the device may then hold part of a file. The encoder
// itself is not changed, so it can write again to another device.
bool Encoder::WriteTo(QIODevice& device) const
{
    const auto write = [&device](const QByteArray& bytes) { return device.write(bytes) == bytes.size(); };
    const int width = FImage.width();
    const int height = FImage.height();

    // Starting from zeros settles the fields not set below, among them the fourth byte of each
    // table entry.
    QByteArray headers(qsizetype(FPixelOffset), '\0');
    auto* out = reinterpret_cast<uchar*>(headers.data());
    Put16(out, kMagic);
    Put32(out + 2, std::uint32_t(FFileSize));
    Put32(out + 10, std::uint32_t(FPixelOffset));
    uchar* info = out + FileHeaderSize;
    Put32(info, InfoHeaderSize);
    Put32(info + 4, std::uint32_t(width));
    // A positive height promises bottom-up rows, so the loop below must start at the last image
    // row.
    Put32(info + 8, std::uint32_t(height));
    Put16(info + 12, 1);
    Put16(info + 14, std::uint32_t(FBits));
    Put32(info + 16, kUncompressed);
    Put32(info + 20, std::uint32_t(FStride * height));
    Put32(info + 32, std::uint32_t(FTable.size()));
    for (qsizetype i = 0; i < FTable.size(); ++i) {
        uchar* entry = info + InfoHeaderSize + 4 * i;
        entry[0] = uchar(qBlue(FTable[i]));
        entry[1] = uchar(qGreen(FTable[i]));
        entry[2] = uchar(qRed(FTable[i]));
    }
    if (!write(headers))
        return false;

    // Runs of about 256 KB: a second copy of a whole picture costs a new
    // process dearly where fresh memory is slow to touch, and many small
    // writes cost a running one.
    const int rowsPerRun = int(std::max<qint64>(1, (qint64(1) << 18) / std::max<qint64>(FStride, 1)));
    // A stride of 1200 gives runs of 262144 / 1200 = 218 rows; a stride above 256 KB still gives
    // one. The buffer is reused and holds the previous run's bytes until it is cleared or
    // overwritten.
    QByteArray run;
    for (int bottom = height - 1; bottom >= 0; bottom -= rowsPerRun) {
        const int rows = std::min(rowsPerRun, bottom + 1);
        // At 32 bits every pixel byte is written and rows need no padding;
        // other depths pack into zeroed rows.
        run.resize(qsizetype(FStride * rows));
        if (FBits != 32)
            run.fill('\0');
        for (int i = 0; i < rows; ++i) {
            const int y = bottom - i;
            auto* row = reinterpret_cast<uchar*>(run.data()) + FStride * i;
            if (FTable.isEmpty())
                EncodeRow(row, reinterpret_cast<const QRgb*>(FImage.constScanLine(y)), width, FBits);
            else
                PackIndices(row, FIndexed.constScanLine(y), width, FBits);
        }
        if (!write(run))
            return false;
    }
    return true;
}

// The image is returned only when all rows are done, so a throw from DecodeRow discards a
// half-filled one.
Decoded Decode(const QByteArray& data)
{
    const Bytes file(data);
    const Layout layout = ReadLayout(file);
    QImage image(int(layout.Width), int(layout.Height), QImage::Format_RGB32);
    if (image.isNull())
        Fail("not enough memory for " + SizeText(layout.Width, layout.Height));
    for (qint64 row = 0; row < layout.Height; ++row) {
        // Of three bottom-up rows, file row 0 becomes image row 2.
        const qint64 y = layout.TopDown ? row : layout.Height - 1 - row;
        DecodeRow(layout, file.At(layout.PixelOffset + row * layout.Stride),
            reinterpret_cast<QRgb*>(image.scanLine(int(y))));
    }
    return {image, layout.Bits};
}

} // namespace Bmp
