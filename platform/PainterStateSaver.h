#pragma once

#include <QPainter>

// Saves a painter's state for a scope and restores it on every way out,
// exceptions included.
class PainterStateSaver {
public:
    explicit PainterStateSaver(QPainter& painter)
        : FPainter(painter)
    {
        FPainter.save();
    }
    ~PainterStateSaver() { FPainter.restore(); }
    PainterStateSaver(const PainterStateSaver&) = delete;
    PainterStateSaver& operator=(const PainterStateSaver&) = delete;

private:
    QPainter& FPainter;
};
