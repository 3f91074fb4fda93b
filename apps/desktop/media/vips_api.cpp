/*
 * Opens libvips once, on the first call, binding each function listed in CR_VIPS_FUNCTIONS. It
 * then initialises the library, turns off its operation cache, and blocks every file loader except
 * the PNG, JPEG, GIF and WebP ones.
 */
#include "media/vips_api.hpp"

#include "cr/common/shared_library.hpp"

namespace cr::desktop {
namespace {

Expected<VipsApi, std::string> open_vips() {
  CR_ASSIGN(void* library, open_shared_library(CR_VIPS_SONAME));
  VipsApi v;
  std::string error;
#define CR_VIPS_TAKE(field, function) take_function(library, #function, v.field, error);
  CR_VIPS_FUNCTIONS(CR_VIPS_TAKE)
#undef CR_VIPS_TAKE
  if (!error.empty()) return unexpected(std::move(error));
  v.init("cantoradiant");
  v.cache_set_max(0);  // no open files kept behind a deleted asset
  // Blocking the base loader class blocks every loader, so the four are unblocked only after it.
  v.operation_block_set("VipsForeignLoad", TRUE);
  for (const char* allowed : {"VipsForeignLoadPng", "VipsForeignLoadJpeg", "VipsForeignLoadNsgif",
                              "VipsForeignLoadWebp"})
    v.operation_block_set(allowed, FALSE);
  return v;
}

}  // namespace

const Expected<VipsApi, std::string>& vips_api() {
  // A function-local static is initialised once, even with concurrent callers. A failure is kept
  // too, so later calls do not retry.
  static const Expected<VipsApi, std::string> api = open_vips();
  return api;
}

}  // namespace cr::desktop
