/*
 * Walks a body straight at a goal. StepTowards picks the next place without moving anything, and
 * MoveIfFree then asks the free test and commits position and direction together. The step form
 * does this once on the caller's body, while the path form repeats it on its own copy and records
 * each place reached.
 */
#include "Files/Motion/Motion_Step.h"

#include "Files/Path/CPath.h"

#include <cmath>

namespace runner
{

namespace
{

constexpr double kPi = 3.14159265358979323846;
constexpr float kPointSpeed = 100;

struct NextPlace
{
    float x = 0;
    float y = 0;
    bool isGoal = false;
};

// The goal when it lies within one step, else one step along the straight line to it.
NextPlace StepTowards(const MotionBody& self, float x, float y, float step)
{
    const double dx = static_cast<double>(x) - self.x;
    const double dy = static_cast<double>(y) - self.y;
    const double d = std::sqrt(dx * dx + dy * dy);
    // Callers have already handled a body standing on the goal, so d is not 0 in the division
    // below. From (0, 0) to (30, 40) with step 10, d is 50 and the next place is (6, 8).
    if (d <= step)
    {
        return {x, y, true};
    }
    return {static_cast<float>(self.x + dx * step / d), static_cast<float>(self.y + dy * step / d),
            false};
}

// Turns towards the place and moves there when it is free.
void MoveIfFree(MotionBody& self, const NextPlace& next, const MotionFreeTest& isFree)
{
    if (isFree(next.x, next.y))
    {
        // The direction needs the old position, so it is set before x and y change.
        self.direction = static_cast<float>(Motion_PointDirection(self.x, self.y, next.x, next.y));
        self.x = next.x;
        self.y = next.y;
    }
}

}  // namespace

double Motion_PointDirection(double x1, double y1, double x2, double y2)
{
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    if (dx == 0)
    {
        if (dy > 0)
        {
            return 270;
        }
        return dy < 0 ? 90 : 0;
    }
    const double a = std::atan2(dy, dx) * 180 / kPi;
    // Room y grows downwards, hence the flipped sign: dx 1, dy 1 gives a = 45 and the answer 315,
    // while dy -1 gives 45.
    return a <= 0 ? -a : 360 - a;
}

bool MotionLinear_Step(MotionBody& self, float x, float y, float step, const MotionFreeTest& isFree)
{
    if (self.x == x && self.y == y)
    {
        return true;
    }
    const NextPlace next = StepTowards(self, x, y, step);
    MoveIfFree(self, next, isFree);
    return next.isGoal;
}

bool MotionLinear_Path(MotionBody self, CPath* path, float x, float y, float step,
                       const MotionFreeTest& isFree)
{
    if (path == nullptr || !(step > 0))
    {
        return false;
    }
    path->Clear();
    path->SetKind(kPathStraight);
    path->SetClosed(false);
    path->AddPoint(self.x, self.y, kPointSpeed);
    for (;;)
    {
        if (self.x == x && self.y == y)
        {
            path->AddPoint(x, y, kPointSpeed);
            return true;
        }
        const float oldX = self.x;
        const float oldY = self.y;
        const NextPlace next = StepTowards(self, x, y, step);
        MoveIfFree(self, next, isFree);
        // Tested before the stuck check, so the path ends on the goal even when the free test
        // refused the last move.
        if (next.isGoal)
        {
            path->AddPoint(x, y, kPointSpeed);
            return true;
        }
        if (self.x == oldX && self.y == oldY)
        {
            return false;
        }
        path->AddPoint(self.x, self.y, kPointSpeed);
    }
}

}  // namespace runner
