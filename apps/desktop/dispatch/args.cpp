/*
 * Implements the argument readers. Each kinds function turns one JSON value, or nullptr for a
 * missing key, into a typed value or a bare reason. Args::lookup finds a key's value in the call
 * body, and Args::read in the header pairs it with a kind, wrapping a reason into an argument
 * error that names the key and the command. describe_json and the small message builders give
 * every reason the same wording.
 */
#include "dispatch/args.hpp"

namespace cr::desktop {
namespace {

// For example, wrong(5, "a text") gives "expected a text, found the integer 5".
std::string wrong(const Json& v, std::string_view expected) {
  return "expected " + std::string(expected) + ", found " + describe_json(v);
}

// Only the opt_ kinds treat null as absent. The required kinds report a present null as a wrong
// value.
bool absent(const Json* v) { return v == nullptr || v->is_null(); }

}  // namespace

std::string describe_json(const Json& v) {
  switch (v.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::boolean: return std::string("the boolean ") + (v.get<bool>() ? "true" : "false");
    case Json::value_t::number_integer:
    // Signed and unsigned JSON integers read the same way.
    case Json::value_t::number_unsigned: return "the integer " + dump_json(v);
    case Json::value_t::number_float: return "the number " + dump_json(v);
    case Json::value_t::string: return "the text " + dump_json(v);
    case Json::value_t::array: return "an array";
    case Json::value_t::object: return "an object";
    default: return "an unreadable value";
  }
}

std::string argument_error(std::string_view command, std::string_view key, std::string_view reason) {
  std::string s = "argument `";
  s.append(key).append("` of command `").append(command).append("`: ").append(reason);
  return s;
}

namespace kinds {

ArgResult<std::string> text(const Json* v) {
  // Only a missing key gives kMissingKey; a present null gives "expected a text, found null".
  if (!v) return unexpected(std::string(kMissingKey));
  if (!v->is_string()) return unexpected(wrong(*v, "a text"));
  return v->get<std::string>();
}

ArgResult<std::optional<std::string>> opt_text(const Json* v) {
  if (absent(v)) return std::optional<std::string>();
  CR_ASSIGN(std::string s, text(v));
  return std::optional<std::string>(std::move(s));
}

ArgResult<std::int64_t> integer(const Json* v) {
  if (!v) return unexpected(std::string(kMissingKey));
  // A float that json_int does not take gets the range wording, for example 1.5 gives "…found the
  // number 1.5".
  if (auto i = json_int(*v)) return *i;
  if (v->is_number_float())
    return unexpected("expected an integer from -9223372036854775808 to 9223372036854775807, found " +
                      describe_json(*v));
  return unexpected(wrong(*v, "an integer"));
}

ArgResult<std::optional<std::int64_t>> opt_integer(const Json* v) {
  if (absent(v)) return std::optional<std::int64_t>();
  CR_ASSIGN(std::int64_t i, integer(v));
  return std::optional<std::int64_t>(i);
}

ArgResult<std::optional<double>> opt_number(const Json* v) {
  if (absent(v)) return std::optional<double>();
  // Integer and float JSON values are both accepted and returned as a double.
  if (!v->is_number()) return unexpected(wrong(*v, "a number"));
  return std::optional<double>(v->get<double>());
}

ArgResult<bool> boolean(const Json* v) {
  if (!v) return unexpected(std::string(kMissingKey));
  if (!v->is_boolean()) return unexpected(wrong(*v, "a boolean"));
  return v->get<bool>();
}

ArgResult<Json> any(const Json* v) {
  if (!v) return unexpected(std::string(kMissingKey));
  return *v;
}

// For example, for "ThemeInput" given a text, the reason is "expected struct ThemeInput, found the
// text …".
std::string not_a_record(const Json& v, std::string_view name) { return wrong(v, "struct " + std::string(name)); }

std::string wrong_field_count(std::size_t fields, std::size_t given) {
  return "expected an array of " + std::to_string(fields) + " fields, found " + std::to_string(given);
}

ArgResult<const Json*> array(const Json* v) {
  if (!v) return unexpected(std::string(kMissingKey));
  if (!v->is_array()) return unexpected(wrong(*v, "an array"));
  return v;
}

std::string element_error(std::size_t index, std::string_view reason) {
  return "element " + std::to_string(index) + ": " + std::string(reason);
}

}  // namespace kinds

ArgResult<const Json*> Args::lookup(std::string_view key) const {
  // A key recorded as given twice fails every read of that key before its value is looked at.
  if (body_.duplicated.count(std::string(key)))
    return unexpected(argument_error(command_, key, "a key is given twice"));
  // A body that is not an object has no keys, so every key reads as missing; the required kinds
  // then report kMissingKey.
  if (!body_.args.is_object()) return static_cast<const Json*>(nullptr);
  auto it = body_.args.find(std::string(key));
  if (it == body_.args.end()) return static_cast<const Json*>(nullptr);
  return &*it;
}

// A temporary Args is built for one read, so its errors name the command and key like any other
// argument error.
ArgResult<std::int64_t> take_i64_arg(std::string_view command, std::string_view key, const CommandBody& body) {
  return Args(command, body).integer(key);
}

ArgResult<std::optional<double>> take_f64_arg(std::string_view command, std::string_view key,
                                              const CommandBody& body) {
  return Args(command, body).opt_number(key);
}

}  // namespace cr::desktop
