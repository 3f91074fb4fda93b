#pragma once
// A shared library opened when it is first needed instead of when the process
// starts: one that brings a long chain of libraries of its own then costs the
// start of the program nothing.
#include <string>
#include <type_traits>

#include "cr/common/expected.hpp"

namespace cr {

// The library's handle, kept open for the life of the process; the loader's
// message when it cannot be opened.
Expected<void*, std::string> open_shared_library(const char* soname);

// The address of the symbol `name` in the library; the loader's message when it
// has none.
Expected<void*, std::string> library_symbol(void* library, const char* name);

// Points `fn` at the library's function `name`. Once `error` holds a message it
// is left alone, so a table of functions is taken in one pass and reports the
// first that is missing.
template <class Fn>
void take_function(void* library, const char* name, Fn& fn, std::string& error) {
  static_assert(std::is_pointer_v<Fn> && std::is_function_v<std::remove_pointer_t<Fn>>);
  if (!error.empty()) return;
  auto symbol = library_symbol(library, name);
  if (symbol)
    fn = reinterpret_cast<Fn>(*symbol);
  else
    error = std::move(symbol).error();
}

}  // namespace cr
