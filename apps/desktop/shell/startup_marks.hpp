#pragma once
// The moments the start-up reaches its stages, in milliseconds since the process
// started, written to the text log as one line once the windows are open: the
// start-up benchmark reads it beside the pages' own first-paint lines.
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace cr::desktop {

class StartupMarks {
 public:
  StartupMarks();
  void mark(std::string_view stage);
  // "start-up: process started at <epoch ms>; <stage> <ms>, …"
  std::string line() const;

 private:
  double start_epoch_ms_;
  double start_boot_ms_;
  mutable std::mutex mutex_;
  std::vector<std::pair<std::string, double>> marks_;
};

// The marks of this process.
StartupMarks& startup_marks();

// The start time field of a /proc/<pid>/stat text, in clock ticks since boot.
std::optional<unsigned long long> stat_start_ticks(std::string_view stat);

}  // namespace cr::desktop
