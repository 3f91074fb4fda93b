/*
 * Appends JSON text to a caller-owned string with no tree in between. A single need_comma_ flag
 * stands in for nesting: each value and each closing bracket sets it, and each opening bracket and
 * key clears it. Every element first calls separate, which writes a comma when the flag is set.
 * Nothing checks structure, so the caller must balance begins and ends and put a key before each
 * object member.
 */
#include "cr/common/json_writer.hpp"

#include <charconv>
#include <cmath>
#include <cstring>

#include "cr/common/unicode.hpp"

namespace cr {
namespace {

// U+FFFD encoded as UTF-8.
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

}  // namespace

void append_json_string(std::string& out, std::string_view s) {
  static constexpr char kHex[] = "0123456789abcdef";
  out.push_back('"');
  std::size_t i = 0;
  while (i < s.size()) {
    std::size_t run = i;
    // Finds the longest run of ASCII that needs no escape, so it is copied with a single append.
    while (run < s.size()) {
      const unsigned char c = static_cast<unsigned char>(s[run]);
      if (c < 0x20 || c == '"' || c == '\\' || c >= 0x80) break;
      ++run;
    }
    out.append(s.data() + i, run - i);
    i = run;
    if (i == s.size()) break;
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (c >= 0x80) {
      // A well-formed multi-byte sequence is copied as it is. An invalid one is replaced byte by
      // byte, so "\xff\xfe" becomes two replacement characters.
      const std::size_t n = utf8_sequence_length(s, i);
      if (n == 0) {
        out.append(kReplacement);
        ++i;
      } else {
        out.append(s.data() + i, n);
        i += n;
      }
      continue;
    }
    switch (c) {
      case '"': out.append("\\\""); break;
      case '\\': out.append("\\\\"); break;
      case '\b': out.append("\\b"); break;
      case '\t': out.append("\\t"); break;
      case '\n': out.append("\\n"); break;
      case '\f': out.append("\\f"); break;
      case '\r': out.append("\\r"); break;
      default:
        out.append("\\u00");
        out.push_back(kHex[c >> 4]);
        out.push_back(kHex[c & 0xF]);
    }
    ++i;
  }
  out.push_back('"');
}

void JsonWriter::separate() {
  if (need_comma_) out_.push_back(',');
}

void JsonWriter::begin_object() {
  separate();
  out_.push_back('{');
  // Cleared so the first member gets no comma before it.
  need_comma_ = false;
}

void JsonWriter::end_object() {
  out_.push_back('}');
  need_comma_ = true;
}

void JsonWriter::begin_array() {
  separate();
  out_.push_back('[');
  need_comma_ = false;
}

void JsonWriter::end_array() {
  out_.push_back(']');
  need_comma_ = true;
}

void JsonWriter::key(std::string_view name) {
  separate();
  append_json_string(out_, name);
  out_.push_back(':');
  // Cleared so the value after a key gets no comma.
  need_comma_ = false;
}

void JsonWriter::string(std::string_view text) {
  separate();
  append_json_string(out_, text);
  need_comma_ = true;
}

void JsonWriter::integer(std::int64_t v) {
  separate();
  // 24 bytes hold INT64_MIN, which is 20 characters.
  char buf[24];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  out_.append(buf, r.ptr);
  need_comma_ = true;
}

void JsonWriter::real(double v) {
  separate();
  // Set before the early return, so a null written for a non-finite value also counts as a value.
  need_comma_ = true;
  if (!std::isfinite(v)) {
    out_.append("null");
    return;
  }
  char buf[32];
  // Without a format argument, to_chars writes the shortest text that reads back exactly: 5.0
  // gives "5", 1e20 gives "1e+20".
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  const std::string_view text(buf, static_cast<std::size_t>(r.ptr - buf));
  out_.append(text);
  // Only text with neither point nor exponent gets ".0": "5" becomes "5.0", "-3" becomes "-3.0".
  if (text.find_first_of(".e") == std::string_view::npos) out_.append(".0");
}

void JsonWriter::boolean(bool v) {
  separate();
  out_.append(v ? "true" : "false");
  need_comma_ = true;
}

void JsonWriter::null() {
  separate();
  out_.append("null");
  need_comma_ = true;
}

void JsonWriter::optional_string(const std::optional<std::string>& text) {
  if (text)
    string(*text);
  else
    null();
}

// The text is appended unchecked; it must already be one complete JSON value.
void JsonWriter::raw(std::string_view json) {
  separate();
  out_.append(json);
  need_comma_ = true;
}

}  // namespace cr
