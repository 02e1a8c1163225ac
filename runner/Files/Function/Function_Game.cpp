// The instance built-ins (instance_*, position_change, position_destroy), their direct entries,
// the two instance snapshots and the registration of every game built-in.
#include "Files/Function/Function_Game.h"

#include "Files/Code/BuiltinArgs.h"
#include "Files/Code/BuiltinFunction.h"
#include "Files/Code/FunctionResults.h"
#include "Files/Code/RuntimeError.h"
#include "Files/Function/Function_GameInternal.h"
#include "Files/Instance/EventDispatch.h"
#include "Files/Instance/InstanceRegistry.h"
#include "Files/Motion/InstanceQueries.h"
#include "Files/Object/CGameObject.h"
#include "Files/Room/CGameRoom.h"
#include "Files/Sprite/Sprite_Main.h"

namespace runner
{

// Turns self into an instance by its kind tag. static_cast checks nothing at run time, so the tag
// has to be tested first. A null or non-instance self raises an error and returns null, and
// callers must handle that null because the report can return.
CInstance* GameSelfInstance(VKObjectBase* self)
{
    if (self != nullptr && self->objectKind == kObjectKindInstance)
    {
        return static_cast<CInstance*>(self);
    }
    ReportRuntimeError("current self is not an instance");
    return nullptr;
}

void SetInstanceResult(RValue* result, const CInstance* instance)
{
    // No instance becomes kSelectNoone, the value scripts compare against.
    SetRealResult(result, instance != nullptr ? instance->id : kSelectNoone);
}

// ---- Snapshots ------------------------------------------------------------------------------

namespace
{

// The snapshots start with room for 32 entries; the vectors double as they grow.
constexpr size_t kSnapshotCapacity = 32;

// Both snapshots are handed out by reference and refilled in place, so a caller that keeps the
// reference sees its contents change at the next rebuild.
std::vector<CInstance*> g_activeSnapshot;
std::vector<CInstance*> g_deactivatedSnapshot;

// The visitor runs before the push and cannot veto it: an instance whose state it changes is still
// appended.
void Append(std::vector<CInstance*>& snapshot, CInstance* instance, InstanceVisitor visitor)
{
    if (visitor != nullptr)
    {
        visitor(instance);
    }
    snapshot.push_back(instance);
}

// Starts a rebuild: false (keep the cached array) when nothing changed and no visitor is
// given, or when no room runs.
bool BeginRebuild(std::vector<CInstance*>& snapshot, bool& stale, InstanceVisitor visitor)
{
    // The capacity is 0 only until the first reserve, since clear() keeps the storage.
    if (snapshot.capacity() == 0)
    {
        snapshot.reserve(kSnapshotCapacity);
    }
    // A visitor forces the walk even when the cache is fresh, because it has to be called for the
    // entries. Without a running room neither the array nor its flag is touched, so a pending
    // rebuild stays pending until a room runs.
    if ((!stale && visitor == nullptr) || g_runningRoom == nullptr)
    {
        return false;
    }
    snapshot.clear();
    // Lowered before the walk and not after it, so a state change made by a visitor can raise the
    // flag again and the next call rebuilds.
    stale = false;
    return true;
}

}  // namespace

const std::vector<CInstance*>& Game_GetActiveInstances(InstanceVisitor visitor)
{
    if (!BeginRebuild(g_activeSnapshot, g_activeArrayStale, visitor))
    {
        return g_activeSnapshot;
    }
    // The list can still link instances that were destroyed or deactivated this step, because both
    // are flagged first, so each one is filtered by its state.
    for (CInstance* i = g_runningRoom->active.first; i != nullptr; i = i->activeNext)
    {
        if (GameInstanceActive(i))
        {
            Append(g_activeSnapshot, i, visitor);
        }
    }
    // Instances activated during this step still sit in the deactivated list.
    if (g_activationChangeList.Count() != 0)
    {
        for (CInstance* i = g_runningRoom->deactivated.first; i != nullptr; i = i->activeNext)
        {
            if (GameInstanceActive(i))
            {
                Append(g_activeSnapshot, i, visitor);
            }
        }
    }
    return g_activeSnapshot;
}

const std::vector<CInstance*>& Game_GetDeactivatedInstances(InstanceVisitor visitor)
{
    if (!BeginRebuild(g_deactivatedSnapshot, g_deactivatedArrayStale, visitor))
    {
        return g_deactivatedSnapshot;
    }
    // Membership follows the flags and not the list an instance is linked in; a destroyed instance
    // belongs to neither snapshot.
    const auto deactivated = [](const CInstance* i) {
        return i->IsDeactivated() && !i->IsDestroyed();
    };
    // Instances deactivated during this step still sit in the active list.
    if (g_activationChangeList.Count() != 0)
    {
        // These pending instances are placed ahead of the deactivated list, while
        // Game_GetActiveInstances puts its pending ones last.
        for (CInstance* i = g_runningRoom->active.first; i != nullptr; i = i->activeNext)
        {
            if (deactivated(i))
            {
                Append(g_deactivatedSnapshot, i, visitor);
            }
        }
    }
    for (CInstance* i = g_runningRoom->deactivated.first; i != nullptr; i = i->activeNext)
    {
        if (deactivated(i))
        {
            Append(g_deactivatedSnapshot, i, visitor);
        }
    }
    return g_deactivatedSnapshot;
}

// ---- Direct entries -------------------------------------------------------------------------

bool Game_InstanceExists(VKObjectBase* self, VKObjectBase* other, int32_t target)
{
    bool found = false;
    ForEachSelectedInstance(target, self, other, [&](CInstance*) {
        found = true;
        // Returning false ends the selection walk, so it stops at the first match.
        return false;
    });
    return found;
}

int32_t Game_InstanceNumber(VKObjectBase* self, VKObjectBase* other, int32_t target)
{
    // Self and other are settled here because Instance_Number receives the target alone and could
    // not resolve them. Target -1 with an active self gives 1, and with a deactivated self gives
    // 0.
    if (target == kSelectSelf || target == kSelectOther)
    {
        VKObjectBase* one = target == kSelectSelf ? self : other;
        return GameInstanceActive(GameQuerySelf(one)) ? 1 : 0;
    }
    return Instance_Number(target);
}

void Game_DestroyInstances(VKObjectBase* self, VKObjectBase* other, int32_t target,
                           bool performEvent)
{
    ForEachSelectedInstance(target, self, other, [&](CInstance* instance) {
        if (performEvent)
        {
            instance->Destroy();
        }
        else
        {
            // Clean Up runs while the instance is not yet flagged, so code in the event still
            // finds it as an existing instance. The flag and the counter follow, and nothing is
            // unlinked from the room's lists here.
            PerformInstanceEvent(instance, instance, kEventCleanUp, 0);
            instance->instanceFlags |= kInstanceDestroyed;
            ++g_destroyedInstanceCount;
            // The snapshots sort by the deactivated flag, so that flag tells which of the two may
            // hold this instance and has to be rebuilt.
            if (instance->IsDeactivated())
            {
                g_deactivatedArrayStale = true;
            }
            else
            {
                g_activeArrayStale = true;
            }
        }
        // Returning true goes on to the next instance of the target.
        return true;
    });
}

void Game_InstanceDestroy(VKObjectBase* self, VKObjectBase* other, int argc, const RValue* args)
{
    // Without arguments args is not read at all; the caller destroys itself with its events.
    if (argc <= 0)
    {
        Game_DestroyInstances(self, other, kSelectSelf, true);
        return;
    }
    const int32_t target = ValueToInt32(&args[0]);
    // The short circuit keeps args[1] unread when only a target is given. With argc 1 the flag is
    // true, so events run by default.
    const bool performEvent = argc < 2 || ValueToBool(&args[1]);
    Game_DestroyInstances(self, other, target, performEvent);
}

namespace
{

// ---- Finding and counting -------------------------------------------------------------------

void F_InstanceExists(RValue* result, VKObjectBase* self, VKObjectBase* other, int, RValue* args)
{
    SetBoolResult(result, Game_InstanceExists(self, other, GetArgInt32(args, 0)));
}

void F_InstanceNumber(RValue* result, VKObjectBase* self, VKObjectBase* other, int, RValue* args)
{
    SetRealResult(result, Game_InstanceNumber(self, other, GetArgInt32(args, 0)));
}

void F_InstanceFind(RValue* result, VKObjectBase* self, VKObjectBase* other, int, RValue* args)
{
    const int32_t target = GetArgInt32(args, 0);
    int32_t n = GetArgInt32(args, 1);
    CInstance* found = nullptr;
    ForEachSelectedInstance(target, self, other, [&](CInstance* instance) {
        // Compares first and decrements after: with n = 2 the instances see 2, 1 and 0, and the
        // third is taken. A negative n starts below 0 and moves away from it, so found stays null
        // and the script gets kSelectNoone. The same happens when fewer than n + 1 instances
        // match.
        if (n-- == 0)
        {
            found = instance;
            return false;
        }
        return true;
    });
    SetInstanceResult(result, found);
}

void F_InstanceNearest(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    SetInstanceResult(
        result, Instance_Nearest(GetArgFloat(args, 0), GetArgFloat(args, 1), GetArgInt32(args, 2)));
}

void F_InstanceFurthest(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    SetInstanceResult(result, Instance_Furthest(GetArgFloat(args, 0), GetArgFloat(args, 1),
                                                GetArgInt32(args, 2)));
}

// Counts along the raw active list without a state filter, so an instance that is flagged
// destroyed or deactivated but still linked takes up a position. Each call walks from the head,
// which makes a script loop over all positions quadratic.
void F_InstanceIdGet(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    const int32_t n = GetArgInt32(args, 0);
    CInstance* found = nullptr;
    if (g_runningRoom != nullptr && n >= 0 && n < g_runningRoom->active.count)
    {
        found = g_runningRoom->active.first;
        // The null test ends the walk if the links run out before count says they should. With n =
        // 0 the loop is skipped and the first instance is the answer.
        for (int32_t i = 0; i < n && found != nullptr; ++i)
        {
            found = found->activeNext;
        }
    }
    SetInstanceResult(result, found);
}

// ---- Creating, copying, changing, destroying ------------------------------------------------

void F_InstanceCreateDepth(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    const float x = GetArgFloat(args, 0);
    const float y = GetArgFloat(args, 1);
    const int32_t depth = GetArgInt32(args, 2);
    const CInstance* instance = Instance_CreateDepth(GetArgInt32(args, 3), x, y, depth, nullptr);
    // A failed creation answers -1 here, whereas instance_create_layer answers through
    // SetInstanceResult with kSelectNoone.
    SetRealResult(result, instance != nullptr ? instance->id : -1);
}

void F_InstanceCreateLayer(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    const float x = GetArgFloat(args, 0);
    const float y = GetArgFloat(args, 1);
    const int32_t objectIndex = GetArgInt32(args, 3);
    // The value kind of argument 2 decides how the layer is looked up: a string is a layer name,
    // everything else is read as an integer layer.
    const CInstance* instance =
        GetValueKind(&args[2]) == kKindString
            ? Instance_CreateLayerByName(objectIndex, x, y, GetArgString(args, 2), nullptr)
            : Instance_CreateLayer(objectIndex, x, y, GetArgInt32(args, 2), nullptr);
    SetInstanceResult(result, instance);
}

void F_InstanceCopy(RValue* result, VKObjectBase* self, VKObjectBase*, int, RValue* args)
{
    SetRealResult(result, Instance_Copy(GameQuerySelf(self), GetArgBool(args, 0)));
}

void F_InstanceChange(RValue*, VKObjectBase* self, VKObjectBase*, int, RValue* args)
{
    Instance_Change(self, GetArgInt32(args, 0), GetArgBool(args, 1));
}

void F_InstanceDestroy(RValue*, VKObjectBase* self, VKObjectBase* other, int argc, RValue* args)
{
    if (argc <= 0)
    {
        Game_DestroyInstances(self, other, kSelectSelf, true);
        return;
    }
    const int32_t target = GetArgInt32(args, 0);
    // Applies the same defaults as Game_InstanceDestroy: events are performed unless a second
    // argument says otherwise.
    Game_DestroyInstances(self, other, target, argc < 2 || GetArgBool(args, 1));
}

void F_PositionChange(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    PositionChange(GetArgFloat(args, 0), GetArgFloat(args, 1), GetArgInt32(args, 2),
                   GetArgBool(args, 3));
}

void F_PositionDestroy(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    PositionDestroy(GetArgFloat(args, 0), GetArgFloat(args, 1));
}

// ---- Activation -----------------------------------------------------------------------------

struct ActivationRegion
{
    // Edges in room coordinates, not a size. The inside member picks the side that is acted on:
    // true selects instances touching the region, false those wholly outside it.
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;
    bool inside = false;
};
// Shared by the region built-ins. InstanceVisitor is a plain function pointer without a user
// argument, so Game_RegionActivateTest can only get its region from here. StoreRegion must
// therefore run before each use.
ActivationRegion g_region;

void StoreRegion(const RValue* args)
{
    g_region.left = GetArgFloat(args, 0);
    g_region.top = GetArgFloat(args, 1);
    // Arguments 2 and 3 are a width and a height, so left and top have to be stored first.
    // Arguments 100, 50, 200, 80 give right = 300 and bottom = 130.
    g_region.right = g_region.left + GetArgFloat(args, 2);
    g_region.bottom = g_region.top + GetArgFloat(args, 3);
    g_region.inside = GetArgBool(args, 4);
}

bool BoxOutsideRegion(CInstance* instance)
{
    // A moved or changed instance may carry an outdated box, so it is recomputed before the edges
    // are compared.
    if ((instance->instanceFlags & kInstanceBoxDirty) != 0)
    {
        instance->ComputeBoundingBox(true);
    }
    // The comparisons are strict, so a box that only touches an edge is not outside: with a region
    // right edge of 300, bboxLeft 300 still counts as touching and 301 is outside.
    return instance->bboxTop > g_region.bottom || g_region.top > instance->bboxBottom ||
           instance->bboxLeft > g_region.right || g_region.left > instance->bboxRight;
}

// Gives the notMe option its effect: the deactivating built-ins treat the caller like the others
// and then bring it back through this function. It does nothing for a self that was not
// deactivated or that has been destroyed.
void ActivateAgain(VKObjectBase* self)
{
    CInstance* me = GameQuerySelf(self);
    if (me != nullptr && !me->IsDestroyed() && me->IsDeactivated())
    {
        me->Activate();
    }
}

void F_InstanceDeactivateAll(RValue*, VKObjectBase* self, VKObjectBase*, int, RValue* args)
{
    const bool notMe = GetArgBool(args, 0);
    const std::vector<CInstance*>& active = Game_GetActiveInstances(nullptr);
    // Indexing reads the size and the element afresh each turn, so no iterator into the shared
    // snapshot is held across Deactivate.
    for (size_t i = 0; i < active.size(); ++i)
    {
        // Checked again because the entry reflects the state when the snapshot was built, not
        // necessarily the state now.
        if (GameInstanceActive(active[i]))
        {
            active[i]->Deactivate();
        }
    }
    if (notMe)
    {
        ActivateAgain(self);
    }
}

void F_InstanceDeactivateObject(RValue*, VKObjectBase* self, VKObjectBase* other, int, RValue* args)
{
    ForEachSelectedInstance(GetArgInt32(args, 0), self, other, [](CInstance* instance) {
        instance->Deactivate();
        return true;
    });
}

void F_InstanceDeactivateRegion(RValue*, VKObjectBase* self, VKObjectBase*, int, RValue* args)
{
    StoreRegion(args);
    const bool notMe = GetArgBool(args, 5);
    if (g_runningRoom != nullptr)
    {
        const auto test = [](CInstance* instance) {
            // The inequality covers both modes. With inside true, a box touching the region gives
            // false != true and is deactivated; with inside false, only a box wholly outside gives
            // true != false.
            if (GameInstanceActive(instance) && BoxOutsideRegion(instance) != g_region.inside)
            {
                instance->Deactivate();
            }
        };
        for (CInstance* i = g_runningRoom->active.first; i != nullptr;)
        {
            // The next link is read before the test, so the walk does not depend on the links of
            // an instance that was just deactivated.
            CInstance* next = i->activeNext;
            test(i);
            i = next;
        }
        // Instances activated earlier in this step are active by flag but still linked in the
        // deactivated list, so the first loop missed them.
        if (g_activationChangeList.Count() != 0)
        {
            for (CInstance* i = g_runningRoom->deactivated.first; i != nullptr;)
            {
                CInstance* next = i->activeNext;
                test(i);
                i = next;
            }
        }
    }
    if (notMe)
    {
        ActivateAgain(self);
    }
}

void F_InstanceActivateAll(RValue*, VKObjectBase*, VKObjectBase*, int, RValue*)
{
    const std::vector<CInstance*>& deactivated = Game_GetDeactivatedInstances(nullptr);
    for (size_t i = 0; i < deactivated.size(); ++i)
    {
        CInstance* instance = deactivated[i];
        if (instance->IsDeactivated() && !instance->IsDestroyed())
        {
            // Queues the instance and clears its flag directly, without going through Activate().
            // It stays linked in the deactivated list for the moment; the non-empty change list is
            // what makes the other walks look for it there.
            g_activationChangeList.Add(instance);
            instance->SetDeactivated(false);
        }
    }
}

// Resolves the target in three steps: self or other, then a single instance id, then all or an
// object index. The first two return early, so the snapshot is fetched only when many instances
// may match.
void ActivateInstances(VKObjectBase* self, VKObjectBase* other, int32_t target)
{
    if (target == kSelectSelf || target == kSelectOther)
    {
        CInstance* one = GameQuerySelf(target == kSelectSelf ? self : other);
        if (one != nullptr && !one->IsDestroyed())
        {
            one->Activate();
        }
        return;
    }
    if (target >= kFirstInstanceId)
    {
        // An unknown id gives null and the call does nothing.
        CInstance* one = g_instanceMap.Find(target);
        if (one != nullptr && !one->IsDestroyed() && one->IsDeactivated())
        {
            one->Activate();
        }
        return;
    }
    const std::vector<CInstance*>& deactivated = Game_GetDeactivatedInstances(nullptr);
    for (size_t i = 0; i < deactivated.size(); ++i)
    {
        CInstance* instance = deactivated[i];
        // The snapshot is not refreshed during the loop, so an entry that has since been activated
        // or destroyed is skipped here.
        if (!instance->IsDeactivated() || instance->IsDestroyed())
        {
            continue;
        }
        // The exact index is compared before the ancestry, and object is tested for null before
        // InheritsFrom is called on it. Activating a parent object thus also activates the
        // instances of its descendants.
        if (target == kSelectAll || instance->objectIndex == target ||
            (instance->object != nullptr && instance->object->InheritsFrom(target)))
        {
            instance->Activate();
        }
    }
}

void F_InstanceActivateObject(RValue*, VKObjectBase* self, VKObjectBase* other, int, RValue* args)
{
    ActivateInstances(self, other, GetArgInt32(args, 0));
}

// Instances with a sprite or mask are tested by their box, the others by their position.
void Game_RegionActivateTest(CInstance* instance)
{
    bool outside = false;
    if (Sprite_Exists(instance->spriteIndex) || Sprite_Exists(instance->maskIndex))
    {
        outside = BoxOutsideRegion(instance);
    }
    else
    {
        // Strict like the box test: a position exactly on an edge counts as inside.
        outside = instance->y > g_region.bottom || g_region.top > instance->y ||
                  instance->x > g_region.right || instance->x < g_region.left;
    }
    // Same rule as for deactivation: inside true activates what touches the region, inside false
    // what lies outside it.
    if (outside != g_region.inside && !instance->IsDestroyed() && instance->IsDeactivated())
    {
        instance->Activate();
    }
}

void F_InstanceActivateRegion(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    StoreRegion(args);
    // Used for its visits, so the returned array is ignored. Passing a visitor forces a fresh
    // walk, and StoreRegion has to come first because the visitor reads g_region. Instances
    // activated on the way are still appended to the deactivated snapshot, which is why its users
    // check the flag again.
    Game_GetDeactivatedInstances(Game_RegionActivateTest);
}

// The handlers with a fixed count read args without looking at argc, so each count must match the
// highest index used. instance_destroy has -1 and tests argc itself.
constexpr BuiltinRow kInstanceRows[] = {
    {"instance_exists", F_InstanceExists, 1},
    {"instance_number", F_InstanceNumber, 1},
    {"instance_find", F_InstanceFind, 2},
    {"instance_nearest", F_InstanceNearest, 3},
    {"instance_furthest", F_InstanceFurthest, 3},
    {"instance_id_get", F_InstanceIdGet, 1},
    {"instance_create_depth", F_InstanceCreateDepth, 4},
    {"instance_create_layer", F_InstanceCreateLayer, 4},
    {"instance_copy", F_InstanceCopy, 1},
    {"instance_change", F_InstanceChange, 2},
    {"instance_destroy", F_InstanceDestroy, -1},
    {"position_change", F_PositionChange, 4},
    {"position_destroy", F_PositionDestroy, 2},
    {"instance_deactivate_all", F_InstanceDeactivateAll, 1},
    {"instance_deactivate_object", F_InstanceDeactivateObject, 1},
    {"instance_deactivate_region", F_InstanceDeactivateRegion, 6},
    {"instance_activate_all", F_InstanceActivateAll, 0},
    {"instance_activate_object", F_InstanceActivateObject, 1},
    {"instance_activate_region", F_InstanceActivateRegion, 5},
};

}  // namespace

std::span<const BuiltinRow> GameInstanceRows()
{
    return kInstanceRows;
}

void InitGameFunctions()
{
    RegisterBuiltinRows(GameInstanceRows());
    RegisterBuiltinRows(GameCollisionRows());
    RegisterBuiltinRows(GameMotionRows());
    RegisterBuiltinRows(GameControlRows());
}

}  // namespace runner
