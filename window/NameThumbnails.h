#pragma once

#include "PatternSettings.h"

#include <QCache>
#include <QImage>
#include <QObject>
#include <QSet>
#include <QString>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

// Small pictures of a batch's names as the saw will find them, bridges and
// all, drawn on a thread of their own as the list asks for them: a list of
// thousands draws only the rows a person looks at, newest asked first.
class TNameThumbnails : public QObject {
    Q_OBJECT

public:
    // How wide a picture is, in device-independent pixels.
    static constexpr int Width = 96;

    // Settings and Fit: how every name is drawn, as the batch will draw it.
    TNameThumbnails(TPatternSettings settings, bool fit, QObject* parent = nullptr);
    // Stops after the name being drawn and waits for it.
    ~TNameThumbnails() override;
    TNameThumbnails(const TNameThumbnails&) = delete;
    TNameThumbnails& operator=(const TNameThumbnails&) = delete;

    bool Fit() const { return FFit; }
    // Name's picture when drawn; else a null image, and the name is drawn
    // soon after and told by Drawn. A name that cannot be drawn stays null.
    QImage Thumbnail(const QString& name);

signals:
    void Drawn(const QString& name);

private:
    void Work(std::stop_token stop);
    void Arrived(const QString& name, const QImage& picture);

    const TPatternSettings FSettings;
    const bool FFit;
    // Of this object's thread only.
    QCache<QString, QImage> FDrawn;
    QSet<QString> FAsked; // waiting to be drawn
    QSet<QString> FUndrawable;
    // Shared with the thread.
    std::mutex FLock;
    std::condition_variable_any FWaiting;
    std::deque<QString> FQueue; // newest at the front
    // Last, so that it is joined before anything it reads goes.
    std::jthread FThread;
};

class TPatternSheet;

// Name drawn on Sheet with Settings as the batch draws it, Width pixels
// wide; throws what drawing it throws.
QImage NameThumbnail(TPatternSheet& sheet, const TPatternSettings& settings, bool fit, const QString& name, int width);
