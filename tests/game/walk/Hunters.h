// What a walker knows of the creatures, as a player learns it by watching them: the hunters
// and how it keeps clear of each, the hunters that patrol a box and those that stand to bite,
// with their numbers read from the game's own creature numbers (game/core/Creatures.h).
#pragma once

#include "game/framework/sc_npc_audio_emitter.h"
#include "game/walk/Common.h"

#include <vector>

namespace roomwalk::detail
{

// The hunters that a player sees coming by their lights, and how it keeps clear of them (see
// CarefulPace): out of the distance within which each notices a player whatever the walls and
// its heading (where that changes as it hunts, as its look tells: a fish monster sees farther
// around it once it runs to chase or search), or out of the reach of the blow it leaves
// (`blow`, whose box the game's sprite gives); those it outruns or that never move it gives a
// wide berth.
struct HunterDecl
{
    Obj object;
    double reach;             // 0: none kept out of
    bool outrun;              // skirted
    Obj blow{-1};             // the reach is this blow's box, 2 x its sprite, about the hunter
    bool readsSight = false;  // the reach is a fish monster's sight, as its look tells
    // While it chases (it shows the animation `chasing`) it is not kept out of: the player runs
    // all the way to its goal, by a way that keeps off it if it bites late (see kBiters).
    bool runFromChase = false;
    const char* chasing = "";  // empty: it never chases
    // It runs as it wanders, so it is seen to chase only as it runs at the player.
    bool chaseLooksLikeWander = false;
};
inline const HunterDecl kHunters[] = {
    {obj_npc_catBiter, stats::obj_npc_catBiter.near, false, Obj{-1}, false, false, "run_chase"},
    {obj_npc_fishMonster, 0, true, Obj{-1}, true, false, "run_chasing"},
    {obj_npc_rabbitWalker, stats::obj_npc_rabbitWalker.near, false, Obj{-1}, false, false, "run",
     true},
    {obj_npc_corn_teeth, 0, true},
    // The tooth that the corn teeth shoot flies straight at where the player stood, at its flight,
    // and hurts with its hit box: the player keeps out of the box's reach about it.
    {obj_teeth_projectile, 0, false, obj_teeth_projectile_hitBox},
    {obj_npc_monster_teeth, 0, false, obj_npc_teethMonster_hitBox},
    // A fox police chases a little faster than a player runs, but it stops to strike as it comes
    // near and a running player draws away while it strikes.
    {obj_npc_foxPolice, 0, true, Obj{-1}, false, false, "run", true},
    // A franken leaps after a player it sees near it, slower than a runner, which leaves it behind.
    // It runs as it wanders and shows its leaps ("jump_thorn") as it chases. Idle or wandering it
    // is skirted; while it chases the player runs on to its goal all the way, by the way on that
    // keeps the berth about it (one that comes down across the way ahead is not run into).
    {obj_npc_franken, 0, true, Obj{-1}, false, true, "jump_thorn"},
    // A thorn snail crawls after a player near it, slower than a runner, and leaps only from
    // close by: a runner that keeps a berth draws away.
    {obj_npc_thornSnail, 0, true},
    // A rabbit monster notices a player near it whatever the walls and chases a little slower than
    // a player runs; it bites a while after it has caught up (its blow's `at`), and a running
    // player has drawn away by then.
    {obj_npc_rabbit_monster, 0, false, Obj{-1}, false, true, "run_chasing"},
    // An angry cat guard notices a player near it whatever the walls and chases faster than a
    // player runs, but it stops to slash once it has caught up and a running player draws away
    // while it slashes; a calm one never chases.
    {obj_npc_catGuard, 0, false, Obj{-1}, false, true, "run_angry"},
    // A saw human, once its spawn delay is over, runs straight at a player near it, far slower
    // than a runner, and its saw hurts beside it whatever it does: it is skirted, and its saw's
    // reach kept out of (kSawBearers), idle or running at the player, whom a runner that keeps
    // round it leaves behind.
    {obj_npc_sawHuman, 0, true},
    // A fox witch's spell drifts after the player by a share of the distance each step and
    // strikes where it is when the witch says: a running player that keeps clear of it leaves it
    // behind.
    {obj_foxWitch_magicCast, 0, true},
    // A fox screamer leaps at where the player stands as it springs and lands there with its blow:
    // a running player has left that spot by then, unless its way runs on at the screamer, so it
    // is skirted.
    {obj_npc_foxScreamer, 0, true},
};
// The hunters whose sight sweeps round them (a fox biter): its light, drawn `lightAbove` its
// feet, turns at `rate` degrees a frame, as watching it tells, and shows the way its rays look:
// three, from its feet and `rays` above them, `sight` long, each stopped by the first solid wall it
// meets. A player that one of them crosses is seen, and within `near` of it whatever way it looks;
// its chase outruns a runner.
struct SweeperDecl
{
    Obj object;
    Obj light;
    double sight;
    double near;
    double rays[3];
    double rate;
    double lightAbove;
};
inline const SweeperDecl kSweepers[] = {
    {obj_npc_foxBiter,
     obj_npc_foxPolice_light,
     stats::obj_npc_foxBiter.sight,
     stats::obj_npc_foxBiter.near,
     {stats::obj_npc_foxBiter.rays[0], stats::obj_npc_foxBiter.rays[1],
      stats::obj_npc_foxBiter.rays[2]},
     stats::obj_npc_foxBiter.gaze,
     stats::obj_npc_foxBiter.light},
};
constexpr double kBlowScale = 2;
// A fish monster sees this far about it, and farther while it runs to chase or search.
constexpr double kFishSight = stats::obj_npc_fishMonster.sight;
constexpr double kFishHuntSight = stats::obj_npc_fishMonster.sightHunting;

// The kinds of creature and hazard a careful player watches.
std::vector<Obj> Watched();

// Whether the hunter, as the screen shows it to a player standing at `me`, chases the player.
bool SeenChasing(const HunterDecl& hunter, const Shown& h, Point me);

// Whether the object type is one of the hunters above.
bool IsHunter(const Value& object);

// The hunters that patrol a box about the spot they rose at: legs of at most `leg` steps at
// `speed` to a point of the box, each followed by `idle` steps standing, after a glide of at most
// `glide` pixels. A player sees which way one heads and, having watched it, how long it has
// walked or stood, and foresees how near it can have come to a spot by the time it gets there.
// Out of sight, it is reckoned where its footsteps and calls come from, as far off as their
// loudness tells along its `falloff` (how a player learns they fade), and minded within `heard`,
// as far as they sound loud.
struct PatrolDecl
{
    Obj object;
    double speed;
    int leg;
    int idle;
    double glide;
    double chase;  // its speed when it runs after the player, the fastest it goes
    Falloff falloff;
    double heard;
};
// How far a creature that has come to a stop from `pace` a frame glides on, less `friction` each
// frame, in whole pixels.
constexpr double Glide(double pace, double friction)
{
    double far = 0;
    for (double v = pace - friction; v > 0; v -= friction)
    {
        far += v;
    }
    return std::ceil(far);
}
// A cat biter patrols at its pace less its friction, and runs after the player at most at its
// chase times the fastest difficulty's chase speed, less its friction.
constexpr double kCatPatrol = stats::obj_npc_catBiter.walk - stats::obj_npc_catBiter.friction;
constexpr double kCatChase =
    stats::obj_npc_catBiter.chase * FastestChase() - stats::obj_npc_catBiter.friction;
inline const PatrolDecl kPatrols[] = {
    {obj_npc_catBiter,
     kCatPatrol,
     static_cast<int>(stats::obj_npc_catBiter.leg),
     static_cast<int>(stats::obj_npc_catBiter.leg),
     Glide(kCatPatrol, stats::obj_npc_catBiter.friction),
     kCatChase,
     {stats::obj_npc_catBiter.loud, stats::obj_npc_catBiter.silent, kNpcEmitterFalloffFactor},
     stats::obj_npc_catBiter.loud},
};

// The hunters that stand to bite once they have caught up: `at` steps after the step it starts to
// show its `biting` animation in, the bite's box (`box`, its sprite scaled `scaleX` by `scaleY`,
// the sprite's origin on the spot) stands `ahead` pixels before the hunter on the side it faces
// and `rise` above its feet, and lives `lasts` steps. A player caught up with goes on with what it
// does till the bite is kBiteWarn steps off (or more, as many as it takes to run out of the box
// from deep in it), and keeps out of the box then till it has gone; the hunter chases again after.
// A player that waits for a way to clear does not wait where a bite is to come. A bite that comes
// too soon after the hunter stops for a player to walk round its reach (`soon`) is left by the
// shortest way out of the box itself, the player's body beside it.
struct BiterDecl
{
    Obj object;
    const char* biting;
    Obj box;
    double scaleX, scaleY;
    double ahead;
    double rise;
    int at;
    int lasts;
    bool soon = false;
};
// How a biter makes its bite: in a step of its attack, or by an event of its rig's attack
// animation, which comes as the step is drawn, so that the bite stands from the step after.
enum class Bite : uint8_t
{
    InTheStep,
    ByTheRig,
};
// A biter's row from the blow it deals and the box of that blow, bitten in the blow's step `at`
// of the attack (the first step it shows the attack in is its step 0).
constexpr BiterDecl Biter(Obj object, const Blow& blow, const HitBox& box, Bite made, bool soon)
{
    const int at = made == Bite::ByTheRig ? blow.at + 1 : blow.at;
    return {object,     "attack",  blow.box, box.xscale, box.yscale,
            blow.ahead, blow.rise, at,       box.lasts,  soon};
}
inline const BiterDecl kBiters[] = {
    Biter(obj_npc_rabbit_monster, blows::obj_npc_rabbit_monster,
          boxes::obj_npc_rabbit_monster_attack, Bite::InTheStep, false),
    // A cat guard slashes soon after it stops.
    Biter(obj_npc_catGuard, blows::obj_npc_catGuard, boxes::obj_npc_catGuard_attack, Bite::ByTheRig,
          true),
    // A fish monster out of the water bites above its feet soon after it stops.
    Biter(obj_npc_fishMonster, blows::obj_npc_fishMonster, boxes::obj_npc_fishMonster_attack,
          Bite::ByTheRig, true),
};
// A running player leaves a bite's reach (some 190 pixels about its box's middle) in this many
// steps, with a few to spare.
constexpr int kBiteWarn = 18;

bool Bites(Obj hunter);

// Whether the hunter stands to bite long enough after it has caught up for a player to walk
// round its reach.
bool BitesLate(Obj hunter);

// How far a blow of the type reaches from its origin: the corner of its box (made about the
// origin), and the player's body beside it.
double BlowReach(Obj blow);

}  // namespace roomwalk::detail
