// The matrix_* and matrix_stack_* built-ins: argument checks and their messages, results as
// script arrays, the stack's limits, and the renderer matrices through matrix_get/matrix_set.
#include "Files/Code/BuiltinFunction.h"
#include "Files/Code/RefDynamicArrayOfRValue.h"
#include "Files/Code/RuntimeError.h"
#include "Files/Code/StringRef.h"
#include "Files/Code/ValueTestSupport.h"
#include "Files/Function/Function_Graphics.h"
#include "Files/Graphics/MatrixStack.h"
#include "Files/Graphics_API/WinMetro/DeviceMatrices.h"
#include "Files/Graphics_API/WinMetro/DeviceState.h"
#include "Files/Graphics_API/WinMetro/GraphicsContext.h"
#include "Files/Graphics_API/WinMetro/StateManager.h"
#include "Host/Gpu/Gpu.h"
#include "Host/Window/Window.h"
#include "Platform/Misc.h"
#include "Support/BuiltinCall.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

namespace matrix_builtins_test
{

using namespace runner;
using namespace runner::test;

namespace
{

// An array value of the given reals.
RValue Reals(const std::vector<double>& values)
{
    // The array is grown to its full length first, so the loop only fills slots that exist. An
    // empty list gives an array of length 0, which the length checks use.
    RValue v = Array(CreateArrayObject());
    v.arr->Grow(static_cast<int64_t>(values.size()));
    for (size_t i = 0; i < values.size(); ++i)
    {
        *v.arr->ElementAt(static_cast<int>(i)) = Real(values[i]);
    }
    return v;
}

// Elements keep their storage order, so index 12 of the Matrix, the x translation, is element 12
// of the script array.
RValue MatrixValue(const Matrix& m)
{
    return Reals(std::vector<double>(m.begin(), m.end()));
}

// The identity as doubles, the form that ExpectNear compares with what ArrayOf reads from a script
// array.
std::vector<double> Identity()
{
    return std::vector<double>(kMatrixIdentity.begin(), kMatrixIdentity.end());
}

// The function registry, the error flags and the matrix stack are globals shared by all tests in
// the process, so the fixture resets them around each test.
class MatrixBuiltins : public testing::Test
{
protected:
    void SetUp() override
    {
        // The registry has to be emptied before the 3D group registers, because the registration
        // test expects that group's first entry at index 0.
        FreeBuiltinFunctions();
        Init3DFunctions();
        g_errorSuppressed = false;
        g_errorPending = false;
        // Clearing leaves one identity matrix at index 0, the state that the stack tests start
        // from.
        GetMatrixStack().clear();
    }
    void TearDown() override
    {
        FreeBuiltinFunctions();
        GetMatrixStack().clear();
    }

    // Calls the built-in by name; the result, or the message it raised in error.
    RValue Call(const char* name, std::vector<RValue> args)
    {
        return CallBuiltin(name, std::move(args), &error);
    }

    // Holds the message of the latest call only, and is empty again after a call that raises
    // nothing. Check it before the next Call.
    std::string error;
};

// Compares element by element within 1e-6, since the matrices are computed in single precision and
// angles such as 90 degrees do not come out exact.
void ExpectNear(const std::vector<double>& got, const std::vector<double>& want)
{
    // Leaves this helper before the loop could index past the shorter list. It does not end the
    // calling test, which goes on to its next check.
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i)
    {
        EXPECT_NEAR(got[i], want[i], 1e-6) << "element " << i;
    }
}

}  // namespace

