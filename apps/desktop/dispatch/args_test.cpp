/*
 * Tests how Args reads one key of a parsed command body. Each value kind (text, optional text,
 * integer, optional integer, optional number, boolean, any) runs through one shared table of
 * bodies. Every case expects either the value, compared as dumped JSON, or an argument error that
 * names the key and the command in backticks. Records are read through a RecordField table from
 * either an object or a positional array. Further tests check that a duplicated key fails only its
 * own argument, and cover the take helpers.
 */
#include "dispatch/args.hpp"

#include <gtest/gtest.h>

#include <array>
#include <functional>

namespace cr::desktop {
namespace {

// Parses a body for a case, reports a failed parse as a test failure, and falls back to a default
// CommandBody so the loop can go on to the remaining checks.
CommandBody body(std::string_view text) {
  auto b = parse_command_body(text);
  EXPECT_TRUE(b) << text;
  return b ? std::move(b).value() : CommandBody{};
}

// Reads `k` of the body with one kind; gives the value as JSON or the error text.
using Reader = std::function<Expected<Json, std::string>(const Args&)>;

// The generic overload wraps a plain value; the std::optional overload is more specialized, so
// optionals go through json_opt instead, and an empty one dumps as "null" in the cases below.
template <class T>
Json to_json(const T& v) {
  return Json(v);
}
template <class T>
Json to_json(const std::optional<T>& v) {
  return json_opt(v);
}

// Adapts a typed read such as a.integer("k") to the uniform Reader, so kinds with different value
// types fit in one array. The error text is passed on unchanged and a value goes through to_json.
template <class F>
Reader reader(F f) {
  return [f](const Args& a) -> Expected<Json, std::string> {
    auto r = f(a);
    if (!r) return unexpected(r.error());
    return to_json(*r);
  };
}

struct KindCase {
  const char* kind;
  Reader read;
  const char* args;       // the body
  const char* expected;   // JSON of the value, or nullptr for an argument error
};

TEST(ArgumentKinds, MissingNullWrongTypeAndEdgeValues) {
  auto text = reader([](const Args& a) { return a.text("k"); });
  auto opt_text = reader([](const Args& a) { return a.opt_text("k"); });
  auto integer = reader([](const Args& a) { return a.integer("k"); });
  auto opt_integer = reader([](const Args& a) { return a.opt_integer("k"); });
  auto opt_number = reader([](const Args& a) { return a.opt_number("k"); });
  auto boolean = reader([](const Args& a) { return a.boolean("k"); });
  auto any = reader([](const Args& a) { return a.any("k"); });

  // The integer kind takes the full int64 range, -9223372036854775808 to 9223372036854775807, and
  // refuses 9223372036854775808. It also refuses 2.0 and 1e1 even though their values are whole,
  // so only integer tokens are accepted. The optional number kind widens to double: 10 dumps as
  // 10.0, and 9223372036854775808 becomes 9.223372036854776e+18.
  const KindCase cases[] = {
      {"text", text, R"({"k":"a"})", R"("a")"},
      {"text", text, R"({"k":""})", R"("")"},
      {"text", text, R"({})", nullptr},
      {"text", text, R"({"k":null})", nullptr},
      {"text", text, R"({"k":5})", nullptr},
      {"opt text", opt_text, R"({"k":"a"})", R"("a")"},
      {"opt text", opt_text, R"({})", "null"},
      {"opt text", opt_text, R"({"k":null})", "null"},
      {"opt text", opt_text, R"({"k":true})", nullptr},
      {"integer", integer, R"({"k":2})", "2"},
      {"integer", integer, R"({"k":-1})", "-1"},
      {"integer", integer, R"({"k":9223372036854775807})", "9223372036854775807"},
      {"integer", integer, R"({"k":-9223372036854775808})", "-9223372036854775808"},
      {"integer", integer, R"({"k":9223372036854775808})", nullptr},
      {"integer", integer, R"({"k":2.5})", nullptr},
      {"integer", integer, R"({"k":1e1})", nullptr},
      {"integer", integer, R"({"k":2.0})", nullptr},
      {"integer", integer, R"({"k":"2"})", nullptr},
      {"integer", integer, R"({})", nullptr},
      {"integer", integer, R"({"k":null})", nullptr},
      {"opt integer", opt_integer, R"({"k":7})", "7"},
      {"opt integer", opt_integer, R"({})", "null"},
      {"opt integer", opt_integer, R"({"k":null})", "null"},
      {"opt integer", opt_integer, R"({"k":3.5})", nullptr},
      {"opt number", opt_number, R"({"k":10})", "10.0"},
      {"opt number", opt_number, R"({"k":-5.25})", "-5.25"},
      {"opt number", opt_number, R"({"k":9223372036854775808})", "9.223372036854776e+18"},
      {"opt number", opt_number, R"({})", "null"},
      {"opt number", opt_number, R"({"k":null})", "null"},
      {"opt number", opt_number, R"({"k":"10"})", nullptr},
      {"boolean", boolean, R"({"k":false})", "false"},
      {"boolean", boolean, R"({})", nullptr},
      {"boolean", boolean, R"({"k":null})", nullptr},
      {"boolean", boolean, R"({"k":0})", nullptr},
      {"any", any, R"({"k":null})", "null"},
      {"any", any, R"({"k":[1,{"a":2}]})", R"([1,{"a":2}])"},
      {"any", any, R"({})", nullptr},
      // A body that is not an object: optional kinds read none, required ones are missing.
      {"opt text", opt_text, R"([1,2])", "null"},
      {"text", text, R"("k")", nullptr},
      {"opt integer", opt_integer, R"(null)", "null"},
      // A key given twice fails whatever the kind.
      {"opt text", opt_text, R"({"k":"a","k":"b"})", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + " " + c.args);
    CommandBody b = body(c.args);
    // The command name "area:verb" is passed so that each error can be checked for it along with
    // the key.
    auto r = c.read(Args("area:verb", b));
    if (c.expected) {
      ASSERT_TRUE(r) << r.error();
      EXPECT_EQ(dump_json(*r), c.expected);
    } else {
      // Error texts differ from kind to kind, so this only checks that the key and the command are
      // both named.
      ASSERT_FALSE(r);
      EXPECT_NE(r.error().find("`k`"), std::string::npos) << r.error();
      EXPECT_NE(r.error().find("`area:verb`"), std::string::npos) << r.error();
    }
  }
}

// Errors have the form "argument `key` of command `name`: " followed by a detail that names the
// expected kind and the kind and value actually found, or says the key is missing.
TEST(ArgumentKinds, ErrorsSayWhatWasFoundAndExpected) {
  CommandBody b = body(R"({"id":5,"n":"2","big":9223372036854775808})");
  Args a("songs:get", b);
  EXPECT_EQ(a.text("id").error(), "argument `id` of command `songs:get`: expected a text, found the integer 5");
  EXPECT_EQ(a.text("none").error(), "argument `none` of command `songs:get`: the required key is missing");
  EXPECT_EQ(a.integer("n").error(), "argument `n` of command `songs:get`: expected an integer, found the text \"2\"");
  // An integer that is out of range gets an error stating the accepted range rather than a type
  // mismatch.
  EXPECT_NE(a.integer("big").error().find("-9223372036854775808 to 9223372036854775807"), std::string::npos);
}

struct Pair {
  std::string name;
  std::optional<std::int64_t> size;
};

// Binds each field name to a member reader of one kind. The order of entries is the position order
// in the array form, so ["a",3] fills name and then size.
constexpr RecordField<Pair> kPairFields[] = {
    {"name", read_member<Pair, &Pair::name, kinds::text>},
    {"size", read_member<Pair, &Pair::size, kinds::opt_integer>},
};
// "Pair" is the name used in errors such as "expected struct Pair, found null".
constexpr Record<Pair> kPair{"Pair", kPairFields};

TEST(ArgumentKinds, Records) {
  struct Case {
    const char* args;
    const char* name;  // nullptr for an argument error
    std::optional<std::int64_t> size;
    const char* reason = nullptr;  // the error's detail, where it is fixed
  };
  // Object form ignores unknown keys such as "extra". Array form needs exactly as many items as
  // there are fields, so both 1 and 3 items fail. A duplicate key anywhere inside the argument,
  // even in an ignored nested object, fails the whole record.
  const Case cases[] = {
      {R"({"input":{"name":"a","size":3}})", "a", 3},
      {R"({"input":{"name":"a","extra":true}})", "a", std::nullopt},
      {R"({"input":["a",3]})", "a", 3},
      {R"({"input":["a",null]})", "a", std::nullopt},
      {R"({"input":["a"]})", nullptr, std::nullopt, "expected an array of 2 fields, found 1"},
      {R"({"input":["a",3,4]})", nullptr, std::nullopt},
      {R"({"input":{"size":3}})", nullptr, std::nullopt, "missing field `name`"},
      {R"({"input":{"name":"a","size":"3"}})", nullptr, std::nullopt},
      {R"({"input":{"name":"a","name":"b"}})", nullptr, std::nullopt},
      {R"({"input":{"name":"a","deep":{"x":1,"x":2}}})", nullptr, std::nullopt},
      {R"({"input":null})", nullptr, std::nullopt, "expected struct Pair, found null"},
      {R"({})", nullptr, std::nullopt, "the required key is missing"},
      {R"({"input":"a"})", nullptr, std::nullopt, "expected struct Pair, found the text \"a\""},
      {R"({"input":5})", nullptr, std::nullopt, "expected struct Pair, found the integer 5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    CommandBody b = body(c.args);
    auto r = Args("songs:save", b).record("input", kPair);
    if (c.name) {
      ASSERT_TRUE(r) << r.error();
      EXPECT_EQ(r->name, c.name);
      EXPECT_EQ(r->size, c.size);
    } else {
      ASSERT_FALSE(r);
      // rfind with position 0 returning 0 means the error starts with this prefix.
      EXPECT_EQ(r.error().rfind("argument `input` of command `songs:save`: ", 0), 0u) << r.error();
      // Some reasons come from deeper readers and are not fixed here, so only the prefix is
      // checked for those.
      if (c.reason) {
        EXPECT_EQ(r.error(), std::string("argument `input` of command `songs:save`: ") + c.reason);
      }
    }
  }
}

// Only "a" holds the duplicated key "x", so reading "a" fails while "b" in the same body still
// reads.
TEST(ArgumentKinds, ADuplicateInOneArgumentLeavesTheOthersReadable) {
  CommandBody b = body(R"({"a":{"x":1,"x":2},"b":"fine"})");
  Args a("area:verb", b);
  EXPECT_FALSE(a.any("a"));
  EXPECT_EQ(a.text("b").value(), "fine");
}

// take_f64_arg gives a successful empty optional for a missing key, and fails on a value of the
// wrong type, as take_i64_arg does for the text "2".
TEST(ArgumentKinds, TakeHelpers) {
  CommandBody b = body(R"({"itemIndex":2,"x":1.5,"bad":"2"})");
  EXPECT_EQ(take_i64_arg("controller:goLive", "itemIndex", b).value(), 2);
  EXPECT_FALSE(take_i64_arg("controller:goLive", "bad", b));
  EXPECT_EQ(take_f64_arg("window:requestGesture", "x", b).value(), 1.5);
  EXPECT_EQ(take_f64_arg("window:requestGesture", "y", b).value(), std::nullopt);
  EXPECT_FALSE(take_f64_arg("window:requestGesture", "bad", b));
}

}  // namespace
}  // namespace cr::desktop
