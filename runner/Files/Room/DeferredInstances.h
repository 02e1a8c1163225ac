// DeferredInstances: the lists of changes that instances ask for during an event and that take
// effect between events, and their flush.
//
// An event that activates or deactivates instances, changes an instance's object or depth, or
// destroys a particle system only notes the change; the flush applies them in that order, then
// moves the particle systems whose depth changed to the layers of their new depths. The frame
// step flushes after each event stage, the room start after each of its stages.
//
// Thread: main thread.
#pragma once

#include <cstdint>
#include <vector>

namespace runner
{

// The ids of the particle systems destroyed during a stage, destroyed at the next flush.
extern std::vector<int32_t> g_particleSystemDestroyList;

// Flushes the deferred lists.
void ProcessDeferredInstances();
// The depth re-sort of the instances on the depth-change list.
void SortDepthChanges();

}  // namespace runner
