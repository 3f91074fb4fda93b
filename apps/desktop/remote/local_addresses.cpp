/*
 * Turns the system's interface list into the dotted IPv4 addresses and URLs that phones on the
 * local network can use. read_interface_addresses copies getifaddrs entries into InterfaceAddress
 * values, phone_addresses filters and deduplicates them, and phone_urls adds the scheme and port
 * to each one.
 */
#include "remote/local_addresses.hpp"

#include <algorithm>
#include <cstring>

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

namespace cr::desktop {

std::vector<std::string> phone_addresses(const std::vector<InterfaceAddress>& interfaces) {
  std::vector<std::string> out;
  for (const auto& entry : interfaces) {
    if (!entry.ipv4 || entry.loopback_interface) continue;
    const auto& a = *entry.ipv4;
    if (a[0] == 127 || (a[0] == 0 && a[1] == 0 && a[2] == 0 && a[3] == 0)) continue;
    std::string text = std::to_string(a[0]) + "." + std::to_string(a[1]) + "." +
                       std::to_string(a[2]) + "." + std::to_string(a[3]);
    if (std::find(out.begin(), out.end(), text) == out.end()) out.push_back(std::move(text));
  }
  return out;
}

std::vector<InterfaceAddress> read_interface_addresses() {
  std::vector<InterfaceAddress> out;
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return out;
  for (const ifaddrs* it = list; it != nullptr; it = it->ifa_next) {
    InterfaceAddress entry;
    entry.interface_name = it->ifa_name ? it->ifa_name : "";
    entry.loopback_interface = (it->ifa_flags & IFF_LOOPBACK) != 0;
    if (it->ifa_addr != nullptr && it->ifa_addr->sa_family == AF_INET) {
      sockaddr_in sin;
      std::memcpy(&sin, it->ifa_addr, sizeof sin);
      std::array<std::uint8_t, 4> bytes;
      std::memcpy(bytes.data(), &sin.sin_addr.s_addr, 4);  // network order: first octet first
      entry.ipv4 = bytes;
    }
    // Entries without an IPv4 address are kept with ipv4 empty, so the result follows the system
    // list entry for entry.
    out.push_back(std::move(entry));
  }
  freeifaddrs(list);
  return out;
}

std::vector<std::string> phone_urls(const std::vector<std::string>& addresses, std::uint16_t port) {
  std::vector<std::string> out;
  out.reserve(addresses.size());
  for (const auto& a : addresses) out.push_back("http://" + a + ":" + std::to_string(port) + "/");
  return out;
}

}  // namespace cr::desktop
