/*
 * Parses command JSON twice. First it builds the Json value with duplicate keys allowed, where the
 * later value wins as the tests show. Then a SAX walk finds the duplicates without building any
 * values. DuplicateFinder keeps one Frame per open object or array, holding the keys seen there
 * and the current key. When a key repeats, it marks the argument key that encloses that position.
 * args_depth 0 treats the root as the arguments object (a bare body); args_depth 1 treats the
 * value under the root key "args" as the arguments (a full message).
 */
#include "dispatch/message.hpp"

#include <vector>

namespace cr::desktop {
namespace {

// Walks the text and reports which keys of the object at `args_depth` were
// duplicated, at their level or anywhere below. Values are not built here.
class DuplicateFinder : public nlohmann::json_sax<Json> {
 public:
  explicit DuplicateFinder(std::size_t args_depth) : args_depth_(args_depth) {}

  bool null() override { return value(); }
  bool boolean(bool) override { return value(); }
  bool number_integer(number_integer_t) override { return value(); }
  bool number_unsigned(number_unsigned_t) override { return value(); }
  bool number_float(number_float_t, const string_t&) override { return value(); }
  bool string(string_t&) override { return value(); }
  bool binary(binary_t&) override { return false; }
  bool start_object(std::size_t) override { return open(true); }
  bool start_array(std::size_t) override { return open(false); }
  bool end_object() override { return close(); }
  bool end_array() override { return close(); }
  // The current key is recorded even when it is fresh, so that a later mark() can see which
  // argument encloses a deeper position.
  bool key(string_t& k) override {
    Frame& f = stack_.back();
    bool fresh = f.keys.insert(k).second;
    f.key = k;
    if (fresh) return true;
    // Flags a repeated key on the root object only in message mode, for example "cmd" given twice.
    if (args_depth_ == 1 && stack_.size() == 1) root_duplicate_ = true;
    mark();
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
    return false;
  }

  std::set<std::string> duplicated;
  bool root_duplicate_ = false;

 private:
  struct Frame {
    bool object;
    std::set<std::string> keys;
    std::string key;
  };

  bool value() { return true; }
  bool open(bool object) {
    stack_.push_back({object, {}, {}});
    return true;
  }
  bool close() {
    stack_.pop_back();
    return true;
  }
  // Records the argument key that holds the current position, when inside the arguments.
  void mark() {
    // In message mode, stack_[0].key must be "args" and stack_[1] is the arguments. For example,
    // {"args":{"r":[{"k":1,"k":2}]}} has stack root, args, array, object at the second "k", so "r"
    // is recorded. If the arguments are an array, no key is recorded. In body mode, a repeat
    // directly in the root object records that key itself.
    if (stack_.size() <= args_depth_) return;
    if (args_depth_ == 1 && stack_[0].key != "args") return;
    const Frame& args = stack_[args_depth_];
    if (args.object) duplicated.insert(args.key);
  }

  std::size_t args_depth_;
  std::vector<Frame> stack_;
};

Expected<std::set<std::string>, std::string> find_duplicates(std::string_view text, std::size_t args_depth,
                                                             bool* root_duplicate) {
  DuplicateFinder finder(args_depth);
  try {
    // The last argument (strict) makes trailing text after the value an error as well.
    Json::sax_parse(text.begin(), text.end(), &finder, nlohmann::detail::input_format_t::json, true);
  } catch (const std::exception& e) {
    // Exceptions thrown during the SAX walk become the error text.
    return unexpected(std::string(e.what()));
  }
  if (root_duplicate) *root_duplicate = finder.root_duplicate_;
  return std::move(finder.duplicated);
}

}  // namespace

Expected<CommandBody, std::string> parse_command_body(std::string_view text) {
  CR_ASSIGN(Json args, parse_json_strict(text, {.allow_duplicate_keys = true}));
  // Runs only after the strict parse has accepted the text, with depth 0 because the body itself
  // is the arguments object.
  CR_ASSIGN(auto dups, find_duplicates(text, 0, nullptr));
  return CommandBody{std::move(args), std::move(dups)};
}

Expected<CommandMessage, std::string> parse_command_message(std::string_view text) {
  CR_ASSIGN(Json msg, parse_json_strict(text, {.allow_duplicate_keys = true}));
  // Non-objects are refused before the duplicate scan.
  if (!msg.is_object()) return unexpected(std::string("a command message must be a JSON object"));
  bool root_duplicate = false;
  CR_ASSIGN(auto dups, find_duplicates(text, 1, &root_duplicate));
  // Any key repeated at the top level refuses the whole message, not only "cmd" or "args".
  if (root_duplicate) return unexpected(std::string("a command message names a key twice"));
  auto cmd = msg.find("cmd");
  if (cmd == msg.end() || !cmd->is_string())
    return unexpected(std::string("a command message needs \"cmd\" as a string"));
  CommandMessage out;
  out.name = cmd->get<std::string>();
  auto args = msg.find("args");
  // A missing "args" becomes null, which reads as no keys. Other top-level keys, such as "id" in
  // the tests, are ignored.
  out.body.args = args == msg.end() ? Json(nullptr) : std::move(*args);
  out.body.duplicated = std::move(dups);
  return out;
}

}  // namespace cr::desktop
