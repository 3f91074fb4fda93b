#include "cr/common/shared_library.hpp"

#include <dlfcn.h>

namespace cr {
namespace {

std::string loader_message(const char* fallback) {
  const char* message = dlerror();
  return message ? message : fallback;
}

}  // namespace

Expected<void*, std::string> open_shared_library(const char* soname) {
  // Its own dependencies stay out of the program's global symbol scope.
  void* library = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
  if (!library) return unexpected(loader_message(soname));
  return library;
}

Expected<void*, std::string> library_symbol(void* library, const char* name) {
  dlerror();
  void* symbol = dlsym(library, name);
  if (!symbol) return unexpected(loader_message(name));
  return symbol;
}

}  // namespace cr
