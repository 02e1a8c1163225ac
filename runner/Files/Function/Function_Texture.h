// The texture built-ins: texture_get_width, texture_get_height, texture_get_uvs,
// texture_global_scale, texture_preload and texture_set_priority.
//
// A texture argument is a number or pointer value naming a texture id (-1, or a value not larger
// than the texture table's length) or a registered texture page entry; any other value raises
// "<name>: argument is not a texture". Main thread only.
#pragma once

#include "Files/Code/BuiltinFunction.h"

#include <array>
#include <cstdint>
#include <span>

namespace runner
{

// The eight values of texture_get_uvs for a texture value: for an entry on a live page, its
// left, top, right and bottom as fractions of the page, its target x and y, and its source size
// over its original size; for anything else 0, 0, 1, 1, 0, 0, 1, 1.
std::array<double, 8> Texture_GetUvs(int64_t value);

// texture_get_width 1, texture_get_height 1, texture_get_uvs 1, texture_global_scale 1,
// texture_preload 1, texture_set_priority 2.
std::span<const BuiltinRow> TextureFunctionRows();

}  // namespace runner
