// What instances need of the collision bookkeeping and the physics above them: whether every
// instance enters the collision tree, the hooks an instance calls when its box or mask changes,
// which the collision tree fills, and the one that frees its physics object.
//
// Thread: main thread.
#pragma once

#include "Platform/ServiceCheck.h"

#include <string>

namespace runner
{

class CInstance;

// Every instance enters the collision tree, whatever its object type.
extern bool g_allInstancesInTree;

// The collision bookkeeping that instances call when their box or mask changes. Every collision
// hook is wiring: InstallCollisionHooks fills them at start-up and InstanceHooks_Missing checks
// them. A test that runs instances alone may leave them null, and the instance code then does only
// its own part.
#define INSTANCE_HOOKS_ENTRIES(WIRING, SEAM)                                                   \
    /* Collision bookkeeping: the box or mask changed; the instance leaves the tree and */     \
    /* lists. */                                                                               \
    WIRING(markCollisionDirty, void (*)(CInstance*))                                           \
    WIRING(removeFromCollision, void (*)(CInstance*))                                          \
    /* Recomputes a dirty bounding box (clears flag 0x8). */                                   \
    WIRING(computeBoundingBox, void (*)(CInstance*))                                           \
    /* Frees the instance's physics object with its body and clears it. The physics code, */   \
    /* which alone gives instances physics objects, sets it as it gives one, so it is never */ \
    /* wiring: an instance without a physics object never calls it. */                         \
    SEAM(freePhysicsObject, void (*)(CInstance*))
struct InstanceHooks
{
    INSTANCE_HOOKS_ENTRIES(SERVICE_MEMBER, SERVICE_MEMBER)
};
extern InstanceHooks g_instanceHooks;
// "the instances' services lack: ..." for the hooks InstallCollisionHooks has not filled; empty
// when none is missing.
std::string InstanceHooks_Missing();

}  // namespace runner
