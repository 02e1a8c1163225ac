// obj_rabbitHouse_lantern_light: a flickering light (size 3 to 3.2, its angle wandering) with a
// glow of its own: orange and 1.5 to 1.8 large by day; at full night red, of sprite 263 at half
// alpha and as large as the light. The sprite and alpha stay once a full night has set them.
#include "game/core/Game.h"
#include "game/framework/sc_light.h"
#include "game/lighting/lighting_shared.h"

namespace game
{

namespace obj_rabbitHouse_lantern_light_detail
{

constexpr double kOrange = 4235519;  // 0x40A0FF
constexpr double kRed = 255;

}  // namespace obj_rabbitHouse_lantern_light_detail

GAME_INHERITED_PRECREATE(obj_rabbitHouse_lantern_light)

GAME_EVENT(obj_rabbitHouse_lantern_light, Create, 0)
{
    namespace ll = obj_rabbitHouse_lantern_light_detail;
    self["glow_id"_v] =
        light_glow_create(45, self["x"_v], self["y"_v], 1.5, 1.5, 0, 0.5, ll::kOrange);
    self["image_alpha"_v] = 0.8;
}

GAME_EVENT(obj_rabbitHouse_lantern_light, Step, 0)
{
    namespace ll = obj_rabbitHouse_lantern_light_detail;
    self["ran_size_add"_v] = random_range(3, 3.2);
    self["image_xscale"_v] = self["ran_size_add"_v];
    self["image_yscale"_v] = self["ran_size_add"_v];
    self["image_angle"_v] += irandom_range(-2, 2);
    const Target glow = of(self["glow_id"_v]);
    if (!lighting_shared::FullNight())
    {
        glow["image_blend"_v] = ll::kOrange;
        self["ran_glow_size"_v] = random_range(1.5, 1.8);
        glow["image_xscale"_v] = self["ran_glow_size"_v];
        glow["image_yscale"_v] = self["ran_glow_size"_v];
    }
    else
    {
        glow["image_blend"_v] = ll::kRed;
        glow["image_alpha"_v] = 0.5;
        glow["sprite_index"_v] = 263;
        glow["image_xscale"_v] = self["ran_size_add"_v];
        glow["image_yscale"_v] = self["ran_size_add"_v];
    }
}

}  // namespace game
