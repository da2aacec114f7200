#include "JpegImage.h"

#include "Object.h"

#include <QFile>

#include <csetjmp>
#include <cstdio> // jpeglib.h needs FILE and size_t declared first
#include <cstring>
#include <string>

#include <jerror.h>
#include <jpeglib.h>

namespace {

// Large enough for any picture the program shows, small enough that a
// forged header cannot make us allocate gigabytes.
constexpr JDIMENSION kMaxSide = 16384;
constexpr unsigned long long kMaxPixels = 64ULL * 1024 * 1024;

// libjpeg's default error handler prints and calls exit(). Ours records the
// message and jumps back to the step that called into the library.
struct ErrorManager {
    jpeg_error_mgr Base; // first, so libjpeg's pointer is also ours
    std::jmp_buf Jump;
    char Message[JMSG_LENGTH_MAX];
};

void JumpOnError(j_common_ptr info)
{
    auto* manager = reinterpret_cast<ErrorManager*>(info->err);
    (*info->err->format_message)(info, manager->Message);
    std::longjmp(manager->Jump, 1);
}

// Warnings mostly mean the pixels are not what the file was meant to hold
// (missing or garbled data, which libjpeg would paint grey): they end the
// decoding. The few that leave the picture intact (an unknown JFIF revision
// or Adobe transform code, stray bytes between markers) are ignored, as are
// trace messages.
void JumpOnDamage(j_common_ptr info, int level)
{
    if (level >= 0)
        return;
    switch (info->err->msg_code) {
    case JWRN_JFIF_MAJOR:
    case JWRN_ADOBE_XFORM:
    case JWRN_EXTRANEOUS_DATA:
        break;
    default:
        JumpOnError(info);
    }
}

// Each step below calls libjpeg under its own setjmp and holds no object
// with a destructor, so a jump out of the library skips only C frames.
// The decompressor itself is destroyed by the caller's guard.

bool Create(jpeg_decompress_struct* info)
{
    if (setjmp(reinterpret_cast<ErrorManager*>(info->err)->Jump))
        return false;
    jpeg_create_decompress(info);
    return true;
}

bool ReadHeader(jpeg_decompress_struct* info, const unsigned char* data, unsigned long size)
{
    if (setjmp(reinterpret_cast<ErrorManager*>(info->err)->Jump))
        return false;
    jpeg_mem_src(info, data, size);
    jpeg_read_header(info, TRUE);
    return true;
}

bool Start(jpeg_decompress_struct* info)
{
    if (setjmp(reinterpret_cast<ErrorManager*>(info->err)->Jump))
        return false;
    jpeg_start_decompress(info);
    return true;
}

// Writes scanline y to the start of row y of the destination.
bool ReadRows(jpeg_decompress_struct* info, unsigned char* first, qsizetype stride)
{
    if (setjmp(reinterpret_cast<ErrorManager*>(info->err)->Jump))
        return false;
    while (info->output_scanline < info->output_height) {
        JSAMPROW row = first + stride * info->output_scanline;
        jpeg_read_scanlines(info, &row, 1);
    }
    return true;
}

bool Finish(jpeg_decompress_struct* info)
{
    if (setjmp(reinterpret_cast<ErrorManager*>(info->err)->Jump))
        return false;
    jpeg_finish_decompress(info);
    return true;
}

struct DecompressorGuard {
    jpeg_decompress_struct* Info;
    ~DecompressorGuard() { jpeg_destroy_decompress(Info); }
};

[[noreturn]] void Fail(const std::string& problem)
{
    throw Exception("Cannot read JPEG image: " + problem);
}

// Spreads the packed samples at the start of a row out to 32-bit pixels,
// from the right so that no sample is overwritten before it is read.
void ExpandRow(uchar* row, int width, int components)
{
    auto* pixels = reinterpret_cast<QRgb*>(row);
    if (components == 3) {
        for (int x = width - 1; x >= 0; --x)
            pixels[x] = qRgb(row[3 * x], row[3 * x + 1], row[3 * x + 2]);
    } else {
        for (int x = width - 1; x >= 0; --x)
            pixels[x] = qRgb(row[x], row[x], row[x]);
    }
}

} // namespace

QImage DecodeJpeg(const QByteArray& data)
{
    jpeg_decompress_struct info;
    std::memset(&info, 0, sizeof info);
    ErrorManager errors;
    std::memset(&errors, 0, sizeof errors);
    info.err = jpeg_std_error(&errors.Base);
    errors.Base.error_exit = JumpOnError;
    errors.Base.emit_message = JumpOnDamage;

    // Safe even if creation fails: a zeroed decompressor owns no memory.
    DecompressorGuard guard{&info};
    if (!Create(&info))
        Fail(errors.Message);

    // libjpeg would call it an "Empty input file", misleading for memory.
    if (data.isEmpty())
        Fail("the data is empty");
    if (!ReadHeader(&info, reinterpret_cast<const unsigned char*>(data.constData()),
                    static_cast<unsigned long>(data.size())))
        Fail(errors.Message);

    switch (info.jpeg_color_space) {
    case JCS_GRAYSCALE:
        info.out_color_space = JCS_GRAYSCALE;
        break;
    case JCS_YCbCr:
    case JCS_RGB:
        info.out_color_space = JCS_RGB;
        break;
    default:
        Fail("colour space " + std::to_string(info.jpeg_color_space)
             + " is not supported (only grayscale and RGB pictures are)");
    }

    const JDIMENSION width = info.image_width;
    const JDIMENSION height = info.image_height;
    if (width > kMaxSide || height > kMaxSide
        || static_cast<unsigned long long>(width) * height > kMaxPixels)
        Fail("its size " + std::to_string(width) + " x " + std::to_string(height) + " pixels is too large");

    if (!Start(&info))
        Fail(errors.Message);
    // Scaling is off, so the output is the picture's own size.
    const int components = info.output_components;
    if (components != 1 && components != 3)
        Fail(std::to_string(components) + " colour components per pixel are not supported");

    QImage image(static_cast<int>(info.output_width), static_cast<int>(info.output_height), QImage::Format_RGB32);
    if (image.isNull())
        Fail("not enough memory for " + std::to_string(width) + " x " + std::to_string(height) + " pixels");

    if (!ReadRows(&info, image.bits(), image.bytesPerLine()))
        Fail(errors.Message);
    if (!Finish(&info))
        Fail(errors.Message);

    for (int y = 0; y < image.height(); ++y)
        ExpandRow(image.scanLine(y), image.width(), components);
    return image;
}

QImage LoadJpegFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Exception("Cannot open JPEG file " + path.toStdString() + ": " + file.errorString().toStdString());
    const QByteArray data = file.readAll();
    try {
        return DecodeJpeg(data);
    } catch (const Exception& error) {
        throw Exception(path.toStdString() + ": " + error.what());
    }
}
