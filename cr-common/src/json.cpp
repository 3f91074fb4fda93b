/*
 * Parses JSON through nlohmann's SAX interface into an ordered_json built by StrictBuilder. The
 * builder keeps a stack of open containers and places each new value in the innermost one, or in
 * the root when none is open. It refuses duplicate keys within each object, limits nesting, and
 * stores non-negative integers as signed when they fit and as double when not. The first recorded
 * message is kept and becomes the error.
 */
#include "cr/common/json.hpp"

#include <limits>
#include <set>
#include <vector>

namespace cr {
namespace {

// Builds an ordered_json from SAX events, refusing duplicate keys and folding
// unsigned integers into the signed or floating kinds.
class StrictBuilder : public nlohmann::json_sax<Json> {
 public:
  StrictBuilder(Json& root, const JsonParseOptions& options)
      : root_(root), allow_dup_(options.allow_duplicate_keys), max_depth_(options.max_depth) {}

  bool null() override { return put(Json(nullptr)); }
  bool boolean(bool v) override { return put(Json(v)); }
  bool number_integer(number_integer_t v) override { return put(Json(static_cast<std::int64_t>(v))); }
  // Non-negative integers arrive here. Up to INT64_MAX they are stored signed, so
  // 9223372036854775807 stays an integer, while 9223372036854775808 becomes a double that json_int
  // refuses.
  bool number_unsigned(number_unsigned_t v) override {
    if (v <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
      return put(Json(static_cast<std::int64_t>(v)));
    return put(Json(static_cast<double>(v)));
  }
  bool number_float(number_float_t v, const string_t&) override { return put(Json(v)); }
  bool string(string_t& v) override { return put(Json(std::move(v))); }
  // Returning false from any handler stops the parse.
  bool binary(binary_t&) override { return fail("binary values are not JSON"); }

  bool start_object(std::size_t) override {
    if (too_deep()) return false;
    // The container is placed in its parent first, then pushed, so its members fill it in place.
    // Its pointer stays valid while it is open, because the parent gets no new element until this
    // container is popped.
    Json* slot = place(Json::object());
    if (!slot) return false;
    // Each object gets its own key set, so the same key may appear in sibling or nested objects.
    stack_.push_back({slot, {}, {}});
    return true;
  }
  bool key(string_t& k) override {
    Frame& f = stack_.back();
    // When duplicates are allowed, place overwrites the earlier slot through operator[]. The last
    // value wins, and the key keeps its first position.
    if (!allow_dup_ && !f.keys.insert(k).second) return fail("duplicate key \"" + k + "\"");
    f.pending_key = k;
    return true;
  }
  bool end_object() override {
    // Pops unchecked; the parser sends an end event only after its matching start.
    stack_.pop_back();
    return true;
  }
  bool start_array(std::size_t) override {
    if (too_deep()) return false;
    Json* slot = place(Json::array());
    if (!slot) return false;
    stack_.push_back({slot, {}, {}});
    return true;
  }
  bool end_array() override {
    stack_.pop_back();
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) override {
    // A message that fail recorded earlier is kept in preference to the library's.
    if (error_.empty()) error_ = ex.what();
    return false;
  }

  const std::string& error() const { return error_; }

 private:
  struct Frame {
    Json* value;
    std::set<std::string> keys;
    std::string pending_key;
  };

  bool too_deep() {
    // Counts containers already open. With max_depth 3, "[1,[2],{"a":[3]}]" opens at most three
    // and passes; one more bracket inside would be a fourth level and fail.
    if (max_depth_ <= 0 || stack_.size() < static_cast<std::size_t>(max_depth_)) return false;
    fail("nesting deeper than " + std::to_string(max_depth_) + " levels");
    return true;
  }

  bool put(Json v) { return place(std::move(v)) != nullptr; }

  Json* place(Json v) {
    if (stack_.empty()) {
      root_ = std::move(v);
      return &root_;
    }
    Frame& f = stack_.back();
    if (f.value->is_array()) {
      f.value->push_back(std::move(v));
      return &f.value->back();
    }
    Json& slot = (*f.value)[f.pending_key];
    slot = std::move(v);
    return &slot;
  }

  bool fail(std::string msg) {
    if (error_.empty()) error_ = std::move(msg);
    return false;
  }

  Json& root_;
  bool allow_dup_;
  int max_depth_;
  std::vector<Frame> stack_;
  std::string error_;
};

}  // namespace

Expected<Json, std::string> parse_json_strict(std::string_view text, JsonParseOptions options) {
  Json root;
  StrictBuilder builder(root, options);
  bool ok = false;
  try {
    // The strict flag makes the parser require the end of input after the value, so "4319 x" and
    // "1 2" are refused.
    ok = Json::sax_parse(text.begin(), text.end(), &builder, nlohmann::detail::input_format_t::json, true);
  } catch (const std::exception& e) {
    return unexpected(std::string(e.what()));
  }
  // Falls back to a generic message when no handler recorded one.
  if (!ok) return unexpected(builder.error().empty() ? std::string("invalid JSON") : builder.error());
  return root;
}

std::string dump_json(const Json& value) {
  // Indent -1 writes compact text. The replace handler writes U+FFFD for invalid UTF-8 instead of
  // throwing.
  return value.dump(-1, ' ', false, nlohmann::detail::error_handler_t::replace);
}

std::optional<std::int64_t> json_int(const Json& value) {
  if (!value.is_number_integer()) return std::nullopt;
  // Values built outside the strict reader may hold unsigned numbers past the range.
  if (value.is_number_unsigned() &&
      value.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
    return std::nullopt;
  return value.get<std::int64_t>();
}

std::optional<std::vector<std::string>> json_string_list(const Json& value) {
  if (!value.is_array()) return std::nullopt;
  std::vector<std::string> out;
  out.reserve(value.size());
  for (const Json& e : value) {
    // One non-string element makes the whole result none; an empty array gives an empty list.
    if (!e.is_string()) return std::nullopt;
    out.push_back(e.get<std::string>());
  }
  return out;
}

}  // namespace cr
