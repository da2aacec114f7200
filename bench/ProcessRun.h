#pragma once

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

// Runs a program to its end, as a shell would, and says whether it
// succeeded; a failure ends the benchmark with the program's name. The
// most memory the program held, in kilobytes, goes to PeakKilobytes.
bool RunProcess(benchmark::State& state, const std::vector<std::string>& arguments, long* peakKilobytes = nullptr);
