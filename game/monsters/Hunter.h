// Hunter: the NPC state machine and the frame that every hunting creature shares.
//
// The state machine, as every NPC of the game keeps it:
//   - `state` (string) names the current state; `state_timer` counts the steps it has run (0 on
//     its first step).
//   - One method per state, `state_<name>`, bound to the instance in its Create event. It returns
//     true while the state goes on and false to hand over, and calls timer_reset with that result
//     once a step (a method returning the result of globalState_path_run leaves that call to the
//     route run), so the next state starts with `state_timer` 0.
//   - The Step event runs its housekeeping, then an optional interrupt that may force a state
//     (sight: "chase" with `state_timer` 0), then calls the current state's method and, when it
//     returns false, assigns the successor. A state with no case runs nothing.
//
// A hunter (fox biter, fox police, fox witch, night rabbit monster, rabbit walker, rabbit
// archer) is an object type whose file fills one Config, its numbers read from the creature's row
// of the game's table (stats::), and writes only what it does differently. The Config's numbers
// of a creature are 0 unless the file gives them.
// Its file then:
//   1. defines the shared methods as rows of its Create event: HUNTER_COMMON_METHODS(obj, config)
//      (view_light_set, state_idle, wander_target_pos_set, state_wander, search_target_pos_set,
//      search_eye, state_chase, debug_path), plus its own state_attack and
//      audio_npc_anim_sounds (StateAttack and the helpers below do the usual work);
//   2. writes its Create, Step, Other 59, Draw and Clean Up events with HUNTER_EVENTS(obj, config)
//      after those methods; what it does in them besides the frame's work is the config's
//      create, cleanUp and draw.
// Its PreCreate and Destroy events, and any other, are its own.
// The shared methods read the creature's variables, so room data and makers may change a hunter
// through them (`wander_range_x`, `search_direction`, ...). The lamp guard and the fox screamer
// keep the state convention but not the hunter frame; they use the state helpers of their own.
//
// Thread: main thread.
#pragma once

#include "game/core/Game.h"
#include "game/monsters/Creature.h"

#include <cmath>
#include <initializer_list>

namespace game::hunter
{

// The navigation grids, by their globals.
enum class Grid : uint8_t
{
    Walk,         // `nomal_grid`: every wall blocks it
    Unbreakable,  // `unbreakable_grid`: breakable walls do not
};
Value GridOf(Grid grid);

enum class Gaze : uint8_t
{
    Sweep,        // + rate degrees each step, before the sight test, past 360 back to 0
    SweepUnseen,  // the same after the sight test, only when nothing was seen and not chasing
    Ease,         // 1 / rate of the way towards `direction`, the short way round, never wrapped
};

struct Mix
{
    const char* from;
    const char* to;
    double seconds;
};

inline constexpr double kDefault = NAN;  // a tolerance left to the route run's default

struct Config
{
    // Companions and health (Create).
    bool musicTracker = true;  // an obj_bgm_monsterTracker following the hunter
    double hp = 0;             // hp_set(hp, hp) and a health bar; 0: no health at all
    Band hurt{};               // the Step's hit boxes aimed at "enemy" meet it here; top 0: never
    Obj mainLight{-1};         // main_light_id, on "Instances_light"
    double bodyLight = 0;      // the states hold main_light_id this far above the feet
    Obj viewLight{-1};         // view_light_id, given sprite 163 and viewScale
    double viewScale = 4;
    double falloffRef = 800, falloffMax = 3000;
    std::initializer_list<Mix> mixes = {};
    std::initializer_list<Obj> targets = {};  // search_obj_list, in order
    bool customSpeed = false;                 // customSpeed_create in Create

    // Sight (search_eye).
    double searchLength = 0;
    double coneRange = 0;
    double closeRange = 0;
    bool closeScaled = false;  // close range times the global chase_speed
    Gaze gaze = Gaze::Sweep;
    double gazeRate = 0;            // the row's gaze
    double eye = 0;                 // search_start_y this far above the feet until the first look
    double rays[3] = {0, 0, 0};     // the rays' origins from the feet, where the look runs from
    double viewLightY = 0;          // the view light this far below the feet: minus the row's light
    bool viewLightGuarded = false;  // the view light is placed only while it exists
    bool previousOrigin = false;    // the candidate is searched around last step's origin

