#pragma once

#include <QPaintDevice>
#include <QPainterPath>
#include <QSize>

#include <memory>
#include <optional>
#include <vector>

class StrokeRecorderEngine;

// A path stroked with a pen, in device coordinates, with the clip it was
// stroked under (none: the whole device).
struct TStrokedPath {
    QPainterPath Path;
    std::optional<QPainterPath> Clip;
};

// A paint device that draws no pixels and keeps every path stroked on it
// with a pen. Fills, images and text drawn as glyphs are let go: on a
// pattern, only the caption's hollow letters are stroked paths. Its metrics
// are a bitmap's of Size, so text lays out as it does on one.
class TStrokeRecorder : public QPaintDevice {
public:
    explicit TStrokeRecorder(QSize size);
    ~TStrokeRecorder() override;
    TStrokeRecorder(const TStrokeRecorder&) = delete;
    TStrokeRecorder& operator=(const TStrokeRecorder&) = delete;

    QPaintEngine* paintEngine() const override;
    const std::vector<TStrokedPath>& Strokes() const;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    QSize FSize;
    std::unique_ptr<StrokeRecorderEngine> FEngine;
};
