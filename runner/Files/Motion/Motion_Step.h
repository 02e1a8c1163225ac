// The linear and potential-field motion planners.
//
// Each planner moves a body towards a goal, one step of a given length at a time, and only onto
// places that a free test accepts (the instance code answers it with its place tests: free of
// solids, empty of every instance, or not meeting a target). The step forms change the body's
// position and direction; the path forms simulate the walk on a copy of the body and record it
// into a path, so the real body stays where it was.
//
// Directions are in degrees, 0 pointing right and 90 up, with room y growing downwards.
// Main thread only (the potential settings are global).
#pragma once

#include <functional>

namespace runner
{

class CPath;

// The position and direction of the instance being moved. The planners may leave the direction
// outside [0, 360) (a turn on the spot adds to it); the instance's direction setter wraps it.
struct MotionBody
{
    float x = 0;
    float y = 0;
    float direction = 0;
};

// True when the body may stand at (x, y).
using MotionFreeTest = std::function<bool(float x, float y)>;

// Direction from (x1, y1) towards (x2, y2), in [0, 360).
double Motion_PointDirection(double x1, double y1, double x2, double y2);

// ---------------------------------------------------------------------------------------------
// Linear planner
// ---------------------------------------------------------------------------------------------

// One step straight at the goal, taken when the next place is free. True when the goal is
// reached or lies within one step, whether or not the body could move there.
bool MotionLinear_Step(MotionBody& self, float x, float y, float step,
                       const MotionFreeTest& isFree);

// Records the straight walk to the goal into the path (cleared, made straight and open, points
// at speed 100). True when the goal was reached; false when the body got stuck, when there is
// no path or when the step is 0 or less.
bool MotionLinear_Path(MotionBody self, CPath* path, float x, float y, float step,
                       const MotionFreeTest& isFree);

// ---------------------------------------------------------------------------------------------
// Potential-field planner
// ---------------------------------------------------------------------------------------------

struct PotentialSettings
{
    double maxRotation = 30;   // largest change of direction in one step, degrees
    double rotationStep = 10;  // angle between the directions tried
    double ahead = 3;          // how many steps ahead a direction must also be free
    bool onTheSpot = true;     // turn by the maximum rotation when no direction works
};

// Stores the settings (each number at least 1).
void MotionPotential_Settings(double maxRotation, double rotationStep, double ahead,
                              bool onTheSpot);
const PotentialSettings& MotionPotential_CurrentSettings();

// Moves one step in the direction when the turn is allowed and the places one step and `ahead`
// steps along it are free.
bool MotionPotential_TryDirection(double angle, MotionBody& self, float step,
                                  const PotentialSettings& settings, const MotionFreeTest& isFree);

// One step towards the goal, steering around obstacles: the goal direction first, then
// directions further and further to the right and left of it. True when the goal is reached or
// lies within one step.
bool MotionPotential_Step(MotionBody& self, float x, float y, float step,
                          const PotentialSettings& settings, const MotionFreeTest& isFree);

// Records the potential walk to the goal into the path. False when the walk gets longer than
// factor times the straight distance, stalls for more than 100 steps, or when there is no path,
// the factor is below 1 or the step is 0 or less.
bool MotionPotential_Path(MotionBody self, CPath* path, float x, float y, float step, float factor,
                          const PotentialSettings& settings, const MotionFreeTest& isFree);

}  // namespace runner
