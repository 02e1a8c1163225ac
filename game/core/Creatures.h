// The numbers of the game's creatures and hazards (game/table/Creatures.def) as constants of game
// code, by object name in three namespaces:
//   stats::obj_npc_rabbit_monster   its hit points, sight, hearing, speeds, and where it is hurt
//   blows::obj_npc_rabbit_monster   where and when the blow it deals is made, and of what box
//   boxes::obj_npc_rabbit_monster_attack   a hit box's own scales, life and damage
// A creature's events read them from here, and so do wadgen (where the data file times a blow)
// and the tests that compute with a creature's size or speed, so that a creature's number is
// written once.
#pragma once

#include "game/core/Objects.h"

namespace game
{

// A band about a creature's feet: `half` to each side, from `top` to `low` above them.
struct Band
{
    double half = 0;
    double top = 0;
    double low = 0;
};

// What a creature is: each number is 0 where the creature has no such thing.
struct Creature
{
    double hp = 0;               // its hit points; 0: it cannot be hurt
    double sight = 0;            // how far it looks along its rays (`search_length`)
    double sightHunting = 0;     // the same while it searches or chases, where that differs
    double sightFirst = 0;       // the same on its first step, where that differs
    double cone = 0;             // the degrees off its heading within which it looks
    double near = 0;             // within this it notices whatever the walls and its heading
    double eye = 0;              // how far above its feet it listens from and first looks from
    double gaze = 0;             // how its sight turns a step: degrees round (a sweep), or the
                                 // share of the way to its heading it eases by (1 / gaze)
    double light = 0;            // how far above its feet its view light rides
    double bodyLight = 0;        // how far above its feet the light it carries about rides
    double rays[3] = {0, 0, 0};  // the heights of its rays from its feet (up is negative)
    double strike = 0;           // within this it strikes (bites, leaps) rather than closes in
    double hears = 0;            // how far it hears what alerts it (a hunter: the circle across)
    double loud = 0;             // how far off its footsteps and calls sound at full loudness
    double silent = 0;           // how far off they have faded to silence
    double walk = 0;             // its speed as it wanders or patrols
    double run = 0;              // its speed as it searches or runs at its prey
    double chase = 0;            // its speed as it chases
    double crouch = 0;           // its speed crouched
    double friction = 0;         // taken off its momentum each step
    double walkFriction = 0;     // the same as it walks or crawls, where that differs
    double leap = 0;             // the speed it leaps off at
    double leapFriction = 0;     // taken off its momentum each step of a leap
    double flight = 0;           // a projectile's speed as it flies, or is flung
    double flightFriction = 0;   // taken off that speed each step, where it slows
    double leg = 0;              // the steps of a patrol leg, and of a stand between two
    double wanderX = 0;          // how far from its first spot it wanders, to either side
    double wanderY = 0;          // the same up and down
    double hand = 0;             // how far its hand reaches from the hand's origin
    double handRise = 0;         // how far above its feet the hand's origin stands
    double throwRise = 0;        // how far above its feet what it throws leaves it
    double handle = 0;           // how far above its feet its talk handle stands
    double release = 0;          // how far below it a spawner lets its creature out
    double marker = 0;           // how far above it a spawner's marker stands
    Band hit{};                  // where a hit box hurts it, about its feet (a jumper: its body)
    Band trade{};                // where an item thrown to it is traded, about its feet
    Band mask{};                 // its collision mask about its feet, as the data file gives it
    Band detection{};            // the body the hunters look for, about its feet (low < 0: below)
};

// A blow a creature deals: its hit box of type `box`, made `ahead` pixels before it on the side
// it faces and `rise` above its feet, in step `at` of its attack (its first step is step 0; a
// blow that an event of the creature's rig makes comes as that step is drawn, the data file's rig
// keying the event there), or, for a saw, again every `every` steps; scaled `xscale` by `yscale`
// and worth `damage` where the creature sets those.
struct Blow
{
    Obj box{-1};
    double ahead = 0;
    double rise = 0;
    int at = 0;
    double every = 0;
    double xscale = 0;
    double yscale = 0;
    double damage = 0;
};

// A hit box's own numbers, where the box sets them: its scales, the steps it lasts, its damage.
struct HitBox
{
    double xscale = 0;
    double yscale = 0;
    int lasts = 0;
    double damage = 0;
};

// Each row names an object type of the game: a row of a name that is not one fails to compile.
#define GAME_CREATURE(object, ...)                 \
    static_assert(::game::object.index >= 0);      \
    namespace stats                                \
    {                                              \
    inline constexpr Creature object{__VA_ARGS__}; \
    }
#define GAME_BLOW(object, boxType, ...)                                              \
    static_assert(::game::object.index >= 0);                                        \
    namespace blows                                                                  \
    {                                                                                \
    inline constexpr Blow object{.box = ::game::boxType __VA_OPT__(, ) __VA_ARGS__}; \
    }
#define GAME_HIT_BOX(object, ...)                \
    static_assert(::game::object.index >= 0);    \
    namespace boxes                              \
    {                                            \
    inline constexpr HitBox object{__VA_ARGS__}; \
    }
#include "game/table/Creatures.def"
#undef GAME_CREATURE
#undef GAME_BLOW
#undef GAME_HIT_BOX

// The factor each difficulty sets the hunters' chase speed to (global `chase_speed`); any other
// difficulty keeps the speed as it is.
struct ChaseSpeed
{
    const char* difficulty;
    double speed;
};
inline constexpr ChaseSpeed kChaseSpeeds[] = {
    {"veryVery_easy", 0.77}, {"very_easy", 0.85}, {"easy", 1.0}, {"normal", 1.0}, {"hard", 1.3},
};

// The highest of them: the fastest a hunter chases.
constexpr double FastestChase()
{
    double fastest = 0;
    for (const ChaseSpeed& c : kChaseSpeeds)
    {
        fastest = c.speed > fastest ? c.speed : fastest;
    }
    return fastest;
}

}  // namespace game
