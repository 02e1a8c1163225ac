// The effects manager's per-frame step: the layer-effect stage of the frame step.
#pragma once

namespace runner
{

class CGameRoom;

// For each effect layer of the room (the running room when null; nothing without one), the
// effect state the draw uses takes the requested one (so enabling or disabling a layer's effect
// takes effect at the next step); then the temporary-surface pool is aged and the frame counter
// advances.
void EffectsManager_Step(CGameRoom* room);

}  // namespace runner
