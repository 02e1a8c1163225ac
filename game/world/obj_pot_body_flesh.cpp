// obj_pot_body_flesh: a cauldron encased in flesh, 10 hit points, one back every 15 steps. Every
// hit box within 50 pixels of its bounding box hurts it; broken, it releases the cauldron pot at
// its place with its own two item requests (set by the room as on a pot).
#include "game/framework/sc_hp_system.h"
#include "game/world/Props.h"

namespace game
{

GAME_EVENT(obj_pot_body_flesh, PreCreate, 0)
{
    event_inherited();
    self["input_item_0"_v] = obj_item_plask_blue;
    self["item_change_limit_0"_v] = 0;
    self["input_item_1"_v] = obj_item_plask_yellow;
    self["item_change_limit_1"_v] = 0;
}

GAME_EVENT(obj_pot_body_flesh, Create, 0)
{
    event_inherited();
    skeleton_animation_set("idle");
    hp_set(10, 10);
    self["hitFlash_alpha"_v] = 0;
    props::MakeHpBar(self, 40);
    self["item_name"_v] = obj_pot;
}

GAME_EVENT(obj_pot_body_flesh, Step, 0)
{
    props::FleshBodyStep(self, 15, 200);
}

GAME_EVENT(obj_pot_body_flesh, Draw, 0)
{
    props::DrawFleshBody(self, props::Jitter::YFirst);
}

GAME_EVENT(obj_pot_body_flesh, Destroy, 0)
{
    event_inherited();
    const Value pot =
        instance_create_layer(self["x"_v], self["y"_v], self["layer"_v], self["item_name"_v]);
    // The pot's Create has run: it behaves as if placed with these requests.
    for (Var request :
         {"input_item_0"_v, "item_change_limit_0"_v, "input_item_1"_v, "item_change_limit_1"_v})
    {
        of(pot)[request] = self[request];
    }
    instance_create_layer(self["x"_v], self["y"_v], self["layer"_v], obj_effect_magicDoor_open);
}

}  // namespace game
