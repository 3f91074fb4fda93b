/*
 * Turns one text frame from a live-channel connection into action. handle_client_text parses the
 * text strictly, read_client_msg picks the object or array form, and read_kind reads the tag's
 * fields through Fields, by key or by position. Enum fields accept a name either bare or as a
 * one-key object. A ping is answered on the sender's queue alone with the engine's current
 * revision. The other messages reach the EngineBridge only for the control role, and their results
 * are dropped.
 */
#include "cr/server/client_msg.hpp"

#include <array>
#include <utility>

#include "cr/server/live_json.hpp"

namespace cr::server {
namespace {

// Nesting limit for the parser; the tests show 127 levels of arrays accepted and 128 answered as
// malformed.
constexpr int kMaxNesting = 127;

// A unit value by name: the bare text, or an object whose single key is that
// text and whose value is null or an empty object.
std::optional<std::string> unit_variant_name(const Json& v) {
  // Examples: "stage", {"stage":null} and {"stage":{}} all give "stage"; {"logo":1} or a two-key
  // object gives none.
  if (v.is_string()) return v.get<std::string>();
  if (v.is_object() && v.size() == 1) {
    const auto& inner = v.begin().value();
    if (inner.is_null() || (inner.is_object() && inner.empty())) return v.begin().key();
  }
  return std::nullopt;
}

// Exact, case-sensitive match against the table; an unknown name such as "blank" gives none.
template <class E, std::size_t N>
std::optional<E> by_name(const Json& v, const std::array<std::pair<std::string_view, E>, N>& names) {
  const auto name = unit_variant_name(v);
  if (!name) return std::nullopt;
  for (const auto& [text, value] : names)
    if (*name == text) return value;
  return std::nullopt;
}

std::optional<ClientRole> read_role(const Json& v) {
  static constexpr std::array<std::pair<std::string_view, ClientRole>, 4> kNames{{
      {"output_main", ClientRole::output_main},
      {"stage", ClientRole::stage},
      {"control", ClientRole::control},
      {"remote", ClientRole::remote},
  }};
  return by_name(v, kNames);
}

std::optional<OutputActionKind> read_action(const Json& v) {
  static constexpr std::array<std::pair<std::string_view, OutputActionKind>, 4> kNames{{
      {"logo", OutputActionKind::logo},
      {"black", OutputActionKind::black},
      {"clear", OutputActionKind::clear},
      {"live", OutputActionKind::live},
  }};
  return by_name(v, kNames);
}

// A field that may be absent or null. The outer optional is "readable".
template <class T, class Read>
std::optional<std::optional<T>> read_nullable(const Json* v, Read read) {
  // An absent or null field reads as present but empty; a value of the wrong type makes the field
  // unreadable.
  if (!v || v->is_null()) return std::optional<T>();
  auto got = read(*v);
  if (!got) return std::nullopt;
  return std::optional<T>(std::move(*got));
}

std::optional<std::string> read_text(const Json& v) {
  if (!v.is_string()) return std::nullopt;
  return v.get<std::string>();
}

// The kind's fields, by name for the object form and by position for the array form.
struct Fields {
  const Json* value;
  bool positional;

