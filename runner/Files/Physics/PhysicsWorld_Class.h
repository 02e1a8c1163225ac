// CPhysicsWorld: the room's rigid-body world over the library's b2World, in room pixels times the
// world's scale (metres per pixel). Each frame step of a room with a world calls Step in place of
// motion and the collision pass: bodies move their instances and contacts become Collision events.
// CPhysicsObject: an instance's link to its body, made by the first fixture bound to it.
// A world also owns the liquid particles beside its bodies, with the table of their groups, and
// the debug renderer through which the library draws the world's debug picture.
//
// The library aborts the process on a failed internal check, so everything that could trip one
// is checked before the call and refused instead. For the same reason there is no hook through
// which "-debug" would report the library's checks as script errors: the library's build gives
// its checks no way out, and the refusals before each call stand in for them.
//
// Thread: main thread.
#pragma once

#include "Files/Physics/PhysicsContactStack.h"
#include "Files/Physics/PhysicsDebugRender.h"
#include "Files/Physics/PhysicsParticleSystem.h"

#include <box2d/box2d.h>

#include <cstdint>
#include <memory>
#include <span>
#include <utility>
#include <vector>

namespace runner
{

class CInstance;
class CPhysicsFixture;
class CSprite;
class IBuffer;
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
    return reinterpret_cast<CInstance*>(const_cast<b2Body*>(body)->GetUserData().pointer);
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
    // pathInstances: the first of the room's active instances when any of them follows a path
    // (they are walked through activeNext), null when none does.
    void Step(int32_t stepsPerSecond, CInstance* pathInstances);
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
    int32_t BindFixture(CPhysicsFixture* fixture, CInstance* instance, float offsetX, float offsetY,
                        bool offsetIsOrigin);
    // Deletes the body's joints and destroys the body; its pending contacts are forgotten.
    void DestroyBody(CPhysicsObject* object);
    // The calling instance's fixtures placed at (x, y) metres turned by angle radians against
    // the other's fixtures where they are.
    bool TestOverlap(const CInstance* self, const CInstance* other, float x, float y,
                     float angle) const;

    // The joint creators: anchors in room pixels (pulley local anchors in metres), angles in
    // radians; each wakes both bodies and answers the new joint id, or -1 when the two are one
    // body or a value would break the library's checks.
    int32_t CreateDistanceJoint(CPhysicsObject* a, CPhysicsObject* b, float ax, float ay, float bx,
                                float by, bool collide);
    int32_t CreateFrictionJoint(CPhysicsObject* a, CPhysicsObject* b, float x, float y,
                                float maxForce, float maxTorque, bool collide);
    int32_t CreateGearJoint(CPhysicsObject* a, CPhysicsObject* b, CPhysicsJoint* joint1,
                            CPhysicsJoint* joint2, float ratio);
    int32_t CreatePrismaticJoint(CPhysicsObject* a, CPhysicsObject* b, float x, float y,
                                 float axisX, float axisY, float lower, float upper, bool limit,
                                 float maxMotorForce, float motorSpeed, bool motor, bool collide);
    int32_t CreatePulleyJoint(CPhysicsObject* a, CPhysicsObject* b, float groundAX, float groundAY,
                              float groundBX, float groundBY, float localAX, float localAY,
                              float localBX, float localBY, float ratio, bool collide);
    int32_t CreateRevoluteJoint(CPhysicsObject* a, CPhysicsObject* b, float x, float y, float lower,
                                float upper, bool limit, float maxMotorTorque, float motorSpeed,
                                bool motor, bool collide);
    int32_t CreateRopeJoint(CPhysicsObject* a, CPhysicsObject* b, float ax, float ay, float bx,
                            float by, float maxLength, bool collide);
    int32_t CreateWeldJoint(CPhysicsObject* a, CPhysicsObject* b, float x, float y,
                            float referenceDegrees, float frequency, float dampingRatio,
                            bool collide);
    int32_t CreateWheelJoint(CPhysicsObject* a, CPhysicsObject* b, float x, float y, float axisX,
                             float axisY, bool motor, float maxMotorTorque, float motorSpeed,
                             float frequency, float dampingRatio, bool collide);
    bool DeleteJoint(int32_t id);

    // ---- Liquid particles (PhysicsParticles.cpp) ---------------------------------------------
    // Positions, lengths and velocities in room pixels (times the scale inside), angles in
    // degrees, colours 0xBBGGRR with an alpha of 0..1, categories kept as the particles' user
    // data. Bad group and particle indices do nothing or answer 0.

