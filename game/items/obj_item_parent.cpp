// obj_item_parent: the base of the items that lie in the world. An item has one hit point with a
// floating health bar, slides with momentum and bounces off walls, carries a plain interaction
// handle, gathers itself while the get-item key is held near it, glows while the player is near,
// floats over a shadow on animation curve 4 and shows a hit flash. Destroyed with hp above 0 it
// enters the inventory as item_numb of item_name; with hp at 0 or below it is lost. It is drawn
// by the depth sorter (its base obj_depth_manager hides it from the room's own drawing).
#include "game/core/Game.h"
#include "game/framework/sc_customSpeed.h"
#include "game/framework/sc_hp_system.h"
#include "game/items/ItemCommon.h"
#include "game/items/sc_hand.h"
#include "game/items/sc_item.h"

namespace game
{

namespace obj_item_parent_detail
{

constexpr double kHitFlashShader = 2;
constexpr double kWhite = 16777215;
constexpr double kBarLift = 100;

}  // namespace obj_item_parent_detail

GAME_INHERITED_PRECREATE(obj_item_parent)

GAME_EVENT(obj_item_parent, Create, 0)
{
    event_inherited();
    hp_set(1, 1);
    customSpeed_create();
    self["handle_id"_v] = handle_create(self["id"_v], 0, 0, undefined);
    self["move_friction"_v] = 1;
    self["icon_curveAsset_index"_v] = 4;
    self["icon_curve_pos"_v] = 0;
    self["icon_curve_speed"_v] = 0.01;
    // A room's settings for the instance run before Create: a name or count the room gives (a
    // sack placed with the item it holds) is kept, not overwritten by the defaults.
    if (!variable_instance_exists(self["id"_v], "item_name").truthy())
    {
        self["item_name"_v] = object_get_name(self["object_index"_v]);
    }
    if (!variable_instance_exists(self["id"_v], "item_numb").truthy())
    {
        self["item_numb"_v] = 1;
    }
    const Value bar =
        instance_create_layer(self["x"_v], self["y"_v], "Instances_light", obj_gui_hpBar);
    self["hpBar_id"_v] = bar;
    of(bar)["target_id"_v] = self["id"_v];
    of(bar)["anchor_y"_v] = obj_item_parent_detail::kBarLift;
    item_glow(undefined);
}

GAME_EVENT(obj_item_parent, Step, 0)
{
    customSpeed_update(true);
    if (self["hp"_v] <= Value(0))
    {
        instance_destroy();
        return;
    }
    item_auto_get();
}

GAME_EVENT(obj_item_parent, Draw, 0)
{
    using namespace obj_item_parent_detail;
    const bool used = handle_get(self["handle_id"_v]).truthy();
    self["icon_curve_pos"_v] = (self["icon_curve_pos"_v] + self["icon_curve_speed"_v]) % Value(1);
    self["icon_curve"_v] = animcurve_get(self["icon_curveAsset_index"_v]);
    self["icon_curve_channel_y"_v] = animcurve_get_channel(self["icon_curve"_v], "y");
    self["icon_curve_value_y"_v] =
        animcurve_channel_evaluate(self["icon_curve_channel_y"_v], self["icon_curve_pos"_v]);
    self["icon_curve_channel_scale"_v] = animcurve_get_channel(self["icon_curve"_v], "scale");
    self["icon_curve_value_scale"_v] =
        animcurve_channel_evaluate(self["icon_curve_channel_scale"_v], self["icon_curve_pos"_v]);
    ItemDrawShadow(self, self["icon_curve_value_scale"_v]);
    draw_sprite_ext(self["sprite_index"_v], self["image_index"_v], self["x"_v],
                    self["y"_v] + self["icon_curve_value_y"_v], self["image_xscale"_v],
                    self["image_yscale"_v], 0, kWhite, 1);
    if (self["hitFlash_alpha"_v] > Value(0))
    {
        // The flash shakes about the resting position, not about the floating icon.
        shader_set(kHitFlashShader);
        draw_sprite_ext(self["sprite_index"_v], self["image_index"_v],
                        self["x"_v] + choose(-5, 0, 5), self["y"_v] + choose(-5, 0, 5),
                        self["image_xscale"_v], self["image_yscale"_v], self["image_angle"_v],
                        self["hitFlash_color"_v], self["hitFlash_alpha"_v]);
        shader_reset();
    }
    if (used)
    {
        instance_destroy();
    }
}

GAME_EVENT(obj_item_parent, Destroy, 0)
{
    if (self["hp"_v] > Value(0))
    {
        inven_item_add(self["item_name"_v], self["item_numb"_v]);
    }
}

}  // namespace game
