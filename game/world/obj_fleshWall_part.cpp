// obj_fleshWall_part: a growth of flesh tied to an instance (target_id). Once that instance is
// gone it plays its "explode" animation, with a flash, and at the animation's end bursts into
// blood and torn flesh with a second flash and vanishes.
#include "game/items/sc_item.h"
#include "game/world/Props.h"

namespace game
{

GAME_EVENT(obj_fleshWall_part, PreCreate, 0)
{
    event_inherited();
    self["target_id"_v] = noone;
}

GAME_EVENT(obj_fleshWall_part, Create, 0)
{
    event_inherited();
    skeleton_animation_set("idle");
    self["image_speed"_v] = random_range(0.8, 1.2);
}

GAME_EVENT(obj_fleshWall_part, Step, 0)
{
    if (self["target_id"_v] != Value(noone) && !instance_exists(self["target_id"_v]).truthy() &&
        skeleton_animation_get() != Value("explode"))
    {
        skeleton_animation_set("explode");
        damage_flash(3);
    }
}

// Animation End.
GAME_EVENT(obj_fleshWall_part, Other, 7)
{
    if (skeleton_animation_get() == Value("explode"))
    {
        instance_create_layer(self["x"_v], self["y"_v], self["layer"_v], obj_effect_npcBleed);
        instance_create_layer(self["x"_v], self["y"_v], self["layer"_v], obj_effect_meetBreak);
        damage_flash(3);
        instance_destroy();
    }
}

}  // namespace game
