// obj_rabbitHouse_lantern_1_night: the living lantern: a skeleton playing "idle" at a pace of its
// own, whose main light hangs from its bone "eye" and whose floor light slides under it, in its
// violet. Its Alarm 0, one step after its Create, applies the settings its day form handed over.
#include "game/lighting/lamp_post_rows.h"

namespace game
{

GAME_EVENT(obj_rabbitHouse_lantern_1_night, PreCreate, 0)
{
    event_inherited();
    lighting_shared::SetLampDefaults(self, {0.1, 4, 0.7, 0.7, 0xFFF05F90});
}

GAME_EVENT(obj_rabbitHouse_lantern_1_night, Create, 0)
{
    event_inherited();
    skeleton_animation_set("idle");
    self["bone_eye_map"_v] = ds_map_create();
    event_inherited();
    lighting_shared::MakePresets(self, lamp_post_rows::Lantern());
    self["image_speed"_v] = random_range(0.8, 1.2);
    alarm_set(0, 1);
}

GAME_EVENT(obj_rabbitHouse_lantern_1_night, Alarm, 0)
{
    lighting_shared::ReapplyPresets(self, lamp_post_rows::Lantern());
}

GAME_EVENT(obj_rabbitHouse_lantern_1_night, Other, 58)
{
    lighting_shared::RideEye(self, false);
}

GAME_EVENT(obj_rabbitHouse_lantern_1_night, CleanUp, 0)
{
    lighting_shared::FreeEyeMap(self);
}

}  // namespace game
