/*
 * Advances a follower along a path and converts its place on the path into a room position. The
 * step turns speed into a fraction of the path length, lets the end action adjust the state when
 * an end is reached, and then computes the target from that adjusted state. The caller's state is
 * changed in place: position on a completed step, the origin only when continuing, and the speed
 * only when reversing.
 */
#include "Files/Path/PathFollow.h"

#include <algorithm>
#include <cmath>

namespace runner
{

namespace
{

constexpr float kPi = 3.14159265358979f;

}  // namespace

// Takes the offset from the path's start, rotates it, scales it and adds it to the origin, so t =
// 0 gives the origin itself. With orientation 90 and scale 1, a path offset of (10, 0) becomes (0,
// -10).
void PathFollowTarget(const CPath& path, const PathFollowState& state, float t, float& x, float& y)
{
    const float o = state.orientation * kPi / 180;
    const float c = std::cos(o);
    const float s = std::sin(o);
    const float dx = path.GetX(t) - path.GetX(0);
    const float dy = path.GetY(t) - path.GetY(0);
    x = state.originX + (dy * s + dx * c) * state.scale;
    y = state.originY + (dy * c - dx * s) * state.scale;
}

PathStepResult PathFollowStep(const CPath& path, PathFollowState& state)
{
    PathStepResult result;
    const float length = path.GetLength();
    // Written as negated comparisons so that NaN is turned away as well.
    if (!(length > 0) || !(state.scale > 0))
    {
        return result;
    }

    const float pointSpeed = path.GetSpeed(state.position);
    // Speed 4 with point speed 100, scale 2 and length 200 advances by 4 * 100 / 200 / 200 = 0.01.
    // A larger scale gives a smaller fraction, since the drawn path is longer.
    float t = std::clamp(state.position + state.speed * pointSpeed / (state.scale * 100) / length,
                         0.0f, 1.0f);

    if (t >= 1 || t <= 0)
    {
        result.reachedEnd = state.speed != 0;
        const bool backAtStart = t <= 0 && state.speed < 0;
        // Direction matters as well as place: a follower at the start with positive speed must not
        // be treated as having run backwards into it.
        const bool forwardAtEnd = t >= 1 && state.speed > 0;
        switch (state.endAction)
        {
            case kPathActionStop:
                if (backAtStart)
                {
                    t = 0;
                    result.stopped = true;
                }
                else if (forwardAtEnd)
                {
                    t = 1;
                    result.stopped = true;
                }
                break;
            case kPathActionRestart:
                if (backAtStart)
                {
                    t += 1;
                }
                else if (forwardAtEnd)
                {
                    // The clamp above left t at exactly 1, so this gives 0, the start.
                    t -= 1;
                }
                break;
            case kPathActionContinue:
            {
                // The start-to-end vector, rotated and scaled as in PathFollowTarget. Moving the
                // origin by it puts the new start where the old end was, so the follower does not
                // jump; on a path whose ends coincide the shift is zero.
                const float o = state.orientation * kPi / 180;
                const float dx = path.GetX(1) - path.GetX(0);
                const float dy = path.GetY(1) - path.GetY(0);
                const float ox = (std::cos(o) * dx + std::sin(o) * dy) * state.scale;
                const float oy = (std::cos(o) * dy - std::sin(o) * dx) * state.scale;
                if (backAtStart)
                {
                    state.originX -= ox;
                    state.originY -= oy;
                    t += 1;
                }
                else if (forwardAtEnd)
                {
                    state.originX += ox;
                    state.originY += oy;
                    t -= 1;
                }
                break;
            }
            case kPathActionReverse:
                if (backAtStart)
                {
                    t = -t;
                    state.speed = std::fabs(state.speed);
                }
                else if (forwardAtEnd)
                {
                    state.speed = -std::fabs(state.speed);
                    t = 2 - t;
                }
                break;
            default:
                t = 1;
                result.stopped = true;
                break;
        }
    }
    state.position = std::clamp(t, 0.0f, 1.0f);

    PathFollowTarget(path, state, state.position, result.x, result.y);
    result.moved = true;
    return result;
}

}  // namespace runner
