#pragma once
// Broken invariants found by the libraries. The program installs its
// fatal-error handler here, so that they end like its own; until then the
// message goes to the standard error stream and the process aborts.
#include <source_location>
#include <string_view>

namespace cr {

// Must not return.
using PanicHandler = void (*)(std::string_view message, const std::source_location& where);

// Set once, before other threads start.
void set_panic_handler(PanicHandler handler);

[[noreturn]] void panic(std::string_view message, const std::source_location& where = std::source_location::current());

}  // namespace cr
