/*
 * Builds the phone connection JSON; only the first URL is drawn as a QR code, and a QR failure
 * fails the whole result.
 */
#include "remote/remote_info.hpp"

#include "remote/local_addresses.hpp"
#include "remote/qr_svg.hpp"

namespace cr::desktop {

Expected<Json, std::string> remote_info_json(std::uint16_t port,
                                             const std::vector<std::string>& addresses) {
  const auto urls = phone_urls(addresses, port);
  // Stays null when there is no address, so the qrSvg key is always present.
  Json qr = nullptr;
  if (!urls.empty()) {
    CR_ASSIGN(std::string svg, qr_svg(urls.front()));
    qr = std::move(svg);
  }
  Json out = Json::object();
  out["port"] = port;
  out["addresses"] = addresses;
  out["urls"] = urls;
  out["qrSvg"] = std::move(qr);
  return out;
}

}  // namespace cr::desktop
