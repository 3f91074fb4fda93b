/*
 * Table tests for query decoding, role and token parsing, loopback detection and the control
 * grant. Each case is labelled with SCOPED_TRACE so that a failure names its input.
 */
#include "cr/server/live_query.hpp"

#include <gtest/gtest.h>

namespace cr::server {
namespace {

using boost::asio::ip::make_address;

TEST(LiveQuery, DecodesValuesWithoutEverFailing) {
  // "%FF" is not a valid sequence start, so it yields the fixed replacement bytes, while "%C3%A9"
  // is a complete two-byte sequence and is kept. "%%41" keeps the first '%' and decodes the rest.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"%41", "A"},
      {"%4", "%4"},
      {"ab%4", "ab%4"},
      {"%zz", "%zz"},
      {"%C3%A9", "\xC3\xA9"},
      {"%FF", "\xEF\xBF\xBD"},
      {"a+b", "a b"},
      {"%2B", "+"},
      {"%%41", "%A"},
      {"", ""},
  };
  for (const auto& [in, want] : cases) {
    SCOPED_TRACE(in);
    EXPECT_EQ(decode_query_value(in), want);
  }
}

TEST(LiveQuery, RoleAndTokenFromRawQuery) {
  struct Case {
    std::string query;
    ClientRole role;
    std::optional<std::string> token;
  };
  // The later key wins: "role=control&role=stage" is stage, and the last token "c=d" keeps its own
  // '='. In "role%3Dcontrol" the encoded '=' makes the whole part one key, so no role is set.
  const std::vector<Case> cases = {
      {"", ClientRole::remote, std::nullopt},
      {"role=control", ClientRole::control, std::nullopt},
      {"role=stage", ClientRole::stage, std::nullopt},
      {"role=output_main", ClientRole::output_main, std::nullopt},
      {"role=control&role=stage", ClientRole::stage, std::nullopt},
      {"Role=control", ClientRole::remote, std::nullopt},
      {"role=Control", ClientRole::remote, std::nullopt},
      {"role=contr%6fl", ClientRole::control, std::nullopt},
      {"role=output+main", ClientRole::remote, std::nullopt},
      {"role", ClientRole::remote, std::nullopt},
      {"token=", ClientRole::remote, ""},
      {"token", ClientRole::remote, ""},
      {"&&token=a%20b&x=1&token=c=d&", ClientRole::remote, "c=d"},
      {"role%3Dcontrol", ClientRole::remote, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.query);
    const LiveQuery q = parse_live_query(c.query);
    EXPECT_EQ(q.role, c.role);
    EXPECT_EQ(q.token, c.token);
  }
}

TEST(LiveQuery, LoopbackPeers) {
  const std::vector<std::pair<std::string, bool>> cases = {
      {"127.0.0.1", true},     {"127.8.9.10", true},       {"::1", true},
      {"::ffff:127.0.0.1", true}, {"::ffff:127.1.2.3", true}, {"192.168.1.20", false},
      {"::ffff:192.168.1.20", false}, {"fe80::1", false},  {"::", false},
      {"0.0.0.0", false},
  };
  for (const auto& [addr, want] : cases) {
    SCOPED_TRACE(addr);
    EXPECT_EQ(is_loopback(make_address(addr)), want);
  }
}

TEST(LiveQuery, ControlOnlyForLoopbackAndOwnOrigins) {
  const std::vector<std::string> own = {"http://127.0.0.1:4319", "cr-app://pages"};
  struct Case {
    ClientRole asked;
    std::string peer;
    std::optional<std::string> origin;
    ClientRole want;
  };
  // Other roles keep what they asked for whatever the peer or origin. Control from a non-loopback
  // peer is refused even without an origin, and the origin is checked only for loopback control.
  const std::vector<Case> cases = {
      {ClientRole::control, "127.0.0.1", std::nullopt, ClientRole::control},
      {ClientRole::control, "::ffff:127.0.0.1", "http://127.0.0.1:4319", ClientRole::control},
      {ClientRole::control, "::1", "cr-app://pages", ClientRole::control},
      {ClientRole::control, "127.0.0.1", "http://evil.example", ClientRole::remote},
      {ClientRole::control, "127.0.0.1", "null", ClientRole::remote},
      {ClientRole::control, "192.168.1.20", std::nullopt, ClientRole::remote},
      {ClientRole::stage, "192.168.1.20", "http://evil.example", ClientRole::stage},
      {ClientRole::output_main, "10.0.0.2", std::nullopt, ClientRole::output_main},
      {ClientRole::remote, "127.0.0.1", std::nullopt, ClientRole::remote},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.peer + " " + c.origin.value_or("-"));
    std::optional<std::string_view> origin;
    if (c.origin) origin = *c.origin;
    EXPECT_EQ(granted_role(c.asked, make_address(c.peer), origin, own), c.want);
  }
}

}  // namespace
}  // namespace cr::server
