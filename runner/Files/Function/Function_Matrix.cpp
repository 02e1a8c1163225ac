// The matrix built-ins: argument checks, conversion between script arrays and matrices, and the
// calls into the matrix library, the renderer's matrix store and the matrix stack.
#include "Files/Function/Function_Matrix.h"

#include "Files/Code/BuiltinArgs.h"
#include "Files/Code/BuiltinFunction.h"
#include "Files/Code/RefDynamicArrayOfRValue.h"
#include "Files/Code/RuntimeError.h"
#include "Files/Graphics/MatrixStack.h"
#include "Files/Graphics_API/WinMetro/DeviceMatrices.h"
#include "Files/Graphics_API/WinMetro/Matrix.h"
#include "Platform/Misc.h"

#include <optional>
#include <span>

namespace runner
{

namespace
{

// ---- Script arrays and matrices -------------------------------------------------------------

bool IsArray(const RValue* value)
{
    // This test has to precede ArrayLength and MatrixFromArray: they read the arr field, which has
    // meaning just for a value of kind array.
    return GetValueKind(value) == kKindArray;
}

int ArrayLength(const RValue* value)
{
    // An array value without an object counts as empty, so MatrixFromArray rejects it by its
    // length before touching an element.
    return value->arr != nullptr ? value->arr->Length() : 0;
}

// The matrix held by an array value of exactly 16 elements: reals as they are, anything else
// through the value conversion, narrowed to float. Nothing for another length.
std::optional<Matrix> MatrixFromArray(const RValue* value)
{
    // Longer arrays are refused as well as shorter ones. Each caller turns the empty result into
    // its own error message.
    if (ArrayLength(value) != 16)
    {
        return std::nullopt;
    }
    std::array<double, 16> reals{};
    for (int i = 0; i < 16; ++i)
    {
        const RValue* element = value->arr->ElementAt(i);
        // Elements need not be reals: a value of another kind goes through ValueToReal, so a mixed
        // array is accepted as long as its length is right.
        reals[static_cast<size_t>(i)] =
            GetValueKind(element) == kKindReal ? element->real : ValueToReal(element);
    }
    return Matrix_FromReals(reals);
}

// result := a new array of the floats widened to reals.
void SetRealArrayResult(RValue* result, std::span<const float> values)
{
    // The result is overwritten without releasing what it held, so it must not hold a counted
    // value on entry. The same goes for SetRealResult below.
    RefDynamicArrayOfRValue* array = CreateArrayObject();
    // The array has to be grown first, so that ElementAt has an element to return for each index
    // written below.
    array->Grow(static_cast<int64_t>(values.size()));
    for (size_t i = 0; i < values.size(); ++i)
    {
        RValue* element = array->ElementAt(static_cast<int>(i));
        // Widening a float to double is exact, so a matrix passed back through MatrixFromArray
        // loses nothing. A script may still see 0.1 as about 0.1000000015, because the rounding
        // took place when the matrix was made.
        element->real = static_cast<double>(values[i]);
        element->flags = 0;
        element->kind = kKindReal;
    }
    result->arr = array;
    result->flags = 0;
    result->kind = kKindArray;
}

void SetMatrixResult(RValue* result, const Matrix& m)
{
    // A Matrix converts to a span of its floats, so the script receives a new array of 16 reals.
    SetRealArrayResult(result, m);
}

void SetRealResult(RValue* result, double value)
{
    result->real = value;
    result->flags = 0;
    result->kind = kKindReal;
}

// ---- matrix_* -------------------------------------------------------------------------------

void F_MatrixGet(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    const int32_t type = GetArgInt32(args, 0);
    // A range test is enough only while the matrix types are consecutive numbers from kMatrixView
    // to kMatrixWorld. A new type has to fall between them or the test must change, here and in
    // F_MatrixSet.
    if (type < kMatrixView || type > kMatrixWorld)
    {
        ReportRuntimeError("Illegal matrix type");
        return;
    }
    Matrix m{};
    GR_D3D_GetMatrix(type, m);
    SetMatrixResult(result, m);
}

void F_MatrixSet(RValue*, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    const int32_t type = GetArgInt32(args, 0);
    if (type < kMatrixView || type > kMatrixWorld)
    {
        ReportRuntimeError("Illegal matrix type");
        return;
    }
    // The count is tested first so that args[1] is not read when the caller left it out.
    if (argc < 2 || !IsArray(&args[1]))
    {
        ReportRuntimeError("Illegal argument type, expecting matrix");
        return;
    }
    const std::optional<Matrix> m = MatrixFromArray(&args[1]);
    if (!m)
    {
        ReportRuntimeError("Illegal matrix");
        return;
    }
    // Reached after the type, the kind and the length have passed, so a rejected call leaves the
    // stored matrix as it was.
    GR_D3D_SetMatrix(type, *m);
    if (type == kMatrixWorld)
    {
        // A new world matrix moves what is drawn, so a culling rectangle worked out under the old
        // one no longer fits. It is dropped after the matrix is stored; the other matrix types do
        // not trigger this.
        InvalidateCullRect();
    }
}

void F_MatrixBuildIdentity(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue*)
{
    // The script gets its own copy in a new array, so editing it cannot change the shared
    // constant.
    SetMatrixResult(result, kMatrixIdentity);
}

void F_MatrixBuild(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    // Nine arguments are required exactly because the reads below go straight to args, without the
    // padding that the numeric built-ins use.
    if (argc != 9)
    {
        ReportRuntimeError("Illegal argument count or type");
        return;
    }
    Matrix m{};
    Matrix_Build(m, GetArgFloat(args, 0), GetArgFloat(args, 1), GetArgFloat(args, 2),
                 GetArgFloat(args, 3), GetArgFloat(args, 4), GetArgFloat(args, 5),
                 GetArgFloat(args, 6), GetArgFloat(args, 7), GetArgFloat(args, 8));
    SetMatrixResult(result, m);
}

void F_MatrixBuildLookAt(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    // The nine numbers are taken in threes: the eye position, the point looked at and the up
    // vector.
    const MatrixVec3 eye{GetArgFloat(args, 0), GetArgFloat(args, 1), GetArgFloat(args, 2)};
    const MatrixVec3 target{GetArgFloat(args, 3), GetArgFloat(args, 4), GetArgFloat(args, 5)};
    const MatrixVec3 up{GetArgFloat(args, 6), GetArgFloat(args, 7), GetArgFloat(args, 8)};
    Matrix m{};
    Matrix_BuildLookAt(m, eye, target, up);
    SetMatrixResult(result, m);
}

void F_MatrixBuildProjectionOrtho(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    Matrix m{};
    Matrix_BuildOrtho(m, GetArgFloat(args, 0), GetArgFloat(args, 1), GetArgFloat(args, 2),
                      GetArgFloat(args, 3));
    SetMatrixResult(result, m);
}

void F_MatrixBuildProjectionPerspective(RValue* result, VKObjectBase*, VKObjectBase*, int,
                                        RValue* args)
{
    const float width = GetArgFloat(args, 0);
    const float height = GetArgFloat(args, 1);
    // A perspective projection scales by the reciprocal of width and height, so zero is refused
    // before the builder runs. Negative zero is caught too, while negative sizes and NaN pass.
    if (width == 0.0f || height == 0.0f)
    {
        ReportRuntimeError(
            "matrix_build_projection_perspective() - can't have width or height of zero");
        return;
    }
    Matrix m{};
    Matrix_BuildPerspective(m, width, height, GetArgFloat(args, 2), GetArgFloat(args, 3));
    SetMatrixResult(result, m);
}

void F_MatrixBuildProjectionPerspectiveFov(RValue* result, VKObjectBase*, VKObjectBase*, int,
                                           RValue* args)
{
    const float fov = GetArgFloat(args, 0);
    const float aspect = GetArgFloat(args, 1);
    // As with the width and height version, either value would end up in a divisor. The angle is
    // tested while still in degrees.
    if (fov == 0.0f || aspect == 0.0f)
    {
        ReportRuntimeError(
            "matrix_build_projection_perspective_fov() - can't have fov or aspect of zero");
        return;
    }
    Matrix m{};
    // Scripts give the angle in degrees and the builder gets radians: 60 becomes about 1.047.
    Matrix_BuildPerspectiveFov(m, fov * kMatrixDegToRad, aspect, GetArgFloat(args, 2),
                               GetArgFloat(args, 3));
    SetMatrixResult(result, m);
}

void F_MatrixMultiply(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    // The count is checked before the kinds, because the next test reads both arguments.
    if (argc != 2)
    {
        ReportRuntimeError("Illegal argument count expected 2 got %d", argc);
        return;
    }
    if (!IsArray(&args[0]) || !IsArray(&args[1]))
    {
        ReportRuntimeError("Illegal argument type expected array");
        return;
    }
    const std::optional<Matrix> a = MatrixFromArray(&args[0]);
    // The second array is converted only if the first was valid. Either failure leads to the same
    // message, so the message does not tell which operand was wrong.
    const std::optional<Matrix> b = a ? MatrixFromArray(&args[1]) : std::nullopt;
    if (!a || !b)
    {
        ReportRuntimeError("Illegal matrix expected array with 16 elements");
        return;
    }
    Matrix product{};
    // The operands keep the script's order, which matters because matrix multiplication is not
    // commutative. The product has its own storage, so the same array may be given for both
    // operands.
    Matrix_Multiply(product, *a, *b);
    SetMatrixResult(result, product);
}

void F_MatrixTransformVertex(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    if (argc < 1 || !IsArray(&args[0]))
    {
        ReportRuntimeError("Illegal argument type");
        return;
    }
    // A shorter array is refused rather than read past its end.
    const std::optional<Matrix> m = MatrixFromArray(&args[0]);
    if (!m)
    {
        ReportRuntimeError("Illegal matrix");
        return;
    }
    const std::array<float, 3> p = Matrix_TransformVertex(
        *m, GetArgFloat(args, 1), GetArgFloat(args, 2), GetArgFloat(args, 3));
    // The script receives an array of three reals, the transformed position, and not a 16-element
    // matrix.
    SetRealArrayResult(result, p);
}

// ---- matrix_stack_* -------------------------------------------------------------------------

void F_MatrixStackPush(RValue*, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    MatrixStack& stack = GetMatrixStack();
    // Fullness is tested ahead of the argument, so a full stack reports itself even when the
    // matrix is invalid as well.
    if (stack.isFull())
    {
        ReportRuntimeError("matrix_stack_push() - stack is full");
        return;
    }
    if (argc < 1)
    {
        // Without an argument the overload that takes no matrix is used, and the array checks
        // below do not apply.
        stack.push();
        return;
    }
    // The argument is checked before the stack changes, so a rejected matrix leaves no entry.
    if (!IsArray(&args[0]))
    {
        ReportRuntimeError("matrix_stack_push() - argument must be matrix");
        return;
    }
    const std::optional<Matrix> m = MatrixFromArray(&args[0]);
    if (!m)
    {
        ReportRuntimeError("matrix_stack_push() - matrix not valid");
        return;
    }
    stack.push(*m);
}

void F_MatrixStackPop(RValue*, VKObjectBase*, VKObjectBase*, int, RValue*)
{
    GetMatrixStack().pop();
}

void F_MatrixStackSet(RValue*, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    // The count must be exactly 1, and testing it first keeps args[0] from being read in an empty
    // call. The stack is changed only after the length check below has passed too.
    if (argc != 1 || !IsArray(&args[0]))
    {
        ReportRuntimeError("matrix_stack_set() - expects matrix");
        return;
    }
    const std::optional<Matrix> m = MatrixFromArray(&args[0]);
    if (!m)
    {
        ReportRuntimeError("matrix_stack_set() - Illegal matrix");
        return;
    }
    GetMatrixStack().set(*m);
}

void F_MatrixStackClear(RValue*, VKObjectBase*, VKObjectBase*, int, RValue*)
{
    GetMatrixStack().clear();
}

void F_MatrixStackTop(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue*)
{
    // What the script gets is a copy in a new array, so changing its elements does not alter the
    // stack.
    SetMatrixResult(result, GetMatrixStack().top());
}

void F_MatrixStackIsEmpty(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue*)
{
    // The answer is a real, 1 or 0, and not a value of kind bool.
    SetRealResult(result, GetMatrixStack().isEmpty() ? 1.0 : 0.0);
}

// ---- Registration tables --------------------------------------------------------------------

constexpr BuiltinRow kMatrixFunctions[] = {
    {"matrix_get", F_MatrixGet, 1},
    {"matrix_set", F_MatrixSet, 2},
    {"matrix_build_identity", F_MatrixBuildIdentity, 0},
    {"matrix_build", F_MatrixBuild, 9},
    {"matrix_build_lookat", F_MatrixBuildLookAt, 9},
    {"matrix_build_projection_ortho", F_MatrixBuildProjectionOrtho, 4},
    {"matrix_build_projection_perspective", F_MatrixBuildProjectionPerspective, 4},
    {"matrix_build_projection_perspective_fov", F_MatrixBuildProjectionPerspectiveFov, 4},
    {"matrix_multiply", F_MatrixMultiply, 2},
    {"matrix_transform_vertex", F_MatrixTransformVertex, 4},

    {"matrix_stack_push", F_MatrixStackPush, 0},
    {"matrix_stack_pop", F_MatrixStackPop, 0},
    {"matrix_stack_set", F_MatrixStackSet, 1},
    {"matrix_stack_clear", F_MatrixStackClear, 0},
    {"matrix_stack_top", F_MatrixStackTop, 0},
    {"matrix_stack_is_empty", F_MatrixStackIsEmpty, 0},
};

}  // namespace

std::span<const BuiltinRow> MatrixFunctionRows()
{
    // The table has static storage, so the span stays valid for whoever registers the rows.
    // Nothing is registered here.
    return kMatrixFunctions;
}

}  // namespace runner
