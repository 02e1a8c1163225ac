// The collision stage of the frame step (rooms without a physics world).
//
// Every instance on the collision-event list queries the collision tree with its box; each
// pair of instances whose object types meet in a Collision event (own or inherited, in either
// direction) is kept once per pass. Each kept pair that still overlaps then raises both
// Collision events, the first instance's first. When either instance is solid both go back to
// their previous positions before the events, and after the events, if they overlap again
// once moved by their speeds, back again.
//
// Thread: main thread.
#pragma once

#include <cstdint>

namespace runner
{

void ProcessCollisionEvents();

// Figures of the last pass, for the debug overlay: tree hits tested and pairs that collided.
struct CollisionPassStats
{
    int32_t pass = 0;  // the number the next pass takes
    int32_t tests = 0;
    int32_t pairs = 0;
};
CollisionPassStats GetCollisionPassStats();

}  // namespace runner
