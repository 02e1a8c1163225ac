// obj_foxPolice_lamp_day: a lamp post of the fox police, lit by three glows made once in its
// Create: the lamp, its beam and the spot on the floor.
#include "game/monsters/Hunter.h"

namespace game
{

GAME_EVENT(obj_foxPolice_lamp_day, PreCreate, 0)
{
    event_inherited();
    self["light_wiggle_range"_v] = 0.02;
    self["toggle_duration"_v] = 4;
    self["max_light_strangth"_v] = 0.6;
    self["light_scale"_v] = 1.6;
    self["light_color"_v] = Value(int64_t{0xFF286665});
    self["triger_inst"_v] = noone;
}

GAME_EVENT(obj_foxPolice_lamp_day, Create, 0)
{
    event_inherited();
    hunter::LightLampPost(self);
}

}  // namespace game
