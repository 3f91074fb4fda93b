/*
 * Tests the JSON text writer against exact expected text: string escaping with invalid UTF-8
 * replaced, number formatting for reals, and comma placement in nested containers. Escaped strings
 * are also parsed back with the strict parser, so each expected form is checked to be valid JSON.
 */
#include "cr/common/json_writer.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "cr/common/json.hpp"

namespace cr {
namespace {

// Only the quote, the backslash and control bytes below 0x20 get escapes; DEL, the slash and
// well-formed multibyte UTF-8 pass through unchanged. Each rejected byte becomes U+FFFD (EF BF
// BD): the overlong "\xC0\xAF" gives two, the three-byte surrogate gives three, and the four bytes
// after lead F5 give four.
TEST(JsonTextWriter, EscapesOnlyWhatJsonRequires) {
  struct Case {
    std::string text;
    std::string want;
  };
  const std::vector<Case> cases = {
      {"plain", "\"plain\""},
      {"", "\"\""},
      {"say \"hi\"\nnow", "\"say \\\"hi\\\"\\nnow\""},
      {"back\\slash/", "\"back\\\\slash/\""},
      {"\b\t\f\r", "\"\\b\\t\\f\\r\""},
      {std::string("\x01\x1f\x00", 3), "\"\\u0001\\u001f\\u0000\""},
      {"\x7f", "\"\x7f\""},
      {"Jes\xC3\xBA \xE2\x80\x94 \xF0\x9F\x8E\xB5", "\"Jes\xC3\xBA \xE2\x80\x94 \xF0\x9F\x8E\xB5\""},
      // invalid UTF-8: a stray continuation byte, a cut sequence, an overlong
      // form, a surrogate, a lead byte past U+10FFFF
      {"a\x80z", "\"a\xEF\xBF\xBDz\""},
      {"a\xC3", "\"a\xEF\xBF\xBD\""},
      {"\xC0\xAF", "\"\xEF\xBF\xBD\xEF\xBF\xBD\""},
      {"\xED\xA0\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},
      {"\xF5\x80\x80\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string out;
    append_json_string(out, c.text);
    EXPECT_EQ(out, c.want);
    // Parsing the output back shows that every escape produced is one JSON accepts.
    EXPECT_TRUE(parse_json_strict(out)) << "not readable JSON: " << out;
  }
}

// Whole values keep ".0" so they read back as reals, and the digits are the shortest that
// round-trip (1/3 needs 16). Infinity and NaN have no JSON form and become null.
TEST(JsonTextWriter, RealsKeepAFractionAndReadBackExactly) {
  struct Case {
    double v;
    std::string want;
  };
  const std::vector<Case> cases = {
      {5.0, "5.0"},
      {0.0, "0.0"},
      {-3.0, "-3.0"},
      {2.5, "2.5"},
      {0.1, "0.1"},
      {1.0 / 3.0, "0.3333333333333333"},
      {1e300, "1e+300"},
      {std::numeric_limits<double>::infinity(), "null"},
      {std::nan(""), "null"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.want);
    std::string out;
    JsonWriter(out).real(c.v);
    EXPECT_EQ(out, c.want);
    // Only finite values are read back, since "null" holds no number.
    if (std::isfinite(c.v)) {
      EXPECT_EQ(std::stod(out), c.v);
    }
  }
}

// Commas go only between siblings, so empty {} and [] stay empty. raw() inserts its text
// unchanged, and INT64_MIN prints its full magnitude without overflowing.
TEST(JsonTextWriter, SeparatesValuesInNestedContainers) {
  std::string out;
  JsonWriter w(out);
  w.begin_object();
  w.key("a");
  w.begin_array();
  w.integer(-1);
  w.begin_object();
  w.end_object();
  w.begin_array();
  w.end_array();
  w.null();
  w.end_array();
  w.key("b");
  w.optional_string(std::nullopt);
  w.key("c");
  w.optional_string("x");
  w.key("d");
  w.boolean(false);
  w.key("e");
  w.raw("{\"k\":1}");
  w.key("f");
  w.integer(INT64_MIN);
  w.end_object();
  EXPECT_EQ(out, "{\"a\":[-1,{},[],null],\"b\":null,\"c\":\"x\",\"d\":false,\"e\":{\"k\":1},"
                 "\"f\":-9223372036854775808}");
}

}  // namespace
}  // namespace cr
