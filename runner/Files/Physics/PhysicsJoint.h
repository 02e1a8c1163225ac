// The joint registry: every joint made through a physics world, by a script-visible id from a
// global counter (the first is 1; ids are never reused, across rooms and worlds alike).
//
// Thread: main thread.
#pragma once

#include <box2d/box2d.h>

#include <cstdint>

namespace runner
{

class CPhysicsWorld;

struct CPhysicsJoint
{
    CPhysicsWorld* world = nullptr;
    b2Joint* joint = nullptr;
    int32_t id = 0;
    // What the library's joints no longer keep: the spring of distance, weld and wheel joints
    // as frequency and damping ratio, and whether a distance joint is a rope.
    float frequency = 0.0f;
    float dampingRatio = 0.0f;
    bool rope = false;

    // Switches the motor of revolute, prismatic and wheel joints (waking both bodies).
    void EnableMotor(bool on);
};

// Makes the library joint in the world and registers it; null when the world refuses.
CPhysicsJoint* RegisterPhysicsJoint(CPhysicsWorld* world, const b2JointDef& def);
CPhysicsJoint* FindPhysicsJoint(int32_t id);
CPhysicsJoint* FindPhysicsJointByJoint(const b2Joint* joint);
// False when no joint has the id; else destroys the library joint and forgets the record.
bool DeletePhysicsJoint(CPhysicsWorld* world, int32_t id);
// Deletes the records (and library joints) of every joint on the body.
void PhysicsJoints_DeleteOnBody(CPhysicsWorld* world, b2Body* body);
// Forgets the records of a world being destroyed (its library joints go with it).
void PhysicsJoints_ForgetWorld(const CPhysicsWorld* world);
// Frees every record (program exit); the counter keeps counting.
void PhysicsJoints_FreeAll();

// The joint values scripts read and write by number (0 to 24); roomWorld: the running room's
// world, whose scale and update speed the read values are given in (null: none).
float GetJointValue(const CPhysicsJoint* joint, int32_t valueId, const CPhysicsWorld* roomWorld);
void SetJointValue(CPhysicsJoint* joint, int32_t valueId, float value);

}  // namespace runner
