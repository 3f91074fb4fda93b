/*
 * Builds the fixed AppContext from the program's identity constants and the given page set.
 * policy() makes two content-security policies from it: one with an empty hash list, and one for
 * HTML pages that appends each page-set script hash to script-src.
 */
#include "config/app_context.hpp"

#include "shell/identity.hpp"

namespace cr::desktop {
namespace {

std::string policy(std::span<const std::string_view> script_hashes) {
  std::string script_src = "script-src 'self'";
  for (auto h : script_hashes) script_src.append(" ").append(h);
  return "default-src 'self'; " + script_src +
         "; style-src 'self' 'unsafe-inline'; font-src 'self' data:; "
         "img-src 'self' data: blob: http://127.0.0.1:4319; media-src http://127.0.0.1:4319 blob:; "
         "connect-src 'self' http://127.0.0.1:4319 ws://127.0.0.1:4319 " +
         std::string(kPageOrigin);
}

}  // namespace

AppContext build_app_context(const PageSet& pages) {
  return AppContext{kProductName, kAppIdentifier, kVersion,       kPackageName,
                    kDescription, policy({}),     policy(pages.script_hashes), kWindowLabels,
                    kWindowIconRgba, pages};
}

}  // namespace cr::desktop
