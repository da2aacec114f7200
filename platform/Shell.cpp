/*
 * Opens URLs through a replaceable handler shared by the whole process, and through
 * QDesktopServices while none is set.
 */
#include "Shell.h"

#include <QDesktopServices>
#include <utility>

namespace Shell {

namespace {
TOpenHandler openHandler;
}

bool Open(const QUrl& url)
{
    if (openHandler)
        return openHandler(url);
    return QDesktopServices::openUrl(url);
}

TOpenHandler SetOpenHandler(TOpenHandler handler) { return std::exchange(openHandler, std::move(handler)); }

} // namespace Shell
