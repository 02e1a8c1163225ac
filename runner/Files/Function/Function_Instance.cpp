/*
 * Connects script calls for placement tests, collision queries, movement, room changes and ending
 * the game to the engine code that does the work. A typical core reads its arguments by position,
 * calls an instance method or a query, and stores an id, a number or a boolean in the result.
 * Cores that need an instance as self check its object kind before casting, while the collision
 * queries also accept another self and then leave nobody out. The table at the end ties script
 * names to cores and argument counts, and registration hands it over together with the collision
 * list functions.
 */
#include "Files/Function/Function_Instance.h"

#include "Files/Code/BuiltinArgs.h"
#include "Files/Code/BuiltinFunction.h"
#include "Files/Code/RuntimeError.h"
#include "Files/Function/FunctionResults.h"
#include "Files/Function/Function_CollisionLists.h"
#include "Files/Function/GameFlow.h"
#include "Files/Instance/CInstance.h"
#include "Files/Motion/InstanceQueries.h"
#include "Files/Room/RoomStart.h"

namespace runner
{

namespace
{

// The self of the cores that move or place self; null, with the error raised, for any other.
CInstance* SelfInstance(VKObjectBase* self)
{
    // The kind tag is what makes the cast valid: self may be null or an object of another kind,
    // and static_cast would not notice.
    if (self != nullptr && self->objectKind == kObjectKindInstance)
    {
        return static_cast<CInstance*>(self);
    }
    // Execution can continue after the report, so callers have to handle the null and choose a
    // result of their own.
    ReportRuntimeError("current self is not an instance");
    return nullptr;
}

// The self of the queries, which only use it to leave it out.
CInstance* QuerySelf(VKObjectBase* self)
{
    // No error is raised for a self that is not an instance, since a query can run without one.
    return self != nullptr && self->objectKind == kObjectKindInstance
               ? static_cast<CInstance*>(self)
               : nullptr;
}

// Turns a found instance into its id and null into kSelectNoone. Game code receives a plain number
// that does not keep the instance alive.
void SetInstanceResult(RValue* result, const CInstance* instance)
{
    SetRealResult(result, instance != nullptr ? instance->id : kSelectNoone);
}

// ---- Placement ------------------------------------------------------------------------------

void F_PlaceFree(RValue* result, VKObjectBase* self, VKObjectBase*, int, RValue* args)
{
    // Without an instance the answer is true, as if the place were free, and the || keeps the
    // arguments from being read.
    CInstance* instance = SelfInstance(self);
    SetBoolResult(result, instance == nullptr ||
                              instance->PlaceFree(GetArgFloat(args, 0), GetArgFloat(args, 1)));
}

void F_PlaceEmpty(RValue* result, VKObjectBase* self, VKObjectBase*, int, RValue* args)
{
    CInstance* instance = SelfInstance(self);
    // Read ahead of the null test, so this argument is converted even when self is not an
    // instance.
    const int32_t target = GetArgInt32(args, 2);
    SetBoolResult(result,
                  instance == nullptr ||
                      instance->PlaceEmpty(GetArgFloat(args, 0), GetArgFloat(args, 1), target));
}

void F_PlaceMeeting(RValue* result, VKObjectBase* self, VKObjectBase*, int, RValue* args)
{
    CInstance* instance = SelfInstance(self);
    // Without an instance the answer is false, the opposite of place_free and place_empty: nothing
    // is met. The method takes the target first, whereas the script passes x, y, target.
    SetBoolResult(result, instance != nullptr &&
                              instance->PlaceMeeting(GetArgInt32(args, 2), GetArgFloat(args, 0),
                                                     GetArgFloat(args, 1)));
}

void F_InstancePlace(RValue* result, VKObjectBase* self, VKObjectBase*, int, RValue* args)
{
    CInstance* instance = SelfInstance(self);
    // A self that is not an instance gives the same id as finding nothing, after the error from
    // SelfInstance.
    SetInstanceResult(result, instance == nullptr ? nullptr
                                                  : Instance_Place(instance, GetArgFloat(args, 0),
                                                                   GetArgFloat(args, 1),
                                                                   GetArgInt32(args, 2), nullptr));
}

void F_InstancePosition(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    // Tests a point rather than a moved self, so it works whatever self is.
    SetInstanceResult(result, Instance_Position(GetArgFloat(args, 0), GetArgFloat(args, 1),
                                                GetArgInt32(args, 2), nullptr));
}

void F_PositionMeeting(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    SetBoolResult(
        result, PositionMeeting(GetArgFloat(args, 0), GetArgFloat(args, 1), GetArgInt32(args, 2)));
}

void F_PositionEmpty(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    // The exact negation of position_meeting with kSelectAll as the target.
    SetBoolResult(result, !PositionMeeting(GetArgFloat(args, 0), GetArgFloat(args, 1), kSelectAll));
}

// ---- Collision queries ----------------------------------------------------------------------

void F_CollisionPoint(RValue* result, VKObjectBase* self, VKObjectBase*, int, RValue* args)
{
    SetInstanceResult(
        result, FindCollisionPoint(QuerySelf(self), GetArgFloat(args, 0), GetArgFloat(args, 1),
                                   GetArgInt32(args, 2), GetArgBool(args, 3), GetArgBool(args, 4),
                                   nullptr));
}

void F_CollisionRectangle(RValue* result, VKObjectBase* self, VKObjectBase*, int, RValue* args)
{
    // The corners are passed on in the order the script gave them; nothing here sorts them.
    SetInstanceResult(result, FindCollisionRectangle(
                                  QuerySelf(self), GetArgFloat(args, 0), GetArgFloat(args, 1),
                                  GetArgFloat(args, 2), GetArgFloat(args, 3), GetArgInt32(args, 4),
                                  GetArgBool(args, 5), GetArgBool(args, 6), nullptr));
}

void F_CollisionEllipse(RValue* result, VKObjectBase* self, VKObjectBase*, int, RValue* args)
{
    SetInstanceResult(result, FindCollisionEllipse(
                                  QuerySelf(self), GetArgFloat(args, 0), GetArgFloat(args, 1),
                                  GetArgFloat(args, 2), GetArgFloat(args, 3), GetArgInt32(args, 4),
                                  GetArgBool(args, 5), GetArgBool(args, 6), nullptr));
}

// A circle is tested as the ellipse that fills its bounding square: x 100, y 50 and r 10 become
// the corners 90, 40 and 110, 60. With one coordinate fewer than collision_ellipse, the target is
// argument 3 instead of 4 and both flags move down with it.
void F_CollisionCircle(RValue* result, VKObjectBase* self, VKObjectBase*, int, RValue* args)
{
    const float x = GetArgFloat(args, 0);
    const float y = GetArgFloat(args, 1);
    // The sign is kept, so a radius of -10 swaps the corners to 110, 60 and 90, 40.
    const float r = GetArgFloat(args, 2);
    SetInstanceResult(result, FindCollisionEllipse(QuerySelf(self), x - r, y - r, x + r, y + r,
                                                   GetArgInt32(args, 3), GetArgBool(args, 4),
                                                   GetArgBool(args, 5), nullptr));
}

void F_CollisionLine(RValue* result, VKObjectBase* self, VKObjectBase*, int, RValue* args)
{
    SetInstanceResult(
        result, FindCollisionLine(QuerySelf(self), GetArgFloat(args, 0), GetArgFloat(args, 1),
                                  GetArgFloat(args, 2), GetArgFloat(args, 3), GetArgInt32(args, 4),
                                  GetArgBool(args, 5), GetArgBool(args, 6), nullptr));
}

// ---- Acting at a point, nearest, counts -----------------------------------------------------

void F_PositionDestroy(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    PositionDestroy(GetArgFloat(args, 0), GetArgFloat(args, 1));
}

void F_PositionChange(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    PositionChange(GetArgFloat(args, 0), GetArgFloat(args, 1), GetArgInt32(args, 2),
                   GetArgBool(args, 3));
}

void F_InstanceNearest(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    // When there is no match the null becomes kSelectNoone, so a script should compare the result
    // before using it as an id.
    SetInstanceResult(
        result, Instance_Nearest(GetArgFloat(args, 0), GetArgFloat(args, 1), GetArgInt32(args, 2)));
}

void F_InstanceFurthest(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    SetInstanceResult(result, Instance_Furthest(GetArgFloat(args, 0), GetArgFloat(args, 1),
                                                GetArgInt32(args, 2)));
}

void F_InstanceNumber(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    SetRealResult(result, Instance_Number(GetArgInt32(args, 0)));
}

// ---- Movement -------------------------------------------------------------------------------

template <bool All>
void F_MoveBounce(RValue*, VKObjectBase* self, VKObjectBase*, int, RValue* args)
{
    // All is fixed when the table below names the template: false for the "_solid" name and true
    // for the "_all" name. Both built-ins share this body, so an edit here changes the two of
    // them.
    if (CInstance* instance = SelfInstance(self))
    {
        instance->MoveBounce(GetArgBool(args, 0), All);
    }
}

template <bool All>
void F_MoveContact(RValue*, VKObjectBase* self, VKObjectBase*, int, RValue* args)
{
    if (CInstance* instance = SelfInstance(self))
    {
        // The flag goes last, after the two script arguments in their own order.
        instance->MoveContact(GetArgFloat(args, 0), GetArgFloat(args, 1), All);
    }
}

template <bool All>
void F_MoveOutside(RValue*, VKObjectBase* self, VKObjectBase*, int, RValue* args)
{
    if (CInstance* instance = SelfInstance(self))
    {
        // Follows the same pattern as F_MoveContact; without an instance self the error is raised
        // and nothing moves.
        instance->MoveOutside(GetArgFloat(args, 0), GetArgFloat(args, 1), All);
    }
}

void F_MoveSnap(RValue*, VKObjectBase* self, VKObjectBase*, int, RValue* args)
{
    if (CInstance* instance = SelfInstance(self))
    {
        instance->MoveSnap(GetArgFloat(args, 0), GetArgFloat(args, 1));
    }
}

void F_MoveTowardsPoint(RValue*, VKObjectBase* self, VKObjectBase*, int, RValue* args)
{
    // Makes the kind test itself instead of calling SelfInstance, so a self that is not an
    // instance is skipped silently while the other movement cores raise an error.
    if (self != nullptr && self->objectKind == kObjectKindInstance)
    {
        static_cast<CInstance*>(self)->MoveTowardsPoint(GetArgFloat(args, 0), GetArgFloat(args, 1),
                                                        GetArgFloat(args, 2));
    }
}

// ---- Rooms and the game ---------------------------------------------------------------------

void F_RoomGoto(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    Room_Goto(GetArgInt32(args, 0));
}

void F_RoomRestart(RValue*, VKObjectBase*, VKObjectBase*, int, RValue*)
{
    // A restart is a switch to the room already current, so it takes the same route as room_goto
    // with that index.
    Room_Goto(g_roomSwitch.currentIndex);
}

void F_RoomGotoNext(RValue*, VKObjectBase*, VKObjectBase*, int, RValue*)
{
    Room_GotoNext();
}

void F_RoomGotoPrevious(RValue*, VKObjectBase*, VKObjectBase*, int, RValue*)
{
    Room_GotoPrevious();
}

void F_GameEnd(RValue*, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    // The first argument tells whether the script gave an exit value at all: game_end() passes
    // false and 0, game_end(0) passes true and 0. The count is tested before args is read, because
    // the array may be empty.
    GameEnd(argc > 0, argc > 0 ? GetArgInt32(args, 0) : 0);
}

void F_GameRestart(RValue*, VKObjectBase*, VKObjectBase*, int, RValue*)
{
    RequestGameRestart();
}

// The cores with a fixed count never look at argc, so a row's number must cover the highest index
// its core reads: collision_circle reads 0 to 5 and needs 6. game_end has -1 because its argument
// is optional, and its core checks argc itself.
constexpr BuiltinRow kInstanceFunctions[] = {
    {"place_free", F_PlaceFree, 2},
    {"place_empty", F_PlaceEmpty, 3},
    {"place_meeting", F_PlaceMeeting, 3},
    {"instance_place", F_InstancePlace, 3},
    {"instance_position", F_InstancePosition, 3},
    {"position_meeting", F_PositionMeeting, 3},
    {"position_empty", F_PositionEmpty, 2},
    {"collision_point", F_CollisionPoint, 5},
    {"collision_rectangle", F_CollisionRectangle, 7},
    {"collision_circle", F_CollisionCircle, 6},
    {"collision_ellipse", F_CollisionEllipse, 7},
    {"collision_line", F_CollisionLine, 7},
    {"position_destroy", F_PositionDestroy, 2},
    {"position_change", F_PositionChange, 4},
    {"instance_nearest", F_InstanceNearest, 3},
    {"instance_furthest", F_InstanceFurthest, 3},
    {"instance_number", F_InstanceNumber, 1},
    {"move_bounce_solid", F_MoveBounce<false>, 1},
    {"move_bounce_all", F_MoveBounce<true>, 1},
    {"move_contact_solid", F_MoveContact<false>, 2},
    {"move_contact_all", F_MoveContact<true>, 2},
    {"move_outside_solid", F_MoveOutside<false>, 2},
    {"move_outside_all", F_MoveOutside<true>, 2},
    {"move_snap", F_MoveSnap, 2},
    {"move_towards_point", F_MoveTowardsPoint, 3},
    {"room_goto", F_RoomGoto, 1},
    {"room_restart", F_RoomRestart, 0},
    {"room_goto_next", F_RoomGotoNext, 0},
    {"room_goto_previous", F_RoomGotoPrevious, 0},
    {"game_end", F_GameEnd, -1},
    {"game_restart", F_GameRestart, 0},
};

}  // namespace

// The collision list functions have a registration of their own and are added right after this
// table, so one call brings in both groups.
void RegisterInstanceFunctions()
{
    RegisterBuiltinRows(kInstanceFunctions);
    RegisterCollisionListFunctions();
}

}  // namespace runner
