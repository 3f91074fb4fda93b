/*
 * Describes how the record argument of a theme save is read. A table maps each JSON key to a
 * ThemeInput member and to the kind function that reads it, and read_record walks that table for
 * both the object and the array form. Most optional fields use the opt_ kinds, where null means
 * the same as a missing key. The text shadow and the two background media fields use
 * clearable_text, which keeps absent, null and a text apart. The id goes through theme_id, so ""
 * is treated as no id.
 */
#include "commands/theme_input.hpp"

namespace cr::desktop {
namespace {

// Absent: none; null: a present none; a text: that text.
ArgResult<db::ClearableText> clearable_text(const Json* v) {
  if (!v) return db::ClearableText();
  if (v->is_null()) return db::ClearableText(std::optional<std::string>());
  CR_ASSIGN(std::string s, kinds::text(v));
  return db::ClearableText(std::move(s));
}

// An empty id counts as absent: the page sends "" for a new theme.
ArgResult<std::optional<std::string>> theme_id(const Json* v) {
  CR_ASSIGN(std::optional<std::string> id, kinds::opt_text(v));
  if (id && id->empty()) id.reset();
  return id;
}

using T = db::ThemeInput;
// The entry order is the order of the 18-element array form. Moving an entry changes which array
// index fills which member.
constexpr RecordField<T> kThemeFields[] = {
    {"id", read_member<T, &T::id, theme_id>},
    {"name", read_member<T, &T::name, kinds::text>},
    {"fontFamily", read_member<T, &T::font_family, kinds::opt_text>},
    {"fontSizePercent", read_member<T, &T::font_size_percent, kinds::opt_integer>},
    {"fontWeight", read_member<T, &T::font_weight, kinds::opt_text>},
    {"textColor", read_member<T, &T::text_color, kinds::opt_text>},
    {"textShadow", read_member<T, &T::text_shadow, clearable_text>},
    {"bgColor", read_member<T, &T::bg_color, kinds::opt_text>},
    {"bgMediaId", read_member<T, &T::bg_media_id, clearable_text>},
    {"bgMediaType", read_member<T, &T::bg_media_type, clearable_text>},
    {"bgFill", read_member<T, &T::bg_fill, kinds::opt_text>},
    {"hAlign", read_member<T, &T::h_align, kinds::opt_text>},
    {"vAlign", read_member<T, &T::v_align, kinds::opt_text>},
    {"paddingPercent", read_member<T, &T::padding_percent, kinds::opt_number>},
    {"refPosition", read_member<T, &T::ref_position, kinds::opt_text>},
    {"refFontSizePercent", read_member<T, &T::ref_font_size_percent, kinds::opt_integer>},
    {"transitionType", read_member<T, &T::transition_type, kinds::opt_text>},
    {"transitionMs", read_member<T, &T::transition_ms, kinds::opt_integer>},
};

}  // namespace

const Record<db::ThemeInput> kThemeInput{"ThemeInput", kThemeFields};

}  // namespace cr::desktop
