#pragma once
// The media import: the file dialog, copies and thumbnails with the Engine lock
// free, then the rows and the list read back under it.
#include <filesystem>
#include <functional>
#include <vector>

#include "cr/db/controller/engine.hpp"
#include "cr/db/repos/media.hpp"
#include "dispatch/dispatcher.hpp"

namespace cr::desktop {

// Called with each source before it is copied (tests watch the lock with it).
using BeforeCopy = std::function<void(const std::filesystem::path& source)>;

// Copies each picked file of a known extension into the media folder as
// "{uuid}.{ext}" and makes an image's thumbnail in "thumbnails/". Files that
// cannot be copied are skipped. Takes no lock. The records in picked order.
std::vector<db::NewMediaAsset> copy_media_files(const std::filesystem::path& media_folder,
                                                const std::vector<std::filesystem::path>& picked,
                                                const BeforeCopy& before_copy = {});

// The whole import: dialog, copies, rows. Answers the whole list afterwards
// (also when nothing was picked).
CommandOutcome import_media(db::SharedEngineCell& engine, Host& host, const BeforeCopy& before_copy = {});

// The media list as the pages receive it, newest first.
CommandOutcome media_list_answer(db::SharedEngineCell::Guard& guard);

}  // namespace cr::desktop
