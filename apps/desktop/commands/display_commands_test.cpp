// The display and stage-window commands through the dispatcher on a real
// store, over fake monitor lists and windows.
#include <gtest/gtest.h>

#include <map>
#include <thread>

#include "commands/commands.hpp"
#include "cr/db/controller/engine.hpp"
#include "cr/db/settings.hpp"
#include "cr/db/statement.hpp"
#include "displays/window_system.hpp"
#include "testing/store_fixture.hpp"

namespace cr::desktop {
namespace {

// Pairs a monitor with its work area; the work area defaults to empty Bounds when a case does not
// care.
ListedMonitor listed(std::optional<std::string> name, db::Bounds bounds, db::Bounds work_area = {}) {
  return {Monitor{std::move(name), bounds}, work_area};
}

// The laptop's work area starts 32 px down, the projector sits to the right of the laptop and the
// side monitor lies left of the origin, at negative x.
const ListedMonitor kLaptop = listed("eDP-1", {0, 0, 1366, 768}, {0, 32, 1366, 736});
const ListedMonitor kProjector = listed("HDMI-1", {1366, 0, 1920, 1080}, {1366, 0, 1920, 1080});
const ListedMonitor kSide = listed("DP-2", {-1280, 0, 1280, 1024}, {-1280, 0, 1280, 1024});

// What a placement leaves on one fake window: its rectangle and whether it is full screen.
struct FakeWindowState {
  WindowRect rect;
  bool fullscreen = false;
};

// Monitors, windows by label and page events; every window-system call and
// event first checks that the engine lock is free.
class FakeHost : public Host, public WindowSystem {
 public:
  void append_log_line(std::string_view) override {}
  // Each event is kept as its name, a space and its JSON payload, for example "stage:open true".
  void emit_event(std::string_view name, const Json& payload) override {
    check_unlocked();
    events.push_back(std::string(name) + " " + dump_json(payload));
  }
  // Spawned tasks run at once on the calling thread, so their effects are visible when dispatch
  // returns.
  void spawn(std::function<void()> task) override { task(); }
  // With close_error set the window stays. Otherwise the window is erased, and for the stage only
  // the host sends the closing event itself.
  Expected<void, std::string> request_window_close(std::string_view label) override {
    check_unlocked();
    if (close_error) return unexpected(*close_error);
    // As the platform does once the window is gone.
    if (windows.erase(std::string(label)) && label == "stage") emit_event("stage:open", Json(false));
    return {};
  }
  // When has_windows is false the host reports no window system. Commands answer that with empty
  // lists or the no-monitors error.
  WindowSystem* window_system() override { return has_windows ? this : nullptr; }

  Expected<std::vector<ListedMonitor>, std::string> list_monitors() override {
    check_unlocked();
    if (list_error) return unexpected(*list_error);
    return monitors;
  }
  Expected<std::optional<Monitor>, std::string> primary_monitor() override {
    check_unlocked();
    return primary;
  }
  // The Window refers to the map entry itself, so placements show up in windows[label].
  std::unique_ptr<PlaceableWindow> find_window(std::string_view label) override {
    check_unlocked();
    auto it = windows.find(std::string(label));
    if (it == windows.end()) return nullptr;
    return std::make_unique<Window>(*this, it->second);
  }
  // Records the stored id and record it was given and opens a default stage window. It emits no
  // event, so the "stage:open true" seen in the toggle test comes from the command.
  Result open_stage_window(std::optional<std::int64_t> stored_id,
                           const std::optional<db::DisplayRecord>& stored_record) override {
    check_unlocked();
    opened_with.push_back({stored_id, stored_record});
    windows["stage"] = {};
    return {};
  }

  // Takes and drops the engine lock on a second thread. If the caller holds the lock, join never
  // returns and the test hangs instead of passing. The check is skipped until an engine is set.
  void check_unlocked() {
    if (!engine) return;
    std::thread([this] { engine->lock(); }).join();  // hangs when the caller holds it
  }

