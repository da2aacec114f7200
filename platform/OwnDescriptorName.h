#pragma once

#include <QByteArray>

#include <optional>

// The descriptor of this process that a name stands for: /dev/stdout,
// /dev/stderr, /dev/fd/N, /proc/self/fd/N or /proc/<our pid>/fd/N, also
// when reached through links to one of them. Writing through the
// descriptor keeps a shell's redirection (and its appending) as it is;
// opening the name would start a new file description, and replacing it
// would replace the system's link.
std::optional<int> OwnDescriptorNamed(const QByteArray& path);

// Whether Path lies in /dev (not below it) or in /proc, where nothing is ours to create or
// replace: what is there is written into, or the write fails.
bool InSystemFolder(const QByteArray& path);
