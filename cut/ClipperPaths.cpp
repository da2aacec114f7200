/*
 * Carries outlines between Qt's pattern pixels and Clipper's integer units, and combines, offsets
 * and measures them there. Every Boolean operation goes through Combine, which fills by the
 * non-zero rule, so a hole stays open only if it runs against the contour around it. LetterArea
 * therefore passes flattened glyphs through ReadAsOutlined, which sets those directions from
 * nesting, before it clips and unites them. A connected part lists its outer contour first and its
 * holes after it, an order PartContains relies on. The functions share no state.
 */
#include "ClipperPaths.h"

#include "BoxGrid.h"
#include "Flatten.h"
#include "Object.h"

#include <cmath>
#include <type_traits>

namespace cl = ClipperLib;

cl::Path ToClipperPath(const QPolygonF& polygon)
{
    cl::Path path;
    path.reserve(polygon.size());
    for (const QPointF& p : polygon)
        path.push_back({cl::cInt(std::llround(p.x() * ClipperScale)), cl::cInt(std::llround(p.y() * ClipperScale))});
    return path;
}

cl::Paths ToClipperPaths(const QPainterPath& outline, double tolerance)
{
    cl::Paths paths;
    for (const QPolygonF& polygon : FlattenPath(outline, tolerance))
        paths.push_back(ToClipperPath(polygon));
    return paths;
}

QPolygonF ToPolygon(const cl::Path& path)
{
    QPolygonF polygon;
    polygon.reserve(qsizetype(path.size()));
    for (const cl::IntPoint& p : path)
        polygon << QPointF(p.X / ClipperScale, p.Y / ClipperScale);
    return polygon;
}

namespace {

// Subject and Clip combined into Result, a list of paths or a tree of them.
template <class TResult>
void Combine(cl::ClipType operation, const cl::Paths& subject, const cl::Paths& clip, TResult& result)
{
    cl::Clipper clipper;
    // Clipper drops contours that enclose nothing, and refuses to run with
    // none left: a glyph without area cuts nothing.
    const bool anySubject = clipper.AddPaths(subject, cl::ptSubject, true);
    // Both sets are added before either result is tested, so an empty subject does not keep the
    // clip from being loaded.
    const bool anyClip = clipper.AddPaths(clip, cl::ptClip, true);
    if (!anySubject && !anyClip) {
        if constexpr (std::is_same_v<TResult, cl::PolyTree>)
            result.Clear();
        else
            result.clear();
        return;
    }
    if (!clipper.Execute(operation, result, cl::pftNonZero, cl::pftNonZero))
        throw Exception("The pattern's outlines could not be combined");
}

} // namespace

cl::Paths Boolean(cl::ClipType operation, const cl::Paths& subject, const cl::Paths& clip)
{
    cl::Paths result;
    Combine(operation, subject, clip, result);
    return result;
}

namespace {

// Whether every point of Inner lies inside Outer or on it.
bool Encloses(const cl::Path& outer, const QRectF& outerBox, const cl::Path& inner, const QRectF& innerBox)
{
    if (!outerBox.contains(innerBox))
        return false;
    // PointInPolygon gives 0 only for a point outside; one on the edge gives -1 and still counts
    // as enclosed.
    for (const cl::IntPoint& point : inner)
        if (cl::PointInPolygon(point, outer) == 0)
            return false;
    return true;
}

} // namespace

// Directions in the input are ignored: a contour inside an even number of others is solid, inside
// an odd number a hole. In a ring with a dot in its middle, the outer edge has depth 0, the inner
// edge 1 and the dot 2, so their windings add up to 1, 0 and 1 from the outside in.
cl::Paths ReadAsOutlined(cl::Paths contours)
{
    std::vector<QRectF> boxes;
    boxes.reserve(contours.size());
    for (const cl::Path& contour : contours)
        boxes.push_back(ToPolygon(contour).boundingRect());
    // Only a contour whose box holds another's can hold that contour: a
    // glyph of thousands of small rings compared each with every other.
    const TBoxGrid grid(boxes);
    std::vector<bool> outer(contours.size());
    for (size_t i = 0; i < contours.size(); ++i) {
        int depth = 0;
        // A box that holds this one also covers its top left corner, so looking there finds every
        // candidate; Encloses then decides.
        grid.Near(QRectF(boxes[i].topLeft(), QSizeF()), [&](int j) {
            depth += size_t(j) != i && Encloses(contours[size_t(j)], boxes[size_t(j)], contours[i], boxes[i]);
        });
        outer[i] = depth % 2 == 0;
    }
    for (size_t i = 0; i < contours.size(); ++i)
        if (cl::Orientation(contours[i]) != outer[i])
            cl::ReversePath(contours[i]);
    return Boolean(cl::ctUnion, contours, {});
}

