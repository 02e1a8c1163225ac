// The light preset: the configurable light that rooms place and lamps, lanterns and monsters
// create and steer. Without an activation-link source (triger_inst noone) it shines at
// max_light_strangth with a flicker of light_wiggle_range; with one it eases by
// 1 / toggle_duration of the way towards max_light_strangth while the source's activate is 1
// (flickering) and towards 0 otherwise; with a source that is gone it keeps its strength. Its
// strength, clamped to 0..1, is its image_alpha after every Step. It owns a standard glow that
// repeats it on the scene at glow_strangth of its alpha.
//
// obj_light_preset and obj_sportLight_distorted_384 share this behaviour; they differ in the
// default glow_strangth and in whether the Create hands it to the glow.
#pragma once

#include "game/core/Game.h"

namespace game::obj_light_preset_detail
{

// The variable definitions of a preset with the given default glow strength.
void Defaults(Inst self, double glowStrength);
void Create(Inst self, bool handGlowStrength);
void Step(Inst self);

}  // namespace game::obj_light_preset_detail
