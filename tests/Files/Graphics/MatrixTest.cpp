/*
 * Pins down the conventions of the matrix functions and of the stack built on them. A matrix is 16
 * floats taken row by row, with points as row vectors, so translation sits in elements 12 to 14
 * and the left operand of a product acts first. The view is left-handed and projected depth runs
 * from 0 to 1. The stack tests rely on the same product order: a pushed matrix is combined with
 * the entry below it, and the bottom entry can be changed but not removed.
 */
#include "Files/Graphics/MatrixStack.h"
#include "Files/Graphics_API/WinMetro/Matrix.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace matrix_test
{

using runner::kMatrixIdentity;
using runner::kMatrixStackSize;
using runner::Matrix;
using runner::MatrixStack;

namespace
{

// Compares with a tolerance because sines, cosines and inverses are rounded. Tests whose values
// must come through untouched use EXPECT_EQ instead.
void expectNear(const Matrix& actual, const Matrix& expected, float tolerance = 1e-5f)
{
    for (int i = 0; i < 16; ++i)
    {
        EXPECT_NEAR(actual[i], expected[i], tolerance) << "element " << i;
    }
}

// Written by hand instead of with Matrix_Build, so that expected values do not depend on the code
// under test.
Matrix translation(float x, float y, float z)
{
    Matrix m = kMatrixIdentity;
    m[12] = x;
    m[13] = y;
    m[14] = z;
    return m;
}

Matrix scaling(float x, float y, float z)
{
    Matrix m = kMatrixIdentity;
    m[0] = x;
    m[5] = y;
    m[10] = z;
    return m;
}

}  // namespace

TEST(Matrix, BuildRotatesScalesAndTranslates)
{
    Matrix rotated{};
    // The arguments are position, rotation in degrees and scale, three of each. With -1 in element
    // 1 and 1 in element 4, (1, 0, 0) turns to (0, -1, 0) and (0, 1, 0) to (1, 0, 0).
    runner::Matrix_Build(rotated, 0, 0, 0, 0, 0, 90, 1, 1, 1);
    expectNear(rotated, {0, -1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});

    Matrix rotationZ{};
    runner::Matrix_BuildRotationZ(rotationZ, 90);
    expectNear(rotationZ, rotated);

    Matrix trs{};
    // The position stays 10, 20, 30 in spite of the scale, so translation is applied last.
    runner::Matrix_Build(trs, 10, 20, 30, 0, 0, 0, 2, 3, 4);
    expectNear(trs, {2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 4, 0, 10, 20, 30, 1});
}

TEST(Matrix, BuildAppliesScaleAfterRotation)
{
    // A 90 degree z rotation followed by a scale of 2 along x: the point (0, 1, 0) turns onto the
    // x axis first, so the scale stretches it to 2 (a scale before the rotation would give 1).
    Matrix m{};
    runner::Matrix_Build(m, 0, 0, 0, 0, 0, 90, 2, 1, 1);
    const auto p = runner::Matrix_TransformVertex(m, 0, 1, 0);
    // The absolute value leaves the turning direction out of this check; the test above fixes it.
    EXPECT_NEAR(std::fabs(p[0]), 2.0f, 1e-5f);
    EXPECT_NEAR(p[1], 0.0f, 1e-5f);
}

TEST(Matrix, ProductAppliesLeftOperandFirst)
{
    // Scale then translate: (1, 1, 1) -> (2, 2, 2) -> (12, 2, 2).
    Matrix product{};
    runner::Matrix_Multiply(product, scaling(2, 2, 2), translation(10, 0, 0));
    const auto p = runner::Matrix_TransformVertex(product, 1, 1, 1);
    EXPECT_FLOAT_EQ(p[0], 12.0f);
    EXPECT_FLOAT_EQ(p[1], 2.0f);
    EXPECT_FLOAT_EQ(p[2], 2.0f);

    // The in-place form may write over its left operand and gives the same product.
    Matrix a = scaling(2, 2, 2);
    // Destination and left operand are the same object here, so an element must not be overwritten
    // while it is still needed as input.
    runner::Matrix_MultiplyInPlace(a, a, translation(10, 0, 0));
    // This has to come before product is reused for the general case below.
    EXPECT_EQ(a, product);

    // A general (non-affine) product checked element by element.
    Matrix x{}, y{};
    for (int i = 0; i < 16; ++i)
    {
        x[i] = static_cast<float>(i + 1);
        y[i] = static_cast<float>(16 - i);
    }
    runner::Matrix_Multiply(product, x, y);
    // Element 4 * r + c is row r of x times column c of y. Row 0 and column 0 give 16 + 24 + 24 +
    // 16 = 80; whole numbers this small are exact in a float.
    EXPECT_FLOAT_EQ(product[0], 1 * 16 + 2 * 12 + 3 * 8 + 4 * 4);
    EXPECT_FLOAT_EQ(product[7], 5 * 13 + 6 * 9 + 7 * 5 + 8 * 1);
    EXPECT_FLOAT_EQ(product[13], 13 * 15 + 14 * 11 + 15 * 7 + 16 * 3);
}

TEST(Matrix, InvertUndoesTheTransform)
{
    Matrix m{};
    runner::Matrix_Build(m, 5, -3, 7, 30, 45, 60, 2, 0.5f, 3);
    m[3] = 0.25f;  // not affine, so every cofactor matters
    // Matrix_Invert overwrites its argument, so the product below needs this copy.
    const Matrix original = m;
    ASSERT_TRUE(runner::Matrix_Invert(m));
    Matrix product{};
    runner::Matrix_Multiply(product, original, m);
    expectNear(product, kMatrixIdentity, 1e-4f);
}

TEST(Matrix, InvertOfSingularMatrixFailsAndLeavesItUnchanged)
{
    Matrix zeroRow = translation(1, 2, 3);
    // Elements 4 to 7 are one row; with it zero the determinant is 0.
    zeroRow[4] = zeroRow[5] = zeroRow[6] = zeroRow[7] = 0.0f;
    Matrix m = zeroRow;
    EXPECT_FALSE(runner::Matrix_Invert(m));
    EXPECT_EQ(m, zeroRow);

    Matrix repeatedRows = kMatrixIdentity;
    // Turns the second row into 1, 0, 0, 0, equal to the first. The determinant is 0 again, this
    // time with no row of zeros.
    repeatedRows[4] = 1.0f;
    repeatedRows[5] = 0.0f;
    m = repeatedRows;
    EXPECT_FALSE(runner::Matrix_Invert(m));
    EXPECT_EQ(m, repeatedRows);
}

TEST(Matrix, ProjectionsMapNearAndFarToDepthZeroAndOne)
{
    Matrix ortho{};
    runner::Matrix_BuildOrtho(ortho, 640, 480, 1, 11);
    // The volume is centred on the axis: 320 * 2 / 640 = 1 at the right edge and -240 * 2 / 480 =
    // -1 at the bottom.
    auto p = runner::Matrix_TransformVertex(ortho, 320, -240, 1);
    EXPECT_FLOAT_EQ(p[0], 1.0f);
    EXPECT_FLOAT_EQ(p[1], -1.0f);
    EXPECT_NEAR(p[2], 0.0f, 1e-6f);
    EXPECT_NEAR(runner::Matrix_TransformVertex(ortho, 0, 0, 11)[2], 1.0f, 1e-6f);

    // Perspective: depth is z / w with w = z (element 11 is 1, element 15 is 0).
    Matrix persp{};
    runner::Matrix_BuildPerspective(persp, 2, 2, 1, 100);
    // With near 1 and far 100, z is mapped to (z - 1) * 100 / 99. That is 0 at the near plane and
    // 100 at the far one, where dividing by z gives 1.
    for (float z : {1.0f, 100.0f})
    {
        p = runner::Matrix_TransformVertex(persp, 0, 0, z);
        EXPECT_NEAR(p[2] / z, z == 1.0f ? 0.0f : 1.0f, 1e-6f);
    }
    EXPECT_FLOAT_EQ(persp[11], 1.0f);
    EXPECT_FLOAT_EQ(persp[15], 0.0f);

    Matrix fov{};
    // The angle is in radians, unlike the degrees of Matrix_Build. Half of 90 degrees has
    // cotangent 1, which is element 5; the aspect ratio 2 halves it for element 0. The depth
    // elements depend on near and far alone, so they match persp.
    runner::Matrix_BuildPerspectiveFov(fov, 90 * runner::kMatrixDegToRad, 2, 1, 100);
    EXPECT_NEAR(fov[5], 1.0f, 1e-6f);
    EXPECT_NEAR(fov[0], 0.5f, 1e-6f);
    EXPECT_FLOAT_EQ(fov[10], persp[10]);
    EXPECT_FLOAT_EQ(fov[14], persp[14]);
}

TEST(Matrix, DegenerateProjectionsGiveIdentity)
{
    struct Case
    {
        int kind;  // 0 ortho, 1 perspective, 2 perspective by field of view
        // a and b are width and height for kinds 0 and 1, and angle and aspect ratio for kind 2.
        float a, b, zNear, zFar;
    };
    // Each kind gets a zero a, a zero b and equal near and far planes, three inputs that would
    // lead to a division by zero.
    const Case cases[] = {
        {0, 0, 100, 1, 10}, {0, 100, 0, 1, 10}, {0, 100, 100, 5, 5},
        {1, 0, 100, 1, 10}, {1, 100, 0, 1, 10}, {1, 100, 100, 5, 5},
        {2, 0, 1, 1, 10},   {2, 1, 0, 1, 10},   {2, 1, 1, 5, 5},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message()
                     << c.kind << ' ' << c.a << ' ' << c.b << ' ' << c.zNear << ' ' << c.zFar);
        Matrix m{};
        // Filled with 7 so that the identity must have been written by the call.
        m.fill(7.0f);
        switch (c.kind)
        {
            case 0:
                runner::Matrix_BuildOrtho(m, c.a, c.b, c.zNear, c.zFar);
                break;
            case 1:
                runner::Matrix_BuildPerspective(m, c.a, c.b, c.zNear, c.zFar);
                break;
            default:
                runner::Matrix_BuildPerspectiveFov(m, c.a, c.b, c.zNear, c.zFar);
                break;
        }
        EXPECT_EQ(m, kMatrixIdentity);
    }
}

