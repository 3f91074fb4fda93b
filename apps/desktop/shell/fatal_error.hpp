#pragma once
// Broken invariants: reported to the standard error stream and to
// "cantoradiant-panic.log" in the temporary folder, then the process ends at once.
#include <filesystem>
#include <source_location>
#include <string>
#include <string_view>

namespace cr::desktop {

// "cantoradiant panic: panicked at <file>:<line>:<column>:\n<message>"
// (without the ":\n<message>" part when the message is empty).
std::string format_panic(std::string_view message, const std::source_location& where);

// Installs the process-wide handler: the temporary folder of the panic log,
// std::set_terminate, so that an exception escaping any thread ends there too,
// and the libraries' panic handler, so that their broken invariants do.
void install_fatal_error_hook(const std::filesystem::path& temp_dir);

// Reports and terminates (fail-fast, no unwinding, no destructors).
[[noreturn]] void fatal_error(std::string_view message,
                              const std::source_location& where = std::source_location::current());

}  // namespace cr::desktop

#define CR_INVARIANT(cond, message)                             \
  do {                                                          \
    if (!(cond)) ::cr::desktop::fatal_error((message));          \
  } while (0)