    // Movement (state methods).
    double wanderX = 0, wanderY = 0;  // fixed wander half-sizes; 0: wander_range_x / _y
    double wanderSpeed = 0;
    Grid wanderGrid = Grid::Walk;
    const char* wanderAnimation = "run";
    Grid chaseGrid = Grid::Unbreakable;  // the route of the chase
    Grid goalGrid = Grid::Walk;          // the chase goal's cell test and free-cell search
    double chaseSpeed = 0;
    bool chaseScaled = true;  // chase speed times the global chase_speed
    double chaseTolX = 6, chaseTolY = 400;
    const char* chaseAnimation = "run_chase";
    bool attackStopsMomentum = true;  // the attack's end sets move_speed 0
    double chaseImageSpeed = 1.5;     // image_speed while chasing (1 otherwise); 0: never set
    bool lightGuarded = false;        // view_light_set skips a light that does not exist
    // A sighting farther than this, or one during a chase, starts the attack at once; 0: every
    // sighting chases.
    double chaseRange = 0;
    bool chaseArrives = true;  // a chase that ended on state_attack_check attacks (else wanders)

    // Hearing, only for hunters with the "alert" and "search_area" states.
    bool hears = false;
    double hearing = 0;  // the width of the circle about its eye in which it hears a noise
    bool hand = false;   // hand_set runs before the state switch

