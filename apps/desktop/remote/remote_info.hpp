#pragma once
// The phone connection information: port, addresses, URLs and the first URL's QR code.
#include <cstdint>
#include <string>
#include <vector>

#include "cr/common/expected.hpp"
#include "cr/common/json.hpp"

namespace cr::desktop {

// {"port", "addresses", "urls", "qrSvg"}; qrSvg is null without an address.
Expected<Json, std::string> remote_info_json(std::uint16_t port,
                                             const std::vector<std::string>& addresses);

}  // namespace cr::desktop
