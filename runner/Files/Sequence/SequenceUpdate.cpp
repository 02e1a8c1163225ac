// Sequence_UpdateAll: once per game step, every sequence element of the room moves its play
// head, evaluates its tracks and collects the messages and moments the head crossed; then the
// messages are delivered and the moments called.
#include "Files/Layer/RoomLayers.h"
#include "Files/Sequence/SequenceInstance.h"
#include "Files/Sequence/SpriteSequence.h"
#include "Files/Sequence/TrackEval.h"
#include "Files/Sound/Audio_Voice.h"
#include "Files/Variable/GameClock.h"

namespace runner
{

namespace
{

// Where the element places its sequence: minus the origin, scaled, turned, then moved to the
// element's position on its layer; the identity when every part is neutral.
Matrix PlacementMatrix(const CSequence* sequence, const CLayerSequenceElement* element)
{
    // An element without a layer is placed as if its layer stood at 0, 0.
    const float layerX = element->layer != nullptr ? element->layer->x : 0.0f;
    const float layerY = element->layer != nullptr ? element->layer->y : 0.0f;
    // The usual unmoved element skips the rotation and three multiplications. The comparisons are
    // exact, so the slightest offset takes the full path.
    if (sequence->xorigin == 0.0f && sequence->yorigin == 0.0f && element->x == 0.0f &&
        element->y == 0.0f && element->angle == 0.0f && element->xscale == 1.0f &&
        element->yscale == 1.0f && layerX == 0.0f && layerY == 0.0f)
    {
        return kMatrixIdentity;
    }
    Matrix m = kMatrixIdentity;
    // The origin has to go first, so that scaling and turning pivot on it. With xorigin 10, xscale
    // 2, no angle and the element at x 100, a point at 15 becomes 5, then 10, then 110.
    m[12] = -sequence->xorigin;
    m[13] = -sequence->yorigin;
    Matrix scale = kMatrixIdentity;
    scale[0] = element->xscale;
    scale[5] = element->yscale;
    Matrix turn;
    Matrix_BuildRotationZ(turn, element->angle);
    Matrix place = kMatrixIdentity;
    place[12] = layerX + element->x;
    place[13] = layerY + element->y;
    Matrix a;
    Matrix_Multiply(a, m, scale);
    Matrix b;
    Matrix_Multiply(b, a, turn);
    Matrix_Multiply(a, b, place);
    return a;
}

// Advances one element by one step. The element is looked up by id, and one that is gone, is of
// another type or has no instance is passed over.
void UpdateElement(RoomLayerState* layers, int32_t elementId, double fps)
{
    CLayerElement* found = RoomLayers_FindElement(layers, elementId);
    if (found == nullptr || found->type != kLayerElementSequence)
    {
        return;
    }
    auto* element = static_cast<CLayerSequenceElement*>(found);
    CSequenceInstance* instance = SequenceInstance_Get(element->instanceId);
    if (instance == nullptr)
    {
        return;
    }
    instance->elementId = element->id;
    // Any dirty flag forces an evaluation even when paused or finished, though the head then does
    // not move. A paused instance that has not started also goes on, so that its track instances
    // and emitters get made.
    if (element->dirtyFlags == 0 && ((instance->paused && instance->started) || instance->finished))
    {
        return;
    }
    instance->wrapped = false;
    // Runs on the first pass only. Both -1 arguments mean no object filter and no replacement, and
    // the track instances go on the element's own layer.
    if (!instance->started)
    {
        if (CSequence* sequence = SequenceManager::GetSequence(instance->sequenceIndex))
        {
            SequenceEvalStack_Push(sequence);
            SequenceInstance_CreateTrackInstances(
                instance, sequence->tracks.first, -1, -1,
                element->layer != nullptr ? element->layer->id : -1);
            SequenceInstance_CreateAudioEmitters(instance, sequence->tracks.first);
            SequenceEvalStack_Pop();
        }
        instance->started = true;
    }
    CSequence* sequence = SequenceManager::GetSequence(instance->sequenceIndex);
    if (sequence == nullptr)
    {
        return;
    }
    SequenceEvalStack_Push(sequence);
    // Saved before the move, because the track evaluation needs both ends of the distance covered
    // in this step.
    instance->previousHead = instance->head;
    const bool moving = !instance->paused && !instance->finished;
    if (moving)
    {
        float step = sequence->playbackSpeed;
        // A speed of 30 per second at 60 frames per second moves the head 0.5 a step; with type 1
        // it would move 30.
        if (sequence->playbackSpeedType == 0)
        {
            step = static_cast<float>(static_cast<double>(sequence->playbackSpeed) / fps);
        }
        // The signs multiply: a speed scale of 2 with direction -1 and a step of 0.5 moves the
        // head by -1.
        instance->head += (instance->speedScale * instance->direction) * step;
    }
    bool finishedNow = false;
    bool wrappedNow = false;
    // Also called when the head did not move, so a head placed outside the sequence is brought
    // into range before the tracks are evaluated.
    Sequence_AdvanceHead(sequence, &instance->head, &instance->direction, &finishedNow,
                         &wrappedNow);
    instance->wrapped = wrappedNow;
    Matrix world = PlacementMatrix(sequence, element);
    Sequence_EvaluateTracks(element, sequence, instance, &instance->rootNode, instance, world,
                            nullptr, sequence->tracks.first, instance->head, instance->previousHead,
                            instance->direction, false);
    // Uses the state from before the move, so the final step into the end still delivers its
    // messages, while a forced evaluation of a paused instance queues nothing.
    if (moving)
    {
        Sequence_QueueMessageEvents(instance, sequence, element->id, fps);
        Sequence_QueueMomentEvents(instance, sequence, fps);
    }
    if (finishedNow)
    {
        // The game instances leave the sequence but are not destroyed. The sounds stop, while
        // their map entries and emitters remain.
        SequenceInstance_SetInstancesOwned(instance, false);
        for (auto& [path, entry] : instance->trackAudio)
        {
            Audio_StopSound(entry.voice);
            entry.voice = -1;
        }
    }
    // Assigned afresh on each evaluation, so a finished instance whose head was set back from the
    // end can play again.
    instance->finished = finishedNow;
    element->dirtyFlags = 0;
    SequenceEvalStack_Pop();
}

}  // namespace

void Sequence_UpdateAll(RoomLayerState* layers)
{
    if (layers == nullptr)
    {
        return;
    }
    // Messages and moments left from an earlier pass must not be delivered again.
    Sequence_ClearQueues();
    const double fps = g_gameClock.GetFPS();
    // Elements added during the pass are updated in it too.
    for (size_t i = 0; i < layers->sequenceElementIds.size(); ++i)
    {
        UpdateElement(layers, layers->sequenceElementIds[i], fps);
    }
    // Delivery waits until all elements are updated, so event code sees the final heads of this
    // step. Messages go out before moments.
    Sequence_DispatchMessageEvents();
    Sequence_DispatchMoments();
}

int32_t SequenceInstance_CreateForElement(int32_t sequenceIndex, float headPosition,
                                          float speedScale)
{
    CSequenceInstance* instance = SequenceInstance_Create();
    instance->sequenceIndex = sequenceIndex;
    instance->head = headPosition;
    instance->previousHead = headPosition;
    // With no such sequence the speed scale stays at its default of 1.
    if (Sequence_Exists(sequenceIndex))
    {
        instance->speedScale = speedScale;
    }
    // Create runs last, so its code already sees the head and speed scale.
    SequenceInstance_PerformEvent(instance, 0, 0);
    return instance->id;
}

void SequenceInstance_FreeForElement(int32_t id)
{
    // Clean Up needs the instance while it is still in the table. An id without an instance makes
    // the event call do nothing.
    SequenceInstance_PerformEvent(SequenceInstance_Get(id), 12, 0);
    SequenceInstance_Free(id);
}

void Sprite_DeliverBroadcasts()
{
    // The queue is emptied after delivery; the other way round the messages would be lost.
    Sprite_DispatchMessageEvents();
    Sprite_ClearMessageQueue();
}

}  // namespace runner
