// The joint registry: every joint made through a physics world, by a script-visible id from a
// global counter (the first is 1; ids are never reused, across rooms and worlds alike).
//
// Thread: main thread.
#pragma once

#include <box2d/box2d.h>

#include <cstdint>
#include <memory>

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

// Registers the record under the next id, which it takes; returns it.
CPhysicsJoint* PhysicsJoints_Add(std::unique_ptr<CPhysicsJoint> record);
CPhysicsJoint* FindPhysicsJoint(int32_t id);
CPhysicsJoint* FindPhysicsJointByJoint(const b2Joint* joint);
// Forgets the record of the id (its library joint is left alone); false when there is none.
bool PhysicsJoints_Remove(int32_t id);
// Forgets the records of a world being destroyed (its library joints go with it).
void PhysicsJoints_ForgetWorld(const CPhysicsWorld* world);
// Frees every record (program exit); the counter keeps counting.
void PhysicsJoints_FreeAll();

}  // namespace runner
