// The gpu_* built-ins: game logic's view of the render-state cache (blending, depth test and
// write, fog, alpha test, colour write mask, culling and the ten sampler states of each of the 8
// texture stages), the GPU state stack, and the whole state moved through a ds_map.
//
// Getters read desired values of the cache; setters change desired values only, so nothing is
// sent to the device here: the vertex batch flushes its pending vertices when it next sees the
// dirty word, and that flush sends the changes. Wrong argument counts raise runtime errors with
// fixed texts and change nothing; a stage outside 0..7 is ignored without an error.
//
// The 3D group registers them in its order (Function_Graphics). Main thread only.
#pragma once

#include "Files/Code/BuiltinFunction.h"

#include <span>

namespace runner
{

// The rows of the gpu_set_*, gpu_get_*, gpu_push_state, gpu_pop_state, gpu_get_state and
// gpu_set_state built-ins (spellings with colour/color and texfilter/tex_filter share one
// function).
std::span<const BuiltinRow> GpuStateFunctionRows();

}  // namespace runner
