// What the instance rows of the built-in variable table read of modules that plug in later:
// - the map ids of the asynchronous event and of the sequence, animation or gesture event being
//   run (async_load, event_data), set by their dispatchers while such an event runs;
// - the room's layers (layer): the lookup with the managed flag, adding and removing;
// - the physics world and an instance's body (the phy_ rows).
// Every hook may be null. Without the layer hooks the room has no layers; without the physics
// hooks no body or world answers anything, so the rows behave as for an instance without a
// physics object.
//
// Thread: main thread.
#pragma once

#include "Platform/ServiceCheck.h"

#include <cstdint>
#include <string>

namespace runner
{

class CInstance;
class CPhysicsObject;

// The map id of the asynchronous event being run, -1 outside one.
extern int32_t g_asyncLoadMapId;
// The map id of the sequence, animation or gesture event being run, -1 outside one.
extern int32_t g_eventDataMapId;

// What the physics rows read of a body: metres, radians and the body's bits.
struct PhysicsBodyState
{
    float angle = 0.0f;  // radians
    float x = 0.0f;      // position, metres
    float y = 0.0f;
    float angularVelocity = 0.0f;  // radians per second
    float velocityX = 0.0f;        // metres per second
    float velocityY = 0.0f;
    float angularDamping = 0.0f;
    float linearDamping = 0.0f;
    bool bullet = false;
    bool fixedRotation = false;
    bool active = false;
    bool awake = false;
    float mass = 0.0f;
    float inertia = 0.0f;       // about the centre of mass
    float localCentreX = 0.0f;  // centre of mass in body coordinates, metres
    float localCentreY = 0.0f;
    float worldCentreX = 0.0f;  // centre of mass in the world, metres
    float worldCentreY = 0.0f;
    int32_t type = 0;        // 0 static, 1 kinematic, 2 dynamic
    float previousX = 0.0f;  // the physics object's previous position, metres
    float previousY = 0.0f;
};

// The body writes of the physics rows.
enum class PhysicsWrite
{
    Rotation,         // a: degrees
    Position,         // a, b: metres
    AngularVelocity,  // a: degrees per second
    LinearVelocity,   // a, b: metres per second
    AngularDamping,   // a
    LinearDamping,    // a
    Bullet,           // a: 1 or 0
    FixedRotation,    // a: 1 or 0
    Active,           // a: 1 or 0
};

#define INSTANCE_VARIABLE_HOOKS_ENTRIES(WIRING, SEAM)                                            \
    /* Physics: the body's state; a body write; the world's scale in metres per pixel; the */    \
    /* current contact of the world as it involves the instance (points in room pixels). */      \
    WIRING(readBody, bool (*)(CPhysicsObject*, PhysicsBodyState*))                               \
    WIRING(writeBody, void (*)(CPhysicsObject*, PhysicsWrite what, float a, float b))            \
    WIRING(worldScale, float (*)(void* world))                                                   \
    WIRING(collisionPointCount, int32_t (*)(void* world, CInstance*))                            \
    WIRING(collisionPoint, bool (*)(void* world, CInstance*, int32_t index, float* x, float* y)) \
    WIRING(collisionNormal, bool (*)(void* world, CInstance*, int32_t index, float* x, float* y))
struct InstanceVariableHooks
{
    INSTANCE_VARIABLE_HOOKS_ENTRIES(SERVICE_MEMBER, SERVICE_MEMBER)
};
extern InstanceVariableHooks g_instanceVariableHooks;
// Every member is wiring, filled by Physics_InstallVariableHooks at start-up; a test of the
// variables alone may leave them empty, and the phy_ variables then read as without a body.
// "the instance variables' services lack: ..." for the empty members; empty when none is.
std::string InstanceVariableHooks_Missing();

}  // namespace runner
