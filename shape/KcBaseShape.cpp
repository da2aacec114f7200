/*
 * Draws a shape with its caption, either straight to the canvas or through a cached fill bitmap.
 * Settings such as shape and mode, and the callbacks of the owned parts, lead to ObjectChanged,
 * which refreshes the outline, drops the cached fill and asks for a repaint. PaintOnCanvas serves
 * the screen and bitmaps alike: it first makes sure the outline fits the present size, then draws
 * directly or hands over to PaintFilled. There an empty cache bitmap means that the fill has yet
 * to be built.
 */
#include "KcBaseShape.h"

#include "ColorKey.h"
#include "ShapeOutline.h"

#include <QImage>

TKcBaseShape::TKcBaseShape()
    : TKcBaseShape(std::make_unique<TKcCaption>())
{
}

TKcBaseShape::TKcBaseShape(std::unique_ptr<TKcCaption> caption)
{
    SetControlStyle(ControlStyle() | csReplicatable);
    FBevel = std::make_unique<TKcSimpleBevel>();
    FBrush = std::make_unique<TBrush>();
    FCaption = std::move(caption);
    FCaption->SetAlignment(agCenter);
    // GetCaptionText decides what is drawn: an empty result stays empty instead of turning into
    // the caption's stored text.
    FCaption->SetFallbackToCaption(false);
    FCaptionClip = false;
    FShadow = std::make_unique<TKcShadow>();
    FShapeFill = std::make_unique<TKcShapeFill>();
    FTeeth = std::make_unique<TKcTeeth>();
    FActiveTeeth = nullptr;
    // Comes last, so the setup above raises no report and the parts ObjectChanged reads exist
    // before one can arrive.
    InstallCallbacks();
}

void TKcBaseShape::InstallCallbacks()
{
    auto changed = [this](TObject* sender) { ObjectChanged(sender); };
    FBevel->ChangeCallback = changed;
    FBrush->OnChange = changed;
    FCaption->ChangeCallback = changed;
    FShadow->ChangeCallback = changed;
    FShapeFill->ChangeCallback = changed;
    FTeeth->ChangeCallback = changed;
}

// The callbacks hold this object's address, so they are cut before the members go.
TKcBaseShape::~TKcBaseShape()
{
    FShapeFill->ChangeCallback = nullptr;
    FBevel->ChangeCallback = nullptr;
    FBrush->OnChange = nullptr;
    FCaption->ChangeCallback = nullptr;
    FShadow->ChangeCallback = nullptr;
    FTeeth->ChangeCallback = nullptr;
}

void TKcBaseShape::SetShape(TKcShapeType value)
{
    if (FShape == value)
        return;
    FShape = value;
    // A null sender is not a caption, so ObjectChanged recomputes the outline.
    ObjectChanged(nullptr);
}

void TKcBaseShape::SetSquare(bool value)
{
    if (FSquare == value)
        return;
    FSquare = value;
    ObjectChanged(nullptr);
}

void TKcBaseShape::SetRoundPercent(TKcPercent value)
{
    if (FRoundPercent == value)
        return;
    FRoundPercent = value;
    ObjectChanged(nullptr);
}

void TKcBaseShape::SetBrushBackColor(TColor value)
{
    if (FBrushBackColor == value)
        return;
    FBrushBackColor = value;
    ObjectChanged(nullptr);
}

void TKcBaseShape::SetCaptionClip(bool value)
{
    if (FCaptionClip == value)
        return;
    FCaptionClip = value;
    // The setting decides whether the caption is part of the cached fill, so that cache has to be
    // dropped.
    ObjectChanged(nullptr);
}

void TKcBaseShape::SetMode(TKcShapeControlMode value)
{
    if (FMode == value)
        return;
    FMode = value;
    // Points to FTeeth without owning it; BesideTeeth takes null as no teeth.
    FActiveTeeth = IsTeethMode(value) ? FTeeth.get() : nullptr;
    ObjectChanged(nullptr);
}

void TKcBaseShape::ComputeOutline()
{
    ComputeShapeOutline(ClientRect(), FShape, FActiveTeeth, FSquare, FRoundPercent, FBevel.get(), FShadow.get(),
        FOutlinePoints);
    FOutlineSize = Size();
}

