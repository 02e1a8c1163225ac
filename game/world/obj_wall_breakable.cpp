// obj_wall_breakable: the breakable wall. It has health, a floating health bar and a breaking
// effect (destroy_ef, wood splinters unless a member says otherwise); every hit box that reaches
// within 10 pixels of its bounding box hurts it, whoever threw it, and a jittering copy flashes
// while it is hit. When its health runs out it removes itself and asks for the navigation grids
// to be rebuilt without it. It is an obj_wall, so it blocks walking; sight passes it.
#include "game/framework/sc_hp_system.h"
#include "game/world/Props.h"

namespace game
{

GAME_INHERITED_PRECREATE(obj_wall_breakable)

GAME_EVENT(obj_wall_breakable, Create, 0)
{
    event_inherited();
    hp_set(1, 1);
    props::MakeHpBar(self, 0);
    self["destroy_ef"_v] = obj_effect_woodBreak;
}

GAME_EVENT(obj_wall_breakable, Step, 0)
{
    damage_update(self["bbox_left"_v] - Value(10), self["bbox_top"_v] - Value(10),
                  self["bbox_right"_v] + Value(10), self["bbox_bottom"_v] + Value(10), "all");
    if (self["hp"_v] <= Value(0))
    {
        instance_destroy();
    }
}

GAME_EVENT(obj_wall_breakable, Draw, 0)
{
    draw_self();
    props::DrawHitFlash(self, props::Jitter::XFirst);
}

GAME_EVENT(obj_wall_breakable, Destroy, 0)
{
    global["do_grid_update"_v] = true;
    if (self["destroy_ef"_v] != Value(noone))
    {
        instance_create_layer(self["x"_v], self["y"_v], self["layer"_v], self["destroy_ef"_v]);
    }
}

}  // namespace game
