// obj_rabbitHouse_lampPost_night: the rabbit houses' living lamp post: a skeleton playing "idle"
// whose main and ray lights hang from its bone "eye" and whose floor light slides under it. Its
// Create sets its presets up from its own settings; its Alarm 0, one step later, applies the
// settings its day form handed over.
#include "game/lighting/lamp_post_rows.h"

namespace game
{

GAME_EVENT(obj_rabbitHouse_lampPost_night, PreCreate, 0)
{
    event_inherited();
    lighting_shared::SetLampDefaults(self, {0.1, 4, 1, 1.0, 0xFFFF0048});
}

GAME_EVENT(obj_rabbitHouse_lampPost_night, Create, 0)
{
    event_inherited();
    skeleton_animation_set("idle");
    self["bone_eye_map"_v] = ds_map_create();
    event_inherited();
    lighting_shared::MakePresets(self, lamp_post_rows::LampPost());
    alarm_set(0, 1);
}

GAME_EVENT(obj_rabbitHouse_lampPost_night, Alarm, 0)
{
    lighting_shared::ReapplyPresets(self, lamp_post_rows::LampPost());
}

GAME_EVENT(obj_rabbitHouse_lampPost_night, Other, 58)
{
    lighting_shared::RideEye(self, true);
}

GAME_EVENT(obj_rabbitHouse_lampPost_night, CleanUp, 0)
{
    lighting_shared::FreeEyeMap(self);
}

}  // namespace game
