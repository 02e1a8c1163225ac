// Creature: the pieces that the hostile creatures outside the hunter frame share (the cat biter,
// franken, the jumping monsters, the teeth monsters, the corn teeth, the saw human and saw trap,
// the dead humans): the ground shadow and the body with its hit flash, their hit boxes, the eye
// and body lights they carry, the spawn delay before a first strike and the bone they follow. The
// animation switch and the state step also serve the hunters and the villagers.
//
// Each function runs with the creature as self, inside its own events. Thread: main thread.
#pragma once

#include "game/core/Creatures.h"
#include "game/core/Game.h"

#include <functional>

namespace game::creature
{

// The ground shadow: sprite 448, frame 0, at the creature's origin, its scales times xscale and
// yscale, unrotated, white, at alpha.
void DrawShadow(Inst self, const Value& xscale, const Value& yscale, double alpha);
// What the damageable character base's Create gives a creature that has no parent type: one hit
// point (with the hit flash at rest, which DrawFlashBody reads) and no wading effect. A creature
// that sets its own hit points afterwards keeps those.
void CharCreate(Inst self);
// The body as the damageable character base draws it: the sprite at full opacity, then, while
// hitFlash_alpha is above 0, a copy through the hit-flash shader 2 in hitFlash_color at that
// alpha (white again otherwise). The creatures have no parent type, so this stands in for the
// parent's Draw.
void DrawFlashBody(Inst self);

// The damage test of a creature hurt on a band about its feet by the hit boxes aimed at target;
// or about the point (x, y), a bone of its skeleton.
void TakeHits(Inst self, const Band& hurt, const char* target);
void TakeHits(const Value& x, const Value& y, const Band& hurt, const char* target);
// A hit box's own Create after its inherited one: lifetime (alarm 0), damage and the victims it
// is aimed at, leaving nothing where it ends. Scales are the creator's or the box's own.
void ArmHitBox(Inst self, int steps, double damage, const char* target);
// A new hit box of type at (x, y) on the creature's layer with its scales; returns it.
Value DropHitBox(Obj type, const Value& x, const Value& y, double xscale, double yscale);

// A running saw's count: sawHitBox_timer goes up by one, and at the blow's `every` a new hit box
// of its type (the saw sprite 672 at its scales, its damage, aimed at the player) stands at (x, y)
// on the creature's layer, in hitBox_id, and the count starts again.
void TickSaw(Inst self, const Value& x, const Value& y, const Blow& saw);

// A light preset on "Instances_light" at (x, y) switched by the creature's `activate`.
struct Light
{
    double wiggle, strength, toggle;
    double blend, sprite, scale;
};
Value MakeLight(Inst self, const Value& x, const Value& y, const Light& light);

// The spawn delay: attack_start_timer counts to 91, then attack_start turns true (the 92nd Step).
void CountSpawnDelay(Inst self);

// The Animation Update of a creature that follows its "body" bone: the bone's world position
// into xVar / yVar through the map in mapVar, while that map exists.
void TrackBody(Inst self, Var mapVar, Var xVar, Var yVar);
// Sets the skeleton animation unless it is already playing: a running animation never restarts.
void Animate(const char* name);
// On the first step of a state (state_timer 0): sets a goal (target_x, target_y) with pick up to
// `tries` times, stopping at the first goal on a free cell of grid; otherwise the last goal it set
// stays. The second form picks with the goal method held in `setter` (wander_target_pos_set,
// search_target_pos_set).
void PickGoalAtStart(Inst self, const Value& grid, int tries, const std::function<void()>& pick);
void PickGoalAtStart(Inst self, Var setter, const Value& grid, int tries);
// One step of a state of a creature's state machine: calls the method held in `method` (with
// `arg` where the state's method takes one); once it returns false, the state becomes `next`.
void RunState(Inst self, Var method, const char* next);
void RunState(Inst self, Var method, const Value& arg, const char* next);

}  // namespace game::creature
