// obj_toggleSign: an indicator of the puzzle rooms. It shows frame 1 and lights a blue light
// 80 pixels above itself while its `activate` is on, frame 0 and no light while it is off.
#include "game/core/Game.h"

namespace game
{

namespace obj_toggleSign_detail
{

constexpr double kLightDy = -80;
constexpr double kLightSprite = 386;
constexpr int64_t kBlue = 4294924544;  // FFFF5900: only its low 24 bits are drawn

}  // namespace obj_toggleSign_detail

GAME_EVENT(obj_toggleSign, PreCreate, 0)
{
    event_inherited();
    self["activate"_v] = false;
}

GAME_EVENT(obj_toggleSign, Create, 0)
{
    using namespace obj_toggleSign_detail;
    event_inherited();
    self["image_speed"_v] = 0;
    const Value glow = instance_create_layer(self["x"_v], self["y"_v] + Value(kLightDy),
                                             "Instances_light", obj_light_preset);
    self["mainGlow"_v] = glow;
    of(glow)["light_wiggle_range"_v] = 0.3;
    of(glow)["max_light_strangth"_v] = 1;
    of(glow)["toggle_duration"_v] = 1;
    of(glow)["triger_inst"_v] = self["id"_v];
    of(glow)["image_blend"_v] = Value(kBlue);
    of(glow)["sprite_index"_v] = kLightSprite;
    of(glow)["image_xscale"_v] = 1;
    of(glow)["image_yscale"_v] = 1;
}

GAME_EVENT(obj_toggleSign, Step, 0)
{
    self["image_index"_v] = self["activate"_v] == Value(false) ? 0 : 1;
}

}  // namespace game
