// "media:setLogo" and "media:reportVideoMetadata": the two media commands that
// change what the live pages show.
#include <fstream>
#include <system_error>

#include "commands/answer.hpp"
#include "commands/media_commands.hpp"
#include "commands/media_paths.hpp"
#include "cr/common/base64.hpp"
#include "cr/db/controller/live_ops.hpp"
#include "cr/db/controller/schedule_ops.hpp"
#include "cr/db/repos/media.hpp"
#include "cr/db/settings.hpp"
#include "cr/db/statement.hpp"

namespace cr::desktop {
namespace fs = std::filesystem;

namespace {

// The logo URL is this origin followed by "/media/" and the id.
constexpr std::string_view kLogoOrigin = "http://127.0.0.1:4319";
// Stripped only when present in exactly this case; otherwise the whole text is decoded as Base64.
constexpr std::string_view kPngDataUrlPrefix = "data:image/png;base64,";

struct VideoMetadataInput {
  std::string id;
  std::int64_t width = 0;
  std::int64_t height = 0;
  double duration_s = 0;
  std::string thumbnail_png_data_url;
};

// A required number: present and not null.
ArgResult<double> number(const Json* v) {
  // A missing key gives the shared missing-key text. A null comes back from opt_number with no
  // value and is refused here as well.
  if (!v) return unexpected(std::string(kMissingKey));
  CR_ASSIGN(std::optional<double> n, kinds::opt_number(v));
  if (!n) return unexpected("expected a number, found " + describe_json(*v));
  return *n;
}

using V = VideoMetadataInput;
// durationS is read through number above, so it may be neither missing nor null.
constexpr RecordField<V> kVideoMetadataFields[] = {
    {"id", read_member<V, &V::id, kinds::text>},
    {"width", read_member<V, &V::width, kinds::integer>},
    {"height", read_member<V, &V::height, kinds::integer>},
    {"durationS", read_member<V, &V::duration_s, number>},
    {"thumbnailPngDataUrl", read_member<V, &V::thumbnail_png_data_url, kinds::text>},
};
constexpr Record<V> kVideoMetadataInput{"VideoMetadataInput", kVideoMetadataFields};

// Writes through a temporary file in the same folder, renamed over the old one.
Expected<void, std::string> write_file_replacing(const fs::path& file, const std::string& bytes) {
  // For "abc.png" the bytes go to "abc.png.part" first, so the real name never holds a partly
  // written file.
  const fs::path part = fs::path(file) += ".part";
  {
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    // Checked after close so that a failed flush counts too; the partial file is removed.
    if (!out) {
      std::error_code ec;
      fs::remove(part, ec);
      return unexpected("Could not write " + file.string());
    }
  }
  std::error_code ec;
  // The rename replaces the existing thumbnail. On failure the part file is removed and the system
  // message is answered.
  fs::rename(part, file, ec);
  if (ec) {
    fs::remove(part, ec);
    return unexpected(ec.message());
  }
  return {};
}

}  // namespace

CommandOutcome media_set_logo(CommandContext& ctx) {
  // An explicit null clears the logo; the id is not looked up in the library.
  CR_ASSIGN(std::optional<std::string> id, ctx.args.opt_text("id"));
  auto guard = ctx.engine()->lock();
  // The setting is stored first; if that fails, the live logo URL is left as it was.
  CR_TRY(db::set_setting_opt_string(guard.controller().db(), "logoMediaId", id));
  std::optional<std::string> url;
  if (id) url = std::string(kLogoOrigin) + "/media/" + *id;
  db::set_logo_url(guard.controller(), std::move(url));
  return Json(nullptr);
}

CommandOutcome media_report_video_metadata(CommandContext& ctx) {
  CR_ASSIGN(VideoMetadataInput in, ctx.args.record("input", kVideoMetadataInput));
  // Only a stored video gets a thumbnail, and only under its own name.
  if (!is_safe_file_id(in.id)) return unexpected(CommandError("Not a video of the media library"));
  auto guard = ctx.engine()->lock();
  sqlite3* db = guard.controller().db();
  CR_ASSIGN(std::optional<db::MediaAsset> asset, db::get_media_asset(db, in.id));
  if (!asset || asset->media_type != "video") return unexpected(CommandError("Not a video of the media library"));

  // The row is updated before the Base64 is decoded, so bad data answers an error with the new
  // sizes already stored and the old thumbnail file kept.
  CR_TRY(db::execute(db,
                     "UPDATE media_assets\n"
                     "SET width = ?1, height = ?2, duration_s = ?3, thumbnail_path = ?4\n"
                     "WHERE id = ?5",
                     {in.width, in.height, in.duration_s, in.id + ".png", in.id}));

  std::string_view base64 = in.thumbnail_png_data_url;
  if (base64.starts_with(kPngDataUrlPrefix)) base64.remove_prefix(kPngDataUrlPrefix.size());
  CR_ASSIGN(std::string png, decode_base64(base64));

  const fs::path thumbnail = thumbnail_file(guard->media_folder, in.id);
  std::error_code ec;
  // Creating the folder covers a media folder that no import has made yet.
  fs::create_directories(thumbnail.parent_path(), ec);
  if (ec) return unexpected(CommandError(ec.message()));
  CR_TRY(write_file_replacing(thumbnail, png));
  CR_TRY(db::rebuild_decks_and_notify(guard.controller()));
  return Json(nullptr);
}

}  // namespace cr::desktop
