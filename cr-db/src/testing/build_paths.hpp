#pragma once
// The source and build folders of the running test, found from the test program's
// place in the build folder. Compiled in as macros they would make every test file
// differ between two checkouts, so that no cached compilation could serve another.
#include <filesystem>
#include <fstream>
#include <string>

namespace cr::testing {

// The nearest folder above the test program that holds a CMakeCache.txt.
inline const std::filesystem::path& build_dir() {
  static const std::filesystem::path dir = [] {
    std::filesystem::path p = std::filesystem::read_symlink("/proc/self/exe").parent_path();
    while (p != p.root_path() && !std::filesystem::exists(p / "CMakeCache.txt")) p = p.parent_path();
    return p;
  }();
  return dir;
}

// The source folder that the build folder's cache names.
inline const std::filesystem::path& source_dir() {
  static const std::filesystem::path dir = [] {
    std::ifstream cache(build_dir() / "CMakeCache.txt");
    const std::string key = "CMAKE_HOME_DIRECTORY:INTERNAL=";
    for (std::string line; std::getline(cache, line);)
      if (line.rfind(key, 0) == 0) return std::filesystem::path(line.substr(key.size()));
    return std::filesystem::path();
  }();
  return dir;
}

}  // namespace cr::testing
