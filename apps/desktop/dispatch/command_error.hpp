#pragma once
// The error of commands that fail either in the store or with a message of their own.
#include <string>
#include <variant>

#include "cr/db/store_error.hpp"

namespace cr::desktop {

using CommandError = std::variant<db::StoreError, std::string>;

// A store error gives the store's own text; a message is kept unchanged.
std::string command_error_text(const CommandError& error);

}  // namespace cr::desktop
