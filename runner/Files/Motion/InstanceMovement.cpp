// The movement cores of one instance against obstacles: move_contact, move_outside,
// move_bounce, move_snap and move_towards_point. "Free" is free of solid instances
// (CInstance::PlaceFree), or with all free of every instance (CInstance::PlaceEmpty with -3).
#include "Files/Instance/CInstance.h"
#include "Files/Motion/InstanceBounds.h"

#include <cmath>

namespace runner
{

namespace
{

constexpr double kPi = 3.14159265358979323846;
constexpr int kMaximumSteps = 1000;
// Steps of 10 degrees: 35 of them cover 10 to 350 on one side, stopping short of the starting
// direction.
constexpr int kBounceAngles = 35;

bool FreeAt(CInstance* self, float x, float y, bool all)
{
    return all ? self->PlaceEmpty(x, y, kSelectAll) : self->PlaceFree(x, y);
}

int StepCount(float maximum)
{
    // Zero or less means the 1000-step limit, not no movement. Other values are rounded, so 2.5
    // gives 2 steps and 0.4 gives none.
    return maximum <= 0 ? kMaximumSteps : static_cast<int>(RoundHalfEven(maximum));
}

struct Step
{
    float dx;
    float dy;
};

Step UnitStep(float degrees)
{
    const double d = degrees * kPi / 180.0;
    // Room y grows downwards, so the sine is negated: 90 degrees gives (0, -1), which is up.
    return {static_cast<float>(std::cos(d)), static_cast<float>(-std::sin(d))};
}

}  // namespace

void CInstance::MoveContact(float moveDirection, float maximum, bool all)
{
    const Step step = UnitStep(moveDirection);
    if (!FreeAt(this, x, y, all))
    {
        return;
    }
    for (int i = StepCount(maximum); i > 0; --i)
    {
        // Tests the next place before moving there, so the instance ends at the last free one. If
        // it starts blocked it doesn't move at all.
        const float nextX = x + step.dx;
        const float nextY = y + step.dy;
        if (!FreeAt(this, nextX, nextY, all))
        {
            return;
        }
        SetPosition(nextX, nextY);
    }
}

void CInstance::MoveOutside(float moveDirection, float maximum, bool all)
{
    const Step step = UnitStep(moveDirection);
    if (FreeAt(this, x, y, all))
    {
        return;
    }
    for (int i = StepCount(maximum); i > 0; --i)
    {
        // Moves first and tests afterwards, the reverse of MoveContact. When the steps run out the
        // instance stays where the last one left it, even if that is still blocked.
        SetPosition(x + step.dx, y + step.dy);
        if (FreeAt(this, x, y, all))
        {
            return;
        }
    }
}

void CInstance::MoveBounce(bool advanced, bool all)
{
    bool collided = false;
    if (!FreeAt(this, x, y, all))
    {
        // The probes below start from x and y, so stepping back first lets them look from the
        // previous position.
        SetPosition(xPrevious, yPrevious);
        collided = true;
    }
    if (!advanced)
    {
        // All three probes run before any speed changes, as they read hspeed and vspeed.
        const bool h = FreeAt(this, x + hspeed, y, all);
        const bool v = FreeAt(this, x, y + vspeed, all);
        const bool d = FreeAt(this, x + hspeed, y + vspeed, all);
        if (!h)
        {
            SetHSpeed(-hspeed);
            if (!v)
            {
                SetVSpeed(-vspeed);
            }
        }
        else if (v)
        {
            // Each axis is free alone but not both together, as at an outer corner, so both speeds
            // turn round.
            if (!d)
            {
                SetHSpeed(-hspeed);
                SetVSpeed(-vspeed);
            }
        }
        else
        {
            SetVSpeed(-vspeed);
        }
        return;
    }

    // Snaps to tens with halves to even: direction 47 gives 50 and 45 gives 40.
    const float f = RoundHalfEven(direction / 10) * 10;
    const auto freeAtAngle = [&](float degrees) {
        const double a = degrees * kPi / 180.0;
        return FreeAt(this, x + static_cast<float>(std::cos(a)) * speed,
                      y - static_cast<float>(std::sin(a)) * speed, all);
    };
    // Turning clockwise to the first free direction.
    float a1 = f - 350;
    // If no angle is free, a1 keeps its starting value of f - 350.
    for (int i = 1; i <= kBounceAngles; ++i)
    {
        const float a = f - 10.0f * static_cast<float>(i);
        if (freeAtAngle(a))
        {
            a1 = a;
            break;
        }
        collided = true;
    }
    // Turning anticlockwise; with nothing in the way so far the motion stays as it is.
    float a2 = f + 350;
    for (int i = 1; i <= kBounceAngles; ++i)
    {
        const float a = f + 10.0f * static_cast<float>(i);
        if (freeAtAngle(a))
        {
            // Reached only when nothing was blocked at the start and the first probe on each side,
            // f - 10 and f + 10, was free.
            if (!collided)
            {
                return;
            }
            a2 = a;
            break;
        }
        collided = true;
    }
    // Mirrors the motion about the middle of the two free directions. Under a ceiling with f = 40,
    // a1 = -10 and a2 = 190 give 320, which is 40 degrees downwards.
    SetDirection(a1 + a2 + 180 - f);
}

void CInstance::MoveSnap(float horizontal, float vertical)
{
    float newX = x;
    float newY = y;
    // A step of zero or less leaves its axis alone and avoids a division by zero. With a step of
    // 16, x = 40 goes to 32, because 2.5 rounds to 2, and 41 goes to 48.
    if (horizontal > 0)
    {
        newX = RoundHalfEven(x / horizontal) * horizontal;
    }
    if (vertical > 0)
    {
        newY = RoundHalfEven(y / vertical) * vertical;
    }
    SetPosition(newX, newY);
}

void CInstance::MoveTowardsPoint(float targetX, float targetY, float moveSpeed)
{
    // The components first take the whole offset to the target, so moveSpeed has to be set last or
    // the distance would overwrite it.
    SetHSpeed(targetX - x);
    SetVSpeed(targetY - y);
    SetSpeed(moveSpeed);
}

}  // namespace runner
