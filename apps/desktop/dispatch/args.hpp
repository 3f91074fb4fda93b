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

// The reason of a required argument or field whose key is missing.
inline constexpr std::string_view kMissingKey = "the required key is missing";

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
// "expected struct <name>, found …": a record argument that is neither an object nor an array.
std::string not_a_record(const Json& v, std::string_view name);
// "expected an array of <fields> fields, found <given>"
std::string wrong_field_count(std::size_t fields, std::size_t given);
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

// One field of a record: its key and how its value (null when the key is
// missing) is read into the record; the error is the bare reason.
template <class R>
struct RecordField {
  std::string_view key;
  ArgResult<void> (*read)(const Json* value, R& into);
};

// A record field read with one of the `kinds` functions into a member.
template <class R, auto Member, auto Kind>
ArgResult<void> read_member(const Json* value, R& into) {
  CR_ASSIGN(into.*Member, Kind(value));
  return {};
}

// A record's name, as errors give it ("struct SongInput"), and its fields in
// record order, which is also the order of its array form.
template <class R>
struct Record {
  std::string_view name;
  std::span<const RecordField<R>> fields;
};

// A record from an object, or from an array holding exactly one value for
// each field in record order. Keys the record does not know are ignored; an
// error is the reason, naming the field.
template <class R>
ArgResult<R> read_record(const Json* v, const Record<R>& record) {
  if (!v) return unexpected(std::string(kMissingKey));
  Json array_form;
  const Json* obj = v;
  if (v->is_array()) {
    if (v->size() != record.fields.size()) return unexpected(kinds::wrong_field_count(record.fields.size(), v->size()));
    array_form = Json::object();
    for (std::size_t i = 0; i < v->size(); ++i) array_form[std::string(record.fields[i].key)] = (*v)[i];
    obj = &array_form;
  } else if (!v->is_object()) {
    return unexpected(kinds::not_a_record(*v, record.name));
  }
  Fields f(*obj);
  R out{};
  for (const RecordField<R>& field : record.fields)
    CR_TRY(f.read(field.key, [&](const Json* value) { return field.read(value, out); }));
  return out;
}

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

  template <class R>
  ArgResult<R> record(std::string_view key, const Record<R>& record) const {
    return read(key, [&record](const Json* v) { return read_record(v, record); });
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
