#include "Files/Physics/PhysicsParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace runner
{

namespace
{

// The relaxation that keeps the liquid at its density: a neighbour at distance d weighs
// w = 1 - d / diameter; a particle's density is the sum of w squared over its neighbours (about
// kRestDensity at the spacing of a group's grid), its near density the sum of w cubed.
constexpr float kRestDensity = 0.3f;
constexpr float kStiffness = 0.25f;
constexpr float kNearStiffness = 0.25f;
constexpr float kMaxPush = 0.25f;
constexpr float kMaxPull = 0.05f;
constexpr int kRelaxations = 2;
// Fractions of their relative velocity that approaching and viscous neighbours lose per unit of
// weight.
constexpr float kViscousStrength = 0.25f;
constexpr float kMaxContactDamping = 0.5f;
// Most neighbours one particle is paired with after it in the grid's order.
constexpr size_t kMaxPairsPerParticle = 32;
// Relative speeds (m/s) above which a particle wakes a sleeping body it strikes.
constexpr float kWakeSpeed = 0.1f;
// Cell coordinates are kept inside this range, so far-away particles share edge cells.
constexpr float kCellLimit = 1.0e9f;

float Cross(const b2Vec2& a, const b2Vec2& b)
{
    return a.x * b.y - a.y * b.x;
}

// Distance from the local point p to segment a-b less the skin, with the direction from the
// segment to p. Beside the segment's inside the direction is its normal (toward p's side when
// `outward` is null, else *outward): the point may lie on the segment, where the difference of
// the two is only rounding.
void SegmentDistance(const b2Vec2& p, const b2Vec2& a, const b2Vec2& b, float skin,
                     const b2Vec2* outward, float* d, b2Vec2* n)
{
    const b2Vec2 e = b - a;
    const float ee = b2Dot(e, e);
    const float t = ee > 0.0f ? b2Dot(p - a, e) / ee : 0.0f;
    if (t > 0.0f && t < 1.0f)
    {
        b2Vec2 normal = outward != nullptr ? *outward : b2Vec2(e.y, -e.x);
        normal.Normalize();
        float side = b2Dot(normal, p - a);
        if (outward == nullptr && side < 0.0f)
        {
            normal = -normal;
            side = -side;
        }
        if (side >= 0.0f)
        {
            *n = normal;
            *d = side - skin;
            return;
        }
    }
    const b2Vec2 closest = a + std::clamp(t, 0.0f, 1.0f) * e;
    const b2Vec2 delta = p - closest;
    const float length = delta.Length();
    if (length > b2_epsilon)
    {
        *n = (1.0f / length) * delta;
    }
    else
    {
        *n = outward != nullptr ? *outward : b2Vec2(e.y, -e.x);
        n->Normalize();
    }
    *d = length - skin;
}

// Signed distance from the local point p to a shape child's surface (negative inside), with the
// outward normal, both in the shape's frame.
void ShapeDistance(const b2Shape& shape, int32_t child, const b2Vec2& p, float* d, b2Vec2* n)
{
    switch (shape.GetType())
    {
        case b2Shape::e_circle:
        {
            const auto& circle = static_cast<const b2CircleShape&>(shape);
            const b2Vec2 delta = p - circle.m_p;
            const float length = delta.Length();
            *n = length > b2_epsilon ? (1.0f / length) * delta : b2Vec2(0.0f, -1.0f);
            *d = length - circle.m_radius;
            return;
        }
        case b2Shape::e_polygon:
        {
            const auto& polygon = static_cast<const b2PolygonShape&>(shape);
            float deepest = -std::numeric_limits<float>::max();
            int32_t face = 0;
            for (int32_t i = 0; i < polygon.m_count; ++i)
            {
                const float s = b2Dot(polygon.m_normals[i], p - polygon.m_vertices[i]);
                if (s > deepest)
                {
                    deepest = s;
                    face = i;
                }
            }
            if (deepest <= 0.0f)
            {
                *n = polygon.m_normals[face];
                *d = deepest - polygon.m_radius;
                return;
            }
            float best = std::numeric_limits<float>::max();
            for (int32_t i = 0; i < polygon.m_count; ++i)
            {
                float di = 0.0f;
                b2Vec2 ni;
                SegmentDistance(p, polygon.m_vertices[i],
                                polygon.m_vertices[(i + 1) % polygon.m_count], polygon.m_radius,
                                &polygon.m_normals[i], &di, &ni);
                if (di < best)
                {
                    best = di;
                    *n = ni;
                }
            }
            *d = best;
            return;
        }
        case b2Shape::e_edge:
        {
            const auto& edge = static_cast<const b2EdgeShape&>(shape);
            SegmentDistance(p, edge.m_vertex1, edge.m_vertex2, edge.m_radius, nullptr, d, n);
            return;
        }
        case b2Shape::e_chain:
        {
            const auto& chain = static_cast<const b2ChainShape&>(shape);
            const int32_t next = child + 1 < chain.m_count ? child + 1 : 0;
            SegmentDistance(p, chain.m_vertices[child], chain.m_vertices[next], chain.m_radius,
                            nullptr, d, n);
            return;
        }
        default:
            *d = std::numeric_limits<float>::max();
            *n = b2Vec2(0.0f, -1.0f);
            return;
    }
}

class FixtureCollector : public b2QueryCallback
{
public:
    explicit FixtureCollector(std::vector<b2Fixture*>* out) : out_(out) {}
    bool ReportFixture(b2Fixture* fixture) override
    {
        if (!fixture->IsSensor())
        {
            out_->push_back(fixture);
        }
        return true;
    }

private:
    std::vector<b2Fixture*>* out_;
};

}  // namespace

// ------------------------------------------------------------------------------------------------
// Groups
// ------------------------------------------------------------------------------------------------

float PhysicsParticleGroup::GetMass() const
{
    return static_cast<float>(GetParticleCount()) * system_->GetParticleMass();
}

b2Vec2 PhysicsParticleGroup::GetCenter() const
{
    b2Vec2 sum(0.0f, 0.0f);
    const b2Vec2* positions = system_->GetPositionBuffer();
    for (int32_t i = first_; i < last_; ++i)
    {
        sum += positions[i];
    }
    return GetParticleCount() > 0 ? (1.0f / static_cast<float>(GetParticleCount())) * sum
                                  : b2Vec2(0.0f, 0.0f);
}

b2Vec2 PhysicsParticleGroup::GetLinearVelocity() const
{
    b2Vec2 sum(0.0f, 0.0f);
    const b2Vec2* velocities = system_->GetVelocityBuffer();
    for (int32_t i = first_; i < last_; ++i)
    {
        sum += velocities[i];
    }
    return GetParticleCount() > 0 ? (1.0f / static_cast<float>(GetParticleCount())) * sum
                                  : b2Vec2(0.0f, 0.0f);
}

float PhysicsParticleGroup::GetInertia() const
{
    const b2Vec2 c = GetCenter();
    const b2Vec2* positions = system_->GetPositionBuffer();
    float sum = 0.0f;
    for (int32_t i = first_; i < last_; ++i)
    {
        sum += (positions[i] - c).LengthSquared();
    }
    return sum * system_->GetParticleMass();
}

float PhysicsParticleGroup::GetAngularVelocity() const
{
    const b2Vec2 c = GetCenter();
    const b2Vec2 v = GetLinearVelocity();
    const b2Vec2* positions = system_->GetPositionBuffer();
    const b2Vec2* velocities = system_->GetVelocityBuffer();
    float moment = 0.0f;
    float spread = 0.0f;
    for (int32_t i = first_; i < last_; ++i)
    {
        const b2Vec2 r = positions[i] - c;
        moment += Cross(r, velocities[i] - v);
        spread += r.LengthSquared();
    }
    return spread > 0.0f ? moment / spread : 0.0f;
}

// ------------------------------------------------------------------------------------------------
// Making and destroying
// ------------------------------------------------------------------------------------------------

PhysicsParticleSystem::PhysicsParticleSystem() = default;
PhysicsParticleSystem::~PhysicsParticleSystem() = default;

void PhysicsParticleSystem::SetGroupGoneHook(GroupGoneHook hook, void* context)
{
    groupGone_ = hook;
    groupGoneContext_ = context;
}

void PhysicsParticleSystem::SetRadius(float radius)
{
    if (radius > 0.0f && std::isfinite(radius))
    {
        radius_ = radius;
    }
}

int32_t PhysicsParticleSystem::CreateParticle(const PhysicsParticleDef& def)
{
    if (maxCount_ > 0 && GetParticleCount() >= maxCount_)
    {
        return -1;
    }
    flags_.push_back(def.flags & ~kParticleZombie);
    positions_.push_back(def.position);
    velocities_.push_back(def.velocity);
    colours_.push_back(def.colour);
    userData_.push_back(def.userData);
    groupOf_.push_back(nullptr);
    return GetParticleCount() - 1;
}

void PhysicsParticleSystem::DestroyParticle(int32_t index)
{
    if (index >= 0 && index < GetParticleCount())
    {
        flags_[index] |= kParticleZombie;
    }
}

int32_t PhysicsParticleSystem::DestroyParticlesInShape(const b2Shape& shape, const b2Transform& xf)
{
    int32_t marked = 0;
    for (int32_t i = 0; i < GetParticleCount(); ++i)
    {
        if ((flags_[i] & kParticleZombie) == 0 && shape.TestPoint(xf, positions_[i]))
        {
            flags_[i] |= kParticleZombie;
            ++marked;
        }
    }
    return marked;
}

PhysicsParticleGroup* PhysicsParticleSystem::CreateParticleGroup(const PhysicsParticleGroupDef& def)
{
    const b2Transform xf(def.position, b2Rot(def.angle));
    std::vector<b2Vec2> points;
    if (def.shape != nullptr)
    {
        // The grid is the world's, so groups made side by side line up.
        b2AABB box;
        def.shape->ComputeAABB(&box, xf, 0);
        const float stride = GetSpacing();
        const double x0 = std::floor(box.lowerBound.x / stride);
        const double y0 = std::floor(box.lowerBound.y / stride);
        const double columns = std::floor(box.upperBound.x / stride) - x0 + 1.0;
        const double rows = std::floor(box.upperBound.y / stride) - y0 + 1.0;
        if (!(columns * rows <= static_cast<double>(kMaxGroupParticles)))
        {
            return nullptr;
        }
        for (double row = 0; row < rows; ++row)
        {
            for (double column = 0; column < columns; ++column)
            {
                const b2Vec2 p(static_cast<float>((x0 + column) * stride),
                               static_cast<float>((y0 + row) * stride));
                if (def.shape->TestPoint(xf, p))
                {
                    points.push_back(p);
                }
            }
        }
    }
    if (maxCount_ > 0)
    {
        const size_t room = static_cast<size_t>(std::max(0, maxCount_ - GetParticleCount()));
        points.resize(std::min(points.size(), room));
    }

    auto group = std::make_unique<PhysicsParticleGroup>();
    group->system_ = this;
    group->first_ = GetParticleCount();
    group->groupFlags_ = def.groupFlags;
    group->strength_ = def.strength;
    group->transform_ = xf;
    group->destroyAutomatically_ = def.destroyAutomatically;
    group->userData_ = def.userData;
    PhysicsParticleDef particle;
    particle.flags = def.flags;
    particle.colour = def.colour;
    particle.userData = def.userData;
    for (const b2Vec2& p : points)
    {
        particle.position = p;
        particle.velocity = def.linearVelocity + b2Cross(def.angularVelocity, p - def.position);
        CreateParticle(particle);
        groupOf_.back() = group.get();
    }
    group->last_ = GetParticleCount();
    groups_.push_back(std::move(group));
    return groups_.back().get();
}

void PhysicsParticleSystem::JoinParticleGroups(PhysicsParticleGroup* a, PhysicsParticleGroup* b)
{
    if (a == nullptr || b == nullptr || a == b)
    {
        return;
    }
    // Every particle keeps its place except b's, which move to just behind a's.
    std::vector<int32_t> order;
    order.reserve(flags_.size());
    for (int32_t i = 0; i <= GetParticleCount(); ++i)
    {
        if (i == a->last_)
        {
            for (int32_t k = b->first_; k < b->last_; ++k)
            {
                order.push_back(k);
            }
        }
        if (i < GetParticleCount() && (i < b->first_ || i >= b->last_))
        {
            order.push_back(i);
        }
    }
    const int32_t joined = b->GetParticleCount();
    b->last_ = b->first_;  // Reorder leaves an empty range alone
    Reorder(order);
    for (int32_t i = 0; i < GetParticleCount(); ++i)
    {
        if (groupOf_[i] == b)
        {
            groupOf_[i] = a;
        }
    }
    a->last_ = a->first_ + a->GetParticleCount() + joined;
    DestroyGroup(b);
}

void PhysicsParticleSystem::DestroyParticlesInGroup(PhysicsParticleGroup* group)
{
    if (group == nullptr)
    {
        return;
    }
    for (int32_t i = group->first_; i < group->last_; ++i)
    {
        flags_[i] |= kParticleZombie;
    }
}

void PhysicsParticleSystem::DestroyGroup(PhysicsParticleGroup* group)
{
    for (int32_t i = group->first_; i < group->last_; ++i)
    {
        groupOf_[i] = nullptr;
    }
    const auto it = std::find_if(groups_.begin(), groups_.end(),
                                 [group](const auto& g) { return g.get() == group; });
    if (it != groups_.end())
    {
        std::unique_ptr<PhysicsParticleGroup> gone = std::move(*it);
        groups_.erase(it);
        if (groupGone_ != nullptr)
        {
            groupGone_(groupGoneContext_, gone.get());
        }
    }
}

void PhysicsParticleSystem::Reorder(const std::vector<int32_t>& order)
{
    std::vector<int32_t> newIndex(order.size());
    for (size_t k = 0; k < order.size(); ++k)
    {
        newIndex[static_cast<size_t>(order[k])] = static_cast<int32_t>(k);
    }
    auto permute = [&order](auto& buffer) {
        auto copy = buffer;
        for (size_t k = 0; k < order.size(); ++k)
        {
            buffer[k] = copy[static_cast<size_t>(order[k])];
        }
    };
    permute(flags_);
    permute(positions_);
    permute(velocities_);
    permute(colours_);
    permute(userData_);
    permute(groupOf_);
    // Every other group's range moved as a block: its first particle says where.
    for (const auto& group : groups_)
    {
        if (group->last_ > group->first_)
        {
            const int32_t count = group->GetParticleCount();
            group->first_ = newIndex[static_cast<size_t>(group->first_)];
            group->last_ = group->first_ + count;
        }
    }
}

void PhysicsParticleSystem::RemoveZombies()
{
    const int32_t count = GetParticleCount();
    // survivors[i]: how many particles before index i survive; each group's range shrinks to its
    // survivors, which stay together.
    std::vector<int32_t> survivors(static_cast<size_t>(count) + 1, 0);
    bool any = false;
    for (int32_t i = 0; i < count; ++i)
    {
        const bool zombie = (flags_[i] & kParticleZombie) != 0;
        any = any || zombie;
        survivors[i + 1] = survivors[i] + (zombie ? 0 : 1);
    }
    if (!any)
    {
        return;
    }
    // A group that loses its last particle here goes with it, unless it is to stay.
    std::vector<PhysicsParticleGroup*> emptied;
    for (const auto& group : groups_)
    {
        const bool had = group->last_ > group->first_;
        group->first_ = survivors[group->first_];
        group->last_ = survivors[group->last_];
        if (had && group->last_ == group->first_ && group->destroyAutomatically_)
        {
            emptied.push_back(group.get());
        }
    }
    int32_t kept = 0;
    for (int32_t i = 0; i < count; ++i)
    {
        if ((flags_[i] & kParticleZombie) != 0)
        {
            continue;
        }
        flags_[kept] = flags_[i];
        positions_[kept] = positions_[i];
        velocities_[kept] = velocities_[i];
        colours_[kept] = colours_[i];
        userData_[kept] = userData_[i];
        groupOf_[kept] = groupOf_[i];
        ++kept;
    }
    flags_.resize(static_cast<size_t>(kept));
    positions_.resize(static_cast<size_t>(kept));
    velocities_.resize(static_cast<size_t>(kept));
    colours_.resize(static_cast<size_t>(kept));
    userData_.resize(static_cast<size_t>(kept));
    groupOf_.resize(static_cast<size_t>(kept));
    for (PhysicsParticleGroup* group : emptied)
    {
        DestroyGroup(group);
    }
}

// ------------------------------------------------------------------------------------------------
// The step
// ------------------------------------------------------------------------------------------------

uint64_t PhysicsParticleSystem::CellOf(const b2Vec2& p) const
{
    const float inverse = 1.0f / (2.0f * radius_);
    const auto x =
        static_cast<int64_t>(std::floor(std::clamp(p.x * inverse, -kCellLimit, kCellLimit)));
    const auto y =
        static_cast<int64_t>(std::floor(std::clamp(p.y * inverse, -kCellLimit, kCellLimit)));
    // Rows first: cells of one row are neighbours in the sorted order.
    return (static_cast<uint64_t>(y + (int64_t{1} << 31)) << 32) |
           static_cast<uint64_t>(x + (int64_t{1} << 31));
}

void PhysicsParticleSystem::FindContacts()
{
    const int32_t count = GetParticleCount();
    proxies_.resize(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i)
    {
        proxies_[i] = {CellOf(positions_[i]), i};
    }
    std::sort(proxies_.begin(), proxies_.end(),
              [](const Proxy& a, const Proxy& b) { return a.cell < b.cell; });
    // The solver works on copies in the grid's order, where neighbours lie close in memory.
    sortedPositions_.resize(static_cast<size_t>(count));
    sortedVelocities_.resize(static_cast<size_t>(count));
    sortedFlags_.resize(static_cast<size_t>(count));
    for (int32_t k = 0; k < count; ++k)
    {
        const int32_t i = proxies_[k].index;
        sortedPositions_[k] = positions_[i];
        sortedVelocities_[k] = velocities_[i];
        sortedFlags_[k] = flags_[i];
    }
    contacts_.clear();
    const float diameter = 2.0f * radius_;
    const float reach = diameter * diameter;
    const b2Vec2* position = sortedPositions_.data();
    auto consider = [&](int32_t a, int32_t b) {
        const b2Vec2 d = position[b] - position[a];
        const float dd = b2Dot(d, d);
        if (dd >= reach)
        {
            return;
        }
        const float distance = std::sqrt(dd);
        Contact c;
        c.a = a;
        c.b = b;
        c.weight = 1.0f - distance / diameter;
        // Two particles on one point push apart along a direction of their own, so a pile
        // opens out in every direction.
        if (distance > b2_epsilon)
        {
            c.normal = (1.0f / distance) * d;
        }
        else
        {
            const auto mix = static_cast<uint32_t>(a) * 2654435761u ^ static_cast<uint32_t>(b);
            const float angle = static_cast<float>(mix % 6283u) * 0.001f;
            c.normal = b2Vec2(std::cos(angle), std::sin(angle));
        }
        contacts_.push_back(c);
    };
    const auto begin = proxies_.begin();
    const auto end = proxies_.end();
    for (auto p = begin; p != end; ++p)
    {
        const auto a = static_cast<int32_t>(p - begin);
        // Particles piled on one spot (made at one point, say) would pair with every other:
        // each pairs with at most so many of the ones after it, the relaxation spreads the rest.
        const size_t limit = contacts_.size() + kMaxPairsPerParticle;
        // The rest of this cell and the next cell of the row.
        const uint64_t rightCell = p->cell + 1;
        for (auto q = p + 1; q != end && q->cell <= rightCell && contacts_.size() < limit; ++q)
        {
            consider(a, static_cast<int32_t>(q - begin));
        }
        // The three cells below.
        const uint64_t below = p->cell + (uint64_t{1} << 32);
        auto q = std::lower_bound(p, end, below - 1,
                                  [](const Proxy& x, uint64_t cell) { return x.cell < cell; });
        for (; q != end && q->cell <= below + 1 && contacts_.size() < limit; ++q)
        {
            consider(a, static_cast<int32_t>(q - begin));
        }
    }
}

void PhysicsParticleSystem::SolveDamping()
{
    // Neighbours that approach each other lose part of their approach speed; viscous ones also
    // share their velocities.
    const float damping = std::max(0.0f, damping_);
    b2Vec2* velocity = sortedVelocities_.data();
    const uint32_t* flags = sortedFlags_.data();
    for (const Contact& c : contacts_)
    {
        const b2Vec2 relative = velocity[c.b] - velocity[c.a];
        const float approach = b2Dot(relative, c.normal);
        if (approach < 0.0f)
        {
            const float share = std::min(damping * c.weight, kMaxContactDamping) * 0.5f;
            const b2Vec2 f = (share * approach) * c.normal;
            velocity[c.a] += f;
            velocity[c.b] -= f;
        }
        if (((flags[c.a] | flags[c.b]) & kParticleViscous) != 0)
        {
            const b2Vec2 f = (kViscousStrength * c.weight * 0.5f) * relative;
            velocity[c.a] += f;
            velocity[c.b] -= f;
        }
    }
}

void PhysicsParticleSystem::SolvePressure()
{
    // Double density relaxation on the predicted positions: each particle's crowding (and its
    // near crowding, which keeps particles from clumping) becomes a displacement that moves
    // neighbours apart, or together below the rest density.
    const int32_t count = GetParticleCount();
    const float diameter = 2.0f * radius_;
    crowding_.assign(static_cast<size_t>(count) * 2, 0.0f);
    float* density = crowding_.data();
    b2Vec2* next = sortedNext_.data();
    const uint32_t* flags = sortedFlags_.data();
    for (Contact& c : contacts_)
    {
        const b2Vec2 d = next[c.b] - next[c.a];
        const float distance = d.Length();
        c.weight = distance < diameter ? 1.0f - distance / diameter : 0.0f;
        if (distance > b2_epsilon)
        {
            c.normal = (1.0f / distance) * d;
        }
        const float w2 = c.weight * c.weight;
        const float w3 = w2 * c.weight;
        density[2 * c.a] += w2;
        density[2 * c.a + 1] += w3;
        density[2 * c.b] += w2;
        density[2 * c.b + 1] += w3;
    }
    for (const Contact& c : contacts_)
    {
        if (c.weight <= 0.0f)
        {
            continue;
        }
        const float pressure =
            kStiffness * (0.5f * (density[2 * c.a] + density[2 * c.b]) - kRestDensity);
        const float near = kNearStiffness * 0.5f * (density[2 * c.a + 1] + density[2 * c.b + 1]);
        // A pair closes at most a quarter of its overlap an iteration, so crowded liquid settles
        // instead of ringing.
        const float push =
            diameter * c.weight * std::clamp(pressure + near * c.weight, -kMaxPull, kMaxPush);
        const bool wallA = (flags[c.a] & kParticleWall) != 0;
        const bool wallB = (flags[c.b] & kParticleWall) != 0;
        if (wallA && wallB)
        {
            continue;
        }
        const float shareA = wallA ? 0.0f : (wallB ? 1.0f : 0.5f);
        const float shareB = wallB ? 0.0f : (wallA ? 1.0f : 0.5f);
        next[c.a] -= (push * shareA) * c.normal;
        next[c.b] += (push * shareB) * c.normal;
    }
}

void PhysicsParticleSystem::SolveRigidGroups()
{
    // A rigid group's displacements become the one move and turn that fits them best.
    for (const auto& group : groups_)
    {
        const int32_t n = group->GetParticleCount();
        if ((group->groupFlags_ & kParticleGroupRigid) == 0 || n == 0)
        {
            continue;
        }
        b2Vec2 centre(0.0f, 0.0f);
        b2Vec2 move(0.0f, 0.0f);
        for (int32_t i = group->first_; i < group->last_; ++i)
        {
            centre += positions_[i];
            move += next_[i] - positions_[i];
        }
        centre *= 1.0f / static_cast<float>(n);
        move *= 1.0f / static_cast<float>(n);
        float moment = 0.0f;
        float spread = 0.0f;
        for (int32_t i = group->first_; i < group->last_; ++i)
        {
            const b2Vec2 r = positions_[i] - centre;
            moment += Cross(r, next_[i] - positions_[i] - move);
            spread += r.LengthSquared();
        }
        const b2Rot turn(spread > 0.0f ? moment / spread : 0.0f);
        for (int32_t i = group->first_; i < group->last_; ++i)
        {
            next_[i] = centre + move + b2Mul(turn, positions_[i] - centre);
        }
        b2Transform& xf = group->transform_;
        xf.p = centre + move + b2Mul(turn, xf.p - centre);
        xf.q = b2Mul(turn, xf.q);
    }
}

void PhysicsParticleSystem::CollideOne(int32_t i, b2Fixture* fixture, int32_t child, float dt)
{
    b2Body* body = fixture->GetBody();
    const b2Transform& xf = body->GetTransform();
    b2Vec2& q = next_[i];
    const b2Vec2 before = q;

    // The path of the step may cross the surface: stop the centre where it meets it.
    const b2Vec2& p = positions_[i];
    if ((q - p).LengthSquared() > 0.0f)
    {
        b2RayCastInput ray;
        ray.p1 = p;
        ray.p2 = q;
        ray.maxFraction = 1.0f;
        b2RayCastOutput hit;
        if (fixture->RayCast(&hit, ray, child))
        {
            q = p + hit.fraction * (q - p);
        }
    }
    // Then keep the whole particle outside the surface.
    float d = 0.0f;
    b2Vec2 n;
    ShapeDistance(*fixture->GetShape(), child, b2MulT(xf, q), &d, &n);
    if (d < radius_)
    {
        q += (radius_ - d) * b2Mul(xf.q, n);
    }
    if (body->GetType() != b2_dynamicBody || q == before)
    {
        return;
    }
    // What the surface took from the particle's motion, the body gets.
    const b2Vec2 change = (1.0f / dt) * (q - before);
    const b2Vec2 impulse = -GetParticleMass() * change;
    if (body->IsAwake() || change.Length() > kWakeSpeed)
    {
        body->ApplyLinearImpulse(impulse, q, true);
    }
}

void PhysicsParticleSystem::CollideWithFixtures(float dt, b2World* world)
{
    const int32_t count = GetParticleCount();
    const float diameter = 2.0f * radius_;
    b2AABB all;
    all.lowerBound = b2Vec2(std::numeric_limits<float>::max(), std::numeric_limits<float>::max());
    all.upperBound = -all.lowerBound;
    for (int32_t i = 0; i < count; ++i)
    {
        all.lowerBound = b2Min(all.lowerBound, b2Min(positions_[i], next_[i]));
        all.upperBound = b2Max(all.upperBound, b2Max(positions_[i], next_[i]));
    }
    const b2Vec2 margin(diameter, diameter);
    all.lowerBound -= margin;
    all.upperBound += margin;
    fixtures_.clear();
    FixtureCollector collector(&fixtures_);
    world->QueryAABB(&collector, all);

    // Particles near each fixture child are found through the cells of the step's start: a
    // particle moves at most one diameter a step, so a margin of two cells covers its path.
    for (b2Fixture* fixture : fixtures_)
    {
        const b2Shape* shape = fixture->GetShape();
        for (int32_t child = 0; child < shape->GetChildCount(); ++child)
        {
            b2AABB box;
            shape->ComputeAABB(&box, fixture->GetBody()->GetTransform(), child);
            const b2Vec2 reach(2.0f * diameter, 2.0f * diameter);
            const uint64_t low = CellOf(box.lowerBound - reach);
            const uint64_t high = CellOf(box.upperBound + reach);
            const uint64_t lowColumn = low & 0xFFFFFFFFu;
            const uint64_t highColumn = high & 0xFFFFFFFFu;
            // Only rows that hold particles are visited: a huge fixture costs no more than the
            // particles near it.
            const uint64_t lastRow = high >> 32;
            uint64_t row = low >> 32;
            while (row <= lastRow)
            {
                auto q =
                    std::lower_bound(proxies_.begin(), proxies_.end(), (row << 32) | lowColumn,
                                     [](const Proxy& x, uint64_t cell) { return x.cell < cell; });
                if (q == proxies_.end())
                {
                    break;
                }
                if ((q->cell >> 32) != row)
                {
                    row = q->cell >> 32;
                    continue;
                }
                const uint64_t last = (row << 32) | highColumn;
                for (; q != proxies_.end() && q->cell <= last; ++q)
                {
                    if ((flags_[q->index] & kParticleWall) == 0)
                    {
                        CollideOne(q->index, fixture, child, dt);
                    }
                }
                ++row;
            }
        }
    }
}

void PhysicsParticleSystem::Step(float dt, b2World* world)
{
    RemoveZombies();
    const int32_t count = GetParticleCount();
    if (count == 0 || !(dt > 0.0f))
    {
        return;
    }
    const b2Vec2 gravity = (dt * gravityScale_) * world->GetGravity();
    for (int32_t i = 0; i < count; ++i)
    {
        if ((flags_[i] & kParticleWall) == 0)
        {
            velocities_[i] += gravity;
        }
        else
        {
            velocities_[i].SetZero();
        }
    }
    FindContacts();
    SolveDamping();
    sortedNext_.resize(static_cast<size_t>(count));
    for (int32_t k = 0; k < count; ++k)
    {
        sortedNext_[k] = sortedPositions_[k] + dt * sortedVelocities_[k];
    }
    for (int pass = 0; pass < kRelaxations; ++pass)
    {
        SolvePressure();
    }
    next_.resize(static_cast<size_t>(count));
    for (int32_t k = 0; k < count; ++k)
    {
        const int32_t i = proxies_[k].index;
        velocities_[i] = sortedVelocities_[k];
        next_[i] = sortedNext_[k];
    }
    SolveRigidGroups();
    // No particle moves more than one diameter a step, so none jumps a wall or a neighbour.
    const float diameter = 2.0f * radius_;
    for (int32_t i = 0; i < count; ++i)
    {
        const b2Vec2 move = next_[i] - positions_[i];
        const float length = move.Length();
        if (length > diameter)
        {
            next_[i] = positions_[i] + (diameter / length) * move;
        }
    }
    CollideWithFixtures(dt, world);
    const float inverse = 1.0f / dt;
    for (int32_t i = 0; i < count; ++i)
    {
        if ((flags_[i] & kParticleWall) == 0)
        {
            velocities_[i] = inverse * (next_[i] - positions_[i]);
            positions_[i] = next_[i];
        }
    }
}

}  // namespace runner
