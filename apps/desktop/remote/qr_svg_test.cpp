#include "remote/qr_svg.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>

#include "testing/run_command.hpp"
#include "testing/temp_dir.hpp"

namespace cr::desktop {
namespace {

// Renders the markup and reads it back with a barcode scanner.
std::string decode_svg(const std::string& svg) {
  testing::TempDir dir;
  std::ofstream(dir / "code.svg") << svg;
  auto render = testing::run_command("rsvg-convert -z 2 -o '" + (dir / "code.png").string() +
                                     "' '" + (dir / "code.svg").string() + "' 2>&1");
  EXPECT_EQ(render.status, 0) << render.output;
  auto scan = testing::run_command("zbarimg -q --raw '" + (dir / "code.png").string() + "' 2>/dev/null");
  EXPECT_EQ(scan.status, 0) << scan.output;
  if (!scan.output.empty() && scan.output.back() == '\n') scan.output.pop_back();
  return scan.output;
}

struct Geometry {
  int side = 0;       // width, height and view box side in pixels
  int module = 0;     // pixels per module
  int dark = 0;       // squares in the path
  bool rect_first = false;
};

Geometry geometry(const std::string& svg) {
  Geometry g;
  std::smatch m;
  const std::regex head(
      R"re(^<\?xml version="1\.0" standalone="yes"\?><svg xmlns="http://www\.w3\.org/2000/svg" version="1\.1" width="(\d+)" height="(\d+)" viewBox="0 0 (\d+) (\d+)" shape-rendering="crispEdges"><rect x="0" y="0" width="(\d+)" height="(\d+)" fill="#ffffff"/><path fill="#0b0e14" d="([^"]*)"/></svg>$)re");
  if (!std::regex_match(svg, m, head)) return g;
  g.side = std::stoi(m[1]);
  g.rect_first = true;
  for (int i = 2; i <= 6; ++i)
    if (std::stoi(m[i]) != g.side) g.side = -1;
  const std::string d = m[7];
  const std::regex square(R"re(M(\d+) (\d+)h(\d+)v(\d+)h-(\d+)z)re");
  auto it = std::sregex_iterator(d.begin(), d.end(), square);
  std::size_t covered = 0;
  for (; it != std::sregex_iterator(); ++it) {
    const auto& sq = *it;
    if (g.dark == 0) g.module = std::stoi(sq[3]);
    // The top-left finder pattern makes the first dark module sit at the quiet zone's edge.
    if (g.dark == 0 && (std::stoi(sq[1]) != 4 * g.module || std::stoi(sq[2]) != 4 * g.module)) g.module = -1;
    if (std::stoi(sq[3]) != g.module || std::stoi(sq[4]) != g.module || std::stoi(sq[5]) != g.module)
      g.module = -1;
    ++g.dark;
    covered += static_cast<std::size_t>(sq.length());
  }
  if (covered != d.size()) g.dark = -1;
  return g;
}

TEST(QrSvg, DecodesToExactlyTheText) {
  for (std::string url : {"http://192.168.100.200:4319/", "http://255.255.255.255:65535/",
                          "http://10.0.0.5:4319/", "https://example.test/a?b=c&d=%20e"}) {
    auto svg = qr_svg(url);
    ASSERT_TRUE(svg) << svg.error();
    EXPECT_EQ(decode_svg(*svg), url);
  }
}

TEST(QrSvg, SizeFollowsTheModuleRule) {
  struct Case {
    std::string text;
    int version;  // smallest version at level M
  };
  const std::vector<Case> cases = {
      {"http://192.168.100.200:4319/", 2},  // 28 characters
      {"http://255.255.255.255:65535/", 2},  // the longest phone URL
      {"http://1.2.3.4:80/", 2},     // 134 bits, one more than version 1-M holds
      {"HTTP://EXAMPLE.TEST/", 1},   // 20 alphanumerics: version 1-M's capacity
      {std::string(60, 'a'), 4},     // bytes: version 4-M holds 62, 3-M 42
      {std::string(200, '7'), 5},    // digits: 681 bits; version 5-M holds 688
  };
  for (const auto& c : cases) {
    auto svg = qr_svg(c.text);
    ASSERT_TRUE(svg) << svg.error();
    Geometry g = geometry(*svg);
    ASSERT_TRUE(g.rect_first) << *svg;
    ASSERT_GT(g.module, 0) << c.text;
    ASSERT_GT(g.dark, 0) << c.text;
    const int n = 17 + 4 * c.version;
    const int s = (200 + n + 8 - 1) / (n + 8);
    EXPECT_EQ(g.module, s) << c.text;
    EXPECT_EQ(g.side, (n + 8) * s) << c.text;
    EXPECT_GE(g.side, 200);
    EXPECT_LT(g.side - (n + 8), 200) << "not the smallest multiple";
  }
  EXPECT_EQ(geometry(*qr_svg("http://192.168.100.200:4319/")).side, 231);
}

TEST(QrSvg, TooMuchDataIsAnError) {
  auto svg = qr_svg(std::string(3000, 'x'));
  ASSERT_FALSE(svg);
  EXPECT_FALSE(svg.error().empty());
}

}  // namespace
}  // namespace cr::desktop
