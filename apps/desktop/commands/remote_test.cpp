// "remote:info" through the dispatcher, before and after start-up registers the server.
#include "cr/server/server.hpp"
#include "testing/engine_commands.hpp"

namespace cr::testing {
namespace {

using RemoteInfoTest = EngineCommandTest;

// Before start-up sets a server handle, the dispatcher refuses the command because its spec needs
// the `server` shared state; the command body never runs.
TEST_F(RemoteInfoTest, AnswersOnceTheServerIsRegistered) {
  EXPECT_EQ(answer("remote:info", "{}"),
            "error: command `remote:info` needs the shared state `server`, which is not registered yet");

  auto handle = std::make_shared<server::ServerHandle>();
  handle->port = 5000;
  handle->addresses = {"192.168.1.20", "10.0.0.5"};
  states.server.set(handle);
  auto info = call("remote:info", "{}");
  ASSERT_TRUE(info) << info.error();
  EXPECT_EQ(dump_json((*info)["urls"]), R"(["http://192.168.1.20:5000/","http://10.0.0.5:5000/"])");
  EXPECT_EQ(dump_json((*info)["addresses"]), R"(["192.168.1.20","10.0.0.5"])");
  EXPECT_EQ((*info)["port"], 5000);
  EXPECT_EQ((*info)["qrSvg"].get<std::string>().rfind("<?xml", 0), 0u);

  // The state holds the same handle, so clearing its addresses changes the next answer: no
  // addresses gives empty lists and a null qrSvg.
  handle->addresses.clear();
  EXPECT_EQ(answer("remote:info", "{}"), R"({"port":5000,"addresses":[],"urls":[],"qrSvg":null})");
}

}  // namespace
}  // namespace cr::testing
