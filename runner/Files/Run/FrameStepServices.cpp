#include "Files/IO/IO_Recorder.h"
#include "Files/IO/Joystick.h"
#include "Files/Motion/CollisionPass.h"
#include "Files/Networking/Network_Main.h"
#include "Files/Particle/Particle_Main.h"
#include "Files/Room/CGameRoom.h"
#include "Files/Room/EffectsManager.h"
#include "Files/Room/RoomDraw.h"
#include "Files/Run/FrameStep.h"
#include "Files/Run/GameData.h"
#include "Files/Run/GameSave.h"
#include "Files/Sequence/SequenceInstance.h"
#include "Files/Sequence/SpriteSequence.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Platform/ServiceCheck.h"

namespace runner
{

namespace
{

bool (*g_mainWindowActive)() = nullptr;

// The animation reads the sprite's frames and playback speed from the sprite table.
bool DescribeSpriteAnimation(int32_t sprite, SpriteAnimation* out)
{
    const CSprite* s = Sprite_Get(sprite);
    if (s == nullptr)
    {
        return false;
    }
    out->frameCount = s->frameCount;
    out->skeleton = s->kind == kSpriteKindSkeleton;
    out->speed = s->playbackSpeed;
    out->speedPerGameFrame = s->playbackSpeedType == 1;
    SpriteSequence_Describe(s->embeddedSequence, out);
    return true;
}

void SequenceRoomEvent(int32_t type, int32_t number)
{
    Sequence_PerformRoomEvent(g_runningRoom.Layers(), type, number);
}

}  // namespace

void FrameStep_FillServices(bool (*mainWindowActive)())
{
    FrameStepHooks& hooks = g_frameStepHooks;
    g_mainWindowActive = mainWindowActive;

    // A saved game that game_load or game_load_buffer queued replaces the game before input.
    hooks.applyQueuedLoad = [] { GameSave_ApplyQueuedLoad(); };
    hooks.frozen = [] {
        return GameData().options.freezeWhileInactive && g_mainWindowActive != nullptr &&
               !g_mainWindowActive();
    };

    hooks.sequenceRoomEvent = &SequenceRoomEvent;
    // Every socket and server is driven in the Network stage.
    hooks.networkPoll = [] { Network_Poll(); };
    // The legacy joystick events run in the input stage.
    hooks.joystickUpdate = &Joystick_Update;
    // Effect states follow their requests, hosts step, the temporary surfaces age.
    hooks.layerEffectsStep = [] { EffectsManager_Step(nullptr); };
    hooks.sequenceUpdateAll = [] { Sequence_UpdateAll(g_runningRoom.Layers()); };
    hooks.sequenceBroadcasts = &Sprite_DeliverBroadcasts;
    hooks.processCollisionEvents = [] { ProcessCollisionEvents(); };
    hooks.particleUpdateAll = &Particle_UpdateAll;
    // The Draw stage draws the room through its views; a headless run without a device skips
    // it.
    hooks.roomDraw = [] { Room_Draw(); };
    hooks.emptyStepHook = &EmptyStepHook;

    // Instances whose sprite has its own sequence animate through it.
    hooks.spriteAnimation = &DescribeSpriteAnimation;
    hooks.sequenceFrameAt = &SpriteSequence_FrameAt;
    hooks.sequenceHeadOfFrame = &SpriteSequence_HeadOfSpriteFrame;
    hooks.sequenceAdvanceHead = &SpriteSequence_AdvanceHead;
    hooks.queueSequenceMessages = &SpriteSequence_QueueInstanceMessages;
}

std::string FrameStep_MissingServices()
{
    const FrameStepHooks& hooks = g_frameStepHooks;
    ServiceCheck check("the frame step's");
    SERVICE_NEED_LIST(check, FRAME_STEP_HOOKS_ENTRIES, hooks);
    return check.Line();
}

}  // namespace runner
