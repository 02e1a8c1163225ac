/*
 * Connects instances to the physics world in both directions. When an instance of a physics type
 * is made, its type's settings and its image scale become a temporary fixture definition that is
 * bound to the instance and then dropped. Afterwards the instance variables reach the body through
 * a table of hooks: ReadBody copies its state out, WriteBody changes one property, and the
 * remaining hooks pass questions on to the world. Physics_InstallVariableHooks has to run before
 * those hooks are used.
 */
#include "Files/Physics/PhysicsInstance.h"

#include "Files/Code/RuntimeError.h"
#include "Files/Instance/CInstance.h"
#include "Files/Object/CGameObject.h"
#include "Files/Physics/PhysicsFixture_Class.h"
#include "Files/Physics/PhysicsWorld_Class.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Files/Variable/Variable_Instance.h"

#include <cmath>

namespace runner
{

namespace
{

// Deletes the short-lived definition however the binding ends (errors unwind through here).
struct FixtureScope
{
    CPhysicsFixture* fixture;
    ~FixtureScope() { CPhysicsFixture::Delete(fixture->id); }
};

// Copies the body's state in one go, in the library's units. Without a body it returns false and
// leaves the target untouched, so the caller must look at the result before using any value.
bool ReadBody(CPhysicsObject* object, PhysicsBodyState* state)
{
    const b2Body* body = object != nullptr ? object->body : nullptr;
    if (body == nullptr)
    {
        return false;
    }
    state->angle = body->GetAngle();
    state->x = body->GetPosition().x;
    state->y = body->GetPosition().y;
    state->angularVelocity = body->GetAngularVelocity();
    state->velocityX = body->GetLinearVelocity().x;
    state->velocityY = body->GetLinearVelocity().y;
    state->angularDamping = body->GetAngularDamping();
    state->linearDamping = body->GetLinearDamping();
    state->bullet = body->IsBullet();
    state->fixedRotation = body->IsFixedRotation();
    state->active = body->IsEnabled();
    state->awake = body->IsAwake();
    b2MassData mass;
    body->GetMassData(&mass);
    state->mass = body->GetMass();
    // The library answers the inertia about the body's origin; the rows want it about the
    // centre of mass and add the centre's part themselves.
    state->inertia = mass.I - mass.mass * b2Dot(mass.center, mass.center);
    state->localCentreX = body->GetLocalCenter().x;
    state->localCentreY = body->GetLocalCenter().y;
    state->worldCentreX = body->GetWorldCenter().x;
    state->worldCentreY = body->GetWorldCenter().y;
    state->type = static_cast<int32_t>(body->GetType());
    // The previous position comes from the object's own record; the library does not offer it.
    state->previousX = object->previousX;
    state->previousY = object->previousY;
    return true;
}

// Negative, infinite and NaN values become 0, which means no damping.
float Damping(float value)
{
    return std::isfinite(value) && value > 0.0f ? value : 0.0f;
}

// Changes one property; b matters just for the two-part values, position and linear velocity, and
// flags count as set when a is not zero. During a world step the library is locked and refuses
// such changes, so the write is dropped without a message.
void WriteBody(CPhysicsObject* object, PhysicsWrite what, float a, float b)
{
    if (object == nullptr || object->body == nullptr || object->world->World()->IsLocked())
    {
        return;
    }
    b2Body* body = object->body;
    switch (what)
    {
        case PhysicsWrite::Rotation:
            object->SetRotation(a);
            break;
        case PhysicsWrite::Position:
            object->SetPosition(a, b);
            break;
        case PhysicsWrite::AngularVelocity:
            if (std::isfinite(a))
            {
                object->SetAngularVelocity(a);
            }
            break;
        case PhysicsWrite::LinearVelocity:
            // The pair is taken whole or not at all: one bad component keeps the old velocity.
            // Damping differs, where a bad value becomes 0.
            if (std::isfinite(a) && std::isfinite(b))
            {
                object->SetLinearVelocity(a, b);
            }
            break;
        case PhysicsWrite::AngularDamping:
            body->SetAngularDamping(Damping(a));
            break;
        case PhysicsWrite::LinearDamping:
            body->SetLinearDamping(Damping(a));
            break;
        case PhysicsWrite::Bullet:
            body->SetBullet(a != 0.0f);
            break;
        case PhysicsWrite::FixedRotation:
            body->SetFixedRotation(a != 0.0f);
            break;
        case PhysicsWrite::Active:
            body->SetEnabled(a != 0.0f);
            break;
    }
}

}  // namespace

// Expects an instance with an object type and a valid world; CreatePhysicsFixture checks both
// first. The shape points are unscaled pixels, turned into metres by the world's scale after the
// image scale is applied. On an early return the instance gets no body.
void Physics_CreateInstanceFixture(CInstance* instance, CPhysicsWorld* world)
{
    const ObjectPhysics& settings = instance->object->physics;
    const std::vector<ShapePoint>& points = settings.shapePoints;
    if (points.empty())
    {
        DebugPrintf("Physics data with no vertices found, ignoring\n");
        return;
    }
    const FixtureScope scope{CPhysicsFixture::Create()};
    CPhysicsFixture* fixture = scope.fixture;
    const float s = world->scale;
    const float xs = instance->xScale;
    const float ys = instance->yScale;
    // A type may have no name, and the error texts need a string that is not null.
    const char* name = instance->object->GetName() != nullptr ? instance->object->GetName() : "";
    float offsetX = 0.0f;
    float offsetY = 0.0f;
    if (settings.shapeKind == 0)
    {
        if (points.size() < 2)
        {
            ReportRuntimeError("Corrupt shape data for %s\n", name);
            return;
        }
        // An uneven scale would make an ellipse, which the circle shape cannot hold. Written as a
        // negated comparison so that a NaN scale is refused too.
        if (!(std::fabs(xs - ys) <= 0.0001f))
        {
            ReportRuntimeError(
                "Image scale for physics object using circle collision should not vary across "
                "axes: %s\n",
                name);
            return;
        }
        // The first point is the circle's centre and the x of the second its radius. A radius of
        // 16 at image scale 2 and world scale 0.1 gives 0.1 * 16 * 2 = 3.2 m. The offsets leave
        // out the world scale and stay in pixels: a centre x of 16 gives -32.
        fixture->SetCircleShape(s * points[1].x * xs);
        offsetX = -points[0].x * xs;
        offsetY = -points[0].y * xs;
    }
    else
    {
        fixture->SetPolygonShape();
        // Mirroring along one axis turns a clockwise outline anti-clockwise, which AddPoint
        // refuses, so the points are then read from last to first. Scales (-1, 1) give -1 and
        // reverse; (-1, -1) give 1, a half turn that keeps the order.
        const bool reverse = xs * ys < 0.0f;
        for (size_t i = 0; i < points.size(); ++i)
        {
            const ShapePoint& p = points[reverse ? points.size() - 1 - i : i];
            fixture->AddPoint(s * p.x * xs, s * p.y * ys);
        }
    }
    fixture->def.isSensor = settings.sensor;
    fixture->awake = settings.awake;
    if (settings.kinematic)
    {
        fixture->kinematic = true;
    }
    // The library's group index has 16 bits, hence the narrowing cast.
    fixture->def.filter.groupIndex = static_cast<int16_t>(settings.collisionGroup);
    fixture->def.density = settings.density;
    fixture->def.restitution = settings.restitution;
    fixture->linearDamping = settings.linearDamping;
    fixture->angularDamping = settings.angularDamping;
    fixture->def.friction = settings.friction;
    world->BindFixture(fixture, instance, offsetX, offsetY, true);
}

// Does nothing for an instance without a type, a type without physics, a missing world or a sprite
// that does not exist.
void CInstance::CreatePhysicsFixture(CPhysicsWorld* world)
{
    if (object == nullptr || !object->physics.usesPhysics || world == nullptr ||
        !Sprite_Exists(spriteIndex))
    {
        return;
    }
    Physics_CreateInstanceFixture(this, world);
}

void CInstance::RecreatePhysics(CPhysicsWorld* world)
{
    // The old body goes first and in every case, so a type that no longer uses physics leaves the
    // instance without one, and a type that does never ends up with two.
    Physics_FreeInstanceObject(this);
    if (object != nullptr && object->physics.usesPhysics)
    {
        CreatePhysicsFixture(world);
    }
}

void Physics_InstallVariableHooks()
{
    g_instanceVariableHooks.readBody = &ReadBody;
    g_instanceVariableHooks.writeBody = &WriteBody;
    // The world arrives as an untyped pointer. The cast checks nothing, so the caller must pass a
    // CPhysicsWorld that still exists; the same holds for the hooks below.
    g_instanceVariableHooks.worldScale = [](void* world) {
        return static_cast<CPhysicsWorld*>(world)->scale;
    };
    g_instanceVariableHooks.collisionPointCount = [](void* world, CInstance* instance) {
        return static_cast<CPhysicsWorld*>(world)->GetCollisionPointCount(instance);
    };
    g_instanceVariableHooks.collisionPoint = [](void* world, CInstance* instance, int32_t index,
                                                float* x, float* y) {
        return static_cast<CPhysicsWorld*>(world)->GetCollisionPoint(instance, index, x, y);
    };
    g_instanceVariableHooks.collisionNormal = [](void* world, CInstance* instance, int32_t index,
                                                 float* x, float* y) {
        return static_cast<CPhysicsWorld*>(world)->GetCollisionNormal(instance, index, x, y);
    };
}

}  // namespace runner
