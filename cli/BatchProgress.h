#pragma once

#include <QString>

#include <cstdio>
#include <string>

// Reports a batch on standard error: a line a name, or on a terminal one
// progress bar redrawn in place, with failures on lines of their own.
class TBatchProgress {
public:
    TBatchProgress(int total, std::FILE* out, bool terminal);
    ~TBatchProgress();
    TBatchProgress(const TBatchProgress&) = delete;
    TBatchProgress& operator=(const TBatchProgress&) = delete;

    void Written(int number, const QString& name, const QString& fileName);
    void Failed(int number, const QString& name, const std::string& error);
    // Something worth knowing about a name, on a line of its own.
    void Remark(const QString& name, const std::string& remark);

private:
    void DrawBar(int number, const QString& name);
    void ClearBar();

    int FTotal;
    std::FILE* FOut;
    bool FTerminal;
    bool FBarShown = false;
};

// "Name: remark" on a line of Out, the name shown as a progress line shows it.
void WriteRemark(std::FILE* out, const QString& name, const std::string& remark);
