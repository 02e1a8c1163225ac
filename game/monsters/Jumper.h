// Jumper: the scheme of the jumping monsters (the thorn snail and the small and big flesh
// monsters), written once. A jumper moves on its own momentum, bouncing off walls; takes hits on
// a hurt rectangle that follows its "body" bone; waits out a spawn delay of 91 Steps before it
// may leap; leaps on its skeleton's "event_jump" keys ("jump_start" launches it, "jump_sit" lands
// it with a sound, an effect, a hit box and a flash of light); draws a ground shadow that shrinks
// as its body rises; and faces its heading. Each jumper's file fills one Config, whose numbers
// are its rows of the game's table, and binds its audio_npc_anim_sounds method to AnimSounds.
//
// Thread: main thread.
#pragma once

#include "game/core/Creatures.h"
#include "game/core/Game.h"

namespace game::jumper
{

// Whom a jumper hunts, and so how it picks its animation.
enum class Hunt : uint8_t
{
    // The nearest cat guard, fish or player, chosen at each Animation End (the thorn snail):
    // "run" crawls towards it at `walk` between `strike` and `near`, "attack" leaps within
    // `strike`.
    Prey,
    // The player within detect_range (`near` unless a room sets it), every Step (the flesh
    // monsters): "jump" leaps at it.
    Player,
};

struct Config
{
    Hunt hunt;
    // Its numbers: hit points, the hurt band about its body bone (`hit`), the friction it rests
    // and lands with, the speed and friction it leaps with and, of a prey hunter, its crawl.
    const Creature& stats;
    const Blow& landing;  // the hit box its landing slams down, at its scales
    const char* leap;     // the leaping animation, mixed with "idle"
    const char* hurtTarget;
    bool spareOwnBoxes;  // no damage test while a thorn snail's box meets the rectangle
    double landSound;
    Obj landEffect;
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
