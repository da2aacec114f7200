#include "BridgedLetters.h"

#include "ClipperPaths.h"
#include "Flatten.h"

namespace cl = ClipperLib;

namespace {

// Pattern pixels.
constexpr double shortestEdge = 0.25;

} // namespace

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
    // The letters as the cut layer reads them.
    cl::Paths paths = Boolean(cl::ctDifference, ReadAsOutlined(ToClipperPaths(letters, FlatteningTolerance)), FBridges);
    // Where a bridge's side meets a letter's edge, an edge far shorter
    // than a pixel can be left; drawn, it takes the corner's pixel with it
    // and leaves the line open there.
    cl::CleanPolygons(paths, shortestEdge * ClipperScale);
    QPainterPath cut;
    for (const cl::Path& path : paths) {
        cut.addPolygon(ToPolygon(path));
        cut.closeSubpath();
    }
    FLastLetters = letters;
    FLastCut = cut;
    return cut;
}
