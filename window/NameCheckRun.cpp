#include "NameCheckRun.h"

#include <QMetaObject>
#include <QObject>

#include <memory>
#include <utility>

TNameCheckRun::TNameCheckRun(QObject* context, TPatternSettings settings, bool fit, std::vector<QString> names,
    TFinished finished)
    : FCount(int(names.size()))
{
    FThread = std::jthread([this, context, settings = std::move(settings), fit,
                               names = std::move(names), finished = std::move(finished)](std::stop_token stop) {
        auto checks = std::make_shared<std::vector<TNameCheck>>(
            CheckNames(settings, fit, names, [this, &stop](std::size_t checked) {
                FChecked.store(int(checked), std::memory_order_relaxed);
                return !stop.stop_requested();
            }));
        if (stop.stop_requested())
            return;
        // Delivered on the context's thread, where a stop asked for before
        // it arrives still wins. The context owns the run, so it is there.
        QMetaObject::invokeMethod(
            context,
            [stop, checks, finished] {
                if (!stop.stop_requested())
                    finished(std::move(*checks));
            },
            Qt::QueuedConnection);
    });
}
