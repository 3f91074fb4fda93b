#pragma once
// The media commands' handlers, one file each beside media.cpp.
#include "dispatch/dispatcher.hpp"

namespace cr::desktop {

CommandResult media_delete(CommandContext& ctx);
CommandResult media_set_logo(CommandContext& ctx);
CommandResult media_report_video_metadata(CommandContext& ctx);

}  // namespace cr::desktop
