#pragma once

#include "Canvas.h"
#include "GraphicElement.h"

#include <QWidget>
#include <utility>

class QEnterEvent;
class QEvent;
class QPaintEvent;

// The colour a parent widget tells its children through the dynamic
// property "TColor"; button face if it tells none.
TColor ParentWidgetColor(const QWidget* widget);

// A widget placed over an element: a child widget that paints no
// background, so the parent shows through wherever the element draws
// nothing. The element's bounds, visibility and enabled state are the
// widget's own, whichever side changes them.
template <class Element>
class TElementWidget : public QWidget, public Element {
public:
    template <class... ElementArguments>
    explicit TElementWidget(QWidget* parent, ElementArguments&&... arguments)
        : QWidget(parent)
        , Element(std::forward<ElementArguments>(arguments)...)
    {
        setAttribute(Qt::WA_NoSystemBackground, false);
        setAutoFillBackground(false);
        // What the element set while it had no widget.
        setGeometry(Element::BoundsRect().ToQRect());
        setAttribute(Qt::WA_OpaquePaintEvent, Element::ControlStyle() & csOpaque);
    }

    TRect BoundsRect() const override { return TRect::FromQRect(geometry()); }
    bool Visible() const override { return !isHidden(); }
    void SetVisible(bool value) override { setVisible(value); }
    bool Enabled() const override { return isEnabled(); }
    void SetEnabled(bool value) override { setEnabled(value); }
    void SetControlStyle(unsigned value) override
    {
        Element::SetControlStyle(value);
        setAttribute(Qt::WA_OpaquePaintEvent, value & csOpaque);
    }

protected:
    void PlaceBounds(const TRect& bounds) override { setGeometry(bounds.ToQRect()); }
    void Invalidate() override { update(); }
    void RepaintNow() override { repaint(); }
    TColor ParentColorValue() const override { return ParentWidgetColor(this); }

    void paintEvent(QPaintEvent*) override
    {
        TCanvas canvas(this);
        this->Paint(canvas);
    }
    void enterEvent(QEnterEvent* event) override
    {
        QWidget::enterEvent(event);
        if (isEnabled())
            Element::MouseEnter();
    }
    void leaveEvent(QEvent* event) override
    {
        QWidget::leaveEvent(event);
        if (isEnabled())
            Element::MouseLeave();
    }
};

// A control without a window of its own, shown by a widget.
class TGraphicControl : public TElementWidget<TGraphicElement> {
public:
    explicit TGraphicControl(QWidget* parent = nullptr)
        : TElementWidget(parent) {}
};
