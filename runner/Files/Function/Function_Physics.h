// The physics built-ins (physics_*): the checks, unit conversions and results around the
// physics world, its fixtures, bodies and joints.
//
// Thread: main thread.
#pragma once

#include "Files/Code/BuiltinFunction.h"

#include <span>

namespace runner
{

// Registers the 98 physics built-ins in their fixed order.
void InitPhysicsFunctions();
// The rows InitPhysicsFunctions registers, in order.
std::span<const BuiltinRow> PhysicsFunctionRows();

}  // namespace runner
