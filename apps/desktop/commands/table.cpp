/*
 * Collects every command group's specs into one table. Each add_*_commands call appends its
 * group's entries to the same vector, in the order called here, and the filled vector is returned.
 */
#include "commands/commands.hpp"

namespace cr::desktop {

std::vector<CommandSpec> all_commands() {
  std::vector<CommandSpec> t;
  add_debug_commands(t);
  add_window_commands(t);
  add_media_commands(t);
  add_app_commands(t);
  add_schedule_commands(t);
  add_bible_commands(t);
  add_display_commands(t);
  add_presentation_commands(t);
  add_live_commands(t);
  add_countdown_commands(t);
  add_settings_commands(t);
  add_song_commands(t);
  add_theme_commands(t);
  add_remote_commands(t);
  add_lyrics_commands(t);
  return t;
}

}  // namespace cr::desktop
