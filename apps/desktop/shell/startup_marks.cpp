/*
 * Times start-up stages against the moment the kernel started the process: the constructor reads
 * that moment from /proc/self/stat on the boot-time clock, mark records each stage's offset under
 * the mutex, and line joins the start's wall-clock time and every offset into one text;
 * startup_marks keeps one shared instance.
 */
#include "shell/startup_marks.hpp"

#include <time.h>
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <fstream>
#include <iterator>

namespace cr::desktop {
namespace {

double clock_ms(clockid_t clock) {
  timespec ts{};
  clock_gettime(clock, &ts);
  // Two seconds and 500000000 nanoseconds give 2500.0.
  return static_cast<double>(ts.tv_sec) * 1000.0 + static_cast<double>(ts.tv_nsec) / 1e6;
}

std::string format_ms(double ms) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f", ms);
  return buf;
}

}  // namespace

std::optional<unsigned long long> stat_start_ticks(std::string_view stat) {
  // The command name in parentheses may hold blanks and parentheses; the fields
  // after its last ")" start with the state, the 3rd field; the start time is the 22nd.
  auto close = stat.rfind(')');
  if (close == std::string_view::npos) return std::nullopt;
  std::string_view rest = stat.substr(close + 1);
  // Each pass skips blanks and one field, so after fields 3 to 21 rest begins at the 22nd; too few
  // fields end in none.
  for (int field = 3; field < 22; ++field) {
    rest.remove_prefix(std::min(rest.find_first_not_of(' '), rest.size()));
    auto blank = rest.find(' ');
    if (blank == std::string_view::npos) return std::nullopt;
    rest.remove_prefix(blank);
  }
  rest.remove_prefix(std::min(rest.find_first_not_of(' '), rest.size()));
  unsigned long long ticks = 0;
  auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), ticks);
  if (ec != std::errc() || end == rest.data()) return std::nullopt;
  return ticks;
}

StartupMarks::StartupMarks() {
  // The kernel counts the start in clock ticks on the boot-time clock.
  const double boot_now = clock_ms(CLOCK_BOOTTIME);
  const double epoch_now = clock_ms(CLOCK_REALTIME);
  std::ifstream in("/proc/self/stat");
  std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  start_boot_ms_ = boot_now;
  if (auto ticks = stat_start_ticks(stat))
    start_boot_ms_ = static_cast<double>(*ticks) * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
  // Moves the wall-clock now back by the time elapsed since the start.
  start_epoch_ms_ = epoch_now - (boot_now - start_boot_ms_);
}

void StartupMarks::mark(std::string_view stage) {
  const double at = clock_ms(CLOCK_BOOTTIME) - start_boot_ms_;
  std::lock_guard lock(mutex_);
  marks_.emplace_back(stage, at);
}

StartupMarks& startup_marks() {
  static StartupMarks marks;
  return marks;
}

std::string StartupMarks::line() const {
  std::string out = "start-up: process started at " + format_ms(start_epoch_ms_);
  std::lock_guard lock(mutex_);
  for (std::size_t i = 0; i < marks_.size(); ++i)
    out += (i ? ", " : "; ") + marks_[i].first + " " + format_ms(marks_[i].second);
  return out;
}

}  // namespace cr::desktop
