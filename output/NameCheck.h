#pragma once

#include "PatternSettings.h"

#include <QString>

#include <string>
#include <vector>

// What the saw would find in one name of a batch, told before anything is
// written.
struct TNameCheck {
    QString Name;
    bool Problems = false; // a cutting problem, not only a remark
    std::vector<std::string> Remarks;
    // Why the name could not be drawn at all; empty when it was.
    std::string Error;

    bool Fine() const { return !Problems && Error.empty(); }
    // "fine", or the problems and remarks joined for one line of a list.
    QString Summary() const;
};

// Every name drawn with Settings, as the batch will draw it.
std::vector<TNameCheck> CheckNames(const TPatternSettings& settings, bool fit, const std::vector<QString>& names);
