// Sequence instances: one playing copy of a sequence on a room layer, with its play head,
// direction, speed scale, volume, the paused, finished and started states, the root of its
// evaluation tree and the maps that tie its instance and audio tracks to game instances and
// sound emitters. Also the rules that move a play head (Sequence_AdvanceHead), the queues of
// broadcast messages and moments crossed by the head and their delivery, the event functions
// of a sequence that run with the instance as self, and the per-step pass (SequenceUpdate.cpp).
//
// The instance table pins every instance as a collector root; freeing an instance takes it out
// of the table and lets it die.
//
// Thread: main thread; the queues and the table are plain globals.
#pragma once

#include "Files/Code/ClassPrototype.h"
#include "Files/Sequence/Sequence.h"

#include <cstdint>
#include <unordered_map>

namespace runner
{

struct RoomLayerState;
class TrackEvalNode;

struct TrackPathHasher
{
    size_t operator()(const TrackPath& path) const { return path.Hash(); }
};

// One channel of an instance-track keyframe and the game instance it drives.
struct TrackInstanceEntry
{
    CInstanceTrackKey* data = nullptr;
    int32_t overrideObject = -1;  // an object to create in place of the key's
    int32_t instanceId = -1;
    bool owned = false;  // made (or to be made) by the sequence
};

// One channel of an audio-track keyframe and its sound.
struct TrackAudioEntry
{
    int32_t voice = -1;
    int32_t direction = 1;  // the direction in which the voice was last started
    int32_t emitter = -1;
};

class CSequenceInstance : public CSequenceBaseClass
{
public:
    // Class "SequenceInstance".
    CSequenceInstance();

    bool MarkDeep(uint32_t* bitmap, int bitCount) override;
    // Stops and frees the instance's sounds and emitters, then clears the weak references.
    void DetachWeakRefs() override;

    int32_t id = 0;
    TrackEvalNode* rootNode = nullptr;
    int32_t sequenceIndex = -1;
    float head = 0.0f;
    float previousHead = 0.0f;
    float direction = 1.0f;
    float speedScale = 1.0f;
    float volume = 1.0f;
    bool paused = false;
    bool finished = false;
    bool started = false;
    bool wrapped = false;
    int32_t elementId = -1;
    std::unordered_map<TrackPath, TrackAudioEntry, TrackPathHasher> trackAudio;
    std::unordered_map<TrackPath, TrackInstanceEntry, TrackPathHasher> trackInstances;
};

// The accessor rows of the SequenceInstance class (InstanceProperties.cpp).
std::span<const ClassPropertyRow> SequenceInstancePropertyRows();

// ---- The instance table ----
// A new instance in the first empty slot (the table doubles from 1), pinned as a root.
CSequenceInstance* SequenceInstance_Create();
CSequenceInstance* SequenceInstance_Get(int32_t id);
// Takes the instance out of the table: its game instances no longer belong to it, its sounds
// stop and its root is dropped.
void SequenceInstance_Free(int32_t id);
int32_t SequenceInstance_Count();

// Applies the sequence's loop mode to a moved head: clamps (play once, finishing when the head
// reaches the end it moves towards), wraps (loop) or reflects (ping-pong, the direction from the
// parity of the number of lengths travelled). Nothing for a null sequence.
void Sequence_AdvanceHead(const CSequence* sequence, float* head, float* direction, bool* finished,
                          bool* wrapped);

// Runs the event function "event_" + the name of (type, number) of the instance's sequence
// with the instance as self: 0 create, 1 destroy, 3/0 step, 3/1 step_begin, 3/2 step_end,
// 12 clean_up. Nothing for a null instance, a missing sequence or a property that is no method.
void SequenceInstance_PerformEvent(CSequenceInstance* instance, int32_t type, int32_t number);
// The same for every sequence instance of a room's layers (the running room's:
// g_runningRoom.Layers()) that is neither paused nor finished, in the order of their
// sequence-element list; also 7/75 async_system and 7/76 broadcast_message. Nothing for null.
void Sequence_PerformRoomEvent(RoomLayerState* layers, int32_t type, int32_t number);

// ---- Messages and moments ----
void Sequence_QueueMessageEvents(CSequenceInstance* instance, CSequence* sequence,
                                 int32_t elementId, double fps);
void Sequence_QueueMomentEvents(CSequenceInstance* instance, CSequence* sequence, double fps);
// Appends the broadcast messages of a sprite's sequence crossed between two positions.
void Sprite_QueueSequenceMessages(CSequence* sequence, int32_t id, double fps, float stepScale,
                                  float direction, float previous, float position);
// Delivers the queued sequence messages: a map {"event_type", "element_id", "message"} in
// event_data, the room's sequences' "event_broadcast_message", then Other 76 for every
// instance that existed when the message began.
void Sequence_DispatchMessageEvents();
void Sprite_DispatchMessageEvents();
void Sprite_ClearMessageQueue();
// Both, the frame step's broadcast delivery (SequenceUpdate.cpp).
void Sprite_DeliverBroadcasts();
// Empties both sequence queues (the start of the per-step pass).
void Sequence_ClearQueues();
// Calls the "event" method of each queued moment with its instance as self.
void Sequence_DispatchMoments();

// ---- Play state ----
void SequenceInstance_Pause(CSequenceInstance* instance);
void SequenceInstance_Play(CSequenceInstance* instance);

// ---- Track instances and sounds ----
// Creates or overrides the game instances of the instance tracks below first: filter is an
// object index, -3 for all or -1 for none; replacement an object index or (above 9999) an
// instance id to adopt, -1 none; layerId -1 creates at depth 0.
void SequenceInstance_CreateTrackInstances(CSequenceInstance* instance, CSequenceBaseTrack* first,
                                           int32_t filter, int32_t replacement, int32_t layerId);
// One emitter for every audio channel not yet in the instance's audio map.
void SequenceInstance_CreateAudioEmitters(CSequenceInstance* instance, CSequenceBaseTrack* first);
// Sets or clears in_sequence and sequence_instance of the instances in the map.
void SequenceInstance_SetInstancesOwned(CSequenceInstance* instance, bool owned);
// Lets go of the instances in the map: each existing one leaves the sequence, and one that the
// sequence made is destroyed; their entries then name no instance.
void SequenceInstance_ReleaseInstances(CSequenceInstance* instance);
// Stops every sound, frees every emitter and empties the audio map.
void SequenceInstance_FreeAudio(CSequenceInstance* instance);

// The per-step pass over the sequence elements of a room's layers (nothing for null).
void Sequence_UpdateAll(RoomLayerState* layers);

// The instance of a layer's sequence element: made at the head and speed scale (the speed
// scale only for a sequence that exists) with its Create event, its id returned; freed after
// its Clean Up event (SequenceUpdate.cpp).
int32_t SequenceInstance_CreateForElement(int32_t sequenceIndex, float headPosition,
                                          float speedScale);
void SequenceInstance_FreeForElement(int32_t id);

}  // namespace runner
