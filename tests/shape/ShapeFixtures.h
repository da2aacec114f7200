/*
 * Lets tests watch a shape control at work without changing what it does. Both classes override
 * virtual methods of their bases, note the arguments or count the call in public members, and then
 * pass the call on, so drawing and notification go their normal way. The records grow until a test
 * clears them, so a test that compares counts should reset them just before the step it watches.
 */
#pragma once

#include "KcShapeControl.h"

#include <string>
#include <vector>

// What a caption was handed when its shape painted it.
struct CaptionDrawing {
    std::string Text;
    TRect Rect;
    TKcCaptionDrawFlags Flags;
    TColor Color = 0;
    std::uint32_t ClipOffset = 0;
};

class RecordingCaption : public TKcCaption {
public:
    std::vector<CaptionDrawing> Drawings;

    void Draw(TCanvas& canvas, const std::string& text, TRect rect, TKcCaptionDrawFlags flags, TColor color,
        std::uint32_t clipOffset) override
    {
        Drawings.push_back({text, rect, flags, color, clipOffset});
        TKcCaption::Draw(canvas, text, rect, flags, color, clipOffset);
    }
};

// A shape control that shows what reaches it: caption drawings, repaint
// requests, bounds changes and change senders.
class ObservedShape : public TKcShapeControl {
public:
    explicit ObservedShape(QWidget* parent = nullptr)
        : TKcShapeControl(parent, std::make_unique<RecordingCaption>()) {}

    // The static cast holds because the constructor hands the base a RecordingCaption.
    RecordingCaption& Recorded() { return static_cast<RecordingCaption&>(Caption()); }

    int Repaints = 0;
    std::vector<TKcBoundsChanges> Bounds;
    std::vector<TObject*> Senders;

    void RequestRepaint() override
    {
        ++Repaints;
        TKcShapeControl::RequestRepaint();
    }
    void BoundsChanged(TKcBoundsChanges changes) override
    {
        Bounds.push_back(changes);
        TKcShapeControl::BoundsChanged(changes);
    }
    void ObjectChanged(TObject* sender) override
    {
        Senders.push_back(sender);
        TKcShapeControl::ObjectChanged(sender);
    }
};
