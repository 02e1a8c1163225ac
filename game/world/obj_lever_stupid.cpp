// obj_lever_stupid: a lever type of its own look that declares nothing but its PreCreate; it
// behaves as its parent type.
#include "game/core/Game.h"

namespace game
{

GAME_EVENT(obj_lever_stupid, PreCreate, 0)
{
    event_inherited();
}

}  // namespace game
