#include "BridgedLetters.h"

#include "ClipperPaths.h"
#include "Flatten.h"

namespace cl = ClipperLib;

TBridgedLetters::TBridgedLetters(const std::vector<TBridge>& bridges)
{
    for (const TBridge& bridge : bridges)
        for (const QPolygonF& polygon : bridge.Area)
            FBridges.push_back(ToClipperPath(polygon));
}

QPainterPath TBridgedLetters::CutOutline(const QPainterPath& letters) const
{
    if (letters == FLastLetters && !FLastCut.isEmpty())
        return FLastCut;
    // The glyphs fill by the non-zero rule, which the difference applies.
    QPainterPath cut;
    for (const cl::Path& path : Boolean(cl::ctDifference, ToClipperPaths(letters, FlatteningTolerance), FBridges)) {
        cut.addPolygon(ToPolygon(path));
        cut.closeSubpath();
    }
    FLastLetters = letters;
    FLastCut = cut;
    return cut;
}
