// The cores of the instance built-ins that run events: instance_create_depth,
// instance_create_layer, instance_copy, instance_destroy and instance_change.
#include "Files/Code/RuntimeError.h"
#include "Files/Instance/CInstance.h"
#include "Files/Instance/EventDispatch.h"
#include "Files/Instance/InstanceRegistry.h"
#include "Files/Instance/InstanceRoomHooks.h"
#include "Files/Object/CGameObject.h"
#include "Files/Object/RunningRoom.h"
#include "Platform/Console.h"
#include "Platform/ServiceCheck.h"

namespace runner
{

// Creates, copies, destroys and changes instances, and runs the matching events in a fixed order.
// Creation checks the room and object type, lets the room's hooks make the instance, then runs
// PreCreate and Create. Copying builds the instance here and hands it to the room before its
// events. Destroying runs the closing events and marks the instance without freeing it, and
// changing runs the old type's closing events and then the new type's opening ones.
InstanceRoomHooks g_instanceRoomHooks;

std::string InstanceRoomHooks_Missing()
{
    ServiceCheck check("the instance creation's");
    SERVICE_NEED_LIST(check, INSTANCE_ROOM_HOOKS_ENTRIES, g_instanceRoomHooks);
    return check.Line();
}

namespace
{

// Steps shared by every form once the room has made the instance: the sequence owner, then
// PreCreate and Create.
CInstance* FinishCreation(CInstance* instance, CSequenceInstance* owner)
{
    // The hook's result is passed in unchecked, so this is where a null one ends, with no event
    // run.
    if (instance == nullptr)
    {
        return nullptr;
    }
    // Set before the events, so that the handlers already find the owning sequence.
    if (owner != nullptr)
    {
        instance->instanceFlags |= kInstanceMadeBySequence | kInstanceInSequence;
        instance->owningSequence = owner;
    }
    // The instance is both self and other. It must still exist after the handlers, as its flags
    // are written below; a handler that calls Destroy only marks it.
    PerformInstanceEvent(instance, instance, kEventPreCreate, 0);
    PerformInstanceEvent(instance, instance, kEventCreate, 0);
    instance->instanceFlags |= kInstanceCreated;
    return instance;
}

// Every create form asks this first, so a bad object index is reported before any layer is looked
// up. No running room fails silently, while an unknown object raises a runtime error.
bool CanCreate(int32_t objectIndex)
{
    if (g_runningRoom == nullptr)
    {
        return false;
    }
    if (!Object_Exists(objectIndex))
    {
        ReportRuntimeError("Creating instance for non-existing object: %d", objectIndex);
        return false;
    }
    return true;
}

// The callers have already ruled out a null layer. Note that the hook takes the position and layer
// first and the object index last.
CInstance* CreateOnLayer(int32_t objectIndex, float x, float y, CRoomLayer* layer,
                         CSequenceInstance* owner)
{
    return FinishCreation(
        SERVICE_CALL(g_instanceRoomHooks, createOnLayer, x, y, layer, objectIndex), owner);
}

}  // namespace

// The hook takes the depth as a float, which holds whole numbers exactly only up to 16777216
// either way; 16777217 arrives as 16777216.
CInstance* Instance_CreateDepth(int32_t objectIndex, float x, float y, int32_t depth,
                                CSequenceInstance* owner)
{
    if (!CanCreate(objectIndex))
    {
        return nullptr;
    }
    return FinishCreation(SERVICE_CALL(g_instanceRoomHooks, createAtDepth, x, y,
                                       static_cast<float>(depth), objectIndex),
                          owner);
}

CInstance* Instance_CreateLayer(int32_t objectIndex, float x, float y, int32_t layerId,
                                CSequenceInstance* owner)
{
    if (!CanCreate(objectIndex))
    {
        return nullptr;
    }
    CRoomLayer* layer = SERVICE_CALL(g_instanceRoomHooks, findLayer, layerId);
    if (layer == nullptr)
    {
        // An unknown id only writes to the console and returns null, whereas the form by name
        // raises a runtime error.
        GetDebugConsole().Output("Specified layer does not exist\n");
        return nullptr;
    }
    return CreateOnLayer(objectIndex, x, y, layer, owner);
}

CInstance* Instance_CreateLayerByName(int32_t objectIndex, float x, float y, const char* layerName,
                                      CSequenceInstance* owner)
{
    if (!CanCreate(objectIndex))
    {
        return nullptr;
    }
    // A null name is replaced by empty text both here and in the message, so neither the hook nor
    // %s receives null.
    CRoomLayer* layer =
        SERVICE_CALL(g_instanceRoomHooks, findLayerByName, layerName != nullptr ? layerName : "");
    if (layer == nullptr)
    {
        ReportRuntimeError("instance_create_layer :: specified layer \"%s\" does not exist",
                           layerName != nullptr ? layerName : "");
        return nullptr;
    }
    return CreateOnLayer(objectIndex, x, y, layer, owner);
}

// Returns the new id, or -1 when nothing was made. The hook is tested up front because otherwise
// an id would be used up and an instance allocated with no room to take it.
int32_t Instance_Copy(CInstance* source, bool performEvents)
{
    if (g_runningRoom == nullptr || source == nullptr ||
        !SERVICE_FILLED(g_instanceRoomHooks, addInstance))
    {
        return -1;
    }
    const int32_t newId = ++g_lastInstanceId;
    // Instances belong to the room, which deletes them (or leaves them to the collector).
    auto* copy = new CInstance(source->x, source->y, newId, source->objectIndex, true);
    copy->CopyFrom(source, true);
    // Set again after CopyFrom, so the copy has its own id whatever was copied from the source.
    copy->id = newId;
    // The copy starts off any layer, even when the source is on one; this comes before the room
    // receives it.
    copy->instanceFlags &= ~kInstanceOnLayer;
    // Handed over before the events, so the handlers run on an instance the room has already been
    // given.
    SERVICE_CALL(g_instanceRoomHooks, addInstance, copy);
    if (performEvents)
    {
        PerformInstanceEvent(copy, copy, kEventPreCreate, 0);
        PerformInstanceEvent(copy, copy, kEventCreate, 0);
        copy->instanceFlags |= kInstanceCreated;
    }
    return newId;
}

void CInstance::Destroy()
{
    if (objectKind != kObjectKindInstance)
    {
        ReportRuntimeError("not an instance");
        return;
    }
    if ((instanceFlags & kInstanceDestroyEventsDone) != 0)
    {
        return;
    }
    // Set before the events, so a handler that destroys its own instance again returns at the test
    // above instead of running the events a second time. It also keeps the count below to one per
    // instance.
    instanceFlags |= kInstanceDestroyEventsDone;
    PerformInstanceEvent(this, this, kEventDestroy, 0);
    PerformInstanceEvent(this, this, kEventCleanUp, 0);
    // Set only after both events, so the handlers still run on an instance this call has not yet
    // marked destroyed.
    instanceFlags |= kInstanceDestroyed;
    ++g_destroyedInstanceCount;
    // Asked after the events, since a handler may have changed the state; only the array that
    // matches the state now is marked stale.
    if (IsDeactivated())
    {
        g_deactivatedArrayStale = true;
    }
    else
    {
        g_activeArrayStale = true;
    }
}

void Instance_Change(VKObjectBase* self, int32_t newObjectIndex, bool performEvents)
{
    if (!Object_Exists(newObjectIndex))
    {
        ReportRuntimeError("Asking to change into non-existing object: %d", newObjectIndex);
        return;
    }
    // The kind test is what makes the cast to CInstance below valid.
    if (self == nullptr || self->objectKind != kObjectKindInstance)
    {
        ReportRuntimeError("not an instance");
        return;
    }
    auto* instance = static_cast<CInstance*>(self);
    // Changing to the same type does nothing, so not even the events run when they were asked for.
    if (newObjectIndex == instance->objectIndex)
    {
        return;
    }
    // Skipped when the closing events have begun or are done, for example when a Destroy handler
    // changes its own instance. The flag is not set here, so a later Destroy still runs the new
    // type's events.
    if (performEvents && (instance->instanceFlags & kInstanceDestroyEventsDone) == 0)
    {
        PerformInstanceEvent(instance, instance, kEventDestroy, 0);
        PerformInstanceEvent(instance, instance, kEventCleanUp, 0);
    }
    // Events run for the instance's current object type, so this call must stand between the two
    // pairs: the old type's handlers before it, the new type's after.
    instance->ChangeObject(newObjectIndex);
    if (performEvents)
    {
        PerformInstanceEvent(instance, instance, kEventPreCreate, 0);
        PerformInstanceEvent(instance, instance, kEventCreate, 0);
    }
}

}  // namespace runner
