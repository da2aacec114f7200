#pragma once

#include "KcCaption.h"
#include "OutlineCutter.h"
#include "KcControl.h"
#include "KcPointList.h"
#include "KcShadow.h"
#include "KcShapeFill.h"
#include "KcSimpleBevel.h"
#include "KcTeeth.h"
#include "ShapeTypes.h"

#include "Bitmap.h"
#include "GraphicsObjects.h"

#include <memory>
#include <string>

// A filled, outlined shape with a caption inside it. Its outline is kept
// between paints and recomputed only when a geometry setting or the size
// changes; caption changes repaint without recomputing it. It needs no
// widget: the command line and the cutting code draw it into bitmaps and
// files at the size its bounds give, and TKcShapeControl shows it.
class TKcBaseShape : public TKcBaseGraphicControl {
public:
    TKcBaseShape();
    ~TKcBaseShape() override;

    TKcSimpleBevel& Bevel() { return *FBevel; }
    TBrush& Brush() { return *FBrush; }
    TColor BrushBackColor() const { return FBrushBackColor; }
    TKcCaption& Caption() { return *FCaption; }
    const TKcCaption& Caption() const { return *FCaption; }
    bool CaptionClip() const { return FCaptionClip; }
    TKcPercent RoundPercent() const { return FRoundPercent; }
    TKcShadow& Shadow() { return *FShadow; }
    TKcShapeType Shape() const { return FShape; }
    bool Square() const { return FSquare; }
    TKcTeeth& Teeth() { return *FTeeth; }
    TKcShapeControlMode Mode() const { return FMode; }
    TKcShapeFill& ShapeFill() { return *FShapeFill; }

    void SetShape(TKcShapeType value);
    void SetSquare(bool value);
    void SetRoundPercent(TKcPercent value);
    void SetBrushBackColor(TColor value);
    void SetCaptionClip(bool value);
    void SetMode(TKcShapeControlMode value);
    // Copy the values into the owned object, which reports the change.
    void SetBevel(const TKcSimpleBevel& value) { FBevel->Assign(value); }
    void SetBrush(const TBrush& value) { FBrush->Assign(value); }
    void SetCaption(const TKcCaption& value) { FCaption->Assign(value); }
    void SetShadow(const TKcShadow& value) { FShadow->Assign(value); }
    void SetShapeFill(const TKcShapeFill& value) { FShapeFill->Assign(value); }
    void SetTeeth(const TKcTeeth& value) { FTeeth->Assign(value); }

    // Paints the whole shape onto Canvas, (0, 0) being the control's
    // top-left corner. Looks neither at visibility nor at the window.
    void PaintOnCanvas(TCanvas& canvas);

    // Paints the shape into a new white bitmap of its own size at the
    // display's depth, as the screen shows it, and writes that as a BMP
    // file. The name is used as given; a relative one is taken from the
    // working directory.
    void SaveToBitmapFile(const QString& fileName);
    // The same picture into Bitmap, which takes the shape's size.
    void PaintToBitmap(TBitmap& bitmap);

    // The caption's stroked outline goes through Cutter before it is
    // drawn, wherever the shape is painted; none draws it as it is.
    void SetOutlineCutter(std::shared_ptr<const TOutlineCutter> cutter);
    const TOutlineCutter* OutlineCutter() const { return FOutlineCutter.get(); }

    virtual void DrawCaption(TCanvas& canvas, const TRect& rect);
    virtual TRect GetShapeRect() const { return ClientRect(); }
    virtual std::string GetCaptionText() const { return FCaption->Caption(); }

    void ObjectChanged(TObject* sender) override;
    void BoundsChanged(TKcBoundsChanges changes) override;

    // The outline as last computed, and whether the next paint recomputes it.
    const TKcPointList& OutlinePoints() const { return FOutlinePoints; }
    TKcPointList& OutlinePoints() { return FOutlinePoints; }
    // The outline was computed for another size than the shape has now.
    bool OutlineDirty() const { return FOutlineSize != Size(); }
    const TKcTeeth* ActiveTeeth() const { return FActiveTeeth; }
    const TBitmap* FillCache() const { return FFillCache.get(); }

protected:
    // For controls that draw their caption with a caption of their own class.
    explicit TKcBaseShape(std::unique_ptr<TKcCaption> caption);

    void Paint(TCanvas& canvas) override;
    void ImageListChanged() override;

private:
    static bool IsFillMode(TKcShapeControlMode mode) { return mode == scmShapeFill || mode == scmTeethFill; }
    static bool IsTeethMode(TKcShapeControlMode mode) { return mode == scmTeethFast || mode == scmTeethFill; }
    void ComputeOutline();
    void ResetFillCache();
    void BuildFillCache();
    void PaintFilled(TCanvas& canvas);
    TRect BesideTeeth(TRect rect) const;
    void InstallCallbacks();

    std::unique_ptr<TKcSimpleBevel> FBevel;
    std::unique_ptr<TBrush> FBrush;
    TColor FBrushBackColor = clBtnFace;
    std::unique_ptr<TKcCaption> FCaption;
    std::shared_ptr<const TOutlineCutter> FOutlineCutter;
    bool FCaptionClip = false;
    TKcPointList FOutlinePoints;
    TKcPercent FRoundPercent = 33;
    std::unique_ptr<TKcShadow> FShadow;
    TKcShapeType FShape = stRectangle;
    bool FSquare = false;
    std::unique_ptr<TKcTeeth> FTeeth;
    TKcTeeth* FActiveTeeth = nullptr;
    TKcShapeControlMode FMode = scmShapeFast;
    // The size the outline was computed for: a resize by any route, SetBounds
    // or a widget's own, is painted at the new size.
    QSize FOutlineSize;
    std::unique_ptr<TKcShapeFill> FShapeFill;
    std::unique_ptr<TBitmap> FFillCache;
};
