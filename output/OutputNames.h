#pragma once

#include "PatternFormats.h"

#include <QString>

// Whether an output name holds {name} or {n}.
bool IsOutputTemplate(const QString& output);

// A name as it may stand in a file name: path separators, control
// characters and other characters the file system would read are replaced
// by "_", and a name of dots only is not taken for a folder. The result is
// one path component, never empty.
QString SafeFileNamePart(const QString& name);

// The template with {name} and {n} filled in; only the template's own
// slashes separate folders.
QString ExpandOutputTemplate(const QString& output, const QString& name, int number);

// Where the back side goes beside the front: "_back" before the extension
// (the window's rule for the usual "name.bmp"), "_back" at the end without one.
QString BackSideOutputName(const QString& front);
