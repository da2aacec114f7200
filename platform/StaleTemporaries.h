#pragma once

#include <QByteArray>

// Temporaries a killed writer left behind. Each temporary is named
// ".<target>.tansywick-<six letters or digits>" and held under an exclusive
// lock while it is written; one that is unlocked, ours and untouched for
// longer than any writer pauses is a leftover.

// The part of a temporary's name after "." and the target's name.
inline constexpr char TemporaryMarker[] = ".tansywick-";
inline constexpr int TemporaryRandomLength = 6;

// Whether Name (no folder) has the form of our temporaries.
bool IsTemporaryName(const QByteArray& name);

// Removes the leftovers in Folder, once a process for each folder: a
// batch writing thousands of files there reads the folder only once.
void RemoveStaleTemporaries(const QByteArray& folder);

// The same without the once; for the tests.
void RemoveStaleTemporariesNow(const QByteArray& folder);
