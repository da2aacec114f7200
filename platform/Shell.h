#pragma once

#include <QUrl>
#include <functional>

// The desktop's "open": a web page in the browser, a mailto: address in the
// mail program. Everything the program hands to the desktop goes through
// here, so tests can see it without starting a browser.
namespace Shell {

using TOpenHandler = std::function<bool(const QUrl& url)>;

// Asks the desktop to open Url; false when it refuses or nothing handles it.
bool Open(const QUrl& url);

// Replaces what Open does and returns the handler it replaces; an empty
// handler goes back to the desktop's own.
TOpenHandler SetOpenHandler(TOpenHandler handler);

} // namespace Shell
