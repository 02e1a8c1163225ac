// The creation entries of map_loader, one per placed instance that the room customises.
#include "game/core/Game.h"
#include "game/core/RoomLayout.h"

namespace game
{

GAME_ROOM_OVERRIDE(map_loader, 0, obj_map_loader_jumper, {"target_room"_v, 49});

// The layout: the jumper, which leaves for the lobby as the room starts, and what a room of the
// way to the start menu has.
GAME_ROOM_LAYOUT(map_loader, kStartRoom, 0, 0);

}  // namespace game
