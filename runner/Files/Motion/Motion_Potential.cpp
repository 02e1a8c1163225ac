/*
 * Steers a body towards a goal around obstacles. SteerTowards fans out from the goal direction and
 * lets MotionPotential_TryDirection accept or refuse each candidate; the first one accepted moves
 * the body. The step form does this once, and the path form loops on a copy until it arrives,
 * grows too long or stalls. The stored settings are shared state, but the planners read only the
 * settings passed to them.
 */
#include "Files/Motion/Motion_Step.h"

#include "Files/Path/CPath.h"

#include <algorithm>
#include <cmath>

namespace runner
{

namespace
{

constexpr double kPi = 3.14159265358979323846;
constexpr float kPointSpeed = 100;
constexpr int kMaxStalls = 100;

PotentialSettings g_potentialSettings;

double ReduceAngle(double a)
{
    a = std::fmod(a, 360.0);
    if (a < 0)
    {
        a += 360;
    }
    // A tiny negative remainder plus 360 can round to exactly 360, which has to become 0 to stay
    // inside [0, 360).
    return a >= 360 ? 0 : a;
}

double Distance(const MotionBody& self, float x, float y)
{
    const double dx = static_cast<double>(x) - self.x;
    const double dy = static_cast<double>(y) - self.y;
    return std::sqrt(dx * dx + dy * dy);
}

// Within one step of the goal: moves onto it when it is free.
void FinalStep(MotionBody& self, float x, float y, const MotionFreeTest& isFree)
{
    if (isFree(x, y))
    {
        self.direction = static_cast<float>(Motion_PointDirection(self.x, self.y, x, y));
        self.x = x;
        self.y = y;
    }
}

// Tries the directions around the goal direction; turns on the spot when none works.
void SteerTowards(MotionBody& self, float x, float y, float step, const PotentialSettings& settings,
                  const MotionFreeTest& isFree)
{
    const double goal = Motion_PointDirection(self.x, self.y, x, y);
    // Limited again here because the settings come from the caller; a step of 0 would keep the
    // loop below from ending.
    const double rotationStep = std::max(1.0, settings.rotationStep);
    for (double r = 0; r < 180; r += rotationStep)
    {
        // With a goal direction of 90 and a rotation step of 10 the order is 90, 80, 100, 70, 110
        // and so on, up to 170 degrees to either side.
        if (MotionPotential_TryDirection(goal - r, self, step, settings, isFree) ||
            MotionPotential_TryDirection(goal + r, self, step, settings, isFree))
        {
            return;
        }
    }
    if (settings.onTheSpot)
    {
        // The body stays put, but the new direction brings other candidates within the allowed
        // turn on the next step.
        self.direction = static_cast<float>(self.direction + settings.maxRotation);
    }
}

}  // namespace

void MotionPotential_Settings(double maxRotation, double rotationStep, double ahead, bool onTheSpot)
{
    g_potentialSettings.maxRotation = std::max(1.0, maxRotation);
    g_potentialSettings.rotationStep = std::max(1.0, rotationStep);
    g_potentialSettings.ahead = std::max(1.0, ahead);
    g_potentialSettings.onTheSpot = onTheSpot;
}

const PotentialSettings& MotionPotential_CurrentSettings()
{
    return g_potentialSettings;
}

bool MotionPotential_TryDirection(double angle, MotionBody& self, float step,
                                  const PotentialSettings& settings, const MotionFreeTest& isFree)
{
    double turn = std::fabs(ReduceAngle(angle) - ReduceAngle(self.direction));
    // Takes the shorter way round: from 350 to 10 the difference is 340, so the turn is 20.
    if (turn > 180)
    {
        turn = 360 - turn;
    }
    if (turn > settings.maxRotation)
    {
        return false;
    }
    const double r = angle * kPi / 180;
    const double c = std::cos(r);
    const double s = std::sin(r);
    const double far = static_cast<double>(step) * settings.ahead;
    // Only the two end places are tested, not those between: with step 4 and ahead 3, the places
    // 12 and 4 away. Sine is subtracted because room y grows downwards.
    if (!isFree(static_cast<float>(self.x + c * far), static_cast<float>(self.y - s * far)))
    {
        return false;
    }
    const float nx = static_cast<float>(self.x + c * step);
    const float ny = static_cast<float>(self.y - s * step);
    if (!isFree(nx, ny))
    {
        return false;
    }
    // Stored as tried, so it may be negative or above 360; the turn check reduces it when it is
    // read again.
    self.direction = static_cast<float>(angle);
    self.x = nx;
    self.y = ny;
    return true;
}

bool MotionPotential_Step(MotionBody& self, float x, float y, float step,
                          const PotentialSettings& settings, const MotionFreeTest& isFree)
{
    if (self.x == x && self.y == y)
    {
        return true;
    }
    if (Distance(self, x, y) <= step)
    {
        FinalStep(self, x, y, isFree);
        return true;
    }
    SteerTowards(self, x, y, step, settings, isFree);
    return false;
}

bool MotionPotential_Path(MotionBody self, CPath* path, float x, float y, float step, float factor,
                          const PotentialSettings& settings, const MotionFreeTest& isFree)
{
    // Written as negated comparisons so that NaN is refused too.
    if (path == nullptr || !(factor >= 1) || !(step > 0))
    {
        return false;
    }
    // Measured once from the start, before the body moves: a goal 200 away with factor 4 allows a
    // path of 800.
    const double maxLength = Distance(self, x, y) * factor;
    path->Clear();
    path->SetKind(kPathStraight);
    path->SetClosed(false);
    path->AddPoint(self.x, self.y, kPointSpeed);
    float lastLength = path->GetLength();
    int stalls = 0;
    for (;;)
    {
        if (self.x == x && self.y == y)
        {
            path->AddPoint(x, y, kPointSpeed);
            return true;
        }
        if (Distance(self, x, y) <= step)
        {
            FinalStep(self, x, y, isFree);
            path->AddPoint(x, y, kPointSpeed);
            return true;
        }
        SteerTowards(self, x, y, step, settings, isFree);
        path->AddPoint(self.x, self.y, kPointSpeed);
        const float length = path->GetLength();
        if (length > maxLength)
        {
            return false;
        }
        // A turn on the spot adds a point at the same place and leaves the length unchanged. Such
        // steps are tolerated in a row because turning may open a way, but the 101st ends the
        // walk; any change in length restarts the count.
        if (length == lastLength)
        {
            if (++stalls > kMaxStalls)
            {
                return false;
            }
        }
        else
        {
            stalls = 0;
        }
        lastLength = length;
    }
}

}  // namespace runner
