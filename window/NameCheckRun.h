#pragma once

#include "NameCheck.h"
#include "PatternSettings.h"

#include <QString>

#include <atomic>
#include <functional>
#include <thread>
#include <vector>

class QObject;

// One check of a batch's names on a thread of its own: thousands of names
// take minutes to draw, and the window must go on answering meanwhile.
class TNameCheckRun {
public:
    using TFinished = std::function<void(std::vector<TNameCheck>)>;

    // Starts at once. Finished is called on Context's thread with every
    // name's check, unless the run was stopped or destroyed first. Context
    // must outlive the run.
    TNameCheckRun(QObject* context, TPatternSettings settings, bool fit, std::vector<QString> names,
        TFinished finished);
    // Stops after the name being drawn and waits for it: the thread's own
    // end, as a std::jthread ends.
    ~TNameCheckRun() = default;
    TNameCheckRun(const TNameCheckRun&) = delete;
    TNameCheckRun& operator=(const TNameCheckRun&) = delete;

    void Stop() { FThread.request_stop(); }
    int Checked() const { return FChecked.load(std::memory_order_relaxed); }
    int Count() const { return FCount; }

private:
    std::atomic<int> FChecked{0};
    int FCount = 0;
    // Last, so that it is joined before anything it reads goes.
    std::jthread FThread;
};
