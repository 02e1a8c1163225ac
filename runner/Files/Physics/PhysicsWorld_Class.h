// CPhysicsWorld: the room's rigid-body world over the library's b2World, in room pixels times the
// world's scale (metres per pixel). Each frame step of a room with a world calls Step in place of
// motion and the collision pass: bodies move their instances and contacts become Collision events.
// CPhysicsObject: an instance's link to its body, made by the first fixture bound to it.
//
// The library aborts the process on a failed internal check, so everything that could trip one
// is checked before the call and refused instead.
//
// Thread: main thread.
#pragma once

#include "Files/Physics/PhysicsContactStack.h"

#include <box2d/box2d.h>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace runner
{

class CInstance;
class CPhysicsFixture;
struct CPhysicsJoint;
class CPhysicsWorld;

class CPhysicsObject
{
public:
    CPhysicsObject(CPhysicsWorld* world, b2Body* body) : world(world), body(body) {}
    // Deletes the joints on the body and destroys it in the world that owns it.
    ~CPhysicsObject();
    CPhysicsObject(const CPhysicsObject&) = delete;
    CPhysicsObject& operator=(const CPhysicsObject&) = delete;

    // The next bound-fixture id for a fixture of the body (0, 1, 2 ... never reused).
    int32_t AddFixture(b2Fixture* fixture);
    // False when no fixture has the id; its pending contacts are forgotten first.
    bool RemoveFixture(int32_t id);
    b2Fixture* FindFixture(int32_t id) const;

    // Materials of a bound fixture; getters answer 0 and setters do nothing for a missing id.
    float GetDensity(int32_t id) const;
    float GetFriction(int32_t id) const;
    float GetRestitution(int32_t id) const;
    void SetDensity(int32_t id, float value);
    void SetFriction(int32_t id, float value);
    void SetRestitution(int32_t id, float value);

    // Forces act on dynamic bodies only (waking them first); points and vectors in metres.
    void ApplyForce(float px, float py, float fx, float fy);
    void ApplyImpulse(float px, float py, float ix, float iy);
    void ApplyLocalForce(float lx, float ly, float fx, float fy);
    void ApplyLocalImpulse(float lx, float ly, float ix, float iy);
    void ApplyAngularImpulse(float impulse);
    void ApplyTorque(float torque);

    void SetLinearVelocity(float x, float y);  // metres per second
    void SetAngularVelocity(float degreesPerSecond);
    void SetPosition(float x, float y);  // metres
    void SetRotation(float degrees);
    // False (nothing changed) when the values would break the library's mass checks.
    bool SetMassProperties(float mass, float centreX, float centreY, float inertia);

    CPhysicsWorld* world;  // the world that owns the body
    b2Body* body;
    float offsetX = 0.0f;  // pixels, in the body's unrotated frame
    float offsetY = 0.0f;
    float previousX = 0.0f;  // metres: the body's position at the start of the last step
    float previousY = 0.0f;
    int32_t categorySlot = -1;
    int32_t nextFixtureId = 0;
    std::vector<std::pair<int32_t, b2Fixture*>> fixtures;  // bound-fixture id -> fixture
};

struct PhysicsCategory
{
    int32_t owner = -1;  // object index; -1 free
    uint32_t categoryBits = 0;
    uint32_t maskBits = 0;
};

class CRunnerContactListener : public b2ContactListener
{
public:
    explicit CRunnerContactListener(CPhysicsWorld* world) : world_(world) {}
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact*) override {}
    void PreSolve(b2Contact*, const b2Manifold*) override {}
    void PostSolve(b2Contact* contact, const b2ContactImpulse*) override;

private:
    CPhysicsWorld* world_;
};

// Decides contacts from the 32-bit category and mask words that fixtures carry in their user
// data (the library's own filter words hold 16 bits); the group index rule is the library's.
class CPhysicsContactFilter : public b2ContactFilter
{
public:
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
};

// The category and mask words of a fixture.
uint32_t PhysicsFixtureCategory(const b2Fixture* fixture);
uint32_t PhysicsFixtureMask(const b2Fixture* fixture);
void PhysicsSetFixtureFilter(b2Fixture* fixture, uint32_t category, uint32_t mask);

// The instance a body belongs to, null for none.
inline CInstance* PhysicsBodyInstance(const b2Body* body)
{
    return reinterpret_cast<CInstance*>(
        const_cast<b2Body*>(body)->GetUserData().pointer);
}

class CPhysicsWorld
{
public:
    static constexpr int32_t kCategoryCount = 32;

    CPhysicsWorld(float scale, int32_t updateSpeed);
    // The source's scale, update speed, iteration count and current gravity; nothing else.
    CPhysicsWorld(const CPhysicsWorld& source);
    CPhysicsWorld& operator=(const CPhysicsWorld&) = delete;
    ~CPhysicsWorld();

