#pragma once
// The libvips functions that thumbnails use, taken from the library when the first
// thumbnail is made: linked into the program, libvips and the image libraries it
// brings add tens of milliseconds to every start.
#include <vips/vips.h>

#include <string>

#include "cr/common/expected.hpp"

namespace cr::desktop {

// X(field, function) for each function used.
#define CR_VIPS_FUNCTIONS(X)                                                                           \
  X(init, vips_init)                                                                                   \
  X(cache_set_max, vips_cache_set_max)                                                                 \
  X(operation_block_set, vips_operation_block_set)                                                     \
  X(error_buffer, vips_error_buffer)                                                                   \
  X(error_clear, vips_error_clear)                                                                     \
  X(image_new_from_memory_copy, vips_image_new_from_memory_copy)                                       \
  X(pngload, vips_pngload)                                                                             \
  X(jpegload, vips_jpegload)                                                                           \
  X(gifload, vips_gifload)                                                                             \
  X(webpload, vips_webpload)                                                                           \
  X(image_get_width, vips_image_get_width)                                                             \
  X(image_get_height, vips_image_get_height)                                                           \
  X(image_get_bands, vips_image_get_bands)                                                             \
  X(image_get_format, vips_image_get_format)                                                           \
  X(image_get_interpretation, vips_image_get_interpretation)                                           \
  X(image_hasalpha, vips_image_hasalpha)                                                               \
  X(premultiply, vips_premultiply)                                                                     \
  X(unpremultiply, vips_unpremultiply)                                                                 \
  X(resize, vips_resize)                                                                               \
  X(cast, vips_cast)                                                                                   \
  X(gravity, vips_gravity)                                                                             \
  X(colourspace, vips_colourspace)                                                                     \
  X(pngsave, vips_pngsave)                                                                             \
  X(object_unref, g_object_unref)

struct VipsApi {
#define CR_VIPS_FIELD(field, function) decltype(&::function) field = nullptr;
  CR_VIPS_FUNCTIONS(CR_VIPS_FIELD)
#undef CR_VIPS_FIELD
};

// Opened once, and started with every loader but the five we decode blocked; the
// loader's message when libvips or one of the functions is missing.
const Expected<VipsApi, std::string>& vips_api();

}  // namespace cr::desktop
