#pragma once

#include "PatternBatch.h" // FailureText, shared with the window's batch
#include "PatternOptions.h"

#include <cstdio>
#include <exception>
#include <string>

// Writes what the options ask for and reports failures on Errors (and a
// batch's progress too). Returns the exit status: 0 when everything was
// written, 1 when anything failed. Options are already checked; a names
// file that cannot be used throws EUsageError before anything is written.
int RunPattern(const TPatternOptions& options, std::FILE* errors, bool errorsAreTerminal);
