// obj_npc_skel_player_ghost: the player's ghost of the family, happy, playing "idle".
#include "game/villagers/Ghost.h"

namespace game
{

GAME_EVENT(obj_npc_skel_player_ghost, PreCreate, 0)
{
    event_inherited();
    self["spr_face"_v] = "spr_face_happy";
    self["anim_id"_v] = "idle";
}

}  // namespace game
