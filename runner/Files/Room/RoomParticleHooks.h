// Fills what the particle systems ask of the rooms' layers (ParticleRoomHooks.h): start-up calls
// it once, and a test that puts systems on a room's layers may too.
#pragma once

namespace runner
{

void RoomParticles_FillHooks();

}  // namespace runner
