/*
 * Runs the with statement: WithBegin turns the target into a fixed list of objects and sets self
 * to the first to run, WithNext moves self through the rest, and WithEnd frees the list and
 * restores self and other. WithState carries the saved pair, the list and the cursor between these
 * calls, so nested statements each need their own. GetFirstInstanceVariable is a separate path: it
 * reads one variable through a replaceable hook and turns a failure into an error message.
 */
#include "Files/Instance/WithStatement.h"

#include "Files/Code/RuntimeError.h"
#include "Files/Code/SlotAccess.h"
#include "Files/Code/VKObjectBase.h"
#include "Files/Instance/CInstance.h"
#include "Files/Instance/CInstanceIterator.h"
#include "Files/Instance/InstanceRegistry.h"
#include "Files/Object/CGameObject.h"
#include "Files/Object/RunningRoom.h"
#include "Platform/MemoryManager.h"

#include <vector>

namespace runner
{

namespace
{

bool Selectable(const CInstance* instance)
{
    return (instance->instanceFlags & (kInstanceDestroyed | kInstanceDeactivated)) == 0;
}

// A cleared list of entries; entry 0 is the end mark.
VKObjectBase** NewTargetList(int32_t entries)
{
    // The clearing matters: SingleTarget and ManyTargets do not write entry 0 and rely on it being
    // null.
    return static_cast<VKObjectBase**>(
        RUNNER_ALLOC_CLEAR(sizeof(VKObjectBase*) * static_cast<uint64_t>(entries)));
}

// A list holding only the end mark: the body runs once, for the target already in self.
int SingleTarget(WithState* state, VKObjectBase** self, VKObjectBase** other, VKObjectBase* target)
{
    // With one entry and cursor 1, the first WithNext lowers the cursor to 0, meets the null and
    // ends the loop.
    state->targets = NewTargetList(1);
    state->cursor = 1;
    *self = target;
    *other = state->savedSelf;
    return 1;
}

// Ends the list with the end mark followed by every target but the last; self := the last.
int ManyTargets(WithState* state, VKObjectBase** self, VKObjectBase** other,
                const std::vector<CInstance*>& targets)
{
    // targets must not be empty, since back() is taken; both callers return 0 before that. For A,
    // B, C the list is null, A, B with cursor 3 and self C; WithNext then gives B, then A, then
    // stops, so the last one gathered runs first.
    const auto n = static_cast<int32_t>(targets.size());
    state->targets = NewTargetList(n);
    for (int32_t i = 0; i + 1 < n; ++i)
    {
        state->targets[i + 1] = targets[static_cast<size_t>(i)];
    }
    state->cursor = n;
    *self = targets.back();
    *other = state->savedSelf;
    return n;
}

int AllTargets(WithState* state, VKObjectBase** self, VKObjectBase** other)
{
    // The targets are gathered before the body runs, so instances that it creates or moves in the
    // active list do not disturb the walk.
    std::vector<CInstance*> targets;
    if (const RoomInstances* room = g_runningRoom.Instances())
    {
        for (CInstance* at = room->active.first; at != nullptr; at = at->activeNext)
        {
            if (Selectable(at))
            {
                targets.push_back(at);
            }
        }
    }
    if (targets.empty())
    {
        return 0;
    }
    return ManyTargets(state, self, other, targets);
}

int ObjectTargets(WithState* state, VKObjectBase** self, VKObjectBase** other, int32_t index)
{
    CGameObject* object = FindGameObject(index);
    if (object == nullptr)
    {
        return 0;
    }
    // The with list gathers each instance once: the type's instances (with its descendants'),
    // then the pending object changes and activation changes of exactly this index.
    while (CInstance* linked = WithListFirst())
    {
        // The with list is shared, so links left from an earlier use would otherwise be taken as
        // targets.
        linked->UnlinkWithList();
    }
    for (auto* node = object->instancesWithDescendants.First(); node != nullptr; node = node->next)
    {
        if (Selectable(node->value))
        {
            node->value->LinkWithListOnce();
        }
    }
    for (const DeferredInstanceList* list : {&g_objectChangeList, &g_activationChangeList})
    {
        for (int32_t i = 0; i < list->Count(); ++i)
        {
            CInstance* instance = (*list)[i];
            // A waiting instance of a descendant type is not added here; it is a target only if
            // the type's own list already holds it.
            if (instance->objectIndex == index && Selectable(instance))
            {
                instance->LinkWithListOnce();
            }
        }
    }
    // Moving the links into a local vector leaves the shared list empty again, so a with statement
    // inside the body can gather its own targets.
    std::vector<CInstance*> targets;
    while (CInstance* linked = WithListFirst())
    {
        targets.push_back(linked);
        linked->UnlinkWithList();
    }
    if (targets.empty())
    {
        return 0;
    }
    return ManyTargets(state, self, other, targets);
}

// Returns the number of targets, 0 for none, or -1 for the ids -4, -5 and -7. With 0 or -1 the
// state keeps its null list, and self and other are not changed.
int NumericTarget(WithState* state, VKObjectBase** self, VKObjectBase** other, int32_t n)
{
    switch (n)
    {
        case -1:
        case -6:
            // Self stays as it is and other becomes the same object, since SingleTarget sets other
            // to the saved self.
            return SingleTarget(state, self, other, *self);
        case -2:
            // The pair is swapped: self becomes the surrounding other, and other the surrounding
            // self.
            return SingleTarget(state, self, other, state->savedOther);
        case -3:
            return AllTargets(state, self, other);
        case -4:
        case -5:
        case -7:
            return -1;
        default:
            break;
    }
    if (n < 0)
    {
        // -9 and every other negative id name no instance or struct.
        return 0;
    }
    // Numbers from 0 to just below kFirstInstanceId are object indexes; from there on they are
    // instance ids. g_lastInstanceId starts one below that limit, so the two ranges do not
    // overlap.
    if (n < kFirstInstanceId)
    {
        return ObjectTargets(state, self, other, n);
    }
    CInstance* instance = g_instanceMap.Find(n);
    if (instance == nullptr || !Selectable(instance))
    {
        return 0;
    }
    return SingleTarget(state, self, other, instance);
}

// The first selectable object decides the result: if it lacks the variable, the read fails and
// later objects are not tried. Objects that are not instances skip the flag test.
bool PlaceholderFindFirstInstanceVariable(int32_t target, int32_t id, int32_t index, RValue* out,
                                          bool* foundInstance)
{
    CInstanceIterator iterator;
    iterator.Init(target, g_currentSelf, nullptr, false);
    for (VKObjectBase* at = iterator.CurrentObject(); at != nullptr;
         iterator.Next(), at = iterator.CurrentObject())
    {
        if (at->objectKind == kObjectKindInstance && !Selectable(static_cast<CInstance*>(at)))
        {
            continue;
        }
        *foundInstance = true;
        RValue* slot = at->FindProperty(id);
        if (slot == nullptr || GetValueKind(slot) == kKindUnset)
        {
            return false;
        }
        if (index == kNoArrayIndex)
        {
            AssignValue(out, slot);
            return true;
        }
        // A pending index error makes the read fail and is left set, so that
        // GetFirstInstanceVariable can report it.
        return GetValueAtIndex(out, slot, at, index, false, false) && !ArrayIndexError.pending;
    }
    return false;
}

}  // namespace

FindFirstInstanceVariableHook g_findFirstInstanceVariable = PlaceholderFindFirstInstanceVariable;

int WithBegin(WithState* state, VKObjectBase** self, VKObjectBase** other, const RValue* target)
{
    // Saved before self and other change, because the target helpers set other from savedSelf and
    // WithEnd restores both.
    state->savedSelf = *self;
    state->savedOther = *other;
    state->targets = nullptr;
    state->cursor = 0;
    switch (GetValueKind(target))
    {
        case kKindReal:
        case kKindString:
        case kKindInt32:
        case kKindInt64:
        case kKindBool:
            // Numbers, bools and strings all go through one int32 conversion, so a real 3.0
            // selects object index 3.
            return NumericTarget(state, self, other, ValueToInt32(target));
        case kKindObject:
            // A struct or instance value without object selects nothing.
            if (target->obj == nullptr)
            {
                return 0;
            }
            return SingleTarget(state, self, other, target->obj);
        default:
            ReportRuntimeError("invalid with reference");
            return 0;
    }
}

bool WithNext(WithState* state, VKObjectBase** self)
{
    // The null test covers a WithBegin that found no targets. When the loop ends, self still holds
    // the last target until WithEnd restores it.
    if (state->targets == nullptr || state->cursor <= 0)
    {
        return false;
    }
    --state->cursor;
    VKObjectBase* next = state->targets[state->cursor];
    if (next == nullptr)
    {
        return false;
    }
    *self = next;
    return true;
}

void WithEnd(WithState* state, VKObjectBase** self, VKObjectBase** other)
{
    RUNNER_FREE(state->targets);
    state->targets = nullptr;
    state->cursor = 0;
    *self = state->savedSelf;
    *other = state->savedOther;
}

void GetFirstInstanceVariable(int32_t target, int32_t id, int32_t index, RValue* out)
{
    // A pending error from an earlier read must be cleared, or a failure for another reason would
    // be reported as a bad index.
    ArrayIndexError.pending = false;
    bool foundInstance = false;
    if (g_findFirstInstanceVariable(target, id, index, out, &foundInstance))
    {
        return;
    }
    // Tested before the general messages because the record holds the failing index and length. It
    // is copied and its flag cleared before the report, so the error does not stay pending.
    if (ArrayIndexError.pending)
    {
        const ArrayIndexErrorRecord pending = ArrayIndexError;
        ArrayIndexError.pending = false;
        ReportRuntimeError("Variable Index [%d] out of range [%d] - %d.%d(%d,%d)", pending.index,
                           pending.length, target, id, id, index);
        return;
    }
    if (!foundInstance)
    {
        ReportRuntimeError("Unable to find any instance for object index '%d' name '%s'", target,
                           Object_GetName(target));
        return;
    }
    int32_t shown = target;
    // For self the message shows the instance's id in place of the selector; an object that is not
    // an instance has no id, so the selector is shown.
    if (target == kSelectSelf && g_currentSelf != nullptr &&
        g_currentSelf->objectKind == kObjectKindInstance)
    {
        shown = static_cast<CInstance*>(g_currentSelf)->id;
    }
    ReportRuntimeError("Variable Get %d (%d, %d)", shown, id, index);
}

void WithStatement_FillCodeServices()
{
    g_codeServices.withBegin = &WithBegin;
}

}  // namespace runner
