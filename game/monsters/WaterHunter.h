// WaterHunter: the hunter methods that the fish monster and the ship undertaker share, on top of
// the hunter frame (Hunter.h, whose idle state, light placing, cone sight, debug overlay and state
// switch they use as they are). Both walk grid routes planned afresh every step; they differ in
// their grid, their wander box, the room border their goals keep, their speeds and animations,
// whether they carry a body light through their states, and the fish's chase cry. Each owner
// fills one Config; its own file holds its Create, Step, sounds and day-night rules.
//
// The methods run with their owner as self, inside its events. Thread: main thread.
#pragma once

#include "game/core/Game.h"
#include "game/monsters/Hunter.h"

namespace game::water_hunter
{

struct Config
{
    bool swims;          // the swim grid (`unbreakable_swim_grid`), else the walk grid
    double wanderX = 0;  // fixed wander half-sizes; 0: half of wander_range_x / _y, truncated
    double wanderY = 0;
    int wanderTries;
    double wanderSpeed;
    double searchInset;  // the search goal is kept this far inside the room
    double searchSpeed;
    const char* moveAnimation;  // of the search and the chase ("run" in the wander)
    double chaseSpeed;
    bool chaseScaled;  // the chase speed times the global chase_speed
    double chaseTolX, chaseTolY;
    double chaseCry;  // the sound of a chase's first step at 0.1 x sfx_vol; below 0: none
    // The states hold main_light_id this far above the owner through view_light_set; 0: the
    // owner holds it itself (and its view_light_set does nothing).
    double bodyLight;
    double hand;  // the grabbing hand this far from the owner along its direction of motion
};

// The grid of the owner's states.
Value GridOf(const Config& config);
// The state switch of both hunters: the frame's, with "alert" and "search_area".
void Dispatch(Inst self, const Value& seen);

Value WanderTargetPosSet(Inst self, const Config& config);
Value StateWander(Inst self, const Config& config);
Value SearchTargetPosSet(Inst self, const Config& config);
Value StateSearchArea(Inst self, const Config& config);
Value StateChase(Inst self, const Config& config, const Value& seen);
// "attack" runs until the attack animation's "end" key set attack_end.
Value StateAttack(Inst self);
// The fish's "alert": halts its path and cries (sound 42 at 0.1 x sfx_vol) on its first step,
// and ends on its third.
Value StateAlert(Inst self);
// The grabbing hand `hand` from the owner along its direction of motion.
Value HandSet(Inst self, const Config& config);
// The hand and its list, freed with their owner.
void FreeHand(Inst self);
// The footstep gain of the running animation event: its integer / 5 x sfx_vol.
Value FootstepGain();

// The methods an owner binds to itself in its Create (WATER_HUNTER_BOUND makes them).
struct Bound
{
    Value animSounds, viewLightSet, stateIdle, wanderTargetPosSet, stateWander, searchTargetPosSet,
        stateSearchArea, searchEye, stateChase, stateAttack, handSet, debugPath;
};
// What both owners' Creates set after their own companions: the idle animation and its mixes,
// the speeds, the state machine's variables and methods, the search (`searchLength`, the cone
// and the eye of the owner's row `look`, and the search list: the player's collision and, for the
// fish, the carrot), the hand and the targets at the owner's place.
void CreateStates(Inst self, const Bound& methods, const Creature& look, double searchLength,
                  bool seesCarrots);

}  // namespace game::water_hunter

// The methods of Bound, made for the owner in its Create.
#define WATER_HUNTER_BOUND(object)                                                \
    ::game::water_hunter::Bound                                                   \
    {                                                                             \
        .animSounds = WATER_HUNTER_METHOD(object, audio_npc_anim_sounds),         \
        .viewLightSet = WATER_HUNTER_METHOD(object, view_light_set),              \
        .stateIdle = WATER_HUNTER_METHOD(object, state_idle),                     \
        .wanderTargetPosSet = WATER_HUNTER_METHOD(object, wander_target_pos_set), \
        .stateWander = WATER_HUNTER_METHOD(object, state_wander),                 \
        .searchTargetPosSet = WATER_HUNTER_METHOD(object, search_target_pos_set), \
        .stateSearchArea = WATER_HUNTER_METHOD(object, state_search_area),        \
        .searchEye = WATER_HUNTER_METHOD(object, search_eye),                     \
        .stateChase = WATER_HUNTER_METHOD(object, state_chase),                   \
        .stateAttack = WATER_HUNTER_METHOD(object, state_attack),                 \
        .handSet = WATER_HUNTER_METHOD(object, hand_set),                         \
        .debugPath = WATER_HUNTER_METHOD(object, debug_path),                     \
    }
#define WATER_HUNTER_METHOD(object, name) \
    ::game::MakeMethod(GAME_METHOD_FN(object, Create, 0, name), self)

// The methods both hunters bind, as rows of the owner's Create.
#define WATER_HUNTER_METHODS(object, config)                            \
    GAME_METHOD(object, Create, 0, wander_target_pos_set)               \
    {                                                                   \
        return ::game::water_hunter::WanderTargetPosSet(self, config);  \
    }                                                                   \
    GAME_METHOD(object, Create, 0, state_wander)                        \
    {                                                                   \
        return ::game::water_hunter::StateWander(self, config);         \
    }                                                                   \
    GAME_METHOD(object, Create, 0, search_target_pos_set)               \
    {                                                                   \
        return ::game::water_hunter::SearchTargetPosSet(self, config);  \
    }                                                                   \
    GAME_METHOD(object, Create, 0, state_search_area)                   \
    {                                                                   \
        return ::game::water_hunter::StateSearchArea(self, config);     \
    }                                                                   \
    GAME_METHOD(object, Create, 0, state_chase)                         \
    {                                                                   \
        return ::game::water_hunter::StateChase(self, config, args[0]); \
    }                                                                   \
    GAME_METHOD(object, Create, 0, state_attack)                        \
    {                                                                   \
        return ::game::water_hunter::StateAttack(self);                 \
    }                                                                   \
    GAME_METHOD(object, Create, 0, state_idle)                          \
    {                                                                   \
        return ::game::hunter::StateIdle(self, config.bodyLight);       \
    }                                                                   \
    GAME_METHOD(object, Create, 0, hand_set)                            \
    {                                                                   \
        return ::game::water_hunter::HandSet(self, config);             \
    }
