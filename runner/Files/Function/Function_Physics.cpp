// Every physics built-in stores its failure result before its checks, makes them in a fixed
// order and stops at the first that fails (with errors suppressed the failure result is what the
// caller gets). Room lengths are multiplied by the world's scale on the way in and divided by it
// on the way out; angles are degrees. A call with fewer arguments than a built-in reads gets
// undefined for the missing ones, and a real that is not a usable number is refused before it
// reaches the library, whose failed checks end the process.
#include "Files/Function/Function_Physics.h"

#include "Files/Code/BuiltinArgs.h"
#include "Files/Code/FunctionResults.h"
#include "Files/Code/RuntimeError.h"
#include "Files/Function/Function_PhysicsInternal.h"
#include "Files/Function/Function_PhysicsParticles.h"
#include "Files/Graphics/DrawShapes.h"
#include "Files/Instance/CInstance.h"
#include "Files/Instance/CInstanceIterator.h"
#include "Files/Instance/InstanceRegistry.h"
#include "Files/Object/CGameObject.h"
#include "Files/Physics/PhysicsFixture_Class.h"
#include "Files/Physics/PhysicsJoint.h"
#include "Files/Physics/PhysicsWorld_Class.h"
#include "Files/Room/CGameRoom.h"
#include "Files/Run/FrameStep.h"
#include "Files/Run/GameHeader.h"
#include "Files/Variable/GameClock.h"

#include <cmath>
#include <cstdio>
#include <iterator>
#include <vector>

