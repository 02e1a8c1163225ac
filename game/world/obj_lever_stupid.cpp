// obj_lever_stupid: a lever type of its own look that declares nothing but its PreCreate; it
// behaves as its parent type.
#include "game/core/Game.h"

namespace game
{

GAME_INHERITED_PRECREATE(obj_lever_stupid)

}  // namespace game
