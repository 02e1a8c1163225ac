// The flying projectiles that a launched arrow or green syringe item becomes (obj_arrow,
// obj_syringe_green): each moves by its own momentum, turned to its heading, carries one hit box
// that its Alarm 0 makes a step after its Create and that it keeps at itself, slows down, lingers
// 10 steps once at 3 pixels a step or less and then fades by 0.1 a step; a victim that uses the
// hit box up ends the flight. What differs per type is a row of these numbers and the ends of
// the two types' own files.
#pragma once

#include "game/core/Game.h"

namespace game
{

struct Projectile
{
    Obj glow;          // the stream effect that rides on it
    double damage;     // its hit box's
    double soundGain;  // of sound 78 times sfx_vol; negative: the asset's gain is left alone
    bool flies;        // over breakable walls (blocked by unbreakable ones only) and bouncing
};

inline constexpr Projectile kArrow{obj_effect_arrow_glow, 1, 0.8, true};
inline constexpr Projectile kSyringe{obj_effect_syringe_green_glow, 10, -1, false};

// What the step of a projectile came to.
enum class ProjectileEnd
{
    Flying,
    Faded,  // faded out; the caller ends it
    Hit,    // its hit box was used up; the caller ends it
};

void ProjectileCreate(Inst self, const Projectile& p);
// Its hit box of the given type at it, kept in hitBox, with its damage; the caller writes the rest.
Value ProjectileHitBox(Inst self, Obj type);
// Moves, turns and fades it, keeping its hit box at it.
ProjectileEnd ProjectileStep(Inst self, const Projectile& p);
// Ends its glow's stream. Returns whether the hit box was used up: one still there is removed
// without its effect.
bool ProjectileDestroy(Inst self);

}  // namespace game