TEST_F(MatrixBuiltins, RegisterInTheOrderAndWithTheCountsOfTheGroup)
{
    struct Row
    {
        const char* name;
        int argc;
    };
    // The position in this table is the expected registry index, so a built-in that is added or
    // moved within this run shifts the rows after it.
    const Row rows[] = {{"matrix_get", 1},
                        {"matrix_set", 2},
                        {"matrix_build_identity", 0},
                        {"matrix_build", 9},
                        {"matrix_build_lookat", 9},
                        {"matrix_build_projection_ortho", 4},
                        {"matrix_build_projection_perspective", 4},
                        {"matrix_build_projection_perspective_fov", 4},
                        {"matrix_multiply", 2},
                        {"matrix_transform_vertex", 4},
                        {"draw_texture_flush", 0},
                        {"draw_flush", 0},
                        {"matrix_stack_push", 0},
                        {"matrix_stack_pop", 0},
                        {"matrix_stack_set", 1},
                        {"matrix_stack_clear", 0},
                        {"matrix_stack_top", 0},
                        {"matrix_stack_is_empty", 0}};
    // The 3D group opens with them, the two flushes between the two runs.
    for (int i = 0; i < static_cast<int>(std::size(rows)); ++i)
    {
        BuiltinFunctionRecord* record = nullptr;
        BuiltinFunction function = nullptr;
        // No row expects -2, so a lookup that leaves the count unwritten fails the comparison
        // instead of matching by chance.
        int argc = -2;
        GetBuiltinRecord(i, &record, &function, &argc);
        EXPECT_STREQ(GetBuiltinName(record), rows[i].name);
        EXPECT_EQ(argc, rows[i].argc) << rows[i].name;
    }
}

TEST_F(MatrixBuiltins, BuildGivesRotationsAndScalesAsRowVectors)
{
    // The arguments are three for position, three for rotation in degrees and three for scale.
    // With 90 degrees about z the first row is (0, -1, 0), so the row vector (1, 0, 0) is turned
    // to (0, -1, 0).
    RValue r = Call("matrix_build", {Real(0), Real(0), Real(0), Real(0), Real(0), Real(90), Real(1),
                                     Real(1), Real(1)});
    EXPECT_EQ(error, "");
    ExpectNear(ArrayOf(r), {0, -1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});
    // Scales 2, 3 and 4 land on the diagonal and the position in elements 12 to 14. The position
    // stays 10, 20, 30 and is not multiplied by the scale.
    r = Call("matrix_build",
             {Real(10), Real(20), Real(30), Real(0), Real(0), Real(0), Real(2), Real(3), Real(4)});
    ExpectNear(ArrayOf(r), {2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 4, 0, 10, 20, 30, 1});
    r = Call("matrix_build", {Real(1), Real(2)});
    EXPECT_EQ(error, "Illegal argument count or type");
    EXPECT_EQ(GetValueKind(&r), kKindUndefined);
    ExpectNear(ArrayOf(Call("matrix_build_identity", {})), Identity());
}

TEST_F(MatrixBuiltins, ProjectionsCheckTheirSizes)
{
    // A width of 0 is no error for the orthographic matrix: it answers the identity. The
    // perspective one below refuses the same four numbers.
    RValue r = Call("matrix_build_projection_ortho", {Real(0), Real(100), Real(1), Real(10)});
    EXPECT_EQ(error, "");
    ExpectNear(ArrayOf(r), Identity());

    r = Call("matrix_build_projection_perspective", {Real(0), Real(100), Real(1), Real(10)});
    EXPECT_EQ(error, "matrix_build_projection_perspective() - can't have width or height of zero");
    EXPECT_EQ(GetValueKind(&r), kKindUndefined);

    r = Call("matrix_build_projection_perspective_fov", {Real(60), Real(0), Real(1), Real(10)});
    EXPECT_EQ(error,
              "matrix_build_projection_perspective_fov() - can't have fov or aspect of zero");
    EXPECT_EQ(GetValueKind(&r), kKindUndefined);

    // 90 degrees: 1 / tan(45) = 1 on both axes with aspect 1.
    r = Call("matrix_build_projection_perspective_fov", {Real(90), Real(1), Real(1), Real(3)});
    const std::vector<double> m = ArrayOf(r);
    // The size must be right before single elements are read.
    ASSERT_EQ(m.size(), 16u);
    EXPECT_NEAR(m[0], 1.0, 1e-5);
    EXPECT_NEAR(m[5], 1.0, 1e-5);
    // With near 1 and far 3 the depth scale is far / (far - near) = 3 / 2 = 1.5. Element 11 is 1,
    // which copies z into w for the later divide.
    EXPECT_NEAR(m[10], 1.5, 1e-6);
    EXPECT_EQ(m[11], 1.0);
}

