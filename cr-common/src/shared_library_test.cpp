/*
 * Tests opening libm by soname, taking functions from it with take_function, and the loader's
 * message for a library that does not exist.
 */
#include "cr/common/shared_library.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace cr {
namespace {

TEST(SharedLibrary, TakesFunctionsAndNamesTheFirstMissingOne) {
  auto libm = open_shared_library("libm.so.6");
  ASSERT_TRUE(libm) << libm.error();
  double (*cosine)(double) = nullptr;
  double (*missing)(double) = nullptr;
  double (*after)(double) = nullptr;
  std::string error;
  // On success take_function fills the pointer and leaves the error text empty; cos(0) returning 1
  // shows the right symbol was bound.
  take_function(*libm, "cos", cosine, error);
  ASSERT_TRUE(error.empty()) << error;
  EXPECT_EQ(cosine(0.0), 1.0);

  // Once the error text is set, later take_function calls leave their targets unset, even for
  // "sin", which exists. The message names the first missing function.
  take_function(*libm, "cr_no_such_function", missing, error);
  take_function(*libm, "sin", after, error);
  EXPECT_NE(error.find("cr_no_such_function"), std::string::npos) << error;
  EXPECT_EQ(missing, nullptr);
  EXPECT_EQ(after, nullptr);  // left alone once a function is missing
}

TEST(SharedLibrary, AMissingLibraryGivesTheLoadersMessage) {
  auto lib = open_shared_library("libcr-no-such-library.so.1");
  ASSERT_FALSE(lib);
  // The message comes from dlerror and is expected to name the soname it failed on.
  EXPECT_NE(lib.error().find("libcr-no-such-library.so.1"), std::string::npos) << lib.error();
}

}  // namespace
}  // namespace cr
