// sc_bgm: music. Any object starts a piece of music with audio_bgm_create and stops all music
// with audio_bgm_stop_all; the tracks are obj_bgm_instance instances that the game manager keeps
// in its bgm_list, in creation order, and tells when to start and when to fade out.
//
// Both run with the calling instance as self. In a room without the game manager they do
// nothing (audio_bgm_create then makes no track and returns noone).
#pragma once

#include "game/core/Game.h"

namespace game
{

// (name, now gain, target gain, gain duration, now pitch, target pitch, cross-fade flag): a new
// track on the caller's layer with these fields (a missing argument leaves its field
// undefined), appended to the game manager's bgm_list; returns the track. It plays only once
// the manager sets its bgm_start.
GAME_SCRIPT_DECL(audio_bgm_create)
// (duration): asks the game manager to fade out and remove every listed track in its next
// step, with duration as their gain divisor.
GAME_SCRIPT_DECL(audio_bgm_stop_all)

}  // namespace game
