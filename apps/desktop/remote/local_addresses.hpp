#pragma once
// The machine's IPv4 addresses that phones on the local network can reach.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace cr::desktop {

// One entry of the system's interface list.
struct InterfaceAddress {
  std::string interface_name;
  std::optional<std::array<std::uint8_t, 4>> ipv4;  // none for other families
  bool loopback_interface = false;
};

// Dotted IPv4 addresses in list order: other families, loopback (127.0.0.0/8 or a
// loopback interface) and 0.0.0.0 left out, each address once.
std::vector<std::string> phone_addresses(const std::vector<InterfaceAddress>& interfaces);

// The system's interface list (getifaddrs); empty when it cannot be read.
std::vector<InterfaceAddress> read_interface_addresses();

// "http://" + address + ":" + port + "/" for each address, in order.
std::vector<std::string> phone_urls(const std::vector<std::string>& addresses, std::uint16_t port);

}  // namespace cr::desktop
