/*
 * Turns the text of a media seed's manifest.json into a list of ManifestEntry values, or into one
 * message that names the manifest, the entry index and the field at fault. parse_manifest requires
 * a JSON array and hands each element to entry_from_json. That function reads the required fields
 * through required_text and required_int, then the two optional ones, and only then checks the id
 * and the storage path. The first bad entry ends parsing, so a partial list is never returned.
 */
#include <string>

#include "cr/common/json.hpp"
#include "cr/db/seed.hpp"

namespace cr::db {
namespace {

using Fail = Unexpected<std::string>;

// Builds messages such as: manifest.json: entry 2: field "width" must be an integer.
Fail field_error(std::size_t index, std::string_view key, std::string_view what) {
  return {"manifest.json: entry " + std::to_string(index) + ": field \"" + std::string(key) + "\" " +
          std::string(what)};
}

Expected<std::string, std::string> required_text(const Json& e, std::size_t i, const char* key) {
  auto it = e.find(key);
  if (it == e.end()) return field_error(i, key, "is missing");
  if (!it->is_string()) return field_error(i, key, "must be a string");
  return it->get<std::string>();
}

// The field is refused whenever json_int yields no value; the tests show 1920.0, 1e3, a quoted
// number and 18446744073709551615 all refused.
Expected<std::int64_t, std::string> required_int(const Json& e, std::size_t i, const char* key) {
  auto it = e.find(key);
  if (it == e.end()) return field_error(i, key, "is missing");
  auto v = json_int(*it);
  if (!v) return field_error(i, key, "must be an integer");
  return *v;
}

// A path below its folder: relative, without "." or ".." steps, empty steps or NUL.
bool stays_inside(std::string_view path) {
  if (path.empty() || path.front() == '/' || path.find('\0') != std::string_view::npos) return false;
  // Each slash-separated step is checked in turn. Letting start reach size() makes a trailing
  // slash yield a final empty step. For example, "a/../b" fails at its second step and "a//b.jpg"
  // at its empty one, while "sub/dir/ok..jpg" passes because ".." is only part of a step name.
  std::size_t start = 0;
  while (start <= path.size()) {
    auto end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    auto part = path.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    start = end + 1;
  }
  return true;
}

bool plain_name(std::string_view id) {
  // The view is given a length of three so that it holds slash, backslash and NUL; a plain literal
  // would stop at the NUL.
  return !id.empty() && id != "." && id != ".." && id.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

Expected<ManifestEntry, std::string> entry_from_json(const Json& e, std::size_t i) {
  if (!e.is_object()) return Fail{"manifest.json: entry " + std::to_string(i) + " is not an object"};
  ManifestEntry m;
  CR_ASSIGN(m.id, required_text(e, i, "id"));
  CR_ASSIGN(m.file_name, required_text(e, i, "fileName"));
  CR_ASSIGN(m.storage_path, required_text(e, i, "storagePath"));
  CR_ASSIGN(m.media_type, required_text(e, i, "mediaType"));
  CR_ASSIGN(m.width, required_int(e, i, "width"));
  CR_ASSIGN(m.height, required_int(e, i, "height"));
  CR_ASSIGN(m.size_bytes, required_int(e, i, "sizeBytes"));
  // An absent key and null both leave duration_s unset; any JSON number, integer or not, is read
  // as a double.
  if (auto it = e.find("durationS"); it != e.end() && !it->is_null()) {
    if (!it->is_number()) return field_error(i, "durationS", "must be a number or null");
    m.duration_s = it->get<double>();
  }
  if (auto it = e.find("role"); it != e.end() && !it->is_null()) {
    if (!it->is_string()) return field_error(i, "role", "must be a string or null");
    m.role = it->get<std::string>();
  }
  // These checks run after every field has been read, so a missing or mistyped field is reported
  // before a bad id or path in the same entry.
  if (!plain_name(m.id)) return field_error(i, "id", "must be a plain file name, without path separators");
  if (!stays_inside(m.storage_path))
    return field_error(i, "storagePath", "must be a relative path that stays inside its folder");
  return m;
}

}  // namespace

Expected<std::vector<ManifestEntry>, std::string> parse_manifest(std::string_view text) {
  auto json = parse_json_strict(text);
  if (!json) return Fail{"manifest.json: " + json.error()};
  if (!json->is_array()) return Fail{"manifest.json: the manifest must be a JSON array"};
  std::vector<ManifestEntry> out;
  // Entries keep the array's order, and each error carries the index i of the entry that failed.
  for (std::size_t i = 0; i < json->size(); ++i) {
    CR_ASSIGN(auto entry, entry_from_json((*json)[i], i));
    out.push_back(std::move(entry));
  }
  return out;
}

}  // namespace cr::db
