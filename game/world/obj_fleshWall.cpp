// obj_fleshWall: a living barricade of flesh, 10 hit points. Every hit box within 40 pixels of
// its bounding box hurts it, and it bleeds at each hit; it grows whole again on the second step
// after its first hit, and dies when its health is gone or when the instance it is tied to
// (target_id) no longer exists. The flesh chest takes its Create and Draw as they stand.
#include "game/framework/sc_hp_system.h"
#include "game/items/sc_item.h"
#include "game/world/Props.h"

namespace game
{

GAME_EVENT(obj_fleshWall, PreCreate, 0)
{
    event_inherited();
    self["target_id"_v] = noone;
}

GAME_EVENT(obj_fleshWall, Create, 0)
{
    event_inherited();
    skeleton_animation_set("idle");
    hp_set(10, 10);
    self["hitFlash_alpha"_v] = 0;
    props::MakeHpBar(self, 40);
}

GAME_EVENT(obj_fleshWall, Step, 0)
{
    damage_update(self["bbox_left"_v] - Value(40), self["bbox_top"_v] - Value(40),
                  self["bbox_right"_v] + Value(40), self["bbox_bottom"_v] + Value(40), "all");
    if (self["hitFlash_alpha"_v] == Value(1))
    {
        instance_create_layer(self["x"_v], self["y"_v] - Value(150), self["layer"_v],
                              obj_effect_npcBleed);
    }
    if (self["target_id"_v] != Value(noone) && !instance_exists(self["target_id"_v]).truthy())
    {
        instance_destroy();
    }
    if (self["hp"_v] <= Value(0))
    {
        instance_destroy();
    }
    damage_heal_max(3, true, self["x"_v], self["y"_v] - Value(100));
}

GAME_EVENT(obj_fleshWall, Draw, 0)
{
    props::DrawFleshBody(self, props::Jitter::XFirst);
}

GAME_EVENT(obj_fleshWall, Destroy, 0)
{
    event_inherited();
    skeleton_animation_set("explode");
    damage_flash(3);
}

}  // namespace game