TEST(Matrix, LookAtMovesEyeToOriginFacingPlusZ)
{
    Matrix view{};
    runner::Matrix_BuildLookAt(view, {0, 0, -10}, {0, 0, 0}, {0, 1, 0});
    expectNear(view, translation(0, 0, 10));

    // Looking down -x from (5, 0, 0): the target lands on +z, the up vector stays +y.
    runner::Matrix_BuildLookAt(view, {5, 0, 0}, {0, 0, 0}, {0, 3, 0});
    // The up vector passed above has length 3, yet a point one unit above the eye must land at y 1
    // below, so it has to be normalised.
    auto p = runner::Matrix_TransformVertex(view, 0, 0, 0);
    EXPECT_NEAR(p[0], 0, 1e-5f);
    EXPECT_NEAR(p[1], 0, 1e-5f);
    EXPECT_NEAR(p[2], 5, 1e-5f);
    p = runner::Matrix_TransformVertex(view, 5, 1, 0);
    EXPECT_NEAR(p[1], 1, 1e-5f);
    EXPECT_NEAR(p[2], 0, 1e-5f);
    // Left-handed: +x of the view is +z of the world here.
    p = runner::Matrix_TransformVertex(view, 5, 0, 1);
    EXPECT_NEAR(p[0], 1, 1e-5f);
}