  // In the array form index 0 is the tag, so fields start at 1; the object form ignores the index.
  const Json* get(std::string_view name, std::size_t index) const {
    if (positional) return index < value->size() ? &(*value)[index] : nullptr;
    auto it = value->find(name);
    return it == value->end() ? nullptr : &*it;
  }
};

std::optional<ClientMsg> read_kind(std::string_view tag, const Fields& f) {
  // Arity is checked only for the array form; the object form ignores extra keys.
  const std::size_t count = f.positional ? f.value->size() : 0;
  const auto arity_ok = [&](std::size_t min, std::size_t max) {
    return !f.positional || (count >= min && count <= max);
  };
  if (tag == "hello") {
    // The array form must carry all four slots, e.g. ["hello","control",null,null]; the object
    // form needs only role.
    if (!arity_ok(4, 4)) return std::nullopt;
    const Json* role = f.get("role", 1);
    if (!role) return std::nullopt;
    auto r = read_role(*role);
    auto token = read_nullable<std::string>(f.get("token", 2), read_text);
    auto version = read_nullable<std::string>(f.get("appVersion", 3), read_text);
    // Any unreadable part, such as an unknown role or a numeric token, makes the whole hello
    // unreadable.
    if (!r || !token || !version) return std::nullopt;
    return Hello{*r, std::move(*token), std::move(*version)};
  }
  if (tag == "go_live") {
    if (!arity_ok(2, 3)) return std::nullopt;
    const Json* item = f.get("itemIndex", 1);
    if (!item) return std::nullopt;
    auto item_index = json_int(*item);
    auto slide = read_nullable<std::int64_t>(f.get("slideIndex", 2), json_int);
    if (!item_index || !slide) return std::nullopt;
    // An absent slideIndex stays empty here; handle_client_text turns it into 0.
    return GoLive{*item_index, *slide};
  }
  if (tag == "output_action") {
    if (!arity_ok(2, 2)) return std::nullopt;
    const Json* action = f.get("action", 1);
    if (!action) return std::nullopt;
    auto a = read_action(*action);
    if (!a) return std::nullopt;
    return OutputAction{*a};
  }
  // The remaining tags carry no fields, so their array form is the tag alone; an unknown tag also
  // ends here as none.
  if (!arity_ok(1, 1)) return std::nullopt;
  if (tag == "live_next") return LiveNext{};
  if (tag == "live_prev") return LivePrev{};
  if (tag == "ping") return Ping{};
  return std::nullopt;
}

void queue_reply(OutgoingQueue& queue, const ServerMsg& msg) {
  auto text = std::make_shared<std::string>();
  write_server_msg(msg, *text);
  // Goes to this one queue only; the push result is not checked.
  queue.push(std::move(text));
}

}  // namespace

std::optional<ClientMsg> read_client_msg(const Json& value) {
  if (value.is_object()) {
    auto t = value.find("t");
    if (t == value.end() || !t->is_string()) return std::nullopt;
    return read_kind(t->get<std::string>(), {&value, false});
  }
  if (value.is_array()) {
    if (value.empty() || !value[0].is_string()) return std::nullopt;
    return read_kind(value[0].get<std::string>(), {&value, true});
  }
  return std::nullopt;
}

db::OutputMode output_mode_for(OutputActionKind action) {
  switch (action) {
    case OutputActionKind::logo: return db::OutputMode::Logo;
    case OutputActionKind::black: return db::OutputMode::Blank;
    case OutputActionKind::clear: return db::OutputMode::Clear;
    case OutputActionKind::live: break;
  }
  return db::OutputMode::Slide;
}

void handle_client_text(Hub& hub, std::string_view text, OutgoingQueue& queue, ClientRole role) {
  auto value = parse_json_strict(text, {.allow_duplicate_keys = true, .max_depth = kMaxNesting});
  if (!value) {
    queue_reply(queue, ErrorMsg{"Malformed message"});
    return;
  }
  auto msg = read_client_msg(*value);
  // A valid JSON value that is no message is ignored without a reply.
  if (!msg) return;
  if (std::holds_alternative<Ping>(*msg)) {
    // Checked before the role test, so every role gets a pong; it reads the snapshot and changes
    // nothing.
    queue_reply(queue, PongMsg{hub.bridge().snapshot().rev});
    return;
  }
  if (role != ClientRole::control) return;
  db::EngineBridge& bridge = hub.bridge();
  // Failures of the live operations are dropped: the state is left unchanged.
  if (const auto* g = std::get_if<GoLive>(&*msg)) {
    (void)bridge.go_live(g->item_index, g->slide_index.value_or(0));
  } else if (std::holds_alternative<LiveNext>(*msg)) {
    (void)bridge.live_next();
  } else if (std::holds_alternative<LivePrev>(*msg)) {
    (void)bridge.live_prev();
  } else if (const auto* o = std::get_if<OutputAction>(&*msg)) {
    bridge.set_output_mode(output_mode_for(o->action));
  }
}

}  // namespace cr::server
