/*
 * Turns packed colour numbers into Qt colours and back. System colours are looked up in the
 * application palette on each call, so a changed palette takes effect at the next conversion.
 */
#include "Color.h"

#include <QGuiApplication>
#include <QPalette>

namespace {

QColor SystemColor(int index)
{
    const QPalette palette = QGuiApplication::palette();
    switch (index) {
    case 5: return palette.color(QPalette::Active, QPalette::Base);
    case 8: return palette.color(QPalette::Active, QPalette::WindowText);
    case 15: return palette.color(QPalette::Active, QPalette::Button);
    case 16: return palette.color(QPalette::Active, QPalette::Dark);
    case 17: return palette.color(QPalette::Disabled, QPalette::Text);
    case 18: return palette.color(QPalette::Active, QPalette::ButtonText);
    case 20: return palette.color(QPalette::Active, QPalette::Light);
    // An index without a case of its own gets the window colour.
    default: return palette.color(QPalette::Active, QPalette::Window);
    }
}

} // namespace

QColor ToQColor(TColor color)
{
    if (IsSystemColor(color))
        return SystemColor(int(color & 0xFF));
    // Red comes from the low byte: 0x000080 gives QColor(128, 0, 0).
    return QColor(int(color & 0xFF), int(color >> 8 & 0xFF), int(color >> 16 & 0xFF));
}

TColor FromQColor(const QColor& color)
{
    return RGBColor(color.red(), color.green(), color.blue());
}

TColor ColorToRGB(TColor color)
{
    // The round trip through QColor leaves the system bit clear in the result.
    if (IsSystemColor(color))
        return FromQColor(ToQColor(color));
    return color & 0xFFFFFFu;
}
