// The draw-state, colour and shape built-ins: draw colour and alpha, circle precision, clears,
// points, lines, rectangles, rounded rectangles, ellipses, circles, triangles, arrows, buttons,
// health bars, paths, the colour conversions and the drawing flags (draw events, corner ids,
// vector anti-aliasing, skeleton blend modes).
//
// Arguments are read by position without checking the count: numbers as f32, integers as int32,
// flags as bools; colours are integers 0xBBGGRR. Results are reals; built-ins that give none
// leave the result undefined. Main thread only.
#pragma once

#include "Files/Code/BuiltinFunction.h"

#include <span>

namespace runner
{

// The rows of this family; the graphics group registers them in its order.
std::span<const BuiltinRow> DrawFunctionRows();

}  // namespace runner
