/*
 * Checks the key order and values of the phone connection JSON, and the case with no address.
 */
#include "remote/remote_info.hpp"

#include <gtest/gtest.h>

#include "remote/qr_svg.hpp"

namespace cr::desktop {
namespace {

TEST(RemoteInfo, TwoAddressesGiveTwoUrlsAndTheFirstOnesCode) {
  auto info = remote_info_json(4319, {"192.168.1.23", "10.0.0.5"});
  ASSERT_TRUE(info) << info.error();
  std::vector<std::string> keys;
  // Keys are collected in iteration order, which checks that the object keeps insertion order
  // rather than sorted order.
  for (const auto& [key, value] : info->items()) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"port", "addresses", "urls", "qrSvg"}));
  EXPECT_EQ((*info)["port"], 4319);
  EXPECT_EQ((*info)["addresses"], Json::parse(R"(["192.168.1.23","10.0.0.5"])"));
  EXPECT_EQ((*info)["urls"], Json::parse(R"(["http://192.168.1.23:4319/","http://10.0.0.5:4319/"])"));
  // Compared with a fresh encoding of the first URL only, since the second address never reaches
  // the code.
  EXPECT_EQ((*info)["qrSvg"], *qr_svg("http://192.168.1.23:4319/"));
}

TEST(RemoteInfo, NoAddressStillGivesThePort) {
  auto info = remote_info_json(5000, {});
  ASSERT_TRUE(info) << info.error();
  EXPECT_EQ(dump_json(*info), R"({"port":5000,"addresses":[],"urls":[],"qrSvg":null})");
}

}  // namespace
}  // namespace cr::desktop
