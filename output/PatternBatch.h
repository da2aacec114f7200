#pragma once

#include "PatternFormats.h"
#include "PatternSettings.h"

#include <QString>
#include <QStringList>

#include "Object.h"

#include <cstddef>
#include <exception>
#include <functional>
#include <string>
#include <utility>
#include <vector>

class TPatternSheet;

class EBatchError : public Exception {
public:
    using Exception::Exception;
};

// What to write for a list of names: one PDF with a page a name, or with
// {name} or {n} in Output a file (or two, with the back) a name.
struct TBatchJob {
    // Every name's pattern; its text is the name.
    TPatternSettings Settings = StoredPatternSettings();
    bool Fit = false; // each name's letters fitted to its oval
    bool Back = false;
    TPatternFormat Format = TPatternFormat::Pdf;
    QString Output;
    TPaperSize Paper = TPaperSize::A4;
    // What lengths are told in, and drawn in where a file states its units.
    TLengthUnit Units = TLengthUnit::Inches;
    // Where each cut inside the wood is drilled, on the true-size page and
    // in the cutter's files (never in a bitmap).
    bool DrillMarks = true;
};

// Hears how a batch goes, name by name, numbered from 1.
class TBatchListener {
public:
    virtual ~TBatchListener() = default;
    // Something worth knowing about a name: a cutting problem, a face
    // standing in for the chosen one, the size it was fitted at.
    virtual void Remark(int number, const QString& name, const std::string& remark) = 0;
    virtual void Written(int number, const QString& name, const QString& where) = 0;
    virtual void Failed(int number, const QString& name, const std::exception& error) = 0;
    // Asked before every name: true ends the batch there.
    virtual bool Cancelled() { return false; }
};

struct TBatchResult {
    int Written = 0;
    int Failed = 0;
    bool Cancelled = false;
    // Of the names drawn, how many the saw would cut without a problem,
    // and each of the others with the number of its problems.
    int Clean = 0;
    std::vector<std::pair<QString, std::size_t>> NotClean;

    // A name drawn with Problems cutting problems.
    void Drawn(const QString& name, std::size_t problems);
    // Whether a name had a cutting problem.
    bool Problems() const { return !NotClean.empty(); }
};

// "All 20 names cut clean.", or how many do and each name that does not,
// with its number of problems; nothing when no name was drawn.
QString CleanReport(const TBatchResult& result);

// Sets Sheet to Name with Settings (its letters fitted when asked) and
// tells Remark what the saw would find, lengths in Unit; returns how many
// cutting problems that was.
std::size_t ApplyName(TPatternSheet& sheet, TPatternSettings settings, bool fit, const QString& name,
    TLengthUnit unit, const std::function<void(const std::string&)>& remark);

// One name's files under FileName: the front, and the back beside it when
// asked. A PDF page holds both. Throws on failure. Returns what took the
// front: FileName, or what a link at it leads to.
QString WritePatternFiles(TPatternSheet& sheet, const TBatchJob& job, const QString& name, const QString& fileName);

// Every name as the job says. Each file is written whole or not at all; a
// name that fails is told and the others are still written; a cancelled
// batch keeps every file finished before it and leaves no other. A batch
// into one PDF is written only when every page is made: its failure throws.
// Throws EBatchError, before anything is written, when two names would
// write the same file.
TBatchResult WriteBatch(const TBatchJob& job, const std::vector<QString>& names, TBatchListener& listener);

// The file the name at Index of a template batch writes, the front's.
QString BatchFileName(const TBatchJob& job, const std::vector<QString>& names, size_t index);

// Throws EBatchError when two names of a template batch would write the
// same file.
void CheckBatchFileNames(const TBatchJob& job, const std::vector<QString>& names);

// How a failure reads where a person sees it later: the system's reason
// added to a file that could not be created, and plain words for memory
// running out.
std::string FailureText(const std::exception& error);
