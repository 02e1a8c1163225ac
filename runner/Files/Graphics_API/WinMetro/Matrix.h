// The renderer's 4 by 4 matrix library.
//
// A matrix is 16 floats with element (row r, column c) at index 4r + c. Points are row vectors
// multiplied on the left, (x, y, z, 1) x M, so the translation sits in elements 12, 13 and 14, and
// a product A x B applies A first. Projections are left-handed (the camera looks along +z) with
// depth running from 0 at the near plane to 1 at the far plane.
//
// Used by the renderer, cameras and views, the room draw and sprite drawing, and by the matrix_*
// built-ins. Nothing here allocates. Main thread only (the functions themselves keep no state).
#pragma once

#include <array>
#include <optional>
#include <span>

namespace runner
{

using Matrix = std::array<float, 16>;

struct MatrixVec3
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

// Degrees to radians, with the factor the matrix built-ins use.
inline constexpr float kMatrixDegToRad = 0.017453292f;

inline constexpr Matrix kMatrixIdentity = {1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f,
                                           0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f};

// out = a x b. out must be neither a nor b.
void Matrix_Multiply(Matrix& out, const Matrix& a, const Matrix& b);

// out = a x b, where out may be a (each row of a is read before that row of out is written) but
// not b.
void Matrix_MultiplyInPlace(Matrix& out, const Matrix& a, const Matrix& b);

// Replaces m by its inverse and returns true; returns false and leaves m as it was when the
// determinant is exactly 0.
bool Matrix_Invert(Matrix& m);

// Left-handed view matrix looking from eye towards target. A zero-length direction, or an up
// vector parallel to it, gives non-numbers.
void Matrix_BuildLookAt(Matrix& out, MatrixVec3 eye, MatrixVec3 target, MatrixVec3 up);

// Orthographic projection of a view plane width x height. Identity when width or height is 0 or
// zNear equals zFar.
void Matrix_BuildOrtho(Matrix& out, float width, float height, float zNear, float zFar);

// Perspective projection by the size of the view plane at the near distance. Identity when width
// or height is 0 or zNear equals zFar.
void Matrix_BuildPerspective(Matrix& out, float width, float height, float zNear, float zFar);

// Perspective projection by vertical field of view (radians) and aspect ratio. Identity when the
// field of view or the aspect is 0 or zNear equals zFar.
void Matrix_BuildPerspectiveFov(Matrix& out, float fovY, float aspect, float zNear, float zFar);

// Rotation about z by an angle in degrees.
void Matrix_BuildRotationZ(Matrix& out, float angleDegrees);

// The transform of matrix_build: rotations (degrees) about y, then x, then z, then the scale
// along the axes, then the translation (x, y, z).
void Matrix_Build(Matrix& out, float x, float y, float z, float xRotation, float yRotation,
                  float zRotation, float xScale, float yScale, float zScale);

// (x, y, z, 1) x m without the division by w.
std::array<float, 3> Matrix_TransformVertex(const Matrix& m, float x, float y, float z);

// A matrix from the reals of a script array, narrowed to float; nothing unless there are exactly
// 16 elements, so a short array is never read past its end.
std::optional<Matrix> Matrix_FromReals(std::span<const double> elements);

}  // namespace runner
