#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <functional>

// Writes Data as the file FileName, replacing any file of that name in one
// step: a failure at any point leaves whatever was there as it was, and
// never a half-written file. A symbolic link at FileName is itself replaced,
// never followed, so a link planted in a shared folder cannot redirect the
// write. A name that cannot be created raises "Cannot create file <name>"
// with the name as passed; a failed write "Cannot write file <name>: why".
void ReplaceFileContents(const QString& fileName, const QByteArray& data);

// The same for contents written a piece at a time: Write puts them on the
// new file and returns false when a write fails. If it throws, or fails,
// the name keeps whatever it had.
void ReplaceFileContents(const QString& fileName, const std::function<bool(QIODevice& file)>& write);
