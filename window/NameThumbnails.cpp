#include "NameThumbnails.h"

#include "Bitmap.h"
#include "KcBaseShape.h"
#include "PatternBatch.h"
#include "PatternSheet.h"

#include <QMetaObject>

#include <algorithm>
#include <cmath>
#include <exception>

namespace {

// Pictures kept drawn: a few screens of rows, a few megabytes.
constexpr int KeptPictures = 1000;
// Names waiting to be drawn; older asks have scrolled out of sight.
constexpr std::size_t WaitingNames = 200;

// Source made Width wide, each pixel the darkest of those it stands for: a
// saw line one pixel wide must not fade to grey, as averaging would fade it.
QImage DarkestScaledToWidth(const QImage& source, int width)
{
    const QImage from = source.convertToFormat(QImage::Format_RGB32);
    const int height = std::max(1, int(std::lround(double(from.height()) * width / from.width())));
    QImage to(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        const int top = y * from.height() / height;
        const int bottom = std::max(top + 1, (y + 1) * from.height() / height);
        auto* line = reinterpret_cast<QRgb*>(to.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const int left = x * from.width() / width;
            const int right = std::max(left + 1, (x + 1) * from.width() / width);
            QRgb darkest = qRgb(255, 255, 255);
            for (int sy = top; sy < bottom; ++sy) {
                const auto* row = reinterpret_cast<const QRgb*>(from.constScanLine(sy));
                for (int sx = left; sx < right; ++sx)
                    if (qGray(row[sx]) < qGray(darkest))
                        darkest = row[sx];
            }
            line[x] = darkest;
        }
    }
    return to;
}

} // namespace

QImage NameThumbnail(TPatternSheet& sheet, const TPatternSettings& settings, bool fit, const QString& name, int width)
{
    // The remarks go unread: no unit asked of the locale off the window's thread.
    ApplyName(sheet, settings, fit, name, TLengthUnit::Millimetres, [](const std::string&) {});
    TBitmap bitmap;
    sheet.Front().PaintToBitmap(bitmap);
    return DarkestScaledToWidth(bitmap.Image(), width);
}

TNameThumbnails::TNameThumbnails(TPatternSettings settings, bool fit, QObject* parent)
    : QObject(parent)
    , FSettings(std::move(settings))
    , FFit(fit)
    , FDrawn(KeptPictures)
{
    FThread = std::jthread([this](std::stop_token stop) { Work(stop); });
}

TNameThumbnails::~TNameThumbnails()
{
    FThread.request_stop();
    FWaiting.notify_all();
}

QImage TNameThumbnails::Thumbnail(const QString& name)
{
    if (const QImage* drawn = FDrawn.object(name))
        return *drawn;
    if (FAsked.contains(name) || FUndrawable.contains(name))
        return {};
    FAsked.insert(name);
    {
        const std::lock_guard lock(FLock);
        FQueue.push_front(name);
        if (FQueue.size() > WaitingNames) {
            FAsked.remove(FQueue.back());
            FQueue.pop_back();
        }
    }
    FWaiting.notify_one();
    return {};
}

void TNameThumbnails::Work(std::stop_token stop)
{
    // One sheet for every name, made on this thread as the check makes its own.
    TPatternSheet sheet;
    while (true) {
        QString name;
        {
            std::unique_lock lock(FLock);
            if (!FWaiting.wait(lock, stop, [this] { return !FQueue.empty(); }))
                return;
            name = FQueue.front();
            FQueue.pop_front();
        }
        QImage picture;
        try {
            picture = NameThumbnail(sheet, FSettings, FFit, name, Width);
        } catch (const std::exception&) {
            // The check says why the name cannot be drawn; no picture shows it.
        }
        if (stop.stop_requested())
            return;
        // This object outlives the thread, but a stop may come before the call.
        QMetaObject::invokeMethod(
            this, [this, name, picture] { Arrived(name, picture); }, Qt::QueuedConnection);
    }
}

void TNameThumbnails::Arrived(const QString& name, const QImage& picture)
{
    FAsked.remove(name);
    if (picture.isNull())
        FUndrawable.insert(name);
    else
        FDrawn.insert(name, new QImage(picture));
    emit Drawn(name);
}
