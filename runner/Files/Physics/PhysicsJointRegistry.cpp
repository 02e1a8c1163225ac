/*
 * Keeps the joint records in one program-wide map that owns them, keyed by id. PhysicsJoints_Add
 * hands out the id, and the plain pointers that it and the finders return stay good until that
 * record is erased. Erasing frees the record alone, so the library joint has to be destroyed
 * separately or along with its world.
 */
#include "Files/Physics/PhysicsJointRegistry.h"

#include <map>
#include <memory>

namespace runner
{

namespace
{

// By id; the map keeps the records in id order. Never destroyed: a world freed during program
// exit still forgets its records here (PhysicsJoints_FreeAll frees them at shutdown).
std::map<int32_t, std::unique_ptr<CPhysicsJoint>>& Registry()
{
    static auto* registry = new std::map<int32_t, std::unique_ptr<CPhysicsJoint>>();
    return *registry;
}
int32_t g_lastJointId = 0;

}  // namespace

CPhysicsJoint* PhysicsJoints_Add(std::unique_ptr<CPhysicsJoint> record)
{
    record->id = ++g_lastJointId;
    // Taken before the move below, which leaves record empty.
    CPhysicsJoint* raw = record.get();
    Registry()[raw->id] = std::move(record);
    return raw;
}

CPhysicsJoint* FindPhysicsJoint(int32_t id)
{
    auto it = Registry().find(id);
    return it != Registry().end() ? it->second.get() : nullptr;
}

// The map is keyed by id, so this walks the records one by one.
CPhysicsJoint* FindPhysicsJointByJoint(const b2Joint* joint)
{
    for (auto& [id, record] : Registry())
    {
        if (record->joint == joint)
        {
            return record.get();
        }
    }
    return nullptr;
}

bool PhysicsJoints_Remove(int32_t id)
{
    return Registry().erase(id) != 0;
}

void PhysicsJoints_ForgetWorld(const CPhysicsWorld* world)
{
    auto& registry = Registry();
    for (auto it = registry.begin(); it != registry.end();)
    {
        if (it->second->world == world)
        {
            // Erasing invalidates the iterator, so the loop goes on from the one erase returns.
            it = registry.erase(it);
        }
        else
        {
            ++it;
        }
    }
}

void PhysicsJoints_FreeAll()
{
    Registry().clear();
}

void CPhysicsJoint::EnableMotor(bool on)
{
    // The record must still have its library joint. Joint types without a motor here are left
    // alone, and their bodies are not woken.
    switch (joint->GetType())
    {
        case e_revoluteJoint:
            joint->GetBodyA()->SetAwake(true);
            joint->GetBodyB()->SetAwake(true);
            static_cast<b2RevoluteJoint*>(joint)->EnableMotor(on);
            break;
        case e_prismaticJoint:
            joint->GetBodyA()->SetAwake(true);
            joint->GetBodyB()->SetAwake(true);
            static_cast<b2PrismaticJoint*>(joint)->EnableMotor(on);
            break;
        case e_wheelJoint:
            joint->GetBodyA()->SetAwake(true);
            joint->GetBodyB()->SetAwake(true);
            static_cast<b2WheelJoint*>(joint)->EnableMotor(on);
            break;
        default:
            break;
    }
}

}  // namespace runner
