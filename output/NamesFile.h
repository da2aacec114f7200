#pragma once

#include "Object.h"

#include <QString>
#include <vector>

// The names of a names file: UTF-8, one a line, surrounding blanks trimmed,
// blank lines skipped. Throws ENamesFileError for a file that cannot be read,
// is not a regular file (a pipe, a device, a folder), is larger than 16 MB, is not UTF-8 or holds no name.
class ENamesFileError : public Exception {
public:
    using Exception::Exception;
};

std::vector<QString> ReadNamesFile(const QString& fileName);

// The names of a list typed or pasted, by the same rules.
std::vector<QString> PastedNames(const QString& text);