void TKcBaseShape::ObjectChanged(TObject* sender)
{
    FActiveTeeth = IsTeethMode(FMode) ? FTeeth.get() : nullptr;
    if (!dynamic_cast<TKcCaption*>(sender))
        ComputeOutline();
    // Needed for caption changes too: with FCaptionClip the caption is drawn into the cached fill.
    ResetFillCache();
    RequestRepaint();
}

// A pure move keeps the outline. Otherwise the default QSize, -1 by -1, matches no real size and
// so makes OutlineDirty true.
void TKcBaseShape::BoundsChanged(TKcBoundsChanges changes)
{
    // Computed again at the next paint, not now: several changes may come first.
    if (changes != bcMoved)
        FOutlineSize = QSize();
}

// Fill modes get a new empty bitmap, the sign for PaintFilled to build it; the other modes keep
// none.
void TKcBaseShape::ResetFillCache()
{
    FFillCache.reset();
    if (IsFillMode(FMode))
        FFillCache = std::make_unique<TBitmap>();
}

void TKcBaseShape::Paint(TCanvas& canvas)
{
    if (Loading())
        return;
    PaintOnCanvas(canvas);
}

void TKcBaseShape::PaintOnCanvas(TCanvas& canvas)
{
    // Also catches a resize that came without BoundsChanged. The cached fill was made for the old
    // size and goes too.
    if (OutlineDirty()) {
        ComputeOutline();
        ResetFillCache();
    }
    if (IsFillMode(FMode)) {
        PaintFilled(canvas);
        return;
    }
    // The background goes to the canvas being painted, so an opaque shape
    // saved to a bitmap carries its colour too.
    if (!Transparent())
        FillBackground(canvas);
    FFillCache.reset();
    DrawShape(ClientRect(), canvas, FShape, FActiveTeeth, &FOutlinePoints, FSquare, *FBrush, FRoundPercent, *FBevel,
        FShadow.get(), nullptr, Color(), FBrushBackColor);
    DrawCaption(canvas, ClientRect());
}

void TKcBaseShape::SaveToBitmapFile(const QString& fileName)
{
    TBitmap bitmap;
    PaintToBitmap(bitmap);
    // An empty bitmap had nothing to paint on; saving it reports the problem.
    bitmap.SaveToFile(fileName);
}

void TKcBaseShape::PaintToBitmap(TBitmap& bitmap)
{
    bitmap.SetWidth(Width());
    bitmap.SetHeight(Height());
    if (!bitmap.Empty())
        PaintOnCanvas(bitmap.Canvas());
}

void TKcBaseShape::DrawCaption(TCanvas& canvas, const TRect& rect)
{
    TRect captionRect = rect;
    captionRect.Inflate(-FBevel->Width(), -FBevel->Width());
    // The shadow takes its depth off the right and bottom. For a rectangle of 100 by 40 at (0, 0),
    // a bevel width of 2 and a depth of 3, inflating gives (2, 2, 98, 38) and this leaves (2, 2,
    // 95, 35).
    const int depth = FShadow->Style() != hssNone ? FShadow->Depth() : 0;
    captionRect.Right -= depth;
    captionRect.Bottom -= depth;
    captionRect.MoveTo(FBevel->Width(), FBevel->Width());
    const TKcCaptionDrawFlags flags = Enabled() ? TKcCaptionDrawFlags{cdEnabled} : TKcCaptionDrawFlags{cdDisabled};
    TCanvas::TPathEditor cut;
    // The lambda holds its own share of the cutter, so the cutter lives as long as the function
    // does.
    if (FOutlineCutter)
        cut = [cutter = FOutlineCutter](const QPainterPath& letters) { return cutter->CutOutline(letters); };
    const StrokeEditorScope cutting(canvas, std::move(cut));
    FCaption->Draw(canvas, GetCaptionText(), captionRect, flags, Color(), 0);
}

void TKcBaseShape::SetOutlineCutter(std::shared_ptr<const TOutlineCutter> cutter)
{
    if (FOutlineCutter == cutter)
        return;
    FOutlineCutter = std::move(cutter);
    RequestRepaint();
}

