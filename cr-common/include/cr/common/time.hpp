#pragma once
#include <chrono>
#include <cstdint>
#include <string>

namespace cr {

using SystemTime = std::chrono::time_point<std::chrono::system_clock, std::chrono::nanoseconds>;
// Milliseconds reach far beyond the year 9999; nanoseconds end in 2262.
using MillisTime = std::chrono::time_point<std::chrono::system_clock, std::chrono::milliseconds>;

// "2026-03-01T09:30:05.120Z": three fraction digits, zone Z. The form of every
// stored created_at/updated_at, so that texts of a column sort in time order.
std::string format_rfc3339_millis(SystemTime t);
std::string format_rfc3339_millis(MillisTime t);
std::string now_rfc3339();

// "2026-03-01T09:30:05.12+00:00" style: the fewest of 0, 3, 6 or 9 fraction
// digits that hold the time exactly, offset written +00:00.
std::string format_rfc3339_exact(SystemTime t);

SystemTime now_utc();
std::int64_t unix_seconds_now();

}  // namespace cr
