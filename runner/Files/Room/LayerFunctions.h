// The layer built-ins: layers, layer elements, tilemaps and tiles, and the tileset queries,
// registered together by InitLayerFunctions (group "Vesk..").
//
// Built-ins that work on layers address the target room (layer_set_target_room, else the
// current room); a string layer argument names a layer (first in depth order, ASCII case
// ignored), any other value is a layer id. Main thread only.
#pragma once

#include "Files/Code/RValue.h"

namespace runner
{

class CGameRoom;
struct CRoomLayer;

void InitLayerFunctions();

// The layer a built-in argument names in the room: a string by name (first in depth order,
// ASCII case ignored), any other value as a layer id. Null when none (or no room).
CRoomLayer* LayerArgument(CGameRoom* room, const RValue* args, int i);

}  // namespace runner
