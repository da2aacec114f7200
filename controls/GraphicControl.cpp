/*
 * Reads the colour from the direct parent only, without searching further ancestors; a stored 0
 * still counts as a colour.
 */
#include "GraphicControl.h"

#include <QVariant>

TColor ParentWidgetColor(const QWidget* widget)
{
    if (const QWidget* parent = widget->parentWidget()) {
        const QVariant color = parent->property("TColor");
        if (color.isValid())
            return TColor(color.toUInt());
    }
    return clBtnFace;
}

