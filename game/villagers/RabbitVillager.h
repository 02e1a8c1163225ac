// RabbitVillager: the villager family that the rabbit villager heads. The rabbit, the rabbit
// worker, the sheep worker and the baby rabbit are one behaviour with different numbers: health
// and hurt box, the talk handle, the wander box and speed, the night form and what a killed one
// leaves. Each object file fills one Config, its creature's numbers read from its row of the
// game's table (stats::; 0 unless the file gives them), and calls the frame below from its
// events; the cat guard and the vending villager take the shared methods (idle, wander, trade,
// footsteps) only.
//
// The family's Step ends once the villager destroyed itself in it: a death and a nightfall in one
// step give the death's outcome only, and a destroyed villager trades no more.
//
// Each function runs with the villager as self, inside its own events. Thread: main thread.
#pragma once

#include "game/core/Creatures.h"
#include "game/core/Game.h"

namespace game::villager
{

// The box the wander targets are drawn from, around (`first_x`, `first_y`).
enum class WanderBox : uint8_t
{
    Half,  // +- half of `wander_range_x` / `_y`, clamped to the room
    Full,  // +- `wander_range_x` / `_y`, clamped to the room
    Baby,  // +- 300 by +- 200, kept 200 px inside the room
};

// How the villager takes part in talk.
enum class Talk : uint8_t
{
    Stops,  // `talk` follows its box; while it talks it stands and faces the player
    Works,  // a box opens from its handle, but the villager walks on and keeps its facing
    None,   // no handle and no box
};

// What the killed villager's night creature needs to appear.
enum class KillForm : uint8_t
{
    None,
    AtHalfNight,   // when the raised darkness target is 0.5 or more
    UnlessExempt,  // unless "veryVery_easy" and `difficulty_destroy`
};

struct Config
{
    double hp = 0;
    const char* contextDefault = "noone";  // the story text key a room may override
    Band hurt{};                           // the hurt box about its feet, hit by "all"
    // Create.
    Talk talk = Talk::Stops;
    double handleY = 0;          // the handle's offset from the origin (up is negative)
    const char* skin = nullptr;  // nullptr: one of the three default skins at random
    bool keepsSkin = false;      // no skin is chosen: the skeleton's default stays
    bool trades = true;
    Var tradeMethod = "rabbit_quest"_v;
    // Walking.
    WanderBox box = WanderBox::Half;
    bool swims = false;  // on `nomal_swim_grid` rather than `nomal_grid`
    double wanderSpeed = 0;
    bool sits = false;  // the baby's third state, "sit"
    // Drawing.
    double bubbleY = -400;
    // Night: the form that takes the villager's place at full night.
    Obj nightForm{-1};
    bool nightExempt = false;       // none on "veryVery_easy" with `difficulty_destroy`
    bool nightDropsReturn = false;  // the return item is left behind first
    bool handsOver = false;         // the night form takes the trade state and wander box
    // Death.
    bool marksCrime = false;  // a hit leaves a crime marker that cat guards notice
    double killDarkness = 0.1;
    bool killDropsReturn = true;
    bool killDropsMeat = true;
    Obj killForm{-1};
    KillForm killFormRule = KillForm::None;
    bool killFormFacing = false;    // the killed villager's creature takes its facing
    bool countsKills = false;       // a kill adds 1 to `rabbitKillCount`
    bool destroysHandle = false;    // its Destroy removes its handle at once
    bool emitterInDestroy = false;  // the emitter is freed by Destroy and Room End
    bool emitterAtRoomEnd = false;  // the emitter is freed by Room End as well as Clean Up
};

// The methods a family member binds in Create, as rows of its own.
struct Methods
{
    ScriptFunction footSteps, stateIdle, wanderTargetPosSet, stateWander, trade, stateSit;
};

// ---- The frame ---------------------------------------------------------------------------------

void PreCreate(Inst self, const Config& config, bool difficultyDestroy);
void Create(Inst self, const Config& config, const Methods& methods);
void Step(Inst self, const Config& config);
void Draw(Inst self, const Config& config);
void Destroy(Inst self, const Config& config);
void CleanUp(Inst self, const Config& config);
void RoomEnd(Inst self, const Config& config);
void AnimationEvent(Inst self);

// ---- Shared pieces -----------------------------------------------------------------------------

// The ground shadow: sprite 448 frame 0 at the origin, x scale image_xscale x xscale.
void DrawShadow(Inst self, double xscale, double alpha);
// Opens the villager's box from its handle when no box is open and the cooldown is over.
void OpenBox(Inst self);
// `talk` from the box, and while talking: `state_timer` held at 2, facing the player.
void FollowBox(Inst self);
// The offered-item icon beside the villager: scale fitted to 80 x 120 of sprite 694, bobbing on
// channel "y" of curve 4; advance moves the curve position on by one step after reading it.
void DrawOffer(Inst self, double dx, double dy, bool advance);

// The trader's squash and its wish: the squash loop advanced, the image scales read from curve
// 5 ("cur_x_scale", "cur_y_scale") and mirrored while the player stands at or left of it, then
// the item it asks for (input_item, one) drawn 400 above it.
void DrawSquashAndWish(Inst self);

// ---- The shared methods ------------------------------------------------------------------------

Value FootSteps(Inst self, const Value& emitter);
// An idle-like state: `animation` on, ends once `state_timer` reaches length.
Value StateHold(Inst self, const char* animation, double length);
Value WanderTargetPosSet(Inst self, WanderBox box);
// A walk to a fresh target of the box on grid at speed; stop is the route run's stop flag.
Value StateWander(Inst self, WanderBox box, const Value& grid, double speed, const char* animation,
                  const Value& stop);
// The family's walk: its box, grid and speed, stopped by `talk` when talking stops it.
Value FamilyWander(Inst self, const Config& config);
// Whether an item of type input lying in the trade band about the feet of self was swapped for
// one of type output.
Value TradeIn(Inst self, const Band& band, const Value& input, const Value& output);
// One trade attempt in the villager's trade band (its row of the creature table); counts it against
// the limit.
Value Trade(Inst self, const Band& band);

#define VILLAGER_METHOD_ROW(object, name) GAME_METHOD_FN(object, Create, 0, name)

// The rows of the family's shared methods for object.
#define VILLAGER_COMMON_METHODS(object, config)                          \
    GAME_METHOD(object, Create, 0, audio_npc_footSteps)                  \
    {                                                                    \
        return ::game::villager::FootSteps(self, args[0]);               \
    }                                                                    \
    GAME_METHOD(object, Create, 0, state_idle)                           \
    {                                                                    \
        return ::game::villager::StateHold(self, "idle", 90);            \
    }                                                                    \
    GAME_METHOD(object, Create, 0, wander_target_pos_set)                \
    {                                                                    \
        return ::game::villager::WanderTargetPosSet(self, (config).box); \
    }                                                                    \
    GAME_METHOD(object, Create, 0, state_wander)                         \
    {                                                                    \
        return ::game::villager::FamilyWander(self, config);             \
    }

// The row of a trade method named name.
#define VILLAGER_TRADE_METHOD(object, name)                                \
    GAME_METHOD(object, Create, 0, name)                                   \
    {                                                                      \
        return ::game::villager::Trade(self, ::game::stats::object.trade); \
    }

#define VILLAGER_METHODS(object, trade, sit)                                                       \
    ::game::villager::Methods                                                                      \
    {                                                                                              \
        VILLAGER_METHOD_ROW(object, audio_npc_footSteps), VILLAGER_METHOD_ROW(object, state_idle), \
            VILLAGER_METHOD_ROW(object, wander_target_pos_set),                                    \
            VILLAGER_METHOD_ROW(object, state_wander), trade, sit                                  \
    }

}  // namespace game::villager
