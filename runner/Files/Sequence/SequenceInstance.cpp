#include "Files/Sequence/SequenceInstance.h"

#include "Files/Code/CScriptRef.h"
#include "Files/Code/ClassPrototype.h"
#include "Files/Code/GCObjectContainer.h"
#include "Files/Code/GarbageCollector.h"
#include "Files/Code/ObjectProtocol.h"
#include "Files/Instance/CInstance.h"
#include "Files/Instance/InstanceRegistry.h"
#include "Files/Instance/ListEvents.h"
#include "Files/Layer/RoomLayers.h"
#include "Files/Object/CGameObject.h"
#include "Files/Object/RunningRoom.h"
#include "Files/Sound/Audio_Emitter.h"
#include "Files/Sound/Audio_Voice.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Support/Support_DS_Handles.h"
#include "Files/Variable/Variable_Instance.h"

#include <cmath>
#include <string>
#include <vector>

namespace runner
{

namespace
{

constexpr int32_t kInstancePrototypeSlot = 23;
constexpr int32_t kBroadcastMessage = 76;
constexpr int32_t kAsyncSystem = 75;

std::vector<CSequenceInstance*> g_instances;  // size is the capacity

struct MessageEntry
{
    Keyframe<CMessageEventKey>* keyframe;
    int32_t id;
};
struct MomentEntry
{
    Keyframe<CMomentEventKey>* keyframe;
    CSequenceInstance* instance;
};
std::vector<MessageEntry> g_messageQueue;
std::vector<MomentEntry> g_momentQueue;
std::vector<MessageEntry> g_spriteMessageQueue;

const char* EventName(int32_t type, int32_t number)
{
    switch (type)
    {
        case kEventCreate:
            return "event_create";
        case kEventDestroy:
            return "event_destroy";
        case kEventCleanUp:
            return "event_clean_up";
        case kEventStep:
            return number == 0   ? "event_step"
                   : number == 1 ? "event_step_begin"
                   : number == 2 ? "event_step_end"
                                 : nullptr;
        default:
            return nullptr;
    }
}

const char* RoomEventName(int32_t type, int32_t number)
{
    if (type == kEventStep)
    {
        return EventName(type, number);
    }
    if (type == kEventOther)
    {
        return number == kAsyncSystem        ? "event_async_system"
               : number == kBroadcastMessage ? "event_broadcast_message"
                                             : nullptr;
    }
    return nullptr;
}

// Calls a method value with the instance as self and other; a bound self is cleared first so
// that the instance is the self.
void CallWithInstance(RValue* value, CSequenceInstance* instance)
{
    if (value == nullptr || (value->kind & kKindMask) != kKindObject || value->obj == nullptr ||
        !value->obj->IsMethod())
    {
        return;
    }
    auto* method = static_cast<CScriptRef*>(value->obj);
    method->boundSelf = RValue{};
    method->boundSelf.kind = kKindReal;
    method->boundSelf.real = 0.0;
    RValue result{};
    result.kind = kKindUnset;
    CallMethodIfCallable(instance, &result, value, 0, nullptr);
    FreeValue(&result);
}

void RunEvent(CSequenceInstance* instance, const char* name)
{
    CSequence* sequence = SequenceManager::GetSequence(instance->sequenceIndex);
    if (sequence == nullptr || name == nullptr)
    {
        return;
    }
    CallWithInstance(sequence->FindPropertyByName(name), instance);
}

// The crossed keyframes of a store appended to a queue, in the order of play.
template <typename K, typename Append>
void QueueCrossed(CKeyFrameStore<K>* store, const CSequence* sequence, float step, float direction,
                  float previous, float head, bool wrapped, Append&& append)
{
    if (store == nullptr || store->keyframes.empty())
    {
        return;
    }
    float d = direction;
    if (step < 0.0f)
    {
        d = -d;
        step = -step;
    }
    int32_t first[2] = {-1, -1};
    int32_t last[2] = {-1, -1};
    if (!store->FindKeyframesCrossed(sequence->loopmode, step != 0.0f ? 1.0f / step : 0.0f,
                                     sequence->length, previous, head, d, first, last, true,
                                     wrapped))
    {
        return;
    }
    for (int32_t range = 0; range < 2; ++range)
    {
        if (first[range] < 0 || last[range] < 0)
        {
            continue;
        }
        const int32_t by = last[range] >= first[range] ? 1 : -1;
        for (int32_t i = first[range];; i += by)
        {
            append(store->keyframes[static_cast<size_t>(i)]);
            if (i == last[range])
            {
                break;
            }
        }
    }
}

float StepOf(const CSequence* sequence, double fps, float speedScale)
{
    float step = sequence->playbackSpeed;
    if (sequence->playbackSpeedType == 0)
    {
        step = static_cast<float>(static_cast<double>(step) / fps);
    }
    if (speedScale != 0.0f)
    {
        step *= speedScale;
    }
    return step;
}

void DeliverMessages(const std::vector<MessageEntry>& queue, const char* eventType)
{
    for (const MessageEntry& entry : queue)
    {
        CMessageEventKey* key = entry.keyframe != nullptr ? entry.keyframe->FirstKey() : nullptr;
        if (key == nullptr)
        {
            continue;
        }
        for (size_t i = 0; i < key->events.size(); ++i)
        {
            const bool present = i < key->eventPresent.size() && key->eventPresent[i];
            const std::string text = present ? key->events[i] : std::string();
            const DSMapPair pairs[3] = {{"event_type", 0.0, eventType},
                                        {"element_id", static_cast<double>(entry.id), nullptr},
                                        {"message", 0.0, text.c_str()}};
            const int32_t map = DS_MapCreateFromPairs(pairs);
            g_eventDataMapId = map;
            Sequence_PerformRoomEvent(g_runningRoom.Layers(), kEventOther, kBroadcastMessage);
            // Instances made by a handler of this message do not receive it.
            PerformListEvent(kEventOther, kBroadcastMessage);
            {
                DsMutexGuard lock;
                DS_DestroyMapHandle(map);
            }
            g_eventDataMapId = -1;
        }
    }
}

// The game instance of an instance-track channel: made at (0, 0) on the layer, or at depth 0.
int32_t CreateTrackInstance(int32_t object, int32_t layerId, CSequenceInstance* owner)
{
    CInstance* made = layerId == -1 ? Instance_CreateDepth(object, 0.0f, 0.0f, 0, owner)
                                    : Instance_CreateLayer(object, 0.0f, 0.0f, layerId, owner);
    return made != nullptr ? made->id : -1;
}

void InstanceChannel(CSequenceInstance* instance, CInstanceTrackKey* data, int32_t filter,
                     int32_t replacement, int32_t layerId)
{
    const TrackPath& path = SequenceEvalStack_Path();
    auto found = instance->trackInstances.find(path);
    if (filter == kSelectAll || filter == data->objectIndex)
    {
        if (found != instance->trackInstances.end())
        {
            const TrackInstanceEntry& old = found->second;
            if (old.owned && old.instanceId >= 0)
            {
                if (CInstance* existing = g_instanceMap.Find(old.instanceId))
                {
                    existing->Destroy();
                }
            }
            instance->trackInstances.erase(found);
        }
        TrackInstanceEntry entry;
        entry.data = data;
        if (replacement > 9999)
        {
            entry.instanceId = replacement;
        }
        else
        {
            entry.overrideObject = replacement;
            entry.owned = true;
        }
        instance->trackInstances.emplace(SequenceEvalStack_CopyPath(), entry);
        return;
    }
    if (found != instance->trackInstances.end())
    {
        TrackInstanceEntry& entry = found->second;
        if (entry.overrideObject != -1 && entry.instanceId == -1)
        {
            entry.instanceId = CreateTrackInstance(entry.overrideObject, layerId, instance);
        }
        return;
    }
    const int32_t made = CreateTrackInstance(data->objectIndex, layerId, instance);
    if (made >= 0)
    {
        TrackInstanceEntry entry;
        entry.data = data;
        entry.instanceId = made;
        entry.owned = true;
        instance->trackInstances.emplace(SequenceEvalStack_CopyPath(), entry);
    }
}

// Walks the tracks depth first; visit(track) does the kind's own work for instance and audio
// tracks, and nested sequences and clip masks are entered as the walk says.
template <typename Visit>
void WalkForCreation(CSequenceBaseTrack* first, Visit&& visit)
{
    for (CSequenceBaseTrack* track = first; track != nullptr; track = track->next)
    {
        SequenceEvalStack_Push(track);
        if (track->type == kTrackClipMask)
        {
            auto* clip = static_cast<CSequenceClipMaskTrack*>(track);
            WalkForCreation(clip->mask, visit);
            WalkForCreation(clip->subject, visit);
        }
        else if (track->type == kTrackSequence)
        {
            if (auto* store = static_cast<CKeyFrameStore<CSequenceTrackKey>*>(
                    SequenceTrack_GetKeyframeStore(track)))
            {
                for (auto* k : store->keyframes)
                {
                    SequenceEvalStack_Push(k);
                    for (auto& channel : k->channels)
                    {
                        if (channel.value == nullptr || channel.value->sequence == -1)
                        {
                            continue;
                        }
                        SequenceEvalStack_Push(channel.value);
                        CSequence* nested = SequenceManager::GetSequence(channel.value->sequence);
                        // A sequence that contains itself is entered once.
                        if (nested != nullptr && !SequenceEvalStack_Contains(nested))
                        {
                            SequenceEvalStack_Push(nested);
                            WalkForCreation(nested->tracks.first, visit);
                            SequenceEvalStack_Pop();
                        }
                        SequenceEvalStack_Pop();
                    }
                    SequenceEvalStack_Pop();
                }
            }
        }
        else
        {
            visit(track);
        }
        WalkForCreation(track->children.first, visit);
        SequenceEvalStack_Pop();
    }
}

}  // namespace

// ---- The instance -------------------------------------------------------------------------------

CSequenceInstance::CSequenceInstance()
{
    objectKind = kObjectKindSequenceInstance;
    const std::span<const ClassPropertyRow> rows = SequenceInstancePropertyRows();
    InitClassPrototype(this, SequencePrototypeCache(kInstancePrototypeSlot), "SequenceInstance",
                       "SequenceInstancePrototype", rows.data(), static_cast<int>(rows.size()));
}

bool CSequenceInstance::MarkDeep(uint32_t* bitmap, int bitCount)
{
    if (!VKObjectBase::MarkDeep(bitmap, bitCount))
    {
        return false;
    }
    if (rootNode != nullptr)
    {
        reinterpret_cast<VKObjectBase*>(rootNode)->PushMarkStack(false);
    }
    return true;
}

void CSequenceInstance::DetachWeakRefs()
{
    SequenceInstance_FreeAudio(this);
    VKObjectBase::DetachWeakRefs();
}

CSequenceInstance* SequenceInstance_Create()
{
    size_t slot = 0;
    while (slot < g_instances.size() && g_instances[slot] != nullptr)
    {
        ++slot;
    }
    if (slot == g_instances.size())
    {
        g_instances.resize(g_instances.empty() ? 1 : g_instances.size() * 2, nullptr);
    }
    auto* instance = new CSequenceInstance();
    instance->id = static_cast<int32_t>(slot);
    g_instances[slot] = instance;
    AddGCRoot(instance);
    return instance;
}

CSequenceInstance* SequenceInstance_Get(int32_t id)
{
    return id >= 0 && static_cast<size_t>(id) < g_instances.size()
               ? g_instances[static_cast<size_t>(id)]
               : nullptr;
}

void SequenceInstance_Free(int32_t id)
{
    CSequenceInstance* instance = SequenceInstance_Get(id);
    if (instance == nullptr)
    {
        return;
    }
    // The slot empties first, so that a Destroy event run below cannot free the instance again.
    g_instances[static_cast<size_t>(id)] = nullptr;
    // The instances its tracks made go with it; adopted ones stay, free of the sequence.
    SequenceInstance_ReleaseInstances(instance);
    SequenceInstance_FreeAudio(instance);
    RemoveGCRoot(instance);
}

void SequenceInstance_FreeAll()
{
    for (size_t i = 0; i < g_instances.size(); ++i)
    {
        SequenceInstance_Free(static_cast<int32_t>(i));
    }
    SequenceInstance_Forget();
}

void SequenceInstance_Forget()
{
    g_instances.clear();
    g_messageQueue.clear();
    g_momentQueue.clear();
    g_spriteMessageQueue.clear();
    SequenceEvalStack_Reset();
}

int32_t SequenceInstance_Count()
{
    int32_t n = 0;
    for (const CSequenceInstance* instance : g_instances)
    {
        n += instance != nullptr ? 1 : 0;
    }
    return n;
}

// ---- The head -----------------------------------------------------------------------------------

void Sequence_AdvanceHead(const CSequence* sequence, float* head, float* direction, bool* finished,
                          bool* wrapped)
{
    *finished = false;
    if (sequence == nullptr)
    {
        return;
    }
    const float length = sequence->length;
    switch (sequence->loopmode)
    {
        case 0:
            if (*head <= 0.0f)
            {
                *head = 0.0f;
                if (*direction < 0.0f)
                {
                    *finished = *wrapped = true;
                }
            }
            else if (*head >= length)
            {
                *head = length;
                if (*direction > 0.0f)
                {
                    *finished = *wrapped = true;
                }
            }
            break;
        case 1:
            if (*head < 0.0f || *head >= length)
            {
                *head = WrapFloat(*head, length);
                *wrapped = true;
            }
            break;
        case 2:
            if (*head < 0.0f || *head >= length)
            {
                const float a = std::fabs(*head);
                *head = WrapFloat(a, length);
                const auto n = length > 0.0f ? static_cast<int32_t>(a / length) : 0;
                if ((n & 1) != 0)
                {
                    *head = length - *head;
                    *direction = -1.0f;
                }
                else
                {
                    *direction = 1.0f;
                }
                *wrapped = true;
            }
            break;
        default:
            break;
    }
}

// ---- Events -------------------------------------------------------------------------------------

void SequenceInstance_PerformEvent(CSequenceInstance* instance, int32_t type, int32_t number)
{
    if (instance != nullptr)
    {
        RunEvent(instance, EventName(type, number));
    }
}

void Sequence_PerformRoomEvent(RoomLayerState* layers, int32_t type, int32_t number)
{
    const char* name = RoomEventName(type, number);
    if (layers == nullptr || name == nullptr)
    {
        return;
    }
    for (size_t i = 0; i < layers->sequenceElementIds.size(); ++i)
    {
        CLayerElement* element = RoomLayers_FindElement(layers, layers->sequenceElementIds[i]);
        if (element == nullptr || element->type != kLayerElementSequence)
        {
            continue;
        }
        CSequenceInstance* instance =
            SequenceInstance_Get(static_cast<CLayerSequenceElement*>(element)->instanceId);
        if (instance == nullptr || instance->paused || instance->finished)
        {
            continue;
        }
        RunEvent(instance, name);
    }
}

// ---- Queues -------------------------------------------------------------------------------------

void Sequence_QueueMessageEvents(CSequenceInstance* instance, CSequence* sequence,
                                 int32_t elementId, double fps)
{
    QueueCrossed(sequence->messageEventKeyframes, sequence,
                 StepOf(sequence, fps, instance->speedScale), instance->direction,
                 instance->previousHead, instance->head, instance->wrapped,
                 [&](Keyframe<CMessageEventKey>* k) {
                     g_messageQueue.push_back({k, elementId});
                 });
}

void Sequence_QueueMomentEvents(CSequenceInstance* instance, CSequence* sequence, double fps)
{
    QueueCrossed(sequence->momentKeyframes, sequence, StepOf(sequence, fps, instance->speedScale),
                 instance->direction, instance->previousHead, instance->head, instance->wrapped,
                 [&](Keyframe<CMomentEventKey>* k) {
                     g_momentQueue.push_back({k, instance});
                 });
}

void Sprite_QueueSequenceMessages(CSequence* sequence, int32_t id, double fps, float stepScale,
                                  float direction, float previous, float position)
{
    if (sequence == nullptr)
    {
        return;
    }
    QueueCrossed(sequence->messageEventKeyframes, sequence, StepOf(sequence, fps, stepScale),
                 direction, previous, position, false, [&](Keyframe<CMessageEventKey>* k) {
                     g_spriteMessageQueue.push_back({k, id});
                 });
}

void Sequence_DispatchMessageEvents()
{
    DeliverMessages(g_messageQueue, "sequence event");
}

void Sprite_DispatchMessageEvents()
{
    DeliverMessages(g_spriteMessageQueue, "sprite event");
}

void Sprite_ClearMessageQueue()
{
    g_spriteMessageQueue.clear();
}

void Sequence_ClearQueues()
{
    g_messageQueue.clear();
    g_momentQueue.clear();
}

void Sequence_DispatchMoments()
{
    for (const MomentEntry& entry : g_momentQueue)
    {
        if (entry.keyframe == nullptr || entry.instance == nullptr)
        {
            continue;
        }
        CMomentEventKey* key = entry.keyframe->FirstKey();
        if (key == nullptr)
        {
            continue;
        }
        CallWithInstance(key->FindPropertyByName("event"), entry.instance);
    }
}

// ---- Play state ---------------------------------------------------------------------------------

void SequenceInstance_Pause(CSequenceInstance* instance)
{
    if (instance == nullptr || instance->paused)
    {
        return;
    }
    instance->paused = true;
    for (auto& [path, entry] : instance->trackAudio)
    {
        if (entry.voice != -1 && !Audio_IsPaused(entry.voice))
        {
            Audio_PauseSound(entry.voice);
        }
    }
    SequenceInstance_SetInstancesOwned(instance, false);
}

void SequenceInstance_Play(CSequenceInstance* instance)
{
    if (instance == nullptr || !instance->paused)
    {
        return;
    }
    instance->paused = false;
    for (auto& [path, entry] : instance->trackAudio)
    {
        if (entry.voice != -1 && Audio_IsPaused(entry.voice))
        {
            Audio_ResumeSound(entry.voice);
        }
    }
}

// ---- Track instances and sounds -----------------------------------------------------------------

void SequenceInstance_CreateTrackInstances(CSequenceInstance* instance, CSequenceBaseTrack* first,
                                           int32_t filter, int32_t replacement, int32_t layerId)
{
    if (instance == nullptr)
    {
        return;
    }
    WalkForCreation(first, [&](CSequenceBaseTrack* track) {
        if (track->type != kTrackInstance)
        {
            return;
        }
        auto* store =
            static_cast<CKeyFrameStore<CInstanceTrackKey>*>(SequenceTrack_GetKeyframeStore(track));
        if (store == nullptr)
        {
            return;
        }
        for (auto* k : store->keyframes)
        {
            SequenceEvalStack_Push(k);
            for (auto& channel : k->channels)
            {
                if (channel.value == nullptr || channel.value->objectIndex == -1)
                {
                    continue;
                }
                SequenceEvalStack_Push(channel.value);
                InstanceChannel(instance, channel.value, filter, replacement, layerId);
                SequenceEvalStack_Pop();
            }
            SequenceEvalStack_Pop();
        }
    });
}

void SequenceInstance_CreateAudioEmitters(CSequenceInstance* instance, CSequenceBaseTrack* first)
{
    if (instance == nullptr)
    {
        return;
    }
    WalkForCreation(first, [&](CSequenceBaseTrack* track) {
        if (track->type != kTrackAudio)
        {
            return;
        }
        auto* store =
            static_cast<CKeyFrameStore<CAudioTrackKey>*>(SequenceTrack_GetKeyframeStore(track));
        if (store == nullptr)
        {
            return;
        }
        for (auto* k : store->keyframes)
        {
            SequenceEvalStack_Push(k);
            for (auto& channel : k->channels)
            {
                if (channel.value == nullptr || channel.value->soundIndex == -1)
                {
                    continue;
                }
                SequenceEvalStack_Push(channel.value);
                if (instance->trackAudio.find(SequenceEvalStack_Path()) ==
                    instance->trackAudio.end())
                {
                    const int32_t emitter = Audio_CreateEmitter();
                    if (emitter != -1)
                    {
                        TrackAudioEntry entry;
                        entry.emitter = emitter;
                        instance->trackAudio.emplace(SequenceEvalStack_CopyPath(), entry);
                    }
                }
                SequenceEvalStack_Pop();
            }
            SequenceEvalStack_Pop();
        }
    });
}

void SequenceInstance_SetInstancesOwned(CSequenceInstance* instance, bool owned)
{
    if (instance == nullptr)
    {
        return;
    }
    for (auto& [path, entry] : instance->trackInstances)
    {
        CInstance* target = entry.instanceId >= 0 ? g_instanceMap.Find(entry.instanceId) : nullptr;
        if (target == nullptr)
        {
            continue;
        }
        if (owned)
        {
            target->instanceFlags |= kInstanceInSequence;
            target->owningSequence = instance;
            WriteBarrier(target, instance);
        }
        else
        {
            target->instanceFlags &= ~kInstanceInSequence;
            target->owningSequence = nullptr;
        }
    }
}

void SequenceInstance_ReleaseInstances(CSequenceInstance* instance)
{
    if (instance == nullptr)
    {
        return;
    }
    // The Destroy events may change the map: the instances to destroy are gathered first.
    std::vector<int32_t> made;
    for (auto& [path, entry] : instance->trackInstances)
    {
        CInstance* target = entry.instanceId >= 0 ? g_instanceMap.Find(entry.instanceId) : nullptr;
        if (target == nullptr)
        {
            continue;
        }
        target->instanceFlags &= ~kInstanceInSequence;
        target->owningSequence = nullptr;
        if (entry.owned)
        {
            made.push_back(entry.instanceId);
        }
        entry.instanceId = -1;
    }
    for (const int32_t id : made)
    {
        if (CInstance* target = g_instanceMap.Find(id))
        {
            target->Destroy();
        }
    }
}

void SequenceInstance_FreeAudio(CSequenceInstance* instance)
{
    if (instance == nullptr)
    {
        return;
    }
    for (auto& [path, entry] : instance->trackAudio)
    {
        Audio_StopSound(entry.voice);
        Audio_FreeEmitter(entry.emitter);
    }
    instance->trackAudio.clear();
}

}  // namespace runner
