// sc_light: the darkness level of the light managers, glows that follow an instance, and the
// flicker of lights.
//
// The darkness level is shadow_alpha (the level in force, 0 by day to 1 at full night) and
// target_shadow_alpha (the level the manager eases toward) of every obj_light_manager; these
// scripts only write them. A glow is an obj_light_glow that follows its target_id and adds its
// sprite's light to it.
//
// All run with the caller (a light, a lamp, a monster, a flower) as self.
#pragma once

#include "game/core/Game.h"

namespace game
{

// (alpha): shadow_alpha of every light manager jumps to alpha; the target stays.
GAME_SCRIPT_DECL(shadow_set_alpha)
// (delta): target_shadow_alpha of every light manager grows by delta, unclamped.
GAME_SCRIPT_DECL(shadow_add_target_alpha)
// (sprite, x, y, xscale, yscale, angle, alpha, blend): a new glow on the caller's layer that
// follows the caller, with those looks; returns its id.
GAME_SCRIPT_DECL(light_glow_create)
// (glow, sprite, x, y, xscale, yscale, angle, alpha, blend): new looks for the glow (or every
// glow of an object type); its target stays.
GAME_SCRIPT_DECL(light_glow_set_ext)
// (range): a flicker offset, w uniform in -range..range when |w| lies in the outer tenth of
// the range, else 0.
GAME_SCRIPT_DECL(light_wiggle_value)

}  // namespace game
