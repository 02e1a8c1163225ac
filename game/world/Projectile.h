// The flying projectiles that a launched arrow or green syringe item becomes (obj_arrow,
// obj_syringe_green): each moves by its own momentum, turned to its heading, carries one hit box
// that its Alarm 0 makes a step after its Create and that it keeps at itself, slows down, lingers
// 10 steps once at 3 pixels a step or less and then fades by 0.1 a step; a victim that uses the
// hit box up ends the flight. What differs per type is a row of these numbers and the ends of
// the two types' own files.
//
// The monsters' flying tooth and head bomb (obj_teeth_projectile, obj_shipUndertaker_headBomb)
// are missiles: each is made aimed at the player's body, 100 pixels above its feet, with the red
// teeth light and a trail of blood that follows it, hangs where it was made until its light
// joins it and then flies straight along that heading at its row's `flight` x chase_speed pixels
// a step; its time is up once it has counted 170 steps. The tooth carries a hit box of its own like
// the items' projectiles; the head bomb bursts on the spot it was aimed at.
#pragma once

#include "game/core/Creatures.h"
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
// Its hit box of the given type at it, kept in the variable var, with its damage; the caller
// writes the rest.
Value ProjectileHitBox(Inst self, Obj type, Var var);
// Keeps the hit box held in var at it. Returns whether it made one that was used up since.
bool ProjectileHitBoxFollow(Inst self, Var var);
// Moves, turns and fades it, keeping its hit box at it.
ProjectileEnd ProjectileStep(Inst self, const Projectile& p);
// Ends its glow's stream. Returns whether the hit box was used up: one still there is removed
// without its effect.
bool ProjectileDestroy(Inst self);

struct Missile
{
    double flight;     // its speed, times chase_speed
    double lightFrom;  // attack_timer from which it flies and its light rides on it
    double lightDy;    // the light's place above it
    bool lands;        // stops on the spot it aimed at, else flies on past it
};

inline constexpr Missile kTooth{stats::obj_teeth_projectile.flight, 40, 0, false};
inline constexpr Missile kHeadBomb{stats::obj_shipUndertaker_headBomb.flight, 50, -90, true};

// What the step of a missile came to.
enum class MissileEnd
{
    Flying,
    Landed,  // on the spot it aimed at
    Spent,   // its time is up; the caller ends it
};

// Its light and trail, its speed and heading, and the spot it aims at (aim_x, aim_y, where aimed
// says that a player was there to aim at).
void MissileCreate(Inst self, const Missile& m);
// Counts its time, flies and carries its light.
MissileEnd MissileStep(Inst self, const Missile& m);
// Ends its light; its trail ends itself once it is gone.
void MissileDestroy(Inst self);

}  // namespace game
