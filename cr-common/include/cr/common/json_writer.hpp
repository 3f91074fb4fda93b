#pragma once
// Compact JSON written straight into a text buffer, keys in the order the caller
// writes them: for records whose wire form is fixed and written often.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace cr {

class JsonWriter {
 public:
  explicit JsonWriter(std::string& out) : out_(out) {}

  void begin_object();
  void end_object();
  void begin_array();
  void end_array();
  void key(std::string_view name);

  void string(std::string_view text);
  void integer(std::int64_t v);
  // Shortest text that reads back as the same value, always with a fraction
  // part or exponent (5.0, not 5); a non-finite value is written as null.
  void real(double v);
  void boolean(bool v);
  void null();
  void optional_string(const std::optional<std::string>& text);
  // A value that is already JSON text.
  void raw(std::string_view json);

  std::string& out() { return out_; }

 private:
  void separate();

  std::string& out_;
  bool need_comma_ = false;
};

// `text` as a quoted JSON string: only the quotation mark, the reverse solidus and
// control characters are escaped; invalid UTF-8 becomes U+FFFD.
void append_json_string(std::string& out, std::string_view text);

}  // namespace cr
