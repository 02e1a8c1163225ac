// obj_nightButton: a one-use push button that counts as a night flower. Until used it carries a
// light and a glow 180 pixels above itself and a compass marker; the player's use through its
// handle removes them, shows the pressed frame, adds one to the room's night flowers, lets the
// glow fade, bursts, sounds, leaves a noise trace and shakes the camera towards the player.
#include "game/framework/sc_camera_set.h"
#include "game/framework/sc_particle.h"
#include "game/framework/sc_search.h"
#include "game/items/sc_hand.h"

namespace game
{

namespace obj_nightButton_detail
{

constexpr double kUseSound = 82;

}  // namespace obj_nightButton_detail

GAME_INHERITED_PRECREATE(obj_nightButton)

GAME_EVENT(obj_nightButton, Create, 0)
{
    event_inherited();
    const Value x = self["x"_v];
    const Value y = self["y"_v];
    self["image_speed"_v] = 0;
    self["marker_id"_v] =
        instance_create_layer(x, y, self["layer"_v], obj_nightButton_marker_tracker);
    self["light"_v] =
        instance_create_layer(x, y - Value(180), "Instances_light", obj_nightFlower_light);
    self["handle_id"_v] = handle_create(self["id"_v], 0, -180);
    self["ef"_v] =
        custom_part_inst_create(x, y - Value(180), "Instances_effect", obj_effect_nightButton_glow);
}

GAME_EVENT(obj_nightButton, Draw, 0)
{
    using namespace obj_nightButton_detail;
    event_inherited();
    const Value vol = global["sfx_vol"_v];
    const Value handle = self["handle_id"_v];
    if (!instance_exists(handle).truthy() || handle_get(handle) != Value(true) ||
        !instance_exists(self["light"_v]).truthy())
    {
        return;
    }
    instance_destroy(self["light"_v]);
    instance_destroy(self["marker_id"_v]);
    instance_destroy(handle);
    self["image_index"_v] = 1;
    global["nightFlower"_v] += 1;
    if (instance_exists(self["ef"_v]).truthy())
    {
        of(self["ef"_v])["destroy_activate"_v] = true;
    }
    const Value x = self["x"_v];
    const Value y = self["y"_v];
    instance_create_layer(x, y - Value(100), "Instances_light", obj_effect_nightButton_activate);
    instance_create_layer(x, y - Value(100), "Instances_light", obj_effect_nightButton_activate_2);
    audio_play_sound(kUseSound, 0, false);
    audio_sound_gain(kUseSound, vol, 0);
    audio_trace_create(x, y, 1);
    if (instance_exists(obj_player).truthy())
    {
        camera_set_shake(25, point_direction(x, y, of(obj_player)["x"_v], of(obj_player)["y"_v]));
    }
}

GAME_INHERITED_PRECREATE(obj_nightButton_marker_tracker)

}  // namespace game
