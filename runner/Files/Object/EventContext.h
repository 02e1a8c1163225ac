// The event types of the current event that name no event of an object: the code that runs
// outside every object event sets one of them as the current event, with its own number, so
// that an error raised meanwhile tells where it came from.
//
// Thread: main thread.
#pragma once

namespace runner
{

constexpr int kErrorContextShaderCompile = -1;
constexpr int kErrorContextRoomCreation = -2;
// The frame step's particle stage; the event number is the particle system being updated.
constexpr int kErrorContextParticles = -3;
constexpr int kErrorContextTimeline = 100000;

}  // namespace runner
