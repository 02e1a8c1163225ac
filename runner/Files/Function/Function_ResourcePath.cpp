// The path built-ins: the path table, control points, settings, transforms and queries. Each
// front reads its arguments and runs the path table's or the path's own operation.
#include "Files/Code/BuiltinArgs.h"
#include "Files/Code/FunctionResults.h"
#include "Files/Code/RuntimeError.h"
#include "Files/Function/Function_ResourceInternal.h"
#include "Files/Path/CPath.h"
#include "Files/Path/PathTable.h"

namespace runner
{

namespace
{

CPath* PathArgument(const RValue* args)
{
    // Null for an index without a path. The point, setting and transform fronts then do nothing
    // and report nothing, while the queries return a fallback value.
    return Path_Get(GetArgInt32(args, 0));
}

void F_PathAdd(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue*)
{
    SetRealResult(result, Path_Add());
}

void F_PathExists(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    SetBoolResult(result, Path_Exists(GetArgInt32(args, 0)));
}

void F_PathGetName(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    SetStringResult(result, Path_GetName(GetArgInt32(args, 0)));
}

void F_PathDelete(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    // 0 is the result for a missing path. It is set before the report, so it is already in place
    // when the function returns early.
    SetRealResult(result, 0);
    const int32_t path = GetArgInt32(args, 0);
    if (!Path_Exists(path))
    {
        ReportRuntimeError("Trying to delete non-existing path.");
        return;
    }
    SetBoolResult(result, Path_Delete(path));
}

void F_PathDuplicate(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    SetRealResult(result, 0);
    const int32_t path = GetArgInt32(args, 0);
    if (!Path_Exists(path))
    {
        ReportRuntimeError("Trying to duplicate non-existing path.");
        return;
    }
    SetRealResult(result, Path_Duplicate(path));
}

void F_PathAssign(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    if (!Path_Assign(GetArgInt32(args, 0), GetArgInt32(args, 1)))
    {
        ReportRuntimeError("Error assigning a path.");
    }
}

void F_PathAppend(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    // The destination is resolved first. If it is missing, the function ends after two reports and
    // the source is not looked up.
    CPath* destination = PathArgument(args);
    if (destination == nullptr)
    {
        ReportRuntimeError("Appending to non-existing path.");
        ReportRuntimeError("Appending a non-existing path.");
        return;
    }
    destination->Append(Path_Get(GetArgInt32(args, 1)));
}

void F_PathAddPoint(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    if (CPath* path = PathArgument(args))
    {
        // The numbers pass through float, as the points store them, so a script's 0.1 becomes
        // about 0.100000001 and does not read back as exactly 0.1.
        path->AddPoint(GetArgFloat(args, 1), GetArgFloat(args, 2), GetArgFloat(args, 3));
    }
}

void F_PathInsertPoint(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    if (CPath* path = PathArgument(args))
    {
        // Argument 1 is the position in the point list, so the three numbers sit one place later
        // than in F_PathAddPoint, at 2 to 4. The position is handed on without a range test here.
        path->InsertPoint(GetArgInt32(args, 1), GetArgFloat(args, 2), GetArgFloat(args, 3),
                          GetArgFloat(args, 4));
    }
}

void F_PathChangePoint(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    if (CPath* path = PathArgument(args))
    {
        path->ChangePoint(GetArgInt32(args, 1), GetArgFloat(args, 2), GetArgFloat(args, 3),
                          GetArgFloat(args, 4));
    }
}

void F_PathDeletePoint(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    if (CPath* path = PathArgument(args))
    {
        path->DeletePoint(GetArgInt32(args, 1));
    }
}

void F_PathClearPoints(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    if (CPath* path = PathArgument(args))
    {
        // The path stays in the table under its index; F_PathDelete is what removes it.
        path->Clear();
    }
}

void F_PathSetKind(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    if (CPath* path = PathArgument(args))
    {
        path->SetKind(GetArgInt32(args, 1));
    }
}

void F_PathSetClosed(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    if (CPath* path = PathArgument(args))
    {
        path->SetClosed(GetArgBool(args, 1));
    }
}

void F_PathSetPrecision(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    if (CPath* path = PathArgument(args))
    {
        path->SetPrecision(GetArgInt32(args, 1));
    }
}

void F_PathShift(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    if (CPath* path = PathArgument(args))
    {
        path->Shift(GetArgFloat(args, 1), GetArgFloat(args, 2));
    }
}

void F_PathRescale(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    if (CPath* path = PathArgument(args))
    {
        path->Scale(GetArgFloat(args, 1), GetArgFloat(args, 2));
    }
}

void F_PathRotate(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    if (CPath* path = PathArgument(args))
    {
        path->Rotate(GetArgFloat(args, 1));
    }
}

// The transforms without further arguments.
template <void (CPath::*Transform)()>
void F_PathTransform(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    // The member pointer is a template argument, so Mirror, Flip and Reverse share this body. A
    // further transform fits if it takes no argument and returns nothing; F_PathShift,
    // F_PathRescale and F_PathRotate pass values on and so have bodies of their own.
    if (CPath* path = PathArgument(args))
    {
        (path->*Transform)();
    }
}

void F_PathGetClosed(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    const CPath* path = PathArgument(args);
    // A missing path reads as not closed, where the other queries give -1, since the result is a
    // bool; path_exists tells the two cases apart.
    SetBoolResult(result, path != nullptr && path->IsClosed());
}

// The whole-path queries: -1 for a missing path.
template <typename T, T (CPath::*Query)() const>
void F_PathQuery(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    const CPath* path = PathArgument(args);
    // T is a parameter of its own because the settings and the point count are int32_t and the
    // length is float. The cast brings both to double, which holds either type exactly.
    SetRealResult(result, path != nullptr ? static_cast<double>((path->*Query)()) : -1);
}

// The control-point queries: -1 for a missing path; a point outside the list reads as
// {0, 0, 1}.
template <float PathPoint::*Field>
void F_PathPointQuery(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    const CPath* path = PathArgument(args);
    // The range test is left to GetPoint: for point 9 of a 3-point path, x and y read 0 and the
    // speed reads 1. A real coordinate may be -1 too, so -1 alone does not prove that the path is
    // missing.
    SetRealResult(result, path != nullptr ? path->GetPoint(GetArgInt32(args, 1)).*Field : -1);
}

// The queries at a position along the path: -1 for a missing path.
template <float (CPath::*Query)(float) const>
void F_PathPositionQuery(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    const CPath* path = PathArgument(args);
    // The position goes to GetX, GetY or GetSpeed as given; nothing is clamped here. As with the
    // points, -1 can also be a true coordinate.
    SetRealResult(result, path != nullptr ? (path->*Query)(GetArgFloat(args, 1)) : -1);
}

// The counts include the path index in argument 0: path_insert_point has 5 for the path, the
// position and three numbers. The handlers ignore argc, so a count below their highest index plus
// one would let them read past the arguments.
constexpr BuiltinRow kPathFunctions[] = {
    {"path_add", F_PathAdd, 0},
    {"path_exists", F_PathExists, 1},
    {"path_get_name", F_PathGetName, 1},
    {"path_delete", F_PathDelete, 1},
    {"path_duplicate", F_PathDuplicate, 1},
    {"path_assign", F_PathAssign, 2},
    {"path_append", F_PathAppend, 2},
    {"path_add_point", F_PathAddPoint, 4},
    {"path_insert_point", F_PathInsertPoint, 5},
    {"path_change_point", F_PathChangePoint, 5},
    {"path_delete_point", F_PathDeletePoint, 2},
    {"path_clear_points", F_PathClearPoints, 1},
    {"path_set_kind", F_PathSetKind, 2},
    {"path_set_closed", F_PathSetClosed, 2},
    {"path_set_precision", F_PathSetPrecision, 2},
    {"path_shift", F_PathShift, 3},
    {"path_rescale", F_PathRescale, 3},
    {"path_rotate", F_PathRotate, 2},
    {"path_mirror", F_PathTransform<&CPath::Mirror>, 1},
    {"path_flip", F_PathTransform<&CPath::Flip>, 1},
    {"path_reverse", F_PathTransform<&CPath::Reverse>, 1},
    {"path_get_closed", F_PathGetClosed, 1},
    {"path_get_kind", F_PathQuery<int32_t, &CPath::GetKind>, 1},
    {"path_get_precision", F_PathQuery<int32_t, &CPath::GetPrecision>, 1},
    {"path_get_number", F_PathQuery<int32_t, &CPath::GetPointCount>, 1},
    {"path_get_length", F_PathQuery<float, &CPath::GetLength>, 1},
    {"path_get_point_x", F_PathPointQuery<&PathPoint::x>, 2},
    {"path_get_point_y", F_PathPointQuery<&PathPoint::y>, 2},
    {"path_get_point_speed", F_PathPointQuery<&PathPoint::speed>, 2},
    {"path_get_x", F_PathPositionQuery<&CPath::GetX>, 2},
    {"path_get_y", F_PathPositionQuery<&CPath::GetY>, 2},
    {"path_get_speed", F_PathPositionQuery<&CPath::GetSpeed>, 2},
};

}  // namespace

// The array has static storage, so the span outlives the call, and its length follows the array: a
// new row needs no change here.
std::span<const BuiltinRow> PathResourceRows()
{
    return kPathFunctions;
}

}  // namespace runner
