// The matrix built-ins: matrix_* (read and replace the renderer's view, projection and world
// matrices, build matrices as script arrays, multiply them, transform a point) and
// matrix_stack_* (the private stack of 51 matrices).
//
// Script matrices are arrays of 16 reals, element (row r, column c) at index 4r + c. Results are
// always new arrays. Every built-in that reports an error leaves its result undefined and
// changes nothing.
//
// The 3D group registers the two runs separately, with the draw flush built-ins between them, so
// that the built-in ids keep their order. After registering the group with the new-format flag
// set, it clears the matrix stack (GetMatrixStack().clear()) so that entry 0 is the identity.
// Main thread only.
#pragma once

namespace runner
{

// matrix_get 1, matrix_set 2, matrix_build_identity 0, matrix_build 9, matrix_build_lookat 9,
// matrix_build_projection_ortho 4, matrix_build_projection_perspective 4,
// matrix_build_projection_perspective_fov 4, matrix_multiply 2, matrix_transform_vertex 4.
void RegisterMatrixFunctions();
// matrix_stack_push 0, matrix_stack_pop 0, matrix_stack_set 1, matrix_stack_clear 0,
// matrix_stack_top 0, matrix_stack_is_empty 0.
void RegisterMatrixStackFunctions();

}  // namespace runner
