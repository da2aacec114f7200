#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Bytes as Windows-1252 text, the code page a Western spreadsheet saves
// "CSV" and "Text" in: Latin-1 with typographic marks in 0x80 to 0x9F. None
// where a byte is one of the five the code page leaves undefined, or is
// NUL, which no text file holds.
std::optional<QString> FromWindows1252(const QByteArray& bytes);
