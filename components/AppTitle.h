#pragma once

#include <QString>

// The application's title as the desktop shows it when the program sets
// none: the executable's file name without its folder and without anything
// from the first full stop on, every letter after the first in lower case.
QString ApplicationTitle(const QString& executablePath);

// The same for the running program.
QString ApplicationTitle();
