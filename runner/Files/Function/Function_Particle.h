// The particle and effect built-ins (part_type_*, part_system_*, part_particles_*,
// part_emitter_*, effect_*): argument conversion around the particle subsystem.
//
// Thread: main thread.
#pragma once

namespace runner
{

// Registers the particle and effect built-ins in their fixed order: 61 in layered mode, 58
// without the three layer built-ins. Runs after the layered mode is known.
void InitParticleFunctions();

}  // namespace runner
