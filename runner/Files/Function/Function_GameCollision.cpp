// The collision, position and geometry built-ins: collision_* and their list forms,
// instance_place, place_*, instance_position, position_*, distance_to_* and the point_in_* and
// rectangle_in_* tests on plain numbers.
#include "Files/Code/BuiltinArgs.h"
#include "Files/Code/BuiltinFunction.h"
#include "Files/Code/FunctionResults.h"
#include "Files/Code/RuntimeError.h"
#include "Files/Function/Function_CollisionLists.h"
#include "Files/Function/Function_Game.h"
#include "Files/Function/Function_GameInternal.h"
#include "Files/Motion/CollisionTree.h"
#include "Files/Motion/InstanceBounds.h"
#include "Files/Motion/InstanceQueries.h"
#include "Files/Run/GameData.h"

#include <algorithm>
#include <cmath>

namespace runner
{

// Writes the point as corner 1 plus w times edge a plus u times edge b and checks the two weights.
// For corners (0,0), (4,0), (0,4) and the point (1,1): aa = bb = 16, ab = 0, pa = pb = 4,
// determinant = 256, so u = w = 0.25 and the point is inside.
bool Game_PointInTriangle(float px, float py, float x1, float y1, float x2, float y2, float x3,
                          float y3)
{
    const float ax = x2 - x1;
    const float ay = y2 - y1;
    const float bx = x3 - x1;
    const float by = y3 - y1;
    const float qx = px - x1;
    const float qy = py - y1;
    const float aa = ax * ax + ay * ay;
    const float bb = bx * bx + by * by;
    const float ab = ax * bx + ay * by;
    const float pa = qx * ax + qy * ay;
    const float pb = qx * bx + qy * by;
    const float determinant = aa * bb - ab * ab;
    // Zero means the two edges are parallel or one has no length. Leaving here also keeps the
    // division below from dividing by zero.
    if (determinant == 0.0f)
    {
        return false;
    }
    // The determinant is the square of the edges' cross product, so its sign does not depend on
    // the winding and the corners may come in either order.
    const float inv = 1.0f / determinant;
    const float u = (aa * pb - pa * ab) * inv;
    const float w = (pa * bb - pb * ab) * inv;
    // The two edges meeting at corner 1 belong to the triangle, the edge opposite to it does not.
    // In the example above, (2,2) gives u = w = 0.5, and the sum 1 fails the strict test.
    return u >= 0.0f && w >= 0.0f && u + w < 1.0f;
}

namespace
{

// ---- Shape queries ----------------------------------------------------------------------------

void F_CollisionPoint(RValue* result, VKObjectBase* self, VKObjectBase*, int, RValue* args)
{
    SetInstanceResult(
        result, FindCollisionPoint(GameQuerySelf(self), GetArgFloat(args, 0), GetArgFloat(args, 1),
                                   GetArgInt32(args, 2), GetArgBool(args, 3), GetArgBool(args, 4),
                                   nullptr));
}

void F_CollisionRectangle(RValue* result, VKObjectBase* self, VKObjectBase*, int, RValue* args)
{
    SetInstanceResult(result, FindCollisionRectangle(
                                  GameQuerySelf(self), GetArgFloat(args, 0), GetArgFloat(args, 1),
                                  GetArgFloat(args, 2), GetArgFloat(args, 3), GetArgInt32(args, 4),
                                  GetArgBool(args, 5), GetArgBool(args, 6), nullptr));
}

void F_CollisionCircle(RValue* result, VKObjectBase* self, VKObjectBase*, int, RValue* args)
{
    const float x = GetArgFloat(args, 0);
    const float y = GetArgFloat(args, 1);
    const float r = GetArgFloat(args, 2);
    // The circle is passed as the ellipse filling its bounding box: centre (50, 40) with radius 10
    // becomes 40, 30, 60, 50.
    SetInstanceResult(result, FindCollisionEllipse(GameQuerySelf(self), x - r, y - r, x + r, y + r,
                                                   GetArgInt32(args, 3), GetArgBool(args, 4),
                                                   GetArgBool(args, 5), nullptr));
}

void F_CollisionEllipse(RValue* result, VKObjectBase* self, VKObjectBase*, int, RValue* args)
{
    SetInstanceResult(result, FindCollisionEllipse(
                                  GameQuerySelf(self), GetArgFloat(args, 0), GetArgFloat(args, 1),
                                  GetArgFloat(args, 2), GetArgFloat(args, 3), GetArgInt32(args, 4),
                                  GetArgBool(args, 5), GetArgBool(args, 6), nullptr));
}

void F_CollisionLine(RValue* result, VKObjectBase* self, VKObjectBase*, int, RValue* args)
{
    SetInstanceResult(
        result, FindCollisionLine(GameQuerySelf(self), GetArgFloat(args, 0), GetArgFloat(args, 1),
                                  GetArgFloat(args, 2), GetArgFloat(args, 3), GetArgInt32(args, 4),
                                  GetArgBool(args, 5), GetArgBool(args, 6), nullptr));
}

// ---- The caller moved -------------------------------------------------------------------------

void F_InstancePlace(RValue* result, VKObjectBase* self, VKObjectBase*, int, RValue* args)
{
    CInstance* instance = GameSelfInstance(self);
    // Without an instance as self the query is skipped and the answer is kSelectNoone.
    SetInstanceResult(result, instance == nullptr ? nullptr
                                                  : Instance_Place(instance, GetArgFloat(args, 0),
                                                                   GetArgFloat(args, 1),
                                                                   GetArgInt32(args, 2), nullptr));
}

void F_PlaceMeeting(RValue* result, VKObjectBase* self, VKObjectBase* other, int, RValue* args)
{
    // Stored up front so that both early returns answer false.
    SetBoolResult(result, false);
    int32_t target = GetArgInt32(args, 2);
    if (target == kSelectNoone)
    {
        return;
    }
    CInstance* instance = GameSelfInstance(self);
    if (instance == nullptr)
    {
        return;
    }
    // PlaceMeeting is given only a target, with no self or other to resolve it against, so these
    // two selectors are replaced by instance ids. If other is not an instance, the selector is
    // passed on unchanged.
    if (target == kSelectSelf)
    {
        target = instance->id;
    }
    else if (target == kSelectOther && GameQuerySelf(other) != nullptr)
    {
        target = GameQuerySelf(other)->id;
    }
    SetBoolResult(result,
                  instance->PlaceMeeting(target, GetArgFloat(args, 0), GetArgFloat(args, 1)));
}

void F_PlaceFree(RValue* result, VKObjectBase* self, VKObjectBase*, int, RValue* args)
{
    CInstance* instance = GameSelfInstance(self);
    // A self that is not an instance counts as free: the short circuit answers true and PlaceFree
    // is not called.
    SetBoolResult(result, instance == nullptr ||
                              instance->PlaceFree(GetArgFloat(args, 0), GetArgFloat(args, 1)));
}

void F_PlaceEmpty(RValue* result, VKObjectBase* self, VKObjectBase*, int argc, RValue* args)
{
    CInstance* instance = GameSelfInstance(self);
    // args[2] is read only when argc shows that it is there; otherwise every object counts as an
    // obstacle.
    const int32_t target = argc > 2 ? GetArgInt32(args, 2) : kSelectAll;
    SetBoolResult(result,
                  instance == nullptr ||
                      instance->PlaceEmpty(GetArgFloat(args, 0), GetArgFloat(args, 1), target));
}

// A coordinate is on a snap grid when it lies within 0.001 of a multiple of the snap (rounded
// to nearest, ties to even); a snap of 0 or less always passes.
bool OnSnapGrid(float coordinate, double snap)
{
    // This exit also protects the division below from a snap of 0.
    if (snap <= 0.0)
    {
        return true;
    }
    const double value = coordinate;
    // With snap 16, coordinate 50 gives 3.125, rounds to 3 and is 2 away from 48, so it fails.
    // Coordinate 48.0005 also rounds to 3 but is only about 0.0005 away, so it passes.
    const auto multiple = static_cast<int32_t>(std::nearbyint(value / snap));
    return std::fabs(value - multiple * snap) < 0.001;
}

void F_PlaceSnapped(RValue* result, VKObjectBase* self, VKObjectBase*, int, RValue* args)
{
    CInstance* instance = GameSelfInstance(self);
    if (instance == nullptr)
    {
        SetBoolResult(result, false);
        return;
    }
    // Both axes must pass, and a snap of 0 for one of them leaves just the other to be tested.
    SetBoolResult(result, OnSnapGrid(instance->x, GetArgReal(args, 0)) &&
                              OnSnapGrid(instance->y, GetArgReal(args, 1)));
}

// ---- Points -----------------------------------------------------------------------------------

void F_InstancePosition(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    SetInstanceResult(result, Instance_Position(GetArgFloat(args, 0), GetArgFloat(args, 1),
                                                GetArgInt32(args, 2), nullptr));
}

void F_PositionEmpty(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    // Empty means that no instance of any object is hit at the point.
    SetBoolResult(result, !PositionMeeting(GetArgFloat(args, 0), GetArgFloat(args, 1), kSelectAll));
}

// Travels through the tree search as its void pointer: target and point go in, hit comes out.
struct PositionMeetingQuery
{
    int32_t target = 0;
    float x = 0;
    float y = 0;
    bool hit = false;
};

// The tree visitor of position_meeting: false (stop) at the first active instance of the
// target whose mask contains the point.
bool Game_PositionMeetingHit(CInstance* instance, void* user)
{
    // The cast is unchecked, so the search must be started with a PositionMeetingQuery as its user
    // pointer, as Game_PositionMeeting does.
    auto& query = *static_cast<PositionMeetingQuery*>(user);
    // Returning true skips this entry and continues the search. The null and kind tests come
    // before the entry is used as an instance.
    if (instance == nullptr || instance->objectKind != kObjectKindInstance ||
        !GameInstanceActive(instance))
    {
        return true;
    }
    // Targets from kFirstInstanceId upward name one instance; lower ones are kSelectAll or an
    // object index, which also accepts descendants.
    if (query.target >= kFirstInstanceId)
    {
        if (instance->id != query.target)
        {
            return true;
        }
    }
    else if (query.target != kSelectAll && instance->objectIndex != query.target &&
             (instance->object == nullptr || !instance->object->InheritsFrom(query.target)))
    {
        return true;
    }
    // The tree finds candidates by their boxes, which can cover a point the mask does not, so this
    // test on the exact coordinates decides. It comes after the cheaper id and object tests.
    if (!instance->CollisionPoint(query.x, query.y, true))
    {
        return true;
    }
    query.hit = true;
    return false;
}

void F_PositionMeeting(RValue* result, VKObjectBase* self, VKObjectBase* other, int, RValue* args)
{
    const bool hit = Game_PositionMeeting(self, other, GetArgFloat(args, 0), GetArgFloat(args, 1),
                                          GetArgInt32(args, 2));
    SetBoolKindResult(result, hit);
}

// ---- Distances --------------------------------------------------------------------------------

void RefreshBox(CInstance* instance)
{
    // The box is recomputed lazily, so this must run before the bbox fields are read; a box that
    // is up to date costs one flag test.
    if ((instance->instanceFlags & kInstanceBoxDirty) != 0)
    {
        instance->ComputeBoundingBox(true);
    }
}

void F_DistanceToPoint(RValue* result, VKObjectBase* self, VKObjectBase*, int, RValue* args)
{
    CInstance* instance = GameSelfInstance(self);
    if (instance == nullptr)
    {
        // Leaves result as the caller set it.
        return;
    }
    RefreshBox(instance);
    const double x = GetArgReal(args, 0);
    const double y = GetArgReal(args, 1);
    // Each axis gives the signed distance to the nearer edge, or 0 between the edges. For a box
    // from 10 to 20 on both axes and the point (23, 6), dx = 3 and dy = -4, so the distance is 5.
    // A point inside the box gives 0.
    const double dx = x < instance->bboxLeft    ? x - instance->bboxLeft
                      : x > instance->bboxRight ? x - instance->bboxRight
                                                : 0.0;
    const double dy = y < instance->bboxTop      ? y - instance->bboxTop
                      : y > instance->bboxBottom ? y - instance->bboxBottom
                                                 : 0.0;
    SetRealResult(result, std::sqrt(dx * dx + dy * dy));
}

// Start value of the minimum search, and so the answer when no other instance matches. It is also
// an upper limit, since a larger gap loses against it in std::min.
constexpr float kNoDistance = 1000000.0f;

// The gap between two boxes, each axis truncated to whole pixels. The squares are summed in
// 64 bits: 32-bit squares overflow for gaps beyond 46,340 pixels.
float Game_InstanceGapDistance(CInstance* self, CInstance* instance)
{
    // The caller may be among the selected instances; giving it the start value keeps its zero gap
    // from winning the minimum.
    if (instance == self)
    {
        return kNoDistance;
    }
    RefreshBox(self);
    RefreshBox(instance);
    // Takes whichever side leaves a space and returns 0 when the ranges overlap or touch. Self
    // from 0 to 10 and the other from 13.9 to 20 leave 3.9, cut to 3; with a vertical gap of 4 the
    // result is sqrt(9 + 16) = 5.
    const auto gap = [](float selfLow, float selfHigh, float low, float high) -> int64_t {
        if (selfLow > high)
        {
            return static_cast<int64_t>(selfLow - high);
        }
        if (low > selfHigh)
        {
            return static_cast<int64_t>(low - selfHigh);
        }
        return 0;
    };
    const int64_t dx =
        gap(self->bboxLeft, self->bboxRight, instance->bboxLeft, instance->bboxRight);
    const int64_t dy =
        gap(self->bboxTop, self->bboxBottom, instance->bboxTop, instance->bboxBottom);
    return static_cast<float>(std::sqrt(static_cast<double>(dx * dx + dy * dy)));
}

void F_DistanceToObject(RValue* result, VKObjectBase* self, VKObjectBase* other, int, RValue* args)
{
    CInstance* me = GameSelfInstance(self);
    if (me == nullptr)
    {
        return;
    }
    float best = kNoDistance;
    ForEachSelectedInstance(GetArgInt32(args, 0), self, other, [&](CInstance* instance) {
        best = std::min(best, Game_InstanceGapDistance(me, instance));
        // Returning true visits every selected instance, as the minimum needs all of them.
        return true;
    });
    SetRealResult(result, best);
}

// ---- Geometry on numbers ----------------------------------------------------------------------

void F_PointInRectangle(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    const float px = GetArgFloat(args, 0);
    const float py = GetArgFloat(args, 1);
    // All four edges belong to the rectangle. The corners are not sorted here, so they must come
    // low before high: with x edges 10 and 0 no px can pass both tests.
    SetBoolResult(result, GetArgFloat(args, 2) <= px && px <= GetArgFloat(args, 4) &&
                              GetArgFloat(args, 3) <= py && py <= GetArgFloat(args, 5));
}

void F_PointInCircle(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    const float dx = GetArgFloat(args, 0) - GetArgFloat(args, 2);
    const float dy = GetArgFloat(args, 1) - GetArgFloat(args, 3);
    const float squared = dx * dx + dy * dy;
    const auto distance = static_cast<float>(std::sqrt(static_cast<double>(squared)));
    // A point on the rim is inside: offsets 3 and 4 give distance 5, which passes for radius 5. A
    // negative radius contains nothing, since the distance is never below 0.
    SetBoolResult(result, distance <= GetArgFloat(args, 4));
}

void F_PointInTriangle(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    float v[8];
    for (int i = 0; i < 8; ++i)
    {
        v[i] = GetArgFloat(args, i);
    }
    SetBoolResult(result, Game_PointInTriangle(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]));
}

struct Box
{
    float left, top, right, bottom;
};

// Sorts each axis, so the two corners may be given in either order and the caller can rely on left
// <= right and top <= bottom.
Box OrderedBox(const RValue* args, int first)
{
    const float x1 = GetArgFloat(args, first);
    const float y1 = GetArgFloat(args, first + 1);
    const float x2 = GetArgFloat(args, first + 2);
    const float y2 = GetArgFloat(args, first + 3);
    return {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

void F_RectangleInRectangle(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    const Box s = OrderedBox(args, 0);
    const Box d = OrderedBox(args, 4);
    double answer = 0;
    // Answers 1 when the first box lies within the second, 2 when they merely meet, and 0 when
    // apart. Against a second box from 0 to 20 on both axes, 0 to 10 gives 1, while 15 to 25 and
    // the just touching 20 to 30 give 2. A first box that surrounds the second also gives 2.
    if (s.left >= d.left && s.right <= d.right && s.top >= d.top && s.bottom <= d.bottom)
    {
        answer = 1;
    }
    else if (s.left <= d.right && s.right >= d.left && s.top <= d.bottom && s.bottom >= d.top)
    {
        answer = 2;
    }
    SetRealResult(result, answer);
}

void F_RectangleInCircle(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    const float x1 = GetArgFloat(args, 0);
    const float y1 = GetArgFloat(args, 1);
    const float x2 = GetArgFloat(args, 2);
    const float y2 = GetArgFloat(args, 3);
    const float cx = GetArgFloat(args, 4);
    const float cy = GetArgFloat(args, 5);
    const float r = GetArgFloat(args, 6);
    // Distances are compared as squares, which avoids a square root for each corner.
    const float r2 = r * r;
    const auto within = [&](float x, float y) {
        return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r2;
    };
    // Clamping the centre to the rectangle gives its nearest point; if that one is beyond the
    // radius, the whole rectangle is. The clamp needs x1 <= x2 and y1 <= y2. For the rectangle
    // (0,0) to (10,10), centre (13,5) and radius 4, the nearest point is (10,5) at squared
    // distance 9, within 16, but corner (0,0) is not, so the answer is 2.
    const float nx = std::min(x2, std::max(x1, cx));
    const float ny = std::min(y2, std::max(y1, cy));
    double answer = 0;
    if (within(nx, ny))
    {
        // A circle is convex, so four corners within it mean that the whole rectangle is within
        // it.
        answer = within(x1, y1) && within(x2, y1) && within(x2, y2) && within(x1, y2) ? 1 : 2;
    }
    SetRealResult(result, answer);
}

// The smallest and largest projection of the points on an axis.
void Game_ProjectPolygon(const float (*points)[2], int count, float ax, float ay, float* low,
                         float* high)
{
    *low = *high = points[0][0] * ax + points[0][1] * ay;
    // Starts at 1 because the first point has already set both ends of the range, so count must be
    // at least 1.
    for (int i = 1; i < count; ++i)
    {
        const float p = points[i][0] * ax + points[i][1] * ay;
        *low = std::min(*low, p);
        *high = std::max(*high, p);
    }
}

void F_RectangleInTriangle(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    float v[10];
    for (int i = 0; i < 10; ++i)
    {
        v[i] = GetArgFloat(args, i);
    }
    // The four corners run around the rectangle from its two given points; both arrays are in the
    // form Game_ProjectPolygon takes.
    const float corners[4][2] = {{v[0], v[1]}, {v[2], v[1]}, {v[2], v[3]}, {v[0], v[3]}};
    const float triangle[3][2] = {{v[4], v[5]}, {v[6], v[7]}, {v[8], v[9]}};
    int inside = 0;
    for (const auto& c : corners)
    {
        inside += Game_PointInTriangle(c[0], c[1], v[4], v[5], v[6], v[7], v[8], v[9]) ? 1 : 0;
    }
    if (inside != 0)
    {
        // All four corners inside means fully contained, as a triangle is convex; one to three
        // mean partial overlap. A corner on the edge opposite the triangle's first corner counts
        // as outside, so such a rectangle gets 2 and not 1.
        SetRealResult(result, inside == 4 ? 1 : 2);
        return;
    }
    // With no corner inside, the shapes can still cross, or the triangle can lie within the
    // rectangle. Two convex shapes are apart exactly when their projections separate on the normal
    // of some edge: the first two axes serve the rectangle, the other three are the triangle's
    // edges turned by 90 degrees. They need no unit length, because both shapes are projected on
    // the same axis.
    const float axes[5][2] = {
        {0, 1},
        {1, 0},
        {-(v[7] - v[5]), v[6] - v[4]},
        {-(v[9] - v[7]), v[8] - v[6]},
        {-(v[5] - v[9]), v[4] - v[8]},
    };
    for (const auto& axis : axes)
    {
        float tLow = 0, tHigh = 0, rLow = 0, rHigh = 0;
        Game_ProjectPolygon(triangle, 3, axis[0], axis[1], &tLow, &tHigh);
        Game_ProjectPolygon(corners, 4, axis[0], axis[1], &rLow, &rHigh);
        // Touching counts as apart.
        if (tLow >= rHigh || rLow >= tHigh)
        {
            SetRealResult(result, 0);
            return;
        }
    }
    // No axis separates them, so they overlap, for example when the whole triangle lies inside the
    // rectangle.
    SetRealResult(result, 2);
}

// Each list form takes two arguments more than its plain form, such as 7 against 5 for
// collision_point. The counts must cover the indexes the handlers read: rectangle_in_triangle
// reads 0 to 9 and has 10.
constexpr BuiltinRow kCollisionRows[] = {
    {"collision_point", F_CollisionPoint, 5},
    {"collision_point_list", F_CollisionPointList, 7},
    {"collision_rectangle", F_CollisionRectangle, 7},
    {"collision_rectangle_list", F_CollisionRectangleList, 9},
    {"collision_circle", F_CollisionCircle, 6},
    {"collision_circle_list", F_CollisionCircleList, 8},
    {"collision_ellipse", F_CollisionEllipse, 7},
    {"collision_ellipse_list", F_CollisionEllipseList, 9},
    {"collision_line", F_CollisionLine, 7},
    {"collision_line_list", F_CollisionLineList, 9},
    {"instance_place", F_InstancePlace, 3},
    {"instance_place_list", F_InstancePlaceList, 5},
    {"place_meeting", F_PlaceMeeting, 3},
    {"place_free", F_PlaceFree, 2},
    {"place_empty", F_PlaceEmpty, 2},
    {"place_snapped", F_PlaceSnapped, 2},
    {"instance_position", F_InstancePosition, 3},
    {"instance_position_list", F_InstancePositionList, 5},
    {"position_empty", F_PositionEmpty, 2},
    {"position_meeting", F_PositionMeeting, 3},
    {"distance_to_point", F_DistanceToPoint, 2},
    {"distance_to_object", F_DistanceToObject, 1},
    {"point_in_rectangle", F_PointInRectangle, 6},
    {"point_in_circle", F_PointInCircle, 5},
    {"point_in_triangle", F_PointInTriangle, 8},
    {"rectangle_in_rectangle", F_RectangleInRectangle, 8},
    {"rectangle_in_circle", F_RectangleInCircle, 7},
    {"rectangle_in_triangle", F_RectangleInTriangle, 10},
};

}  // namespace

// Resolves self and other to ids, then picks the cheapest way to answer: a direct test for a
// single id, the plain scan where the tree cannot serve, and otherwise a tree search that ends at
// the first hit.
bool Game_PositionMeeting(VKObjectBase* self, VKObjectBase* other, float x, float y, int32_t target)
{
    // The visitor and PositionMeeting see only the target, so a selector that depends on the
    // caller has to become an id here.
    if (target == kSelectSelf && GameQuerySelf(self) != nullptr)
    {
        target = GameQuerySelf(self)->id;
    }
    else if (target == kSelectOther && GameQuerySelf(other) != nullptr)
    {
        target = GameQuerySelf(other)->id;
    }
    if (g_runningRoom == nullptr)
    {
        return false;
    }
    // One known instance needs no spatial search, so the tree is not prepared for it.
    if (target >= kFirstInstanceId)
    {
        return PositionMeeting(x, y, target);
    }
    const int mode = CollisionTree_PrepareQuery(target, nullptr);
    if (mode == kQueryNothing)
    {
        return false;
    }
    // The tree pointer is tested as well, since the search below dereferences it; both cases fall
    // back to PositionMeeting with the same arguments.
    if (mode == kQueryLinear || CollisionTree_Get() == nullptr)
    {
        return PositionMeeting(x, y, target);
    }
    // Must come before the search, so that pending box changes are in the tree and a moved
    // instance is found at its new place.
    CollisionTree_FlushDirty();
    // With whole-number collision coordinates the tree is searched at the whole point, while
    // the masks are tested at the exact one.
    RTreePoint corner{x, y};
    if (Collision_WholePixel())
    {
        // trunc cuts toward zero: 10.7 becomes 10 and -3.6 becomes -3.
        corner = {std::trunc(x), std::trunc(y)};
    }
    // Takes the untruncated x and y for the mask test. The search area below is a single point,
    // given as both of its corners, and the visitor reports back through hit.
    PositionMeetingQuery query{target, x, y, false};
    CollisionTree_Get()->Search(corner, corner, &Game_PositionMeetingHit, &query);
    return query.hit;
}

std::span<const BuiltinRow> GameCollisionRows()
{
    return kCollisionRows;
}

}  // namespace runner
