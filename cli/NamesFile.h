#pragma once

#include <QString>
#include <vector>

// The names of a names file: UTF-8, one a line, surrounding blanks trimmed,
// blank lines skipped. Throws EUsageError for a file that cannot be read,
// is larger than 16 MB, is not UTF-8 or holds no name.
std::vector<QString> ReadNamesFile(const QString& fileName);
