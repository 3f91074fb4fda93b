#pragma once
// The one static-file responder of the server: content type by extension,
// byte ranges, conditional requests, and files streamed in 64 KiB chunks.
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "lib/responses.hpp"

namespace cr::server {

// "application/octet-stream" for an extension the table does not know.
std::string_view content_type_for(const std::filesystem::path& file);

// "Sun, 06 Nov 1994 08:49:37 GMT"; reading takes only that form.
std::string format_http_date(std::time_t t);
std::optional<std::time_t> parse_http_date(std::string_view text);

struct ByteRange {
  std::uint64_t first = 0;
  std::uint64_t length = 0;
};
// A single "bytes=" range of a file of `size` bytes. `ignore` for a header
// that is absent, malformed or asks for several ranges (the whole file is
// sent), `unsatisfiable` for a range that starts past the end.
struct RangeRequest {
  enum Kind { ignore, satisfiable, unsatisfiable } kind = ignore;
  ByteRange range;
};
RangeRequest parse_range(std::string_view header, std::uint64_t size);

// Answers GET and HEAD with the file; a file that does not exist or cannot
// be read is 404 with an empty body.
http::message_generator serve_file(const Request& req, const std::filesystem::path& file);

}  // namespace cr::server
