// The sprite members of the drawing built-ins: the draw_sprite family, sprite_get_uvs,
// sprite_get_texture and sprite_get_info. Each reads its arguments, checks the sprite and its
// kind, and calls the sprite's draw core or reads the sprite record.
//
// A subimage argument is read as an int32 (truncated); a negative one is replaced by the calling
// instance's image index taken down to an integer (0 when self is not an instance), except in
// draw_sprite_pos. Main thread only.
#pragma once

#include "Files/Code/BuiltinFunction.h"

#include <span>

namespace runner
{

// draw_sprite 4, draw_sprite_ext 9, draw_sprite_general 16, draw_sprite_part 8,
// draw_sprite_part_ext 12, draw_sprite_pos 11, draw_sprite_stretched 6,
// draw_sprite_stretched_ext 8, draw_sprite_tiled 4, draw_sprite_tiled_ext 8, sprite_get_uvs 2,
// sprite_get_texture 2, sprite_get_info 1.
std::span<const BuiltinRow> SpriteDrawFunctionRows();

}  // namespace runner
