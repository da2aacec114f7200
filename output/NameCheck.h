#pragma once

#include "PatternSettings.h"

#include <QString>

#include <cstddef>
#include <functional>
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

// Every name drawn with Settings, as the batch will draw it. Going, when
// given, is told how many names are checked after each one; the check ends
// early, with the names checked so far, once it answers false.
std::vector<TNameCheck> CheckNames(const TPatternSettings& settings, bool fit, const std::vector<QString>& names,
    const std::function<bool(std::size_t checked)>& going = {});
