// Slide decks of a 150-verse chapter (per verse, per range, automatic) and of
// a 12-section song, and go_live on such items from the call to the notifier,
// over a store file.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "cr/db/controller/deck.hpp"
#include "cr/db/controller/live_ops.hpp"
#include "cr/db/controller/schedule_ops.hpp"
#include "cr/db/statement.hpp"
#include "cr/db/store.hpp"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Ends the whole process with the store's message on any failed statement, so a benchmark never
// times a half-built schedule.
void must(const cr::db::StoreResult<int>& r) {
  if (!r) {
    std::fprintf(stderr, "%s\n", r.error().message.c_str());
    std::exit(1);
  }
}

// Rows of schedule "s": 0 per-verse, 1 per-range, 2 auto, 3 the song.
struct Fixture {
  // Temporary directory made by mkdtemp that holds bench.db.
  fs::path dir;
  cr::db::Controller controller;
  // Stamped by the notifier that BM_GoLiveToNotifier installs; read after each go_live call.
  Clock::time_point notified;
};

// Built once, on the first call, through a function-local static, so both benchmarks share one
// store file and one Controller.
Fixture& fixture() {
  static Fixture f = [] {
    Fixture fx;
    std::string tmpl = (fs::temp_directory_path() / "cr-bench-XXXXXX").string();
    fx.dir = mkdtemp(tmpl.data());
    auto c = cr::db::open_store(fx.dir / "bench.db", fs::path(CR_SOURCE_DIR) / "resources" / "drizzle");
    if (!c) {
      std::fprintf(stderr, "open_store: %s\n", c.error().message.c_str());
      std::exit(1);
    }
    sqlite3* db = c->get();
    (void)cr::db::execute_batch(db, "BEGIN");
    const std::string words = "and the word was with God and the light shines in the darkness ";
    // Verse v gets the 63-character phrase plus its first v % 60 characters, so lengths vary:
    // verse 1 adds "a", verse 59 adds 59 characters, and verse 60 adds nothing.
    for (int v = 1; v <= 150; ++v)
      must(cr::db::execute(db,
                           "INSERT INTO bible_verses (translation_id, book_id, chapter, verse, verse_text) "
                           "VALUES ('WEB', 'PSA', 119, ?1, ?2)",
                           {v, words + words.substr(0, static_cast<std::size_t>(v % 60))}));
    must(cr::db::execute(db, "INSERT INTO schedules (id, name, created_at, updated_at) VALUES ('s', 's', 'x', 'x')"));
    const char* modes[] = {"per-verse", "per-range", "auto"};
    for (int i = 0; i < 3; ++i) {
      // Presentation p0 asks for per-verse slides, p1 for per-range and p2 for auto, all over the
      // same chapter.
      std::string payload = std::string(R"({"translationId":"WEB","bookId":"PSA","chapter":119,"mode":")") +
                            modes[i] + "\"}";
      must(cr::db::execute(db,
                           "INSERT INTO presentations (id, type, title, payload, created_at, updated_at) "
                           "VALUES (?1, 'scripture', 'Psalm 119', ?2, 'x', 'x')",
                           {std::string("p") + std::to_string(i), payload}));
    }
    must(cr::db::execute(db, "INSERT INTO songs (id, title, author, created_at, updated_at) "
                             "VALUES ('song', 'Long Song', 'Someone', 'x', 'x')"));
    // 12 sections of 2 four-line slides each give the song 24 slides.
    for (int k = 0; k < 12; ++k) {
      std::string sec = "sec" + std::to_string(k);
      must(cr::db::execute(db,
                           "INSERT INTO song_sections (id, song_id, label, kind, sort_order) "
                           "VALUES (?1, 'song', ?1, 'verse', ?2)",
                           {sec, k}));
      for (int j = 0; j < 2; ++j)
        must(cr::db::execute(db,
                             "INSERT INTO song_slides (id, song_id, section_id, slide_index_in_section, lines) "
                             "VALUES (?1, 'song', ?2, ?3, 'line one\nline two\nline three\nline four')",
                             {sec + "-" + std::to_string(j), sec, j}));
    }
    must(cr::db::execute(db,
                         "INSERT INTO presentations (id, type, title, payload, created_at, updated_at) "
                         "VALUES ('p3', 'song', 'Long Song', '{\"songId\":\"song\"}', 'x', 'x')"));
    // Items i0 to i3 link to p0 to p3 with positions 0.0 to 3.0.
    for (int i = 0; i < 4; ++i)
      must(cr::db::execute(db, "INSERT INTO schedule_items (id, schedule_id, presentation_id, position) VALUES (?1, 's', ?2, ?3)",
                           {"i" + std::to_string(i), "p" + std::to_string(i), static_cast<double>(i)}));
    (void)cr::db::execute_batch(db, "COMMIT");
    // The notifier starts empty; BM_GoLiveToNotifier sets its own.
    fx.controller = cr::db::new_controller(std::move(c).value(), {});
    // The benchmarks index controller.state.schedule, so a failed switch ends the run.
    if (!cr::db::switch_schedule(fx.controller, "s")) std::exit(1);
    return fx;
  }();
  return f;
}

void BM_BuildDeck(benchmark::State& state) {
  Fixture& f = fixture();
  // The argument, 0 to 3, picks the schedule row whose deck is rebuilt in every iteration.
  const auto& item = f.controller.state.schedule[static_cast<std::size_t>(state.range(0))];
  std::size_t slides = 0;
  for (auto _ : state) {
    auto deck = cr::db::build_item_slides(f.controller.db(), item);
    // Only the last iteration's size survives, reported as the "slides" counter.
    slides = deck->size();
    benchmark::DoNotOptimize(deck);
  }
  state.counters["slides"] = static_cast<double>(slides);
  // The label shows the row's stored slide_count beside the counter, so the two can be compared.
  state.SetLabel(item.type + " " + std::to_string(item.slide_count) + " counted");
}
BENCHMARK(BM_BuildDeck)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);

void BM_GoLiveToNotifier(benchmark::State& state) {
  Fixture& f = fixture();
  // Replacing on_change here makes each change notification record the time it fired.
  f.controller.on_change = [&f](const cr::db::LiveState&) { f.notified = Clock::now(); };
  for (auto _ : state) {
    const auto start = Clock::now();
    if (!cr::db::go_live(f.controller, state.range(0), 0)) state.SkipWithError("go_live failed");
    // With manual time, an iteration lasts from just before go_live to the notifier's stamp,
    // leaving out any work go_live does after notifying.
    state.SetIterationTime(std::chrono::duration<double>(f.notified - start).count());
  }
}
// Rows 0, 2 and 3: the per-verse deck, the auto deck and the song.
BENCHMARK(BM_GoLiveToNotifier)->Arg(0)->Arg(2)->Arg(3)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
