// obj_petStore_lampPost_night: the pet store's living lamp post, as the rabbit houses' one (see
// obj_rabbitHouse_lampPost_night.cpp) but animating at a pace of its own (0.8 to 1.2).
#include "game/lighting/lamp_post_rows.h"

namespace game
{

GAME_EVENT(obj_petStore_lampPost_night, PreCreate, 0)
{
    event_inherited();
    lighting_shared::SetLampDefaults(self, {0.1, 4, 1, 1.2, 0xFF849900});
}

GAME_EVENT(obj_petStore_lampPost_night, Create, 0)
{
    event_inherited();
    skeleton_animation_set("idle");
    self["bone_eye_map"_v] = ds_map_create();
    self["image_speed"_v] = random_range(0.8, 1.2);
    event_inherited();
    lighting_shared::MakePresets(self, lamp_post_rows::LampPost());
    alarm_set(0, 1);
}

GAME_EVENT(obj_petStore_lampPost_night, Alarm, 0)
{
    lighting_shared::ReapplyPresets(self, lamp_post_rows::LampPost());
}

GAME_EVENT(obj_petStore_lampPost_night, Other, 58)
{
    lighting_shared::RideEye(self, true);
}

GAME_EVENT(obj_petStore_lampPost_night, CleanUp, 0)
{
    lighting_shared::FreeEyeMap(self);
}

}  // namespace game
