// sc_hp_system: health, damage and regeneration of damageable instances.
//
// Health fields of the instance: hp, hp_max, hitFlash_alpha (the hit flash's opacity, exactly 1
// in the step of a hit), hitFlash_color and hp_heal_timer. A victim is hurt only by hit boxes,
// instances of obj_damage_collision or of a type derived from it, carrying damage and
// damage_target ("player", "enemy", "all"; "noone" when not set): the first victim hurt uses the
// hit box up and, when it moves by momentum (move_speed and move_angle), is knocked away from it
// by damage x 10.
//
// All four run with the damageable instance as self, once per step from its Step event.
#pragma once

#include "game/core/Game.h"

namespace game
{

// (hit points, maximum hit points): sets the five health fields.
GAME_SCRIPT_DECL(hp_set)
// (x1, y1, x2, y2, target): fades the hit flash, then takes at most one hit from the first hit
// box in the rectangle when its kind fits target. Returns that hit box, hurt or not, or noone.
GAME_SCRIPT_DECL(damage_update)
// (period, show effect, effect x, effect y): one hit point back every period calls while hp is
// below hp_max (not clamped), with a heal effect at (effect x, effect y) when asked.
GAME_SCRIPT_DECL(damage_heal_auto)
// (period, show effect, effect x, effect y): as damage_heal_auto, but restores hp_max at once.
GAME_SCRIPT_DECL(damage_heal_max)

}  // namespace game