    // One frame: paths, clean-up of destroyed instances, the sub-steps, write-back, dispatch.
    void Step(int32_t stepsPerSecond, bool pathsActive);
    // Wakes every dynamic body unless the vector is (0, 0).
    void SetGravity(float x, float y);

    void AddContact(b2Contact* contact);
    // The current contact as it involves the instance; points in room pixels.
    int32_t GetCollisionPointCount(const CInstance* instance) const;
    bool GetCollisionPoint(const CInstance* instance, int32_t index, float* x, float* y) const;
    bool GetCollisionNormal(const CInstance* instance, int32_t index, float* x, float* y) const;

    // The category slot of an object type (0..31), -1 when it collides with nothing or no slot
    // is left (after the error).
    int32_t AssignCollisionCategory(int32_t objectIndex);

    // Binds a definition to an instance (making its body on the first binding); the bound-fixture
    // id, or -1. Offsets in pixels; with offsetIsOrigin the offset places the body's origin.
    int32_t BindFixture(CPhysicsFixture* fixture, CInstance* instance, float offsetX,
                        float offsetY, bool offsetIsOrigin);
    // Deletes the body's joints and destroys the body; its pending contacts are forgotten.
    void DestroyBody(CPhysicsObject* object);
    // The calling instance's fixtures placed at (x, y) metres turned by angle radians against
    // the other's fixtures where they are.
    bool TestOverlap(const CInstance* self, const CInstance* other, float x, float y,
                     float angle) const;

    // The joint creators: anchors in room pixels (pulley local anchors in metres), angles in
    // radians; each wakes both bodies and answers the new joint id, or -1 when the two are one
    // body or a value would break the library's checks.
    int32_t CreateDistanceJoint(CPhysicsObject* a, CPhysicsObject* b, float ax, float ay,
                                float bx, float by, bool collide);
    int32_t CreateFrictionJoint(CPhysicsObject* a, CPhysicsObject* b, float x, float y,
                                float maxForce, float maxTorque, bool collide);
    int32_t CreateGearJoint(CPhysicsObject* a, CPhysicsObject* b, CPhysicsJoint* joint1,
                            CPhysicsJoint* joint2, float ratio);
    int32_t CreatePrismaticJoint(CPhysicsObject* a, CPhysicsObject* b, float x, float y,
                                 float axisX, float axisY, float lower, float upper, bool limit,
                                 float maxMotorForce, float motorSpeed, bool motor, bool collide);
    int32_t CreatePulleyJoint(CPhysicsObject* a, CPhysicsObject* b, float groundAX,
                              float groundAY, float groundBX, float groundBY, float localAX,
                              float localAY, float localBX, float localBY, float ratio,
                              bool collide);
    int32_t CreateRevoluteJoint(CPhysicsObject* a, CPhysicsObject* b, float x, float y,
                                float lower, float upper, bool limit, float maxMotorTorque,
                                float motorSpeed, bool motor, bool collide);
    int32_t CreateRopeJoint(CPhysicsObject* a, CPhysicsObject* b, float ax, float ay, float bx,
                            float by, float maxLength, bool collide);
    int32_t CreateWeldJoint(CPhysicsObject* a, CPhysicsObject* b, float x, float y,
                            float referenceDegrees, float frequency, float dampingRatio,
                            bool collide);
    int32_t CreateWheelJoint(CPhysicsObject* a, CPhysicsObject* b, float x, float y,
                             float axisX, float axisY, bool motor, float maxMotorTorque,
                             float motorSpeed, float frequency, float dampingRatio, bool collide);
    bool DeleteJoint(int32_t id);

    b2World* World() { return world_.get(); }
    const b2World* World() const { return world_.get(); }

    PhysicsContactStack contacts;
    const PhysicsContactRecord* currentContact = nullptr;
    int32_t updateSpeed = 0;
    int32_t iterations = 10;
    float scale = 0.1f;
    bool paused = false;
    PhysicsCategory categories[kCategoryCount];

private:
    void Init();
    void RefreshFilters();
    // Finds the point index's manifold in the current record; false when outside it.
    bool FindContactPoint(const CInstance* instance, int32_t index, int32_t* manifold,
                          int32_t* point) const;

    std::unique_ptr<b2World> world_;
    std::unique_ptr<CRunnerContactListener> listener_;
    CPhysicsContactFilter filter_;
};

// The running room's world, null without a room or a world.
CPhysicsWorld* CurrentPhysicsWorld();

// Destroys and frees an instance's physics object and clears its link.
void Physics_FreeInstanceObject(CInstance* instance);

}  // namespace runner
