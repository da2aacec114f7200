#pragma once

#include <QByteArray>
#include <QString>

// Writes Data as the file FileName, replacing any file of that name in one
// step: a failure at any point leaves whatever was there as it was, and
// never a half-written file. A symbolic link at FileName is itself replaced,
// never followed, so a link planted in a shared folder cannot redirect the
// write. A name that cannot be created raises "Cannot create file <name>"
// with the name as passed; a failed write "Cannot write file <name>: why".
void ReplaceFileContents(const QString& fileName, const QByteArray& data);
