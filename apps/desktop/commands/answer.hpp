#pragma once
// Helpers for commands' JSON answers.
#include <vector>

#include "cr/common/json.hpp"

namespace cr::desktop {

// Every element's JSON form, in order.
template <class T, class F>
Json json_list(const std::vector<T>& items, F to_json) {
  Json out = Json::array();
  for (const T& item : items) out.push_back(to_json(item));
  return out;
}

}  // namespace cr::desktop
