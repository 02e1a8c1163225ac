// The creation entries of map_loader, one per placed instance that the room customises.
#include "game/core/Game.h"

namespace game
{

GAME_ROOM_OVERRIDE(map_loader, 0, obj_map_loader_jumper, {"target_room"_v, 49});

}  // namespace game
