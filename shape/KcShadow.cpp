/*
 * Copies another shadow's settings as one change, reported even when equal; other sources go to
 * the base class.
 */
#include "KcShadow.h"

void TKcShadow::Assign(const TPersistent& source)
{
    if (auto* shadow = dynamic_cast<const TKcShadow*>(&source)) {
        FColor = shadow->FColor;
        FDepth = shadow->FDepth;
        FStyle = shadow->FStyle;
        Change();
        return;
    }
    TKcObject::Assign(source);
}
