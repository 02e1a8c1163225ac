// The joint creators of CPhysicsWorld. The library's joints of this version keep springs as
// stiffness and damping, so the records keep the frequency and damping ratio scripts gave; a
// rope is a distance joint that only holds its bodies within its maximum length.
#include "Files/Physics/PhysicsJoint.h"
#include "Files/Physics/PhysicsWorld_Class.h"

#include <cmath>
#include <initializer_list>

namespace runner
{

namespace
{

// One NaN or infinity among the values refuses the whole creation, so it never reaches the solver,
// where it would spread to the bodies' positions.
bool Finite(std::initializer_list<float> values)
{
    for (float v : values)
    {
        if (!std::isfinite(v))
        {
            return false;
        }
    }
    return true;
}

// Both bodies exist, differ and belong to this world's library world.
bool Joinable(const CPhysicsWorld* world, const CPhysicsObject* a, const CPhysicsObject* b)
{
    // The null tests come first because the later ones read through both bodies. A world is locked
    // while it steps, and the library makes no joints then, so a creator called from inside a step
    // gets -1 before it has changed anything.
    return a != nullptr && b != nullptr && a->body != nullptr && b->body != nullptr &&
           a->body != b->body && a->body->GetWorld() == world->World() &&
           b->body->GetWorld() == world->World() && !world->World()->IsLocked();
}

// A sleeping body isn't simulated, so the new joint would not pull on it until something else woke
// it. Both bodies are read unchecked here, so Joinable must have passed first.
void Wake(CPhysicsObject* a, CPhysicsObject* b)
{
    a->body->SetAwake(true);
    b->body->SetAwake(true);
}

// Common end of every creator: gives the new joint's id, or -1 when the world refuses it. Joints
// without a spring leave frequency and dampingRatio at 0. The record has to carry the spring
// values because the definition holds only the stiffness and damping computed from them.
int32_t Register(CPhysicsWorld* world, const b2JointDef& def, float frequency = 0.0f,
                 float dampingRatio = 0.0f, bool rope = false)
{
    CPhysicsJoint* record = RegisterPhysicsJoint(world, def);
    if (record == nullptr)
    {
        return -1;
    }
    record->frequency = frequency;
    record->dampingRatio = dampingRatio;
    record->rope = rope;
    return record->id;
}

}  // namespace

// Anchors come in room units and are multiplied by scale to get library units: with a scale of
// 0.1, an anchor at x = 50 goes in as 5. Initialize then takes the length from the distance
// between the two anchors as they are now.
int32_t CPhysicsWorld::CreateDistanceJoint(CPhysicsObject* a, CPhysicsObject* b, float ax, float ay,
                                           float bx, float by, bool collide)
{
    if (!Joinable(this, a, b) || !Finite({ax, ay, bx, by}))
    {
        return -1;
    }
    Wake(a, b);
    b2DistanceJointDef def;
    def.Initialize(a->body, b->body, b2Vec2(ax * scale, ay * scale),
                   b2Vec2(bx * scale, by * scale));
    // Rigid: the bodies keep the distance between the anchors.
    def.minLength = def.length;
    def.maxLength = def.length;
    // With equal minimum and maximum lengths the library solves a rigid constraint, so no spring
    // is wanted.
    def.stiffness = 0.0f;
    def.damping = 0.0f;
    def.collideConnected = collide;
    return Register(this, def);
}

int32_t CPhysicsWorld::CreateFrictionJoint(CPhysicsObject* a, CPhysicsObject* b, float x, float y,
                                           float maxForce, float maxTorque, bool collide)
{
    if (!Joinable(this, a, b) || !Finite({x, y, maxForce, maxTorque}))
    {
        return -1;
    }
    Wake(a, b);
    b2FrictionJointDef def;
    def.Initialize(a->body, b->body, b2Vec2(x * scale, y * scale));
    // Only the anchor is scaled; the force and torque limits go in as given, in library units.
    def.maxForce = maxForce;
    def.maxTorque = maxTorque;
    def.collideConnected = collide;
    return Register(this, def);
}

// Couples the motion of two existing joints by ratio. The library's gear holds on to both joints,
// so neither may be destroyed while the gear still exists.
int32_t CPhysicsWorld::CreateGearJoint(CPhysicsObject* a, CPhysicsObject* b, CPhysicsJoint* joint1,
                                       CPhysicsJoint* joint2, float ratio)
{
    // The library gears only revolute and prismatic joints. This test also covers null records, so
    // it must run before the condition below reads world and joint from them.
    auto geared = [](const CPhysicsJoint* j) {
        return j != nullptr && j->joint != nullptr &&
               (j->joint->GetType() == e_revoluteJoint || j->joint->GetType() == e_prismaticJoint);
    };
    // The library joins the second bodies of the two joints, so they must differ.
    if (!geared(joint1) || !geared(joint2) || !Joinable(this, a, b) || !Finite({ratio}) ||
        joint1->world != this || joint2->world != this ||
        joint1->joint->GetBodyB() == joint2->joint->GetBodyB())
    {
        return -1;
    }
    Wake(a, b);
    b2GearJointDef def;
    def.bodyA = a->body;
    def.bodyB = b->body;
    def.joint1 = joint1->joint;
    def.joint2 = joint2->joint;
    def.ratio = ratio;
    def.collideConnected = false;
    return Register(this, def);
}

int32_t CPhysicsWorld::CreatePrismaticJoint(CPhysicsObject* a, CPhysicsObject* b, float x, float y,
                                            float axisX, float axisY, float lower, float upper,
                                            bool limit, float maxMotorForce, float motorSpeed,
                                            bool motor, bool collide)
{
    // The library normalises the axis, which a vector of almost no length can't survive, so its
    // squared length is held against the squared epsilon. Crossed limits are refused even when
    // limit is false, since the limit could be switched on later; equal limits pass.
    if (!Joinable(this, a, b) ||
        !Finite({x, y, axisX, axisY, lower, upper, maxMotorForce, motorSpeed}) ||
        axisX * axisX + axisY * axisY <= b2_epsilon * b2_epsilon || lower > upper)
    {
        return -1;
    }
    Wake(a, b);
    b2PrismaticJointDef def;
    def.Initialize(a->body, b->body, b2Vec2(x * scale, y * scale), b2Vec2(axisX, axisY));
    // Translations are lengths and so are scaled: with a scale of 0.1, limits of -20 and 50 become
    // -2 and 5. The axis is only a direction and the motor values go in as given.
    def.lowerTranslation = lower * scale;
    def.upperTranslation = upper * scale;
    def.enableLimit = limit;
    def.maxMotorForce = maxMotorForce;
    def.motorSpeed = motorSpeed;
    def.enableMotor = motor;
    def.collideConnected = collide;
    return Register(this, def);
}

int32_t CPhysicsWorld::CreatePulleyJoint(CPhysicsObject* a, CPhysicsObject* b, float groundAX,
                                         float groundAY, float groundBX, float groundBY,
                                         float localAX, float localAY, float localBX, float localBY,
                                         float ratio, bool collide)
{
    if (!Joinable(this, a, b) ||
        !Finite(
            {groundAX, groundAY, groundBX, groundBY, localAX, localAY, localBX, localBY, ratio}) ||
        !(ratio > b2_epsilon))
    {
        return -1;
    }
    // The ground points are in room units and get scaled. The body anchors are already in library
    // units, relative to each body, so they are only taken through the body's transform, because
    // Initialize expects world points.
    const b2Vec2 groundA(groundAX * scale, groundAY * scale);
    const b2Vec2 groundB(groundBX * scale, groundBY * scale);
    const b2Vec2 anchorA = b2Mul(a->body->GetTransform(), b2Vec2(localAX, localAY));
    const b2Vec2 anchorB = b2Mul(b->body->GetTransform(), b2Vec2(localBX, localBY));
    // The library divides by both rope lengths.
    if (b2DistanceSquared(anchorA, groundA) <= b2_linearSlop * b2_linearSlop ||
        b2DistanceSquared(anchorB, groundB) <= b2_linearSlop * b2_linearSlop)
    {
        return -1;
    }
    // Woken only after the rope length test, so a refused pulley leaves sleeping bodies asleep.
    Wake(a, b);
    b2PulleyJointDef def;
    def.Initialize(a->body, b->body, groundA, groundB, anchorA, anchorB, ratio);
    def.collideConnected = collide;
    return Register(this, def);
}

int32_t CPhysicsWorld::CreateRevoluteJoint(CPhysicsObject* a, CPhysicsObject* b, float x, float y,
                                           float lower, float upper, bool limit,
                                           float maxMotorTorque, float motorSpeed, bool motor,
                                           bool collide)
{
    if (!Joinable(this, a, b) || !Finite({x, y, lower, upper, maxMotorTorque, motorSpeed}) ||
        lower > upper)
    {
        return -1;
    }
    Wake(a, b);
    b2RevoluteJointDef def;
    def.Initialize(a->body, b->body, b2Vec2(x * scale, y * scale));
    // Angles have no scale to apply. The library reads limits in radians and motor speed in
    // radians per second, so callers must pass them in those units.
    def.lowerAngle = lower;
    def.upperAngle = upper;
    def.enableLimit = limit;
    def.maxMotorTorque = maxMotorTorque;
    def.motorSpeed = motorSpeed;
    def.enableMotor = motor;
    def.collideConnected = collide;
    return Register(this, def);
}

int32_t CPhysicsWorld::CreateRopeJoint(CPhysicsObject* a, CPhysicsObject* b, float ax, float ay,
                                       float bx, float by, float maxLength, bool collide)
{
    if (!Joinable(this, a, b) || !Finite({ax, ay, bx, by, maxLength}))
    {
        return -1;
    }
    Wake(a, b);
    b2DistanceJointDef def;
    def.bodyA = a->body;
    def.bodyB = b->body;
    // Filled in by hand rather than with Initialize, which would set the length from the present
    // distance instead of maxLength. The inverse body transform turns each scaled room point into
    // a point relative to its body.
    def.localAnchorA = b2MulT(a->body->GetTransform(), b2Vec2(ax * scale, ay * scale));
    def.localAnchorB = b2MulT(b->body->GetTransform(), b2Vec2(bx * scale, by * scale));
    // A zero or negative maxLength becomes the library's smallest useful length. With a scale of
    // 0.1, a maxLength of 120 gives 12, and 0 gives b2_linearSlop.
    const float length = std::fmax(maxLength * scale, b2_linearSlop);
    def.length = length;
    // A zero minimum lets the bodies move together freely, and zero stiffness adds no spring
    // between the two limits, so the joint acts only when the rope is taut.
    def.minLength = 0.0f;
    def.maxLength = length;
    def.stiffness = 0.0f;
    def.damping = 0.0f;
    def.collideConnected = collide;
    // The library type is the same as for a rigid distance joint, so only this flag tells a rope
    // apart later.
    return Register(this, def, 0.0f, 0.0f, true);
}

int32_t CPhysicsWorld::CreateWeldJoint(CPhysicsObject* a, CPhysicsObject* b, float x, float y,
                                       float referenceDegrees, float frequency, float dampingRatio,
                                       bool collide)
{
    if (!Joinable(this, a, b) || !Finite({x, y, referenceDegrees, frequency, dampingRatio}))
    {
        return -1;
    }
    Wake(a, b);
    b2WeldJointDef def;
    def.Initialize(a->body, b->body, b2Vec2(x * scale, y * scale));
    // Must follow Initialize, which sets the angle from the bodies' current rotation. Degrees
    // become radians with the sign turned: 90 gives about -1.5708.
    def.referenceAngle = -(referenceDegrees * 3.1415927f / 180.0f);
    // Works out stiffness and damping from the bodies' rotational inertia at this moment. A
    // frequency of 0 gives zero stiffness, which the library treats as a rigid weld.
    b2AngularStiffness(def.stiffness, def.damping, frequency, dampingRatio, a->body, b->body);
    def.collideConnected = collide;
    return Register(this, def, frequency, dampingRatio);
}

int32_t CPhysicsWorld::CreateWheelJoint(CPhysicsObject* a, CPhysicsObject* b, float x, float y,
                                        float axisX, float axisY, bool motor, float maxMotorTorque,
                                        float motorSpeed, float frequency, float dampingRatio,
                                        bool collide)
{
    if (!Joinable(this, a, b) ||
        !Finite({x, y, axisX, axisY, maxMotorTorque, motorSpeed, frequency, dampingRatio}) ||
        axisX * axisX + axisY * axisY <= b2_epsilon * b2_epsilon)
    {
        return -1;
    }
    Wake(a, b);
    b2WheelJointDef def;
    def.Initialize(a->body, b->body, b2Vec2(x * scale, y * scale), b2Vec2(axisX, axisY));
    def.enableMotor = motor;
    def.maxMotorTorque = maxMotorTorque;
    def.motorSpeed = motorSpeed;
    // The suspension moves along a line, so its spring is derived from the bodies' masses, not
    // from their inertia as in the weld joint. The masses are those at creation time.
    b2LinearStiffness(def.stiffness, def.damping, frequency, dampingRatio, a->body, b->body);
    def.collideConnected = collide;
    return Register(this, def, frequency, dampingRatio);
}

bool CPhysicsWorld::DeleteJoint(int32_t id)
{
    return DeletePhysicsJoint(this, id);
}

}  // namespace runner
