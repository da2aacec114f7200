#include "PatternSheet.h"

#include "KcBaseShape.h"
#include "PatternLayout.h"
#include "PatternUnits.h"

TPatternSheet::TPatternSheet()
    : FFront(std::make_unique<TKcBaseShape>())
    , FBack(std::make_unique<TKcBaseShape>())
{
    LoadPatternView(*FFront);
    LoadBackSide(*FBack);
}

TPatternSheet::~TPatternSheet() = default;

void TPatternSheet::Apply(const TPatternSettings& settings)
{
    ApplyPatternSettings(*FFront, settings);
    MatchBackSide(*FBack, *FFront);
    // Every file and page of the front has its key-ring hole cut.
    FCut = CutShape(*FFront, PrintedHole, settings.Cutting);
}
