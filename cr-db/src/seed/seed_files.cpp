/*
 * Helpers shared by the seed phases: percent-encoding of a path for use inside a SQLite file URI,
 * and a file copy that replaces its target and reports failures as store errors.
 */
#include <cstdio>
#include <system_error>

#include "cr/db/seed.hpp"

namespace cr::db {

std::string percent_encode_byte(unsigned char byte) {
  // Letters, digits and - . / : _ ~ pass through unchanged. Every other byte, including quotes, %,
  // ? and #, becomes %XX in upper-case hex; for example, a space becomes %20.
  bool keep = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') ||
              byte == '-' || byte == '.' || byte == '/' || byte == ':' || byte == '_' || byte == '~';
  if (keep) return std::string(1, static_cast<char>(byte));
  // Room for the three characters of %XX and the terminating NUL.
  char buf[4];
  std::snprintf(buf, sizeof buf, "%%%02X", byte);
  return buf;
}

std::string percent_encode_path(std::string_view path) {
  std::string out;
  out.reserve(path.size());
  for (char c : path) out += percent_encode_byte(static_cast<unsigned char>(c));
  return out;
}

// Parent folders are not created; a missing source or target folder comes back as the system's
// error message.
StoreResult<void> copy_seed_file(const std::filesystem::path& from, const std::filesystem::path& to) {
  std::error_code ec;
  std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing, ec);
  if (ec) return wrapped_error(ec.message());
  return {};
}

}  // namespace cr::db
