// obj_grass_flesh_1: a clump of flesh grass, hiding cover with a hiding volume of its own that
// breathes on animation curve 1. It has 3 hit points, one back every 60 steps, and bursts into
// a monster (monster_obj, a small flesh monster by default) when broken. Its hurt area is its
// bounding box shifted 40 pixels left, raised 40 at the top and trimmed 10 at the bottom.
#include "game/framework/sc_animcurve.h"
#include "game/framework/sc_hp_system.h"
#include "game/world/Props.h"

namespace game
{

GAME_EVENT(obj_grass_flesh_1, PreCreate, 0)
{
    event_inherited();
    self["monster_obj"_v] = obj_npc_fleshMonster_small;
}

GAME_EVENT(obj_grass_flesh_1, Create, 0)
{
    event_inherited();
    self["hideCollision_id"_v] = noone;
    animcurve_set_variable(0, 0.02);
    hp_set(3, 3);
    self["hitFlash_alpha"_v] = 0;
    props::MakeHpBar(self, 40);
    props::MakeHideVolume(self);
}

GAME_EVENT(obj_grass_flesh_1, Step, 0)
{
    animcurve_variable_update();
    self["image_xscale"_v] = animcurve_get_value(1, "cur_x_scale", self["cur_pos"_v]);
    self["image_yscale"_v] = animcurve_get_value(1, "cur_y_scale", self["cur_pos"_v]);
    // The right edge moves left with the left one.
    damage_update(self["bbox_left"_v] - Value(40), self["bbox_top"_v] - Value(40),
                  self["bbox_right"_v] - Value(40), self["bbox_bottom"_v] - Value(10), "all");
    if (self["hitFlash_alpha"_v] == Value(1))
    {
        instance_create_layer(self["x"_v], self["y"_v] - Value(150), self["layer"_v],
                              obj_effect_npcBleed);
    }
    if (self["hp"_v] <= Value(0))
    {
        instance_destroy();
    }
    damage_heal_auto(60, true, self["x"_v], self["y"_v] - Value(100));
}

GAME_EVENT(obj_grass_flesh_1, Draw, 0)
{
    draw_self();
    props::DrawHitFlash(self, props::Jitter::YFirst);
}

GAME_EVENT(obj_grass_flesh_1, Destroy, 0)
{
    instance_create_layer(self["x"_v], self["y"_v], self["layer"_v], obj_effect_meetBreak);
    instance_create_layer(self["x"_v], self["y"_v], self["layer"_v], self["monster_obj"_v]);
    if (instance_exists(self["hideCollision_id"_v]).truthy())
    {
        instance_destroy(self["hideCollision_id"_v]);
    }
}

}  // namespace game
