// obj_npc_player_running_ghost: the player's ghost with a creepy face, its own trigger. It shows
// while the player is within 400 pixels and runs right by 8 pixels a drawn frame while the player
// is within 200.
#include "game/villagers/Ghost.h"

namespace game
{

GAME_EVENT(obj_npc_player_running_ghost, PreCreate, 0)
{
    event_inherited();
    self["anim_id"_v] = "run_creepy";
    self["spr_face"_v] = "spr_face_creepy";
}

GAME_EVENT(obj_npc_player_running_ghost, Create, 0)
{
    event_inherited();
    self["first_x"_v] = self["x"_v];
    self["activate"_v] = false;
    self["triger_inst"_v] = self["id"_v];
}

GAME_EVENT(obj_npc_player_running_ghost, Draw, 0)
{
    if (instance_exists(obj_player).truthy())
    {
        const Value d =
            point_distance(self["x"_v], self["y"_v], of(obj_player)["x"_v], of(obj_player)["y"_v]);
        if (d <= Value(200))
        {
            self["first_x"_v] += 8;
        }
        self["activate"_v] = d <= Value(400);
    }
    event_inherited();
}

}  // namespace game