    // Fills the pending group definition; its shape stays as it was.
    void BeginParticleGroup(uint32_t flags, uint32_t groupFlags, float x, float y, float angle,
                            float xVelocity, float yVelocity, float angularVelocity, int32_t colour,
                            float alpha, float strength, int32_t category);
    // The pending shape: a box (a half extent of 0 is taken as 1), a circle, or an empty polygon
    // that takes up to 8 points.
    void SetParticleGroupBox(float halfWidth, float halfHeight);
    void SetParticleGroupCircle(float radius);
    void SetParticleGroupPolygon();
    void AddParticleGroupPoint(float x, float y);
    // Makes the pending group; its index in the group table, or -1 (nothing made, *refusal
    // says why) when the pending polygon encloses no area or the shape would hold too many
    // particles.
    int32_t EndParticleGroup(const char** refusal = nullptr);
    void JoinParticleGroups(int32_t a, int32_t b);
    void DeleteParticleGroup(int32_t group);
    int32_t CreateParticle(uint32_t flags, float x, float y, float xVelocity, float yVelocity,
                           int32_t colour, float alpha, int32_t category);
    void DeleteParticle(int32_t index);
    void DeleteParticlesInBox(float x, float y, float halfWidth, float halfHeight);
    void DeleteParticlesInCircle(float x, float y, float radius);
    // Up to the first 8 (x, y) pairs; false (nothing deleted) when they enclose no area.
    bool DeleteParticlesInPolygon(std::span<const float> xy);
    void SetParticleCategoryFlags(int32_t category, uint32_t flags);
    void SetParticleFlags(int32_t index, uint32_t flags);
    void SetParticleGroupFlags(int32_t group, uint32_t flags);
    uint32_t GetParticleGroupFlags(int32_t group) const;
    float GetParticleGroupX(int32_t group) const;
    float GetParticleGroupY(int32_t group) const;
    float GetParticleGroupCentreX(int32_t group) const;
    float GetParticleGroupCentreY(int32_t group) const;
    float GetParticleGroupVelocityX(int32_t group) const;
    float GetParticleGroupVelocityY(int32_t group) const;
    float GetParticleGroupAngle(int32_t group) const;
    float GetParticleGroupAngularVelocity(int32_t group) const;
    float GetParticleGroupMass(int32_t group) const;
    float GetParticleGroupInertia(int32_t group) const;
    int32_t GetParticleGroupCount(int32_t group) const;
    // The selected fields (1 flags, 2 position, 4 velocity, 8 colour 0xAARRGGBB, 16 category)
    // of particles first .. end - 1 through the buffer's typed writes; the buffer's position is
    // restored afterwards. Nothing for a range outside the particles.
    void WriteParticleData(IBuffer* buffer, uint32_t fields, int32_t first, int32_t end) const;
    void GetParticleData(IBuffer* buffer, uint32_t fields) const;
    void GetParticleGroupData(int32_t group, IBuffer* buffer, uint32_t fields) const;
    void GetParticleDataParticle(int32_t index, IBuffer* buffer, uint32_t fields) const;
    // One quad of the sprite's frame per particle whose flags are 0 or meet the type mask and
    // whose category is the one asked for (0: any): in its own colour, or scaled, turned by
    // angle radians and tinted for the extended form.
    void DrawParticles(uint32_t typeMask, int32_t category, CSprite* sprite, int32_t subimage);
    void DrawParticlesExt(uint32_t typeMask, int32_t category, CSprite* sprite, int32_t subimage,
                          float xScale, float yScale, float angle, int32_t colour, float alpha);
    // The world's debug picture now: script bits 1 shapes, 2 joints, 4 centres of mass, 8
    // bounding boxes, 64 broad-phase pairs.
    void DrawDebug(uint32_t flags);

    PhysicsParticleSystem& Particles() { return *particles_; }
    const PhysicsParticleSystem& Particles() const { return *particles_; }
    // The group in a slot of the group table, null for an empty slot or a bad index.
    PhysicsParticleGroup* ParticleGroup(int32_t group) const;
    int32_t ParticleGroupTableSize() const { return static_cast<int32_t>(groups_.size()); }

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

    static void ForgetParticleGroup(void* world, PhysicsParticleGroup* group);

    std::unique_ptr<b2World> world_;
    std::unique_ptr<CRunnerContactListener> listener_;
    CPhysicsContactFilter filter_;
    std::unique_ptr<PhysicsParticleSystem> particles_;
    std::unique_ptr<CPhysicsDebugRender> debugRender_;

    // The pending particle-group definition and its shape.
    enum class PendingShape
    {
        None,
        Box,
        Circle,
        Polygon,
    };
    PhysicsParticleGroupDef pendingGroup_;
    PendingShape pendingShape_ = PendingShape::None;
    b2PolygonShape pendingBox_;
    b2CircleShape pendingCircle_;
    std::vector<b2Vec2> pendingPoints_;
    // The group table: a slot's index is the script's group id; empty slots are reused.
    std::vector<PhysicsParticleGroup*> groups_;
};

// Destroys and frees an instance's physics object and clears its link.
void Physics_FreeInstanceObject(CInstance* instance);

}  // namespace runner
