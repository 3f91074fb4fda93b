// Bible commands: translations, books, passages and the verse search. They
// only read the store.
#include "commands/answer.hpp"
#include "commands/commands.hpp"
#include "cr/db/controller/engine.hpp"
#include "cr/db/repos/bibles.hpp"

namespace cr::desktop {
namespace {

// Each handler reads its arguments, holds the engine lock for one store query and maps every
// returned row to JSON. A failed read or query ends the handler with that error, as the
// missing-translationId test shows.
CommandOutcome list(CommandContext& ctx) {
  auto engine = ctx.engine();
  // The engine handle is a local declared before the guard, so it is destroyed only after the
  // guard releases the lock.
  auto guard = engine->lock();
  CR_ASSIGN(auto translations, db::list_bible_translations(guard.controller().db()));
  return json_list(translations, db::bible_translation_to_json);
}

CommandOutcome books(CommandContext& ctx) {
  // Arguments are read before locking, so a missing or non-text translationId is refused without
  // touching the store.
  CR_ASSIGN(std::string translation_id, ctx.args.text("translationId"));
  auto engine = ctx.engine();
  auto guard = engine->lock();
  CR_ASSIGN(auto books, db::list_bible_books(guard.controller().db(), translation_id));
  return json_list(books, db::bible_book_to_json);
}

CommandOutcome passage(CommandContext& ctx) {
  CR_ASSIGN(std::string translation_id, ctx.args.text("translationId"));
  CR_ASSIGN(std::string book_id, ctx.args.text("bookId"));
  // chapter is required and must be a whole 64-bit integer. take_i64_arg reads it from the raw
  // call body, and its refusals name the key, as with 1.5, "3", null or 9223372036854775808.
  CR_ASSIGN(std::int64_t chapter, take_i64_arg(ctx.args.command(), "chapter", ctx.call.body));
  // An absent or null bound leaves that end of the chapter open. A start after the end yields an
  // empty list.
  CR_ASSIGN(auto verse_start, ctx.args.opt_integer("verseStart"));
  CR_ASSIGN(auto verse_end, ctx.args.opt_integer("verseEnd"));
  auto engine = ctx.engine();
  auto guard = engine->lock();
  CR_ASSIGN(auto verses, db::list_passage_verses(guard.controller().db(), translation_id, book_id, chapter,
                                                 verse_start, verse_end));
  return json_list(verses, db::bible_verse_to_json);
}

CommandOutcome search(CommandContext& ctx) {
  CR_ASSIGN(std::string translation_id, ctx.args.text("translationId"));
  CR_ASSIGN(std::string q, ctx.args.text("q"));
  auto engine = ctx.engine();
  auto guard = engine->lock();
  CR_ASSIGN(auto hits, db::search_verses(guard.controller().db(), translation_id, q));
  return json_list(hits, db::verse_search_hit_to_json);
}

}  // namespace

void add_bible_commands(std::vector<CommandSpec>& t) {
  t.push_back({"bibles:list", Needs::engine, false, list});
  t.push_back({"bibles:books", Needs::engine, false, books});
  t.push_back({"bibles:passage", Needs::engine, false, passage});
  t.push_back({"bibles:search", Needs::engine, false, search});
}

}  // namespace cr::desktop
