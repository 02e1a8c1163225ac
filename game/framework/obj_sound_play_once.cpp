// obj_sound_play_once: plays one sound effect at the sound-effect volume and disappears; rooms
// place it and may choose its sfx_name. The gain is set on the sound asset, so every voice of
// that sound, this one included, takes the current sfx_vol.
#include "game/core/Game.h"

namespace game
{

GAME_EVENT(obj_sound_play_once, PreCreate, 0)
{
    event_inherited();
    self["sfx_name"_v] = 103;
}

GAME_EVENT(obj_sound_play_once, Create, 0)
{
    const Value volume = global["sfx_vol"_v];
    audio_play_sound(self["sfx_name"_v], 0, false);
    audio_sound_gain(self["sfx_name"_v], volume, 0);
    instance_destroy();
}

}  // namespace game
