// obj_game_manager: the one persistent instance that owns the game's global state.
#include "game/core/Game.h"

namespace game
{

GAME_EVENT(obj_game_manager, PreCreate, 0)
{
    event_inherited();
}

// The manager draws nothing.
GAME_EVENT(obj_game_manager, Draw, 64)
{}

}  // namespace game
