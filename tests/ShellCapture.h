#pragma once

#include "Shell.h"

#include <QUrl>
#include <vector>

// Stands in for the desktop while it lives: records every address handed
// to it and answers with Answer.
class ShellCapture {
public:
    explicit ShellCapture(bool answer = true)
        : Answer(answer)
        , FPrevious(Shell::SetOpenHandler([this](const QUrl& url) {
            Opened.push_back(url);
            return Answer;
        }))
    {
    }
    ~ShellCapture() { Shell::SetOpenHandler(std::move(FPrevious)); }
    ShellCapture(const ShellCapture&) = delete;
    ShellCapture& operator=(const ShellCapture&) = delete;

    std::vector<QUrl> Opened;
    bool Answer;

private:
    Shell::TOpenHandler FPrevious;
};
