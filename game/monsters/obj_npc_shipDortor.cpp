// obj_npc_shipDortor: the ship doctor, a one-hit creature that pulses like the creatures in flesh
// and is hurt by every hit box on its own bounding box. It dies by a hit or once the night reaches
// its patience (paitiance); its death deepens the night by 0.1 and may release the ship
// undertaker: for certain when that leaves the darkness target at or past its patience (except on
// "veryVery_easy" for a marked doctor), with an even chance otherwise.
//
// In a room without a light manager the night never reaches it, and its death leaves the darkness
// alone and counts the target as 0.
#include "game/core/Creatures.h"
#include "game/lighting/lighting_shared.h"
#include "game/monsters/Flesh.h"

namespace game
{

namespace obj_npc_shipDortor_detail
{
const flesh::Config kFlesh{.hp = stats::obj_npc_shipDortor.hp,
                           .barY = 0,
                           .squash = 0.09,
                           .margin = 0,
                           .bleedY = 150,
                           .healY = 150,
                           .shadowX = 2,
                           .shadowY = 1};
}

GAME_EVENT(obj_npc_shipDortor, PreCreate, 0)
{
    event_inherited();
    self["paitiance"_v] = 1;
    self["difficulty_destroy"_v] = false;
}

GAME_EVENT(obj_npc_shipDortor, Create, 0)
{
    event_inherited();
    flesh::Create(self, obj_npc_shipDortor_detail::kFlesh);
}

GAME_EVENT(obj_npc_shipDortor, Step, 0)
{
    damage_update(self["bbox_left"_v], self["bbox_top"_v], self["bbox_right"_v],
                  self["bbox_bottom"_v], "all");
    flesh::Bleed(self, obj_npc_shipDortor_detail::kFlesh.bleedY);
    if (const std::optional<Value> darkness = lighting_shared::Darkness();
        darkness && *darkness >= self["paitiance"_v])
    {
        self["hp"_v] = 0;
    }
    if (self["hp"_v] <= Value(0))
    {
        instance_destroy();
    }
}

GAME_EVENT(obj_npc_shipDortor, Draw, 0)
{
    flesh::Draw(self, obj_npc_shipDortor_detail::kFlesh);
}

GAME_EVENT(obj_npc_shipDortor, Destroy, 0)
{
    event_inherited();
    if (self["hp"_v] > Value(0))
    {
        return;
    }
    Value darkness = 0;
    if (instance_exists(obj_light_manager).truthy())
    {
        darkness = of(obj_light_manager)["target_shadow_alpha"_v] + Value(0.1);
        of(obj_light_manager)["target_shadow_alpha"_v] = darkness;
    }
    const Value x = self["x"_v];
    const Value y = self["y"_v];
    instance_create_layer(x, y, "instances_gui", obj_shader_sceneFringe_creater);
    bool release = false;
    if (darkness < self["paitiance"_v])
    {
        release = choose(true, false).truthy();
    }
    else
    {
        release = !(global["difficulty"_v] == Value("veryVery_easy") &&
                    self["difficulty_destroy"_v] != Value(false));
    }
    if (release)
    {
        instance_create_layer(x, y, self["layer"_v], obj_npc_shipUndertaker);
    }
}

}  // namespace game
