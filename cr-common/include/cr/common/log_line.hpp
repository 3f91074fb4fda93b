#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace cr {

// "[<unix seconds>] <message>\n"
std::string format_log_line(std::int64_t unix_seconds, std::string_view message);

// Appends one entry to the file; write errors are ignored.
void append_log_line(const std::filesystem::path& file, std::string_view message);

}  // namespace cr
