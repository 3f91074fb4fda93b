/*
 * Routes uncaught exceptions and library panics into fatal_error, which formats the message with
 * its source location, writes it to stderr, appends it to the panic log once the hook is
 * installed, and aborts.
 */
#include "shell/fatal_error.hpp"

#include <unistd.h>

#include <cstdlib>
#include <exception>

#include "cr/common/log_line.hpp"
#include "cr/common/panic.hpp"

namespace cr::desktop {
namespace {

// Set once before any other thread starts; read only afterwards.
std::filesystem::path g_panic_log;

// Uses raw write, with no stream state; after a short write it goes on with the rest, and on an
// error or a zero-byte write it gives up.
void write_all(int fd, std::string_view s) {
  while (!s.empty()) {
    ssize_t n = ::write(fd, s.data(), s.size());
    if (n <= 0) return;
    s.remove_prefix(static_cast<std::size_t>(n));
  }
}

std::string current_exception_text() {
  std::exception_ptr e = std::current_exception();
  // With no exception in flight, terminate was reached some other way, and the text says so.
  if (!e) return "terminate called without an active exception";
  try {
    std::rethrow_exception(e);
  } catch (const std::exception& ex) {
    return std::string("uncaught exception: ") + ex.what();
  } catch (...) {
    return "uncaught exception of unknown type";
  }
}

[[noreturn]] void on_terminate() {
  fatal_error(current_exception_text());
}

void on_library_panic(std::string_view message, const std::source_location& where) { fatal_error(message, where); }

}  // namespace

std::string format_panic(std::string_view message, const std::source_location& where) {
  std::string s = "cantoradiant panic: panicked at ";
  s.append(where.file_name()).append(":").append(std::to_string(where.line()));
  s.append(":").append(std::to_string(where.column()));
  // For example, message "x" at a.cpp:3:5 gives "cantoradiant panic: panicked at a.cpp:3:5:\nx";
  // with an empty message the text ends after the column.
  if (!message.empty()) s.append(":\n").append(message);
  return s;
}

void install_fatal_error_hook(const std::filesystem::path& temp_dir) {
  g_panic_log = temp_dir / "cantoradiant-panic.log";
  std::set_terminate(on_terminate);
  set_panic_handler(on_library_panic);
}

void fatal_error(std::string_view message, const std::source_location& where) {
  std::string text = format_panic(message, where);
  write_all(STDERR_FILENO, text + "\n");
  if (!g_panic_log.empty()) append_log_line(g_panic_log, text);
  std::abort();
}

}  // namespace cr::desktop
