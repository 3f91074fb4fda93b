/*
 * Declares a fixed table of 66 book entries, each giving a code, an English name, a localized name
 * and a short name as string views.
 */
#pragma once
#include <array>
#include <string_view>

namespace cr::db {

struct BookNames {
  std::string_view code;
  std::string_view english;
  std::string_view localized;
  std::string_view short_name;
};

extern const std::array<BookNames, 66> kBookNames;

}  // namespace cr::db
