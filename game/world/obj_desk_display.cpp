// obj_desk_display: a display stand over which a picture (item_display_spr, chosen per placed
// stand) floats and bobs on animation curve 4, channel "y", once round every 50 drawn frames,
// with a shadow under it that swells with the bob.
#include "game/framework/sc_animcurve.h"
#include "game/world/Props.h"

namespace game
{

GAME_EVENT(obj_desk_display, PreCreate, 0)
{
    event_inherited();
    self["item_display_spr"_v] = 602;
}

GAME_EVENT(obj_desk_display, Create, 0)
{
    event_inherited();
    animcurve_set_variable(0, 0.02);
}

GAME_EVENT(obj_desk_display, Draw, 0)
{
    event_inherited();
    animcurve_variable_update();
    const Value bob = animcurve_loop(4, "y", 0.005);
    draw_sprite_ext(props::kShadowSprite, 0, self["x"_v], self["y"_v] - Value(220),
                    self["image_xscale"_v] + bob / Value(20),
                    self["image_yscale"_v] + bob / Value(20), 0, self["image_blend"_v],
                    self["image_alpha"_v] * Value(0.8));
    draw_sprite_ext(self["item_display_spr"_v], 0, self["x"_v], self["y"_v] - Value(350) + bob,
                    self["image_xscale"_v], self["image_yscale"_v], 0, self["image_blend"_v],
                    self["image_alpha"_v]);
}

}  // namespace game