TEST(Matrix, TransformVertexDoesNotDivide)
{
    auto p = runner::Matrix_TransformVertex(kMatrixIdentity, 1.5f, -2, 3);
    EXPECT_EQ(p, (std::array<float, 3>{1.5f, -2, 3}));

    Matrix persp{};
    // Near 1 and far 3 give elements 10 and 14 the values 1.5 and -1.5, so z 2 becomes 1.5.
    // Dividing by w, which is 2 here, would give 0.75 and turn x and y into 0.5.
    runner::Matrix_BuildPerspective(persp, 2, 2, 1, 3);
    p = runner::Matrix_TransformVertex(persp, 1, 1, 2);
    EXPECT_FLOAT_EQ(p[0], 1.0f);
    EXPECT_FLOAT_EQ(p[1], 1.0f);
    EXPECT_FLOAT_EQ(p[2], 2 * 1.5f - 1.5f);
}

TEST(Matrix, FromRealsNeedsExactlySixteenElements)
{
    for (size_t n : {0u, 3u, 15u, 17u})
    {
        SCOPED_TRACE(n);
        std::vector<double> reals(n, 1.0);
        EXPECT_FALSE(runner::Matrix_FromReals(reals).has_value());
    }
    std::vector<double> reals(16);
    for (size_t i = 0; i < 16; ++i)
    {
        reals[i] = static_cast<double>(i) + 0.5;
    }
    const auto m = runner::Matrix_FromReals(reals);
    ASSERT_TRUE(m.has_value());
    EXPECT_FLOAT_EQ((*m)[0], 0.5f);
    EXPECT_FLOAT_EQ((*m)[15], 15.5f);
}

