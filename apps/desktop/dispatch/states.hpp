#pragma once
// Values the application shares with the commands, registered by name once
// they exist (the start-up task registers "engine" and then "server").
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <typeindex>

namespace cr::desktop {

class SharedStates {
 public:
  template <class T>
  void put(std::string name, std::shared_ptr<T> value) {
    std::lock_guard lock(mu_);
    entries_.insert_or_assign(std::move(name), Entry{typeid(T), std::move(value)});
  }

  // The value registered under the name with that type, or null.
  template <class T>
  std::shared_ptr<T> get(std::string_view name) const {
    std::lock_guard lock(mu_);
    auto it = entries_.find(name);
    if (it == entries_.end() || it->second.type != typeid(T)) return nullptr;
    return std::static_pointer_cast<T>(it->second.value);
  }

  bool has(std::string_view name) const {
    std::lock_guard lock(mu_);
    return entries_.find(name) != entries_.end();
  }

 private:
  struct Entry {
    std::type_index type;
    std::shared_ptr<void> value;
  };
  mutable std::mutex mu_;
  std::map<std::string, Entry, std::less<>> entries_;
};

}  // namespace cr::desktop
