/*
 * Couples a Box2D world and its particles to the room's instances. Step moves instances along
 * their paths, advances bodies and particles, and copies the body poses back to the instances.
 * Contacts met while the world steps are only queued by the listener; Step plays them as collision
 * events afterwards, and the collision queries answer from currentContact while such an event
 * runs. Which fixtures may touch is decided by a category table: AssignCollisionCategory fills it
 * from the collision pairs, RefreshFilters copies it into the fixtures, and the contact filter
 * reads it there.
 */
#include "Files/Physics/PhysicsWorld_Class.h"

#include "Files/Code/ProfilerScope.h"
#include "Files/Code/RuntimeError.h"
#include "Files/Instance/CInstance.h"
#include "Files/Instance/EventDispatch.h"
#include "Files/Object/CGameObject.h"
#include "Files/Physics/PhysicsJointRegistry.h"

#include <cmath>

namespace runner
{

namespace
{

constexpr int32_t kOtherPathEnd = 8;

}  // namespace

// The pointer is cleared before the delete, so code reached from the destructor finds an instance
// without a physics object.
void Physics_FreeInstanceObject(CInstance* instance)
{
    CPhysicsObject* object = instance->physicsObject;
    instance->physicsObject = nullptr;
    delete object;
}

// ------------------------------------------------------------------------------------------------
// Filters and the listener
// ------------------------------------------------------------------------------------------------

uint32_t PhysicsFixtureCategory(const b2Fixture* fixture)
{
    // The fixture's user data packs two 32-bit words, the category low and the mask high, because
    // b2Filter's own bit fields are only 16 bits wide. Category 4 with mask 3 is stored as
    // 0x0000000300000004.
    return static_cast<uint32_t>(const_cast<b2Fixture*>(fixture)->GetUserData().pointer &
                                 0xFFFFFFFFu);
}

uint32_t PhysicsFixtureMask(const b2Fixture* fixture)
{
    return static_cast<uint32_t>(
        (static_cast<uint64_t>(const_cast<b2Fixture*>(fixture)->GetUserData().pointer) >> 32) &
        0xFFFFFFFFu);
}

void PhysicsSetFixtureFilter(b2Fixture* fixture, uint32_t category, uint32_t mask)
{
    fixture->GetUserData().pointer =
        static_cast<uintptr_t>((static_cast<uint64_t>(mask) << 32) | category);
    // Makes Box2D test the fixture's existing contacts again; without it, pairs already in contact
    // would keep the old decision.
    fixture->Refilter();
}

// A shared group index other than 0 decides alone: positive always collides, negative never does.
// Otherwise both sides must agree, so category 1 with mask 2 does not meet category 2 with mask 0.
bool CPhysicsContactFilter::ShouldCollide(b2Fixture* a, b2Fixture* b)
{
    const b2Filter& fa = a->GetFilterData();
    const b2Filter& fb = b->GetFilterData();
    if (fa.groupIndex == fb.groupIndex && fa.groupIndex != 0)
    {
        return fa.groupIndex > 0;
    }
    return (PhysicsFixtureMask(a) & PhysicsFixtureCategory(b)) != 0 &&
           (PhysicsFixtureCategory(a) & PhysicsFixtureMask(b)) != 0;
}

// Box2D does not solve sensor contacts, so they never reach PostSolve and are recorded here, once,
// when the touch begins. Solid contacts are left to PostSolve, or they would be queued twice.
void CRunnerContactListener::BeginContact(b2Contact* contact)
{
    if (contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor())
    {
        world_->AddContact(contact);
    }
}

// Called in every world step in which the contact is solved, so a lasting touch is recorded again
// and again, not just at its start.
void CRunnerContactListener::PostSolve(b2Contact* contact, const b2ContactImpulse*)
{
    world_->AddContact(contact);
}

// ------------------------------------------------------------------------------------------------
// Life
// ------------------------------------------------------------------------------------------------

CPhysicsWorld::CPhysicsWorld(float worldScale, int32_t speed)
    : updateSpeed(speed), scale(worldScale), world_(std::make_unique<b2World>(b2Vec2(0.0f, 10.0f)))
{
    Init();
}

// Copies the settings and the gravity only. The new world starts without bodies, joints, particles
// or contacts, and with a fresh category table.
CPhysicsWorld::CPhysicsWorld(const CPhysicsWorld& source)
    : updateSpeed(source.updateSpeed),
      iterations(source.iterations),
      scale(source.scale),
      world_(std::make_unique<b2World>(source.world_->GetGravity()))
{
    Init();
}

void CPhysicsWorld::Init()
{
    paused = false;
    currentContact = nullptr;
    listener_ = std::make_unique<CRunnerContactListener>(this);
    world_->SetContactListener(listener_.get());
    world_->SetContactFilter(&filter_);
    for (PhysicsCategory& category : categories)
    {
        category = PhysicsCategory{};
    }
    particles_ = std::make_unique<PhysicsParticleSystem>();
    // The hook keeps this world's address, and the debug renderer below keeps that of scale, so
    // the object must stay at one address for its whole life.
    particles_->SetGroupGoneHook(&CPhysicsWorld::ForgetParticleGroup, this);
    groups_.clear();
    debugRender_ = std::make_unique<CPhysicsDebugRender>(&scale);
    world_->SetDebugDraw(debugRender_.get());
}

CPhysicsWorld::~CPhysicsWorld()
{
    // Destroying bodies ends their contacts, which Box2D reports to the listener. With none set,
    // the teardown reports nothing.
    world_->SetContactListener(nullptr);
    // Every instance whose body lives here loses its physics object, the deactivated ones too,
    // so no instance keeps a body of a freed world.
    b2Body* body = world_->GetBodyList();
    while (body != nullptr)
    {
        // Read before the free, since freeing the physics object can take the body with it.
        b2Body* next = body->GetNext();
        CInstance* instance = PhysicsBodyInstance(body);
        if (instance != nullptr && instance->physicsObject != nullptr &&
            instance->physicsObject->body == body)
        {
            Physics_FreeInstanceObject(instance);
        }
        body = next;
    }
    // Joints live in the Box2D world's memory, so the registry must let go of them before world_
    // is reset. The group table holds bare pointers into particles_ and is emptied first for the
    // same reason.
    PhysicsJoints_ForgetWorld(this);
    groups_.clear();
    particles_.reset();
    world_->SetDebugDraw(nullptr);
    world_.reset();
}

// ------------------------------------------------------------------------------------------------
// The frame
// ------------------------------------------------------------------------------------------------

void CPhysicsWorld::Step(int32_t stepsPerSecond, CInstance* pathInstances)
{
    const ProfilerSectionScope profiled(kSectionPhysicsWorldUpdate);
    // The rate is a divisor further down, so nothing at all runs without a positive one, not even
    // the paths.
    if (stepsPerSecond <= 0)
    {
        return;
    }
    for (CInstance* instance = pathInstances; instance != nullptr;)
    {
        // Taken before the path event, whose code may change the list of active instances.
        CInstance* next = instance->activeNext;
        if (instance->pathTimeline != nullptr)
        {
            if (instance->StepPath())
            {
                PerformInstanceEvent(instance, instance, kEventOther, kOtherPathEnd);
            }
            // Read after the event, which may have freed the physics object. Only bodies that are
            // not dynamic follow the path; the solver alone moves dynamic ones.
            CPhysicsObject* object = instance->physicsObject;
            if (object != nullptr && object->body->GetType() != b2_dynamicBody)
            {
                object->SetPosition(instance->x * scale, instance->y * scale);
            }
        }
        instance = next;
    }
    // A pause stops bodies, particles and contact events, but the paths above have already moved.
    if (paused)
    {
        return;
    }

    for (b2Body* body = world_->GetBodyList(); body != nullptr;)
    {
        b2Body* next = body->GetNext();
        CInstance* instance = PhysicsBodyInstance(body);
        if (instance != nullptr && instance->physicsObject != nullptr)
        {
            // Bodies of destroyed instances go before the world steps, so they no longer push
            // anything. The others note their position, in physics units, as it was before this
            // frame.
            if ((instance->instanceFlags & kInstanceDestroyed) != 0)
            {
                Physics_FreeInstanceObject(instance);
            }
            else
            {
                instance->physicsObject->previousX = body->GetPosition().x;
                instance->physicsObject->previousY = body->GetPosition().y;
            }
        }
        body = next;
    }

    if (updateSpeed > 0)
    {
        // The number of world steps in this frame, which may be fractional. An updateSpeed of 60
        // at 40 frames per second gives 1.5: one step of 1/60 s and one of 0.5/60 s, together
        // exactly 1/40 s.
        float d = static_cast<float>(updateSpeed) / static_cast<float>(stepsPerSecond);
        const float t = 1.0f / static_cast<float>(updateSpeed);
        while (d > 0.0f)
        {
            const float dt = d > 1.0f ? t : d * t;
            world_->Step(dt, iterations, iterations);
            // Particles follow the bodies in each part step, so they collide with fixtures where
            // those have just moved to.
            particles_->Step(dt, world_.get());
            d -= 1.0f;
        }
    }
    // Runs even when updateSpeed is 0 and no step was taken, so that forces do not pile up over
    // such frames.
    world_->ClearForces();

    for (b2Body* body = world_->GetBodyList(); body != nullptr; body = body->GetNext())
    {
        CInstance* instance = PhysicsBodyInstance(body);
        if (instance == nullptr || instance->physicsObject == nullptr)
        {
            continue;
        }
        const float a = body->GetAngle();
        float ox = instance->physicsObject->offsetX;
        float oy = instance->physicsObject->offsetY;
        // The offset from the body to the instance's origin turns with the body: (10, 0) at a
        // quarter turn becomes (0, 10). It is in room units already, so it is added after the
        // division by scale.
        if (ox != 0.0f || oy != 0.0f)
        {
            const float c = std::cos(a);
            const float s = std::sin(a);
            const float rx = ox * c - oy * s;
            const float ry = ox * s + oy * c;
            ox = rx;
            oy = ry;
        }
        instance->x = body->GetPosition().x / scale + ox;
        instance->y = body->GetPosition().y / scale + oy;
        // Radians become degrees with the sign reversed, since body and image angles run in
        // opposite directions.
        instance->SetImageAngle(-a * 180.0f / b2_pi);
        // Position and angle were written directly, so the cached bounding box and the collision
        // data must be marked stale.
        instance->instanceFlags |= kInstanceBoxDirty;
        instance->MarkCollisionDirty();
    }

    // Events run only now, when every instance has its new position and Box2D is no longer
    // stepping, so their code may create and destroy bodies.
    while (const PhysicsContactRecord* record = contacts.Pop())
    {
        if (record->fixtureA == nullptr || record->fixtureB == nullptr)
        {
            continue;
        }
        CInstance* a = PhysicsBodyInstance(record->fixtureA->GetBody());
        CInstance* b = PhysicsBodyInstance(record->fixtureB->GetBody());
        // Opens the record to the collision queries for just these two events; outside them the
        // queries find no contact.
        currentContact = record;
        if (a != nullptr && b != nullptr && (a->instanceFlags & kInstanceDestroyed) == 0 &&
            (b->instanceFlags & kInstanceDestroyed) == 0)
        {
            PerformInstanceEvent(a, b, kEventCollision, b->objectIndex);
            PerformInstanceEvent(b, a, kEventCollision, a->objectIndex);
        }
        currentContact = nullptr;
    }
}

void CPhysicsWorld::SetGravity(float x, float y)
{
    world_->SetGravity(b2Vec2(x, y));
    // Box2D does not move sleeping bodies, so a new pull would pass them by unless they are woken.
    // Without gravity there is nothing for them to react to, and they sleep on.
    if (x == 0.0f && y == 0.0f)
    {
        return;
    }
    for (b2Body* body = world_->GetBodyList(); body != nullptr; body = body->GetNext())
    {
        if (body->GetType() == b2_dynamicBody)
        {
            body->SetAwake(true);
        }
    }
}

// ------------------------------------------------------------------------------------------------
// Contacts
// ------------------------------------------------------------------------------------------------

void CPhysicsWorld::AddContact(b2Contact* contact)
{
    // Only recorded here: Box2D calls in the middle of its step, when the world is locked against
    // changes that event code might make.
    contacts.Push(contact);
}

bool CPhysicsWorld::FindContactPoint(const CInstance* instance, int32_t index, int32_t* manifold,
                                     int32_t* point) const
{
    const PhysicsContactRecord* record = currentContact;
    if (record == nullptr || record->fixtureA == nullptr || record->fixtureB == nullptr ||
        index < 0)
    {
        return false;
    }
    // The asking instance must be one of the two in contact; others get no answer.
    if (PhysicsBodyInstance(record->fixtureA->GetBody()) != instance &&
        PhysicsBodyInstance(record->fixtureB->GetBody()) != instance)
    {
        return false;
    }
    // Treats the points of all manifolds as one list. With manifolds of 2 and 1 points, index 2 is
    // point 0 of manifold 1. Empty manifolds are passed over.
    int32_t before = 0;
    for (int32_t k = 0; k < record->manifoldCount; ++k)
    {
        const int32_t through = before + record->manifolds[k].pointCount;
        if (through > index)
        {
            *manifold = k;
            *point = index - before;
            return true;
        }
        before = through;
    }
    return false;
}

int32_t CPhysicsWorld::GetCollisionPointCount(const CInstance* instance) const
{
    const PhysicsContactRecord* record = currentContact;
    if (record == nullptr || record->fixtureA == nullptr || record->fixtureB == nullptr)
    {
        return 0;
    }
    if (PhysicsBodyInstance(record->fixtureA->GetBody()) != instance &&
        PhysicsBodyInstance(record->fixtureB->GetBody()) != instance)
    {
        return 0;
    }
    // The sum over all manifolds is the upper bound for the index that GetCollisionPoint and
    // GetCollisionNormal take.
    int32_t count = 0;
    for (int32_t k = 0; k < record->manifoldCount; ++k)
    {
        count += record->manifolds[k].pointCount;
    }
    return count;
}

bool CPhysicsWorld::GetCollisionPoint(const CInstance* instance, int32_t index, float* x,
                                      float* y) const
{
    int32_t manifold = 0;
    int32_t point = 0;
    if (!FindContactPoint(instance, index, &manifold, &point))
    {
        return false;
    }
    const b2Vec2& p = currentContact->worldManifolds[manifold].points[point];
    *x = p.x / scale;
    *y = p.y / scale;
    return true;
}

bool CPhysicsWorld::GetCollisionNormal(const CInstance* instance, int32_t index, float* x,
                                       float* y) const
{
    int32_t manifold = 0;
    int32_t point = 0;
    if (!FindContactPoint(instance, index, &manifold, &point))
    {
        return false;
    }
    // A normal is a direction, so it is not divided by scale. Points of one manifold share it, and
    // it is not turned round to suit the asking instance.
    const b2Vec2& n = currentContact->worldManifolds[manifold].normal;
    *x = n.x;
    *y = n.y;
    return true;
}

// ------------------------------------------------------------------------------------------------
// Categories
// ------------------------------------------------------------------------------------------------

namespace
{

// The partners of an object type in the collision pair set ({o, o} gives o itself).
std::vector<int32_t> CollisionPartners(int32_t objectIndex)
{
    std::vector<int32_t> partners;
    const auto o = static_cast<uint32_t>(objectIndex);
    for (const auto& entry : g_collisionPairs)
    {
        // A pair's key packs two object indices, one in each 32-bit half, and the object may be in
        // either half.
        const auto high = static_cast<uint32_t>(entry.key >> 32);
        const auto low = static_cast<uint32_t>(entry.key & 0xFFFFFFFFu);
        int32_t partner = -1;
        if (high == o)
        {
            partner = static_cast<int32_t>(low);
        }
        else if (low == o)
        {
            partner = static_cast<int32_t>(high);
        }
        else
        {
            continue;
        }
        if (partner != -1)
        {
            partners.push_back(partner);
        }
    }
    return partners;
}

}  // namespace

// Returns the object's slot in the category table, or -1 when it collides with nothing or the
// table is full. Fixtures made earlier see changed masks only after RefreshFilters.
int32_t CPhysicsWorld::AssignCollisionCategory(int32_t objectIndex)
{
    const std::vector<int32_t> partners = CollisionPartners(objectIndex);
    if (partners.empty())
    {
        return -1;
    }
    int32_t o = objectIndex;
    // Climbs to the highest ancestor with as many partners, so that a family of objects shares one
    // slot. If a child and its parent have 3 partners and the grandparent 2, the parent owns the
    // slot. The guard ends the climb if parents form a loop.
    for (int32_t guard = 0; guard < 10000; ++guard)
    {
        const CGameObject* object = FindGameObject(o);
        if (object == nullptr || object->parentIndex < 0 ||
            FindGameObject(object->parentIndex) == nullptr)
        {
            break;
        }
        if (CollisionPartners(object->parentIndex).size() != partners.size())
        {
            break;
        }
        o = object->parentIndex;
    }
    int32_t slot = -1;
    for (int32_t k = 0; k < kCategoryCount; ++k)
    {
        if (categories[k].owner == o)
        {
            slot = k;
            break;
        }
    }
    if (slot < 0)
    {
        for (int32_t k = 0; k < kCategoryCount; ++k)
        {
            if (categories[k].owner == -1)
            {
                slot = k;
                // Slot k owns bit k, so the 32-bit words allow for 32 slots at most. The mask
                // starts empty and is filled in below.
                categories[k] = {o, 1u << k, 0u};
                break;
            }
        }
    }
    if (slot < 0)
    {
        ReportRuntimeError(
            "Unable to assign a collision category for object %s.\nConsider using parenting to "
            "reduce collision overheads where possible.",
            Object_GetName(o));
        return -1;
    }
    // Both sides are updated because the filter needs agreement: slot 0 (bit 1) meeting slot 2
    // (bit 4) gains mask bit 4, and slot 2 gains mask bit 1. A partner without a slot yet adds
    // nothing now; the link is made when it gets its own.
    for (const int32_t p : partners)
    {
        for (PhysicsCategory& other : categories)
        {
            if (other.owner == p)
            {
                categories[slot].maskBits |= other.categoryBits;
                other.maskBits |= categories[slot].categoryBits;
            }
        }
    }
    return slot;
}

// Needed after categories change, because each fixture holds its own copy of the bits and a later
// object can widen the mask of an earlier one. Bodies without a category slot keep their filter.
void CPhysicsWorld::RefreshFilters()
{
    for (b2Body* body = world_->GetBodyList(); body != nullptr; body = body->GetNext())
    {
        const CInstance* instance = PhysicsBodyInstance(body);
        if (instance == nullptr || instance->physicsObject == nullptr ||
            instance->physicsObject->categorySlot < 0)
        {
            continue;
        }
        const PhysicsCategory& category = categories[instance->physicsObject->categorySlot];
        for (b2Fixture* f = body->GetFixtureList(); f != nullptr; f = f->GetNext())
        {
            PhysicsSetFixtureFilter(f, category.categoryBits, category.maskBits);
        }
    }
}

// ------------------------------------------------------------------------------------------------
// The world's debug picture
// ------------------------------------------------------------------------------------------------

void CPhysicsWorld::DrawDebug(uint32_t flags)
{
    struct Bit
    {
        uint32_t script;
        uint32_t library;
    };
    // Translates the script's bits into Box2D's: flags 5 draws shapes and centres of mass. Bits
    // not listed, such as 16, are ignored.
    static constexpr Bit kBits[] = {
        {1, b2Draw::e_shapeBit}, {2, b2Draw::e_jointBit}, {4, b2Draw::e_centerOfMassBit},
        {8, b2Draw::e_aabbBit},  {64, b2Draw::e_pairBit},
    };
    uint32_t library = 0;
    for (const Bit& bit : kBits)
    {
        if ((flags & bit.script) != 0)
        {
            library |= bit.library;
        }
    }
    debugRender_->SetFlags(library);
    world_->DebugDraw();
    // The renderer stays attached to the world, so its flags are cleared to leave nothing switched
    // on after this call.
    debugRender_->SetFlags(0);
}

}  // namespace runner