TEST(MatrixStack, PushCopiesOrCombinesWithTheEntryBelow)
{
    MatrixStack stack;
    // A new stack holds zeros, so it is cleared before use.
    stack.clear();
    EXPECT_TRUE(stack.isEmpty());
    stack.set(translation(10, 0, 0));

    ASSERT_TRUE(stack.push());
    EXPECT_FALSE(stack.isEmpty());
    EXPECT_EQ(stack.top(), translation(10, 0, 0));

    // The pushed matrix applies before what is already on the stack.
    ASSERT_TRUE(stack.push(scaling(2, 2, 2)));
    EXPECT_EQ(stack.topIndex(), 2);
    // 1 is scaled to 2 and then moved to 12; the opposite order would give (1 + 10) * 2 = 22.
    const auto p = runner::Matrix_TransformVertex(stack.top(), 1, 0, 0);
    EXPECT_FLOAT_EQ(p[0], 12.0f);

    stack.pop();
    EXPECT_EQ(stack.top(), translation(10, 0, 0));
    stack.pop();
    EXPECT_TRUE(stack.isEmpty());
    // The bottom entry still holds what set stored, so an empty stack is not necessarily an
    // identity one.
    EXPECT_EQ(stack.top(), translation(10, 0, 0));
}

TEST(MatrixStack, HoldsFiftyPushesAndRefusesTheNext)
{
    MatrixStack stack;
    stack.clear();
    // Starts at 1 because the bottom entry takes one place. Each push adds 1 to x, so the 50
    // expected below also fixes the size at 51.
    for (int i = 1; i < kMatrixStackSize; ++i)
    {
        ASSERT_TRUE(stack.push(translation(1, 0, 0))) << "push " << i;
        EXPECT_FALSE(stack.isEmpty());
    }
    EXPECT_TRUE(stack.isFull());
    EXPECT_EQ(stack.top(), translation(50, 0, 0));

    const Matrix before = stack.top();
    // Both forms must refuse without touching the index or the top matrix.
    EXPECT_FALSE(stack.push());
    EXPECT_FALSE(stack.push(scaling(3, 3, 3)));
    EXPECT_EQ(stack.topIndex(), kMatrixStackSize - 1);
    EXPECT_EQ(stack.top(), before);

    for (int i = 1; i < kMatrixStackSize; ++i)
    {
        stack.pop();
    }
    EXPECT_TRUE(stack.isEmpty());
}

TEST(MatrixStack, PopBelowTheBottomLeavesIdentity)
{
    MatrixStack stack;
    EXPECT_EQ(stack.top(), Matrix{});  // all zero until cleared
    // At the bottom the index stays 0 and the entry is replaced by the identity.
    stack.pop();
    EXPECT_EQ(stack.topIndex(), 0);
    EXPECT_EQ(stack.top(), kMatrixIdentity);

    stack.set(scaling(4, 4, 4));
    stack.clear();
    EXPECT_EQ(stack.top(), kMatrixIdentity);

    // Popping keeps the entry that was left behind.
    ASSERT_TRUE(stack.push(scaling(5, 5, 5)));
    stack.pop();
    EXPECT_EQ(stack.entry(1), scaling(5, 5, 5));
}

}  // namespace matrix_test
