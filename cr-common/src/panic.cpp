/*
 * Ends the program on an unrecoverable error. It first calls the handler set_panic_handler
 * installed, if there is one, then prints "file:line: message" to stderr and aborts.
 */
#include "cr/common/panic.hpp"

#include <cstdio>
#include <cstdlib>

namespace cr {
namespace {

PanicHandler g_handler = nullptr;

}  // namespace

void set_panic_handler(PanicHandler handler) { g_handler = handler; }

void panic(std::string_view message, const std::source_location& where) {
  if (g_handler) g_handler(message, where);
  // %.*s prints exactly the view's length, because a string_view need not end in a null byte.
  std::fprintf(stderr, "%s:%u: %.*s\n", where.file_name(), static_cast<unsigned>(where.line()),
               static_cast<int>(message.size()), message.data());
  std::abort();
}

}  // namespace cr