  // Every placement goes through step, which checks the lock and, when place_error is set, fails
  // before changing anything.
  struct Window : PlaceableWindow {
    Window(FakeHost& h, FakeWindowState& s) : host(h), state(s) {}
    Result leave_fullscreen() override { return step([&] { state.fullscreen = false; }); }
    Result move_to(std::int64_t x, std::int64_t y) override {
      return step([&] { state.rect.x = x, state.rect.y = y; });
    }
    Result resize_to(std::int64_t w, std::int64_t h) override {
      return step([&] { state.rect.width = w, state.rect.height = h; });
    }
    Result enter_fullscreen(const Monitor& m) override {
      return step([&] {
        // Full screen covers the monitor it was asked for, wherever the window was.
        state.rect = fullscreen_rect(m);
        state.fullscreen = true;
      });
    }
    template <class F>
    Result step(F f) {
      host.check_unlocked();
      if (host.place_error) return unexpected(*host.place_error);
      f();
      return {};
    }
    FakeHost& host;
    FakeWindowState& state;
  };

  // The fixture sets this to the engine the commands use, so check_unlocked probes the right lock.
  db::SharedEngine engine;
  bool has_windows = true;
  std::vector<ListedMonitor> monitors;
  std::optional<Monitor> primary;
  std::optional<std::string> list_error;
  std::optional<std::string> place_error;
  std::optional<std::string> close_error;
  std::map<std::string, FakeWindowState> windows;
  std::vector<std::string> events;
  std::vector<std::pair<std::optional<std::int64_t>, std::optional<db::DisplayRecord>>> opened_with;
};

class DisplayCommands : public ::testing::Test {
 protected:
  // Opens a migrated store in a temporary directory. Its engine is registered as the shared engine
  // state and handed to the host for the lock checks.
  void SetUp() override {
    auto c = db::open_store(dir / "cantoradiant.db", testing::migrations_dir());
    ASSERT_TRUE(c) << c.error().message;
    engine = db::make_shared_engine(db::Engine{db::new_controller(std::move(c).value(), nullptr), dir / "media"});
    states.engine.set(engine);
    host.engine = engine;
  }

  // Replaces the monitor list. primary is cleared first so that std::nullopt leaves none, and only
  // the monitor part of the given entry is kept.
  void use(std::vector<ListedMonitor> monitors, std::optional<ListedMonitor> primary) {
    host.monitors = std::move(monitors);
    host.primary.reset();
    if (primary) host.primary = primary->monitor;
  }

  // The answer as JSON text, or "error: " and the error text.
  std::string answer(std::string name, std::string_view args = "{}") {
    // Stays only if the answer callback never runs.
    std::string out = "unanswered";
    auto body = parse_command_body(args);
    EXPECT_TRUE(body) << args;
    CommandCall c{std::move(name), std::move(body).value(), std::string("main"),
                  [&out](CommandResult r) { out = r ? dump_json(*r) : "error: " + r.error(); }};
    dispatch_or_refuse(dispatcher, std::move(c));
    return out;
  }

  // The stored JSON text of a setting, or "none".
  std::string stored(std::string_view key) {
    auto guard = engine->lock();
    auto st = db::query(guard.controller().db(), "SELECT value FROM settings WHERE key = ?1",
                        {db::SqlValue(std::string(key))});
    if (!st) return "error: " + st.error().message;
    auto row = db::first_row<std::string>(*st, [](const db::Row& r) { return r.text(0); });
    if (!row) return "error: " + row.error().message;
    // An absent row reads "none".
    return row->value_or("none");
  }

  void store(std::string_view key, std::string_view json_text) {
    auto guard = engine->lock();
    ASSERT_TRUE(db::set_setting_raw(guard.controller().db(), key, json_text));
  }

  // A monitor's identifier as decimal text, the form that displayId takes and the setters store.
  static std::string id_text(const ListedMonitor& m) { return std::to_string(monitor_id(m.monitor)); }

