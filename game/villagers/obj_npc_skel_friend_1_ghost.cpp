// obj_npc_skel_friend_1_ghost: a ghost of the family with a happy face.
#include "game/villagers/Ghost.h"

namespace game
{

GAME_EVENT(obj_npc_skel_friend_1_ghost, PreCreate, 0)
{
    event_inherited();
    self["spr_face"_v] = "spr_face_happy";
}

}  // namespace game
