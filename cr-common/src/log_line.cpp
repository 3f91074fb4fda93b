/*
 * Formats a log entry as "[unix seconds] message\n" and appends it to a file, which is created
 * with mode 0644 when missing.
 */
#include "cr/common/log_line.hpp"

#include <fcntl.h>
#include <unistd.h>

#include "cr/common/time.hpp"

namespace cr {

std::string format_log_line(std::int64_t unix_seconds, std::string_view message) {
  std::string line = "[" + std::to_string(unix_seconds) + "] ";
  line.append(message);
  line.push_back('\n');
  return line;
}

void append_log_line(const std::filesystem::path& file, std::string_view message) {
  std::string line = format_log_line(unix_seconds_now(), message);
  // O_APPEND keeps concurrent entries whole.
  int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  // When the file cannot be opened the entry is dropped; the caller is not told.
  if (fd < 0) return;
  const char* p = line.data();
  std::size_t left = line.size();
  // write may accept fewer bytes than asked, so the loop continues until the whole line is out.
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    // A failed or zero-byte write ends the loop, which can leave a partial entry in the file.
    if (n <= 0) break;
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  ::close(fd);
}

}  // namespace cr
