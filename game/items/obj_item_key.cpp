// obj_item_key: the lying key, an item of its own name with a streaming glow that follows it and
// a second sprite (114) that floats beside its icon. A locked door consumes a key lying in its
// lock area by setting its hp to 0.
#include "game/core/Game.h"

namespace game
{

namespace obj_item_key_detail
{

constexpr double kSideSprite = 114;

}  // namespace obj_item_key_detail

GAME_INHERITED_PRECREATE(obj_item_key)

GAME_EVENT(obj_item_key, Create, 0)
{
    event_inherited();
    self["glow_ef"_v] = instance_create_layer(self["x"_v], self["y"_v], "Instances_effect",
                                              obj_effect_item_keyGlow);
}

GAME_EVENT(obj_item_key, Step, 0)
{
    event_inherited();
    const Value glow = self["glow_ef"_v];
    if (instance_exists(glow).truthy())
    {
        of(glow)["x"_v] = self["x"_v];
        of(glow)["y"_v] = self["y"_v];
    }
}

GAME_EVENT(obj_item_key, Draw, 0)
{
    event_inherited();
    draw_sprite_ext(obj_item_key_detail::kSideSprite, self["image_index"_v],
                    self["x"_v] + Value(70), self["y"_v] - Value(20) + self["icon_curve_value_y"_v],
                    self["image_xscale"_v], self["image_yscale"_v], self["image_angle"_v],
                    self["image_blend"_v], self["image_alpha"_v]);
}

GAME_EVENT(obj_item_key, Destroy, 0)
{
    event_inherited();
    const Value glow = self["glow_ef"_v];
    if (instance_exists(glow).truthy())
    {
        of(glow)["destroy_activate"_v] = true;
    }
}

}  // namespace game
