// The text built-ins of the graphics group: the draw_text family (the colour forms also under
// their "color" names), the string measures, draw_set_font/halign/valign with their getters,
// and the font texture and information queries (font_cache_glyph, font_get_uvs,
// font_get_texture, font_get_info). They call the text layer (Files/Font/Text.h). The graphics
// registration places the rows in the group's order.
#pragma once

#include "Files/Code/BuiltinFunction.h"

#include <span>

namespace runner
{

std::span<const BuiltinRow> TextFunctionRows();

}  // namespace runner
