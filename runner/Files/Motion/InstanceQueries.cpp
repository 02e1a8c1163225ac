// The query cores of the instance built-ins and the placement tests of one instance.
#include "Files/Motion/InstanceQueries.h"

#include "Files/Code/RuntimeError.h"
#include "Files/Motion/CollisionTree.h"
#include "Files/Motion/InstanceBounds.h"
#include "Files/Object/RunningRoom.h"

#include <algorithm>

namespace runner
{

namespace
{

// Keeps the first match, or collects every match in the list; true to go on.
bool Take(CInstance* instance, CInstance** result, InstanceList* list)
{
    // In list mode the caller's result is never written, so a walk that fills a list ends with a
    // null result and runs over every candidate.
    if (list != nullptr)
    {
        list->push_back(instance);
        return true;
    }
    *result = instance;
    // The false goes back through the visitor and ends the walk, which makes the first hit in walk
    // order the answer.
    return false;
}

// Does nothing while the dirty flag is clear, so it is cheap to call before each use of the box.
// The updateTree choice is passed straight on: Instance_Place gives false while self stands at its
// trial place.
void RecomputeIfStale(CInstance* instance, bool updateTree)
{
    if ((instance->instanceFlags & kInstanceBoxDirty) != 0)
    {
        instance->ComputeBoundingBox(updateTree);
    }
}

// The linear form of the shape queries: every target instance (self skipped with notMe) for
// which the test holds.
template <typename Test>
CInstance* FindLinear(CInstance* self, int32_t target, bool notMe, InstanceList* list, Test&& test)
{
    // Stays null when nothing matches. Here self may be null, as Instance_Position passes it,
    // because it is only compared with the candidates.
    CInstance* result = nullptr;
    ForEachTargetInstance(target, [&](CInstance* instance) {
        if (notMe && instance == self)
        {
            return true;
        }
        // A failed test yields true and the walk goes on; Take runs just for a match and then
        // decides whether to continue.
        return !test(instance) || Take(instance, &result, list);
    });
    return list != nullptr ? nullptr : result;
}

// The tree query of a shape test with the shape's two corners or end points.
CollisionQuery ShapeQuery(CInstance* self, int32_t target, bool notMe, bool precise, float x1,
                          float y1, float x2, float y2, InstanceList* list)
{
    // Corners are stored exactly as given, in any order. Callers sort them separately for the
    // search area, so the filter still sees the caller's own shape.
    CollisionQuery query;
    query.self = self;
    query.target = target;
    query.notMe = notMe;
    query.precise = precise;
    query.x1 = x1;
    query.y1 = y1;
    query.x2 = x2;
    query.y2 = y2;
    query.list = list;
    return query;
}

// True when the one instance that the target names is the one notMe leaves out. With self id equal
// to target there is no other candidate, so the callers can return null without a search.
bool ExcludesOwnId(const CInstance* self, int32_t target, bool notMe)
{
    return notMe && self != nullptr && target >= kFirstInstanceId && target == self->id;
}

// Walks all candidates and keeps the best by squared distance, which orders them just as the real
// distance would and needs no square root. The two callers differ only in the comparison they
// pass.
template <typename Better>
CInstance* FindByDistance(float x, float y, int32_t target, Better&& better)
{
    // Instance ids are refused here: a target must be the all selector or an object index,
    // otherwise the answer is null.
    if (g_runningRoom == nullptr || target >= kFirstInstanceId)
    {
        return nullptr;
    }
    CInstance* best = nullptr;
    double bestDistance = 0;
    ForEachTargetInstance(target, [&](CInstance* instance) {
        const double dx = static_cast<double>(instance->x) - x;
        const double dy = static_cast<double>(instance->y) - y;
        const double distance = dx * dx + dy * dy;
        // The first candidate is taken without comparing, so the starting bestDistance of 0 is
        // never used. From (0, 0), instances at (3, 4) and (5, 0) both give 25; with a strict
        // comparison the one visited first stays.
        if (best == nullptr || better(distance, bestDistance))
        {
            best = instance;
            bestDistance = distance;
        }
        return true;
    });
    return best;
}

}  // namespace

// ------------------------------------------------------------------------------------------------
// Placement
// ------------------------------------------------------------------------------------------------

bool CInstance::PlaceFree(float atX, float atY)
{
    // Without a running room nothing can be in the way, so the place counts as free.
    if (g_runningRoom == nullptr)
    {
        return true;
    }
    CollisionTree_FlushDirty();
    const float oldX = x;
    const float oldY = y;
    // The instance itself is moved to the trial place and its box is taken there. There must be no
    // return between this move and the one back, or the instance would stay at the trial place.
    SetPosition(atX, atY);
    RecomputeIfStale(this, true);
    CollisionQuery query;
    query.self = this;
    // The search reports through the query object: the filter gets its address, and the verdict is
    // read from query.free after the position is put back.
    CollisionTree_SearchBox(InstanceBox(this), &CollisionFilter_Solid, &query);
    SetPosition(oldX, oldY);
    return query.free;
}

// Tests the trial place against one target, by the tree or by a walk as CollisionTree_PrepareQuery
// decides. Both branches move this instance first and share the move back at the end.
bool CInstance::PlaceEmpty(float atX, float atY, int32_t target)
{
    if (g_runningRoom == nullptr)
    {
        return true;
    }
    const int mode = CollisionTree_PrepareQuery(target, nullptr);
    // No candidate for the target means that nothing can be met, so the answer is true before
    // anything has moved.
    if (mode == kQueryNothing)
    {
        return true;
    }
    const float oldX = x;
    const float oldY = y;
    bool free = true;
    if (mode == kQueryTree)
    {
        CollisionTree_FlushDirty();
        SetPosition(atX, atY);
        RecomputeIfStale(this, true);
        CollisionQuery query;
        query.self = this;
        query.target = target;
        CollisionTree_SearchBox(InstanceBox(this), &CollisionFilter_Meeting, &query);
        free = query.free;
    }
    else
    {
        SetPosition(atX, atY);
        ForEachTargetInstance(target, [&](CInstance* instance) {
            // Returning the verdict itself ends the walk at the first collision; otherwise a later
            // miss would overwrite false with true.
            free = !instance->CollisionInstance(this, true);
            return free;
        });
    }
    SetPosition(oldX, oldY);
    return free;
}

// The list must be null here: with a list the linear form returns null even when it found matches,
// and this would then report no meeting.
bool CInstance::PlaceMeeting(int32_t target, float atX, float atY)
{
    return Instance_Place(this, atX, atY, target, nullptr) != nullptr;
}

// Moves self to the trial place, searches, and puts self back. The tree form also saves and
// restores the box with its flags, so the trial leaves the box as it was before the move.
CInstance* Instance_Place(CInstance* self, float x, float y, int32_t target, InstanceList* list)
{
    if (g_runningRoom == nullptr || self == nullptr)
    {
        return nullptr;
    }
    const int mode = CollisionTree_PrepareQuery(target, nullptr);
    if (mode == kQueryNothing)
    {
        return nullptr;
    }
    const float oldX = self->x;
    const float oldY = self->y;
    CInstance* result = nullptr;
    if (mode == kQueryTree)
    {
        CollisionTree_FlushDirty();
        // The box must be current at the real position before it is saved. If a stale box were
        // saved, the restore below would bring it back with the dirty flag clear, and nothing
        // would recompute it.
        RecomputeIfStale(self, true);
        const BBox savedBox = InstanceBox(self);
        constexpr uint32_t kBoxFlags = kInstanceBoxDirty | kInstancePrecise;
        // Just these two bits are remembered, since computing a box at the trial place may change
        // them.
        const uint32_t savedFlags = self->instanceFlags & kBoxFlags;
        self->SetPosition(x, y);
        // Passing false keeps this trial box from being handed to the tree as an update; self
        // returns to its old box right after the search.
        RecomputeIfStale(self, false);
        CollisionQuery query;
        query.self = self;
        query.target = target;
        query.list = list;
        CollisionTree_SearchBox(InstanceBox(self), &CollisionFilter_Placement, &query);
        // The position goes back first. Whatever SetPosition does to the box and its flags is then
        // overwritten by the saved values; in the reverse order the restored state could be lost.
        self->SetPosition(oldX, oldY);
        // The saved box belongs to the place self is back at.
        SetInstanceBox(self, savedBox);
        // Clears both box bits and puts the saved ones in. All other flags keep the value they
        // have now, so a change made to them in the meantime survives.
        self->instanceFlags = (self->instanceFlags & ~kBoxFlags) | savedFlags;
        return query.result;
    }
    self->SetPosition(x, y);
    ForEachTargetInstance(target, [&](CInstance* instance) {
        // Each candidate tests itself against the moved self; a miss goes on, a hit is handed to
        // Take.
        return !instance->CollisionInstance(self, true) || Take(instance, &result, list);
    });
    self->SetPosition(oldX, oldY);
    return list != nullptr ? nullptr : result;
}

// ------------------------------------------------------------------------------------------------
// Points and shapes
// ------------------------------------------------------------------------------------------------

CInstance* Instance_Position(float x, float y, int32_t target, InstanceList* list)
{
    if (g_runningRoom == nullptr)
    {
        return nullptr;
    }
    // Uses no tree and no self: every usable instance of the target is tested against the point,
    // with the last argument of the test fixed to true.
    return FindLinear(nullptr, target, false, list,
                      [&](CInstance* instance) { return instance->CollisionPoint(x, y, true); });
}

bool PositionMeeting(float x, float y, int32_t target)
{
    return Instance_Position(x, y, target, nullptr) != nullptr;
}

CInstance* FindCollisionPoint(CInstance* self, float x, float y, int32_t target, bool precise,
                              bool notMe, InstanceList* list)
{
    // The own-id case is settled before the walk, which could only visit self and skip it.
    if (g_runningRoom == nullptr || ExcludesOwnId(self, target, notMe))
    {
        return nullptr;
    }
    return FindLinear(self, target, notMe, list,
                      [&](CInstance* instance) { return instance->CollisionPoint(x, y, precise); });
}

CInstance* FindCollisionEllipse(CInstance* self, float x1, float y1, float x2, float y2,
                                int32_t target, bool precise, bool notMe, InstanceList* list)
{
    if (g_runningRoom == nullptr || ExcludesOwnId(self, target, notMe))
    {
        return nullptr;
    }
    return FindLinear(self, target, notMe, list, [&](CInstance* instance) {
        return instance->CollisionEllipse(x1, y1, x2, y2, precise);
    });
}

// Chooses between the linear walk and a tree search by the mode for the target. The linear form
// needs no own-id check, because FindLinear skips self while walking.
CInstance* FindCollisionRectangle(CInstance* self, float x1, float y1, float x2, float y2,
                                  int32_t target, bool precise, bool notMe, InstanceList* list)
{
    if (g_runningRoom == nullptr)
    {
        return nullptr;
    }
    const int mode = CollisionTree_PrepareQuery(target, nullptr);
    if (mode == kQueryNothing)
    {
        return nullptr;
    }
    if (mode == kQueryLinear)
    {
        return FindLinear(self, target, notMe, list, [&](CInstance* instance) {
            return instance->CollisionRectangle(x1, y1, x2, y2, precise);
        });
    }
    CollisionTree_FlushDirty();
    if (ExcludesOwnId(self, target, notMe))
    {
        return nullptr;
    }
    CollisionQuery query = ShapeQuery(self, target, notMe, precise, x1, y1, x2, y2, list);
    // With the whole-pixel option a box's right and bottom edges reach the tolerance further
    // than the box the tree holds, so the search reaches that far left and up: it must meet
    // every box that the rectangle test accepts.
    const float reach = std::max(EdgeTolerance(Collision_WholePixel()), 0.0f);
    // The corners may come in any order. With a reach of 1, corners (50, 40) and (10, 20) give the
    // area from (9, 19) to (50, 40). Only this search area is sorted and widened; the query keeps
    // the original corners.
    const BBox area{std::min(x1, x2) - reach, std::min(y1, y2) - reach, std::max(x1, x2),
                    std::max(y1, y2)};
    CollisionTree_SearchBox(area, &CollisionFilter_Rectangle, &query);
    return query.result;
}

// Works like the rectangle query but searches the tree along a segment instead of a box, so
// candidates come from near the line and not from its whole bounding area.
CInstance* FindCollisionLine(CInstance* self, float x1, float y1, float x2, float y2,
                             int32_t target, bool precise, bool notMe, InstanceList* list)
{
    if (g_runningRoom == nullptr)
    {
        return nullptr;
    }
    const int mode = CollisionTree_PrepareQuery(target, nullptr);
    if (mode == kQueryNothing)
    {
        return nullptr;
    }
    if (mode == kQueryLinear)
    {
        return FindLinear(self, target, notMe, list, [&](CInstance* instance) {
            return instance->CollisionLine(x1, y1, x2, y2, precise);
        });
    }
    CollisionTree_FlushDirty();
    CollisionRTree* tree = CollisionTree_Get();
    if (tree == nullptr)
    {
        return nullptr;
    }
    // The segment from its left end.
    const Segment segment =
        x1 < x2 ? Segment{x1, y1, x2 - x1, y2 - y1} : Segment{x2, y2, x1 - x2, y1 - y2};
    // The query keeps the end points in the caller's order, while the segment is a start and an
    // extent. From (100, 0) to (40, 30) the segment starts at (40, 30) with extent (60, -30), so
    // its horizontal extent is never negative.
    CollisionQuery query = ShapeQuery(self, target, notMe, precise, x1, y1, x2, y2, list);
    tree->SearchSegment(segment, &CollisionFilter_Line, &query);
    return query.result;
}

// ------------------------------------------------------------------------------------------------
// Acting on the instances at a point
// ------------------------------------------------------------------------------------------------

void PositionDestroy(float x, float y)
{
    if (g_runningRoom == nullptr)
    {
        return;
    }
    // The visitor returns true for hits as well, so every instance over the point is destroyed,
    // not just the first one.
    ForEachTargetInstance(kSelectAll, [&](CInstance* instance) {
        if (instance->CollisionPoint(x, y, true))
        {
            instance->Destroy();
        }
        return true;
    });
}

void PositionChange(float x, float y, int32_t objectIndex, bool performEvents)
{
    // Checked before the room, so a bad object index is reported even when no room runs.
    if (!Object_Exists(objectIndex))
    {
        ReportRuntimeError("Asking to change into non-existing object: %d", objectIndex);
        return;
    }
    if (g_runningRoom == nullptr)
    {
        return;
    }
    ForEachTargetInstance(kSelectAll, [&](CInstance* instance) {
        // Instances that already are of this exact object are left alone, so no change runs for
        // them. The index comparison comes first and spares them the costlier point test. A
        // descendant has another index and is changed.
        if (instance->objectIndex != objectIndex && instance->CollisionPoint(x, y, true))
        {
            Instance_Change(instance, objectIndex, performEvents);
        }
        return true;
    });
}

// ------------------------------------------------------------------------------------------------
// Nearest, furthest and counts
// ------------------------------------------------------------------------------------------------

CInstance* Instance_Nearest(float x, float y, int32_t target)
{
    // The strict comparison keeps the earlier instance in walk order when two are equally near.
    return FindByDistance(x, y, target, [](double d, double best) { return d < best; });
}

CInstance* Instance_Furthest(float x, float y, int32_t target)
{
    // Also strict, so among equally far instances the first one visited wins.
    return FindByDistance(x, y, target, [](double d, double best) { return d > best; });
}

// The three kinds of target are counted differently: all by walking the active list, an id as 0 or
// 1, and an object from its instance list plus the two queues of pending changes.
int32_t Instance_Number(int32_t target)
{
    if (g_runningRoom == nullptr)
    {
        return 0;
    }
    const auto usable = [](const CInstance* instance) {
        return !instance->IsDestroyed() && !instance->IsDeactivated();
    };
    if (target == kSelectAll)
    {
        int32_t count = 0;
        ForEachTargetInstance(kSelectAll, [&](CInstance*) {
            ++count;
            return true;
        });
        return count;
    }
    if (target >= kFirstInstanceId)
    {
        const CInstance* instance = g_instanceMap.Find(target);
        return instance != nullptr && usable(instance) ? 1 : 0;
    }
    CGameObject* object = FindGameObject(target);
    if (object == nullptr)
    {
        return 0;
    }
    int32_t count = 0;
    for (auto* node = object->instancesWithDescendants.First(); node != nullptr; node = node->next)
    {
        const CInstance* instance = node->value;
        // Instances with a pending object change are left out here because the change list below
        // counts them under their objectIndex. Without this flag in the mask, one could be counted
        // twice.
        if ((instance->instanceFlags &
             (kInstanceDestroyed | kInstanceDeactivated | kInstanceObjectChangePending)) == 0)
        {
            ++count;
        }
    }
    // Changes and activations queued in this step already count for their new state.
    for (int32_t i = 0; i < g_objectChangeList.Count(); ++i)
    {
        const CInstance* instance = g_objectChangeList[i];
        if (instance->objectIndex == target && usable(instance))
        {
            ++count;
        }
    }
    for (int32_t i = 0; i < g_activationChangeList.Count(); ++i)
    {
        const CInstance* instance = g_activationChangeList[i];
        // Takes an instance that still carries the deactivated-list flag but is no longer marked
        // deactivated, so one that is queued for activation counts before it has changed lists.
        if ((instance->instanceFlags & kInstanceInDeactivatedList) != 0 &&
            instance->objectIndex == target && usable(instance))
        {
            ++count;
        }
    }
    return count;
}

}  // namespace runner
