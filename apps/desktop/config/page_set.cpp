/*
 * Serves the embedded pages. find_page scans the file list for an exact path, decompress_page
 * expands one file's Brotli stream into a string, and mime_type_for picks a type from a path's
 * ending. find_page returns a pointer into the page set's span, so it stays valid only as long as
 * that storage does.
 */
#include "config/page_set.hpp"

#include <brotli/decode.h>

#include <algorithm>
#include <array>
#include <utility>

namespace cr::desktop {

const EmbeddedFile* find_page(const PageSet& set, std::string_view path) {
  for (const auto& f : set.files)
    if (f.path == path) return &f;
  return nullptr;
}

Expected<std::string, std::string> decompress_page(const EmbeddedFile& file) {
  // A decoder is made for each call and destroyed before either return below.
  BrotliDecoderState* st = BrotliDecoderCreateInstance(nullptr, nullptr, nullptr);
  if (!st) return unexpected(std::string("brotli decoder unavailable"));
  std::string out;
  std::size_t avail_in = file.size;
  const std::uint8_t* next_in = file.data;
  BrotliDecoderResult r;
  // Each pass fills a 64 KiB buffer and appends what was written. The loop continues only while
  // the decoder needs more output room, so any other result, including running out of input, ends
  // it.
  do {
    std::array<std::uint8_t, 64 * 1024> buf;
    std::size_t avail_out = buf.size();
    std::uint8_t* next_out = buf.data();
    r = BrotliDecoderDecompressStream(st, &avail_in, &next_in, &avail_out, &next_out, nullptr);
    out.append(reinterpret_cast<const char*>(buf.data()), buf.size() - avail_out);
  } while (r == BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT);
  BrotliDecoderDestroyInstance(st);
  // Only a complete stream counts: a cut stream ends needing more input and is reported as
  // corrupt.
  if (r != BROTLI_DECODER_RESULT_SUCCESS) return unexpected("corrupt embedded file " + std::string(file.path));
  return out;
}

std::string_view mime_type_for(std::string_view path) {
  static constexpr std::pair<std::string_view, std::string_view> kTypes[] = {
      {".html", "text/html"},
      {".js", "text/javascript"},
      {".mjs", "text/javascript"},
      {".css", "text/css"},
      {".json", "application/json"},
      {".webmanifest", "application/manifest+json"},
      {".png", "image/png"},
      {".svg", "image/svg+xml"},
      {".jpg", "image/jpeg"},
      {".ico", "image/x-icon"},
      {".woff2", "font/woff2"},
      {".woff", "font/woff"},
      {".ttf", "font/ttf"},
      {".txt", "text/plain"},
  };
  // The first table entry whose extension ends the path wins, for example "/a.woff2" matches
  // ".woff2".
  for (const auto& [ext, type] : kTypes)
    if (path.size() >= ext.size() && path.substr(path.size() - ext.size()) == ext) return type;
  return "application/octet-stream";
}

}  // namespace cr::desktop
