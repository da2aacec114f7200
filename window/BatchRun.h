#pragma once

#include "PatternBatch.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// Why nothing would be written to Output, a PDF or a template with {name}
// or {n}, or with Sheets a PDF, an SVG or a DXF; nothing when it can be
// written.
std::optional<QString> BatchOutputRefusal(const QString& output, bool sheets = false);

// The choice of as many key chains as fit on each page of the locale's
// paper, with how many pages Names take: at least that many when fitting
// may lengthen ovals.
QString SheetChoiceText(std::size_t names, const TPatternSettings& settings, bool fit);
// The file name offered for a batch: one file for them all on sheets.
QString OfferedOutputName(const QString& offered, bool sheets);

// Follows a batch as it is written: tells Finished after every name,
// written or failed (numbered from 1), asks StopAsked before each, and
// keeps the failures for the report.
class TBatchRun : public TBatchListener {
public:
    TBatchRun(std::function<void(int)> finished, std::function<bool()> stopAsked);

    void Remark(int, const QString&, const std::string&) override {}
    void Written(int number, const QString&, const QString&) override { FFinished(number); }
    void Failed(int number, const QString& name, const std::exception& error) override;
    bool Cancelled() override { return FStopAsked(); }

    // What was written to Output of Total names, and what was not.
    QString Report(const QString& output, const TBatchResult& result, int total) const;

    // Job's names on as many pages of the locale's paper as they take,
    // each page as full as it will go.
    TBatchResult WriteOnSheets(const TBatchJob& job, const std::vector<QString>& names);

private:
    int FSheets = 0; // written on sheets, how many
    QStringList FSheetFiles;
    std::function<void(int)> FFinished;
    std::function<bool()> FStopAsked;
    QStringList FFailures;
};
