/*
 * Each built-in here runs one spatial query into a local hit list and passes it to a shared ending
 * that appends the ids to a script list and returns the hit count. The list handle is resolved
 * before anything else, so a bad handle returns early with no query run and the result value left
 * as it came in. What differs between the built-ins is the argument layout, the query called and
 * the point that distances are measured from. The rectangle, ellipse and line forms share one
 * template, while the circle form goes through the ellipse query.
 */
#include "Files/Function/Function_CollisionLists.h"

#include "Files/Code/BuiltinArgs.h"
#include "Files/Code/BuiltinFunction.h"
#include "Files/Code/FunctionResults.h"
#include "Files/Code/RuntimeError.h"
#include "Files/Function/Function_GameInternal.h"
#include "Files/Instance/CInstance.h"
#include "Files/Support/Support_DS_Handles.h"
#include "Platform/ComparisonSort.h"

#include <vector>

namespace runner
{

// Works in two passes: it first records id and distance for each hit, then appends, so sorting
// never touches the caller's hit list. The list pointer is used without a test, so callers must
// have resolved it.
void Game_AddInstanceIdsToList(CDS_List* list, const InstanceList& hits, bool ordered, float px,
                               float py)
{
    struct Hit
    {
        int32_t id;
        float distance;
    };
    std::vector<Hit> order;
    order.reserve(hits.size());
    for (const CInstance* instance : hits)
    {
        // Measured to the instance's x and y, not to its nearest edge. From (10, 10) an instance
        // at (13, 14) gets 3*3 + 4*4 = 25; no square root is needed because squares sort in the
        // same order.
        const float dx = instance->x - px;
        const float dy = instance->y - py;
        order.push_back({instance->id, dx * dx + dy * dy});
    }
    if (ordered)
    {
        // Equal distances keep no defined order; NaN distances stay inside the list.
        ComparisonSort(order, [](const Hit& a, const Hit& b) { return a.distance < b.distance; });
    }
    for (const Hit& hit : order)
    {
        RValue id{};
        id.real = hit.id;
        list->Add(&id);
    }
}

namespace
{

// The shared end of every list form: the hits go to the caller's list, their count is the
// result.
void FinishList(RValue* result, CDS_List* list, const InstanceList& hits, bool ordered, float px,
                float py)
{
    // The count is that of this query alone: three hits added to a list that already holds two
    // give 3, not 5.
    Game_AddInstanceIdsToList(list, hits, ordered, px, py);
    SetRealResult(result, static_cast<double>(hits.size()));
}

}  // namespace

void F_CollisionPointList(RValue* result, VKObjectBase* self, VKObjectBase*, int, RValue* args)
{
    CDS_List* list = DS_ListGetChecked(GetArgInt32(args, 5));
    if (list == nullptr)
    {
        return;
    }
    const float x = GetArgFloat(args, 0);
    const float y = GetArgFloat(args, 1);
    InstanceList hits;
    // The hits arrive through the last argument; the call's own return value is not used.
    FindCollisionPoint(GameQuerySelf(self), x, y, GetArgInt32(args, 2), GetArgBool(args, 3),
                       GetArgBool(args, 4), &hits);
    FinishList(result, list, hits, GetArgBool(args, 6), x, y);
}

namespace
{

// collision_rectangle_list, collision_ellipse_list and collision_line_list share their layout.
using BoxQuery = CInstance* (*)(CInstance*, float, float, float, float, int32_t, bool, bool,
                                InstanceList*);

// Arguments 0 to 3 are the two corners or line ends, 4 to 6 go to the query, 7 is the list and 8
// the ordered flag.
template <BoxQuery Query, bool FromStart>
void CollisionBoxList(RValue* result, VKObjectBase* self, RValue* args)
{
    CDS_List* list = DS_ListGetChecked(GetArgInt32(args, 7));
    if (list == nullptr)
    {
        return;
    }
    const float x1 = GetArgFloat(args, 0);
    const float y1 = GetArgFloat(args, 1);
    const float x2 = GetArgFloat(args, 2);
    const float y2 = GetArgFloat(args, 3);
    InstanceList hits;
    Query(GameQuerySelf(self), x1, y1, x2, y2, GetArgInt32(args, 4), GetArgBool(args, 5),
          GetArgBool(args, 6), &hits);
    // The line orders from its start, the boxes from their centre.
    const float px = FromStart ? x1 : (x1 + x2) / 2;
    // For (0, 0) to (10, 20) a box orders from (5, 10) and a line from (0, 0). Swapping the two
    // points leaves a box's order alone but changes a line's.
    const float py = FromStart ? y1 : (y1 + y2) / 2;
    FinishList(result, list, hits, GetArgBool(args, 8), px, py);
}

}  // namespace

void F_CollisionRectangleList(RValue* result, VKObjectBase* self, VKObjectBase*, int, RValue* args)
{
    CollisionBoxList<FindCollisionRectangle, false>(result, self, args);
}

void F_CollisionEllipseList(RValue* result, VKObjectBase* self, VKObjectBase*, int, RValue* args)
{
    CollisionBoxList<FindCollisionEllipse, false>(result, self, args);
}

void F_CollisionLineList(RValue* result, VKObjectBase* self, VKObjectBase*, int, RValue* args)
{
    CollisionBoxList<FindCollisionLine, true>(result, self, args);
}

// A radius takes the place of the second corner, so the list sits at index 6 and the ordered flag
// at 7, one lower than in the box forms.
void F_CollisionCircleList(RValue* result, VKObjectBase* self, VKObjectBase*, int, RValue* args)
{
    CDS_List* list = DS_ListGetChecked(GetArgInt32(args, 6));
    if (list == nullptr)
    {
        return;
    }
    const float x = GetArgFloat(args, 0);
    const float y = GetArgFloat(args, 1);
    const float r = GetArgFloat(args, 2);
    InstanceList hits;
    // The circle becomes its bounding square: centre (100, 50) with radius 10 gives (90, 40) to
    // (110, 60).
    FindCollisionEllipse(GameQuerySelf(self), x - r, y - r, x + r, y + r, GetArgInt32(args, 3),
                         GetArgBool(args, 4), GetArgBool(args, 5), &hits);
    FinishList(result, list, hits, GetArgBool(args, 7), x, y);
}

void F_InstancePlaceList(RValue* result, VKObjectBase* self, VKObjectBase*, int, RValue* args)
{
    CDS_List* list = DS_ListGetChecked(GetArgInt32(args, 3));
    if (list == nullptr)
    {
        return;
    }
    CInstance* instance = GameQuerySelf(self);
    // The list was checked first, so with both a bad handle and a self that is no instance, only
    // the handle error is raised.
    if (instance == nullptr)
    {
        ReportRuntimeError("current self is not an instance");
        return;
    }
    const float x = GetArgFloat(args, 0);
    const float y = GetArgFloat(args, 1);
    InstanceList hits;
    // The tested position also serves as the ordering point, so distances do not start from where
    // the instance currently stands.
    Instance_Place(instance, x, y, GetArgInt32(args, 2), &hits);
    FinishList(result, list, hits, GetArgBool(args, 4), x, y);
}

void F_InstancePositionList(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    CDS_List* list = DS_ListGetChecked(GetArgInt32(args, 3));
    if (list == nullptr)
    {
        return;
    }
    const float x = GetArgFloat(args, 0);
    const float y = GetArgFloat(args, 1);
    InstanceList hits;
    Instance_Position(x, y, GetArgInt32(args, 2), &hits);
    FinishList(result, list, hits, GetArgBool(args, 4), x, y);
}

}  // namespace runner
