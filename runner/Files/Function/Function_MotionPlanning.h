// The motion-planning built-ins: mp_linear_*, mp_potential_* and mp_grid_*.
#pragma once

namespace runner
{

void RegisterMotionPlanningFunctions();

}  // namespace runner
