/*
 * The shape is painted once while two recorders watch: the canvas's own calls give the oval's box,
 * and the paths stroked on the device give the letters. Both are read only after the canvas is
 * gone. The key-ring hole needs no paint and comes from its box alone.
 */
#include "PatternOutlines.h"

#include "KcBaseShape.h"

#include "Canvas.h"
#include "CanvasRecorder.h"
#include "Object.h"
#include "PenMapping.h"

namespace {

// The box the canvas runs an ellipse's outline on, or fills without one.
QPainterPath EllipseAsDrawn(const CanvasCall& call)
{
    // The recorded call carries the pen's style and width, which the centre line's box depends on.
    const std::vector<int>& a = call.Args;
    TPen pen;
    pen.SetStyle(call.PenStyle);
    pen.SetWidth(call.PenWidth);
    QPainterPath path;
    path.addEllipse(call.PenStyle == psClear ? FillBox(a[0], a[1], a[2], a[3]) : PenCentreBox(pen, a[0], a[1], a[2], a[3]));
    return path;
}

} // namespace

TPatternOutlines ReadPatternOutlines(TKcBaseShape& shape)
{
    if (shape.Shape() != stEllipse || shape.ActiveTeeth())
        throw Exception("Only an oval without teeth can be cut as a pattern");
    TStrokeRecorder device(shape.Size());
    CanvasRecorder calls;
    {
        TCanvas canvas(&device);
        canvas.SetRecorder(&calls);
        shape.PaintOnCanvas(canvas);
    }
    // A shadow comes first; the last ellipse is the oval itself.
    const std::vector<CanvasCall> ellipses = calls.Named(TCanvasOperation::Ellipse);
    // Without this check, back() below would read from an empty list.
    if (ellipses.empty())
        throw Exception("The shape drew no oval");
    return {EllipseAsDrawn(ellipses.back()), device.Strokes()};
}

QPainterPath HoleOutline(const TRect& box)
{
    QPainterPath path;
    path.addEllipse(PenCentreBox(TPen(), box.Left, box.Top, box.Right, box.Bottom));
    return path;
}
