/*
 * Tests copy_to_new_file. A copy must hold every byte of the source and report its byte count. An
 * existing destination, even a dangling symlink, is refused and left untouched. Sources that are
 * not regular files fail at once without creating the destination, and a read that fails partway
 * leaves no file behind.
 */
#include "media/copy_file.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <sys/stat.h>

#include "testing/temp_dir.hpp"

namespace cr::desktop {
namespace {

namespace fs = std::filesystem;

// Reads the file in binary mode into a string, so contents with zero bytes compare exactly.
std::string read_file(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

TEST(CopyToNewFile, CopiesAllBytes) {
  testing::TempDir dir;
  std::string content(3'000'000, '\0');
  // Byte i is i*7 % 251. For example, i = 40 gives 280 % 251 = 29, and a zero byte falls at every
  // multiple of 251, so zero bytes inside the data must survive the copy.
  for (std::size_t i = 0; i < content.size(); ++i) content[i] = static_cast<char>(i * 7 % 251);
  std::ofstream(dir / "src.jpg", std::ios::binary) << content;
  auto copied = copy_to_new_file(dir / "src.jpg", dir / "dst.jpg");
  ASSERT_TRUE(copied) << copied.error();
  EXPECT_EQ(*copied, content.size());
  EXPECT_EQ(read_file(dir / "dst.jpg"), content);

  // An empty source must still create the destination and report 0 bytes.
  std::ofstream(dir / "empty.png", std::ios::binary).flush();
  auto empty = copy_to_new_file(dir / "empty.png", dir / "empty-copy.png");
  ASSERT_TRUE(empty) << empty.error();
  EXPECT_EQ(*empty, 0u);
  EXPECT_TRUE(fs::exists(dir / "empty-copy.png"));
}

TEST(CopyToNewFile, NeverOverwrites) {
  testing::TempDir dir;
  std::ofstream(dir / "src.png") << "new";
  std::ofstream(dir / "dst.png") << "old";
  EXPECT_FALSE(copy_to_new_file(dir / "src.png", dir / "dst.png"));
  EXPECT_EQ(read_file(dir / "dst.png"), "old");
  fs::create_symlink(dir / "elsewhere.png", dir / "link.png");  // dangling link: still refused
  EXPECT_FALSE(copy_to_new_file(dir / "src.png", dir / "link.png"));
  // The copy must not follow the link and create its target.
  EXPECT_FALSE(fs::exists(dir / "elsewhere.png"));
}

TEST(CopyToNewFile, RefusesWhatIsNotARegularFileWithoutWaiting) {
  testing::TempDir dir;
  ASSERT_EQ(mkfifo((dir / "x.mp4").c_str(), 0600), 0);  // opening it for reading would block
  fs::create_directory(dir / "folder.png");
  // A FIFO, a directory, a character device and a path that does not exist are each refused, and
  // the destination must never appear.
  for (const fs::path& source : {dir / "x.mp4", dir / "folder.png", fs::path("/dev/null"), dir / "missing.png"}) {
    auto r = copy_to_new_file(source, dir / "dst");
    EXPECT_FALSE(r) << source;
    EXPECT_FALSE(fs::exists(dir / "dst")) << source;
  }
}

TEST(CopyToNewFile, RemovesAPartialCopy) {
  testing::TempDir dir;
  // A regular file whose reading fails: the process memory at address 0.
  auto r = copy_to_new_file("/proc/self/mem", dir / "dst.png");
  ASSERT_FALSE(r);
  EXPECT_FALSE(fs::exists(dir / "dst.png"));
}

}  // namespace
}  // namespace cr::desktop
