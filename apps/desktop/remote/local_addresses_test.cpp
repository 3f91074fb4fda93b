/*
 * Tests the address filter against a table of interface lists, the real system list for its
 * loopback entry, and URL building with boundary ports.
 */
#include "remote/local_addresses.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace cr::desktop {
namespace {

using Bytes = std::array<std::uint8_t, 4>;

// Builds an IPv4 entry; loopback defaults to false, so the 127/8 rows on other interfaces test the
// address check alone.
InterfaceAddress v4(const char* name, Bytes b, bool loopback = false) {
  return {name, b, loopback};
}
// Stands for an entry of another family, such as IPv6 or packet, which has no IPv4 bytes.
InterfaceAddress other(const char* name) { return {name, std::nullopt, false}; }

TEST(PhoneAddresses, KeepsReachableIpv4InOrderOnce) {
  struct Case {
    const char* label;
    std::vector<InterfaceAddress> in;
    std::vector<std::string> want;
  };
  const std::vector<Case> cases = {
      {"empty", {}, {}},
      {"loopback only", {v4("lo", {127, 0, 0, 1}, true)}, {}},
      {"127/8 on another interface", {v4("eth0", {127, 1, 2, 3})}, {}},
      {"loopback interface with another address", {v4("lo", {10, 0, 0, 1}, true)}, {}},
      {"unspecified", {v4("eth0", {0, 0, 0, 0})}, {}},
      {"ipv6 and packet entries", {other("eth0"), other("wlan0")}, {}},
      {"order of the list",
       {v4("lo", {127, 0, 0, 1}, true), v4("wlan0", {192, 168, 1, 23}), other("wlan0"),
        v4("eth0", {10, 0, 0, 5})},
       {"192.168.1.23", "10.0.0.5"}},
      {"duplicates removed, first kept",
       {v4("eth0", {10, 0, 0, 5}), v4("br0", {172, 17, 0, 1}), v4("eth0:1", {10, 0, 0, 5})},
       {"10.0.0.5", "172.17.0.1"}},
      {"full octets", {v4("eth0", {255, 255, 255, 254})}, {"255.255.255.254"}},
  };
  // The label is streamed into the failure message, so a failing row names its case.
  for (const auto& c : cases) EXPECT_EQ(phone_addresses(c.in), c.want) << c.label;
}

TEST(PhoneAddresses, SystemListHasTheLoopbackInterface) {
  const auto list = read_interface_addresses();
  auto lo = std::find_if(list.begin(), list.end(), [](const InterfaceAddress& a) {
    return a.ipv4 && *a.ipv4 == Bytes{127, 0, 0, 1};
  });
  ASSERT_NE(lo, list.end());
  EXPECT_TRUE(lo->loopback_interface);
  // rfind at position 0 tests for a prefix: a result of 0 would mean an address starting with
  // "127." got through.
  for (const auto& a : phone_addresses(list)) EXPECT_NE(a.rfind("127.", 0), 0u) << a;
}

TEST(PhoneUrls, OneUrlPerAddressWithThePort) {
  EXPECT_EQ(phone_urls({"192.168.1.23", "10.0.0.5"}, 4319),
            (std::vector<std::string>{"http://192.168.1.23:4319/", "http://10.0.0.5:4319/"}));
  EXPECT_EQ(phone_urls({"10.0.0.5"}, 65535), std::vector<std::string>{"http://10.0.0.5:65535/"});
  EXPECT_TRUE(phone_urls({}, 5000).empty());
}

}  // namespace
}  // namespace cr::desktop