namespace runner
{

bool PhysicsRealArg(RValue* args, int i, float* out)
{
    const float v = GetArgFloat(args, i);
    // Larger magnitudes overflow the library's single-precision products.
    if (!std::isfinite(v) || std::fabs(v) > 1.0e15f)
    {
        ReportRuntimeError("%s argument %d is not a usable number",
                           g_currentBuiltinName != nullptr ? g_currentBuiltinName : "physics", i);
        return false;
    }
    *out = v;
    return true;
}

namespace
{

constexpr const char* kNoRoom = "No room is available to create a physics world for";
constexpr const char* kNoWorld = "The current room does not have a physics world representation";
constexpr const char* kNoBindWorld =
    "Cannot bind a fixture if no physics world exists for the current room";
constexpr const char* kNoObject = "The instance does not have an associated physics representation";
constexpr const char* kNoFixture = "The physics fixture does not exist";
constexpr const char* kNoJoint = "A joint does not exist";
constexpr float kDegToRad = 3.1415927f / 180.0f;

using Args = RValue*;

CInstance* SelfOf(VKObjectBase* self)
{
    return self != nullptr && self->objectKind == kObjectKindInstance
               ? static_cast<CInstance*>(self)
               : nullptr;
}

// The calling instance's physics object with a body, null when it has none.
CPhysicsObject* BodyOf(VKObjectBase* self)
{
    CInstance* instance = SelfOf(self);
    return instance != nullptr && instance->physicsObject != nullptr &&
                   instance->physicsObject->body != nullptr
               ? instance->physicsObject
               : nullptr;
}

bool Real(Args args, int i, float* out)
{
    return PhysicsRealArg(args, i, out);
}

#define PHYSICS_BUILTIN(name) \
    void name(RValue* result, VKObjectBase* self, VKObjectBase* other, int argc, RValue* args)
#define UNUSED_BUILTIN_ARGS \
    (void)result;           \
    (void)self;             \
    (void)other;            \
    (void)argc;             \
    (void)args

// ------------------------------------------------------------------------------------------------
// World
// ------------------------------------------------------------------------------------------------

int32_t UpdateSpeedForRoom()
{
    if (g_version2)
    {
        return static_cast<int32_t>(g_gameClock.GetFPS());
    }
    return g_runningRoom->speed;
}

PHYSICS_BUILTIN(F_PhysicsWorldCreate)
{
    UNUSED_BUILTIN_ARGS;
    if (g_runningRoom == nullptr)
    {
        ReportRuntimeError("%s", kNoRoom);
        return;
    }
    float scale = 0.0f;
    if (!Real(args, 0, &scale))
    {
        return;
    }
    // Every write-back divides by the scale.
    if (!(scale > 0.0f))
    {
        ReportRuntimeError("physics_world_create: the scale must be greater than 0");
        return;
    }
    if (CPhysicsWorld* world = g_runningRoom->physicsWorld)
    {
        world->scale = scale;
        world->updateSpeed = UpdateSpeedForRoom();
        return;
    }
    g_runningRoom->physicsWorld = new CPhysicsWorld(scale, UpdateSpeedForRoom());
}

// The room and world checks of the world setters; null after the error.
CPhysicsWorld* RoomWorld()
{
    if (g_runningRoom == nullptr)
    {
        ReportRuntimeError("%s", kNoRoom);
        return nullptr;
    }
    if (g_runningRoom->physicsWorld == nullptr)
    {
        ReportRuntimeError("%s", kNoWorld);
        return nullptr;
    }
    return g_runningRoom->physicsWorld;
}

// The world check alone; null after the error.
CPhysicsWorld* World(const char* message = kNoWorld)
{
    CPhysicsWorld* world = CurrentPhysicsWorld();
    if (world == nullptr)
    {
        ReportRuntimeError("%s", message);
    }
    return world;
}

PHYSICS_BUILTIN(F_PhysicsWorldGravity)
{
    UNUSED_BUILTIN_ARGS;
    CPhysicsWorld* world = RoomWorld();
    float g[2];
    if (world == nullptr || !PhysicsRealArgs(args, 0, g))
    {
        return;
    }
    world->SetGravity(g[0], g[1]);
}

PHYSICS_BUILTIN(F_PhysicsWorldUpdateSpeed)
{
    UNUSED_BUILTIN_ARGS;
    if (CPhysicsWorld* world = RoomWorld())
    {
        world->updateSpeed = GetArgInt32(args, 0);
    }
}

PHYSICS_BUILTIN(F_PhysicsWorldUpdateIterations)
{
    UNUSED_BUILTIN_ARGS;
    if (CPhysicsWorld* world = RoomWorld())
    {
        world->iterations = GetArgInt32(args, 0);
    }
}

PHYSICS_BUILTIN(F_PhysicsWorldDrawDebug)
{
    UNUSED_BUILTIN_ARGS;
    if (CPhysicsWorld* world = World())
    {
        world->DrawDebug(GetArgUInt32(args, 0));
    }
}

PHYSICS_BUILTIN(F_PhysicsPauseEnable)
{
    UNUSED_BUILTIN_ARGS;
    if (CPhysicsWorld* world = World(
            "physics_pause_enable() The current room does not have a physics world representation"))
    {
        world->paused = GetArgBool(args, 0);
    }
}

// ------------------------------------------------------------------------------------------------
// Fixture definitions
// ------------------------------------------------------------------------------------------------

CPhysicsFixture* FixtureArg(Args args)
{
    CPhysicsFixture* fixture = CPhysicsFixture::Find(GetArgInt32(args, 0));
    if (fixture == nullptr)
    {
        ReportRuntimeError("%s", kNoFixture);
    }
    return fixture;
}

PHYSICS_BUILTIN(F_PhysicsFixtureCreate)
{
    UNUSED_BUILTIN_ARGS;
    SetRealResult(result, CPhysicsFixture::Create()->id);
}

PHYSICS_BUILTIN(F_PhysicsFixtureSetKinematic)
{
    UNUSED_BUILTIN_ARGS;
    if (CPhysicsFixture* f = FixtureArg(args))
    {
        f->kinematic = true;
    }
}

PHYSICS_BUILTIN(F_PhysicsFixtureSetAwake)
{
    UNUSED_BUILTIN_ARGS;
    if (CPhysicsFixture* f = FixtureArg(args))
    {
        f->awake = GetArgBool(args, 1);
    }
}

// The material setters: the fixture check, then one real stored through `store`.
template <void (*Store)(CPhysicsFixture*, float)>
PHYSICS_BUILTIN(F_FixtureReal)
{
    UNUSED_BUILTIN_ARGS;
    CPhysicsFixture* f = FixtureArg(args);
    float value = 0.0f;
    if (f != nullptr && Real(args, 1, &value))
    {
        Store(f, value);
    }
}

void StoreDensity(CPhysicsFixture* f, float v)
{
    f->def.density = v;
}
void StoreRestitution(CPhysicsFixture* f, float v)
{
    f->def.restitution = v;
}
void StoreFriction(CPhysicsFixture* f, float v)
{
    f->def.friction = std::fmax(0.0f, v);
}
void StoreLinearDamping(CPhysicsFixture* f, float v)
{
    f->linearDamping = v;
}
void StoreAngularDamping(CPhysicsFixture* f, float v)
{
    f->angularDamping = v;
}

PHYSICS_BUILTIN(F_PhysicsFixtureSetCollisionGroup)
{
    UNUSED_BUILTIN_ARGS;
    if (CPhysicsFixture* f = FixtureArg(args))
    {
        f->def.filter.groupIndex = static_cast<int16_t>(GetArgInt32(args, 1) & 0xFFFF);
    }
}

PHYSICS_BUILTIN(F_PhysicsFixtureSetSensor)
{
    UNUSED_BUILTIN_ARGS;
    if (CPhysicsFixture* f = FixtureArg(args))
    {
        f->def.isSensor = GetArgBool(args, 1);
    }
}

PHYSICS_BUILTIN(F_PhysicsFixtureSetCircleShape)
{
    UNUSED_BUILTIN_ARGS;
    CPhysicsFixture* f = FixtureArg(args);
    CPhysicsWorld* world = f != nullptr ? World() : nullptr;
    float r = 0.0f;
    if (world != nullptr && Real(args, 1, &r))
    {
        f->SetCircleShape(r * world->scale);
    }
}

PHYSICS_BUILTIN(F_PhysicsFixtureSetBoxShape)
{
    UNUSED_BUILTIN_ARGS;
    CPhysicsFixture* f = FixtureArg(args);
    CPhysicsWorld* world = f != nullptr ? World() : nullptr;
    float half[2];
    if (world != nullptr && PhysicsRealArgs(args, 1, half))
    {
        f->SetBoxShape(half[0] * world->scale, half[1] * world->scale);
    }
}

PHYSICS_BUILTIN(F_PhysicsFixtureSetEdgeShape)
{
    UNUSED_BUILTIN_ARGS;
    CPhysicsFixture* f = FixtureArg(args);
    CPhysicsWorld* world = f != nullptr ? World() : nullptr;
    float p[4];
    if (world != nullptr && PhysicsRealArgs(args, 1, p))
    {
        const float s = world->scale;
        f->SetEdgeShape(p[0] * s, p[1] * s, p[2] * s, p[3] * s);
    }
}

PHYSICS_BUILTIN(F_PhysicsFixtureSetPolygonShape)
{
    UNUSED_BUILTIN_ARGS;
    if (CPhysicsFixture* f = FixtureArg(args))
    {
        f->SetPolygonShape();
    }
}

PHYSICS_BUILTIN(F_PhysicsFixtureSetChainShape)
{
    UNUSED_BUILTIN_ARGS;
    if (CPhysicsFixture* f = FixtureArg(args))
    {
        f->SetChainShape(GetArgBool(args, 1));
    }
}

PHYSICS_BUILTIN(F_PhysicsFixtureAddPoint)
{
    UNUSED_BUILTIN_ARGS;
    CPhysicsFixture* f = FixtureArg(args);
    CPhysicsWorld* world = f != nullptr ? World() : nullptr;
    float p[2];
    if (world != nullptr && PhysicsRealArgs(args, 1, p) &&
        !f->AddPoint(p[0] * world->scale, p[1] * world->scale))
    {
        ReportRuntimeError(
            "The fixture must be a polygon shape, convex, ordered clockwise and have no more "
            "than 8 points");
    }
}

double BindFixture(VKObjectBase* self, Args args, bool withOffset)
{
    CPhysicsFixture* f = FixtureArg(args);
    if (f == nullptr)
    {
        return -1;
    }
    CPhysicsWorld* world = World(kNoBindWorld);
    if (world == nullptr)
    {
        return -1;
    }
    float offset[2] = {0.0f, 0.0f};
    if (withOffset && !PhysicsRealArgs(args, 2, offset))
    {
        return -1;
    }
    double bound = -1;
    CInstanceIterator it;
    it.Init(GetArgInt32(args, 1), self, self, false);
    for (CInstance* instance = it.Current(); instance != nullptr;
         it.Next(), instance = it.Current())
    {
        if ((instance->instanceFlags & (kInstanceDestroyed | kInstanceDeactivated)) == 0)
        {
            bound = world->BindFixture(f, instance, offset[0], offset[1], false);
        }
    }
    return bound;
}

PHYSICS_BUILTIN(F_PhysicsFixtureBind)
{
    UNUSED_BUILTIN_ARGS;
    SetRealResult(result, -1);
    SetRealResult(result, BindFixture(self, args, false));
}

PHYSICS_BUILTIN(F_PhysicsFixtureBindExt)
{
    UNUSED_BUILTIN_ARGS;
    SetRealResult(result, -1);
    SetRealResult(result, BindFixture(self, args, true));
}

PHYSICS_BUILTIN(F_PhysicsFixtureDelete)
{
    UNUSED_BUILTIN_ARGS;
    CPhysicsFixture::Delete(GetArgInt32(args, 0));
}

PHYSICS_BUILTIN(F_PhysicsRemoveFixture)
{
    UNUSED_BUILTIN_ARGS;
    SetRealResult(result, -1);
    if (World(kNoBindWorld) == nullptr)
    {
        return;
    }
    const int32_t id = GetArgInt32(args, 1);
    CInstanceIterator it;
    it.Init(GetArgInt32(args, 0), self, other, false);
    for (CInstance* instance = it.Current(); instance != nullptr;
         it.Next(), instance = it.Current())
    {
        if ((instance->instanceFlags & (kInstanceDestroyed | kInstanceDeactivated)) == 0 &&
            instance->physicsObject != nullptr && instance->physicsObject->body != nullptr)
        {
            SetRealResult(result, instance->physicsObject->RemoveFixture(id) ? 1 : 0);
        }
    }
}

// ------------------------------------------------------------------------------------------------
// Bodies
// ------------------------------------------------------------------------------------------------

// The physics-object check, then the world check; null after the error.
CPhysicsObject* BodyAndWorld(VKObjectBase* self, CPhysicsWorld** world)
{
    CPhysicsObject* object = BodyOf(self);
    if (object == nullptr)
    {
        ReportRuntimeError("%s", kNoObject);
        return nullptr;
    }
    *world = World();
    return *world != nullptr ? object : nullptr;
}

// The four force and impulse built-ins: a point in pixels and a vector.
template <void (CPhysicsObject::*Apply)(float, float, float, float)>
PHYSICS_BUILTIN(F_ApplyAtPoint)
{
    UNUSED_BUILTIN_ARGS;
    CPhysicsWorld* world = nullptr;
    CPhysicsObject* object = BodyAndWorld(self, &world);
    float v[4];
    if (object == nullptr || !PhysicsRealArgs(args, 0, v))
    {
        return;
    }
    (object->*Apply)(v[0] * world->scale, v[1] * world->scale, v[2], v[3]);
}

PHYSICS_BUILTIN(F_PhysicsApplyAngularImpulse)
{
    UNUSED_BUILTIN_ARGS;
    CPhysicsWorld* world = nullptr;
    CPhysicsObject* object = BodyAndWorld(self, &world);
    float j = 0.0f;
    if (object != nullptr && Real(args, 0, &j))
    {
        object->ApplyAngularImpulse(j);
    }
}

PHYSICS_BUILTIN(F_PhysicsApplyTorque)
{
    UNUSED_BUILTIN_ARGS;
    CPhysicsObject* object = BodyOf(self);
    if (object == nullptr)
    {
        ReportRuntimeError("%s", kNoObject);
        return;
    }
    float t = 0.0f;
    if (Real(args, 0, &t))
    {
        object->ApplyTorque(t);
    }
}

PHYSICS_BUILTIN(F_PhysicsMassProperties)
{
    UNUSED_BUILTIN_ARGS;
    CPhysicsWorld* world = nullptr;
    CPhysicsObject* object = BodyAndWorld(self, &world);
    float v[4];
    if (object == nullptr || !PhysicsRealArgs(args, 0, v))
    {
        return;
    }
    if (!object->SetMassProperties(v[0], v[1] * world->scale, v[2] * world->scale, v[3]))
    {
        ReportRuntimeError(
            "physics_mass_properties: the inertia must exceed the mass times the squared "
            "distance of the centre");
    }
}

void DebugDrawJoints(const CPhysicsObject& object, float f)
{
    for (b2JointEdge* edge = object.body->GetJointList(); edge != nullptr; edge = edge->next)
    {
        b2Joint* joint = edge->joint;
        const b2Vec2 a = f * joint->GetAnchorA();
        const b2Vec2 b = f * joint->GetAnchorB();
        switch (joint->GetType())
        {
            case e_revoluteJoint:
                Graphics_DrawLine(a.x - 2, a.y - 2, a.x + 2, a.y + 2);
                Graphics_DrawLine(a.x - 2, a.y + 2, a.x + 2, a.y - 2);
                break;
            case e_prismaticJoint:
            {
                const b2Vec2 origin = f * object.body->GetPosition();
                Graphics_DrawLine(a.x, a.y, origin.x, origin.y);
                break;
            }
            case e_distanceJoint:
                Graphics_DrawLine(a.x, a.y, b.x, b.y);
                break;
            case e_pulleyJoint:
            {
                const auto* pulley = static_cast<b2PulleyJoint*>(joint);
                const b2Vec2 ga = f * pulley->GetGroundAnchorA();
                const b2Vec2 gb = f * pulley->GetGroundAnchorB();
                if (joint->GetBodyA() == object.body)
                {
                    Graphics_DrawLine(a.x, a.y, ga.x, ga.y);
                }
                else
                {
                    Graphics_DrawLine(b.x, b.y, gb.x, gb.y);
                }
                Graphics_DrawLine(ga.x, ga.y, gb.x, gb.y);
                break;
            }
            default:
                break;
        }
    }
}

PHYSICS_BUILTIN(F_PhysicsDrawDebug)
{
    UNUSED_BUILTIN_ARGS;
    CPhysicsWorld* world = World();
    CPhysicsObject* object = world != nullptr ? BodyOf(self) : nullptr;
    if (object == nullptr)
    {
        return;
    }
    const float f = 1.0f / world->scale;
    const b2Body* body = object->body;
    const b2Vec2 origin = body->GetPosition();
    for (const b2Fixture* fixture = body->GetFixtureList(); fixture != nullptr;
         fixture = fixture->GetNext())
    {
        const b2Shape* shape = fixture->GetShape();
        if (shape->GetType() == b2Shape::e_circle)
        {
            const float r = shape->m_radius;
            Graphics_DrawEllipse((origin.x - r) * f, (origin.y - r) * f, (origin.x + r) * f,
                                 (origin.y + r) * f, 1);
        }
        else if (shape->GetType() == b2Shape::e_polygon)
        {
            const auto* polygon = static_cast<const b2PolygonShape*>(shape);
            for (int32_t i = 0; i < polygon->m_count; ++i)
            {
                const b2Vec2 p = f * b2Mul(body->GetTransform(), polygon->m_vertices[i]);
                const b2Vec2 q = f * b2Mul(body->GetTransform(),
                                           polygon->m_vertices[(i + 1) % polygon->m_count]);
                Graphics_DrawLine(p.x, p.y, q.x, q.y);
            }
        }
    }
    DebugDrawJoints(*object, f);
}

PHYSICS_BUILTIN(F_PhysicsTestOverlap)
{
    UNUSED_BUILTIN_ARGS;
    SetRealResult(result, 0);
    CInstance* instance = SelfOf(self);
    if (BodyOf(self) == nullptr)
    {
        ReportRuntimeError("%s", kNoObject);
        return;
    }
    int32_t target = GetArgInt32(args, 3);
    if (target == kSelectSelf)
    {
        target = instance->id;
    }
    CPhysicsWorld* world = World();
    float v[3];
    if (world == nullptr || !PhysicsRealArgs(args, 0, v))
    {
        return;
    }
    const float x = v[0] * world->scale;
    const float y = v[1] * world->scale;
    const float angle = v[2] * kDegToRad;
    CInstanceIterator it;
    it.Init(target, self, other, false);
    for (CInstance* candidate = it.Current(); candidate != nullptr;
         it.Next(), candidate = it.Current())
    {
        if ((candidate->instanceFlags & (kInstanceDestroyed | kInstanceDeactivated)) == 0 &&
            world->TestOverlap(instance, candidate, x, y, angle))
        {
            SetRealResult(result, 1);
            return;
        }
    }
}

// The material getters and setters: only the physics-object check.
template <float (CPhysicsObject::*Get)(int32_t) const>
PHYSICS_BUILTIN(F_GetMaterial)
{
    UNUSED_BUILTIN_ARGS;
    SetRealResult(result, -1);
    CPhysicsObject* object = BodyOf(self);
    if (object == nullptr)
    {
        ReportRuntimeError("%s", kNoObject);
        return;
    }
    SetRealResult(result, (object->*Get)(GetArgInt32(args, 0)));
}

void SetFrictionAtLeastZero(CPhysicsObject* object, int32_t id, float value)
{
    object->SetFriction(id, std::fmax(0.0f, value));
}
void SetDensityOf(CPhysicsObject* object, int32_t id, float value)
{
    object->SetDensity(id, value);
}
void SetRestitutionOf(CPhysicsObject* object, int32_t id, float value)
{
    object->SetRestitution(id, value);
}

template <void (*Set)(CPhysicsObject*, int32_t, float)>
PHYSICS_BUILTIN(F_SetMaterial)
{
    UNUSED_BUILTIN_ARGS;
    SetRealResult(result, 0);
    CPhysicsObject* object = BodyOf(self);
    if (object == nullptr)
    {
        ReportRuntimeError("%s", kNoObject);
        return;
    }
    float value = 0.0f;
    if (Real(args, 1, &value) && !object->world->World()->IsLocked())
    {
        Set(object, GetArgInt32(args, 0), value);
    }
}

// ------------------------------------------------------------------------------------------------
// Joints
// ------------------------------------------------------------------------------------------------

// -1 self, -2 other, 100000 and up an instance id, any other value an object index whose first
// listed instance is taken.
CInstance* Physics_FindJointInstance(int32_t id, VKObjectBase* self, VKObjectBase* other)
{
    if (id == kSelectSelf)
    {
        return SelfOf(self);
    }
    if (id == kSelectOther)
    {
        return SelfOf(other);
    }
    if (id >= kFirstInstanceId)
    {
        return g_instanceMap.Find(id);
    }
    if (id < 0)
    {
        return nullptr;
    }
    const CGameObject* object = FindGameObject(id);
    if (object == nullptr || object->instances.First() == nullptr)
    {
        return nullptr;
    }
    return object->instances.First()->value;
}

// The creators' first steps: both instances, their bodies, the world. False after the error.
bool JointBodies(VKObjectBase* self, VKObjectBase* other, Args args, const char* missing,
                 CPhysicsObject** a, CPhysicsObject** b, CPhysicsWorld** world)
{
    for (int i = 0; i < 2; ++i)
    {
        const int32_t id = GetArgInt32(args, i);
        CInstance* instance = Physics_FindJointInstance(id, self, other);
        if (instance == nullptr)
        {
            char text[256];
            std::snprintf(text, sizeof text, "Unable to find instance: %d", id);
            ReportRuntimeError("%s", text);
            return false;
        }
        (i == 0 ? *a : *b) = instance->physicsObject;
    }
    *world = CurrentPhysicsWorld();
    if (*a == nullptr || *b == nullptr || (*a)->body == nullptr || (*b)->body == nullptr)
    {
        ReportRuntimeError("%s", *world != nullptr ? missing : kNoWorld);
        return false;
    }
    if (*world == nullptr)
    {
        ReportRuntimeError("%s", kNoWorld);
        return false;
    }
    return true;
}

constexpr const char* kDistanceMissing =
    "physics_joint_distance_create: An instance does not have an associated physics "
    "representation";
constexpr const char* kRopeMissing =
    "physics_rope_distance_create: An instance does not have an associated physics "
    "representation";
constexpr const char* kRevoluteMissing =
    "physics_joint_revolute_create: An instance does not have an associated physics "
    "representation";
constexpr const char* kPrismaticMissing =
    "physics_joint_prismatic_create: An instance does not have an associated physics "
    "representation";
constexpr const char* kPulleyMissing =
    "physics_joint_pulley_create: An instance does not have an associated physics "
    "representation";
constexpr const char* kGearMissing =
    "physics_joint_gear_create: An instance does not have an associated physics "
    "representation";

#define JOINT_PROLOGUE(missing)                                   \
    SetRealResult(result, -1);                                    \
    CPhysicsObject* a = nullptr;                                  \
    CPhysicsObject* b = nullptr;                                  \
    CPhysicsWorld* world = nullptr;                               \
    if (!JointBodies(self, other, args, missing, &a, &b, &world)) \
    {                                                             \
        return;                                                   \
    }

PHYSICS_BUILTIN(F_PhysicsJointDistanceCreate)
{
    (void)argc;
    JOINT_PROLOGUE(kDistanceMissing)
    float v[4];
    if (PhysicsRealArgs(args, 2, v))
    {
        SetRealResult(
            result, world->CreateDistanceJoint(a, b, v[0], v[1], v[2], v[3], GetArgBool(args, 6)));
    }
}

PHYSICS_BUILTIN(F_PhysicsJointRopeCreate)
{
    (void)argc;
    JOINT_PROLOGUE(kRopeMissing)
    float v[5];
    if (PhysicsRealArgs(args, 2, v))
    {
        SetRealResult(result, world->CreateRopeJoint(a, b, v[0], v[1], v[2], v[3], v[4],
                                                     GetArgBool(args, 7)));
    }
}

PHYSICS_BUILTIN(F_PhysicsJointRevoluteCreate)
{
    (void)argc;
    JOINT_PROLOGUE(kRevoluteMissing)
    float p[4];
    float m[2];
    if (PhysicsRealArgs(args, 2, p) && Real(args, 7, &m[0]) && Real(args, 8, &m[1]))
    {
        SetRealResult(
            result, world->CreateRevoluteJoint(a, b, p[0], p[1], p[2] * kDegToRad, p[3] * kDegToRad,
                                               GetArgBool(args, 6), m[0], m[1], GetArgBool(args, 9),
                                               GetArgBool(args, 10)));
    }
}

PHYSICS_BUILTIN(F_PhysicsJointPrismaticCreate)
{
    (void)argc;
    JOINT_PROLOGUE(kPrismaticMissing)
    float p[6];
    float m[2];
    if (PhysicsRealArgs(args, 2, p) && Real(args, 9, &m[0]) && Real(args, 10, &m[1]))
    {
        SetRealResult(result, world->CreatePrismaticJoint(
                                  a, b, p[0], p[1], p[2], p[3], p[4], p[5], GetArgBool(args, 8),
                                  m[0], m[1], GetArgBool(args, 11), GetArgBool(args, 12)));
    }
}

PHYSICS_BUILTIN(F_PhysicsJointPulleyCreate)
{
    (void)argc;
    JOINT_PROLOGUE(kPulleyMissing)
    float v[9];
    if (PhysicsRealArgs(args, 2, v))
    {
        SetRealResult(result, world->CreatePulleyJoint(a, b, v[0], v[1], v[2], v[3], v[4], v[5],
                                                       v[6], v[7], v[8], GetArgBool(args, 11)));
    }
}

PHYSICS_BUILTIN(F_PhysicsJointWheelCreate)
{
    (void)argc;
    JOINT_PROLOGUE(kPulleyMissing)
    float p[4];
    float m[4];
    if (PhysicsRealArgs(args, 2, p) && PhysicsRealArgs(args, 7, m))
    {
        SetRealResult(
            result, world->CreateWheelJoint(a, b, p[0], p[1], p[2], p[3], GetArgBool(args, 6), m[0],
                                            m[1], m[2], m[3], GetArgBool(args, 11)));
    }
}

PHYSICS_BUILTIN(F_PhysicsJointWeldCreate)
{
    (void)argc;
    JOINT_PROLOGUE(kPulleyMissing)
    float v[5];
    if (PhysicsRealArgs(args, 2, v))
    {
        SetRealResult(result, world->CreateWeldJoint(a, b, v[0], v[1], v[2], v[3], v[4],
                                                     GetArgBool(args, 7)));
    }
}

PHYSICS_BUILTIN(F_PhysicsJointFrictionCreate)
{
    (void)argc;
    JOINT_PROLOGUE(kPulleyMissing)
    float v[4];
    if (PhysicsRealArgs(args, 2, v))
    {
        SetRealResult(
            result, world->CreateFrictionJoint(a, b, v[0], v[1], v[2], v[3], GetArgBool(args, 6)));
    }
}

PHYSICS_BUILTIN(F_PhysicsJointGearCreate)
{
    (void)argc;
    SetRealResult(result, -1);
    CPhysicsObject* a = nullptr;
    CPhysicsObject* b = nullptr;
    CPhysicsWorld* world = nullptr;
    for (int i = 0; i < 2; ++i)
    {
        const int32_t id = GetArgInt32(args, i);
        CInstance* instance = Physics_FindJointInstance(id, self, other);
        if (instance == nullptr)
        {
            char text[256];
            std::snprintf(text, sizeof text, "Unable to find instance: %d", id);
            ReportRuntimeError("%s", text);
            return;
        }
        (i == 0 ? a : b) = instance->physicsObject;
    }
    world = CurrentPhysicsWorld();
    if (a == nullptr || b == nullptr || a->body == nullptr || b->body == nullptr)
    {
        ReportRuntimeError("%s", world != nullptr ? kGearMissing : kNoWorld);
        return;
    }
    CPhysicsJoint* joint1 = FindPhysicsJoint(GetArgInt32(args, 2));
    CPhysicsJoint* joint2 = FindPhysicsJoint(GetArgInt32(args, 3));
    if (joint1 == nullptr || joint2 == nullptr)
    {
        ReportRuntimeError("%s", kNoJoint);
        return;
    }
    if (world == nullptr)
    {
        ReportRuntimeError("%s", kNoWorld);
        return;
    }
    float ratio = 0.0f;
    if (Real(args, 4, &ratio))
    {
        SetRealResult(result, world->CreateGearJoint(a, b, joint1, joint2, ratio));
    }
}

CPhysicsJoint* JointArg(Args args)
{
    CPhysicsJoint* joint = FindPhysicsJoint(GetArgInt32(args, 0));
    if (joint == nullptr)
    {
        ReportRuntimeError("%s", kNoJoint);
    }
    return joint;
}

PHYSICS_BUILTIN(F_PhysicsJointEnableMotor)
{
    UNUSED_BUILTIN_ARGS;
    if (CPhysicsJoint* joint = JointArg(args))
    {
        joint->EnableMotor(GetArgBool(args, 1));
    }
}

PHYSICS_BUILTIN(F_PhysicsJointGetValue)
{
    UNUSED_BUILTIN_ARGS;
    SetRealResult(result, 0);
    if (CPhysicsJoint* joint = JointArg(args))
    {
        SetRealResult(result, GetJointValue(joint, GetArgInt32(args, 1), CurrentPhysicsWorld()));
    }
}

PHYSICS_BUILTIN(F_PhysicsJointSetValue)
{
    UNUSED_BUILTIN_ARGS;
    CPhysicsJoint* joint = JointArg(args);
    float value = 0.0f;
    if (joint != nullptr && Real(args, 2, &value))
    {
        SetJointValue(joint, GetArgInt32(args, 1), value);
    }
}

PHYSICS_BUILTIN(F_PhysicsJointDelete)
{
    UNUSED_BUILTIN_ARGS;
    if (CPhysicsWorld* world = World())
    {
        world->DeleteJoint(GetArgInt32(args, 0));
    }
}

// ------------------------------------------------------------------------------------------------
// Registration
// ------------------------------------------------------------------------------------------------

#define ROW(name, function, count) PHYSICS_ROW(name, function, count)

const BuiltinRow kRows[] = {
    ROW("physics_world_create", F_PhysicsWorldCreate, 1),
    ROW("physics_world_gravity", F_PhysicsWorldGravity, 2),
    ROW("physics_world_update_speed", F_PhysicsWorldUpdateSpeed, 1),
    ROW("physics_world_update_iterations", F_PhysicsWorldUpdateIterations, 1),
    ROW("physics_world_draw_debug", F_PhysicsWorldDrawDebug, 1),
    ROW("physics_pause_enable", F_PhysicsPauseEnable, 1),
    ROW("physics_fixture_create", F_PhysicsFixtureCreate, 0),
    ROW("physics_fixture_set_kinematic", F_PhysicsFixtureSetKinematic, 1),
    ROW("physics_fixture_set_awake", F_PhysicsFixtureSetAwake, 2),
    ROW("physics_fixture_set_density", F_FixtureReal<&StoreDensity>, 2),
    ROW("physics_fixture_set_restitution", F_FixtureReal<&StoreRestitution>, 2),
    ROW("physics_fixture_set_friction", F_FixtureReal<&StoreFriction>, 2),
    ROW("physics_fixture_set_collision_group", F_PhysicsFixtureSetCollisionGroup, 2),
    ROW("physics_fixture_set_sensor", F_PhysicsFixtureSetSensor, 2),
    ROW("physics_fixture_set_linear_damping", F_FixtureReal<&StoreLinearDamping>, 2),
    ROW("physics_fixture_set_angular_damping", F_FixtureReal<&StoreAngularDamping>, 2),
    ROW("physics_fixture_set_circle_shape", F_PhysicsFixtureSetCircleShape, 2),
    ROW("physics_fixture_set_box_shape", F_PhysicsFixtureSetBoxShape, 3),
    ROW("physics_fixture_set_edge_shape", F_PhysicsFixtureSetEdgeShape, 5),
    ROW("physics_fixture_set_polygon_shape", F_PhysicsFixtureSetPolygonShape, 1),
    ROW("physics_fixture_set_chain_shape", F_PhysicsFixtureSetChainShape, 2),
    ROW("physics_fixture_add_point", F_PhysicsFixtureAddPoint, 3),
    ROW("physics_fixture_bind", F_PhysicsFixtureBind, 2),
    ROW("physics_fixture_bind_ext", F_PhysicsFixtureBindExt, 4),
    ROW("physics_fixture_delete", F_PhysicsFixtureDelete, 1),
    ROW("physics_apply_force", F_ApplyAtPoint<&CPhysicsObject::ApplyForce>, 4),
    ROW("physics_apply_impulse", F_ApplyAtPoint<&CPhysicsObject::ApplyImpulse>, 4),
    ROW("physics_apply_angular_impulse", F_PhysicsApplyAngularImpulse, 1),
    ROW("physics_apply_local_force", F_ApplyAtPoint<&CPhysicsObject::ApplyLocalForce>, 4),
    ROW("physics_apply_local_impulse", F_ApplyAtPoint<&CPhysicsObject::ApplyLocalImpulse>, 4),
    ROW("physics_apply_torque", F_PhysicsApplyTorque, 1),
    ROW("physics_mass_properties", F_PhysicsMassProperties, 4),
    ROW("physics_draw_debug", F_PhysicsDrawDebug, 0),
    ROW("physics_test_overlap", F_PhysicsTestOverlap, 4),
    ROW("physics_remove_fixture", F_PhysicsRemoveFixture, 2),
    ROW("physics_get_friction", F_GetMaterial<&CPhysicsObject::GetFriction>, 1),
    ROW("physics_get_density", F_GetMaterial<&CPhysicsObject::GetDensity>, 1),
    ROW("physics_get_restitution", F_GetMaterial<&CPhysicsObject::GetRestitution>, 1),
    ROW("physics_set_friction", F_SetMaterial<&SetFrictionAtLeastZero>, 2),
    ROW("physics_set_density", F_SetMaterial<&SetDensityOf>, 2),
    ROW("physics_set_restitution", F_SetMaterial<&SetRestitutionOf>, 2),
    ROW("physics_joint_distance_create", F_PhysicsJointDistanceCreate, 7),
    ROW("physics_joint_rope_create", F_PhysicsJointRopeCreate, 8),
    ROW("physics_joint_revolute_create", F_PhysicsJointRevoluteCreate, 11),
    ROW("physics_joint_prismatic_create", F_PhysicsJointPrismaticCreate, 13),
    ROW("physics_joint_pulley_create", F_PhysicsJointPulleyCreate, 12),
    ROW("physics_joint_wheel_create", F_PhysicsJointWheelCreate, 12),
    ROW("physics_joint_gear_create", F_PhysicsJointGearCreate, 5),
    ROW("physics_joint_weld_create", F_PhysicsJointWeldCreate, 8),
    ROW("physics_joint_friction_create", F_PhysicsJointFrictionCreate, 7),
    ROW("physics_joint_enable_motor", F_PhysicsJointEnableMotor, 2),
    ROW("physics_joint_get_value", F_PhysicsJointGetValue, 2),
    ROW("physics_joint_set_value", F_PhysicsJointSetValue, 3),
    ROW("physics_joint_delete", F_PhysicsJointDelete, 1),
};

}  // namespace

std::span<const BuiltinRow> PhysicsFunctionRows()
{
    static const std::vector<BuiltinRow> rows = [] {
        std::vector<BuiltinRow> all(std::begin(kRows), std::end(kRows));
        const std::span<const BuiltinRow> particles = PhysicsParticleRows();
        all.insert(all.end(), particles.begin(), particles.end());
        return all;
    }();
    return rows;
}

void InitPhysicsFunctions()
{
    RegisterBuiltinRows(PhysicsFunctionRows());
}

}  // namespace runner
