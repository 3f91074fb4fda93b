/*
 * Table-driven checks of decode_base64. One table lists texts that must decode to given bytes,
 * covering each padding length and both symbol characters. The other lists texts that must fail
 * with an exact message, which fixes both the wording and the reported offsets.
 */
#include "cr/common/base64.hpp"

#include <gtest/gtest.h>

namespace cr {
namespace {

TEST(Base64, DecodesEveryPaddingLength) {
  struct Case {
    std::string_view text;
    std::string bytes;
  };
  // "+/8A" uses sextets 62 and 63 and decodes to a NUL byte, so its expected bytes are built with
  // an explicit length of 3.
  for (const Case& c : {Case{"", ""}, Case{"Zg==", "f"}, Case{"Zm8=", "fo"}, Case{"Zm9v", "foo"},
                        Case{"Zm9vYmFy", "foobar"}, Case{"+/8A", std::string("\xfb\xff\x00", 3)}}) {
    auto r = decode_base64(c.text);
    ASSERT_TRUE(r) << c.text << ": " << r.error();
    EXPECT_EQ(*r, c.bytes) << c.text;
  }
}

TEST(Base64, RefusesWhatTheStrictFormForbids) {
  struct Case {
    std::string_view text, error;
  };
  for (const Case& c : {
           // "Zh==" fails at offset 1 because 'h' leaves nonzero bits past the one byte.
           // "Zg==Zg==" fails at offset 2 because padding counts only at the end. The data URL
           // fails on its length before any character is read.
           Case{"Zg", "Base64 text length 2 is not a multiple of 4"},
           Case{"Zh==", "stray bits in the last Base64 character at offset 1"},
           Case{"Zm9=", "stray bits in the last Base64 character at offset 2"},
           Case{"Zg=a", "invalid Base64 character at offset 2"},
           Case{"Z===", "invalid Base64 character at offset 1"},
           Case{"====", "invalid Base64 character at offset 0"},
           Case{"Zg==Zg==", "invalid Base64 character at offset 2"},
           Case{"Zm 9", "invalid Base64 character at offset 2"},
           Case{"Zm-_", "invalid Base64 character at offset 2"},
           Case{"data:image/png;base64,iVBO", "Base64 text length 26 is not a multiple of 4"},
       }) {
    auto r = decode_base64(c.text);
    ASSERT_FALSE(r) << c.text;
    EXPECT_EQ(r.error(), c.error) << c.text;
  }
}

}  // namespace
}  // namespace cr
