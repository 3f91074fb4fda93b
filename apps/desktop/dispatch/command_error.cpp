/*
 * Turns a command error into answer text: a store error's message, or the string itself.
 */
#include "dispatch/command_error.hpp"

namespace cr::desktop {

std::string command_error_text(const CommandError& error) {
  if (const auto* store = std::get_if<db::StoreError>(&error)) return store->message;
  return std::get<std::string>(error);
}

}  // namespace cr::desktop
