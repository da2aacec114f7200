/*
 * Copies another bevel's five settings before the single change report, which comes even when they
 * are equal; other sources go to the base class.
 */
#include "KcSimpleBevel.h"

void TKcSimpleBevel::Assign(const TPersistent& source)
{
    if (auto* bevel = dynamic_cast<const TKcSimpleBevel*>(&source)) {
        FWidth = bevel->FWidth;
        FStyle = bevel->FStyle;
        FColor = bevel->FColor;
        FLightColor = bevel->FLightColor;
        FShadowColor = bevel->FShadowColor;
        Change();
        return;
    }
    TKcObject::Assign(source);
}
