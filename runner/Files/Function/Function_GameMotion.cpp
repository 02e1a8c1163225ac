// The motion built-ins: direct motion of the calling instance (motion_*, move_*), the
// straight-line and potential-field planners (mp_linear_*, mp_potential_*), the planning grids
// (mp_grid_*) and path following (path_start, path_end). The planners move the calling instance
// (or simulate its walk into a path) and accept a place when the instance's place test does: free
// of solids, empty of every instance (check all) or, for the _object forms, not meeting the given
// object.
#include "Files/Code/BuiltinArgs.h"
#include "Files/Code/BuiltinFunction.h"
#include "Files/Code/BuiltinVariableTable.h"
#include "Files/Code/FunctionResults.h"
#include "Files/Code/RuntimeError.h"
#include "Files/Code/VKObjectBase.h"
#include "Files/Function/Function_Game.h"
#include "Files/Function/Function_GameInternal.h"
#include "Files/Instance/CInstance.h"
#include "Files/Motion/Motion_Grid.h"
#include "Files/Motion/Motion_Step.h"
#include "Files/Object/CGameObject.h"
#include "Files/Path/PathTable.h"
#include "Files/Room/CGameRoom.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Platform/Random.h"

#include <cmath>

namespace runner
{
namespace
{

// Selector for "every instance". The plain mp_ forms pass it to FreeTest and the checkall flag
// then picks the kind of test, while the _object forms pass the script's own target instead.
constexpr int32_t kTargetAll = -3;

// The free test of a planner: target -3 tests every instance (all) or the solid ones; any other
// target is avoided alone.
MotionFreeTest FreeTest(CInstance* instance, int32_t target, bool all)
{
    // The flag all only counts for target -3. With any other target, PlaceMeeting decides alone
    // and solids or other instances do not block.
    if (target == kTargetAll)
    {
        if (all)
        {
            return [instance](float x, float y) { return instance->PlaceEmpty(x, y, kTargetAll); };
        }
        // The returned functions hold the bare instance pointer, so they must not outlive the
        // instance. The callers below build one inside the planner call and keep no copy.
        return [instance](float x, float y) { return instance->PlaceFree(x, y); };
    }
    return [instance, target](float x, float y) { return !instance->PlaceMeeting(target, x, y); };
}

// A copy of the three values a planner works on. Changing the body leaves the instance alone until
// ApplyBody writes it back, which only the step forms do.
MotionBody BodyOf(const CInstance* instance)
{
    return MotionBody{instance->x, instance->y, instance->direction};
}

// A step form moved the body: the instance takes its direction and position.
void ApplyBody(CInstance* instance, const MotionBody& body)
{
    // The comparison is exact, so a step that kept its heading makes no SetDirection call. The
    // position is written in either case, even if the step stayed in place.
    if (body.direction != instance->direction)
    {
        instance->SetDirection(body.direction);
    }
    instance->SetPosition(body.x, body.y);
}

// The path of a path form, or null after "Trying to assign to a non-existing path.".
CPath* PathArgument(const RValue* args, int i)
{
    // Callers must still test for null after the error has been reported, because this function
    // returns normally to them if the report does.
    CPath* path = Path_Get(GetArgInt32(args, i));
    if (path == nullptr)
    {
        ReportRuntimeError("Trying to assign to a non-existing path.");
    }
    return path;
}

// ---- Direct motion ----------------------------------------------------------------------------

void F_MotionSet(RValue*, VKObjectBase* self, VKObjectBase*, int, RValue* args)
{
    if (CInstance* instance = GameSelfInstance(self))
    {
        // Both arguments are converted before the first setter runs, so the instance is not
        // changed halfway through reading them.
        const float direction = GetArgFloat(args, 0);
        const float speed = GetArgFloat(args, 1);
        instance->SetDirection(direction);
        instance->SetSpeed(speed);
    }
}

void F_MotionAdd(RValue*, VKObjectBase* self, VKObjectBase*, int, RValue* args)
{
    if (CInstance* instance = GameSelfInstance(self))
    {
        instance->AddMotion(GetArgFloat(args, 0), GetArgFloat(args, 1));
    }
}

void F_MoveTowardsPoint(RValue*, VKObjectBase* self, VKObjectBase*, int, RValue* args)
{
    // GameQuerySelf gives null without a report, so a self that is not an instance is ignored
    // silently here. The neighbouring functions use GameSelfInstance, which reports it.
    if (CInstance* instance = GameQuerySelf(self))
    {
        instance->MoveTowardsPoint(GetArgFloat(args, 0), GetArgFloat(args, 1),
                                   GetArgFloat(args, 2));
    }
}

void F_MoveSnap(RValue*, VKObjectBase* self, VKObjectBase*, int, RValue* args)
{
    if (CInstance* instance = GameSelfInstance(self))
    {
        instance->MoveSnap(GetArgFloat(args, 0), GetArgFloat(args, 1));
    }
}

// One axis of move_wrap: past the margin on one side the instance reappears on the other.
float Wrap(float value, float size, float margin)
{
    // The shift is the room size plus the margin on both sides, so the overshoot is kept. With
    // size 640 and margin 16, -20 is 4 past the left limit and becomes 640 - 20 + 32 = 652, which
    // is 4 inside the right limit of 656. A value of exactly -16 stays.
    if (value < -margin)
    {
        value = size + value + 2 * margin;
    }
    // The mirror case: 660 becomes 660 - 640 - 32 = -12. One call shifts by a single period of
    // 672, so a value far outside needs several calls: -700 goes to -28 first and to 644 on the
    // next call.
    if (value > size + margin)
    {
        value = value - size - 2 * margin;
    }
    return value;
}

void F_MoveWrap(RValue*, VKObjectBase* self, VKObjectBase*, int, RValue* args)
{
    CInstance* instance = GameSelfInstance(self);
    // The wrap limits come from the running room, so without one there is nothing to wrap against
    // and the instance stays put.
    if (instance == nullptr || g_runningRoom == nullptr)
    {
        return;
    }
    const bool horizontal = GetArgBool(args, 0);
    const bool vertical = GetArgBool(args, 1);
    const float margin = GetArgFloat(args, 2);
    float x = instance->x;
    float y = instance->y;
    if (horizontal)
    {
        x = Wrap(x, static_cast<float>(g_runningRoom->width), margin);
    }
    if (vertical)
    {
        y = Wrap(y, static_cast<float>(g_runningRoom->height), margin);
    }
    // Both axes are written together in one call. An axis whose flag is off keeps the coordinate
    // read above.
    instance->SetPosition(x, y);
}

// A draw in [low, high). An empty range gives low and still makes its draw, so the random
// sequence stays the same whatever the range.
int32_t RandomIn(int32_t low, int32_t high)
{
    if (high <= low)
    {
        // The drawn value is thrown away; the call is made only to advance the generator.
        Random_Next();
        return low;
    }
    // The bound given to Random_Int is the width of the range, and low moves the draw back into
    // place: for 16 and 625 it is 609, and the results run from 16 to 624.
    return low + Random_Int(high - low);
}

void F_MoveRandom(RValue*, VKObjectBase* self, VKObjectBase*, int, RValue* args)
{
    CInstance* instance = GameSelfInstance(self);
    if (instance == nullptr || g_runningRoom == nullptr)
    {
        return;
    }
    const float hsnap = GetArgFloat(args, 0);
    const float vsnap = GetArgFloat(args, 1);
    const auto width = static_cast<float>(g_runningRoom->width);
    const auto height = static_cast<float>(g_runningRoom->height);
    // Without a sprite or mask there is no box to keep inside, so the origin itself may land
    // anywhere in the room.
    int32_t xmin = 0;
    int32_t xmax = g_runningRoom->width;
    int32_t ymin = 0;
    int32_t ymax = g_runningRoom->height;
    if (Sprite_Exists(instance->spriteIndex) || Sprite_Exists(instance->maskIndex))
    {
        // The box edges are read just below, so a box marked dirty has to be recomputed first, or
        // the area would be worked out from an outdated box.
        if ((instance->instanceFlags & kInstanceBoxDirty) != 0)
        {
            instance->ComputeBoundingBox(true);
        }
        // The area keeps the whole box inside the room.
        const auto round = [](float v) { return static_cast<int32_t>(std::nearbyint(v)); };
        // The lower limit is the distance from the box's left edge to the origin, the upper limit
        // the room width less the distance from the origin to the right edge. In a room 640 wide,
        // with x 100 and a box from 84 to 115, xmin is 16 and xmax 640 + 100 - 115 = 625. The
        // vertical limits work the same way.
        xmin = round(instance->x - instance->bboxLeft);
        xmax = round(width + instance->x - instance->bboxRight);
        ymin = round(instance->y - instance->bboxTop);
        ymax = round(height + instance->y - instance->bboxBottom);
    }
    // After 100 blocked places the search gives up and the instance keeps its old position, with
    // no error. The limit keeps a crowded room from looping forever.
    for (int attempt = 0; attempt < 100; ++attempt)
    {
        // x is drawn before y, in separate statements, so the order of the draws is fixed.
        // Swapping or merging them would change the places a given random sequence leads to.
        auto x = static_cast<float>(RandomIn(xmin, xmax));
        auto y = static_cast<float>(RandomIn(ymin, ymax));
        // Snapping rounds down to a multiple: 70 with a snap of 32 gives 64. Zero or a negative
        // snap turns it off, which also keeps the division away from zero. It comes before
        // PlaceFree so that the place tested is the one taken.
        if (hsnap > 0)
        {
            x = hsnap * std::floor(x / hsnap);
        }
        if (vsnap > 0)
        {
            y = vsnap * std::floor(y / vsnap);
        }
        if (instance->PlaceFree(x, y))
        {
            instance->SetPosition(x, y);
            return;
        }
    }
}

// All is a template parameter so that the _solid and _all built-ins each get a function of their
// own with the plain signature the table needs, while sharing one body.
template <bool All>
void F_MoveContact(RValue*, VKObjectBase* self, VKObjectBase*, int, RValue* args)
{
    if (CInstance* instance = GameSelfInstance(self))
    {
        instance->MoveContact(GetArgFloat(args, 0), GetArgFloat(args, 1), All);
    }
}

template <bool All>
void F_MoveOutside(RValue*, VKObjectBase* self, VKObjectBase*, int, RValue* args)
{
    if (CInstance* instance = GameSelfInstance(self))
    {
        instance->MoveOutside(GetArgFloat(args, 0), GetArgFloat(args, 1), All);
    }
}

template <bool All>
void F_MoveBounce(RValue*, VKObjectBase* self, VKObjectBase*, int, RValue* args)
{
    if (CInstance* instance = GameSelfInstance(self))
    {
        instance->MoveBounce(GetArgBool(args, 0), All);
    }
}

// ---- Planning ---------------------------------------------------------------------------------

void LinearStep(RValue* result, VKObjectBase* self, const RValue* args, int32_t target, bool all)
{
    // If self is not an instance the function returns before result is written, so the caller's
    // value stays in it.
    CInstance* instance = GameSelfInstance(self);
    if (instance == nullptr)
    {
        return;
    }
    MotionBody body = BodyOf(instance);
    // The planner moves the local body while the free test asks the instance about candidate
    // places. The instance itself is only moved by ApplyBody, once the planner has finished.
    const bool done = MotionLinear_Step(body, GetArgFloat(args, 0), GetArgFloat(args, 1),
                                        GetArgFloat(args, 2), FreeTest(instance, target, all));
    // Applied whether or not done is true, because a step that has not finished the walk still has
    // progress to hand over.
    ApplyBody(instance, body);
    SetRealResult(result, done ? 1.0 : 0.0);
}

void LinearPath(RValue* result, VKObjectBase* self, const RValue* args, int32_t target, bool all)
{
    CPath* path = PathArgument(args, 0);
    // The path is looked up first and self only if it was found, so a call wrong in both ways
    // reports the path error alone. A failure of either kind leaves result untouched.
    CInstance* instance = path != nullptr ? GameSelfInstance(self) : nullptr;
    if (instance == nullptr)
    {
        return;
    }
    // The body is a temporary copy and is not applied afterwards, so the outcome is the path and
    // the returned flag. Argument 0 is the path, which moves the numbers one place up compared
    // with LinearStep.
    const bool done =
        MotionLinear_Path(BodyOf(instance), path, GetArgFloat(args, 1), GetArgFloat(args, 2),
                          GetArgFloat(args, 3), FreeTest(instance, target, all));
    SetRealResult(result, done ? 1.0 : 0.0);
}

void PotentialStep(RValue* result, VKObjectBase* self, const RValue* args, int32_t target, bool all)
{
    CInstance* instance = GameSelfInstance(self);
    if (instance == nullptr)
    {
        return;
    }
    MotionBody body = BodyOf(instance);
    // Same flow as LinearStep, with the potential settings added. They are fetched anew at each
    // call, so no copy is held between steps.
    const bool done =
        MotionPotential_Step(body, GetArgFloat(args, 0), GetArgFloat(args, 1), GetArgFloat(args, 2),
                             MotionPotential_CurrentSettings(), FreeTest(instance, target, all));
    ApplyBody(instance, body);
    SetRealResult(result, done ? 1.0 : 0.0);
}

void PotentialPath(RValue* result, VKObjectBase* self, const RValue* args, int32_t target, bool all)
{
    CPath* path = PathArgument(args, 0);
    CInstance* instance = path != nullptr ? GameSelfInstance(self) : nullptr;
    if (instance == nullptr)
    {
        return;
    }
    // Takes one number more than LinearPath, so the callers find their flag or target in argument
    // 5 rather than 4.
    const bool done = MotionPotential_Path(
        BodyOf(instance), path, GetArgFloat(args, 1), GetArgFloat(args, 2), GetArgFloat(args, 3),
        GetArgFloat(args, 4), MotionPotential_CurrentSettings(), FreeTest(instance, target, all));
    SetRealResult(result, done ? 1.0 : 0.0);
}

void F_MpLinearStep(RValue* result, VKObjectBase* self, VKObjectBase*, int, RValue* args)
{
    // Argument 3 is the checkall flag: false goes to PlaceFree, true to PlaceEmpty.
    LinearStep(result, self, args, kTargetAll, GetArgBool(args, 3));
}

void F_MpLinearStepObject(RValue* result, VKObjectBase* self, VKObjectBase*, int, RValue* args)
{
    // Here argument 3 is the target to avoid. The true matters only if a script passes -3 as the
    // target, in which case FreeTest uses PlaceEmpty and not PlaceFree.
    LinearStep(result, self, args, GetArgInt32(args, 3), true);
}

void F_MpLinearPath(RValue* result, VKObjectBase* self, VKObjectBase*, int, RValue* args)
{
    // The flag is argument 4 because the path takes argument 0.
    LinearPath(result, self, args, kTargetAll, GetArgBool(args, 4));
}

void F_MpLinearPathObject(RValue* result, VKObjectBase* self, VKObjectBase*, int, RValue* args)
{
    LinearPath(result, self, args, GetArgInt32(args, 4), true);
}

void F_MpPotentialStep(RValue* result, VKObjectBase* self, VKObjectBase*, int, RValue* args)
{
    PotentialStep(result, self, args, kTargetAll, GetArgBool(args, 3));
}

void F_MpPotentialStepObject(RValue* result, VKObjectBase* self, VKObjectBase*, int, RValue* args)
{
    PotentialStep(result, self, args, GetArgInt32(args, 3), true);
}

void F_MpPotentialPath(RValue* result, VKObjectBase* self, VKObjectBase*, int, RValue* args)
{
    PotentialPath(result, self, args, kTargetAll, GetArgBool(args, 5));
}

void F_MpPotentialPathObject(RValue* result, VKObjectBase* self, VKObjectBase*, int, RValue* args)
{
    PotentialPath(result, self, args, GetArgInt32(args, 5), true);
}

// Self is not used: the settings belong to no single instance, and the potential planners read
// them through MotionPotential_CurrentSettings.
void F_MpPotentialSettings(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    MotionPotential_Settings(GetArgReal(args, 0), GetArgReal(args, 1), GetArgReal(args, 2),
                             GetArgBool(args, 3));
}

void F_MpGridCreate(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    auto grid = MotionGrid_Create(GetArgInt32(args, 0), GetArgInt32(args, 1), GetArgInt32(args, 2),
                                  GetArgInt32(args, 3), GetArgInt32(args, 4), GetArgInt32(args, 5));
    // On failure the result is set to -1 before the error is reported, so the value is already in
    // place whatever the report does with control.
    if (!grid)
    {
        SetRealResult(result, -1.0);
        ReportRuntimeError("mp_grid_create: %s", grid.error().message.c_str());
        return;
    }
    SetRealResult(result, *grid);
}

void F_MpGridDestroy(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    MotionGrid_Destroy(GetArgInt32(args, 0));
}

void F_MpGridClearAll(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    MotionGrid_ClearAll(GetArgInt32(args, 0));
}

void F_MpGridClearCell(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    MotionGrid_ClearCell(GetArgInt32(args, 0), GetArgInt32(args, 1), GetArgInt32(args, 2));
}

void F_MpGridAddCell(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    MotionGrid_AddCell(GetArgInt32(args, 0), GetArgInt32(args, 1), GetArgInt32(args, 2));
}

void F_MpGridGetCell(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    // The cell's value goes to the script unchanged, with no test here for a bad grid or cell
    // index.
    SetRealResult(result, MotionGrid_GetCell(GetArgInt32(args, 0), GetArgInt32(args, 1),
                                             GetArgInt32(args, 2)));
}

void F_MpGridClearRectangle(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    MotionGrid_ClearRectangle(GetArgInt32(args, 0), GetArgInt32(args, 1), GetArgInt32(args, 2),
                              GetArgInt32(args, 3), GetArgInt32(args, 4));
}

void F_MpGridAddRectangle(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    MotionGrid_AddRectangle(GetArgInt32(args, 0), GetArgInt32(args, 1), GetArgInt32(args, 2),
                            GetArgInt32(args, 3), GetArgInt32(args, 4));
}

void F_MpGridAddInstances(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    MotionGrid_AddInstances(GetArgInt32(args, 0), GetArgInt32(args, 1), GetArgBool(args, 2));
}

void F_MpGridPath(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    // The result is set to 0 up front, so a missing path reads as "no path found". The other path
    // forms leave result untouched in that case.
    SetRealResult(result, 0.0);
    // The path is argument 1, because the grid's index comes first.
    CPath* path = PathArgument(args, 1);
    if (path == nullptr)
    {
        return;
    }
    const bool found =
        MotionGrid_Path(GetArgInt32(args, 0), path, GetArgReal(args, 2), GetArgReal(args, 3),
                        GetArgReal(args, 4), GetArgReal(args, 5), GetArgBool(args, 6));
    SetRealResult(result, found ? 1.0 : 0.0);
}

void F_MpGridDraw(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    MotionGrid_Draw(GetArgInt32(args, 0));
}

void F_MpGridToDSGrid(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    MotionGrid_ToDSGrid(GetArgInt32(args, 0), GetArgInt32(args, 1));
}

// ---- Paths ------------------------------------------------------------------------------------

void F_PathStart(RValue*, VKObjectBase* self, VKObjectBase*, int, RValue* args)
{
    if (CInstance* instance = GameSelfInstance(self))
    {
        const int32_t path = GetArgInt32(args, 0);
        const float speed = GetArgFloat(args, 1);
        const int32_t endAction = GetArgInt32(args, 2);
        const bool absolute = GetArgBool(args, 3);
        // The script says whether the path is absolute, while StartPath takes the opposite flag,
        // so an absolute argument of true is passed on as false. The fixed 1 and 0 before it
        // cannot be set from path_start.
        instance->StartPath(path, speed, 1.0f, 0.0f, !absolute, endAction);
    }
}

void F_PathEnd(RValue*, VKObjectBase* self, VKObjectBase*, int, RValue*)
{
    if (CInstance* instance = GameSelfInstance(self))
    {
        // Ending a path goes through StartPath as well, with -1 in place of a path index and a
        // speed of 0.
        instance->StartPath(-1, 0.0f, 1.0f, 0.0f, false, 0);
    }
}

// Each row holds the script name, the function and its argument count. The functions here ignore
// argc and index args directly, so the count must cover the highest index read: mp_grid_path reads
// up to argument 6 and therefore has 7. Change the two together.
constexpr BuiltinRow kMotionRows[] = {
    {"motion_set", F_MotionSet, 2},
    {"motion_add", F_MotionAdd, 2},
    {"move_towards_point", F_MoveTowardsPoint, 3},
    {"move_snap", F_MoveSnap, 2},
    {"move_wrap", F_MoveWrap, 3},
    {"move_random", F_MoveRandom, 2},
    {"move_contact_solid", F_MoveContact<false>, 2},
    {"move_contact_all", F_MoveContact<true>, 2},
    {"move_outside_solid", F_MoveOutside<false>, 2},
    {"move_outside_all", F_MoveOutside<true>, 2},
    {"move_bounce_solid", F_MoveBounce<false>, 1},
    {"move_bounce_all", F_MoveBounce<true>, 1},
    {"mp_linear_step", F_MpLinearStep, 4},
    {"mp_linear_step_object", F_MpLinearStepObject, 4},
    {"mp_linear_path", F_MpLinearPath, 5},
    {"mp_linear_path_object", F_MpLinearPathObject, 5},
    {"mp_potential_step", F_MpPotentialStep, 4},
    {"mp_potential_step_object", F_MpPotentialStepObject, 4},
    {"mp_potential_path", F_MpPotentialPath, 6},
    {"mp_potential_path_object", F_MpPotentialPathObject, 6},
    {"mp_potential_settings", F_MpPotentialSettings, 4},
    {"mp_grid_create", F_MpGridCreate, 6},
    {"mp_grid_destroy", F_MpGridDestroy, 1},
    {"mp_grid_clear_all", F_MpGridClearAll, 1},
    {"mp_grid_clear_cell", F_MpGridClearCell, 3},
    {"mp_grid_add_cell", F_MpGridAddCell, 3},
    {"mp_grid_get_cell", F_MpGridGetCell, 3},
    {"mp_grid_clear_rectangle", F_MpGridClearRectangle, 5},
    {"mp_grid_add_rectangle", F_MpGridAddRectangle, 5},
    {"mp_grid_add_instances", F_MpGridAddInstances, 3},
    {"mp_grid_path", F_MpGridPath, 7},
    {"mp_grid_draw", F_MpGridDraw, 1},
    {"mp_grid_to_ds_grid", F_MpGridToDSGrid, 1},
    {"path_start", F_PathStart, 4},
    {"path_end", F_PathEnd, 0},
};

}  // namespace

std::span<const BuiltinRow> GameMotionRows()
{
    // The span refers to the table itself, which has static storage, so it stays valid for the
    // whole run and needs no copy.
    return kMotionRows;
}

}  // namespace runner
