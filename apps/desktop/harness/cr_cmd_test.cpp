// The harness as a process: command lines in, one answer line each out.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "cr/common/json.hpp"
#include "testing/temp_dir.hpp"

namespace cr {
namespace {

std::vector<std::string> run_cr_cmd(const testing::TempDir& dir, const std::string& input, int* status) {
  std::ofstream(dir / "in.txt") << input;
  std::string cmd = std::string(CR_BINARY_DIR) + "/cr-cmd --data " + (dir / "data").string() + " < " +
                    (dir / "in.txt").string() + " > " + (dir / "out.txt").string();
  *status = std::system(cmd.c_str());
  std::ifstream out(dir / "out.txt");
  std::vector<std::string> lines;
  for (std::string l; std::getline(out, l);) lines.push_back(l);
  return lines;
}

TEST(CrCmd, AnswersEachLineThroughTheDispatcher) {
  testing::TempDir dir;
  int status = -1;
  auto lines = run_cr_cmd(dir,
                          "{\"cmd\":\"app:info\"}\n"
                          "{\"cmd\":\"debug:log\",\"args\":{\"message\":\"from harness\"}}\n"
                          "{\"cmd\":\"nope:nothing\",\"id\":4}\n"
                          "{\"cmd\":\"debug:log\",\"args\":{}}\n"
                          "not json\n",
                          &status);
  EXPECT_EQ(status, 0);
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0], R"({"ok":true,"value":{"platform":"linux","version":"0.1.6"}})");
  EXPECT_EQ(lines[1], R"({"ok":true,"value":null})");
  EXPECT_EQ(lines[2], R"({"id":4,"ok":false,"error":"command `nope:nothing` not found"})");
  EXPECT_EQ(lines[3].rfind(R"({"ok":false,"error":"argument `message` of command `debug:log`)", 0), 0u);
  EXPECT_EQ(lines[4].rfind(R"({"ok":false,"error":)", 0), 0u);

  std::ifstream log(dir / "data" / "cantoradiant.log");
  std::stringstream s;
  s << log.rdbuf();
  EXPECT_NE(s.str().find("] from harness\n"), std::string::npos);
  EXPECT_TRUE(std::filesystem::exists(dir / "data" / "cantoradiant.db"));
}

TEST(CrCmd, RefusesWithoutADataFolder) {
  int status = std::system((std::string(CR_BINARY_DIR) + "/cr-cmd 2>/dev/null").c_str());
  EXPECT_NE(status, 0);
}

}  // namespace
}  // namespace cr
