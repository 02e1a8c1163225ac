// sc_npc_audio_emitter: an instance's own positional sound source. The callers keep the emitter
// in their sfx_emitter, move it when they play, play their sounds on it and free it when they
// end.
#pragma once

#include "game/core/Game.h"

namespace game
{

// How fast an instance's sounds fade between its emitter's reference and maximum distances.
constexpr double kNpcEmitterFalloffFactor = 1;

// (falloff reference, falloff maximum): a new audio emitter at the caller's position whose
// sounds are at full loudness up to the reference distance and silent from the maximum
// distance on, fading linearly between (the audio engine's distance model becomes linear,
// model 3). Returns the emitter, undefined with audio switched off.
GAME_SCRIPT_DECL(audio_npc_emitter_create)

}  // namespace game
