// obj_chest_flesh: a chest overgrown with flesh, opened only by breaking it. It is a flesh wall
// tied to nothing: hurt within 50 pixels of its bounding box, bleeding 50 pixels up, one hit
// point back every three steps; it breaks into its content (item_name, a carrot by default) and a
// burst of light.
#include "game/framework/sc_hp_system.h"
#include "game/world/Props.h"

namespace game
{

GAME_EVENT(obj_chest_flesh, PreCreate, 0)
{
    event_inherited();
    self["item_name"_v] = obj_item_carrot;
}

GAME_EVENT(obj_chest_flesh, Create, 0)
{
    event_inherited();
    skeleton_animation_set("idle");
    hp_set(10, 10);
    self["hitFlash_alpha"_v] = 0;
    props::MakeHpBar(self, 40);
}

GAME_EVENT(obj_chest_flesh, Step, 0)
{
    props::FleshBodyStep(self, 3, 100);
}

GAME_EVENT(obj_chest_flesh, Draw, 0)
{
    props::DrawFleshBody(self, props::Jitter::XFirst);
}

GAME_EVENT(obj_chest_flesh, Destroy, 0)
{
    event_inherited();
    instance_create_layer(self["x"_v], self["y"_v], self["layer"_v], self["item_name"_v]);
    instance_create_layer(self["x"_v], self["y"_v], self["layer"_v], obj_effect_magicDoor_open);
}

}  // namespace game
