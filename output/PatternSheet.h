#pragma once

#include "PatternCutting.h"
#include "PatternSettings.h"

#include <memory>

class TKcBaseShape;

// The window's two patterns without the window: the front as the pattern
// view shows it and the back side, loaded from the stored layout and set
// through the settings panel's own functions.
class TPatternSheet {
public:
    TPatternSheet();
    ~TPatternSheet();
    TPatternSheet(const TPatternSheet&) = delete;
    TPatternSheet& operator=(const TPatternSheet&) = delete;

    // Sets both sides and bridges the front's letters as Settings ask.
    void Apply(const TPatternSettings& settings);
    // The front as the saw will find it, after the last Apply.
    const TPatternCut& Cut() const { return FCut; }

    TKcBaseShape& Front() { return *FFront; }
    TKcBaseShape& Back() { return *FBack; }

private:
    std::unique_ptr<TKcBaseShape> FFront;
    std::unique_ptr<TKcBaseShape> FBack;
    TPatternCut FCut;
};
