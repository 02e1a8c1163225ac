// The upgrade pickups (see UpgradePickup.h).
#include "game/items/UpgradePickup.h"

#include "game/dialogue/sc_simpleText.h"
#include "game/items/ItemCommon.h"
#include "game/items/sc_hand.h"

namespace game
{

namespace UpgradePickup_detail
{

constexpr double kGuideRadius = 500;
constexpr double kWhite = 16777215;

}  // namespace UpgradePickup_detail

void UpgradeCreate(Inst self, const UpgradePickup& u)
{
    event_inherited();
    self["glow_ef"_v] = instance_create_layer(self["x"_v], self["y"_v], "Instances_effect",
                                              obj_effect_item_rabbitFootGlow);
    self["handle_id"_v] = handle_create(self["id"_v], 0, 0, undefined);
    self["icon_curveAsset_index"_v] = 4;
    self["icon_curve_pos"_v] = 0;
    self["icon_curve_speed"_v] = 0.01;
    const Value guide =
        instance_create_layer(self["x"_v], self["y"_v], "Instances_gui", obj_gui_tuto_keyGuide);
    self["key_tuto_ui_id"_v] = guide;
    // Only a starting value: UpgradeDraw sets it again from the distance in each frame in which a
    // player exists.
    of(guide)["activate"_v] = true;
    of(guide)["text_key_id"_v] = u.textKeyId;
    if (u.guideKeyId != nullptr)
    {
        // Written after the guide's Create event has run, so with nullptr whatever that event set
        // is left alone.
        of(guide)["keyboard_guide_id"_v] = u.guideKeyId;
    }
    // The text lookup is given no instance, so the loop makes the guide its self instead of the
    // pickup. It has to follow the assignment of text_key_id, which it reads.
    for ([[maybe_unused]] Inst g : with(guide))
    {
        gui_simple_text_get(g["file_directory"_v], g["text_key_id"_v]);
    }
}

void UpgradeStep(Inst self, const UpgradePickup& u)
{
    if (handle_get(self["handle_id"_v]).truthy())
    {
        // The global is added to, so it must already hold a number. The destroy right after it
        // keeps one pickup from raising it twice, and its Destroy event ends the glow and the
        // guide.
        global[u.raised] += 1;
        instance_destroy();
    }
}

void UpgradeDraw(Inst self)
{
    using namespace UpgradePickup_detail;
    // Advanced once here, so icon and shadow use the same point of the curve.
    const ItemBob bob = ItemBobAdvance(self);
    ItemDrawShadow(self, bob.swell);
    draw_sprite_ext(self["sprite_index"_v], self["image_index"_v], self["x"_v],
                    self["y"_v] + bob.lift, self["image_xscale"_v], self["image_yscale"_v],
                    self["image_angle"_v], kWhite, 1);
    const Value guide = self["key_tuto_ui_id"_v];
    if (instance_exists(obj_player).truthy() && instance_exists(guide).truthy())
    {
        const Value d =
            point_distance(self["x"_v], self["y"_v], of(obj_player)["x"_v], of(obj_player)["y"_v]);
        // Exactly 500 pixels still counts as near. When the player is missing the guide keeps its
        // last state.
        of(guide)["activate"_v] = d <= Value(kGuideRadius);
    }
}

void UpgradeDestroy(Inst self)
{
    event_inherited();
    const Value glow = self["glow_ef"_v];
    if (glow != Value(noone) && instance_exists(glow).truthy())
    {
        // The glow is not destroyed here but only flagged, which leaves its ending to its own
        // code.
        of(glow)["destroy_activate"_v] = true;
    }
    const Value guide = self["key_tuto_ui_id"_v];
    if (instance_exists(guide).truthy())
    {
        // The guide is likewise only switched off. UpgradeDraw no longer runs for this pickup, so
        // nothing here switches it on again.
        of(guide)["activate"_v] = false;
    }
}

}  // namespace game
