// PhysicsContactStack: the contacts the library reported during one world step, merged by
// fixture pair (at most 8 manifolds a pair), popped last-first by the collision dispatch.
//
// Thread: main thread.
#pragma once

#include <box2d/box2d.h>

#include <cstdint>
#include <vector>

namespace runner
{

struct PhysicsContactRecord
{
    int32_t manifoldCount = 0;
    b2Fixture* fixtureA = nullptr;  // emptied when the fixture goes
    b2Fixture* fixtureB = nullptr;
    b2Manifold manifolds[8];
    // Per manifold: the world normal and two world points, metres.
    struct WorldManifold
    {
        b2Vec2 normal;
        b2Vec2 points[2];
    } worldManifolds[8];
};

class PhysicsContactStack
{
public:
    static constexpr int32_t kMaxManifolds = 8;

    PhysicsContactStack();

    void Push(b2Contact* contact);
    // The last record pushed, which stays readable until the next push; null when empty.
    const PhysicsContactRecord* Pop();
    // Empties the slots that hold the fixture in every record, the popped ones included.
    void ForgetFixture(const b2Fixture* fixture);

    int32_t Count() const { return count_; }
    int32_t Capacity() const { return static_cast<int32_t>(records_.size()); }
    const PhysicsContactRecord& At(int32_t index) const
    {
        return records_[static_cast<size_t>(index)];
    }

private:
    std::vector<PhysicsContactRecord> records_;
    int32_t count_ = 0;
};

}  // namespace runner