// Takes the teeth's strip off the side they point to: with right-hand teeth 8 wide, a rectangle
// from 0 to 100 ends at 92.
TRect TKcBaseShape::BesideTeeth(TRect rect) const
{
    if (!FActiveTeeth)
        return rect;
    switch (FActiveTeeth->Direction()) {
    case tdRight: rect.Right -= FActiveTeeth->Width(); break;
    case tdDown: rect.Bottom -= FActiveTeeth->Height(); break;
    case tdLeft: rect.Left += FActiveTeeth->Width(); break;
    case tdUp: rect.Top += FActiveTeeth->Height(); break;
    }
    return rect;
}

void TKcBaseShape::BuildFillCache()
{
    TRect shapeRect = GetShapeRect();
    shapeRect.MoveTo(0, 0);
    // The cache stays empty here, so the next paint tries again.
    if (shapeRect.IsEmpty())
        return;
    FFillCache->SetSize(shapeRect.Width(), shapeRect.Height());
    TCanvas& cache = FFillCache->Canvas();
    switch (FShapeFill->Style()) {
    case sfBrush:
        DrawShape(shapeRect, cache, FShape, FActiveTeeth, &FOutlinePoints, FSquare, *FBrush, FRoundPercent, *FBevel,
            FShadow.get(), nullptr, Color(), FBrushBackColor);
        break;
    case sfBitmap:
    case sfBitmapList: {
        // Goes down first, so pixels the tiles leave untouched show the control's colour.
        cache.Brush().SetColor(Color());
        cache.FillRect(shapeRect);
        const QImage& source = FShapeFill->Style() == sfBitmap ? FShapeFill->Bitmap() : FShapeFill->ListBitmap();
        QImage& target = FFillCache->EditImage();
        FShapeFill->PaintTiled(target, source);
        break;
    }
    case sfGradient: {
        QImage& target = FFillCache->EditImage();
        FShapeFill->Gradient().Paint(target);
        break;
    }
    default: break;
    }
    // A clipped caption becomes part of the fill picture, and PaintFilled does not draw it again
    // on top.
    if (FCaptionClip)
        DrawCaption(FFillCache->Canvas(), BesideTeeth(shapeRect));
}

void TKcBaseShape::PaintFilled(TCanvas& canvas)
{
    if (!FFillCache)
        FFillCache = std::make_unique<TBitmap>();
    if (FFillCache->Empty())
        BuildFillCache();

    const TRect client = ClientRect();
    const TKcFillStyle style = FShapeFill->Style();
    if (style == sfNone || style == sfBrushBitmap) {
        if (!Transparent())
            FillBackground(canvas);
        TBrush brush;
        if (style == sfNone)
            brush.SetStyle(bsClear);
        else if (!FShapeFill->Bitmap().isNull())
            brush.SetBitmap(FShapeFill->Bitmap());
        DrawShape(client, canvas, FShape, FActiveTeeth, &FOutlinePoints, FSquare, brush, FRoundPercent, *FBevel,
            FShadow.get(), nullptr, Color(), FBrushBackColor);
    } else if (!client.IsEmpty()) {
        if (!Transparent())
            FillBackground(canvas);
        // Resolves a system colour such as clBtnFace to plain RGB, since the key has to match real
        // pixels below.
        const TColor key = ColorToRGB(Color());
        TBitmap composed(client.Width(), client.Height());
        TCanvas& target = composed.Canvas();
        // What the shape leaves uncovered keeps the key colour and drops out when the picture is
        // copied, so the canvas behind shows there. On an opaque control that is FillBackground's
        // fill in the same colour.
        target.Brush().SetColor(key);
        target.FillRect(client);
        DrawShape(client, target, FShape, FActiveTeeth, &FOutlinePoints, FSquare, *FBrush, FRoundPercent, *FBevel,
            FShadow.get(), FFillCache.get(), key, FBrushBackColor);
        canvas.Draw(0, 0, WithTransparentKey(composed.Image(), ToQColor(key).rgb()));
    }
    if (!FCaptionClip)
        DrawCaption(canvas, BesideTeeth(client));
}

void TKcBaseShape::ImageListChanged()
{
    // Stays a null image without a list, so taking the list away also replaces the picture the
    // fill had from it.
    QImage picked;
    if (ImageList())
        picked = ImageList()->Image(ListIndex(), ImageIndex());
    FShapeFill->SetListBitmap(picked);
    ObjectChanged(nullptr);
}
