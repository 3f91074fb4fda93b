/*
 * Checks which bytes percent_encode_byte keeps and that a path with spaces, an apostrophe and a
 * UTF-8 letter is encoded byte by byte. Also checks that copy_seed_file replaces an existing
 * target and reports a failed copy.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "cr/db/seed.hpp"
#include "testing/temp_dir.hpp"

namespace cr::db {
namespace {

TEST(PercentEncodeByte, KeepsUnreservedPathCharactersAndEncodesTheRest) {
  struct Case {
    unsigned char byte;
    const char* text;
  };
  const Case cases[] = {{'a', "a"},     {'Z', "Z"},     {'7', "7"},     {'-', "-"},     {'.', "."},
                        {'/', "/"},     {':', ":"},     {'_', "_"},     {'~', "~"},     {' ', "%20"},
                        {'\'', "%27"},  {'%', "%25"},   {'?', "%3F"},   {'#', "%23"},   {'&', "%26"},
                        {'\\', "%5C"},  {0x00, "%00"},  {0xC3, "%C3"},  {0xFF, "%FF"},  {0x7F, "%7F"}};
  for (const auto& c : cases) EXPECT_EQ(percent_encode_byte(c.byte), c.text) << int(c.byte);
  // The ñ is two UTF-8 bytes, so it becomes two escapes, %C3%B1, while the slashes stay.
  EXPECT_EQ(percent_encode_path("/opt/My Seeds/Señal's/bibles.db"), "/opt/My%20Seeds/Se%C3%B1al%27s/bibles.db");
}

std::string read(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST(CopySeedFile, ReplacesAnExistingFileAndReportsTheSystemFailure) {
  testing::TempDir dir;
  std::ofstream(dir / "from") << "new contents";
  // The old target is longer than the new contents, so the result shows the file was replaced
  // whole and not written over in place.
  std::ofstream(dir / "to") << "old contents that are longer";
  ASSERT_TRUE(copy_seed_file(dir / "from", dir / "to"));
  EXPECT_EQ(read(dir / "to"), "new contents");

  auto missing = copy_seed_file(dir / "absent", dir / "to2");
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error().message, "No such file or directory");
  // The copy must fail and must not create the missing parent folder.
  auto no_folder = copy_seed_file(dir / "from", dir / "no-such-folder" / "to");
  ASSERT_FALSE(no_folder);
  EXPECT_FALSE(std::filesystem::exists(dir / "no-such-folder"));
}

}  // namespace
}  // namespace cr::db
