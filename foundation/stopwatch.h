#pragma once
// A high-resolution stopwatch for timing runs in microseconds.

#include <cstdint>

namespace kastro {

// Reads the counter, keeps it program-wide and returns it.
int64_t StartPerfTimer();
// Microseconds since a value returned by StartPerfTimer, rounded.
int64_t ElapsedMicroseconds(int64_t start);

} // namespace kastro
