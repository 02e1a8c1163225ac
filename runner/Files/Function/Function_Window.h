// The window, display and clipboard built-ins over the window operations of the graphics back
// end: display size, refresh rate, mouse and timing method; window caption, colour, cursor,
// fullscreen and size requests, position, size limits, mouse, visible rectangles; the clipboard
// text and the native window and device handles.
//
// Setters answer 0; built-ins the host has no counterpart for (border, icons, stay-on-top,
// sizeable, alternate sync, UI visibility, window_default) do nothing and answer 0.
// Main thread only.
#pragma once

#include "Files/Code/BuiltinFunction.h"

#include <span>

namespace runner
{

// The rows of this family; the graphics group registers them in its order.
std::span<const BuiltinRow> WindowFunctionRows();
// window_handle and window_device, then the three clipboard rows: the miscellaneous group
// registers these.
std::span<const BuiltinRow> WindowHandleFunctionRows();
std::span<const BuiltinRow> ClipboardFunctionRows();

}  // namespace runner
