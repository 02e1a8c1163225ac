// sc_sequence: sequences played once at a place. Traps, door controllers, the corpse cart and
// the thorn flower call sequence_create_onece; the one-shot instance it makes (obj_seq_play_onece)
// puts the sequence on its layer one frame later and removes it, and itself, once it has
// finished.
#pragma once

#include "game/core/Game.h"

namespace game
{

// (x, y, layer, sequence): a one-shot instance at (x, y) on layer that plays the sequence
// asset once; returns undefined.
GAME_SCRIPT_DECL(sequence_create_onece)

}  // namespace game
