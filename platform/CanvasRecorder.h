#pragma once

#include "GraphicsObjects.h"
#include "Rect.h"

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

// Every operation a canvas records, one value each: a test that looks for
// a misspelt operation does not compile, where a misspelt name would
// quietly be found zero times.
enum class TCanvasOperation {
    SetBkColor,
    SetBkMode,
    SetTextCharacterExtra,
    SelectClipRgn,
    Ellipse,
    Rectangle,
    RoundRect,
    Polygon,
    Polyline,
    Arc,
    FillRect,
    StretchDraw,
    Draw,
    BeginPath,
    EndPath,
    AbortPath,
    StrokePath,
    DrawTextEx,
    // DrawTextEx with DT_CALCRECT measures and draws nothing.
    DrawTextExCalcRect,
    ExtTextOut,
};

constexpr std::string_view OperationName(TCanvasOperation operation)
{
    switch (operation) {
    case TCanvasOperation::SetBkColor: return "SetBkColor";
    case TCanvasOperation::SetBkMode: return "SetBkMode";
    case TCanvasOperation::SetTextCharacterExtra: return "SetTextCharacterExtra";
    case TCanvasOperation::SelectClipRgn: return "SelectClipRgn";
    case TCanvasOperation::Ellipse: return "Ellipse";
    case TCanvasOperation::Rectangle: return "Rectangle";
    case TCanvasOperation::RoundRect: return "RoundRect";
    case TCanvasOperation::Polygon: return "Polygon";
    case TCanvasOperation::Polyline: return "Polyline";
    case TCanvasOperation::Arc: return "Arc";
    case TCanvasOperation::FillRect: return "FillRect";
    case TCanvasOperation::StretchDraw: return "StretchDraw";
    case TCanvasOperation::Draw: return "Draw";
    case TCanvasOperation::BeginPath: return "BeginPath";
    case TCanvasOperation::EndPath: return "EndPath";
    case TCanvasOperation::AbortPath: return "AbortPath";
    case TCanvasOperation::StrokePath: return "StrokePath";
    case TCanvasOperation::DrawTextEx: return "DrawTextEx";
    case TCanvasOperation::DrawTextExCalcRect: return "DrawTextEx.CalcRect";
    case TCanvasOperation::ExtTextOut: return "ExtTextOut";
    }
    return "?";
}

// Failed comparisons of operations and their sequences show names.
inline std::ostream& operator<<(std::ostream& out, TCanvasOperation operation)
{
    return out << OperationName(operation);
}

// One drawing operation as a canvas received it, with the pen, brush and
// font state in force at that moment: what a test asserts when it checks
// "the canvas receives Ellipse with the box (1, 1, 624, 281)".
struct CanvasCall {
    TCanvasOperation Operation{};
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

    std::vector<CanvasCall> Named(TCanvasOperation operation) const
    {
        std::vector<CanvasCall> found;
        for (const CanvasCall& call : Calls)
            if (call.Operation == operation)
                found.push_back(call);
        return found;
    }
    int Count(TCanvasOperation operation) const { return int(Named(operation).size()); }
    std::vector<TCanvasOperation> Operations() const
    {
        std::vector<TCanvasOperation> operations;
        for (const CanvasCall& call : Calls)
            operations.push_back(call.Operation);
        return operations;
    }
};
