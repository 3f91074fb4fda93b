/*
 * Checks parse_command_message against a table of texts. Each case expects the command name, the
 * arguments as dumped JSON, and the set of duplicated argument keys, or expects the message to be
 * refused. A second test checks that a large negative integer keeps its exact value.
 */
#include "dispatch/message.hpp"

#include <gtest/gtest.h>

namespace cr::desktop {
namespace {

TEST(CommandMessage, ReadsNameArgumentsAndDuplicatedKeys) {
  struct Case {
    const char* text;
    const char* name;  // nullptr: the message is refused
    const char* args;
    std::set<std::string> duplicated;
  };
  // A repeated argument key keeps its later value and is marked. A duplicate inside an array still
  // marks its enclosing argument "r". Arguments given as an array mark nothing. Repeated root
  // keys, a non-string or missing "cmd", a non-object message and trailing text are all refused.
  const Case cases[] = {
      {R"({"cmd":"app:info"})", "app:info", "null", {}},
      {R"({"cmd":"songs:get","args":{"id":"x"}})", "songs:get", R"({"id":"x"})", {}},
      {R"({"args":{"id":"x"},"cmd":"songs:get","id":7})", "songs:get", R"({"id":"x"})", {}},
      {R"({"cmd":"a:b","args":{"id":"x","id":"y","q":1}})", "a:b", R"({"id":"y","q":1})", {"id"}},
      {R"({"cmd":"a:b","args":{"r":[{"k":1,"k":2}],"q":{"k":1}}})", "a:b", R"({"r":[{"k":2}],"q":{"k":1}})", {"r"}},
      {R"({"cmd":"a:b","args":[{"k":1,"k":2}]})", "a:b", R"([{"k":2}])", {}},
      {R"({"cmd":"a:b","cmd":"c:d"})", nullptr, nullptr, {}},
      {R"({"cmd":"a:b","args":{},"args":{}})", nullptr, nullptr, {}},
      {R"({"cmd":5})", nullptr, nullptr, {}},
      {R"({"args":{}})", nullptr, nullptr, {}},
      {R"(["a:b"])", nullptr, nullptr, {}},
      {R"({"cmd":"a:b"} x)", nullptr, nullptr, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    auto m = parse_command_message(c.text);
    if (!c.name) {
      EXPECT_FALSE(m);
      continue;
    }
    ASSERT_TRUE(m) << m.error();
    EXPECT_EQ(m->name, c.name);
    EXPECT_EQ(dump_json(m->body.args), c.args);
    EXPECT_EQ(m->body.duplicated, c.duplicated);
  }
}

TEST(CommandMessage, KeepsIntegersBeyondDoublePrecision) {
  // -9007199254740993 lies beyond double precision, so it round-trips exactly only if integers are
  // never converted to double.
  auto m = parse_command_message(R"({"cmd":"a:b","args":{"id":-9007199254740993}})");
  ASSERT_TRUE(m);
  EXPECT_EQ(dump_json(m->body.args), R"({"id":-9007199254740993})");
}

}  // namespace
}  // namespace cr::desktop
