// obj_room_noCheckpoint: placed by the layouts of the rooms a player passes before a game is
// chosen (the language select), so that entering them writes no save slot. The game manager
// writes its checkpoint at every room start but in a few rooms; this guard, made after the
// manager and before the room's start events, holds the manager inactive through them and lets it
// go again in the room's first step (or at the room's end, should the room end first). The
// room's flower counts still start at 0, as the manager's Room Start would have set them: in a
// game whose first room this is (started in it to look at it), nothing has set them before, and
// the player's heal controller reads them as it is made.
#include "game/core/Game.h"

namespace game
{

GAME_EVENT(obj_room_noCheckpoint, Create, 0)
{
    instance_deactivate_object(obj_game_manager);
    global["nightFlower"_v] = 0;
    global["bloodFlower"_v] = 0;
}

GAME_EVENT(obj_room_noCheckpoint, Step, 1)
{
    instance_activate_object(obj_game_manager);
    instance_destroy();
}

GAME_EVENT(obj_room_noCheckpoint, Other, 5)
{
    instance_activate_object(obj_game_manager);
}

}  // namespace game
