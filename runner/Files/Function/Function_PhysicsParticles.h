// The liquid particle built-ins (physics_particle_* and physics_particle_group_*): the world
// check with each one's own text, unit conversions and results around the world's particles.
//
// Thread: main thread.
#pragma once

#include "Files/Code/BuiltinFunction.h"

#include <span>

namespace runner
{

// The 44 particle rows, in the order they follow the other physics built-ins.
std::span<const BuiltinRow> PhysicsParticleRows();

}  // namespace runner