namespace {

// Far more points than a name in any face is drawn with: cutting this many
// takes seconds and hundreds of megabytes for every change of a pattern.
constexpr size_t maxLetterPoints = 1'000'000;

} // namespace

cl::Paths LetterArea(const std::vector<TStrokedPath>& letters, double tolerance)
{
    // Everything is flattened before anything is combined, so too many points are refused before
    // the costly Boolean work starts.
    std::vector<cl::Paths> flattened;
    size_t points = 0;
    for (const TStrokedPath& stroke : letters) {
        flattened.push_back(ToClipperPaths(stroke.Path, tolerance));
        for (const cl::Path& contour : flattened.back())
            points += contour.size();
        if (points > maxLetterPoints)
            throw Exception("the letters are drawn with more than a million points, too many to cut: "
                            "choose a plainer face or fewer letters");
    }
    cl::Paths area;
    for (size_t i = 0; i < letters.size(); ++i) {
        const TStrokedPath& stroke = letters[i];
        // Nesting is counted within one stroked path at a time, so a letter lying over another is
        // not taken for a hole in it.
        cl::Paths glyphs = ReadAsOutlined(std::move(flattened[i]));
        if (stroke.Clip)
            glyphs = Boolean(cl::ctIntersection, glyphs, ToClipperPaths(*stroke.Clip, tolerance));
        area = area.empty() ? std::move(glyphs) : Boolean(cl::ctUnion, area, glyphs);
    }
    return area;
}

QRectF BoundsOf(const cl::Paths& paths)
{
    QRectF bounds;
    for (const cl::Path& path : paths)
        bounds |= ToPolygon(path).boundingRect();
    return bounds;
}

double AreaOf(const cl::Paths& paths)
{
    // Clipper's areas are signed, so holes subtract: a 10 by 10 square with a 4 by 4 hole gives
    // 100 - 16 = 84. The sign is dropped only after summing, and the scale is squared because this
    // is an area.
    double area = 0;
    for (const cl::Path& path : paths)
        area += cl::Area(path);
    return std::abs(area) / (ClipperScale * ClipperScale);
}

cl::Paths Grown(const cl::Paths& area, double distance, double arcTolerance)
{
    // A distance of zero returns the paths untouched, overlaps included; a negative one shrinks
    // the area.
    if (distance == 0)
        return area;
    cl::ClipperOffset offset;
    offset.ArcTolerance = arcTolerance * ClipperScale;
    offset.AddPaths(area, cl::jtRound, cl::etClosedPolygon);
    cl::Paths grown;
    offset.Execute(grown, distance * ClipperScale);
    return grown;
}

namespace {

// An island inside a hole is not connected to the wood around that hole, so it becomes a part of
// its own, listed after the part that surrounds it.
void CollectParts(const cl::PolyNode& node, std::vector<cl::Paths>& parts)
{
    for (const cl::PolyNode* child : node.Childs) {
        if (child->IsHole()) {
            CollectParts(*child, parts);
            continue;
        }
        cl::Paths part{child->Contour};
        for (const cl::PolyNode* hole : child->Childs)
            part.push_back(hole->Contour);
        parts.push_back(std::move(part));
        CollectParts(*child, parts);
    }
}

} // namespace

std::vector<cl::Paths> ConnectedParts(const cl::Paths& area) { return BooleanParts(cl::ctUnion, area, {}); }

std::vector<cl::Paths> BooleanParts(cl::ClipType operation, const cl::Paths& subject, const cl::Paths& clip)
{
    // With no subject, an intersection or a difference is empty, while a union still has the clip
    // to return.
    if (subject.empty() && (operation != cl::ctUnion || clip.empty()))
        return {};
    cl::PolyTree tree;
    Combine(operation, subject, clip, tree);
    std::vector<cl::Paths> parts;
    CollectParts(tree, parts);
    return parts;
}

void BooleanTree(cl::ClipType operation, const cl::Paths& subject, const cl::Paths& clip, cl::PolyTree& tree)
{
    Combine(operation, subject, clip, tree);
}

bool PartContains(const cl::Paths& part, const cl::IntPoint& point)
{
    if (part.empty() || cl::PointInPolygon(point, part.front()) == 0)
        return false;
    // Only a point strictly inside a hole is ruled out; one on the hole's edge, like one on the
    // outer edge, belongs to the part.
    for (size_t i = 1; i < part.size(); ++i)
        if (cl::PointInPolygon(point, part[i]) == 1)
            return false;
    return true;
}

cl::IntPoint ToClipperPoint(QPointF point)
{
    return {cl::cInt(std::llround(point.x() * ClipperScale)), cl::cInt(std::llround(point.y() * ClipperScale))};
}

QPointF ToPoint(const cl::IntPoint& point) { return {point.X / ClipperScale, point.Y / ClipperScale}; }
