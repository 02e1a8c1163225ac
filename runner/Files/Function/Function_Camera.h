// The camera_* and view_* built-ins over the camera manager and the current room's views.
#pragma once

#include "Files/Code/BuiltinFunction.h"

#include <span>

namespace runner
{

// The 47 rows in their registration order.
std::span<const BuiltinRow> CameraFunctionRows();
void InitCameraFunctions();

}  // namespace runner
