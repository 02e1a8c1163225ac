// Jumper: the scheme of the jumping monsters (the thorn snail and the small and big flesh
// monsters), written once. A jumper moves on its own momentum, bouncing off walls; takes hits on
// a hurt rectangle that follows its "body" bone; waits out a spawn delay of 91 Steps before it
// may leap; leaps on its skeleton's "event_jump" keys ("jump_start" launches it, "jump_sit" lands
// it with a sound, an effect, a hit box and a flash of light); draws a ground shadow that shrinks
// as its body rises; and faces its heading. Each jumper's file fills one Config and binds its
// audio_npc_anim_sounds method to AnimSounds.
//
// Thread: main thread.
#pragma once

#include "game/core/Game.h"

namespace game::jumper
{

// Whom a jumper hunts, and so how it picks its animation.
enum class Hunt : uint8_t
{
    // The nearest cat guard, fish or player, chosen at each Animation End (the thorn snail):
    // "run" crawls towards it between 300 and 900 pixels, "attack" leaps within 300.
    Prey,
    // The player within detect_range, every Step (the flesh monsters): "jump" leaps at it.
    Player,
};

struct Config
{
    Hunt hunt;
    double hp;
    const char* leap;  // the leaping animation, mixed with "idle"
    double friction;   // move_friction after Create
    // The hurt rectangle around the body bone: left, top, right, bottom offsets.
    double hurt[4];
    const char* hurtTarget;
    bool spareOwnBoxes;  // no damage test while a thorn snail's box meets the rectangle
    double launchSpeed, launchFriction;
    double landFriction;
    double landSound;
    Obj landEffect;
    Obj landBox;
    double boxXscale, boxYscale;
    double flash;  // damage_flash scale of the landing
    double shadowX, shadowY;
};

// Create after the inherited one; animSounds is the object's audio_npc_anim_sounds row.
void Create(Inst self, const Config& config, ScriptFunction animSounds);
// One Step: hurt test, momentum, spawn delay, the hunt, death and facing.
void Step(Inst self, const Config& config);
// The Animation Event's work for the running event (the method's body).
void AnimSounds(Inst self, const Config& config, const Value& emitter);
// Animation Update: the body bone's world position into bone_x, bone_y.
void TrackBody(Inst self);
// Draw: the shadow, scaled by how high the body is, then the body.
void Draw(Inst self, const Config& config);
// Clean Up: the bone map and the emitter.
void CleanUp(Inst self);

}  // namespace game::jumper
