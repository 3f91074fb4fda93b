#pragma once
// Commands through the real dispatcher on a real, migrated store, with the
// Engine registered and every change notification counted.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "commands/commands.hpp"
#include "cr/db/controller/engine.hpp"
#include "cr/db/repos/themes.hpp"
#include "cr/db/statement.hpp"
#include "cr/db/store.hpp"
#include "testing/store_fixture.hpp"
#include "testing/temp_dir.hpp"

namespace cr::testing {

class LogHost : public desktop::Host {
 public:
  void append_log_line(std::string_view m) override { log.emplace_back(m); }
  void emit_event(std::string_view, const Json&) override {}
  void spawn(std::function<void()> task) override { task(); }
  Expected<void, std::string> request_window_close(std::string_view label) override {
    closed_windows.emplace_back(label);
    return {};
  }
  PickedFiles pick_media_files() override { return picked; }
  std::vector<std::string> log;
  std::vector<std::string> closed_windows;
  // What the file dialog gives; cancelled when unset.
  PickedFiles picked = std::optional<std::vector<std::filesystem::path>>();
};

class EngineCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto c = db::open_store(dir / "cantoradiant.db", migrations_dir());
    ASSERT_TRUE(c) << c.error().message;
    ASSERT_TRUE(db::install_builtin_themes(c->get()));
    db::Controller controller =
        db::new_controller(std::move(c).value(), [this](const db::LiveState& s) { notified_revs.push_back(s.rev); });
    engine = db::make_shared_engine(db::Engine{std::move(controller), dir / "media"});
    states.engine.set(engine);
  }

  // The answer of one call; `args` is the arguments' JSON text.
  desktop::CommandResult call(std::string name, std::string_view args) {
    desktop::CommandResult out = unexpected(std::string("unanswered"));
    auto body = desktop::parse_command_body(args);
    EXPECT_TRUE(body) << args;
    if (!body) return out;
    desktop::CommandCall c{std::move(name), std::move(body).value(), std::string("main"),
                           [&out](desktop::CommandResult r) { out = std::move(r); }};
    desktop::dispatch_or_refuse(dispatcher, std::move(c));
    return out;
  }

  // The answer as JSON text, or "error: " and the error text.
  std::string answer(std::string name, std::string_view args) {
    auto r = call(std::move(name), args);
    return r ? dump_json(*r) : "error: " + r.error();
  }

  // The text a call answers (an id), or "error: " and the error text.
  std::string answered_text(std::string name, std::string_view args) {
    auto r = call(std::move(name), args);
    if (!r) return "error: " + r.error();
    return r->is_string() ? r->get<std::string>() : "not a text: " + dump_json(*r);
  }

  // The call fails with the argument error of `key`, whose reason holds `detail`.
  void expect_argument_error(std::string_view command, std::string_view args, std::string_view key,
                             std::string_view detail) {
    SCOPED_TRACE(std::string(command) + " " + std::string(args));
    auto r = call(std::string(command), args);
    ASSERT_FALSE(r);
    const std::string prefix = "argument `" + std::string(key) + "` of command `" + std::string(command) + "`: ";
    EXPECT_EQ(r.error().rfind(prefix, 0), 0u) << r.error();
    EXPECT_NE(r.error().find(detail), std::string::npos) << r.error();
  }

  // The first column of every row, as compact JSON values joined by " | ".
  std::string rows(const std::string& sql, const std::vector<db::SqlValue>& params = {}) {
    auto guard = engine->lock();
    auto st = db::query(guard.controller().db(), sql, params);
    if (!st) return "error: " + st.error().message;
    auto values = db::collect_rows<std::string>(*st, [](const db::Row& r) -> db::StoreResult<std::string> {
      if (auto t = r.opt_text(0); t) return t->value_or("null");
      CR_ASSIGN(std::int64_t i, r.i64(0));
      return std::to_string(i);
    });
    if (!values) return "error: " + values.error().message;
    std::string out;
    for (const std::string& v : *values) out += (out.empty() ? "" : " | ") + v;
    return out;
  }

  void run_sql(const std::string& sql) {
    auto guard = engine->lock();
    auto r = db::execute_batch(guard.controller().db(), sql);
    ASSERT_TRUE(r) << r.error().message << "\n" << sql;
  }

  std::int64_t rev() { return engine->lock().controller().state.rev; }

  TempDir dir;
  db::SharedEngine engine;
  std::vector<std::int64_t> notified_revs;
  LogHost host;
  desktop::SharedStates states;
  desktop::CommandTable table{desktop::all_commands()};
  desktop::Dispatcher dispatcher{table, host, states};
};

}  // namespace cr::testing
