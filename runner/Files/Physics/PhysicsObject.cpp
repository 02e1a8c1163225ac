// CPhysicsObject and the body side of CPhysicsWorld: binding, destruction, overlap tests.
#include "Files/Code/RuntimeError.h"
#include "Files/Instance/CInstance.h"
#include "Files/Instance/InstanceHooks.h"
#include "Files/Object/CGameObject.h"
#include "Files/Physics/PhysicsFixture_Class.h"
#include "Files/Physics/PhysicsJoint.h"
#include "Files/Physics/PhysicsWorld_Class.h"

#include <algorithm>
#include <cmath>

namespace runner
{

namespace
{

constexpr float kDegToRad = 3.1415927f / 180.0f;

const char* ObjectNameOf(const CInstance* instance)
{
    const char* name = instance->object != nullptr ? instance->object->GetName() : nullptr;
    return name != nullptr ? name : "<undefined>";
}

bool Finite(float v)
{
    return std::isfinite(v);
}

// True when the library can take the definition's shape as it stands.
bool ShapeUsable(const CPhysicsFixture& fixture)
{
    const b2Shape* shape = fixture.shape.get();
    // A null shape has to be caught before its type is read. The cases below then check the stored
    // geometry, because the library asserts on bad shapes instead of reporting them.
    if (shape == nullptr || fixture.shapeUnusable)
    {
        return false;
    }
    switch (shape->GetType())
    {
        case b2Shape::e_circle:
        {
            const auto* circle = static_cast<const b2CircleShape*>(shape);
            // A radius of zero is accepted; a negative or non-finite one is not.
            return Finite(circle->m_radius) && circle->m_radius >= 0.0f && circle->m_p.IsValid();
        }
        case b2Shape::e_edge:
        {
            const auto* edge = static_cast<const b2EdgeShape*>(shape);
            return edge->m_vertex1.IsValid() && edge->m_vertex2.IsValid();
        }
        case b2Shape::e_polygon:
        {
            const auto* polygon = static_cast<const b2PolygonShape*>(shape);
            return PhysicsPolygonUsable(polygon->m_vertices, polygon->m_count);
        }
        case b2Shape::e_chain:
            // A chain needs two points to form even one segment.
            return static_cast<const b2ChainShape*>(shape)->m_count >= 2;
        default:
            return false;
    }
}

// Turns NaN, infinity and negative values into 0, because the library asserts that damping is
// finite and not negative: -0.5 gives 0, while 0.5 stays.
float NonNegative(float v)
{
    return Finite(v) && v > 0.0f ? v : 0.0f;
}

}  // namespace

// ------------------------------------------------------------------------------------------------
// CPhysicsObject
// ------------------------------------------------------------------------------------------------

CPhysicsObject::~CPhysicsObject()
{
    // DestroyBody clears body, so an object whose body has already gone is not destroyed a second
    // time.
    if (world != nullptr && body != nullptr)
    {
        world->DestroyBody(this);
    }
}

// Ids count up within this object, and one is used up on each call. The fixture is listed only if
// the body really holds it, so a null one still gets an id, which FindFixture then doesn't find.
int32_t CPhysicsObject::AddFixture(b2Fixture* fixture)
{
    const int32_t id = nextFixtureId++;
    for (b2Fixture* f = body->GetFixtureList(); f != nullptr; f = f->GetNext())
    {
        if (f == fixture)
        {
            fixtures.emplace_back(id, fixture);
            break;
        }
    }
    return id;
}

b2Fixture* CPhysicsObject::FindFixture(int32_t id) const
{
    for (const auto& [key, fixture] : fixtures)
    {
        if (key == id)
        {
            return fixture;
        }
    }
    return nullptr;
}

bool CPhysicsObject::RemoveFixture(int32_t id)
{
    auto it = std::find_if(fixtures.begin(), fixtures.end(),
                           [id](const auto& entry) { return entry.first == id; });
    if (it == fixtures.end() || world->World()->IsLocked())
    {
        return false;
    }
    // The contacts must drop the fixture while the pointer is still good, since DestroyFixture
    // frees it. The list entry goes last because both calls read the pointer through it.
    world->contacts.ForgetFixture(it->second);
    body->DestroyFixture(it->second);
    fixtures.erase(it);
    return true;
}

// An id that isn't listed reads as 0, the same as a fixture whose density is 0. The friction and
// restitution getters do likewise.
float CPhysicsObject::GetDensity(int32_t id) const
{
    const b2Fixture* f = FindFixture(id);
    return f != nullptr ? f->GetDensity() : 0.0f;
}

float CPhysicsObject::GetFriction(int32_t id) const
{
    const b2Fixture* f = FindFixture(id);
    return f != nullptr ? f->GetFriction() : 0.0f;
}

float CPhysicsObject::GetRestitution(int32_t id) const
{
    const b2Fixture* f = FindFixture(id);
    return f != nullptr ? f->GetRestitution() : 0.0f;
}

void CPhysicsObject::SetDensity(int32_t id, float value)
{
    if (b2Fixture* f = FindFixture(id))
    {
        f->SetDensity(value);
        // The library doesn't update the mass when a density changes, so it is recomputed here
        // from all the fixtures. This replaces any values set through SetMassProperties.
        body->ResetMassData();
    }
}

void CPhysicsObject::SetFriction(int32_t id, float value)
{
    if (b2Fixture* f = FindFixture(id))
    {
        // The library mixes friction into a contact when the contact begins, so this call doesn't
        // alter bodies already touching. Restitution works the same way.
        f->SetFriction(value);
    }
}

void CPhysicsObject::SetRestitution(int32_t id, float value)
{
    if (b2Fixture* f = FindFixture(id))
    {
        f->SetRestitution(value);
    }
}

// The point is a world position in library units; no scale is applied here. A force off the centre
// of mass also turns the body, and the last argument wakes it if it sleeps.
void CPhysicsObject::ApplyForce(float px, float py, float fx, float fy)
{
    body->ApplyForce(b2Vec2(fx, fy), b2Vec2(px, py), true);
}

void CPhysicsObject::ApplyImpulse(float px, float py, float ix, float iy)
{
    body->ApplyLinearImpulse(b2Vec2(ix, iy), b2Vec2(px, py), true);
}

void CPhysicsObject::ApplyLocalForce(float lx, float ly, float fx, float fy)
{
    // The force is a direction and is only rotated, while the point is rotated and moved. For a
    // body at (10, 5) turned by 90 degrees, force (1, 0) becomes (0, 1) and point (2, 0) becomes
    // (10, 7).
    const b2Transform& xf = body->GetTransform();
    body->ApplyForce(b2Mul(xf.q, b2Vec2(fx, fy)), b2Mul(xf, b2Vec2(lx, ly)), true);
}

void CPhysicsObject::ApplyLocalImpulse(float lx, float ly, float ix, float iy)
{
    const b2Transform& xf = body->GetTransform();
    // Same conversion as in ApplyLocalForce, but an impulse changes the velocity at once instead
    // of over the next step.
    body->ApplyLinearImpulse(b2Mul(xf.q, b2Vec2(ix, iy)), b2Mul(xf, b2Vec2(lx, ly)), true);
}

void CPhysicsObject::ApplyAngularImpulse(float impulse)
{
    body->ApplyAngularImpulse(impulse, true);
}

void CPhysicsObject::ApplyTorque(float torque)
{
    body->ApplyTorque(torque, true);
}

void CPhysicsObject::SetLinearVelocity(float x, float y)
{
    // A static body can't move, so a velocity other than zero first makes it kinematic: (3, 0)
    // converts it, (0, 0) leaves it static.
    if (x * x + y * y > 0.0f && body->GetType() == b2_staticBody)
    {
        body->SetType(b2_kinematicBody);
    }
    if (body->GetType() != b2_staticBody)
    {
        body->SetLinearVelocity(b2Vec2(x, y));
    }
    body->SetAwake(true);
}

void CPhysicsObject::SetAngularVelocity(float degreesPerSecond)
{
    const float w = degreesPerSecond * kDegToRad;
    // Unlike SetLinearVelocity, this never changes the body type, so a static body doesn't start
    // to turn.
    if (body->GetType() != b2_staticBody)
    {
        body->SetAngularVelocity(w);
    }
    body->SetAwake(true);
}

// Takes library units and moves the body at once, keeping its angle and velocity. The library
// doesn't allow a transform to be set during a step, so a call made then does nothing.
void CPhysicsObject::SetPosition(float x, float y)
{
    if (!Finite(x) || !Finite(y) || world->World()->IsLocked())
    {
        return;
    }
    body->SetTransform(b2Vec2(x, y), body->GetAngle());
    body->SetAwake(true);
}

void CPhysicsObject::SetRotation(float degrees)
{
    const float a = degrees * kDegToRad;
    if (!Finite(a) || world->World()->IsLocked())
    {
        return;
    }
    body->SetTransform(body->GetPosition(), a);
    body->SetAwake(true);
}

bool CPhysicsObject::SetMassProperties(float mass, float centreX, float centreY, float inertia)
{
    if (!Finite(mass) || !Finite(centreX) || !Finite(centreY) || !Finite(inertia) ||
        world->World()->IsLocked())
    {
        return false;
    }
    // The library demands a positive inertia about the centre once one is given.
    const float m = mass > 0.0f ? mass : 1.0f;
    // Inertia is given about the body's origin, and the library subtracts m times the squared
    // distance to the centre. With mass 2 and centre (3, 0), an inertia of 18 leaves 0 and is
    // refused, while 20 leaves 2 and passes. Writing it as a negated comparison also refuses NaN.
    // A mass of zero or less counts as 1, as in the library.
    if (body->GetType() == b2_dynamicBody && inertia > 0.0f &&
        !(inertia - m * (centreX * centreX + centreY * centreY) > 0.0f))
    {
        return false;
    }
    b2MassData data;
    data.mass = mass;
    data.center = b2Vec2(centreX, centreY);
    data.I = inertia;
    body->SetMassData(&data);
    return true;
}

// ------------------------------------------------------------------------------------------------
// Binding and destruction
// ------------------------------------------------------------------------------------------------

int32_t CPhysicsWorld::BindFixture(CPhysicsFixture* fixture, CInstance* instance, float offsetX,
                                   float offsetY, bool offsetIsOrigin)
{
    // The shape has to be built for this instance before it can be checked. A bad shape is
    // reported to the user, while a locked world below returns -1 quietly.
    fixture->BuildShape(instance);
    if (fixture->shape == nullptr || !ShapeUsable(*fixture))
    {
        ReportRuntimeError("No fixture shape data present for %s\n", ObjectNameOf(instance));
        return -1;
    }
    if (world_->IsLocked())
    {
        return -1;
    }
    const int32_t slot = AssignCollisionCategory(instance->objectIndex);
    const uint32_t category = slot >= 0 ? categories[slot].categoryBits : 0u;
    const uint32_t mask = slot >= 0 ? categories[slot].maskBits : 0u;
    // Packs both filter words into the fixture's user data, the mask in the upper 32 bits and the
    // category in the lower: mask 6 and category 1 give 0x0000000600000001. This needs a 64-bit
    // uintptr_t. A negative slot leaves both at zero.
    fixture->def.userData.pointer =
        static_cast<uintptr_t>((static_cast<uint64_t>(mask) << 32) | category);

    // Density decides first: a positive one makes the body dynamic even when the kinematic flag is
    // set.
    const b2BodyType type = fixture->def.density > 0.0f ? b2_dynamicBody
                            : fixture->kinematic        ? b2_kinematicBody
                                                        : b2_staticBody;
    // Instance angles are in degrees and turn the opposite way to the library's, so 90 becomes
    // about -1.5708.
    const float r = -instance->angle * kDegToRad;
    if (!Finite(r) || !Finite(offsetX) || !Finite(offsetY))
    {
        ReportRuntimeError("No fixture shape data present for %s\n", ObjectNameOf(instance));
        return -1;
    }
    const float cr = std::cos(r);
    const float sr = std::sin(r);
    b2Vec2 shift(offsetX * scale, offsetY * scale);
    if (shift.x != 0.0f || shift.y != 0.0f)
    {
        // With a scale of 0.1 and an instance angle of 90, an offset of (10, 0) is first scaled to
        // (1, 0) and then turned to (0, -1).
        shift = b2Vec2(shift.x * cr - shift.y * sr, shift.x * sr + shift.y * cr);
    }

    if (CPhysicsObject* object = instance->physicsObject)
    {
        // Further fixtures join the instance's existing body and leave its type alone. Only a body
        // whose fixtures have all been removed takes its type from the new one.
        if (object->body->GetFixtureList() == nullptr)
        {
            object->body->SetType(type);
        }
        // The shape is shifted inside the shared definition, CreateFixture copies it, and the
        // opposite shift then restores the definition. Without that last step, each further
        // binding would add its offset to the earlier ones.
        ShiftFixtureShape(&fixture->def, shift.x, shift.y);
        b2Fixture* made = object->body->CreateFixture(&fixture->def);
        const int32_t id = object->AddFixture(made);
        ShiftFixtureShape(&fixture->def, -shift.x, -shift.y);
        return id;
    }

    b2BodyDef bodyDef;
    bodyDef.type = type;
    bodyDef.angle = r;
    bodyDef.linearDamping = NonNegative(fixture->linearDamping);
    bodyDef.angularDamping = NonNegative(fixture->angularDamping);
    bodyDef.allowSleep = true;
    bodyDef.awake = fixture->awake;
    bodyDef.fixedRotation = false;
    bodyDef.bullet = false;
    bodyDef.enabled = true;
    bodyDef.gravityScale = 1.0f;
    // Leads from a library body back to its instance, so the body must not outlive the instance.
    bodyDef.userData.pointer = reinterpret_cast<uintptr_t>(instance);
    b2Vec2 origin(0.0f, 0.0f);
    if (offsetIsOrigin && (offsetX != 0.0f || offsetY != 0.0f))
    {
        // The offset is turned in room units and scaled only with the position. At angle 0 and
        // scale 0.1, an instance at (100, 50) with offset (10, 0) puts the body at (9, 5). The
        // shape is not shifted in this case, as the body itself has moved.
        origin = b2Vec2(offsetX * cr - offsetY * sr, offsetX * sr + offsetY * cr);
    }
    bodyDef.position = b2Vec2((instance->x - origin.x) * scale, (instance->y - origin.y) * scale);
    if (!bodyDef.position.IsValid())
    {
        ReportRuntimeError("No fixture shape data present for %s\n", ObjectNameOf(instance));
        return -1;
    }
    b2Body* body = world_->CreateBody(&bodyDef);
    if (!offsetIsOrigin)
    {
        ShiftFixtureShape(&fixture->def, shift.x, shift.y);
    }
    b2Fixture* made = body->CreateFixture(&fixture->def);
    auto* object = new CPhysicsObject(this, body);
    if (offsetIsOrigin)
    {
        object->offsetX = offsetX;
        object->offsetY = offsetY;
    }
    object->previousX = body->GetPosition().x;
    object->previousY = body->GetPosition().y;
    object->categorySlot = slot;
    g_instanceHooks.freePhysicsObject = &Physics_FreeInstanceObject;
    instance->physicsObject = object;
    const int32_t id = object->AddFixture(made);
    if (!offsetIsOrigin)
    {
        ShiftFixtureShape(&fixture->def, -shift.x, -shift.y);
    }
    RefreshFilters();
    return id;
}

void CPhysicsWorld::DestroyBody(CPhysicsObject* object)
{
    b2Body* body = object->body;
    if (body == nullptr)
    {
        return;
    }
    // Joints go first: the library destroys a body's joints along with it, which would leave their
    // records pointing at freed memory.
    PhysicsJoints_DeleteOnBody(this, body);
    // No pending contact may keep a fixture of the body once it is gone.
    for (b2Fixture* f = body->GetFixtureList(); f != nullptr; f = f->GetNext())
    {
        contacts.ForgetFixture(f);
    }
    world_->DestroyBody(body);
    // The library has freed the body and its fixtures, so both references are dropped. The null
    // body also makes a second call return early.
    object->body = nullptr;
    object->fixtures.clear();
}

bool CPhysicsWorld::TestOverlap(const CInstance* self, const CInstance* other, float x, float y,
                                float angle) const
{
    if (self->physicsObject == nullptr || other->physicsObject == nullptr ||
        self->physicsObject->body == nullptr || other->physicsObject->body == nullptr ||
        !Finite(x) || !Finite(y) || !Finite(angle))
    {
        return false;
    }
    // Places self at the asked position and angle for the test only; its real body doesn't move.
    // Values are in library units and radians, while the other body is tested where it stands.
    const b2Transform placed(b2Vec2(x, y), b2Rot(angle));
    const b2Body* otherBody = other->physicsObject->body;
    for (const b2Fixture* a = self->physicsObject->body->GetFixtureList(); a != nullptr;
         a = a->GetNext())
    {
        for (const b2Fixture* b = otherBody->GetFixtureList(); b != nullptr; b = b->GetNext())
        {
            // Compares the bare shapes, so collision categories and masks play no part. The first
            // overlapping pair settles the answer, and a body without fixtures overlaps nothing.
            if (b2TestOverlap(a->GetShape(), 0, b->GetShape(), 0, placed,
                              otherBody->GetTransform()))
            {
                return true;
            }
        }
    }
    return false;
}

}  // namespace runner
