/*
 * Builds the window's controls from the stored tables, then scales them and sets their tab order.
 * CreateStoredControls has to run first, because the other two find each control by the object
 * name it assigns. Each of the three walks the same StoredControls rows, and a name with no
 * control raises an exception. Scaling works on the geometry the controls have at that moment, not
 * on the rows.
 */
#include "WindowBuilder.h"

#include "Button.h"
#include "FontMapping.h"
#include "GroupBox.h"
#include "Image.h"
#include "KcShapeControl.h"
#include "Label.h"
#include "Object.h"
#include "PatternLayout.h"
#include "ScrollBar.h"
#include "StoredLayout.h"
#include "UxHyperLink.h"
#include "UxScrollText.h"
#include "WindowPlacement.h"

#include <QLineEdit>

#include <algorithm>
#include <string>
#include <vector>

QString ToQString(std::string_view text)
{
    // The length is passed explicitly because a string_view need not end in a null character.
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

void ThrowComponentNotFound(std::string_view name)
{
    throw Exception("Component " + std::string(name) + " not found");
}

TFont StoredFontOf(const TStoredFont& stored)
{
    TFont font;
    font.SetName(std::string(stored.Name));
    font.SetHeight(stored.Height);
    font.SetStyle(stored.Bold ? fsBold : 0);
    return font;
}

namespace {

// The height is negated on the way in and again on the way out, so a negative stored height
// reaches ScaledEdge as a positive number and keeps its sign in the font.
QFont ScaledWidgetFont(const TStoredFont& stored, int newTextHeight, int storedTextHeight)
{
    TFont font = StoredFontOf(stored);
    font.SetHeight(-ScaledEdge(-stored.Height, newTextHeight, storedTextHeight));
    return ToWidgetFont(font);
}

// Makes the bare control with its bounds and, where the class uses one, its caption. The object
// name, font and visibility are left to CreateStoredControls, as they are handled alike for every
// class.
QWidget* CreateControl(const TStoredControl& row, QWidget* parent)
{
    const QString caption = ToQString(row.Caption);
    switch (row.Class) {
    case TControlClass::ShapeControl: {
        auto* shape = new TKcShapeControl(parent);
        // The shape is loaded by its name; the row's bounds are not applied here, unlike for the
        // other classes.
        LoadStoredShape(*shape, row.Name);
        return shape;
    }
    case TControlClass::Image: {
        auto* image = new TImage(parent);
        image->SetBounds(row.Left, row.Top, row.Width, row.Height);
        image->SetAutoSize(row.ImageOptions & ioAutoSize);
        image->SetStretch(row.ImageOptions & ioStretch);
        image->SetTransparent(row.ImageOptions & ioTransparent);
        return image;
    }
    case TControlClass::Label: {
        auto* label = new TLabel(parent);
        label->setGeometry(row.Left, row.Top, row.Width, row.Height);
        label->SetCaption(caption);
        return label;
    }
    case TControlClass::Edit: {
        // The row's caption is not used for an edit box, so it starts empty.
        auto* edit = new QLineEdit(parent);
        edit->setGeometry(row.Left, row.Top, row.Width, row.Height);
        return edit;
    }
    case TControlClass::ScrollBar: {
        auto* slider = new TScrollBar(parent);
        slider->setGeometry(row.Left, row.Top, row.Width, row.Height);
        return slider;
    }
    case TControlClass::Button: {
        auto* button = new TButton(caption, parent);
        button->setGeometry(row.Left, row.Top, row.Width, row.Height);
        return button;
    }
    case TControlClass::HyperLink: {
        auto* link = new TUxHyperLink(parent);
        link->SetBounds(row.Left, row.Top, row.Width, row.Height);
        link->SetCaption(std::string(row.Caption));
        return link;
    }
    case TControlClass::ScrollText: {
        auto* marquee = new TUxScrollText(parent);
        marquee->SetBounds(row.Left, row.Top, row.Width, row.Height);
        marquee->SetCaption(std::string(row.Caption));
        return marquee;
    }
    case TControlClass::GroupBox: {
        auto* box = new TGroupBox(caption, parent);
        box->setGeometry(row.Left, row.Top, row.Width, row.Height);
        return box;
    }
    }
    // Reached only for a class without a case above. The caller uses the result at once, so a new
    // control class needs its own case here before a row may name it.
    return nullptr;
}

// A control of the stored layout under Window; throws when there is none.
QWidget& StoredChild(QWidget& window, std::string_view name)
{
    // The search goes through all descendants, so a control inside a group box is found from the
    // window as well. Names therefore have to be unique across the whole layout.
    auto* child = window.findChild<QWidget*>(ToQString(name));
    if (!child)
        ThrowComponentNotFound(name);
    return *child;
}

} // namespace

void CreateStoredControls(QWidget& window)
{
    for (const TStoredControl& row : StoredControls()) {
        // The parent is looked up among the controls already made, so a parent's row has to come
        // before the rows of its children; otherwise this throws.
        QWidget* parent = row.Parent.empty() ? &window : &StoredChild(window, row.Parent);
        QWidget* control = CreateControl(row, parent);
        control->setObjectName(ToQString(row.Name));
        // A row without a font sets none, which leaves the control to Qt's usual inheritance from
        // its parent.
        if (row.Font)
            control->setFont(ToWidgetFont(StoredFontOf(*row.Font)));
        if (!row.Visible)
            control->setVisible(false);
    }
    // A second pass, once every control exists and has its name. Each slider row must name a
    // scroll bar, since the result of the cast is used directly.
    for (const TStoredSlider& stored : StoredSliders()) {
        auto* slider = dynamic_cast<TScrollBar*>(&StoredChild(window, stored.Name));
        slider->SetParams(stored.Position, stored.Min, stored.Max);
    }
}

// Scales the window's font, its fixed size and every control by the ratio of the new text height
// to the stored one. Call it once after the controls are made: it starts from their current
// geometry, so a second call would scale the result again.
void ScaleStoredLayout(QWidget& window, int pixelsPerInch)
{
    const TStoredWindow& stored = StoredWindow();
    const int textHeight = WindowTextHeight(pixelsPerInch, stored.TextHeight, stored.PixelsPerInch);
    if (textHeight == stored.TextHeight)
        return;
    const auto scaled = [&](int edge) { return ScaledEdge(edge, textHeight, stored.TextHeight); };
    window.setFont(ScaledWidgetFont(stored.Font, textHeight, stored.TextHeight));
    window.setFixedSize(scaled(stored.ClientWidth), scaled(stored.ClientHeight));
    for (const TStoredControl& row : StoredControls()) {
        QWidget* control = &StoredChild(window, row.Name);
        // Bounds are relative to the control's parent, and since the parent is scaled by the same
        // ratio, nested controls keep their place within it.
        const QRect bounds = control->geometry();
        const int left = scaled(bounds.left());
        const int top = scaled(bounds.top());
        // The far edges are scaled and the size is taken as the difference, rather than scaling
        // the width and height. Two controls that meet at 50 both get scaled(50) there, so
        // rounding opens no gap between them.
        control->setGeometry(left, top, scaled(bounds.left() + bounds.width()) - left,
            scaled(bounds.top() + bounds.height()) - top);
        if (row.Font)
            control->setFont(ScaledWidgetFont(*row.Font, textHeight, stored.TextHeight));
    }
}

// Stored tab orders count within one parent, so the stops are sorted by the parent's order first
// and by their own second, then linked into a single chain.
void SetStoredTabOrder(QWidget& window)
{
    struct Stop {
        int ParentOrder;
        int Order;
        QWidget* Control;
    };
    std::vector<Stop> stops;
    for (const TStoredControl& row : StoredControls()) {
        QWidget* control = &StoredChild(window, row.Name);
        const bool takesFocus = row.Class == TControlClass::Edit || row.Class == TControlClass::ScrollBar
            || row.Class == TControlClass::Button;
        if (!takesFocus)
            continue;
        // Controls directly on the window get -1 and so come before those in any parent with an
        // order of 0 or more: a button stored as (-1, 5) precedes an edit box stored as (0, 0).
        const int parentOrder = row.Parent.empty() ? -1 : StoredControl(row.Parent).TabOrder;
        stops.push_back({parentOrder, row.TabOrder, control});
    }
    std::sort(stops.begin(), stops.end(), [](const Stop& a, const Stop& b) {
        return std::pair(a.ParentOrder, a.Order) < std::pair(b.ParentOrder, b.Order);
    });
    // Links each stop to the one before it, starting at the second, so with no stops or just one
    // nothing is set.
    for (size_t i = 1; i < stops.size(); ++i)
        QWidget::setTabOrder(stops[i - 1].Control, stops[i].Control);
}
