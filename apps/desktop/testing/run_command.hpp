#pragma once
// Runs a shell command line in tests and gives back its exit status and standard output.
#include <array>
#include <cstdio>
#include <string>

#include <sys/wait.h>

namespace cr::testing {

struct CommandResult {
  int status = -1;  // exit status, -1 when it did not exit normally
  std::string output;
};

inline CommandResult run_command(const std::string& command_line) {
  CommandResult result;
  FILE* pipe = popen(command_line.c_str(), "r");
  if (pipe == nullptr) return result;
  std::array<char, 4096> buffer;
  std::size_t n;
  while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) result.output.append(buffer.data(), n);
  int raw = pclose(pipe);
  if (raw != -1 && WIFEXITED(raw)) result.status = WEXITSTATUS(raw);
  return result;
}

}  // namespace cr::testing
