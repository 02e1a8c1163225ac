// The families of the resource built-ins, each a table of rows that InitResourceFunctions
// registers in the group's order (Function_Resource.h).
#pragma once

#include "Files/Code/BuiltinFunction.h"

#include <span>

namespace runner
{

std::span<const BuiltinRow> PathResourceRows();
// The object rows; the room rows before the viewport and camera rows, those rows (new-format
// data files only), and the room rows after them.
std::span<const BuiltinRow> ObjectResourceRows();
std::span<const BuiltinRow> RoomResourceRows();
std::span<const BuiltinRow> RoomViewResourceRows();
std::span<const BuiltinRow> RoomCreationResourceRows();
std::span<const BuiltinRow> ScriptResourceRows();
// The sequence, track and curve rows (new-format data files only).
std::span<const BuiltinRow> SequenceResourceRows();
// The effect and layer-effect rows (new-format data files only).
std::span<const BuiltinRow> EffectResourceRows();
// The texture and texture-group rows (new-format data files only) and the sprite prefetch rows.
std::span<const BuiltinRow> TextureResourceRows();
std::span<const BuiltinRow> SpritePrefetchResourceRows();

}  // namespace runner
