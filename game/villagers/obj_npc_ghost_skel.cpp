// obj_npc_ghost_skel: the ghost apparition, parent of the ghost family. It stands where it was
// placed, plays one animation and fades in while the instance named by triger_inst has activate
// 1 (out otherwise, frozen once that instance is gone; always shown without one).
#include "game/villagers/Ghost.h"

namespace game
{

GAME_EVENT(obj_npc_ghost_skel, PreCreate, 0)
{
    event_inherited();
    ghost::Defaults(self);
}

GAME_EVENT(obj_npc_ghost_skel, Create, 0)
{
    if (self["is_sceleton"_v].get() == Value(1))
    {
        skeleton_animation_set(self["anim_id"_v]);
    }
    self["now_ghost_alpha"_v] = 0;
    self["target_ghost_alpha"_v] = 0;
    self["first_x"_v] = self["x"_v];
    self["first_y"_v] = self["y"_v];
}

GAME_EVENT(obj_npc_ghost_skel, Step, 0)
{
    ghost::KeepLook(self);
}

GAME_EVENT(obj_npc_ghost_skel, Draw, 0)
{
    const Value trigger = self["triger_inst"_v];
    if (trigger == Value(noone))
    {
        self["now_ghost_alpha"_v] = self["ghost_alpha"_v];
    }
    else if (instance_exists(trigger).truthy())
    {
        self["target_ghost_alpha"_v] =
            of(trigger)["activate"_v].get() == Value(1) ? self["ghost_alpha"_v].get() : Value(0);
        self["now_ghost_alpha"_v] +=
            (self["target_ghost_alpha"_v] - self["now_ghost_alpha"_v]) / self["toggle_duration"_v];
    }
    ghost::DrawApparition(self, self["now_ghost_alpha"_v]);
}

}  // namespace game
