/*
 * Formats UTC time points as RFC 3339 text and reads the system clock. split and date_time break a
 * time into a calendar date and time at whole seconds plus the leftover fraction. The millisecond
 * form always prints three fraction digits and ends in "Z". The exact form prints 0, 3, 6 or 9
 * digits and ends in "+00:00".
 */
#include "cr/common/time.hpp"

#include <cstdio>
#include <ctime>

namespace cr {
namespace {

struct Split {
  std::tm tm{};
  std::int64_t nanos = 0;
};

Split split(SystemTime t) {
  using namespace std::chrono;
  // floor, not truncation, keeps nanos within [0, 1e9) before the epoch: -1 ns floors to -1 s with
  // 999999999 nanos left over.
  auto secs = floor<seconds>(t);
  Split s;
  s.nanos = (t - secs).count();
  std::time_t tt = static_cast<std::time_t>(secs.time_since_epoch().count());
  // gmtime_r fills the caller's tm rather than shared static storage.
  gmtime_r(&tt, &s.tm);
  return s;
}

std::string date_time(const std::tm& tm) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", tm.tm_year + 1900, tm.tm_mon + 1,
                tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
  return buf;
}

}  // namespace

std::string format_rfc3339_millis(SystemTime t) {
  // Rounds down to whole milliseconds first, so 5.1209 s prints ".120".
  return format_rfc3339_millis(std::chrono::floor<std::chrono::milliseconds>(t));
}

std::string format_rfc3339_millis(MillisTime t) {
  using namespace std::chrono;
  // Flooring makes -1 ms give second -1 with 999 ms, so it prints "1969-12-31T23:59:59.999Z".
  auto secs = floor<seconds>(t);
  std::tm tm{};
  std::time_t tt = static_cast<std::time_t>(secs.time_since_epoch().count());
  gmtime_r(&tt, &tm);
  char frac[16];
  std::snprintf(frac, sizeof frac, ".%03d", static_cast<int>((t - secs).count()));
  return date_time(tm) + frac + "Z";
}

std::string format_rfc3339_exact(SystemTime t) {
  Split s = split(t);
  std::string out = date_time(s.tm);
  char frac[16];
  // A whole second gets no fraction at all.
  if (s.nanos == 0) {
  } else if (s.nanos % 1000000 == 0) {
    std::snprintf(frac, sizeof frac, ".%03d", static_cast<int>(s.nanos / 1000000));
    out += frac;
  } else if (s.nanos % 1000 == 0) {
    std::snprintf(frac, sizeof frac, ".%06d", static_cast<int>(s.nanos / 1000));
    out += frac;
  } else {
    std::snprintf(frac, sizeof frac, ".%09d", static_cast<int>(s.nanos));
    out += frac;
  }
  return out + "+00:00";
}

SystemTime now_utc() {
  return std::chrono::time_point_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now());
}

std::string now_rfc3339() { return format_rfc3339_millis(now_utc()); }

std::int64_t unix_seconds_now() {
  using namespace std::chrono;
  // duration_cast truncates toward zero, unlike the flooring used in the formatters.
  return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace cr