  testing::TempDir dir;
  db::SharedEngine engine;
  FakeHost host;
  SharedStates states;
  CommandTable table{all_commands()};
  // Declared after table, host and states, so all three exist when the Dispatcher is built from
  // them.
  Dispatcher dispatcher{table, host, states};
};

// A monitor without a name is labelled "Display" plus its 1-based position: second in the list
// gives "Display 2", and alone it gives "Display 1". With no primary, every isPrimary is false.
TEST_F(DisplayCommands, ListGivesEachMonitorWithLabelBoundsPrimaryAndWorkArea) {
  const ListedMonitor unnamed = listed(std::nullopt, {1366, 0, 1024, 768}, {1366, 0, 1024, 740});
  use({kLaptop, unnamed}, kLaptop);
  EXPECT_EQ(answer("displays:list"),
            "[{\"id\":" + id_text(kLaptop) +
                R"(,"label":"eDP-1","bounds":{"x":0,"y":0,"width":1366,"height":768},"isPrimary":true,)"
                R"("workArea":{"x":0,"y":32,"width":1366,"height":736}},)"
                "{\"id\":" + id_text(unnamed) +
                R"(,"label":"Display 2","bounds":{"x":1366,"y":0,"width":1024,"height":768},"isPrimary":false,)"
                R"("workArea":{"x":1366,"y":0,"width":1024,"height":740}}])");

  use({unnamed}, std::nullopt);
  EXPECT_EQ(answer("displays:list"),
            "[{\"id\":" + id_text(unnamed) +
                R"(,"label":"Display 1","bounds":{"x":1366,"y":0,"width":1024,"height":768},"isPrimary":false,)"
                R"("workArea":{"x":1366,"y":0,"width":1024,"height":740}}])");
}

// A listing error or a missing window system answers an empty list, not an error, and the stage
// then counts as closed.
TEST_F(DisplayCommands, ListIsEmptyWhenMonitorsCannotBeRead) {
  use({kLaptop}, kLaptop);
  host.list_error = "display gone";
  EXPECT_EQ(answer("displays:list"), "[]");
  host.list_error.reset();
  host.has_windows = false;
  EXPECT_EQ(answer("displays:list"), "[]");
  EXPECT_EQ(answer("stage:isOpen"), "false");
}

// With several monitors the output goes full screen; a single monitor gets a window of three
// quarters its size, centred on its bounds. For example, DP-2's 1280x1024 at x -1280 gives 960x768
// at (-1120, 128). Only a matched identifier rewrites displays.main.info. Null or an unknown id
// keeps the earlier info and places the output on the first monitor that is not primary.
TEST_F(DisplayCommands, SetDisplayStoresTheChoiceAndPlacesTheOutputWindow) {
  const std::string earlier_info = R"({"name":"old","bounds":{"x":1,"y":2,"width":3,"height":4})";
  const std::string laptop_info = R"({"name":"eDP-1","bounds":{"x":0,"y":0,"width":1366,"height":768}})";
  struct Case {
    const char* label;
    std::vector<ListedMonitor> monitors;
    std::string arg;
    std::string main;
    std::string info;
    FakeWindowState output;
  };
  const Case cases[] = {
      {"null, two monitors: the one that is not primary", {kLaptop, kProjector}, "null", "null", earlier_info,
       {{1366, 0, 1920, 1080}, true}},
      {"absent counts as null", {kLaptop, kProjector}, "", "null", earlier_info, {{1366, 0, 1920, 1080}, true}},
      {"unknown identifier: stored, placed as for null", {kLaptop, kProjector}, "12345", "12345", earlier_info,
       {{1366, 0, 1920, 1080}, true}},
      {"the primary chosen", {kLaptop, kProjector}, id_text(kLaptop), id_text(kLaptop), laptop_info,
       {{0, 0, 1366, 768}, true}},
      {"one monitor: a window", {kLaptop}, "null", "null", earlier_info, {{170, 96, 1024, 576}, false}},
      {"one monitor at negative coordinates", {kSide}, id_text(kSide), id_text(kSide),
       R"({"name":"DP-2","bounds":{"x":-1280,"y":0,"width":1280,"height":1024}})", {{-1120, 128, 960, 768}, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    store("displays.main.info", earlier_info);
    use(c.monitors, kLaptop);
    // Each case starts the output window in the opposite full-screen state, so both switches are
    // checked.
    host.windows["output"] = {{5, 5, 100, 100}, !c.output.fullscreen};
    // An empty arg leaves displayId out, which counts as null.
    const std::string args = c.arg.empty() ? "{}" : R"({"displayId":)" + c.arg + "}";
    EXPECT_EQ(answer("settings:setDisplay", args), "null");
    EXPECT_EQ(stored("displays.main"), c.main);
    EXPECT_EQ(stored("displays.main.info"), c.info);
    EXPECT_EQ(host.windows["output"].rect, c.output.rect);
    EXPECT_EQ(host.windows["output"].fullscreen, c.output.fullscreen);
    EXPECT_EQ(answer("settings:getDisplay"), c.main);
  }
}

// With no output window, only the choice and its info are stored. With no window system, a null
// choice is still stored.
TEST_F(DisplayCommands, SetDisplayWithoutOutputWindowOnlyStores) {
  use({kLaptop, kProjector}, kLaptop);
  EXPECT_EQ(answer("settings:setDisplay", R"({"displayId":)" + id_text(kProjector) + "}"), "null");
  EXPECT_EQ(stored("displays.main"), id_text(kProjector));
  EXPECT_EQ(stored("displays.main.info"), R"({"name":"HDMI-1","bounds":{"x":1366,"y":0,"width":1920,"height":1080}})");
  EXPECT_TRUE(host.windows.empty());

  host.has_windows = false;
  EXPECT_EQ(answer("settings:setDisplay", R"({"displayId":null})"), "null");
  EXPECT_EQ(stored("displays.main"), "null");
}

// Identifiers are compared on all 64 bits. id-1 and id+1 fall back to the first non-primary
// monitor and leave displays.main.info unset, while id itself picks the projector even when the
// side monitor comes first in the list.
TEST_F(DisplayCommands, IdentifiersKeepAll64Bits) {
  // Neighbours of one monitor's identifier differ only past double precision.
  const std::int64_t id = monitor_id(kProjector.monitor);
  ASSERT_GT(id > 0 ? id : -id, std::int64_t{1} << 53);
  use({kLaptop, kProjector, kSide}, kLaptop);
  host.windows["output"] = {};
  for (std::int64_t near : {id - 1, id + 1}) {
    ASSERT_EQ(answer("settings:setDisplay", R"({"displayId":)" + std::to_string(near) + "}"), "null");
    EXPECT_EQ(host.windows["output"].rect, (WindowRect{1366, 0, 1920, 1080}));  // first non-primary
    EXPECT_EQ(stored("displays.main.info"), "none");
  }
  ASSERT_EQ(answer("settings:setDisplay", R"({"displayId":)" + std::to_string(id) + "}"), "null");
  EXPECT_EQ(host.windows["output"].rect, (WindowRect{1366, 0, 1920, 1080}));
  use({kLaptop, kSide, kProjector}, kLaptop);
  ASSERT_EQ(answer("settings:setDisplay", R"({"displayId":)" + std::to_string(id + 1) + "}"), "null");
  EXPECT_EQ(host.windows["output"].rect, (WindowRect{-1280, 0, 1280, 1024}));
  ASSERT_EQ(answer("settings:setDisplay", R"({"displayId":)" + std::to_string(id) + "}"), "null");
  EXPECT_EQ(host.windows["output"].rect, (WindowRect{1366, 0, 1920, 1080}));

  // The int64 extremes and 9007199254740993, one past 2^53 and so not exact as a double, must be
  // stored and read back unchanged by both setters and getters.
  for (const char* text : {"9223372036854775807", "-9223372036854775808", "9007199254740993"}) {
    SCOPED_TRACE(text);
    for (const char* command : {"settings:setDisplay", "settings:setStageDisplay"})
      ASSERT_EQ(answer(command, std::string(R"({"displayId":)") + text + "}"), "null");
    EXPECT_EQ(stored("displays.main"), text);
    EXPECT_EQ(answer("settings:getDisplay"), text);
    EXPECT_EQ(answer("settings:getStageDisplay"), text);
  }
}

// The choice 77 is stored before placement is tried, so it stays even when placement fails. An
// empty monitor list gives an error naming the window, and listing or moving errors come back
// unchanged.
TEST_F(DisplayCommands, SettersStoreFirstThenAnswerWindowFailures) {
  struct Case {
    const char* command;
    const char* window;
    std::vector<ListedMonitor> monitors;
    std::optional<std::string> list_error;
    std::optional<std::string> place_error;
    const char* want;
  };
  const Case cases[] = {
      {"settings:setDisplay", "output", {}, {}, {}, "error: no monitors available for the output window"},
      {"settings:setStageDisplay", "stage", {}, {}, {}, "error: no monitors available for the stage window"},
      {"settings:setDisplay", "output", {kLaptop}, "listing failed", {}, "error: listing failed"},
      {"settings:setStageDisplay", "stage", {kLaptop}, {}, "cannot move", "error: cannot move"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.command) + " " + c.want);
    use(c.monitors, std::nullopt);
    host.list_error = c.list_error;
    host.place_error = c.place_error;
    host.windows.clear();
    host.windows[c.window] = {};
    EXPECT_EQ(answer(c.command, R"({"displayId":77})"), c.want);
    EXPECT_EQ(stored(c.window == std::string("output") ? "displays.main" : "displays.stage"), "77");
  }
}

// Fractional, text and out-of-range ids are refused before anything is stored, so the setting
// stays absent.
TEST_F(DisplayCommands, SetDisplayRefusesBadArgumentsBeforeStoring) {
  for (const char* args : {R"({"displayId":1.5})", R"({"displayId":"12"})", R"({"displayId":9223372036854775808})"}) {
    SCOPED_TRACE(args);
    EXPECT_EQ(answer("settings:setDisplay", args).rfind("error: argument `displayId`", 0), 0u);
    EXPECT_EQ(stored("displays.main"), "none");
  }
}

// The stage window is always placed as a window, never full screen, even when it starts full
// screen. Null or an unmatched id uses the stored record's monitor and falls back to the primary.
// A record with the right name but other bounds does not match.
TEST_F(DisplayCommands, SetStageDisplayMovesAnOpenStageWindowAsAWindow) {
  const std::string projector_info =
      R"({"name":"HDMI-1","bounds":{"x":1366,"y":0,"width":1920,"height":1080}})";
  struct Case {
    const char* label;
    std::string arg;
    std::string info_before;
    WindowRect want;
  };
  const WindowRect on_laptop{170, 96, 1024, 576};
  // The projector's 1920x1080 as a window is 1440x810, set 240 right of its left edge and 135
  // below its top.
  const WindowRect on_projector{1366 + 240, 135, 1440, 810};
  const Case cases[] = {
      {"the chosen monitor, never full screen", id_text(kProjector), "none", on_projector},
      {"null: the stored record's monitor", "null", projector_info, on_projector},
      {"null and no record: the primary", "null", "none", on_laptop},
      {"an identifier no monitor has: the stored record's monitor", "4242", projector_info, on_projector},
      {"an identifier no monitor has and a record none matches: the primary", "4242",
       R"({"name":"HDMI-1","bounds":{"x":0,"y":0,"width":1920,"height":1080}})", on_laptop},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    {
      auto guard = engine->lock();
      // Clearing all settings keeps one case's stored record from reaching the next.
      ASSERT_TRUE(db::execute_batch(guard.controller().db(), "DELETE FROM settings"));
    }
    if (c.info_before != "none") store("displays.stage.info", c.info_before);
    use({kLaptop, kProjector}, kLaptop);
    host.windows["stage"] = {{0, 0, 10, 10}, true};
    EXPECT_EQ(answer("settings:setStageDisplay", R"({"displayId":)" + c.arg + "}"), "null");
    EXPECT_EQ(stored("displays.stage"), c.arg);
    EXPECT_EQ(host.windows["stage"].rect, c.want);
    EXPECT_FALSE(host.windows["stage"].fullscreen);
  }
}

// With the stage closed, the choice and its info are stored, but no window is opened and no event
// is sent.
TEST_F(DisplayCommands, SetStageDisplayWhileClosedOnlyStores) {
  use({kLaptop, kProjector}, kLaptop);
  EXPECT_EQ(answer("settings:setStageDisplay", R"({"displayId":)" + id_text(kProjector) + "}"), "null");
  EXPECT_EQ(stored("displays.stage"), id_text(kProjector));
  EXPECT_EQ(stored("displays.stage.info"), R"({"name":"HDMI-1","bounds":{"x":1366,"y":0,"width":1920,"height":1080}})");
  EXPECT_TRUE(host.windows.empty());
  EXPECT_TRUE(host.events.empty());
}

// Unset, JSON null, a string, a fraction or an object all read back as null.
TEST_F(DisplayCommands, GettersAnswerNullForNothingOrUnreadable) {
  EXPECT_EQ(answer("settings:getDisplay"), "null");
  for (const char* text : {"null", "\"12\"", "1.5", "{}"}) {
    SCOPED_TRACE(text);
    store("displays.stage", text);
    EXPECT_EQ(answer("settings:getStageDisplay"), "null");
  }
}

// Toggle is refused unless stageEnabled holds JSON true, so unset, false, the string "true" and 1
// are all refused. The refusal leaves an open stage window open and sends no event.
TEST_F(DisplayCommands, ToggleIsRefusedWhileTheStageDisplayIsDisabled) {
  const std::string refusal =
      "error: The stage display is disabled \xE2\x80\x94 enable it in Settings \xE2\x86\x92 Stage display.";
  use({kLaptop}, kLaptop);
  EXPECT_EQ(answer("stage:toggle"), refusal);
  EXPECT_TRUE(host.windows.empty());
  host.windows["stage"] = {};
  for (const char* value : {"false", "\"true\"", "1"}) {
    SCOPED_TRACE(value);
    store("stageEnabled", value);
    EXPECT_EQ(answer("stage:toggle"), refusal);
    EXPECT_EQ(answer("stage:isOpen"), "true");
  }
  EXPECT_TRUE(host.events.empty());
}

// Opening passes the stored id 99 and its record to the window system and sends "stage:open true".
// Closing goes through request_window_close, whose fake sends the false event.
TEST_F(DisplayCommands, ToggleOpensThenClosesTheStageWindow) {
  use({kLaptop, kProjector}, kLaptop);
  store("stageEnabled", "true");
  store("displays.stage", "99");
  store("displays.stage.info", R"({"name":"HDMI-1","bounds":{"x":1366,"y":0,"width":1920,"height":1080}})");
  EXPECT_EQ(answer("stage:isOpen"), "false");

  EXPECT_EQ(answer("stage:toggle"), "true");
  EXPECT_EQ(answer("stage:isOpen"), "true");
  ASSERT_EQ(host.opened_with.size(), 1u);
  EXPECT_EQ(host.opened_with[0].first, 99);
  EXPECT_EQ(host.opened_with[0].second, (db::DisplayRecord{"HDMI-1", {1366, 0, 1920, 1080}}));
  EXPECT_EQ(host.events, std::vector<std::string>{"stage:open true"});

  EXPECT_EQ(answer("stage:toggle"), "false");
  EXPECT_EQ(answer("stage:isOpen"), "false");
  EXPECT_EQ(host.events, (std::vector<std::string>{"stage:open true", "stage:open false"}));

  // Each opening reads the stored choice afresh.
  store("displays.stage", "null");
  EXPECT_EQ(answer("stage:toggle"), "true");
  ASSERT_EQ(host.opened_with.size(), 2u);
  EXPECT_EQ(host.opened_with[1].first, std::nullopt);
}

// A failed close comes back as the error, leaving the window open and sending no event.
TEST_F(DisplayCommands, ToggleAnswersAFailureToClose) {
  use({kLaptop}, kLaptop);
  store("stageEnabled", "true");
  host.windows["stage"] = {};
  host.close_error = "the stage window did not close";
  EXPECT_EQ(answer("stage:toggle"), "error: the stage window did not close");
  EXPECT_EQ(answer("stage:isOpen"), "true");
  EXPECT_TRUE(host.events.empty());
}

// Without a window system the stage cannot open, and the error is the same one given for no
// monitors.
TEST_F(DisplayCommands, ToggleWithoutWindowsCannotOpen) {
  store("stageEnabled", "true");
  host.has_windows = false;
  EXPECT_EQ(answer("stage:toggle"), "error: no monitors available for the stage window");
  EXPECT_TRUE(host.events.empty());
}

// The setting is stored before the stage:layout event carries the same value. Missing, null or
// text values are refused; no event is sent and the earlier value is kept.
TEST_F(DisplayCommands, SetStageLayoutStoresThenTellsThePages) {
  EXPECT_EQ(answer("settings:setStageLayout", R"({"enabled":false})"), "null");
  EXPECT_EQ(stored("stageLayout"), "false");
  EXPECT_EQ(answer("settings:setStageLayout", R"({"enabled":true})"), "null");
  EXPECT_EQ(stored("stageLayout"), "true");
  EXPECT_EQ(host.events, (std::vector<std::string>{"stage:layout false", "stage:layout true"}));

  for (const char* args : {"{}", R"({"enabled":null})", R"({"enabled":"false"})"}) {
    SCOPED_TRACE(args);
    EXPECT_EQ(answer("settings:setStageLayout", args).rfind("error: argument `enabled`", 0), 0u);
  }
  EXPECT_EQ(host.events.size(), 2u);
  EXPECT_EQ(stored("stageLayout"), "true");
}

// A dispatcher over empty shared states refuses each engine command with the same message, naming
// the command and the missing engine state.
TEST_F(DisplayCommands, EngineCommandsWaitForTheEngine) {
  SharedStates empty;
  Dispatcher early{table, host, empty};
  for (const char* name : {"settings:getDisplay", "settings:setDisplay", "settings:getStageDisplay",
                           "settings:setStageDisplay", "stage:toggle", "settings:setStageLayout"}) {
    SCOPED_TRACE(name);
    std::string out;
    dispatch_or_refuse(early, CommandCall{name, {}, "main", [&out](CommandResult r) { out = r ? "ok" : r.error(); }});
    EXPECT_EQ(out, "command `" + std::string(name) + "` needs the shared state `engine`, which is not registered yet");
  }
}

}  // namespace
}  // namespace cr::desktop
