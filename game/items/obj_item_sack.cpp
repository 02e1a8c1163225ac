// obj_item_sack: a lying sack that carries one inventory stack (item_name x item_numb) out of a
// full inventory, or from an item spawner. It slides with a friction equal to its count and
// bounces off walls, glows, and while the player is nearer than 400 pixels shows the item it
// holds floating above it (popping up tall when the player comes near, squashing flat when the
// player leaves). It is picked up only through its handle, 180 pixels above it, and then hands its
// stack back to inven_item_add; hits do not harm it.
#include "game/core/Game.h"
#include "game/framework/sc_customSpeed.h"
#include "game/framework/sc_particle.h"
#include "game/items/sc_hand.h"
#include "game/items/sc_item.h"

namespace game
{

namespace obj_item_sack_detail
{

constexpr double kHandleLift = -180;
constexpr double kGlowLift = 80;
constexpr double kNear = 400;
constexpr double kFar = 999;
constexpr double kNearSprite = 137;
constexpr double kFarSprite = 519;
constexpr double kWhite = 16777215;
constexpr double kEase = 8;

}  // namespace obj_item_sack_detail

GAME_INHERITED_PRECREATE(obj_item_sack)

GAME_EVENT(obj_item_sack, Create, 0)
{
    using namespace obj_item_sack_detail;
    event_inherited();
    customSpeed_create();
    // The base's handle at the sack's body would show a prompt that could never fire (the sack
    // polls only its own handle above it), so it goes.
    instance_destroy(self["handle_id"_v]);
    self["handle_id"_v] = handle_create(self["id"_v], 0, kHandleLift, undefined);
    self["target_x_scale"_v] = 1;
    self["target_y_scale"_v] = 1;
    self["scale_triger"_v] = false;
    self["target_item_icon_y"_v] = -200;
    self["now_item_icon_y"_v] = 0;
    self["icon_curveAsset_index"_v] = 3;
    self["icon_curve_pos"_v] = 0;
    self["icon_curve_speed"_v] = 0.01;
    self["ef"_v] = custom_part_inst_create(self["x"_v], self["y"_v] - Value(kGlowLift),
                                           "Instances_effect", obj_effect_item_sack_glow);
}

GAME_EVENT(obj_item_sack, Step, 0)
{
    using namespace obj_item_sack_detail;
    customSpeed_update(true);
    self["image_xscale"_v] += (self["target_x_scale"_v] - self["image_xscale"_v]) / Value(kEase);
    self["image_yscale"_v] += (self["target_y_scale"_v] - self["image_yscale"_v]) / Value(kEase);
    self["now_item_icon_y"_v] +=
        (self["target_item_icon_y"_v] - self["now_item_icon_y"_v]) / Value(kEase);
    self["move_friction"_v] = self["item_numb"_v];
    self["icon_curve_pos"_v] = (self["icon_curve_pos"_v] + self["icon_curve_speed"_v]) % Value(1);
    const Value curve = animcurve_get(self["icon_curveAsset_index"_v]);
    self["now_item_icon_y"_v] +=
        animcurve_channel_evaluate(animcurve_get_channel(curve, "y"), self["icon_curve_pos"_v]);
    const Value glow = self["ef"_v];
    if (instance_exists(glow).truthy())
    {
        of(glow)["x"_v] = self["x"_v];
        of(glow)["y"_v] = self["y"_v] - Value(kGlowLift);
    }
}

GAME_EVENT(obj_item_sack, Draw, 0)
{
    using namespace obj_item_sack_detail;
    event_inherited();
    if (handle_get(self["handle_id"_v]).truthy())
    {
        instance_destroy();
    }
    Value distance = kFar;
    if (instance_exists(obj_player).truthy())
    {
        distance =
            point_distance(self["x"_v], self["y"_v], of(obj_player)["x"_v], of(obj_player)["y"_v]);
    }
    if (distance < Value(kNear))
    {
        self["sprite_index"_v] = kNearSprite;
        // A name that is no item's has no icon to show.
        const Value name = self["item_name"_v];
        const Value icon = IsItemName(name) ? object_get_sprite(asset_get_index(name)) : Value(-1);
        if (icon >= Value(0))
        {
            draw_sprite_ext(icon, 0, self["x"_v], self["y"_v] + self["now_item_icon_y"_v],
                            self["image_xscale"_v], self["image_yscale"_v], 0, kWhite, 1);
        }
        if (self["scale_triger"_v] == Value(false))
        {
            self["image_xscale"_v] = 0.5;
            self["image_yscale"_v] = 2;
            self["now_item_icon_y"_v] = 0;
            self["scale_triger"_v] = true;
        }
    }
    else
    {
        self["sprite_index"_v] = kFarSprite;
        if (self["scale_triger"_v] == Value(true))
        {
            self["image_xscale"_v] = 2;
            self["image_yscale"_v] = 0.5;
            self["scale_triger"_v] = false;
        }
    }
}

GAME_EVENT(obj_item_sack, Destroy, 0)
{
    inven_item_add(self["item_name"_v], self["item_numb"_v]);
    const Value glow = self["ef"_v];
    if (instance_exists(glow).truthy())
    {
        of(glow)["destroy_activate"_v] = true;
    }
}

}  // namespace game
