// The texture built-ins: texture_get_width, texture_get_height, texture_get_uvs,
// texture_global_scale, texture_preload and texture_set_priority.
//
// A texture argument is a number or pointer value naming a texture id (-1, or a value not larger
// than the texture table's length) or a registered texture page entry; any other value raises
// "<name>: argument is not a texture". Main thread only.
#pragma once

#include "Files/Code/BuiltinFunction.h"
#include "Files/Graphics/TexturePageEntry.h"

#include <array>
#include <cstdint>
#include <span>

namespace runner
{

// texture_get_width 1, texture_get_height 1, texture_get_uvs 1, texture_global_scale 1,
// texture_preload 1, texture_set_priority 2.
std::span<const BuiltinRow> TextureFunctionRows();

}  // namespace runner
