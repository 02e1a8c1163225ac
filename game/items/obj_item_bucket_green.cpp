// obj_item_bucket_green: a bucket of green liquid that carries a hit box (sprite 144 scaled 1.2,
// damage 6 to enemies), lying or thrown alike. When an enemy uses the hit box up, the bucket
// splashes: the green burst and an empty bucket stand where it was, and the green bucket is lost.
#include "game/core/Game.h"

namespace game
{

namespace obj_item_bucket_green_detail
{

constexpr double kHitBoxSprite = 144;
constexpr double kHitBoxScale = 1.2;
constexpr double kDamage = 6;

}  // namespace obj_item_bucket_green_detail

GAME_INHERITED_PRECREATE(obj_item_bucket_green)

GAME_EVENT(obj_item_bucket_green, Create, 0)
{
    using namespace obj_item_bucket_green_detail;
    event_inherited();
    const Value box =
        instance_create_layer(self["x"_v], self["y"_v], self["layer"_v], obj_damage_collision);
    self["hitBox_id"_v] = box;
    of(box)["sprite_index"_v] = kHitBoxSprite;
    of(box)["image_xscale"_v] = kHitBoxScale;
    of(box)["image_yscale"_v] = kHitBoxScale;
    of(box)["damage_target"_v] = "enemy";
    of(box)["damage"_v] = kDamage;
}

GAME_EVENT(obj_item_bucket_green, Step, 0)
{
    const Value box = self["hitBox_id"_v];
    if (instance_exists(box).truthy())
    {
        of(box)["x"_v] = self["x"_v];
        of(box)["y"_v] = self["y"_v];
    }
    else
    {
        const Value x = self["x"_v];
        const Value y = self["y"_v];
        instance_create_layer(x, y, self["layer"_v], obj_effect_syringe_green_explode_4);
        instance_create_layer(x, y, self["layer"_v], obj_item_bucket_empty);
        self["hp"_v] = 0;
    }
    event_inherited();
}

GAME_EVENT(obj_item_bucket_green, Destroy, 0)
{
    event_inherited();
    const Value box = self["hitBox_id"_v];
    if (instance_exists(box).truthy())
    {
        instance_destroy(box);
    }
}

}  // namespace game