    // The hunter's own part of its events (none: the frame's alone).
    void (*create)(Inst self) = nullptr;   // after the frame's Create: its own variables
    void (*cleanUp)(Inst self) = nullptr;  // after the frame's Clean Up: what those hold
    void (*draw)(Inst self) = nullptr;     // in place of its body over its 1.5 x 1 shadow
};

// The methods a hunter binds in Create, as rows of its own.
struct Methods
{
    ScriptFunction animSounds, viewLightSet, stateIdle, wanderTargetPosSet, stateWander,
        searchTargetPosSet, searchEye, stateChase, stateAttack, debugPath;
};
#define HUNTER_METHOD_ROW(object, name) GAME_METHOD_FN(object, Create, 0, name)
#define HUNTER_METHODS(object)                                                                \
    ::game::hunter::Methods                                                                   \
    {                                                                                         \
        HUNTER_METHOD_ROW(object, audio_npc_anim_sounds),                                     \
            HUNTER_METHOD_ROW(object, view_light_set), HUNTER_METHOD_ROW(object, state_idle), \
            HUNTER_METHOD_ROW(object, wander_target_pos_set),                                 \
            HUNTER_METHOD_ROW(object, state_wander),                                          \
            HUNTER_METHOD_ROW(object, search_target_pos_set),                                 \
            HUNTER_METHOD_ROW(object, search_eye), HUNTER_METHOD_ROW(object, state_chase),    \
            HUNTER_METHOD_ROW(object, state_attack), HUNTER_METHOD_ROW(object, debug_path)    \
    }

// ---- The frame ---------------------------------------------------------------------------------

// The hunter's Create after its inherited handler: companions, emitter, skeleton, the state
// machine's, wander, sight and chase variables, and the methods.
void Create(Inst self, const Config& config, const Methods& methods);
// One Step: hit test, hit reaction, death, facing, animation speed, sight, hearing, hand and the
// state switch. A hunter destroyed in its own Step finishes the Step with every variable readable;
// its target list is released once the Step is over.
void Step(Inst self, const Config& config);
// Other 59: the running animation event to the hunter's audio_npc_anim_sounds, with its emitter.
void AnimationEvent(Inst self);
// Draw: its body over its shadow (DrawBody, 1.5 x 1), or the config's own draw.
void Draw(Inst self, const Config& config);
// Clean Up: frees the emitter, and the target list unless the hunter's own Step still runs; then
// the config's own clean-up.
void CleanUp(Inst self, const Config& config);
// The state switch on `state` (with seen, the instance the sight method saw this step).
void Dispatch(Inst self, const Config& config, const Value& seen);

// ---- The shared methods ------------------------------------------------------------------------

Value ViewLightSet(const Args& args, const Config& config);
// The idle state, holding main_light_id `bodyLight` above the feet through view_light_set.
Value StateIdle(Inst self, double bodyLight);
Value WanderTargetPosSet(Inst self, const Config& config);
Value StateWander(Inst self, const Config& config);
Value SearchTargetPosSet(Inst self, const Config& config);
Value SearchEye(Inst self, const Config& config);
Value StateChase(Inst self, const Config& config, const Value& seen);
// The attack: plays "attack" and ends on the step after `attack_end` was set, or after the
// animation has played once through (for an attack animation without an "end" key).
Value StateAttack(Inst self, const Config& config);
Value DebugPath(Inst self);

#define HUNTER_COMMON_METHODS(object, config)                     \
    GAME_METHOD(object, Create, 0, view_light_set)                \
    {                                                             \
        return ::game::hunter::ViewLightSet(args, config);        \
    }                                                             \
    GAME_METHOD(object, Create, 0, state_idle)                    \
    {                                                             \
        return ::game::hunter::StateIdle(self, config.bodyLight); \
    }                                                             \
    GAME_METHOD(object, Create, 0, wander_target_pos_set)         \
    {                                                             \
        return ::game::hunter::WanderTargetPosSet(self, config);  \
    }                                                             \
    GAME_METHOD(object, Create, 0, state_wander)                  \
    {                                                             \
        return ::game::hunter::StateWander(self, config);         \
    }                                                             \
    GAME_METHOD(object, Create, 0, search_target_pos_set)         \
    {                                                             \
        return ::game::hunter::SearchTargetPosSet(self, config);  \
    }                                                             \
    GAME_METHOD(object, Create, 0, search_eye)                    \
    {                                                             \
        return ::game::hunter::SearchEye(self, config);           \
    }                                                             \
    GAME_METHOD(object, Create, 0, state_chase)                   \
    {                                                             \
        return ::game::hunter::StateChase(self, config, args[0]); \
    }                                                             \
    GAME_METHOD(object, Create, 0, debug_path)                    \
    {                                                             \
        return ::game::hunter::DebugPath(self);                   \
    }

// The five events of a hunter of the frame, for its object type and its Config: Create (after its
// inherited one), Step, Other 59, Draw and Clean Up.
#define HUNTER_EVENTS(object, config)                                 \
    GAME_EVENT(object, Create, 0)                                     \
    {                                                                 \
        event_inherited();                                            \
        ::game::hunter::Create(self, config, HUNTER_METHODS(object)); \
    }                                                                 \
    GAME_EVENT(object, Step, 0)                                       \
    {                                                                 \
        ::game::hunter::Step(self, config);                           \
    }                                                                 \
    GAME_EVENT(object, Other, 59)                                     \
    {                                                                 \
        ::game::hunter::AnimationEvent(self);                         \
    }                                                                 \
    GAME_EVENT(object, Draw, 0)                                       \
    {                                                                 \
        ::game::hunter::Draw(self, config);                           \
    }                                                                 \
    GAME_EVENT(object, CleanUp, 0)                                    \
    {                                                                 \
        ::game::hunter::CleanUp(self, config);                        \
    }

// ---- Helpers of the creatures' own code ---------------------------------------------------------

// The Draw event of a creature with a body: sprite 448 half transparent under it, xscale and
// yscale times its own scales, then its body. The creatures have no parent type, so the body
// (the skeleton, whose drawing also advances its animation and raises its events) is drawn here
// in the place of an inherited Draw.
void DrawBody(Inst self, double xscale, double yscale);
// A monster's hit box after its inherited Create: scales, lifetime (alarm 0) and damage, aimed at
// "player", leaving nothing where it ends.
void MakeHitBox(Inst self, double xscale, double yscale, int steps, double damage);
// The three glows of a fox police lamp post (mainGlow, rayGlow, floorGlow), 350 and 370 pixels
// above its foot and on it, from its light values.
void LightLampPost(Inst self);
// Sets the skeleton animation unless it is already playing.
using creature::Animate;
// The goal picked on a state's first step (Creature.h).
using creature::PickGoalAtStart;
// Plays sound on the emitter from the caller's position at gain: the emitter moved to (x, y, 0),
// the sound played once at priority 0, the sound asset's gain set at once.
void PlayOn(const Value& emitter, double sound, const Value& gain);
// The "name", "string" and "integer" of the animation event being handled (Other 59).
Value EventField(const char* key);
// What a creature's animation sound method reads first: the emitter it is called with, the
// "name" and "string" of the animation event being handled, and the sound-effect volume.
struct SoundEvent
{
    Value emitter;
    Value name;
    Value text;
    Value sfx;
};
SoundEvent ReadSoundEvent(const Args& args);
// The keys of an "event_attack" animation event of a fox hunter, at (x, y) (90 above its foot):
// "ready" the warning glow, "hit_start" its swing sound, "hit" its slash effect and its hit box,
// "end" the end of the attack.
void FoxAttackEvent(Inst self, const Value& key, const Value& emitter, double swingSound, Obj slash,
                    Obj hitBox, const Value& x, const Value& y);
// The keys of a leaping attack's animation event: "attack_start" and "attack_fly" their sounds,
// "attack_sit" the landing sound with the hit box and the landing effect where the leaper stands,
// "attack_end" back to "idle".
void LeapAttackEvent(Inst self, const Value& key, const Value& emitter, Obj hitBox);
// An "event_scream" animation event of a hunter: one of the four screams at half the sound
// effect volume.
void Scream(const Value& emitter);
// 90 < direction <= 270 faces left (-1), anything else right (1).
void Face(Inst self);
// A new instance of type at (x, y) on layer whose target_id is the caller; returns it.
Value Companion(Obj type, const Value& x, const Value& y, const Value& layer);
// Writes a lamp's light values into a light preset right after its creation, then its looks.
void HandOverLight(Inst self, const Value& light, const Value& angle, double sprite,
                   const Value& xscale, const Value& yscale);

}  // namespace game::hunter
