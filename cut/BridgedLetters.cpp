/*
 * Subtracts a fixed set of bridges from letter outlines: the constructor gathers their areas into
 * one clip list, and CutOutline takes it from the flattened letters, keeping the last result for a
 * repeated request.
 */
#include "BridgedLetters.h"

#include "ClipperPaths.h"
#include "Flatten.h"

namespace cl = ClipperLib;

TBridgedLetters::TBridgedLetters(const std::vector<TBridge>& bridges, const std::vector<TBridge>& more)
{
    for (const std::vector<TBridge>* list : {&bridges, &more})
        for (const TBridge& bridge : *list)
            for (const QPolygonF& polygon : bridge.Area)
                FBridges.push_back(ToClipperPath(polygon));
}

QPainterPath TBridgedLetters::CutOutline(const QPainterPath& letters) const
{
    // An empty result is not reused but worked out again.
    if (letters == FLastLetters && !FLastCut.isEmpty())
        return FLastCut;
    // The letters as the cut layer reads them.
    QPainterPath cut;
    for (const cl::Path& path :
        Boolean(cl::ctDifference, ReadAsOutlined(ToClipperPaths(letters, FlatteningTolerance)), FBridges)) {
        cut.addPolygon(ToPolygon(path));
        cut.closeSubpath();
    }
    FLastLetters = letters;
    FLastCut = cut;
    return cut;
}
