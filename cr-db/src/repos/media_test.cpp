/*
 * Tests the media repository against a fixture store. It covers insert and list order, thumbnail
 * naming, the insert timestamp, duplicate ids, lookups of unknown ids, how duration_s is read, and
 * next_text_row on its own.
 */
#include "cr/db/repos/media.hpp"

#include <gtest/gtest.h>

#include "testing/store_fixture.hpp"

namespace cr::db {
namespace {

class Media : public cr::testing::StoreTest {
 protected:
  // insert_media_asset stamps the current time, so created_at is overwritten afterwards to give
  // each asset a known place in the newest-first order.
  void insert(const NewMediaAsset& a, const std::string& created_at) {
    ASSERT_TRUE(insert_media_asset(db(), a));
    ASSERT_TRUE(execute(db(), "UPDATE media_assets SET created_at = ?1 WHERE id = ?2", {created_at, a.id}));
  }
};

TEST_F(Media, InsertedAssetsReadBackNewestFirst) {
  // The dates are January for img, March for vid and February for seed, so the expected list order
  // is vid, seed, img.
  insert({"img", "photo.jpg", "/m/img.jpg", "image", std::nullopt, 640, 480, 1234, true, false},
         "2026-01-01T00:00:00.000Z");
  insert({"vid", "clip.mp4", "/m/vid.mp4", "video", std::nullopt, std::nullopt, std::nullopt, std::nullopt, false,
          false},
         "2026-03-01T00:00:00.000Z");
  insert({"seed", "sky.png", "/r/sky.png", "image", 2.5, 1920, 1080, std::nullopt, true, true},
         "2026-02-01T00:00:00.000Z");

  auto list = list_media_assets(db());
  ASSERT_TRUE(list) << list.error().message;
  ASSERT_EQ(list->size(), 3u);
  EXPECT_EQ((*list)[0].id, "vid");
  EXPECT_EQ((*list)[1].id, "seed");
  EXPECT_EQ((*list)[2].id, "img");
  EXPECT_EQ(dump_json(media_asset_to_json((*list)[0])),
            R"({"id":"vid","fileName":"clip.mp4","mediaType":"video","durationS":null,"width":null,"height":null,)"
            R"("sizeBytes":null,"hasThumbnail":false,"createdAt":"2026-03-01T00:00:00.000Z","isBundled":false})");
  EXPECT_EQ(dump_json(media_asset_to_json((*list)[1])),
            R"({"id":"seed","fileName":"sky.png","mediaType":"image","durationS":2.5,"width":1920,"height":1080,)"
            R"("sizeBytes":null,"hasThumbnail":true,"createdAt":"2026-02-01T00:00:00.000Z","isBundled":true})");

  // Reads the raw column, because MediaAsset only records whether a thumbnail exists.
  auto thumb = query(db(), "SELECT thumbnail_path FROM media_assets WHERE id = 'img'");
  ASSERT_TRUE(thumb && *thumb->step());
  EXPECT_EQ(*thumb->row().text(0), "img.png");
}

TEST_F(Media, InsertStampsTheCurrentTimeAndRefusesADuplicateId) {
  NewMediaAsset a{"a", "a.png", "/m/a.png", "image", std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                  false, false};
  ASSERT_TRUE(insert_media_asset(db(), a));
  auto got = get_media_asset(db(), "a");
  ASSERT_TRUE(got && *got);
  // 24 characters matches the form 2026-01-01T00:00:00.000Z, which has milliseconds and a trailing
  // Z.
  EXPECT_EQ((*got)->created_at.size(), 24u);
  EXPECT_EQ((*got)->created_at.back(), 'Z');
  // A second insert under the same id is an error that carries SQLite's unique constraint message.
  auto again = insert_media_asset(db(), a);
  ASSERT_FALSE(again);
  EXPECT_EQ(again.error().message, "UNIQUE constraint failed: media_assets.id");
}

TEST_F(Media, LookupsByIdGiveNoneForAStranger) {
  insert({"a", "a.png", "/m/a.png", "image", std::nullopt, std::nullopt, std::nullopt, std::nullopt, false, false},
         "2026-01-01T00:00:00.000Z");
  auto path = get_media_path(db(), "a");
  ASSERT_TRUE(path && *path);
  EXPECT_EQ(**path, "/m/a.png");
  // For unknown ids, both lookups succeed and return an empty optional instead of an error.
  auto no_path = get_media_path(db(), "b");
  ASSERT_TRUE(no_path);
  EXPECT_FALSE(*no_path);
  auto no_asset = get_media_asset(db(), "b");
  ASSERT_TRUE(no_asset);
  EXPECT_FALSE(*no_asset);
}

TEST_F(Media, DurationIsARealOrNullAndTextFailsEveryRead) {
  insert({"v", "v.mp4", "/m/v.mp4", "video", std::nullopt, std::nullopt, std::nullopt, std::nullopt, false, false},
         "2026-01-01T00:00:00.000Z");
  struct Case {
    std::string sql_value;
    std::string outcome;  // the durationS JSON, or the error text
  };
  // The integer 12 reads back as the real 12.0 and NULL reads back as null, while a text value
  // fails; index 4 is the place of duration_s in SELECT *.
  const std::vector<Case> cases = {
      {"12", "12.0"},
      {"12.75", "12.75"},
      {"NULL", "null"},
      {"'long'", "Invalid column type Text at index: 4, name: duration_s"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sql_value);
    // The UPDATE has no WHERE clause; here the table holds only asset v.
    ASSERT_TRUE(execute(db(), "UPDATE media_assets SET duration_s = " + c.sql_value));
    auto got = get_media_asset(db(), "v");
    auto all = list_media_assets(db());
    // A failed single read must come with a failed list that carries the same message, because
    // both map rows through media_asset_from_row.
    if (got) {
      ASSERT_TRUE(*got);
      EXPECT_EQ(dump_json(media_asset_to_json(**got)["durationS"]), c.outcome);
      EXPECT_TRUE(all);
    } else {
      EXPECT_EQ(got.error().message, c.outcome);
      ASSERT_FALSE(all);
      EXPECT_EQ(all.error().message, c.outcome);
    }
  }
}

TEST_F(Media, TextRowsCollectTheFirstColumn) {
  ASSERT_TRUE(execute(db(), "INSERT INTO presentations (id, type, title, payload, created_at, updated_at) VALUES "
                            "('1', 'media', 'a', '{\"mediaId\":\"x\"}', 'c', 'u'), "
                            "('2', 'song', 'b', '{}', 'c', 'u')"));
  auto st = query(db(), "SELECT payload FROM presentations WHERE type = 'media'");
  ASSERT_TRUE(st);
  // next_text_row takes column 0, so only the payload of the media row is collected.
  auto texts = collect_rows<std::string>(*st, next_text_row);
  ASSERT_TRUE(texts);
  EXPECT_EQ(*texts, std::vector<std::string>{R"({"mediaId":"x"})"});
}

}  // namespace
}  // namespace cr::db
