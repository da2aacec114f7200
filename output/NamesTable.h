#pragma once

#include <QString>
#include <QStringView>

#include <cstddef>
#include <functional>
#include <vector>

// A spreadsheet's names saved as CSV (RFC 4180): records of fields split by
// Delimiter, a field in double quotes holding delimiters, line breaks and
// doubled quotes. Lenient where spreadsheets are: a quote inside an
// unquoted field, or text after a closing quote, is kept as written.
struct TTableRecord {
    int Line = 0; // where the record starts, from 1
    std::vector<QString> Fields;
};

// Each record in turn, one at a time, so that a hostile file costs no more
// than its longest record; a record keeps its first MaxTableColumns fields.
// Throws ENamesFileError, naming Source and the line, for a quoted field
// that is never closed.
inline constexpr std::size_t MaxTableColumns = 1024;
void ReadTableRecords(QStringView text, QChar delimiter, const QString& source,
    const std::function<void(const TTableRecord&)>& record);

// The delimiter of a table whose first line is FirstLine: a comma, or a
// semicolon where the line has semicolons and no comma, as a spreadsheet
// saves CSV where the comma is the decimal separator.
QChar TableDelimiter(QStringView firstLine);

// Which field of a header names the column of names: one that says "name",
// whatever its case; -1 when none does.
int NameColumn(const TTableRecord& header);
