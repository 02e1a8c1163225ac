/*
 * Runs one collision pass in two stages: it first empties the collision-event list and searches
 * the tree around each instance to collect pairs, then raises the events of the collected pairs.
 * Event code can move or deactivate instances, so it runs only after the last search of the pass.
 * Both stages share the single PassState, which also reaches the search callback as its user
 * pointer and names there the instance being searched for.
 */
#include "Files/Motion/CollisionPass.h"

#include "Files/Instance/CInstance.h"
#include "Files/Instance/EventDispatch.h"
#include "Files/Motion/CollisionTree.h"
#include "Files/Motion/InstanceBounds.h"
#include "Files/Object/CGameObject.h"

#include <utility>
#include <vector>

namespace runner
{

namespace
{

struct PassState
{
    std::vector<std::pair<CInstance*, CInstance*>> pairs;
    std::vector<CInstance*> again;  // animated precise masks, queried next pass as well
    CInstance* querying = nullptr;
    int32_t pass = 0;
    int32_t tests = 0;
    int32_t pairCount = 0;
    int32_t lastTests = 0;
    int32_t lastPairs = 0;
};

PassState& State()
{
    static PassState state;
    if (state.pairs.capacity() == 0)
    {
        state.pairs.reserve(32);
    }
    return state;
}

bool HasCollisionEvent(const CInstance* self, const CInstance* with)
{
    return self->object != nullptr && self->object->GetEvent(kEventCollision, with->objectIndex);
}

bool KeepPair(CInstance* item, void* user)
{
    auto& state = *static_cast<PassState*>(user);
    CInstance* self = state.querying;
    ++state.tests;
    // The stamp marks instances that have already searched in this pass. If A searches first, (A,
    // B) is kept; when B searches later it finds A stamped and skips it.
    if (item == self || item->collisionPassStamp == state.pass)
    {
        return true;
    }
    if (HasCollisionEvent(self, item) || HasCollisionEvent(item, self))
    {
        state.pairs.emplace_back(self, item);
    }
    return true;
}

void MoveBack(CInstance* instance)
{
    instance->SetPosition(instance->xPrevious, instance->yPrevious);
    // The path position goes back too, so the StepPath after the events does not start from the
    // position already advanced.
    if (instance->pathTimeline != nullptr)
    {
        instance->SetPathPosition(instance->pathTimeline->pathPositionPrevious);
    }
}

bool IsSolid(const CInstance* instance)
{
    return (instance->instanceFlags & kInstanceSolid) != 0;
}

}  // namespace

void ProcessCollisionEvents()
{
    PassState& state = State();
    state.pairs.clear();
    state.again.clear();
    if (CollisionTree_Get() != nullptr)
    {
        CollisionTree_FlushDirty();
        while (CInstance* self = CollisionEventList_PopFront())
        {
            if (self->IsDestroyed() || self->IsDeactivated())
            {
                continue;
            }
            state.querying = self;
            CollisionTree_SearchBox(InstanceBox(self), &KeepPair, &state);
            SpriteInfo sprite;
            if ((self->instanceFlags & kInstancePrecise) != 0 && GetMaskSprite(self, &sprite) &&
                sprite.frameCount > 1)
            {
                // Held aside until the list is empty: pushed back now, the instance would be
                // popped again at once and the loop would not end.
                state.again.push_back(self);
            }
            self->collisionPassStamp = state.pass;
        }
        state.querying = nullptr;
    }
    ++state.pass;
    state.lastTests = state.tests;
    state.tests = 0;
    state.pairCount = 0;
    // Needed when there is no tree, as the loop above has then not drained the list.
    CollisionEventList_Clear();
    // An animated precise mask can start or stop touching without moving.
    for (CInstance* instance : state.again)
    {
        CollisionEventList_PushFront(instance);
    }

    for (size_t i = 0; i < state.pairs.size(); ++i)
    {
        CInstance* q = state.pairs[i].first;
        CInstance* p = state.pairs[i].second;
        // Tested afresh, because the events of earlier pairs may have moved or deactivated either
        // instance.
        if (!q->CollisionInstance(p, false) || q->IsDeactivated() || p->IsDeactivated())
        {
            continue;
        }
        ++state.pairCount;
        // A lasting contact raises the events again next step.
        p->QueueCollisionEvents();
        if (IsSolid(q) || IsSolid(p))
        {
            MoveBack(q);
            MoveBack(p);
        }
        PerformInstanceEvent(q, p, kEventCollision, p->objectIndex);
        PerformInstanceEvent(p, q, kEventCollision, q->objectIndex);
        if (!IsSolid(q) && !IsSolid(p))
        {
            continue;
        }
        q->StepPath();
        p->StepPath();
        // Example without a path: previous x 10, x 14 and hspeed 4 put the instance at 10 during
        // the events and at 14 again here; an event that sets hspeed to 0 leaves it at 10.
        q->SetPosition(q->x + q->hspeed, q->y + q->vspeed);
        p->SetPosition(p->x + p->hspeed, p->y + p->vspeed);
        // The boxes are not recomputed for this test: unless an event recomputed them, they
        // still hold the places where the pair met, so the pair goes back again.
        if (q->CollisionInstance(p, false))
        {
            MoveBack(q);
            MoveBack(p);
        }
    }
    state.lastPairs = state.pairCount;
}

CollisionPassStats GetCollisionPassStats()
{
    const PassState& state = State();
    // Called from inside a collision event, this gives the running pass's tests but the pass
    // before's pairs, which are stored last.
    return {state.pass, state.lastTests, state.lastPairs};
}

}  // namespace runner
