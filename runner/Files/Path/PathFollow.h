// Following a path: one step of an instance along the path it runs on.
//
// The instance keeps its path state (position as a fraction of the length, speed, scale,
// orientation, end action and the origin the path is drawn from); each step advances the
// position by the path speed, applies the end action at either end, and gives the room position
// the instance moves to. The instance code stores the results back and sets its speeds and
// position from the target.
#pragma once

#include "Files/Path/CPath.h"

#include <cstdint>

namespace runner
{

// What to do at an end of the path.
constexpr int32_t kPathActionStop = 0;
constexpr int32_t kPathActionRestart = 1;
constexpr int32_t kPathActionContinue = 2;
constexpr int32_t kPathActionReverse = 3;

struct PathFollowState
{
    float position = 0;  // fraction of the length, kept in 0..1
    float speed = 0;     // room units per step; negative runs backwards
    float scale = 0;
    float orientation = 0;  // degrees
    int32_t endAction = kPathActionStop;
    float originX = 0;
    float originY = 0;
};

struct PathStepResult
{
    bool reachedEnd = false;  // an end was reached while moving (the end-of-path event)
    bool stopped = false;     // the end action ended the path: the path index becomes -1
    bool moved = false;       // x and y hold the position to move to
    float x = 0;
    float y = 0;
};

// Advances the state by one step. Nothing moves when the path has no length or when the scale
// is 0 or less (the step would divide by it).
PathStepResult PathFollowStep(const CPath& path, PathFollowState& state);

// The room position of the point at fraction t, drawn from the state's origin with its scale and
// orientation.
void PathFollowTarget(const CPath& path, const PathFollowState& state, float t, float& x, float& y);

}  // namespace runner
