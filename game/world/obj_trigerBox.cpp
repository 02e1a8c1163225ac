// obj_trigerBox: a level switch. Its `activate` is true exactly in the steps in which an instance
// of its `interaction_obj` (the player unless the room says otherwise) overlaps it, and every step
// it copies that value into its one target `activate_inst`. It shows only while triggered.
#include "game/core/Game.h"

namespace game
{

GAME_EVENT(obj_trigerBox, PreCreate, 0)
{
    event_inherited();
    self["interaction_obj"_v] = obj_player;
    self["activate_inst"_v] = noone;
}

GAME_EVENT(obj_trigerBox, Create, 0)
{
    self["activate"_v] = false;
}

GAME_EVENT(obj_trigerBox, Step, 0)
{
    const Value who = self["interaction_obj"_v];
    const bool on =
        instance_exists(who).truthy() && place_meeting(self["x"_v], self["y"_v], who).truthy();
    self["activate"_v] = on;
    self["image_alpha"_v] = on ? 1 : 0;
    const Value target = self["activate_inst"_v];
    if (target != Value(noone) && instance_exists(target).truthy())
    {
        of(target)["activate"_v] = self["activate"_v];
    }
}

}  // namespace game
