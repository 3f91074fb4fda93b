/*
 * Tests the dispatcher with a TestHost that runs each spawned task on its own thread and joins
 * those threads on destruction. The fixture builds a small table of test commands, and make_call
 * records each answer's count and result in an Answer. The tests cover exact name matching,
 * refusal of unknown names, and the state check coming before argument reading. They also check
 * that an argument error is answered while another thread holds the Engine lock, that asynchronous
 * commands answer later, and how the reply envelope is shaped.
 */
#include "dispatch/dispatcher.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "cr/db/controller/engine.hpp"

namespace cr::desktop {
namespace {

// Runs tasks on threads of their own and records what the commands asked of it.
class TestHost : public Host {
 public:
  void append_log_line(std::string_view m) override { log.emplace_back(m); }
  void emit_event(std::string_view name, const Json&) override { events.emplace_back(name); }
  void spawn(std::function<void()> task) override { threads.emplace_back(std::move(task)); }
  // Joins every task thread so that no task still runs once the host is gone.
  ~TestHost() override {
    for (auto& t : threads) t.join();
  }
  std::vector<std::string> log, events;
  std::vector<std::thread> threads;
};

// An Engine without a store: the test only needs its lock.
db::SharedEngine bare_engine() { return db::make_shared_engine(db::Engine{}); }

// Adds `n` to the revision under the Engine lock.
CommandOutcome guarded_touch(CommandContext& ctx) {
  // Reads the argument before taking the lock, so a bad argument returns without ever waiting on
  // the Engine.
  CR_ASSIGN(std::int64_t n, ctx.args.integer("n"));
  // engine() is non-null here because the table marks this command Needs::engine, which run_arm
  // checks first.
  auto guard = ctx.engine()->lock();
  guard.controller().state.rev += n;
  return Json(guard.controller().state.rev);
}

// Answers once `release` is set, from its task.
struct Gate {
  std::mutex mu;
  std::condition_variable cv;
  bool open = false;
};
// A global, because a CommandHandler is a plain function pointer and cannot capture the gate.
Gate* g_gate = nullptr;

CommandOutcome slow_echo(CommandContext& ctx) {
  CR_ASSIGN(std::string q, ctx.args.text("query"));
  std::unique_lock lock(g_gate->mu);
  // Blocks the task thread until the test opens the gate, keeping the answer pending.
  g_gate->cv.wait(lock, [] { return g_gate->open; });
  return Json(q);
}

CommandOutcome echo(CommandContext& ctx) {
  CR_ASSIGN(Json v, ctx.args.any("v"));
  return v;
}

// "test:echo" and "test:ech0" have the same length, so lookup must tell them apart byte by byte.
std::vector<CommandSpec> test_commands() {
  return {
      {"test:touch", Needs::engine, false, guarded_touch},
      {"test:slow", Needs::nothing, true, slow_echo},
      {"test:echo", Needs::nothing, false, echo},
      {"test:ech0", Needs::nothing, false, echo},
  };
}

struct Answer {
  int calls = 0;
  CommandResult result;
};

CommandCall make_call(std::string name, std::string_view args, Answer& out) {
  auto body = parse_command_body(args);
  EXPECT_TRUE(body);
  // respond captures out by reference, so the Answer must outlive any answer to the call.
  return CommandCall{std::move(name), std::move(body).value(), std::string("main"), [&out](CommandResult r) {
                       ++out.calls;
                       out.result = std::move(r);
                     }};
}

class DispatcherTest : public ::testing::Test {
 protected:
  TestHost host;
  SharedStates states;
  // The members are declared in this order so that table, host and states exist before d takes
  // references to them.
  CommandTable table{test_commands()};
  Dispatcher d{table, host, states};
};

TEST_F(DispatcherTest, NamesMatchExactly) {
  // Near misses: wrong case, surrounding spaces, a prefix, a longer name, an unknown name and the
  // empty name.
  for (const char* name : {"Test:echo", "test:echo ", " test:echo", "test:ech", "test:echoo", "test:ECHO",
                           "stage:open", ""}) {
    SCOPED_TRACE(name);
    Answer a;
    EXPECT_FALSE(dispatch_command(d, make_call(name, "{}", a)));
    // A false return means the call was left unanswered.
    EXPECT_EQ(a.calls, 0);
  }
  Answer a, b;
  EXPECT_TRUE(dispatch_command(d, make_call("test:echo", R"({"v":1})", a)));
  EXPECT_TRUE(dispatch_command(d, make_call("test:ech0", R"({"v":2})", b)));
  EXPECT_EQ(dump_json(*a.result), "1");
  EXPECT_EQ(dump_json(*b.result), "2");
}

TEST_F(DispatcherTest, UnknownNamesAreRefusedByName) {
  Answer a;
  dispatch_or_refuse(d, make_call("songs:lst", "{}", a));
  ASSERT_EQ(a.calls, 1);
  EXPECT_EQ(a.result.error(), "command `songs:lst` not found");
}

TEST_F(DispatcherTest, AStateNotRegisteredIsAnsweredBeforeTheArguments) {
  Answer a;
  // "bad" would also fail the argument read, but the missing state is answered first.
  dispatch_command(d, make_call("test:touch", R"({"n":"bad"})", a));
  ASSERT_EQ(a.calls, 1);
  EXPECT_EQ(a.result.error(), "command `test:touch` needs the shared state `engine`, which is not registered yet");

  states.engine.set(bare_engine());
  Answer b;
  dispatch_command(d, make_call("test:touch", R"({"n":3})", b));
  // The Engine is fresh, so its revision goes from 0 to 3.
  EXPECT_EQ(dump_json(*b.result), "3");
}

// The holder thread takes the Engine lock and keeps it until done is set. The main thread waits
// for locked before dispatching, so the lock is surely held at that point.
TEST_F(DispatcherTest, WrongArgumentsAnswerWhileAnotherThreadHoldsTheLock) {
  db::SharedEngine engine = bare_engine();
  states.engine.set(engine);
  std::mutex mu;
  std::condition_variable cv;
  bool locked = false, done = false;
  std::thread holder([&] {
    auto held = engine->lock();
    std::unique_lock lock(mu);
    locked = true;
    cv.notify_all();
    cv.wait(lock, [&] { return done; });
  });
  {
    std::unique_lock lock(mu);
    cv.wait(lock, [&] { return locked; });
  }
  // Taking the lock before reading the arguments would wait here for ever.
  Answer a;
  // test:touch is synchronous, so this returns only after answering; if the handler reached the
  // lock first, the test would hang here.
  dispatch_command(d, make_call("test:touch", R"({"n":2.5})", a));
  {
    std::lock_guard lock(mu);
    done = true;
  }
  cv.notify_all();
  holder.join();
  ASSERT_EQ(a.calls, 1);
  EXPECT_NE(a.result.error().find("argument `n` of command `test:touch`"), std::string::npos);
  // The failed read never touched the revision.
  EXPECT_EQ(engine->lock().controller().state.rev, 0);
}

TEST_F(DispatcherTest, AsynchronousCommandsLeaveTheCallerFreeAndAnswerLater) {
  Gate gate;
  g_gate = &gate;
  std::atomic<int> slow_calls = 0;
  CommandResult slow_result;
  std::mutex mu;
  std::condition_variable answered;
  auto body = parse_command_body(R"({"query":"amazing grace"})");
  CommandCall slow{"test:slow", std::move(body).value(), std::nullopt, [&](CommandResult r) {
                     std::lock_guard lock(mu);
                     slow_result = std::move(r);
                     ++slow_calls;
                     answered.notify_all();
                   }};
  // The command runs as a task, so this returns true at once while the answer is still pending
  // behind the gate.
  EXPECT_TRUE(dispatch_command(d, std::move(slow)));

  Answer quick;
  dispatch_command(d, make_call("test:echo", R"({"v":"now"})", quick));
  EXPECT_EQ(quick.calls, 1);
  // The quick command answered on the calling thread while the slow task was still blocked.
  EXPECT_EQ(slow_calls, 0);

  {
    std::lock_guard lock(gate.mu);
    gate.open = true;
  }
  gate.cv.notify_all();
  std::unique_lock lock(mu);
  // Waits for the task thread to answer once the gate has opened.
  answered.wait(lock, [&] { return slow_calls > 0; });
  EXPECT_EQ(slow_calls, 1);
  EXPECT_EQ(dump_json(*slow_result), R"("amazing grace")");
}

TEST(ReplyEnvelope, CarriesValueOrError) {
  EXPECT_EQ(reply_envelope(Json(nullptr)), R"({"ok":true,"value":null})");
  // 9007199254740993 is 2^53+1, which a double cannot hold, so this checks that the integer is
  // written out exactly.
  EXPECT_EQ(reply_envelope(Json(std::int64_t{9007199254740993})), R"({"ok":true,"value":9007199254740993})");
  EXPECT_EQ(reply_envelope(CommandResult(unexpected(std::string("no \"such\"")))),
            R"({"ok":false,"error":"no \"such\""})");
}

}  // namespace
}  // namespace cr::desktop
