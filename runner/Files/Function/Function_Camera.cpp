// The camera and view built-ins: argument checks and conversion around the camera manager, and
// the view_* forms of the view instance variables.
#include "Files/Function/Function_Camera.h"

#include "Files/Code/BuiltinArgs.h"
#include "Files/Code/BuiltinFunction.h"
#include "Files/Code/RefDynamicArrayOfRValue.h"
#include "Files/Code/RuntimeError.h"
#include "Files/Function/Variable_GlobalRows.h"
#include "Files/Instance/InstanceOf.h"
#include "Files/Room/ViewCamera.h"

#include <span>

namespace runner
{

namespace
{

// Overwrites the value without releasing what it held, unlike SetRealResult, so use it only on
// values that own nothing, such as a fresh result, a zeroed local or a newly grown array element.
void SetReal(RValue* result, double value)
{
    result->real = value;
    result->flags = 0;
    result->kind = kKindReal;
}

// The common head of the camera_* functions: result -1, the argument count, the camera.
CViewCamera* CameraArg(RValue* result, const char* name, int argc, int expected, RValue* args)
{
    // Set before the checks so that each early way out leaves -1 behind. Functions with nothing to
    // answer, such as camera_apply, therefore give -1 on success as well.
    SetReal(result, -1.0);
    // Checked before args is read, because args[0] may not exist. A camera returned to the caller
    // thus also proves that args holds exactly the expected number of values; callers rely on this
    // when they read args[1] or args[2].
    if (argc != expected)
    {
        ReportRuntimeError("%s() - wrong number of arguments", name);
        return nullptr;
    }
    // The lookup can give null for an id that names no camera. No error is raised for that:
    // callers test the pointer, skip their work and leave the result at -1.
    return g_CM().GetCamera(GetArgInt32(args, 0));
}

// Copies the matrix into a new 16-element array in storage order, the same order MatrixArg reads,
// so a matrix fetched by a script can be handed back unchanged. The script gets its own array, and
// writing to it does not alter the camera.
void SetMatrixResult(RValue* result, const Matrix& m)
{
    RefDynamicArrayOfRValue* array = CreateArrayObject();
    // The array must have its 16 elements before the loop, which writes through ElementAt and does
    // not extend the array.
    array->Grow(16);
    for (int i = 0; i < 16; ++i)
    {
        SetReal(array->ElementAt(i), static_cast<double>(m[static_cast<size_t>(i)]));
    }
    result->arr = array;
    result->flags = 0;
    result->kind = kKindArray;
}

// The 16 numbers of an array argument; nothing after raising the error.
bool MatrixArg(const RValue* value, const char* name, Matrix* out)
{
    // The kind is tested first, since arr is only meaningful for an array value. Both this check
    // and the length check come before the first write, so a refused argument leaves *out as it
    // was.
    if (GetValueKind(value) != kKindArray || value->arr == nullptr)
    {
        ReportRuntimeError("%s() - array invalid (has it been created properly?)", name);
        return false;
    }
    if (value->arr->Length() != 16)
    {
        ReportRuntimeError("%s() - must be 16 entries in array", name);
        return false;
    }
    // Each element is converted to a real and then narrowed to float, so a script number such as
    // 0.1 is stored as the nearest float.
    for (int i = 0; i < 16; ++i)
    {
        (*out)[static_cast<size_t>(i)] = static_cast<float>(ValueToReal(value->arr->ElementAt(i)));
    }
    return true;
}

void F_CameraCreate(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue*)
{
    SetReal(result, -1.0);
    if (argc != 0)
    {
        ReportRuntimeError("camera_create() - doesn't take any arguments");
        return;
    }
    // The -1 written above is replaced only once a camera exists; its id is the handle scripts
    // pass to the other camera functions.
    SetReal(result, g_CM().CreateCamera()->id);
}

void F_CameraCreateView(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    SetReal(result, -1.0);
    // Only a lower limit is checked here. The first four values are required, and each later one
    // is read only if argc shows that it was passed.
    if (argc < 4)
    {
        ReportRuntimeError("camera_create_view() - must have at least 4 arguments");
        return;
    }
    CViewCamera* camera = g_CM().CreateCamera();
    camera->viewX = GetArgFloat(args, 0);
    camera->viewY = GetArgFloat(args, 1);
    camera->viewWidth = GetArgFloat(args, 2);
    camera->viewHeight = GetArgFloat(args, 3);
    // Optional values fill from the left. With 6 arguments, angle and target come from args[4] and
    // args[5], both speeds become -1 and both borders 0.
    camera->angle = argc > 4 ? GetArgFloat(args, 4) : 0.0f;
    camera->target = argc > 5 ? GetArgInt32(args, 5) : -1;
    camera->speedX = argc > 6 ? GetArgFloat(args, 6) : -1.0f;
    camera->speedY = argc > 7 ? GetArgFloat(args, 7) : -1.0f;
    camera->borderX = argc > 8 ? GetArgFloat(args, 8) : 0.0f;
    camera->borderY = argc > 9 ? GetArgFloat(args, 9) : 0.0f;
    // Runs after every field is filled in, so the camera is built from the new values and not from
    // those it was created with.
    camera->Rebuild();
    SetReal(result, camera->id);
}

void F_CameraDestroy(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    if (CViewCamera* camera = CameraArg(result, "camera_destroy", argc, 1, args))
    {
        // The camera pointer must not be used after this call; only the id is passed on, and the
        // result stays -1.
        g_CM().DestroyCamera(camera->id);
    }
}

void F_CameraApply(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    if (CViewCamera* camera = CameraArg(result, "camera_apply", argc, 1, args))
    {
        camera->Apply();
    }
}

void F_CameraGetActive(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue*)
{
    const CViewCamera* camera = g_CM().GetActiveCamera();
    SetReal(result, camera != nullptr ? camera->id : -1);
}

void F_CameraGetDefault(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue*)
{
    // The stored id is looked up again instead of being returned directly, so an id that no longer
    // names a camera answers -1.
    const CViewCamera* camera = g_CM().GetCamera(CCameraManager::DefaultCameraId);
    SetReal(result, camera != nullptr ? camera->id : -1);
}

void F_CameraSetDefault(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    const int32_t id = GetArgInt32(args, 0);
    // An id without a camera is ignored silently and the previous default stays in force.
    if (g_CM().GetCamera(id) != nullptr)
    {
        CCameraManager::DefaultCameraId = id;
    }
}

void F_CameraSetViewMat(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    CViewCamera* camera = CameraArg(result, "camera_set_view_mat", argc, 2, args);
    Matrix m{};
    // The order of the two tests matters: args[1] may be read only once CameraArg has confirmed
    // two arguments. A null camera also skips the matrix check, so a bad array raises no error in
    // that case.
    if (camera != nullptr && MatrixArg(&args[1], "camera_set_view_mat", &m))
    {
        // Outstanding field changes are built before the given matrix is stored, so that this
        // rebuild cannot run after it and work over the new matrix.
        if (camera->NeedsUpdate())
        {
            camera->Rebuild();
        }
        camera->SetViewMatrix(m);
    }
}

void F_CameraSetProjMat(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    CViewCamera* camera = CameraArg(result, "camera_set_proj_mat", argc, 2, args);
    Matrix m{};
    if (camera != nullptr && MatrixArg(&args[1], "camera_set_proj_mat", &m))
    {
        // Same order as for the view matrix: the pending rebuild first, then the caller's
        // projection.
        if (camera->NeedsUpdate())
        {
            camera->Rebuild();
        }
        camera->SetProjectionMatrix(m);
    }
}

// ---- Script setters and getters ----------------------------------------------------------------

template <void (CViewCamera::*Setter)(const RValue*)>
void ScriptSetter(RValue* result, int argc, RValue* args, const char* name)
{
    // The script argument is handed over as the raw value, without conversion to a number, so the
    // camera's setter decides which kinds it accepts.
    if (CViewCamera* camera = CameraArg(result, name, argc, 2, args))
    {
        (camera->*Setter)(&args[1]);
    }
}

// The field is a template argument, so one body serves the update, begin and end scripts. The
// stored value is answered with its own kind, not turned into a number.
template <RValue CViewCamera::*Field>
void ScriptGetter(RValue* result, int argc, RValue* args, const char* name)
{
    if (CViewCamera* camera = CameraArg(result, name, argc, 1, args))
    {
        AssignValue(result, &(camera->*Field));
    }
}

// ---- Number fields ------------------------------------------------------------------------------

template <typename T, T CViewCamera::*A, T CViewCamera::*B, bool MarkDirty>
void PairSetter(RValue* result, int argc, RValue* args, const char* name)
{
    // Three arguments are the camera and the two numbers: for camera_set_view_pos, (id, 10, 20)
    // sets viewX to 10 and viewY to 20.
    if (CViewCamera* camera = CameraArg(result, name, argc, 3, args))
    {
        camera->*A = GetArgFloat(args, 1);
        camera->*B = GetArgFloat(args, 2);
        // The flag is only ever raised here, never cleared: a setter with MarkDirty false, as for
        // speed and border, must not cancel a rebuild that an earlier position or size change
        // asked for.
        camera->dirty = camera->dirty || MarkDirty;
    }
}

// Reads the field as it stands, without a rebuild. An answer of -1 can be a real value, such as
// the target or speed of a camera made without one, and not just a failed lookup.
template <typename T, T CViewCamera::*Field>
void NumberGetter(RValue* result, int argc, RValue* args, const char* name)
{
    if (CViewCamera* camera = CameraArg(result, name, argc, 1, args))
    {
        SetReal(result, static_cast<double>(camera->*Field));
    }
}

// A row whose function is a shared body given the built-in's name.
#define RUNNER_CAMERA_ROW(name, count, body)                                \
    {                                                                       \
#name, [](RValue * result, VKObjectBase*, VKObjectBase*, int argc,  \
                  RValue* args) { body(result, argc, args, #name); }, count \
    }

void F_CameraSetViewAngle(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    if (CViewCamera* camera = CameraArg(result, "camera_set_view_angle", argc, 2, args))
    {
        camera->angle = GetArgFloat(args, 1);
        // The angle is only stored here; the flag leaves the matrix work to a later rebuild, so
        // several changes in a row can share one.
        camera->dirty = true;
    }
}

void F_CameraSetViewTarget(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    if (CViewCamera* camera = CameraArg(result, "camera_set_view_target", argc, 2, args))
    {
        // Unlike the angle, the target does not mark the camera dirty.
        camera->target = GetArgInt32(args, 1);
    }
}

void F_CameraGetViewMat(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    if (CViewCamera* camera = CameraArg(result, "camera_get_view_mat", argc, 1, args))
    {
        // Setters such as camera_set_view_pos only store numbers and mark the camera dirty, so the
        // matrix has to be brought up to date before it is copied out.
        if (camera->NeedsUpdate())
        {
            camera->Rebuild();
        }
        SetMatrixResult(result, camera->view);
    }
}

void F_CameraGetProjMat(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    if (CViewCamera* camera = CameraArg(result, "camera_get_proj_mat", argc, 1, args))
    {
        if (camera->NeedsUpdate())
        {
            camera->Rebuild();
        }
        // The projection is obtained through AppliedProjection, whereas the view matrix is read
        // straight from its field.
        SetMatrixResult(result, camera->AppliedProjection());
    }
}

// ---- view_* -------------------------------------------------------------------------------------

using ViewGetter = bool (*)(CInstance*, int32_t, RValue*);
using ViewSetter = bool (*)(CInstance*, int32_t, const RValue*);

// Wraps a variable getter as a function: args[0] is the view index, and the answer is converted to
// a real whatever kind the getter produced. The getter's bool is not used.
template <ViewGetter Get>
void F_ViewGet(RValue* result, VKObjectBase* self, VKObjectBase*, int, RValue* args)
{
    RValue value{};
    Get(InstanceOf(self), GetArgInt32(args, 0), &value);
    SetReal(result, ValueToReal(&value));
    // Released after the conversion, since the getter may have stored something that needs
    // freeing; the result holds a plain number and keeps no link to it.
    FreeValue(&value);
}

template <ViewSetter Set>
void F_ViewSet(RValue*, VKObjectBase* self, VKObjectBase*, int, RValue* args)
{
    RValue value{};
    // The setter is given a real whatever kind the script passed. A real owns nothing, so the
    // local needs no release afterwards. The script's result is left untouched.
    SetReal(&value, GetArgReal(args, 1));
    Set(InstanceOf(self), GetArgInt32(args, 0), &value);
}

// The count in a row has to agree with the one its body passes to CameraArg; camera_create_view
// lists its minimum of 4. Bodies with several template arguments stand in extra parentheses
// because the preprocessor would otherwise split them at the commas. The macro also turns the row
// name into the text used in error messages.
const BuiltinRow kCameraFunctions[] = {
    {"camera_create", &F_CameraCreate, 0},
    {"camera_create_view", &F_CameraCreateView, 4},
    {"camera_destroy", &F_CameraDestroy, 1},
    {"camera_apply", &F_CameraApply, 1},
    {"camera_get_active", &F_CameraGetActive, 0},
    {"camera_get_default", &F_CameraGetDefault, 0},
    {"camera_set_default", &F_CameraSetDefault, 1},
    {"camera_set_view_mat", &F_CameraSetViewMat, 2},
    {"camera_set_proj_mat", &F_CameraSetProjMat, 2},
    RUNNER_CAMERA_ROW(camera_set_update_script, 2, ScriptSetter<&CViewCamera::SetUpdateScript>),
    RUNNER_CAMERA_ROW(camera_set_begin_script, 2, ScriptSetter<&CViewCamera::SetBeginScript>),
    RUNNER_CAMERA_ROW(camera_set_end_script, 2, ScriptSetter<&CViewCamera::SetEndScript>),
    RUNNER_CAMERA_ROW(camera_set_view_pos, 3,
                      (PairSetter<float, &CViewCamera::viewX, &CViewCamera::viewY, true>)),
    RUNNER_CAMERA_ROW(camera_set_view_size, 3,
                      (PairSetter<float, &CViewCamera::viewWidth, &CViewCamera::viewHeight, true>)),
    RUNNER_CAMERA_ROW(camera_set_view_speed, 3,
                      (PairSetter<float, &CViewCamera::speedX, &CViewCamera::speedY, false>)),
    RUNNER_CAMERA_ROW(camera_set_view_border, 3,
                      (PairSetter<float, &CViewCamera::borderX, &CViewCamera::borderY, false>)),
    {"camera_set_view_angle", &F_CameraSetViewAngle, 2},
    {"camera_set_view_target", &F_CameraSetViewTarget, 2},
    {"camera_get_view_mat", &F_CameraGetViewMat, 1},
    {"camera_get_proj_mat", &F_CameraGetProjMat, 1},
    RUNNER_CAMERA_ROW(camera_get_update_script, 1, ScriptGetter<&CViewCamera::updateScript>),
    RUNNER_CAMERA_ROW(camera_get_begin_script, 1, ScriptGetter<&CViewCamera::beginScript>),
    RUNNER_CAMERA_ROW(camera_get_end_script, 1, ScriptGetter<&CViewCamera::endScript>),
    RUNNER_CAMERA_ROW(camera_get_view_x, 1, (NumberGetter<float, &CViewCamera::viewX>)),
    RUNNER_CAMERA_ROW(camera_get_view_y, 1, (NumberGetter<float, &CViewCamera::viewY>)),
    RUNNER_CAMERA_ROW(camera_get_view_width, 1, (NumberGetter<float, &CViewCamera::viewWidth>)),
    RUNNER_CAMERA_ROW(camera_get_view_height, 1, (NumberGetter<float, &CViewCamera::viewHeight>)),
    RUNNER_CAMERA_ROW(camera_get_view_speed_x, 1, (NumberGetter<float, &CViewCamera::speedX>)),
    RUNNER_CAMERA_ROW(camera_get_view_speed_y, 1, (NumberGetter<float, &CViewCamera::speedY>)),
    RUNNER_CAMERA_ROW(camera_get_view_border_x, 1, (NumberGetter<float, &CViewCamera::borderX>)),
    RUNNER_CAMERA_ROW(camera_get_view_border_y, 1, (NumberGetter<float, &CViewCamera::borderY>)),
    RUNNER_CAMERA_ROW(camera_get_view_angle, 1, (NumberGetter<float, &CViewCamera::angle>)),
    RUNNER_CAMERA_ROW(camera_get_view_target, 1, (NumberGetter<int32_t, &CViewCamera::target>)),
    {"view_get_camera", &F_ViewGet<&GV_ViewCamera>, 1},
    {"view_get_visible", &F_ViewGet<&GV_ViewVisible>, 1},
    {"view_get_xport", &F_ViewGet<&GV_ViewXport>, 1},
    {"view_get_yport", &F_ViewGet<&GV_ViewYport>, 1},
    {"view_get_wport", &F_ViewGet<&GV_ViewWport>, 1},
    {"view_get_hport", &F_ViewGet<&GV_ViewHport>, 1},
    {"view_get_surface_id", &F_ViewGet<&GV_ViewSurfaceId>, 1},
    {"view_set_camera", &F_ViewSet<&SV_ViewCamera>, 2},
    {"view_set_visible", &F_ViewSet<&SV_ViewVisible>, 2},
    {"view_set_xport", &F_ViewSet<&SV_ViewXport>, 2},
    {"view_set_yport", &F_ViewSet<&SV_ViewYport>, 2},
    {"view_set_wport", &F_ViewSet<&SV_ViewWport>, 2},
    {"view_set_hport", &F_ViewSet<&SV_ViewHport>, 2},
    {"view_set_surface_id", &F_ViewSet<&SV_ViewSurfaceId>, 2},
};

#undef RUNNER_CAMERA_ROW

}  // namespace

// The span points into the static table, so it stays valid and callers need not copy the rows.
std::span<const BuiltinRow> CameraFunctionRows()
{
    return kCameraFunctions;
}

void InitCameraFunctions()
{
    // Registers the same table that CameraFunctionRows exposes, so a new row appears in both.
    RegisterBuiltinRows(kCameraFunctions);
}

}  // namespace runner
