// obj_humanDoor_exit: where a traveller through a human door arrives. A passive figure playing
// "idle", lit by two cyan lights that follow its `activate`, with a marker bobbing 200 pixels above
// it along curve 2.
#include "game/framework/sc_animcurve.h"

namespace game
{

namespace obj_humanDoor_exit_detail
{

constexpr double kCyan = 16776960;
constexpr double kMarker = 695;
constexpr double kBobCurve = 2;

void Light(Inst self, double dy, double strength, double sprite, double scale)
{
    const Value l = instance_create_layer(self["x"_v], self["y"_v] + Value(dy), "Instances_light",
                                          obj_light_preset);
    self["mainGlow"_v] = l;
    of(l)["light_wiggle_range"_v] = 0.1;
    of(l)["max_light_strangth"_v] = strength;
    of(l)["toggle_duration"_v] = 4;
    of(l)["triger_inst"_v] = self["id"_v];
    of(l)["image_blend"_v] = kCyan;
    of(l)["sprite_index"_v] = sprite;
    of(l)["image_xscale"_v] = scale;
    of(l)["image_yscale"_v] = scale;
}

}  // namespace obj_humanDoor_exit_detail

GAME_INHERITED_PRECREATE(obj_humanDoor_exit)

GAME_EVENT(obj_humanDoor_exit, Create, 0)
{
    using namespace obj_humanDoor_exit_detail;
    event_inherited();
    skeleton_animation_set("idle");
    self["activate"_v] = true;
    Light(self, -150, 0.5, 263, 1.5);
    Light(self, 32, 0.3, 318, 1);
    animcurve_set_variable(0, 0.01);
}

GAME_EVENT(obj_humanDoor_exit, Draw, 0)
{
    using namespace obj_humanDoor_exit_detail;
    event_inherited();
    animcurve_variable_update();
    const Value v = animcurve_get_value(kBobCurve, "cur_y_pos", self["cur_pos"_v]);
    draw_sprite_ext(kMarker, 0, self["x"_v], self["y"_v] - Value(200) - v, 1, 1, 0,
                    self["image_blend"_v].get().toInt64(), 1);
}

}  // namespace game
