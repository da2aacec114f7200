/*
 * Copies another object's tooth settings before the single change report, so a callback sees the
 * complete set; other sources go to the base class.
 */
#include "KcTeeth.h"

void TKcTeeth::Assign(const TPersistent& source)
{
    if (auto* teeth = dynamic_cast<const TKcTeeth*>(&source)) {
        FCount = teeth->FCount;
        FDirection = teeth->FDirection;
        FOffset = teeth->FOffset;
        FSetPerCount = teeth->FSetPerCount;
        FWidth = teeth->FWidth;
        FHeight = teeth->FHeight;
        Change();
        return;
    }
    TKcObject::Assign(source);
}
