#pragma once

#include "GraphicsObjects.h"
#include "Rect.h"

#include <string>
#include <vector>

// One drawing operation as a canvas received it, with the pen, brush and
// font state in force at that moment: what a test asserts when it checks
// "the canvas receives Ellipse with the box (1, 1, 624, 281)".
struct CanvasCall {
    std::string Operation;
    std::vector<int> Args;
    std::string Text;
    unsigned Format = 0;

    TColor PenColor = 0;
    int PenWidth = 0;
    TPenStyle PenStyle = psSolid;
    TPenMode PenMode = pmCopy;
    TColor BrushColor = 0;
    TBrushStyle BrushStyle = bsSolid;
    bool BrushHasBitmap = false;
    TColor FontColor = 0;
    int CharacterExtra = 0;
    int BkMode = 0;
    TColor BkColor = 0;
    bool InPath = false;
    bool Clipped = false;
    TRect ClipRect;
};

class CanvasRecorder {
public:
    std::vector<CanvasCall> Calls;

    std::vector<CanvasCall> Named(const std::string& operation) const
    {
        std::vector<CanvasCall> found;
        for (const CanvasCall& call : Calls)
            if (call.Operation == operation)
                found.push_back(call);
        return found;
    }
    int Count(const std::string& operation) const { return int(Named(operation).size()); }
    std::vector<std::string> Operations() const
    {
        std::vector<std::string> names;
        for (const CanvasCall& call : Calls)
            names.push_back(call.Operation);
        return names;
    }
};
