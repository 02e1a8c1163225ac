// What instances and the instance variables use of the physics world: the fixture an instance of
// a physics object type gets when it is made, and the hooks behind the phy_ variables.
//
// Thread: main thread.
#pragma once

namespace runner
{

class CInstance;
class CPhysicsWorld;

// Builds a short-lived fixture definition from the object type's physics settings, binds it to
// the instance (its offset placing the body's origin) and deletes it.
void Physics_CreateInstanceFixture(CInstance* instance, CPhysicsWorld* world);

// Points the phy_ variables' hooks at the physics world.
void Physics_InstallVariableHooks();

}  // namespace runner
