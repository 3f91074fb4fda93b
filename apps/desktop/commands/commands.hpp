/*
 * Declares one function per command area; each appends that area's CommandSpec entries to the
 * table it is given. all_commands returns the whole program's list. As the area files show, each
 * entry holds a name, the shared state it needs, a flag and its handler. The tests build a
 * CommandTable from all_commands() and a Dispatcher over that table.
 */
#pragma once
// The command table: each area adds its commands.
#include <vector>

#include "dispatch/dispatcher.hpp"

namespace cr::desktop {

void add_debug_commands(std::vector<CommandSpec>& table);
void add_window_commands(std::vector<CommandSpec>& table);
void add_app_commands(std::vector<CommandSpec>& table);
void add_schedule_commands(std::vector<CommandSpec>& table);
void add_bible_commands(std::vector<CommandSpec>& table);
void add_presentation_commands(std::vector<CommandSpec>& table);
void add_live_commands(std::vector<CommandSpec>& table);
void add_countdown_commands(std::vector<CommandSpec>& table);
void add_settings_commands(std::vector<CommandSpec>& table);
void add_song_commands(std::vector<CommandSpec>& table);
void add_theme_commands(std::vector<CommandSpec>& table);
void add_display_commands(std::vector<CommandSpec>& table);
void add_media_commands(std::vector<CommandSpec>& table);
void add_remote_commands(std::vector<CommandSpec>& table);
void add_lyrics_commands(std::vector<CommandSpec>& table);

// Every command of the program, in registration order.
std::vector<CommandSpec> all_commands();

}  // namespace cr::desktop
