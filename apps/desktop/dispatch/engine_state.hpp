#pragma once
// The Engine as the shared state "engine": commands that need it name
// kEngineState in the table, read their arguments, then take the lock.
#include <memory>
#include <string_view>

#include "cr/db/controller/engine.hpp"
#include "dispatch/dispatcher.hpp"

namespace cr::desktop {

inline constexpr std::string_view kEngineState = "engine";

inline void register_engine(SharedStates& states, db::SharedEngine engine) {
  states.put(std::string(kEngineState), std::move(engine));
}

// The registered Engine, or null before start-up has registered it.
inline db::SharedEngine find_engine(const SharedStates& states) {
  return states.get<db::SharedEngineCell>(kEngineState);
}

}  // namespace cr::desktop
