// obj_bgm_instance: one music track. It plays its sound, looping, once the game manager has set
// its bgm_start, eases its gain and pitch towards their targets every frame and removes itself
// once it has faded out after the manager marked it for removal. The gain it applies is its own
// times the music volume, the global bgm_vol. Tracks are persistent: a track still playing when
// the room changes fades out in the next room at the manager's stop-all request.
#include "game/core/Game.h"

namespace game
{

namespace obj_bgm_instance_detail
{

// The divisor of the pitch easing.
constexpr double kPitchEasing = 16;

}  // namespace obj_bgm_instance_detail

GAME_INHERITED_PRECREATE(obj_bgm_instance)

GAME_EVENT(obj_bgm_instance, Create, 0)
{
    self["bgm_name"_v] = -1;
    self["bgm_now_vol"_v] = 0;
    self["bgm_target_vol"_v] = 1;
    self["bgm_gain_duration"_v] = 8;
    self["bgm_destroy"_v] = false;
    self["bgm_cross_fade"_v] = false;
    self["bgm_start"_v] = false;
    self["bgm_now_pitch"_v] = 1;
    self["bgm_target_pitch"_v] = 1;
}

GAME_EVENT(obj_bgm_instance, Step, 2)
{
    if (!self["bgm_start"_v].get().truthy())
    {
        // A track dropped before it started never plays.
        if (self["bgm_destroy"_v].get().truthy())
        {
            instance_destroy();
        }
        return;
    }
    const Value name = self["bgm_name"_v];
    if (name == Value(-1))
    {
        return;
    }
    if (audio_is_playing(name).truthy())
    {
        self["bgm_now_vol"_v] +=
            (self["bgm_target_vol"_v] - self["bgm_now_vol"_v]) / self["bgm_gain_duration"_v];
        self["bgm_now_pitch"_v] += (self["bgm_target_pitch"_v] - self["bgm_now_pitch"_v]) /
                                   Value(obj_bgm_instance_detail::kPitchEasing);
        audio_sound_gain(name, self["bgm_now_vol"_v] * global["bgm_vol"_v], 0);
        audio_sound_pitch(name, self["bgm_now_pitch"_v]);
    }
    else
    {
        // The first frame after the start, and whenever the sound has stopped: it plays at
        // whatever gain the sound asset has until the next frame sets it.
        audio_play_sound(name, 0, true);
    }
    if (self["bgm_target_vol"_v] <= Value(0) && self["bgm_destroy"_v].get().truthy() &&
        self["bgm_now_vol"_v] <= Value(0))
    {
        audio_stop_sound(name);
        instance_destroy();
    }
}

}  // namespace game
