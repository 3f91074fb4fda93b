#pragma once
// The program's built-in configuration: identity, the pages' content-security
// policy, the windows, their icon and the embedded page set. Fixed when the program is built.
#include <span>
#include <string>
#include <string_view>

#include "config/page_set.hpp"
#include "config/window_icon.hpp"

namespace cr::desktop {

struct AppContext {
  std::string_view product_name;
  std::string_view identifier;
  std::string_view version;
  std::string_view package_name;
  std::string_view description;
  // The policy of every page, without the script hashes.
  std::string csp;
  // The policy sent with an HTML page: the script hashes added to script-src.
  std::string html_csp;
  std::span<const std::string_view> window_labels;
  // Every window's icon, kWindowIconSize pixels square, straight RGBA.
  std::span<const std::uint8_t> window_icon;
  PageSet pages;
};

AppContext build_app_context(const PageSet& pages);

}  // namespace cr::desktop
