/*
 * Builds, combines and inverts 4 by 4 matrices stored row by row in sixteen floats. A point is a
 * row vector multiplied from the left, so the translation sits in elements 12 to 14 and, in a
 * product of a and b, a acts first. The view and projection builders look along positive z and map
 * depth to the range 0 to 1. No state is kept between calls; results go to the caller's matrix or
 * are returned.
 */
#include "Files/Graphics_API/WinMetro/Matrix.h"

#include <cassert>
#include <cmath>

namespace runner
{

namespace
{

MatrixVec3 subtract(MatrixVec3 a, MatrixVec3 b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

MatrixVec3 cross(MatrixVec3 a, MatrixVec3 b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

float dot(MatrixVec3 a, MatrixVec3 b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// The vector must not have zero length, since each component is divided by it.
MatrixVec3 normalize(MatrixVec3 v)
{
    const float length = std::sqrt(dot(v, v));
    return {v.x / length, v.y / length, v.z / length};
}

// Determinant of the 3 by 3 matrix left when row skipRow and column skipCol are removed.
float minor3(const Matrix& m, int skipRow, int skipCol)
{
    float e[9] = {};
    int n = 0;
    for (int r = 0; r < 4; ++r)
    {
        if (r == skipRow)
        {
            continue;
        }
        for (int c = 0; c < 4; ++c)
        {
            if (c != skipCol)
            {
                e[n++] = m[4 * r + c];
            }
        }
    }
    // Expands along the first of the three rows kept; e holds them in their original order.
    return e[0] * (e[4] * e[8] - e[5] * e[7]) - e[1] * (e[3] * e[8] - e[5] * e[6]) +
           e[2] * (e[3] * e[7] - e[4] * e[6]);
}

}  // namespace

// The elements of out are written while a and b are still being read, so out must be a different
// object from both.
void Matrix_Multiply(Matrix& out, const Matrix& a, const Matrix& b)
{
    assert(&out != &a && &out != &b);
    for (int r = 0; r < 4; ++r)
    {
        for (int c = 0; c < 4; ++c)
        {
            out[4 * r + c] = a[4 * r] * b[c] + a[4 * r + 1] * b[4 + c] + a[4 * r + 2] * b[8 + c] +
                             a[4 * r + 3] * b[12 + c];
        }
    }
}

void Matrix_MultiplyInPlace(Matrix& out, const Matrix& a, const Matrix& b)
{
    assert(&out != &b);
    for (int r = 0; r < 4; ++r)
    {
        // Row r of the product needs only row r of a, so copying that row first lets out and a be
        // the same matrix. All of b is read for each row, hence the assert.
        const float row[4] = {a[4 * r], a[4 * r + 1], a[4 * r + 2], a[4 * r + 3]};
        for (int c = 0; c < 4; ++c)
        {
            out[4 * r + c] =
                row[0] * b[c] + row[1] * b[4 + c] + row[2] * b[8 + c] + row[3] * b[12 + c];
        }
    }
}

// Divides the adjugate by the determinant. A determinant of exactly zero returns false and leaves
// m unchanged.
bool Matrix_Invert(Matrix& m)
{
    // Cofactors of every element; the adjugate is their transpose.
    Matrix cofactor{};
    for (int r = 0; r < 4; ++r)
    {
        for (int c = 0; c < 4; ++c)
        {
            const float sign = ((r + c) & 1) ? -1.0f : 1.0f;
            cofactor[4 * r + c] = sign * minor3(m, r, c);
        }
    }
    const float determinant =
        m[0] * cofactor[0] + m[1] * cofactor[1] + m[2] * cofactor[2] + m[3] * cofactor[3];
    if (determinant == 0.0f)
    {
        return false;
    }
    const float scale = 1.0f / determinant;
    for (int r = 0; r < 4; ++r)
    {
        for (int c = 0; c < 4; ++c)
        {
            // Swapping the indices transposes the cofactors; m can be overwritten because they are
            // held separately.
            m[4 * r + c] = cofactor[4 * c + r] * scale;
        }
    }
    return true;
}

// The axes fill the columns and the last row moves eye to the origin. The target must differ from
// eye, and up must not be parallel to the viewing direction, or a zero vector gets normalized.
void Matrix_BuildLookAt(Matrix& out, MatrixVec3 eye, MatrixVec3 target, MatrixVec3 up)
{
    const MatrixVec3 z = normalize(subtract(target, eye));
    const MatrixVec3 x = normalize(cross(normalize(up), z));
    const MatrixVec3 y = normalize(cross(z, x));
    out = {x.x, y.x, z.x, 0.0f, x.y,          y.y,          z.y,          0.0f,
           x.z, y.z, z.z, 0.0f, -dot(x, eye), -dot(y, eye), -dot(z, eye), 1.0f};
}

void Matrix_BuildOrtho(Matrix& out, float width, float height, float zNear, float zFar)
{
    if (width == 0.0f || height == 0.0f || zNear == zFar)
    {
        out = kMatrixIdentity;
        return;
    }
    out = {};
    out[0] = 2.0f / width;
    out[5] = 2.0f / height;
    out[10] = 1.0f / (zFar - zNear);
    // With zNear 1 and zFar 5, elements 10 and 14 are 0.25 and -0.25, so z 1 gives 0 and z 5 gives
    // 1.
    out[14] = zNear / (zNear - zFar);
    out[15] = 1.0f;
}

void Matrix_BuildPerspective(Matrix& out, float width, float height, float zNear, float zFar)
{
    if (width == 0.0f || height == 0.0f || zNear == zFar)
    {
        out = kMatrixIdentity;
        return;
    }
    out = {};
    out[0] = 2.0f * zNear / width;
    out[5] = 2.0f * zNear / height;
    out[10] = zFar / (zFar - zNear);
    // Copies z into w for the perspective divide; element 15 stays 0. Width and height are
    // therefore measured at zNear.
    out[11] = 1.0f;
    out[14] = -zNear * zFar / (zFar - zNear);
}

void Matrix_BuildPerspectiveFov(Matrix& out, float fovY, float aspect, float zNear, float zFar)
{
    if (fovY == 0.0f || aspect == 0.0f || zNear == zFar)
    {
        out = kMatrixIdentity;
        return;
    }
    out = {};
    // The angle is in radians here, unlike the degrees taken by the rotation builders.
    out[5] = 1.0f / std::tan(fovY / 2.0f);
    out[0] = out[5] / aspect;
    out[10] = zFar / (zFar - zNear);
    out[11] = 1.0f;
    out[14] = -zNear * zFar / (zFar - zNear);
}

void Matrix_BuildRotationZ(Matrix& out, float angleDegrees)
{
    const float t = angleDegrees * kMatrixDegToRad;
    const float c = std::cos(t);
    const float s = std::sin(t);
    out = {c, -s, 0.0f, 0.0f, s, c, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f};
}

// Rotates about y, then x, then z, then scales along the fixed axes, then translates. With
// zRotation 90 and yScale 3, the point (1, 0, 0) lands at (x, y - 3, z): yScale stretches it, not
// xScale.
void Matrix_Build(Matrix& out, float x, float y, float z, float xRotation, float yRotation,
                  float zRotation, float xScale, float yScale, float zScale)
{
    const float a = -xRotation * kMatrixDegToRad;
    const float b = -yRotation * kMatrixDegToRad;
    const float c = -zRotation * kMatrixDegToRad;
    const float sa = std::sin(a);
    const float ca = std::cos(a);
    const float sb = std::sin(b);
    const float cb = std::cos(b);
    const float sc = std::sin(c);
    const float cc = std::cos(c);
    out = {(cc * cb - sa * sc * sb) * xScale,
           (sc * cb + sa * cc * sb) * yScale,
           -sb * ca * zScale,
           0.0f,
           -sc * ca * xScale,
           cc * ca * yScale,
           sa * zScale,
           0.0f,
           (sa * sc * cb + cc * sb) * xScale,
           (sc * sb - sa * cc * cb) * yScale,
           cb * ca * zScale,
           0.0f,
           x,
           y,
           z,
           1.0f};
}

// Takes w as 1 and ignores the fourth column, so no perspective divide happens here.
std::array<float, 3> Matrix_TransformVertex(const Matrix& m, float x, float y, float z)
{
    return {x * m[0] + y * m[4] + z * m[8] + m[12], x * m[1] + y * m[5] + z * m[9] + m[13],
            x * m[2] + y * m[6] + z * m[10] + m[14]};
}

std::optional<Matrix> Matrix_FromReals(std::span<const double> elements)
{
    if (elements.size() != 16)
    {
        return std::nullopt;
    }
    Matrix m{};
    for (size_t i = 0; i < 16; ++i)
    {
        m[i] = static_cast<float>(elements[i]);
    }
    return m;
}

}  // namespace runner
