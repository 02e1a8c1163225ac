// The matrix built-ins: matrix_* (read and replace the renderer's view, projection and world
// matrices, build matrices as script arrays, multiply them, transform a point) and
// matrix_stack_* (the private stack of 51 matrices).
//
// Script matrices are arrays of 16 reals, element (row r, column c) at index 4r + c. Results are
// always new arrays. Every built-in that reports an error leaves its result undefined and
// changes nothing.
//
// The 3D group registers them in its order (Function_Graphics). Main thread only.
#pragma once

#include "Files/Code/BuiltinFunction.h"

#include <span>

namespace runner
{

// The rows of matrix_get, matrix_set, matrix_build_identity, matrix_build, matrix_build_lookat,
// the three matrix_build_projection_*, matrix_multiply, matrix_transform_vertex, and of
// matrix_stack_push, matrix_stack_pop, matrix_stack_set, matrix_stack_clear, matrix_stack_top
// and matrix_stack_is_empty.
std::span<const BuiltinRow> MatrixFunctionRows();

}  // namespace runner