TEST_F(MatrixBuiltins, MultiplyChecksCountKindsAndLengths)
{
    // The two matrices give different products in each order. Scale times move keeps element 12 at
    // 5; move times scale would give 5 * 2 = 10.
    Matrix scale = kMatrixIdentity;
    scale[0] = 2.0f;
    Matrix move = kMatrixIdentity;
    move[12] = 5.0f;
    // Scale first, then move: the translation is not scaled.
    RValue r = Call("matrix_multiply", {MatrixValue(scale), MatrixValue(move)});
    EXPECT_EQ(error, "");
    ExpectNear(ArrayOf(r), {2, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 5, 0, 0, 1});

    struct Case
    {
        std::vector<RValue> args;
        const char* message;
    };
    // The count is refused both below and above 2, and kind and length are checked on each
    // argument: the short matrix of 15 is the second one, the empty array the first.
    const Case cases[] = {
        {{MatrixValue(scale)}, "Illegal argument count expected 2 got 1"},
        {{MatrixValue(scale), MatrixValue(scale), Real(1)},
         "Illegal argument count expected 2 got 3"},
        {{MatrixValue(scale), Real(1)}, "Illegal argument type expected array"},
        {{MatrixValue(scale), Reals(std::vector<double>(15, 1.0))},
         "Illegal matrix expected array with 16 elements"},
        {{Reals({}), MatrixValue(scale)}, "Illegal matrix expected array with 16 elements"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.message);
        r = Call("matrix_multiply", c.args);
        EXPECT_EQ(error, c.message);
        EXPECT_EQ(GetValueKind(&r), kKindUndefined);
    }
}

TEST_F(MatrixBuiltins, TransformVertexNeedsASixteenElementMatrix)
{
    RValue r =
        Call("matrix_transform_vertex", {MatrixValue(kMatrixIdentity), Real(1), Real(2), Real(3)});
    ExpectNear(ArrayOf(r), {1, 2, 3});

    // Elements that are not reals are converted; perspective results stay undivided.
    Matrix persp{};
    // For the point (1, 1, 4), x and y become 2 * 1 = 2 and z becomes 4 * 1 - 1 = 3. Element 11
    // makes w equal to 4, so a divided result would be (0.5, 0.5, 0.75) instead of the expected
    // (2, 2, 3).
    persp[0] = 2.0f;
    persp[5] = 2.0f;
    persp[10] = 1.0f;
    persp[11] = 1.0f;
    persp[14] = -1.0f;
    RValue m = MatrixValue(persp);
    ScopedString two("2");
    // The text has the same numeric value as the real it replaces, so x still comes out as 2 only
    // if the string is converted.
    AssignValue(m.arr->ElementAt(0), two.get());
    r = Call("matrix_transform_vertex", {m, Real(1), Real(1), Real(4)});
    ExpectNear(ArrayOf(r), {2, 2, 3});

    r = Call("matrix_transform_vertex", {Real(3), Real(1), Real(2), Real(3)});
    EXPECT_EQ(error, "Illegal argument type");
    EXPECT_EQ(GetValueKind(&r), kKindUndefined);
    // An array of the wrong length gets a different message from an argument that is no array.
    r = Call("matrix_transform_vertex", {Reals({1, 0, 0, 0}), Real(1), Real(2), Real(3)});
    EXPECT_EQ(error, "Illegal matrix");
    EXPECT_EQ(GetValueKind(&r), kKindUndefined);
}

