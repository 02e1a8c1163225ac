// obj_humanHospital_lamp: the hospital's lamp: three light presets set up once, like a lamp
// post's, that never change with day or night.
#include "game/lighting/lamp_post_rows.h"

namespace game
{

GAME_EVENT(obj_humanHospital_lamp, PreCreate, 0)
{
    event_inherited();
    lighting_shared::SetLampDefaults(self, {0.04, 4, 0.6, 1, 0xFAFFA86D});
    self["activate"_v] = false;
}

GAME_EVENT(obj_humanHospital_lamp, Create, 0)
{
    event_inherited();
    lighting_shared::MakePresets(self, lamp_post_rows::LampPost());
}

// Its own Step, so that no parent's Step runs.
GAME_EVENT(obj_humanHospital_lamp, Step, 0)
{}

}  // namespace game
