// obj_player_girdTracker: a type that the room data may place; it behaves as its parent type and
// the game logic never creates it or refers to it.
#include "game/core/Game.h"

namespace game
{

GAME_INHERITED_PRECREATE(obj_player_girdTracker)

}  // namespace game
