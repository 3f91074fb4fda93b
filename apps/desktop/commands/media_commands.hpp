#pragma once
// The media commands' handlers, one file each beside media.cpp.
#include "dispatch/dispatcher.hpp"

namespace cr::desktop {

CommandOutcome media_delete(CommandContext& ctx);
CommandOutcome media_set_logo(CommandContext& ctx);
CommandOutcome media_report_video_metadata(CommandContext& ctx);

}  // namespace cr::desktop
