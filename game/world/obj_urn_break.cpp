// obj_urn_break: the urn of the flesh-making scene. It rises to hover 300 pixels above where it
// was made (a thirty-second of the way each step) over a rising blood rain, rattles from its
// 180th step on (sound 13 once, a jolt and a light camera shake every step) and bursts on its
// 280th step (a heavy shake, sound 148, the break effect), which ends it.
#include "game/framework/sc_camera_set.h"
#include "game/world/Props.h"

namespace game
{

namespace obj_urn_break_detail
{

constexpr double kRattleStep = 180;
constexpr double kBurstStep = 280;

}  // namespace obj_urn_break_detail

GAME_INHERITED_PRECREATE(obj_urn_break)

GAME_EVENT(obj_urn_break, Create, 0)
{
    self["timer"_v] = 0;
    self["target_x"_v] = self["x"_v];
    self["target_y"_v] = self["y"_v] - Value(300);
    instance_create_layer(self["x"_v], self["y"_v], self["layer"_v], obj_effect_urn_bloodRain_up);
}

GAME_EVENT(obj_urn_break, Step, 0)
{
    using namespace obj_urn_break_detail;
    self["x"_v] += (self["target_x"_v] - self["x"_v]) / Value(32);
    self["y"_v] += (self["target_y"_v] - self["y"_v]) / Value(32);
    self["timer"_v] += 1;
    if (self["timer"_v] >= Value(kRattleStep))
    {
        self["x"_v] += irandom_range(-5, 5);
        self["y"_v] += irandom_range(-5, 5);
        self["image_angle"_v] += irandom_range(-2, 2);
        camera_set_shake(6, irandom_range(0, 360));
    }
    if (self["timer"_v] == Value(kRattleStep))
    {
        props::PlaySfx(13);
    }
    if (self["timer"_v] >= Value(kBurstStep))
    {
        camera_set_shake(90, irandom_range(0, 360));
        props::PlaySfx(148);
        instance_create_layer(self["x"_v], self["y"_v], self["layer"_v], obj_effect_urn_break);
        instance_destroy();
    }
}

}  // namespace game
