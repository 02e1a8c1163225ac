// The particle tests' world: empty particle tables, a seeded generator and, for the layered
// cases, a current room of layers.
#pragma once

#include "Files/Layer/RoomLayers.h"
#include "Files/Particle/ParticleRoomHooks.h"
#include "Files/Particle/Particle_Main.h"
#include "Files/Room/CGameRoom.h"
#include "Files/Room/RoomParticleHooks.h"
#include "Files/Run/GameHeader.h"
#include "Platform/Random.h"

#include <gtest/gtest.h>

#include <memory>

namespace particletest
{

class ParticleWorld : public testing::Test
{
protected:
    void SetUp() override
    {
        runner::Particle_ResetTables();
        runner::Random_SetSeed(1234);
    }
    void TearDown() override
    {
        runner::Particle_ResetTables();
        if (room_ != nullptr)
        {
            runner::RoomLayers_ClearRoom(room_.get());
            room_.reset();
        }
        runner::g_runningRoom = nullptr;
        runner::g_version2 = false;
        runner::g_particleRoomHooks = runner::ParticleRoomHooks{};
    }

    // Layered mode with an empty current room.
    runner::CGameRoom& LayeredRoom()
    {
        runner::g_version2 = true;
        runner::RoomLayers_InitPools();
        runner::g_layers.targetRoom = -1;
        room_ = std::make_unique<runner::CGameRoom>();
        runner::g_runningRoom = room_.get();
        // Systems join the room's layers as start-up wires them.
        runner::RoomParticles_FillHooks();
        return *room_;
    }

    // The layer that holds the system's element, or null.
    static runner::CRoomLayer* LayerOfSystem(int32_t system)
    {
        runner::CRoomLayer* layer = nullptr;
        const runner::ParticleSystem* s = runner::ParticleSystem_Get(system);
        if (s == nullptr || runner::RoomLayers_FindElement(runner::g_runningRoom, s->layerElement,
                                                           &layer) == nullptr)
        {
            return nullptr;
        }
        return layer;
    }

    static runner::Particle& At(int32_t system, int32_t i)
    {
        return runner::ParticleSystem_Get(system)->particles[static_cast<size_t>(i)];
    }

private:
    std::unique_ptr<runner::CGameRoom> room_;
};

}  // namespace particletest
