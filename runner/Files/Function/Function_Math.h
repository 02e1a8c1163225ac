// The built-ins of the maths group: numbers (rounding, powers, trigonometry, screen angles and
// vectors, statistics, the comparison tolerance, random numbers), text (the string family over
// UTF-8 with 1-based code-point positions), and the script value model itself (arrays, type
// tests and conversions, method values, weak references).
//
// InitMathFunctions registers all of them at start-up, in one fixed order, from the tables of
// the families. The direct entries below are what compiled game code calls with native
// arguments; each computes exactly what the built-in of the same name computes.
//
// Thread: main thread.
#pragma once

#include "Files/Code/RValue.h"

#include <cstdint>

namespace runner
{

// Registers the 138 built-in names of the group (with the other built-in groups at start-up).
void InitMathFunctions();

double Math_Abs(double x);
double Math_DegToRad(double degrees);
float Math_PointDirection(float x1, float y1, float x2, float y2);
float Math_LengthdirX(float length, float direction);
float Math_LengthdirY(float length, float direction);
double Math_RandomRange(double a, double b);
double Math_IRandomRange(int64_t a, int64_t b);
// result := a copy of one of the count values, chosen as choose chooses; real 0 for none.
void Math_Choose(RValue* result, int count, RValue** values);

}  // namespace runner
