/*
 * Finds the instances that a selector picks, by walking the room, object, deferred and id
 * structures. A visitor receives each instance with its destroyed and deactivated flags and
 * returns false to stop; instances in those states are passed on, not filtered out.
 * Instance_InstallSelection plugs in both the selection source and the first-instance read that
 * GetFirstInstanceVariable calls, and Instance_RemoveSelection undoes each of them only if it is
 * still in place.
 */
#include "Files/Instance/InstanceSelection.h"

#include "Files/Code/VKObjectBase.h"
#include "Files/Code/VariableAccess.h"
#include "Files/Instance/CInstance.h"
#include "Files/Instance/InstanceRegistry.h"
#include "Files/Instance/WithStatement.h"
#include "Files/Object/CGameObject.h"
#include "Files/Object/RunningRoom.h"

#include <vector>

namespace runner
{

namespace
{

InstanceRegistrySelection s_selection;
// The hook that was in place before installation; null until Instance_InstallSelection has run.
FindFirstInstanceVariableHook s_savedFirstInstanceHook = nullptr;

uint32_t SelectionFlags(const CInstance* instance)
{
    uint32_t flags = 0;
    if ((instance->instanceFlags & kInstanceDestroyed) != 0)
    {
        flags |= kSelectionFlagDestroyed;
    }
    if ((instance->instanceFlags & kInstanceDeactivated) != 0)
    {
        flags |= kSelectionFlagDeactivated;
    }
    return flags;
}

// An equal object index matches in either mode; the parent chain is asked only for Ancestry. An
// instance without an object can match by its index alone.
bool Matches(const CInstance* instance, int32_t objectIndex, SelectionMatch match)
{
    if (instance->objectIndex == objectIndex)
    {
        return true;
    }
    return match == SelectionMatch::Ancestry && instance->object != nullptr &&
           instance->object->InheritsFrom(objectIndex);
}

// Visits a deferred list; a copy of its entries is walked, so a visitor may change the list.
void VisitDeferred(const DeferredInstanceList& list, int32_t objectIndex, SelectionMatch match,
                   SelectionVisitor& visitor)
{
    // Only the pointers are copied. Flags are read when an entry's turn comes, so an instance that
    // an earlier visit marked destroyed is reported as destroyed.
    std::vector<CInstance*> entries;
    entries.reserve(static_cast<size_t>(list.Count()));
    for (int32_t i = 0; i < list.Count(); ++i)
    {
        entries.push_back(list[i]);
    }
    for (CInstance* instance : entries)
    {
        if (Matches(instance, objectIndex, match) &&
            !visitor.Visit(instance, SelectionFlags(instance)))
        {
            return;
        }
    }
}

}  // namespace

bool InstanceRegistrySelection::HasCurrentRoom()
{
    return g_runningRoom != nullptr;
}

void InstanceRegistrySelection::VisitInstances(SelectionList list, int32_t objectIndex,
                                               SelectionMatch match, SelectionVisitor& visitor)
{
    switch (list)
    {
        case SelectionList::RoomActive:
        {
            // objectIndex and match play no part in this case: the whole active list is visited.
            const RoomInstances* room = g_runningRoom.Instances();
            if (room == nullptr)
            {
                return;
            }
            // The successor is taken first: a visitor's write may move the instance.
            for (CInstance* at = room->active.first; at != nullptr;)
            {
                CInstance* next = at->activeNext;
                if (!visitor.Visit(at, SelectionFlags(at)))
                {
                    return;
                }
                at = next;
            }
            return;
        }
        case SelectionList::Object:
        {
            const CGameObject* object = FindGameObject(objectIndex);
            if (object == nullptr)
            {
                return;
            }
            // The list already includes descendants, so match is not consulted. The next node is
            // taken before the visit because the visitor may unlink this one.
            for (auto* node = object->instancesWithDescendants.First(); node != nullptr;)
            {
                auto* next = node->next;
                if (node->value != nullptr &&
                    !visitor.Visit(node->value, SelectionFlags(node->value)))
                {
                    return;
                }
                node = next;
            }
            return;
        }
        case SelectionList::InstanceChange:
            // The deferred lists are not kept per object type, so this case and the next filter by
            // objectIndex and match.
            VisitDeferred(g_objectChangeList, objectIndex, match, visitor);
            return;
        case SelectionList::ActivationChange:
            VisitDeferred(g_activationChangeList, objectIndex, match, visitor);
            return;
    }
}

// An unknown id gives null and zero flags. A destroyed or deactivated instance still in the map is
// returned, with its flags set.
VKObjectBase* InstanceRegistrySelection::FindInstanceById(int32_t id, uint32_t* flags)
{
    CInstance* instance = g_instanceMap.Find(id);
    *flags = instance != nullptr ? SelectionFlags(instance) : 0;
    return instance;
}

int32_t InstanceRegistrySelection::InstanceId(VKObjectBase* instance)
{
    // The kind is checked before the cast, since a VKObjectBase need not be an instance and then
    // has no id to read.
    if (instance == nullptr || instance->objectKind != kObjectKindInstance)
    {
        return kSelectorSelf;
    }
    return static_cast<CInstance*>(instance)->id;
}

const char* InstanceRegistrySelection::ObjectName(int32_t objectIndex)
{
    const CGameObject* object = FindGameObject(objectIndex);
    return object != nullptr ? object->GetName() : nullptr;
}

const char* InstanceRegistrySelection::InstanceObjectName(VKObjectBase* instance)
{
    if (instance == nullptr || instance->objectKind != kObjectKindInstance)
    {
        return nullptr;
    }
    const CGameObject* object = static_cast<CInstance*>(instance)->object;
    return object != nullptr ? object->GetName() : nullptr;
}

// foundInstance lets the caller choose its error message. It is left untouched for other, noone or
// a missing self, so GetFirstInstanceVariable, which starts it at false, reports that no instance
// was found. True together with a false result means that the variable or its index was the
// problem.
bool Instance_FindFirstInstanceVariable(int32_t target, int32_t id, int32_t index, RValue* out,
                                        bool* foundInstance)
{
    bool read = false;
    if (target == kSelectorSelf || target == kSelectorGlobal)
    {
        VKObjectBase* object = target == kSelectorSelf ? g_currentSelf : g_globalObject;
        if (object == nullptr)
        {
            return false;
        }
        *foundInstance = true;
        read = GetObjectVariable(object, id, index, out, false, false);
    }
    else if (target == kSelectorOther || target == kSelectorNoone)
    {
        return false;
    }
    else
    {
        read = FindFirstInstanceVariable(target, id, index, out, false, false);
        *foundInstance = !g_variableNotFound;
    }
    // The kind of out is looked at only after a successful read, so a failed read may leave out
    // unfilled.
    return read && GetValueKind(out) != kKindUnset;
}

void Instance_InstallSelection()
{
    // A second install must not save this hook as the previous one, or removal would put it back
    // and never take it out.
    if (g_findFirstInstanceVariable != &Instance_FindFirstInstanceVariable)
    {
        s_savedFirstInstanceHook = g_findFirstInstanceVariable;
    }
    SetInstanceSelectionSource(&s_selection);
    g_findFirstInstanceVariable = &Instance_FindFirstInstanceVariable;
}

void Instance_RemoveSelection()
{
    if (GetInstanceSelectionSource() == &s_selection)
    {
        SetInstanceSelectionSource(nullptr);
    }
    // A hook set by other code after installation stays in place. Without an earlier saved hook
    // there is nothing to restore.
    if (g_findFirstInstanceVariable == &Instance_FindFirstInstanceVariable &&
        s_savedFirstInstanceHook != nullptr)
    {
        g_findFirstInstanceVariable = s_savedFirstInstanceHook;
    }
}

}  // namespace runner
