/*
 * Creates and deletes joints and gives access to their settings by number. A library joint is
 * paired with a record that holds its id, its world and what the library does not keep: the rope
 * mark, the spring frequency and the damping ratio. Reads and writes go through a kind check
 * before the joint is cast to its concrete class, so a value that does not fit the kind reads as 0
 * and is ignored on writing. Changes to the spring pair are stored in the record first and then
 * turned into the library's stiffness and damping.
 */
#include "Files/Physics/PhysicsJoint.h"

#include "Files/Physics/PhysicsWorld_Class.h"

#include <cfloat>
#include <cmath>
#include <memory>

namespace runner
{

CPhysicsJoint* RegisterPhysicsJoint(CPhysicsWorld* world, const b2JointDef& def)
{
    // The library cannot create joints during a step, so callers must be ready for a null result.
    if (world->World()->IsLocked())
    {
        return nullptr;
    }
    auto record = std::make_unique<CPhysicsJoint>();
    record->world = world;
    record->joint = world->World()->CreateJoint(&def);
    // The joint list takes over the record. Just the world and the joint are filled in here; the
    // rope mark and the spring values are left to the caller.
    return PhysicsJoints_Add(std::move(record));
}

// False means that no record has the id, which is also the answer when an id is deleted twice.
bool DeletePhysicsJoint(CPhysicsWorld* world, int32_t id)
{
    CPhysicsJoint* record = FindPhysicsJoint(id);
    if (record == nullptr)
    {
        return false;
    }
    // The joint is destroyed in the world that made it, whichever world the caller names.
    CPhysicsWorld* owner = record->world != nullptr ? record->world : world;
    if (owner != nullptr && record->joint != nullptr)
    {
        // The library joint goes before the record, because the record holds the pointer needed to
        // destroy it.
        owner->World()->DestroyJoint(record->joint);
    }
    return PhysicsJoints_Remove(id);
}

// Has to run before the body is destroyed: the library deletes a body's joints along with it,
// which would leave records pointing at freed joints.
void PhysicsJoints_DeleteOnBody(CPhysicsWorld* world, b2Body* body)
{
    b2JointEdge* edge = body->GetJointList();
    while (edge != nullptr)
    {
        // The edge is stored inside the joint, so the next one must be read before the joint is
        // destroyed.
        b2JointEdge* next = edge->next;
        if (CPhysicsJoint* record = FindPhysicsJointByJoint(edge->joint))
        {
            DeletePhysicsJoint(world, record->id);
        }
        else
        {
            // A joint without a record is known to the library alone and is destroyed there
            // directly.
            world->World()->DestroyJoint(edge->joint);
        }
        edge = next;
    }
}

namespace
{

// The kinds of the value table; a rope is its own kind although the library makes it a
// distance joint.
constexpr int32_t kRopeKind = 10;

int32_t Kind(const CPhysicsJoint* record)
{
    // The rope mark is tested first, so a rope never counts as a distance joint: its length (15)
    // reads as 0, and ApplySpring leaves it alone. Its maximum length has a value of its own, 22.
    return record->rope ? kRopeKind : static_cast<int32_t>(record->joint->GetType());
}

// The scale and update speed of the room's world; 1 and 0 without one.
float RoomScale(const CPhysicsWorld* world)
{
    return world != nullptr ? world->scale : 1.0f;
}

float InverseStep(const CPhysicsWorld* world)
{
    // The result 0 makes reaction forces and motor torques read as 0, since the library multiplies
    // its stored impulse by this factor.
    return world != nullptr ? 1.0f / static_cast<float>(world->updateSpeed) : 0.0f;
}

// A distance joint with a frequency is a spring about its rest length; without one it keeps
// its length exactly.
void ApplyDistanceSpring(CPhysicsJoint* record)
{
    auto* joint = static_cast<b2DistanceJoint*>(record->joint);
    const float length = joint->GetLength();
    // The library clamps the minimum to the current maximum, so the maximum is opened first. Going
    // from 2 m to 5 m, the minimum would otherwise stop at 2.
    joint->SetMaxLength(FLT_MAX);
    if (record->frequency > 0.0f)
    {
        float stiffness = 0.0f;
        float damping = 0.0f;
        // Worked out from the two bodies' present masses. A 1 kg body on a static one at 1 Hz with
        // ratio 0.5 gets a stiffness of about 39.5 and a damping of about 6.3. A later change of
        // mass is not followed until the spring is applied again.
        b2LinearStiffness(stiffness, damping, record->frequency, record->dampingRatio,
                          joint->GetBodyA(), joint->GetBodyB());
        joint->SetMinLength(0.0f);
        joint->SetStiffness(stiffness);
        joint->SetDamping(damping);
    }
    else
    {
        // With minimum and maximum equal the library solves the joint as rigid. The order matters
        // here too: the library does not let the maximum go below the current minimum, so the
        // minimum is set first.
        joint->SetMinLength(length);
        joint->SetMaxLength(length);
        joint->SetStiffness(0.0f);
        joint->SetDamping(0.0f);
    }
}

// Brings the library joint in line with the record's frequency and damping ratio; call it after
// changing either. Kinds without a spring are left as they are.
void ApplySpring(CPhysicsJoint* record)
{
    b2Joint* joint = record->joint;
    float stiffness = 0.0f;
    float damping = 0.0f;
    switch (Kind(record))
    {
        case e_distanceJoint:
            ApplyDistanceSpring(record);
            break;
        case e_wheelJoint:
            b2LinearStiffness(stiffness, damping, record->frequency, record->dampingRatio,
                              joint->GetBodyA(), joint->GetBodyB());
            static_cast<b2WheelJoint*>(joint)->SetStiffness(stiffness);
            static_cast<b2WheelJoint*>(joint)->SetDamping(damping);
            break;
        case e_weldJoint:
            // A weld's spring works against relative rotation, so its stiffness comes from the
            // bodies' inertias and not from their masses.
            b2AngularStiffness(stiffness, damping, record->frequency, record->dampingRatio,
                               joint->GetBodyA(), joint->GetBodyB());
            static_cast<b2WeldJoint*>(joint)->SetStiffness(stiffness);
            static_cast<b2WeldJoint*>(joint)->SetDamping(damping);
            break;
        default:
            break;
    }
}

// The library keeps angles in radians, while the limits (19 and 20) are given in degrees: 90
// becomes about 1.5708.
constexpr float kRadToDeg = 180.0f / 3.1415927f;
constexpr float kDegToRad = 3.1415927f / 180.0f;

}  // namespace

// Looks the value up by number. A missing joint, an unknown number and a value foreign to the
// joint's kind all give 0, which cannot be told from a true 0. Lengths and positions are divided
// by the scale of the room's world, not the joint's own: an anchor at 3.2 m reads as 32 at a scale
// of 0.1.
float GetJointValue(const CPhysicsJoint* record, int32_t valueId, const CPhysicsWorld* roomWorld)
{
    if (record == nullptr || record->joint == nullptr)
    {
        return 0.0f;
    }
    const b2Joint* joint = record->joint;
    const int32_t kind = Kind(record);
    const float scale = RoomScale(roomWorld);
    const float roomStep = InverseStep(roomWorld);
    // Motor torque and force (9 and 13) use the world the joint lives in; reaction force and
    // torque (4 to 6) use the room's.
    const float ownStep = InverseStep(record->world);
    switch (valueId)
    {
        case 0:
            return joint->GetAnchorA().x / scale;
        case 1:
            return joint->GetAnchorA().y / scale;
        case 2:
            return joint->GetAnchorB().x / scale;
        case 3:
            return joint->GetAnchorB().y / scale;
        case 4:
            return joint->GetReactionForce(roomStep).x;
        case 5:
            return joint->GetReactionForce(roomStep).y;
        case 6:
            return joint->GetReactionTorque(roomStep);
        case 7:
            if (kind == e_revoluteJoint)
                return static_cast<const b2RevoluteJoint*>(joint)->GetMotorSpeed();
            if (kind == e_prismaticJoint)
                return static_cast<const b2PrismaticJoint*>(joint)->GetMotorSpeed();
            if (kind == e_wheelJoint)
                return static_cast<const b2WheelJoint*>(joint)->GetMotorSpeed();
            return 0.0f;
        // The joint angle or, for a weld, the reference angle, in the library's radians, unlike
        // the limits in 19 and 20.
        case 8:
            if (kind == e_revoluteJoint)
                return static_cast<const b2RevoluteJoint*>(joint)->GetJointAngle();
            if (kind == e_weldJoint)
                return static_cast<const b2WeldJoint*>(joint)->GetReferenceAngle();
            return 0.0f;
        case 9:
            if (kind == e_revoluteJoint)
                return static_cast<const b2RevoluteJoint*>(joint)->GetMotorTorque(ownStep);
            if (kind == e_wheelJoint)
                return static_cast<const b2WheelJoint*>(joint)->GetMotorTorque(ownStep);
            return 0.0f;
        case 10:
            if (kind == e_revoluteJoint)
                return static_cast<const b2RevoluteJoint*>(joint)->GetMaxMotorTorque();
            if (kind == e_wheelJoint)
                return static_cast<const b2WheelJoint*>(joint)->GetMaxMotorTorque();
            return 0.0f;
        case 11:
            if (kind == e_prismaticJoint)
                return static_cast<const b2PrismaticJoint*>(joint)->GetJointTranslation() / scale;
            if (kind == e_wheelJoint)
                return static_cast<const b2WheelJoint*>(joint)->GetJointTranslation() / scale;
            return 0.0f;
        // Speeds are passed on as the library gives them, without dividing by the scale.
        case 12:
            if (kind == e_prismaticJoint)
                return static_cast<const b2PrismaticJoint*>(joint)->GetJointSpeed();
            if (kind == e_wheelJoint)
                return static_cast<const b2WheelJoint*>(joint)->GetJointLinearSpeed();
            return 0.0f;
        case 13:
            return kind == e_prismaticJoint
                       ? static_cast<const b2PrismaticJoint*>(joint)->GetMotorForce(ownStep)
                       : 0.0f;
        case 14:
            return kind == e_prismaticJoint
                       ? static_cast<const b2PrismaticJoint*>(joint)->GetMaxMotorForce()
                       : 0.0f;
        case 15:
            if (kind == e_distanceJoint)
                return static_cast<const b2DistanceJoint*>(joint)->GetLength() / scale;
            if (kind == e_pulleyJoint)
                return static_cast<const b2PulleyJoint*>(joint)->GetLengthA() / scale;
            return 0.0f;
        case 16:
            return kind == e_pulleyJoint
                       ? static_cast<const b2PulleyJoint*>(joint)->GetLengthB() / scale
                       : 0.0f;
        // Read from the record, because the joint holds just the stiffness and damping derived
        // from the pair.
        case 17:
            return kind == e_distanceJoint || kind == e_wheelJoint || kind == e_weldJoint
                       ? record->dampingRatio
                       : 0.0f;
        case 18:
            return kind == e_distanceJoint || kind == e_wheelJoint || kind == e_weldJoint
                       ? record->frequency
                       : 0.0f;
        case 19:
            return kind == e_revoluteJoint
                       ? static_cast<const b2RevoluteJoint*>(joint)->GetLowerLimit() * kRadToDeg
                       : 0.0f;
        case 20:
            return kind == e_revoluteJoint
                       ? static_cast<const b2RevoluteJoint*>(joint)->GetUpperLimit() * kRadToDeg
                       : 0.0f;
        case 21:
            return kind == e_revoluteJoint &&
                           static_cast<const b2RevoluteJoint*>(joint)->IsLimitEnabled()
                       ? 1.0f
                       : 0.0f;
        case 22:
            return kind == kRopeKind
                       ? static_cast<const b2DistanceJoint*>(joint)->GetMaxLength() / scale
                       : 0.0f;
        case 23:
            return kind == e_frictionJoint
                       ? static_cast<const b2FrictionJoint*>(joint)->GetMaxTorque()
                       : 0.0f;
        case 24:
            return kind == e_frictionJoint
                       ? static_cast<const b2FrictionJoint*>(joint)->GetMaxForce()
                       : 0.0f;
        default:
            return 0.0f;
    }
}

// Writes one value by number. Positions, reactions and measured motions have no case here, so
// writing them does nothing. A write during a world step is dropped without a message.
void SetJointValue(CPhysicsJoint* record, int32_t valueId, float value)
{
    // A value that is not a number would reach the solver unchecked.
    if (record == nullptr || record->joint == nullptr || !std::isfinite(value) ||
        (record->world != nullptr && record->world->World()->IsLocked()))
    {
        return;
    }
    b2Joint* joint = record->joint;
    const int32_t kind = Kind(record);
    switch (valueId)
    {
        case 7:
            // Tested ahead of the wake-up, so a write that does not apply leaves sleeping bodies
            // asleep.
            if (kind != e_revoluteJoint && kind != e_prismaticJoint && kind != e_wheelJoint)
            {
                return;
            }
            // Sleeping bodies are not simulated, so a new motor speed would show no effect until
            // something else woke them.
            joint->GetBodyA()->SetAwake(true);
            joint->GetBodyB()->SetAwake(true);
            if (kind == e_revoluteJoint)
                static_cast<b2RevoluteJoint*>(joint)->SetMotorSpeed(value);
            else if (kind == e_prismaticJoint)
                static_cast<b2PrismaticJoint*>(joint)->SetMotorSpeed(value);
            else
                static_cast<b2WheelJoint*>(joint)->SetMotorSpeed(value);
            return;
        case 10:
            if (kind == e_revoluteJoint)
                static_cast<b2RevoluteJoint*>(joint)->SetMaxMotorTorque(value);
            else if (kind == e_wheelJoint)
                static_cast<b2WheelJoint*>(joint)->SetMaxMotorTorque(value);
            return;
        case 14:
            if (kind == e_prismaticJoint)
                static_cast<b2PrismaticJoint*>(joint)->SetMaxMotorForce(value);
            return;
        case 15:
            if (kind == e_distanceJoint)
            {
                static_cast<b2DistanceJoint*>(joint)->SetLength(value);
                // A rigid joint has its minimum and maximum pinned to the old length, so a new
                // rest length takes hold once both are set again.
                ApplyDistanceSpring(record);
            }
            return;
        case 17:
        case 18:
            if (kind == e_distanceJoint || kind == e_wheelJoint || kind == e_weldJoint)
            {
                (valueId == 17 ? record->dampingRatio : record->frequency) = value;
                ApplySpring(record);
            }
            return;
        case 19:
        case 20:
            if (kind == e_revoluteJoint)
            {
                auto* revolute = static_cast<b2RevoluteJoint*>(joint);
                // The limit not being written keeps its current value. With limits 0 and 45
                // degrees, a lower limit of 90 gives 1.571 > 0.785 and is dropped, so moving the
                // range to 90..120 means setting the upper limit first.
                const float lower = valueId == 19 ? value * kDegToRad : revolute->GetLowerLimit();
                const float upper = valueId == 20 ? value * kDegToRad : revolute->GetUpperLimit();
                // The library demands lower <= upper; a crossing limit is not taken.
                if (lower <= upper)
                {
                    revolute->SetLimits(lower, upper);
                }
            }
            return;
        case 21:
            // Halfway between the 0 and 1 that reading this value gives.
            if (kind == e_revoluteJoint)
                static_cast<b2RevoluteJoint*>(joint)->EnableLimit(value > 0.5f);
            return;
        case 22:
            if (kind == kRopeKind)
                static_cast<b2DistanceJoint*>(joint)->SetMaxLength(value);
            return;
        case 23:
            // The library asserts that friction limits are not negative, so a negative value is
            // ignored and the old limit stays.
            if (kind == e_frictionJoint && value >= 0.0f)
                static_cast<b2FrictionJoint*>(joint)->SetMaxTorque(value);
            return;
        case 24:
            if (kind == e_frictionJoint && value >= 0.0f)
                static_cast<b2FrictionJoint*>(joint)->SetMaxForce(value);
            return;
        default:
            return;
    }
}

}  // namespace runner