// The bottom matrix has index 0 and is not counted as a push, so 50 pushes bring the top index to
// 50 and "empty" means that only the bottom is left.
TEST_F(MatrixBuiltins, StackHoldsFiftyPushesOverTheBottom)
{
    EXPECT_EQ(Call("matrix_stack_is_empty", {}).real, 1.0);
    for (int i = 0; i < 50; ++i)
    {
        Call("matrix_stack_push", {});
        ASSERT_EQ(error, "") << "push " << i + 1;
    }
    Call("matrix_stack_push", {});
    EXPECT_EQ(error, "matrix_stack_push() - stack is full");
    // The limit also holds for a push that brings its own matrix, and neither refused push moves
    // the top index.
    Call("matrix_stack_push", {MatrixValue(kMatrixIdentity)});
    EXPECT_EQ(error, "matrix_stack_push() - stack is full");
    EXPECT_EQ(GetMatrixStack().topIndex(), 50);
    for (int i = 0; i < 50; ++i)
    {
        EXPECT_EQ(Call("matrix_stack_is_empty", {}).real, 0.0);
        Call("matrix_stack_pop", {});
    }
    EXPECT_EQ(Call("matrix_stack_is_empty", {}).real, 1.0);

    // A pop on the empty stack leaves the identity at the bottom.
    Call("matrix_stack_set", {Reals(std::vector<double>(16, 3.0))});
    Call("matrix_stack_pop", {});
    EXPECT_EQ(error, "");
    // The index stays at 0 and does not fall below the bottom, and the matrix of threes set there
    // has been replaced.
    EXPECT_EQ(GetMatrixStack().topIndex(), 0);
    ExpectNear(ArrayOf(Call("matrix_stack_top", {})), Identity());
}

TEST_F(MatrixBuiltins, PushWithAMatrixAppliesItBeforeTheStack)
{
    Matrix move = kMatrixIdentity;
    move[12] = 5.0f;
    Matrix scale = kMatrixIdentity;
    scale[0] = 2.0f;
    // Setting overwrites the current top without adding a level; only the push that follows raises
    // the index to 1.
    Call("matrix_stack_set", {MatrixValue(move)});
    Call("matrix_stack_push", {MatrixValue(scale)});
    EXPECT_EQ(error, "");
    EXPECT_EQ(GetMatrixStack().topIndex(), 1);
    // The pushed matrix is the left factor: scale times move leaves the translation at 5, where
    // the other order would make it 10.
    ExpectNear(ArrayOf(Call("matrix_stack_top", {})),
               {2, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 5, 0, 0, 1});
}

TEST_F(MatrixBuiltins, RejectedStackArgumentsLeaveTheStackAsItWas)
{
    struct Case
    {
        const char* name;
        std::vector<RValue> args;
        const char* message;
    };
    // Covers wrong kinds, wrong counts and wrong lengths. For matrix_stack_set, a missing or extra
    // argument gets the same message as a non-array, while 17 elements get the message about an
    // illegal matrix.
    const Case cases[] = {
        {"matrix_stack_push", {Real(1)}, "matrix_stack_push() - argument must be matrix"},
        {"matrix_stack_push", {Reals({1, 2, 3})}, "matrix_stack_push() - matrix not valid"},
        {"matrix_stack_set", {Real(1)}, "matrix_stack_set() - expects matrix"},
        {"matrix_stack_set", {}, "matrix_stack_set() - expects matrix"},
        {"matrix_stack_set", {Reals({1, 2}), Reals({1, 2})}, "matrix_stack_set() - expects matrix"},
        {"matrix_stack_set",
         {Reals(std::vector<double>(17, 0.0))},
         "matrix_stack_set() - Illegal matrix"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.message);
        Call(c.name, c.args);
        EXPECT_EQ(error, c.message);
        // The stack is not cleared between cases, so a refused call that changed it would show up
        // at once and in the cases after it.
        EXPECT_EQ(GetMatrixStack().topIndex(), 0);
        ExpectNear(ArrayOf(Call("matrix_stack_top", {})), Identity());
    }
}

