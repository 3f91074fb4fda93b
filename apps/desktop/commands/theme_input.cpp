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

}  // namespace

ArgResult<db::ThemeInput> read_theme_input(const Json& record) {
  Fields f(record);
  db::ThemeInput in;
  CR_ASSIGN(in.id, f.read("id", kinds::opt_text));
  if (in.id && in.id->empty()) in.id.reset();
  CR_ASSIGN(in.name, f.read("name", kinds::text));
  CR_ASSIGN(in.font_family, f.read("fontFamily", kinds::opt_text));
  CR_ASSIGN(in.font_size_percent, f.read("fontSizePercent", kinds::opt_integer));
  CR_ASSIGN(in.font_weight, f.read("fontWeight", kinds::opt_text));
  CR_ASSIGN(in.text_color, f.read("textColor", kinds::opt_text));
  CR_ASSIGN(in.text_shadow, f.read("textShadow", clearable_text));
  CR_ASSIGN(in.bg_color, f.read("bgColor", kinds::opt_text));
  CR_ASSIGN(in.bg_media_id, f.read("bgMediaId", clearable_text));
  CR_ASSIGN(in.bg_media_type, f.read("bgMediaType", clearable_text));
  CR_ASSIGN(in.bg_fill, f.read("bgFill", kinds::opt_text));
  CR_ASSIGN(in.h_align, f.read("hAlign", kinds::opt_text));
  CR_ASSIGN(in.v_align, f.read("vAlign", kinds::opt_text));
  CR_ASSIGN(in.padding_percent, f.read("paddingPercent", kinds::opt_number));
  CR_ASSIGN(in.ref_position, f.read("refPosition", kinds::opt_text));
  CR_ASSIGN(in.ref_font_size_percent, f.read("refFontSizePercent", kinds::opt_integer));
  CR_ASSIGN(in.transition_type, f.read("transitionType", kinds::opt_text));
  CR_ASSIGN(in.transition_ms, f.read("transitionMs", kinds::opt_integer));
  return in;
}

}  // namespace cr::desktop
