// Full-text verse search over one translation's worth of generated verses
// (31,102 verses of 15 to 40 words), beside a second translation of the same
// size that the search must pass over; and, when the build has made the bible
// seed, over the three seeded translations as the program stores them.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "cr/db/repos/bibles.hpp"
#include "cr/db/seed.hpp"
#include "cr/db/statement.hpp"
#include "cr/db/store.hpp"

namespace {

namespace fs = std::filesystem;

// A made-up vocabulary of 12,000 words drawn with a Zipf-like law, so that
// word frequencies resemble a real translation's: "the" in most verses,
// "shepherd" in a few dozen. Word k is named after its rank.
constexpr int kVocabulary = 12000;

std::string word_of_rank(int rank) {
  static const char* kSyllables[] = {"ba", "ke", "lo", "mi", "nu", "ra", "se", "ti", "vo", "zu"};
  if (rank == 0) return "the";
  if (rank == 3) return "and";
  if (rank == 1500) return "shepherd";
  if (rank == 900) return "wept";
  if (rank == 400) return "jos\xC3\xA9";
  std::string w;
  for (int r = rank; r > 0; r /= 10) w += kSyllables[r % 10];
  return w;
}

struct Store {
  fs::path dir;
  cr::db::Connection conn;
};

Store open_bench_store() {
  Store st;
  std::string tmpl = (fs::temp_directory_path() / "cr-bench-XXXXXX").string();
  st.dir = mkdtemp(tmpl.data());
  auto c = cr::db::open_store(st.dir / "bench.db", fs::path(CR_SOURCE_DIR) / "resources" / "drizzle");
  if (!c) {
    std::fprintf(stderr, "open_store: %s\n", c.error().message.c_str());
    std::exit(1);
  }
  st.conn = std::move(c).value();
  return st;
}

Store& generated_store() {
  static Store s = [] {
    Store st = open_bench_store();
    sqlite3* db = st.conn.get();
    std::mt19937 rng(7);
    std::vector<double> weights;
    for (int k = 0; k < kVocabulary; ++k) weights.push_back(1.0 / (k + 1));
    std::discrete_distribution<int> word(weights.begin(), weights.end());
    std::uniform_int_distribution<int> length(15, 40);
    (void)cr::db::execute_batch(db, "BEGIN");
    for (const char* tr : {"AAA", "BBB"}) {
      for (int n = 0; n < 31102; ++n) {
        std::string text;
        for (int w = length(rng); w > 0; --w) text += (text.empty() ? "" : " ") + word_of_rank(word(rng));
        int book = n / 500, chapter = n / 25 % 20 + 1, verse = n % 25 + 1;
        std::vector<cr::db::SqlValue> row = {tr, "B" + std::to_string(book), chapter, verse, text};
        (void)cr::db::execute(db, "INSERT INTO bible_verses VALUES (?1, ?2, ?3, ?4, ?5)", row);
        (void)cr::db::execute(db, "INSERT INTO bible_fts VALUES (?1, ?2, ?3, ?4, ?5)", row);
      }
    }
    (void)cr::db::execute_batch(db, "COMMIT");
    std::atexit([] { fs::remove_all(generated_store().dir); });
    return st;
  }();
  return s;
}

// The store as a first start leaves it; no connection without the seed.
Store& seeded_store() {
  static Store s = [] {
    fs::path seed = CR_BIBLE_SEED;
    if (!fs::exists(seed)) return Store{};
    Store st = open_bench_store();
    auto seeded = cr::db::seed_store(st.conn.get(), seed, st.dir / "media", std::nullopt);
    if (!seeded) {
      std::fprintf(stderr, "seed_store: %s\n", seeded.error().message.c_str());
      std::exit(1);
    }
    std::atexit([] { fs::remove_all(seeded_store().dir); });
    return st;
  }();
  return s;
}

void run_search(benchmark::State& state, sqlite3* db, const char* translation, const char* text) {
  for (auto _ : state) {
    auto hits = cr::db::search_verses(db, translation, text);
    if (!hits) state.SkipWithError(hits.error().message.c_str());
    benchmark::DoNotOptimize(hits);
  }
}

void search(benchmark::State& state, const char* text) { run_search(state, generated_store().conn.get(), "AAA", text); }

void seeded(benchmark::State& state, const char* text) {
  sqlite3* db = seeded_store().conn.get();
  if (!db) {
    state.SkipWithError("no bible seed: build the cr_resources target");
    return;
  }
  run_search(state, db, "WEB", text);
}

BENCHMARK_CAPTURE(search, one_word, "shepherd")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(search, two_words, "wept the")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(search, common_word, "the")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(search, accented_prefix, "jos")->Unit(benchmark::kMillisecond);

// What an operator types, letter by letter and word by word.
BENCHMARK_CAPTURE(seeded, one_word, "shepherd")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(seeded, two_words, "wept the")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(seeded, common_word, "the")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(seeded, accented_prefix, "jos")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(seeded, first_letter, "l")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(seeded, two_letters, "lo")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(seeded, four_letters, "lord")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(seeded, short_words, "i am the")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(seeded, phrase, "in the beginning")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(seeded, spanish, "amor")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
