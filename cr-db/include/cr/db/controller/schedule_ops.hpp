#pragma once
// The current schedule: its row list and the operations that change it. Each
// runs under the engine lock; the fallible steps come before any change to
// the live state, so a failure leaves it as it was.
#include <sqlite3.h>

#include <string>
#include <string_view>
#include <vector>

#include "cr/db/controller/engine.hpp"
#include "cr/db/repos/songs.hpp"
#include "cr/db/store_error.hpp"

namespace cr::db {

// The rows of a schedule in position order; changes nothing.
StoreResult<std::vector<ScheduleItemView>> build_schedule_view(sqlite3* db, std::string_view schedule_id);

// Makes an existing schedule current with nothing live or previewed; an
// unknown identifier changes nothing.
StoreResult<void> switch_schedule(Controller& c, std::string_view schedule_id);
// Makes the most recently updated schedule current (creating one when there
// is none); live and preview indexes past the new end are dropped.
StoreResult<void> open_latest_schedule(Controller& c);
// Appends the presentation to the current schedule (the latest one when none
// is current).
StoreResult<void> add_to_schedule(Controller& c, std::string_view presentation_id);
// Brings a song's presentation in line with the song and rebuilds the row
// list, without notifying: the song commands call rebuild_decks_and_notify next.
StoreResult<void> sync_song_presentation(Controller& c, std::string_view song_id);
// Saves the song (save_song) with its presentation's sync in the same store
// transaction; the row list changes only when the transaction commits, so a
// failure leaves both the store and the rows as they were. Does not notify.
StoreResult<std::string> save_song_and_sync(Controller& c, const SongSave& song, const std::string& now);
// Rebuilds the row list, then both decks.
StoreResult<void> reload_schedule_view(Controller& c);
// Rebuilds the live and preview decks from the store.
StoreResult<void> rebuild_decks_and_notify(Controller& c);

// Called by the schedule commands after they deleted an item of the current
// schedule and renumbered the rest. The live and preview indexes follow their
// items; a removed live item clears the output, a removed preview its deck.
// Without a current schedule it does nothing.
StoreResult<void> item_removed(Controller& c);
// Called after an item of the current schedule was moved; the live and
// preview indexes follow their items.
StoreResult<void> items_reordered(Controller& c);

}  // namespace cr::db
