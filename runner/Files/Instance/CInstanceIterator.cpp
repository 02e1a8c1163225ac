/*
 * Walks the instances a selector names as a small state machine. Init picks the starting stage and
 * its cursor, CurrentObject finds the match at or after that cursor, and Next steps past it. For
 * an object type the stages run in ascending order, and CurrentObject itself moves from one
 * pending list to the next when no match is left. Reading the current object therefore changes the
 * iterator, and the filters of the later stages are applied there and not in Next.
 */
#include "Files/Instance/CInstanceIterator.h"

#include "Files/Code/VariableAccess.h"
#include "Files/Instance/CInstance.h"
#include "Files/Instance/InstanceRegistry.h"
#include "Files/Object/CGameObject.h"
#include "Files/Object/RunningRoom.h"

namespace runner
{

void CInstanceIterator::Init(int32_t targetId, VKObjectBase* self, VKObjectBase* other,
                             bool includeDeactivated)
{
    // Every cursor is reset, so one iterator can be used for several walks. The single stage with
    // a null single_ is an empty walk.
    node_ = nullptr;
    activeCursor_ = nullptr;
    deactivatedCursor_ = nullptr;
    object_ = nullptr;
    single_ = nullptr;
    target_ = targetId;
    stage_ = kStageSingle;
    index_ = 0;
    includeDeactivated_ = includeDeactivated;
    deactivatedStarted_ = false;
    switch (targetId)
    {
        case kSelectSelf:
            single_ = self;
            return;
        case kSelectOther:
            single_ = other;
            return;
        case kSelectAll:
            stage_ = kStageAll;
            activeCursor_ = g_runningRoom.Instances() != nullptr
                                ? g_runningRoom.Instances()->active.first
                                : nullptr;
            return;
        case kSelectGlobal:
            single_ = g_globalObject;
            return;
        default:
            break;
    }
    if (targetId >= kFirstInstanceId)
    {
        single_ = g_instanceMap.Find(targetId);
        return;
    }
    object_ = FindGameObject(targetId);
    if (object_ == nullptr)
    {
        stage_ = kStageDone;
        return;
    }
    node_ = object_->instancesWithDescendants.First();
    // With no linked instance the walk must start at the pending changes: the object stage with a
    // null node would return null, which callers take as the end.
    stage_ = node_ != nullptr ? kStageObject : kStageObjectChanges;
}

VKObjectBase* CInstanceIterator::CurrentObject()
{
    switch (stage_)
    {
        case kStageAll:
            return activeCursor_;
        case kStageSingle:
            return single_;
        case kStageObject:
            return node_ != nullptr ? node_->value : nullptr;
        default:
            break;
    }
    if (stage_ == kStageObjectChanges)
    {
        // The index stays on the match until Next. With matches at 1 and 3 in a list of four, this
        // stops at 1, Next makes it 2, the following call stops at 3, and after that the index
        // runs out and goes back to 0 for the next list.
        for (; index_ < g_objectChangeList.Count(); ++index_)
        {
            if (g_objectChangeList[index_]->objectIndex == target_)
            {
                return g_objectChangeList[index_];
            }
        }
        index_ = 0;
        stage_ = kStageActivationChanges;
    }
    if (stage_ == kStageActivationChanges)
    {
        for (; index_ < g_activationChangeList.Count(); ++index_)
        {
            CInstance* instance = g_activationChangeList[index_];
            if (instance->objectIndex == target_ &&
                (instance->instanceFlags & kInstanceInDeactivatedList) != 0)
            {
                return instance;
            }
        }
        index_ = 0;
        stage_ = kStageDeactivated;
    }
    if (stage_ == kStageDeactivated)
    {
        if (!includeDeactivated_ || g_runningRoom == nullptr)
        {
            return nullptr;
        }
        // The flag tells a cursor not yet set from one that has run off the end. Without it, the
        // null after the last instance would start the list again and the loop would not finish.
        if (!deactivatedStarted_)
        {
            deactivatedStarted_ = true;
            deactivatedCursor_ = g_runningRoom.Instances()->deactivated.first;
        }
        for (; deactivatedCursor_ != nullptr; deactivatedCursor_ = deactivatedCursor_->activeNext)
        {
            const CInstance* instance = deactivatedCursor_;
            // This list mixes object types, so each instance is tested here, and an unbound one
            // has no object to ask for its ancestors.
            if (instance->objectIndex == target_ ||
                (instance->object != nullptr && instance->object->InheritsFrom(target_)))
            {
                return deactivatedCursor_;
            }
        }
    }
    return nullptr;
}

CInstance* CInstanceIterator::Current()
{
    // A self or other that is a struct gives null here, so a loop on Current ends at once, while
    // CurrentObject still returns it.
    VKObjectBase* current = CurrentObject();
    return current != nullptr && current->objectKind == kObjectKindInstance
               ? static_cast<CInstance*>(current)
               : nullptr;
}

void CInstanceIterator::Next()
{
    switch (stage_)
    {
        case kStageAll:
            if (activeCursor_ != nullptr)
            {
                // The link is read only now, so the current instance must still exist and be in
                // its list when Next is called.
                activeCursor_ = activeCursor_->activeNext;
            }
            return;
        case kStageSingle:
            single_ = nullptr;
            return;
        case kStageObject:
            node_ = node_ != nullptr ? node_->next : nullptr;
            if (node_ == nullptr || node_->value == nullptr)
            {
                stage_ = kStageObjectChanges;
                index_ = 0;
            }
            return;
        case kStageObjectChanges:
        case kStageActivationChanges:
        {
            const DeferredInstanceList& list =
                stage_ == kStageObjectChanges ? g_objectChangeList : g_activationChangeList;
            if (index_ < list.Count())
            {
                ++index_;
            }
            else
            {
                // Relies on the stage constants being consecutive: 1 becomes 2, and 2 becomes 3.
                ++stage_;
                index_ = 0;
            }
            return;
        }
        case kStageDeactivated:
            if (deactivatedCursor_ != nullptr)
            {
                deactivatedCursor_ = deactivatedCursor_->activeNext;
            }
            return;
        default:
            return;
    }
}

}  // namespace runner
