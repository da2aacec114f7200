#pragma once

#include "NameCheck.h"
#include "PatternSettings.h"

#include <QString>

#include <vector>

// The names of a batch as last checked, each with what the saw would find,
// and the text and fit they were checked for: a check is made again only
// when one of them has changed.
class TCheckedNames {
public:
    // Settings: the pattern every name is drawn with.
    explicit TCheckedNames(TPatternSettings settings);

    // Checks the names pasted as Text, each fitted to its oval when Fit.
    // Throws ENamesFileError, keeping the last check, for text that gives no
    // names.
    void Check(const QString& text, bool fit);
    bool IsCurrent(const QString& text, bool fit) const;
    void Clear() { FChecks.clear(); }

    const TPatternSettings& Settings() const { return FSettings; }
    const std::vector<TNameCheck>& Checks() const { return FChecks; }
    std::vector<QString> Names() const;
    // How many names there are and how many the saw would have trouble with.
    QString Summary() const;

private:
    TPatternSettings FSettings;
    std::vector<TNameCheck> FChecks;
    QString FText;
    bool FFit = false;
};
