// The joints of a physics world: made and destroyed in the library's world and kept in the joint
// registry (PhysicsJointRegistry.h), and the values scripts read and write of them.
//
// Thread: main thread.
#pragma once

#include "Files/Physics/PhysicsJointRegistry.h"

#include <box2d/box2d.h>

#include <cstdint>

namespace runner
{

class CPhysicsWorld;

// Makes the library joint in the world and registers it; null when the world refuses.
CPhysicsJoint* RegisterPhysicsJoint(CPhysicsWorld* world, const b2JointDef& def);
// False when no joint has the id; else destroys the library joint and forgets the record.
bool DeletePhysicsJoint(CPhysicsWorld* world, int32_t id);
// Deletes the records (and library joints) of every joint on the body.
void PhysicsJoints_DeleteOnBody(CPhysicsWorld* world, b2Body* body);

// The joint values scripts read and write by number (0 to 24); roomWorld: the running room's
// world, whose scale and update speed the read values are given in (null: none).
float GetJointValue(const CPhysicsJoint* joint, int32_t valueId, const CPhysicsWorld* roomWorld);
void SetJointValue(CPhysicsJoint* joint, int32_t valueId, float value);

}  // namespace runner
