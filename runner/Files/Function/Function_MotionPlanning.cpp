// The motion-planning built-ins. The planners move the calling instance (or simulate its walk
// into a path) and accept a place when the instance's place test does: free of solids, empty of
// every instance (check all) or, for the _object forms, not meeting the given object.
#include "Files/Function/Function_MotionPlanning.h"

#include "Files/Code/BuiltinArgs.h"
#include "Files/Code/BuiltinFunction.h"
#include "Files/Code/BuiltinVariableTable.h"
#include "Files/Code/RuntimeError.h"
#include "Files/Code/VKObjectBase.h"
#include "Files/Function/FunctionResults.h"
#include "Files/Instance/CInstance.h"
#include "Files/Motion/Motion_Grid.h"
#include "Files/Motion/Motion_Step.h"
#include "Files/Object/CGameObject.h"
#include "Files/Path/PathTable.h"

namespace runner
{
namespace
{

// Tells FreeTest that no single object is meant. A script that passes -3 to an _object form gets
// the same test as check all, because those forms pass all as true.
constexpr int32_t kTargetAll = -3;

// The calling instance, or null after "current self is not an instance".
CInstance* SelfInstance(VKObjectBase* self)
{
    // The kind must be checked before AsInstance, since self can also be a struct. Callers return
    // at once on null and leave their result untouched.
    if (self == nullptr || self->objectKind != kObjectKindInstance)
    {
        ReportRuntimeError("current self is not an instance");
        return nullptr;
    }
    return AsInstance(self);
}

// The free test of a planner: target -3 tests every instance (all) or the solid ones; any other
// target is avoided alone.
MotionFreeTest FreeTest(CInstance* instance, int32_t target, bool all)
{
    // The lambdas hold the bare instance pointer, so the test must not outlive the planner call it
    // is made for. PlaceMeeting is negated because it reports a hit, while the planners ask
    // whether a place is free. The flag all matters just for target -3.
    if (target == kTargetAll)
    {
        if (all)
        {
            return [instance](float x, float y) { return instance->PlaceEmpty(x, y, kTargetAll); };
        }
        return [instance](float x, float y) { return instance->PlaceFree(x, y); };
    }
    return [instance, target](float x, float y) { return !instance->PlaceMeeting(target, x, y); };
}

// A copy of the instance's position and direction. The planners change the copy, and the instance
// moves when ApplyBody writes it back; the path forms never do that, so they leave the instance
// where it is.
MotionBody BodyOf(const CInstance* instance)
{
    return MotionBody{instance->x, instance->y, instance->direction};
}

// A step form moved the body: the instance takes its direction and position.
void ApplyBody(CInstance* instance, const MotionBody& body)
{
    // The direction is set only when the step changed it, whereas the position is set even when it
    // is the same.
    if (body.direction != instance->direction)
    {
        instance->SetDirection(body.direction);
    }
    instance->SetPosition(body.x, body.y);
}

// The path of a path form, or null after "Trying to assign to a non-existing path.".
CPath* PathArgument(const RValue* args, int i)
{
    // The place of the path differs: argument 0 in the planners' path forms, argument 1 in
    // mp_grid_path.
    CPath* path = Path_Get(GetArgInt32(args, i));
    if (path == nullptr)
    {
        ReportRuntimeError("Trying to assign to a non-existing path.");
    }
    return path;
}

void LinearStep(RValue* result, VKObjectBase* self, const RValue* args, int32_t target, bool all)
{
    CInstance* instance = SelfInstance(self);
    if (instance == nullptr)
    {
        return;
    }
    MotionBody body = BodyOf(instance);
    const bool done = MotionLinear_Step(body, GetArgFloat(args, 0), GetArgFloat(args, 1),
                                        GetArgFloat(args, 2), FreeTest(instance, target, all));
    // The body is written back whatever done says, so a step that returns 0 may still have moved
    // the instance.
    ApplyBody(instance, body);
    SetRealResult(result, done ? 1.0 : 0.0);
}

void LinearPath(RValue* result, VKObjectBase* self, const RValue* args, int32_t target, bool all)
{
    CPath* path = PathArgument(args, 0);
    // Self is looked at only once the path is known to exist, so a call that fails on both counts
    // reports the missing path and not a second error.
    CInstance* instance = path != nullptr ? SelfInstance(self) : nullptr;
    if (instance == nullptr)
    {
        return;
    }
    const bool done =
        MotionLinear_Path(BodyOf(instance), path, GetArgFloat(args, 1), GetArgFloat(args, 2),
                          GetArgFloat(args, 3), FreeTest(instance, target, all));
    SetRealResult(result, done ? 1.0 : 0.0);
}

// Works like LinearStep, but also hands over the current potential settings. These are shared by
// all callers and are read anew at each call, so a change through mp_potential_settings takes
// effect from the next step.
void PotentialStep(RValue* result, VKObjectBase* self, const RValue* args, int32_t target, bool all)
{
    CInstance* instance = SelfInstance(self);
    if (instance == nullptr)
    {
        return;
    }
    MotionBody body = BodyOf(instance);
    const bool done =
        MotionPotential_Step(body, GetArgFloat(args, 0), GetArgFloat(args, 1), GetArgFloat(args, 2),
                             MotionPotential_CurrentSettings(), FreeTest(instance, target, all));
    ApplyBody(instance, body);
    SetRealResult(result, done ? 1.0 : 0.0);
}

void PotentialPath(RValue* result, VKObjectBase* self, const RValue* args, int32_t target, bool all)
{
    CPath* path = PathArgument(args, 0);
    CInstance* instance = path != nullptr ? SelfInstance(self) : nullptr;
    if (instance == nullptr)
    {
        return;
    }
    // Takes one number more than the linear path form, which moves the closing check-all flag or
    // object index from argument 4 to argument 5.
    const bool done = MotionPotential_Path(
        BodyOf(instance), path, GetArgFloat(args, 1), GetArgFloat(args, 2), GetArgFloat(args, 3),
        GetArgFloat(args, 4), MotionPotential_CurrentSettings(), FreeTest(instance, target, all));
    SetRealResult(result, done ? 1.0 : 0.0);
}

void F_MpLinearStep(RValue* result, VKObjectBase* self, VKObjectBase*, int, RValue* args)
{
    // Argument 3 is the check-all flag here and the object index in the _object form. The other
    // pairs below share their last argument in the same way.
    LinearStep(result, self, args, kTargetAll, GetArgBool(args, 3));
}

void F_MpLinearStepObject(RValue* result, VKObjectBase* self, VKObjectBase*, int, RValue* args)
{
    LinearStep(result, self, args, GetArgInt32(args, 3), true);
}

void F_MpLinearPath(RValue* result, VKObjectBase* self, VKObjectBase*, int, RValue* args)
{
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

void F_MpPotentialSettings(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    // The settings belong to no instance: they hold for the potential steps and paths of whichever
    // instance calls next.
    MotionPotential_Settings(GetArgReal(args, 0), GetArgReal(args, 1), GetArgReal(args, 2),
                             GetArgBool(args, 3));
}

void F_MpGridCreate(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    auto grid = MotionGrid_Create(GetArgInt32(args, 0), GetArgInt32(args, 1), GetArgInt32(args, 2),
                                  GetArgInt32(args, 3), GetArgInt32(args, 4), GetArgInt32(args, 5));
    // The create call returns either a grid handle or an error with a message. On an error the
    // result is set to -1 before the report, so it already has its value whatever the report does
    // with control.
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
    // Like the grid built-ins below, this hands the script's numbers on as they are; handles and
    // cell positions are not checked at this level.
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
    // Set first so that a missing path gives 0 along with the error. The planners' path forms
    // differ: they leave the result unchanged in that case.
    SetRealResult(result, 0.0);
    CPath* path = PathArgument(args, 1);
    if (path == nullptr)
    {
        return;
    }
    // Arguments 2 to 5 are read as whole numbers, unlike the coordinates of the planners above,
    // which keep their fractions as floats.
    const bool found =
        MotionGrid_Path(GetArgInt32(args, 0), path, GetArgInt32(args, 2), GetArgInt32(args, 3),
                        GetArgInt32(args, 4), GetArgInt32(args, 5), GetArgBool(args, 6));
    SetRealResult(result, found ? 1.0 : 0.0);
}

void F_MpGridDraw(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    MotionGrid_Draw(GetArgInt32(args, 0));
}

void F_MpGridToDSGrid(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    // The motion grid comes first and the DS grid second. Both are plain integers, so the compiler
    // would not notice a swap.
    MotionGrid_ToDSGrid(GetArgInt32(args, 0), GetArgInt32(args, 1));
}

// The number in a row is the argument count. These functions ignore the argc they receive, so it
// must cover the highest index each one reads: mp_grid_path reads up to args[6] and needs 7.
constexpr BuiltinRow kMotionPlanningFunctions[] = {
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
};

}  // namespace

void RegisterMotionPlanningFunctions()
{
    RegisterBuiltinRows(kMotionPlanningFunctions);
}

}  // namespace runner
