#pragma once

#include "PatternBatch.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// Why nothing would be written to Output, a PDF or a template with {name}
// or {n}; nothing when it can be written.
std::optional<QString> BatchOutputRefusal(const QString& output);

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

private:
    std::function<void(int)> FFinished;
    std::function<bool()> FStopAsked;
    QStringList FFailures;
};
