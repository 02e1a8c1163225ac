// obj_item_torch_on: the lit torch (sprite 497), with a burning fire volume (1.2 by 1.2), a torch
// light and a flame effect 40 pixels right of and above its origin. Its volume going out in water
// makes it an unlit torch (sound 16) that keeps its slide; picked up, its flame stops.
#include "game/core/Game.h"
#include "game/items/ItemCommon.h"
#include "game/items/sc_fire.h"

namespace game
{

namespace obj_item_torch_on_detail
{

constexpr double kSprite = 497;
constexpr double kQuenchSound = 16;
constexpr double kFlameX = 40;
constexpr double kFlameY = -40;

void PlaceFlame(Inst self)
{
    self["ef_fire_x"_v] = self["x"_v] + Value(kFlameX);
    self["ef_fire_y"_v] = self["y"_v] + Value(kFlameY);
}

}  // namespace obj_item_torch_on_detail

GAME_INHERITED_PRECREATE(obj_item_torch_on)

GAME_EVENT(obj_item_torch_on, Create, 0)
{
    using namespace obj_item_torch_on_detail;
    event_inherited();
    self["sprite_index"_v] = kSprite;
    self["fire"_v] = true;
    self["fireCollision"_v] = fire_create(true, 0, 0, 1.2, 1.2);
    PlaceFlame(self);
    self["ef_fire"_v] = instance_create_layer(self["ef_fire_x"_v], self["ef_fire_y"_v],
                                              self["layer"_v], obj_effect_torchFire);
}

GAME_EVENT(obj_item_torch_on, Step, 0)
{
    using namespace obj_item_torch_on_detail;
    event_inherited();
    if (ItemGone(self))
    {
        return;
    }
    if (self["fire"_v] == Value(false))
    {
        self["hp"_v] = 0;
        ItemPlaySound(kQuenchSound);
        ItemBecome(self, obj_item_torch_off);
    }
    PlaceFlame(self);
    const Value flame = self["ef_fire"_v];
    if (instance_exists(flame).truthy())
    {
        of(flame)["x"_v] = self["ef_fire_x"_v];
        of(flame)["y"_v] = self["ef_fire_y"_v];
    }
}

GAME_EVENT(obj_item_torch_on, Destroy, 0)
{
    event_inherited();
    const Value flame = self["ef_fire"_v];
    if (instance_exists(flame).truthy())
    {
        of(flame)["destroy_activate"_v] = true;
    }
}

}  // namespace game