TEST_F(MatrixBuiltins, GetAndSetRefuseOtherTypesAndBadMatrices)
{
    for (int type : {-1, 3, 4})
    {
        SCOPED_TRACE(type);
        RValue r = Call("matrix_get", {Real(type)});
        EXPECT_EQ(error, "Illegal matrix type");
        EXPECT_EQ(GetValueKind(&r), kKindUndefined);
        // The matrix is a valid one here, so the type number is the only thing left to refuse.
        Call("matrix_set", {Real(type), MatrixValue(kMatrixIdentity)});
        EXPECT_EQ(error, "Illegal matrix type");
    }
    // Type 2 is accepted, so these three failures come from the second argument: not an array,
    // absent, and too short.
    Call("matrix_set", {Real(2), Real(1)});
    EXPECT_EQ(error, "Illegal argument type, expecting matrix");
    Call("matrix_set", {Real(2)});
    EXPECT_EQ(error, "Illegal argument type, expecting matrix");
    Call("matrix_set", {Real(2), Reals({1, 2, 3})});
    EXPECT_EQ(error, "Illegal matrix");
}

TEST_F(MatrixBuiltins, SetReplacesARendererMatrixAndWorldMarksTheCullRectangle)
{
    // Lets the window open without a display. The last argument of 0 keeps a driver already chosen
    // in the environment, and the variable has to be set before the window is made.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    auto window = runner::host::makeWindow(
        runner::host::WindowDesc{32, 32, "matrix test", runner::host::kWindowHidden});
    // If the window or the device cannot be made, the test ends here or two lines on, before any
    // global points at them, so nothing needs undoing.
    ASSERT_TRUE(window.ok()) << window.error().message;
    auto device = runner::host::makeGpuDevice(**window);
    ASSERT_TRUE(device.ok()) << device.error().message;
    GR_SetDevice(device->get(), window->get());
    // Gives a known start: every matrix is back at its default and the cull mark is down, so the
    // checks below show the effect of matrix_set alone.
    GR_D3D_ResetMatrices();
    ClearCullRectDirty();

    Matrix view = kMatrixIdentity;
    view[13] = 4.0f;
    Call("matrix_set", {Real(0), MatrixValue(view)});
    EXPECT_EQ(error, "");
    // Type 0, the view, leaves the cull mark down; type 2, the world, raises it further on.
    EXPECT_FALSE(IsCullRectDirty());
    ExpectNear(ArrayOf(Call("matrix_get", {Real(0)})),
               std::vector<double>(view.begin(), view.end()));

    Matrix world = kMatrixIdentity;
    world[0] = 3.0f;
    Call("matrix_set", {Real(2), MatrixValue(world)});
    EXPECT_TRUE(IsCullRectDirty());
    // The derived products follow: world x view, then the projection (identity).
    Matrix wv{};
    GR_D3D_GetMatrix(kMatrixWorldView, wv);
    // World times view takes the scale 3 from the world and the translation 4 from the view. The 4
    // is in y, which the x scale does not touch.
    EXPECT_EQ(wv[0], 3.0f);
    EXPECT_EQ(wv[13], 4.0f);
    Matrix wvp{};
    GR_D3D_GetMatrix(kMatrixWorldViewProjection, wvp);
    EXPECT_EQ(wvp, wv);
    // Replacing a matrix also has to flag the matrices for a rebuild.
    EXPECT_NE(GR_D3D_GetRebuildFlags() & kRebuildMatrices, 0u);

    // The state manager is released while the device is still set, and the globals are cleared
    // before the local window and device are destroyed at the end of the test. Otherwise they
    // would keep pointing at destroyed objects.
    StateManager_Release();
    GR_SetDevice(nullptr, nullptr);
    GR_D3D_ResetMatrices();
    GR_D3D_ResetStateModel();
    ClearCullRectDirty();
}

}  // namespace matrix_builtins_test
