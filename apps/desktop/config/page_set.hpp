#pragma once
// The pages embedded in the executable: each file brotli-compressed, looked up
// by its path ("/index.html", "/assets/…", "/phone/…").
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "cr/common/expected.hpp"

namespace cr::desktop {

struct EmbeddedFile {
  std::string_view path;
  const unsigned char* data;  // brotli stream
  std::size_t size;
};

struct PageSet {
  std::span<const EmbeddedFile> files;
  // 'sha256-<base64>' of every script file, over its text with CRLF turned into LF.
  std::span<const std::string_view> script_hashes;
};

const EmbeddedFile* find_page(const PageSet& set, std::string_view path);

Expected<std::string, std::string> decompress_page(const EmbeddedFile& file);

// The MIME type served for a path, by its extension.
std::string_view mime_type_for(std::string_view path);

}  // namespace cr::desktop
