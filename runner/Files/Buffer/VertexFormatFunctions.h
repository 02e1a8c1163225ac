// The vertex_format_* built-ins: the builder of custom vertex formats as game code sees it.
// Builder errors are runtime errors with fixed texts and change nothing. Main thread only.
#pragma once

namespace runner
{

// vertex_format_begin 0, vertex_format_delete 1, vertex_format_end 0,
// vertex_format_add_position 0, vertex_format_add_position_3d 0, vertex_format_add_colour 0,
// vertex_format_add_color 0, vertex_format_add_normal 0, vertex_format_add_textcoord 0,
// vertex_format_add_texcoord 0, vertex_format_add_custom 2, in this order.
void InitVertexFormatFunctions();

}  // namespace runner
