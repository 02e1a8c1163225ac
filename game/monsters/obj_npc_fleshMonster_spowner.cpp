// obj_npc_fleshMonster_spowner: a pod holding a monster. Every hit box wounds it and it bleeds on
// each hit; at 0 hit points, or once the instance it is tied to is gone, it bursts, and at the
// end of the burst it releases one instance of the object type its obj_monster_name names.
#include "game/core/Creatures.h"
#include "game/framework/sc_hp_system.h"
#include "game/items/sc_item.h"
#include "game/monsters/Creature.h"
#include "game/monsters/Hunter.h"

namespace game
{

GAME_EVENT(obj_npc_fleshMonster_spowner, PreCreate, 0)
{
    event_inherited();
    self["target_id"_v] = noone;
    self["obj_monster_name"_v] = obj_npc_fleshMonster_small;
}

GAME_EVENT(obj_npc_fleshMonster_spowner, Create, 0)
{
    event_inherited();
    skeleton_animation_set("idle");
    hp_set(stats::obj_npc_fleshMonster_spowner.hp, stats::obj_npc_fleshMonster_spowner.hp);
    self["hitFlash_alpha"_v] = 0;
    self["hpBar_id"_v] =
        hunter::Companion(obj_gui_hpBar, self["x"_v], self["y"_v] + Value(40), "Instances_light");
    self["image_speed"_v] = random_range(0.8, 1.2);
}

GAME_EVENT(obj_npc_fleshMonster_spowner, Step, 0)
{
    const Value x = self["x"_v];
    const Value y = self["y"_v];
    damage_update(self["bbox_left"_v] - Value(40), y - Value(220), self["bbox_right"_v] + Value(40),
                  self["bbox_bottom"_v] + Value(30), "all");
    if (self["hitFlash_alpha"_v] == Value(1))
    {
        instance_create_layer(x, y - Value(150), self["layer"_v], obj_effect_npcBleed);
    }
    const Value tie = self["target_id"_v];
    if (tie != Value(noone) && !instance_exists(tie).truthy())
    {
        hunter::Animate("explode");
    }
    if (self["hp"_v] <= Value(0))
    {
        hunter::Animate("explode");
    }
}

GAME_EVENT(obj_npc_fleshMonster_spowner, Other, 7)
{
    if (skeleton_animation_get() == Value("explode"))
    {
        instance_destroy();
    }
}

// The released type comes from room data: a number that names no object type releases nothing
// and says so on the debug console.
GAME_EVENT(obj_npc_fleshMonster_spowner, Destroy, 0)
{
    const Value x = self["x"_v];
    const Value y = self["y"_v];
    instance_create_layer(x, y, self["layer"_v], obj_effect_meetBreak);
    const Value type = self["obj_monster_name"_v];
    if (object_exists(type).truthy())
    {
        instance_create_layer(x, y, self["layer"_v], type);
    }
    else
    {
        show_debug_message(Value("obj_npc_fleshMonster_spowner: no object type ") + string(type));
    }
    damage_flash(3);
}

GAME_EVENT(obj_npc_fleshMonster_spowner, Draw, 0)
{
    creature::DrawShadow(self, 4, 2, 0.5);
    draw_self();
    const Value flash = self["hitFlash_alpha"_v];
    if (flash > Value(0))
    {
        shader_set(2);
        const Value b = choose(-5, 0, 5);
        const Value a = choose(-5, 0, 5);
        draw_sprite_ext(self["sprite_index"_v], self["image_index"_v], self["x"_v] + a,
                        self["y"_v] + b, self["image_xscale"_v], self["image_yscale"_v],
                        self["image_angle"_v], self["hitFlash_color"_v], flash);
        shader_reset();
    }
}

}  // namespace game
