// FrameStep: one game step, the 25 stages of a frame in their fixed order.
//
// After each event stage the deferred instance lists are flushed (Room/DeferredInstances.h:
// activation changes, object changes, depth changes, destroyed particle systems) and the step
// returns at once when a stage left a room change pending: every later stage waits for the next
// tick, after the room changed.
//
// Stages that belong to modules built above the frame step (sequences, particles, the room
// draw, networking, the collision pass, layer effects, sprite animation) are called through
// g_frameStepHooks, which FrameStep_FillServices (FrameStepServices.cpp) points at those
// modules at start-up. Every member is wiring, checked before a game starts
// (FrameStep_MissingServices, from the list FRAME_STEP_HOOKS_ENTRIES), except the seams
// stageTrace and gcCollect, whose defaults are written beside them. A test that runs the step
// alone may leave a wiring member empty: the stage then does only its own part, and the error
// console names the member once (ServiceCheck.h). The stages are bracketed with the debug
// overlay's timing markers.
//
// Thread: main thread, under the frame lock that the frame tick holds.
#pragma once

#include "Files/Object/PendingRoom.h"
#include "Files/Sprite/SpriteAnimation.h"
#include "Platform/ServiceCheck.h"

#include <cstdint>
#include <string>
#include <vector>

namespace runner
{

class CInstance;

// The names the stage trace receives, in stage order.
constexpr int kFrameStageCount = 25;
extern const char* const kFrameStageNames[kFrameStageCount];

#define FRAME_STEP_HOOKS_ENTRIES(WIRING, SEAM)                                               \
    /* ---- Tracing ---- */                                                                  \
    /* Seam; null: no trace. */                                                              \
    SEAM(stageTrace, void (*)(const char* stage))                                            \
    /* ---- Stages 1 to 7 ---- */                                                            \
    /* a saved game queued for loading */                                                    \
    WIRING(applyQueuedLoad, void (*)())                                                      \
    /* True when the game freezes while inactive and the main window is not active. */       \
    WIRING(frozen, bool (*)())                                                               \
    /* ---- Event stages ---- */                                                             \
    /* The running room's sequences receive an event (type, number). */                      \
    WIRING(sequenceRoomEvent, void (*)(int32_t type, int32_t number))                        \
    WIRING(networkPoll, void (*)())                                                          \
    WIRING(joystickUpdate, void (*)())                                                       \
    WIRING(layerEffectsStep, void (*)())                                                     \
    WIRING(sequenceUpdateAll, void (*)())                                                    \
    /* delivers and empties the broadcast queue */                                           \
    WIRING(sequenceBroadcasts, void (*)())                                                   \
    WIRING(processCollisionEvents, void (*)())                                               \
    WIRING(particleUpdateAll, void (*)())                                                    \
    WIRING(roomDraw, void (*)())                                                             \
    WIRING(emptyStepHook, void (*)())                                                        \
    /* seam; null: the collector's own GCCollect */                                          \
    SEAM(gcCollect, void (*)(int generation))                                                \
    /* ---- Animation (sprites and their sequences) ---- */                                  \
    /* What the sprite module knows of a sprite for the animation advance; false: no such */ \
    /* sprite. */                                                                            \
    WIRING(spriteAnimation, bool (*)(int32_t sprite, SpriteAnimation*))                      \
    /* The frame shown at a play head of the sprite's sequence, and the head of a frame. */  \
    WIRING(sequenceFrameAt, float (*)(int32_t sprite, float head))                           \
    WIRING(sequenceHeadOfFrame, float (*)(int32_t sprite, float frame))                      \
    /* Applies the sequence's loop mode to a new head; finished: the sequence ended. */      \
    WIRING(sequenceAdvanceHead,                                                              \
           float (*)(int32_t sprite, float head, float direction, bool* finished))           \
    /* Queues the broadcast messages crossed between two heads for the instance's layer */   \
    /* element. */                                                                           \
    WIRING(queueSequenceMessages, void (*)(CInstance*, float from, float to))
struct FrameStepHooks
{
    FRAME_STEP_HOOKS_ENTRIES(SERVICE_MEMBER, SERVICE_MEMBER)
};
extern FrameStepHooks g_frameStepHooks;

// Fills every wiring member of g_frameStepHooks; the program says whether its main window is
// active (a game that freezes while inactive is frozen while it is not).
void FrameStep_FillServices(bool (*mainWindowActive)());
// "the frame step's services lack: frozen, roomDraw" for the empty wiring members, in member
// order; empty when none is.
std::string FrameStep_MissingServices();

// Set by draw_enable_drawevent: when clear, the room is not drawn and frames are not presented.
extern bool g_drawEventsEnabled;
// The step counter: one more after the scroll stage of each step.
extern int64_t g_stepCounter;
// The start of the previous step (microseconds), from which delta_time is measured.
extern int64_t g_previousStepStart;

// The frames per second the game runs at: version 2 the game clock's, truncated; otherwise the
// room's speed (1 at least; 60 without a room).
int32_t FrameStep_GameSpeed();

// One game step, begun at now (microseconds on the frame tick's clock), from which delta_time
// is measured. Nothing runs without a current room.
void FrameStep(int64_t now);

}  // namespace runner
