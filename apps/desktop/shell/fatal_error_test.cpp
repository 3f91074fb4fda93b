/*
 * Checks the panic text and, through death tests, that a failed CR_INVARIANT, a library's
 * cr::panic and an exception escaping a thread each end the process with that text on standard
 * error and in the panic log of the folder given to the hook.
 */
#include "shell/fatal_error.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <thread>

#include "cr/common/panic.hpp"
#include "testing/temp_dir.hpp"

namespace cr::desktop {
namespace {

std::string read_file(const std::filesystem::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(FatalError, FormatsLocationAndMessage) {
  auto here = std::source_location::current();
  std::string prefix = std::string("cantoradiant panic: panicked at ") + here.file_name() + ":" +
                       std::to_string(here.line()) + ":" + std::to_string(here.column());
  // The message may span lines: everything after the first ":\n" is kept as given.
  EXPECT_EQ(format_panic("first\nsecond", here), prefix + ":\nfirst\nsecond");
  EXPECT_EQ(format_panic("", here), prefix);
}

TEST(FatalErrorDeathTest, BrokenInvariantReportsAndDies) {
  testing::TempDir tmp;
  // EXPECT_DEATH runs the block in a child process, so the hook is installed there; the parent can
  // still read the log the child wrote into tmp.
  EXPECT_DEATH(
      {
        install_fatal_error_hook(tmp.path());
        CR_INVARIANT(1 + 1 == 3, "resource dir");
      },
      "cantoradiant panic: panicked at .*fatal_error_test.cpp:[0-9]+:[0-9]+:\nresource dir");
  std::string log = read_file(tmp / "cantoradiant-panic.log");
  // rfind from position 0 tests that the log entry starts with "[", a bracketed prefix ahead of
  // the panic text.
  EXPECT_EQ(log.rfind("[", 0), 0u) << log;
  EXPECT_NE(log.find("] cantoradiant panic: panicked at "), std::string::npos) << log;
  EXPECT_NE(log.find(":\nresource dir\n"), std::string::npos) << log;
}

TEST(FatalErrorDeathTest, ABrokenInvariantInALibraryReachesTheHook) {
  testing::TempDir tmp;
  EXPECT_DEATH(
      {
        install_fatal_error_hook(tmp.path());
        cr::panic("index 4 outside a list of 2");
      },
      "cantoradiant panic: panicked at .*fatal_error_test.cpp:[0-9]+:[0-9]+:\nindex 4 outside a list of 2");
  EXPECT_NE(read_file(tmp / "cantoradiant-panic.log").find(":\nindex 4 outside a list of 2\n"), std::string::npos);
}

TEST(FatalErrorDeathTest, AnExceptionEscapingAThreadReachesTheHook) {
  testing::TempDir tmp;
  // The regex leaves the location open, and the message is "uncaught exception: " followed by the
  // exception's text.
  EXPECT_DEATH(
      {
        install_fatal_error_hook(tmp.path());
        std::thread([] { throw std::runtime_error("worker failed"); }).join();
      },
      "cantoradiant panic: panicked at .*:\nuncaught exception: worker failed");
  EXPECT_NE(read_file(tmp / "cantoradiant-panic.log").find("uncaught exception: worker failed"), std::string::npos);
}

}  // namespace
}  // namespace cr::desktop
