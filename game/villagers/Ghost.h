// Ghost: what the ghost apparitions (obj_npc_ghost_skel and its family) and the ending ghosts
// share. A ghost is drawn in three passes from its home (first_x, first_y): a ground shadow sized
// by its opacity at where the last frame left it, the figure tinted in ghost_color, and an
// additive copy shaken by a few pixels, whose offset stays in x and y after the draw.
//
// All run with the ghost as self, inside its own events. Thread: main thread.
#pragma once

#include "game/core/Game.h"

namespace game::ghost
{

// The ghosts' light blue as the data holds it: a 64-bit integer whose low 24 bits are drawn.
inline const Value kLightBlue{int64_t{4294946943}};

// The family's variable definitions: a skeleton figure playing "idle" with its own face, always
// shown, fading by an eighth, light blue at 0.9.
void Defaults(Inst self);
// Keeps the face attachment named by spr_face (a skeleton ghost, unless "noone") and the
// animation anim_id applied.
void KeepLook(Inst self);
// The shadow, figure and shimmering copy at opacity a (from the home position).
void DrawApparition(Inst self, const Value& a);
// The glow a ghost carries: a light blue light preset 50 pixels above it on "Instances_light",
// at 0.6 while the ghost's activate is true. Returns it.
Value MakeGlow(Inst self);

}  // namespace game::ghost
