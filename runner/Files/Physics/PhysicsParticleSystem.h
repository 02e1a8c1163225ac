// PhysicsParticleSystem: the liquid particles that live beside a physics world's bodies. Each
// world owns one. Particles are points with a radius shared by all of them; they fall with the
// world's gravity, push each other apart where they crowd (neighbours are found through a grid of
// cells one particle diameter wide), damp each other's approach, and collide with the world's
// fixtures, passing their momentum to dynamic bodies. The result flows like a liquid.
//
// Particles are addressed by index (0 .. count - 1); a destroyed particle keeps its index until
// the next step compacts the buffers, which keeps the order of the survivors. Groups are the
// particles made together from one shape: a group's particles are the contiguous index range
// [first, last), and joining two groups moves the second's particles behind the first's.
//
// Thread: main thread (the world's).
#pragma once

#include <box2d/box2d.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace runner
{

class PhysicsParticleSystem;

// Particle flags the solver acts on (the script's values); other bits are kept.
constexpr uint32_t kParticleWater = 0;
constexpr uint32_t kParticleZombie = 1u << 1;   // destroyed at the next step
constexpr uint32_t kParticleWall = 1u << 2;     // never moves
constexpr uint32_t kParticleViscous = 1u << 5;  // shares its neighbours' velocity

// Group flags: a rigid group moves as one piece; other bits are kept but change nothing.
constexpr uint32_t kParticleGroupRigid = 1u << 1;

struct PhysicsParticleColour
{
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 0;
};

struct PhysicsParticleDef
{
    uint32_t flags = 0;
    b2Vec2 position{0.0f, 0.0f};
    b2Vec2 velocity{0.0f, 0.0f};
    PhysicsParticleColour colour;
    intptr_t userData = 0;
};

struct PhysicsParticleGroupDef
{
    uint32_t flags = 0;
    uint32_t groupFlags = 0;
    b2Vec2 position{0.0f, 0.0f};
    float angle = 0.0f;
    b2Vec2 linearVelocity{0.0f, 0.0f};
    float angularVelocity = 0.0f;
    PhysicsParticleColour colour;
    float strength = 1.0f;
    const b2Shape* shape = nullptr;  // circle or polygon, in the group's frame
    bool destroyAutomatically = true;
    intptr_t userData = 0;
};

class PhysicsParticleGroup
{
public:
    int32_t GetBufferIndex() const { return first_; }
    int32_t GetParticleCount() const { return last_ - first_; }
    uint32_t GetGroupFlags() const { return groupFlags_; }
    void SetGroupFlags(uint32_t flags) { groupFlags_ = flags; }
    float GetStrength() const { return strength_; }
    intptr_t GetUserData() const { return userData_; }
    // Mass-weighted figures of the particles as they are now; all 0 for an empty group.
    float GetMass() const;
    float GetInertia() const;
    b2Vec2 GetCenter() const;
    b2Vec2 GetLinearVelocity() const;
    float GetAngularVelocity() const;
    // Where the group was made, moved with its particles while it is rigid.
    const b2Transform& GetTransform() const { return transform_; }
    b2Vec2 GetPosition() const { return transform_.p; }
    float GetAngle() const { return transform_.q.GetAngle(); }

private:
    friend class PhysicsParticleSystem;

    PhysicsParticleSystem* system_ = nullptr;
    int32_t first_ = 0;
    int32_t last_ = 0;
    uint32_t groupFlags_ = 0;
    float strength_ = 1.0f;
    b2Transform transform_;
    bool destroyAutomatically_ = true;
    intptr_t userData_ = 0;
};

class PhysicsParticleSystem
{
public:
    // Told when the system destroys a group that lost its last particle; the group pointer is
    // not valid afterwards.
    using GroupGoneHook = void (*)(void* context, PhysicsParticleGroup* group);

    PhysicsParticleSystem();
    ~PhysicsParticleSystem();
    PhysicsParticleSystem(const PhysicsParticleSystem&) = delete;
    PhysicsParticleSystem& operator=(const PhysicsParticleSystem&) = delete;

    void SetGroupGoneHook(GroupGoneHook hook, void* context);

    // The new particle's index, or -1 when the maximum count is reached.
    int32_t CreateParticle(const PhysicsParticleDef& def);
    // Marks the particle for destruction at the next step; indices outside the count are ignored.
    void DestroyParticle(int32_t index);
    // Marks every particle inside the shape placed at the transform; the number marked.
    int32_t DestroyParticlesInShape(const b2Shape& shape, const b2Transform& xf);

    // Fills the definition's shape with particles on a grid of the particle spacing; null when
    // the shape would hold more particles than one group may have.
    PhysicsParticleGroup* CreateParticleGroup(const PhysicsParticleGroupDef& def);
    // Moves b's particles behind a's, into a, and destroys b. Both must differ.
    void JoinParticleGroups(PhysicsParticleGroup* a, PhysicsParticleGroup* b);
    // Marks the group's particles; the group goes with them at the next step.
    void DestroyParticlesInGroup(PhysicsParticleGroup* group);

    // One step of dt seconds in the world: gravity, pressure and damping between neighbours,
    // rigid groups, then motion with collisions against the world's fixtures.
    void Step(float dt, b2World* world);

    int32_t GetParticleCount() const { return static_cast<int32_t>(flags_.size()); }
    int32_t GetMaxParticleCount() const { return maxCount_; }
    // 0 means no limit.
    void SetMaxParticleCount(int32_t count) { maxCount_ = count > 0 ? count : 0; }
    float GetRadius() const { return radius_; }
    // The radius must be greater than 0.
    void SetRadius(float radius);
    float GetDensity() const { return density_; }
    void SetDensity(float density) { density_ = density; }
    float GetDamping() const { return damping_; }
    void SetDamping(float damping) { damping_ = damping; }
    float GetGravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale) { gravityScale_ = scale; }
    // The spacing of particles made in groups, and the mass of one particle.
    float GetSpacing() const { return 0.75f * 2.0f * radius_; }
    float GetParticleMass() const { return density_ * GetSpacing() * GetSpacing(); }

    // The buffers, indexed by particle.
    uint32_t* GetFlagsBuffer() { return flags_.data(); }
    const uint32_t* GetFlagsBuffer() const { return flags_.data(); }
    b2Vec2* GetPositionBuffer() { return positions_.data(); }
    const b2Vec2* GetPositionBuffer() const { return positions_.data(); }
    b2Vec2* GetVelocityBuffer() { return velocities_.data(); }
    const b2Vec2* GetVelocityBuffer() const { return velocities_.data(); }
    const PhysicsParticleColour* GetColourBuffer() const { return colours_.data(); }
    const intptr_t* GetUserDataBuffer() const { return userData_.data(); }
    // The group a particle belongs to, null for none.
    PhysicsParticleGroup* GetGroup(int32_t index) const { return groupOf_[index]; }
    int32_t GetGroupCount() const { return static_cast<int32_t>(groups_.size()); }

    // Most particles one group may hold.
    static constexpr int64_t kMaxGroupParticles = int64_t{1} << 22;

private:
    struct Proxy
    {
        uint64_t cell = 0;
        int32_t index = 0;
    };
    struct Contact
    {
        int32_t a = 0;
        int32_t b = 0;
        float weight = 0.0f;
        b2Vec2 normal{0.0f, 0.0f};
    };

    void RemoveZombies();
    void DestroyGroup(PhysicsParticleGroup* group);
    // Puts the particles into the index order given (order[new] = old).
    void Reorder(const std::vector<int32_t>& order);
    uint64_t CellOf(const b2Vec2& p) const;
    void FindContacts();
    void SolveDamping();
    void SolvePressure();
    void SolveRigidGroups();
    void CollideWithFixtures(float dt, b2World* world);
    void CollideOne(int32_t i, b2Fixture* fixture, int32_t child, float dt);

    std::vector<uint32_t> flags_;
    std::vector<b2Vec2> positions_;
    std::vector<b2Vec2> velocities_;
    std::vector<PhysicsParticleColour> colours_;
    std::vector<intptr_t> userData_;
    std::vector<PhysicsParticleGroup*> groupOf_;
    std::vector<std::unique_ptr<PhysicsParticleGroup>> groups_;

    // Scratch of the step, kept so a step allocates only when the count grows.
    std::vector<Proxy> proxies_;
    std::vector<Contact> contacts_;
    // The particles in the grid's order, which the contacts index.
    std::vector<b2Vec2> sortedPositions_;
    std::vector<b2Vec2> sortedVelocities_;
    std::vector<b2Vec2> sortedNext_;
    std::vector<uint32_t> sortedFlags_;
    std::vector<float> crowding_;  // density and near density of each particle
    std::vector<b2Vec2> next_;     // the positions the step moves to
    std::vector<b2Fixture*> fixtures_;

    int32_t maxCount_ = 0;
    float radius_ = 1.0f;
    float density_ = 1.0f;
    float damping_ = 1.0f;
    float gravityScale_ = 1.0f;
    GroupGoneHook groupGone_ = nullptr;
    void* groupGoneContext_ = nullptr;
};

}  // namespace runner
