/*
 * Collects contacts into reusable records, one per pair of fixtures among those not yet popped. A
 * push either adds a manifold to the pair's record or takes the next free one, and a pop only
 * lowers the count, leaving the record's contents in place. That is why forgetting a fixture has
 * to cover the whole storage.
 */
#include "Files/Physics/PhysicsContactStack.h"

#include "Platform/Console.h"

namespace runner
{

PhysicsContactStack::PhysicsContactStack() : records_(10)
{}

void PhysicsContactStack::Push(b2Contact* contact)
{
    b2Fixture* a = contact->GetFixtureA();
    b2Fixture* b = contact->GetFixtureB();
    const b2Manifold* manifold = contact->GetManifold();
    b2WorldManifold world;
    // World data is computed from the body transforms at the time of the push and stored by value,
    // so later movement does not alter it.
    world.Initialize(manifold, a->GetBody()->GetTransform(), a->GetShape()->m_radius,
                     b->GetBody()->GetTransform(), b->GetShape()->m_radius);

    auto store = [&](PhysicsContactRecord& record, int32_t slot) {
        record.manifolds[slot] = *manifold;
        record.worldManifolds[slot].normal = world.normal;
        // Both points are copied regardless; pointCount in the stored manifold tells how many are
        // meaningful.
        record.worldManifolds[slot].points[0] = world.points[0];
        record.worldManifolds[slot].points[1] = world.points[1];
    };

    for (int32_t i = 0; i < count_; ++i)
    {
        PhysicsContactRecord& record = records_[static_cast<size_t>(i)];
        // The pair matches in either order, and the record keeps the order of its first contact.
        if ((record.fixtureA == a && record.fixtureB == b) ||
            (record.fixtureA == b && record.fixtureB == a))
        {
            // With eight manifolds stored, a ninth for the same pair is dropped with a warning.
            if (record.manifoldCount >= kMaxManifolds)
            {
                GetDebugConsole().Output("WARNING: Too many manifolds in collision\n");
                return;
            }
            store(record, record.manifoldCount);
            ++record.manifoldCount;
            return;
        }
    }
    if (count_ >= Capacity())
    {
        records_.resize(records_.size() + 10);
    }
    // Bound after the resize, which may move the records. A reused record still holds old
    // manifolds, so only those below manifoldCount are valid.
    PhysicsContactRecord& record = records_[static_cast<size_t>(count_++)];
    record.manifoldCount = 1;
    record.fixtureA = a;
    record.fixtureB = b;
    store(record, 0);
}

const PhysicsContactRecord* PhysicsContactStack::Pop()
{
    if (count_ == 0)
    {
        return nullptr;
    }
    --count_;
    return &records_[static_cast<size_t>(count_)];
}

void PhysicsContactStack::ForgetFixture(const b2Fixture* fixture)
{
    // Every record, not only those in use: the record being dispatched was popped already and
    // must not keep the fixture either.
    for (int32_t i = 0; i < Capacity(); ++i)
    {
        PhysicsContactRecord& record = records_[static_cast<size_t>(i)];
        if (record.fixtureA == fixture)
        {
            record.fixtureA = nullptr;
        }
        if (record.fixtureB == fixture)
        {
            record.fixtureB = nullptr;
        }
    }
}

}  // namespace runner
