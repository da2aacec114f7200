#pragma once

#include "Object.h"

#include <QString>

#include <functional>
#include <vector>

// The names of a names file, one a line, surrounding blanks trimmed, blank
// lines skipped. Its text is UTF-8, UTF-16 with its byte-order mark, or else
// read as Windows-1252, as spreadsheets save text. A table (named .csv, or
// a first line of comma- or semicolon-separated headers, one of them
// "name") gives the names of its column headed "name", or of its first
// column when no header says "name"; fields as RFC 4180 quotes them.
// Throws ENamesFileError for a file that cannot be read, is not a regular
// file (a pipe, a device, a folder), is larger than 16 MB, is not text,
// holds a name longer than a key chain takes or holds no name.
class ENamesFileError : public Exception {
public:
    using Exception::Exception;
};

// Told how the file was read where a person could not guess it: which
// column of a table, and text that was not UTF-8.
using TNoteListener = std::function<void(const QString& note)>;

std::vector<QString> ReadNamesFile(const QString& fileName, const TNoteListener& note = {});

// The names of a list typed or pasted, by the rules of a plain names file.
std::vector<QString> PastedNames(const QString& text);
