#pragma once
// Reading a command's arguments by key and kind. Every failure is an argument
// error: a text naming the argument, the command and the reason.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cr/common/expected.hpp"
#include "cr/common/json.hpp"
#include "dispatch/message.hpp"

namespace cr::desktop {

template <class T>
using ArgResult = Expected<T, std::string>;

// A value of the argument kinds, read from the value of one key (null when the
// key is missing, with `present` false). The error is the bare reason.
namespace kinds {
ArgResult<std::string> text(const Json* v);
ArgResult<std::optional<std::string>> opt_text(const Json* v);
ArgResult<std::int64_t> integer(const Json* v);
ArgResult<std::optional<std::int64_t>> opt_integer(const Json* v);
ArgResult<std::optional<double>> opt_number(const Json* v);
ArgResult<bool> boolean(const Json* v);
ArgResult<Json> any(const Json* v);
// A record as an object: an object is kept as it is; an array holding exactly
// one value for each field is turned into an object with the fields in order.
ArgResult<Json> record_object(const Json* v, std::span<const std::string_view> fields);
// The value itself when it is an array.
ArgResult<const Json*> array(const Json* v);
// "element <index>: <reason>"
std::string element_error(std::size_t index, std::string_view reason);

// An array read element by element with `read_element(const Json&)`; an error
// names the element.
template <class T, class F>
ArgResult<std::vector<T>> list_of(const Json* v, F read_element) {
  CR_ASSIGN(const Json* list, array(v));
  std::vector<T> out;
  out.reserve(list->size());
  for (std::size_t i = 0; i < list->size(); ++i) {
    auto e = read_element((*list)[i]);
    if (!e) return unexpected(element_error(i, e.error()));
    out.push_back(std::move(*e));
  }
  return out;
}
}  // namespace kinds

// The fields of a record, read with the `kinds` functions; an error names the field.
class Fields {
 public:
  explicit Fields(const Json& obj) : obj_(obj) {}
  const Json* find(std::string_view key) const {
    auto it = obj_.find(std::string(key));
    return it == obj_.end() ? nullptr : &*it;
  }
  template <class F>
  auto read(std::string_view key, F kind) const -> decltype(kind(nullptr)) {
    const Json* v = find(key);
    auto r = kind(v);
    if (!r && !v) return unexpected("missing field `" + std::string(key) + "`");
    if (!r) return unexpected("field `" + std::string(key) + "`: " + r.error());
    return r;
  }

 private:
  const Json& obj_;
};

// "argument `<key>` of command `<command>`: <reason>"
std::string argument_error(std::string_view command, std::string_view key, std::string_view reason);

// The arguments of one call.
class Args {
 public:
  Args(std::string_view command, const CommandBody& body) : command_(command), body_(body) {}

  ArgResult<std::string> text(std::string_view key) const { return read(key, kinds::text); }
  ArgResult<std::optional<std::string>> opt_text(std::string_view key) const { return read(key, kinds::opt_text); }
  ArgResult<std::int64_t> integer(std::string_view key) const { return read(key, kinds::integer); }
  ArgResult<std::optional<std::int64_t>> opt_integer(std::string_view key) const {
    return read(key, kinds::opt_integer);
  }
  ArgResult<std::optional<double>> opt_number(std::string_view key) const { return read(key, kinds::opt_number); }
  ArgResult<bool> boolean(std::string_view key) const { return read(key, kinds::boolean); }
  ArgResult<Json> any(std::string_view key) const { return read(key, kinds::any); }

  // A record: `read_fields` gets the record as an object (see kinds::record_object)
  // and reads its fields with the `kinds` functions; its error is the reason.
  template <class R, class F>
  ArgResult<R> record(std::string_view key, std::span<const std::string_view> fields, F&& read_fields) const {
    CR_ASSIGN(const Json* v, lookup(key));
    auto obj = kinds::record_object(v, fields);
    if (!obj) return unexpected(argument_error(command_, key, obj.error()));
    ArgResult<R> r = read_fields(*obj);
    if (!r) return unexpected(argument_error(command_, key, r.error()));
    return r;
  }

  // The raw value of a key (nullptr when missing), for kinds a command reads itself.
  ArgResult<const Json*> raw(std::string_view key) const { return lookup(key); }
  std::string error(std::string_view key, std::string_view reason) const {
    return argument_error(command_, key, reason);
  }
  std::string_view command() const { return command_; }

 private:
  ArgResult<const Json*> lookup(std::string_view key) const;

  template <class F>
  auto read(std::string_view key, F kind) const -> decltype(kind(nullptr)) {
    CR_ASSIGN(const Json* v, lookup(key));
    auto r = kind(v);
    if (!r) return unexpected(argument_error(command_, key, r.error()));
    return r;
  }

  std::string_view command_;
  const CommandBody& body_;
};

// The integer kind of one argument of a call.
ArgResult<std::int64_t> take_i64_arg(std::string_view command, std::string_view key, const CommandBody& body);
// The optional number kind of one argument of a call.
ArgResult<std::optional<double>> take_f64_arg(std::string_view command, std::string_view key,
                                              const CommandBody& body);

// How a JSON value reads in an error: "the integer 5", "the text \"2\"", "null".
std::string describe_json(const Json& v);

}  // namespace cr::desktop
