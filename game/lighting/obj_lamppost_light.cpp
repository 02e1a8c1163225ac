// obj_lamppost_light: the light of the lamp posts: alpha 0.9, a size anew every step between
// light_scale and light_scale + 0.2, and a glow of its own: orange and 2.5 to 2.8 large by day;
// at full night blue, of sprite 263, at half the light's alpha and half its size. A glow that has
// been through a full night keeps that sprite and alpha.
#include "game/core/Game.h"
#include "game/framework/sc_light.h"
#include "game/lighting/lighting_shared.h"

namespace game
{

namespace obj_lamppost_light_detail
{

constexpr double kOrange = 4235519;  // 0x40A0FF
constexpr double kBlue = 16711680;   // 0xFF0000

}  // namespace obj_lamppost_light_detail

GAME_EVENT(obj_lamppost_light, Create, 0)
{
    namespace pl = obj_lamppost_light_detail;
    self["glow_id"_v] =
        light_glow_create(45, self["x"_v], self["y"_v], 1.5, 1.5, 0, 0.5, pl::kOrange);
    self["max_light_strangth"_v] = 0.9;
    self["image_alpha"_v] = self["max_light_strangth"_v];
    self["light_scale"_v] = 5;
}

GAME_EVENT(obj_lamppost_light, Step, 0)
{
    namespace pl = obj_lamppost_light_detail;
    self["ran_size_add"_v] =
        random_range(self["light_scale"_v], self["light_scale"_v] + Value(0.2));
    self["image_xscale"_v] = self["ran_size_add"_v];
    self["image_yscale"_v] = self["ran_size_add"_v];
    const Target glow = of(self["glow_id"_v]);
    if (!lighting_shared::FullNight())
    {
        glow["image_blend"_v] = pl::kOrange;
        self["ran_glow_size"_v] = random_range(2.5, 2.8);
        glow["image_xscale"_v] = self["ran_glow_size"_v];
        glow["image_yscale"_v] = self["ran_glow_size"_v];
    }
    else
    {
        glow["image_blend"_v] = pl::kBlue;
        glow["image_alpha"_v] = self["image_alpha"_v] / Value(2);
        glow["sprite_index"_v] = 263;
        glow["image_xscale"_v] = self["ran_size_add"_v] / Value(2);
        glow["image_yscale"_v] = self["ran_size_add"_v] / Value(2);
    }
}

}  // namespace game
