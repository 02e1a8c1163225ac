// The numeric built-ins of the maths group and the group's registration.
//
// Precision is part of each built-in's behaviour: some work in double precision, the screen
// geometry (point_distance, point_direction, lengthdir_*, angle_difference, the normalised dot
// products), cos and arcsin in single precision; results are always stored as double reals.
#include "Files/Function/Function_Math.h"

#include "Files/Code/BuiltinArgs.h"
#include "Files/Code/FunctionResults.h"
#include "Files/Code/RuntimeError.h"
#include "Files/Function/Function_MathGroup.h"
#include "Platform/Random.h"
#include "Platform/Timing.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace runner
{

namespace
{

// Serves the double-precision built-ins. Their conversions multiply by pi first and divide by 180
// after; regrouping the factors can change the last digit of a result.
constexpr double kPi = 3.141592653589793;
// The single-precision twin keeps the screen-angle helpers in float arithmetic. Using kPi there
// would promote the expressions to double, pick the double overloads of cos and sin, and change
// low digits of the results.
constexpr float kPiF = 3.1415927f;
// math_set_epsilon(0) stores this instead, so comparisons keep a tolerance.
constexpr double kSmallestEpsilon = 0.00000000001;
// lengthdir_* return the whole part when the fraction is smaller than this.
constexpr float kWholeSnap = 0.0001f;

// Trigonometric results smaller than the epsilon become exactly 0.
double Snap(double r)
{
    // With an epsilon of 0.00001, sin(pi), about 1.2e-16, becomes a true 0, so scripts can compare
    // it with 0. The test is strict, so a value equal to the epsilon is kept, and NaN fails it and
    // passes through unchanged.
    return std::fabs(r) < g_mathEpsilon ? 0.0 : r;
}

// The domain of the inverse sine and cosine: [-1, 1] widened by the epsilon.
bool InUnitDomain(double x)
{
    // NaN fails both comparisons and so counts as inside the domain. It then passes through
    // ClampUnit and comes out of the inverse function as NaN instead of raising the domain error.
    return !(x < -1.0 - g_mathEpsilon || x > 1.0 + g_mathEpsilon);
}

// Needed after InUnitDomain, which admits values slightly outside [-1, 1], where asin and acos
// return NaN. With an epsilon of 0.00001, 1.000005 is admitted, clamped to 1, and arccos gives 0.
double ClampUnit(double x)
{
    return x < -1.0 ? -1.0 : (x > 1.0 ? 1.0 : x);
}

// v, or its whole part when v lies just past a whole number away from zero.
float SnapWhole(float v)
{
    // modf truncates toward zero and gives the fraction the sign of v, hence the fabs below. So
    // 5.00003 becomes 5 and -5.00003 becomes -5, but 4.99997 has a fraction of 0.99997 and is
    // returned as it is.
    float whole = 0.0f;
    const float fraction = std::modf(v, &whole);
    return std::fabs(fraction) < kWholeSnap ? whole : v;
}

// |b - a| + 1 and min(a, b) in 64-bit arithmetic that wraps instead of overflowing.
int64_t RangeCount(int64_t a, int64_t b)
{
    // Subtracting the smaller from the larger as unsigned values gives the right distance even
    // where the signed difference would overflow, as between the lowest and highest 64-bit
    // integers.
    const uint64_t span = a < b ? static_cast<uint64_t>(b) - static_cast<uint64_t>(a)
                                : static_cast<uint64_t>(a) - static_cast<uint64_t>(b);
    // The extra one counts both ends: 3 and 7 give a span of 4 and a count of 5. A span of 2^63 -
    // 1 or more turns negative in the signed result, and the full 64-bit range wraps to 0.
    return static_cast<int64_t>(span + 1);
}

// Requires count > 0, which both callers check first; with 0 the final min would return -1 as an
// index.
int ChooseIndex(int count)
{
    // The draw passes through single precision, which may round it up to count.
    const int index = static_cast<int>(std::floor(static_cast<float>(Random_Int(count))));
    // Float holds 24 significant bits, so a draw of 16777219 with a count of 16777220 rounds up to
    // 16777220, one past the last index. The min brings it back to 16777219.
    return std::min(index, count - 1);
}

// ---- Single-argument double built-ins ------------------------------------------------------

using RealOp = double (*)(double);

// The operation is a template argument, so each instantiation is a separate function with the
// signature the registration table needs, and a plain double-to-double function becomes a built-in
// without a wrapper of its own.
template <RealOp Op>
void UnaryReal(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    // The padding matters because scripts may pass fewer arguments than registered. The read below
    // then sees an undefined value instead of memory beyond args.
    const PaddedArgs<1> a(argc, args);
    SetRealResult(result, Op(GetArgReal(a.get(), 0)));
}

double Round(double x)
{
    // Ties to even; 0 for what a 64-bit integer cannot hold.
    if (!std::isfinite(x) || x < -9223372036854775808.0 || x >= 9223372036854775808.0)
    {
        // The limits are uneven because -2^63 fits a 64-bit integer while 2^63 does not. Beyond
        // them llrint has no specified result, so the test must come before the call.
        return 0.0;
    }
    // llrint follows the current rounding mode, which by default is to nearest even: 2.5 gives 2,
    // 3.5 gives 4 and -2.5 gives -2. Passing through an integer also turns negative zero into
    // plain 0.
    return static_cast<double>(std::llrint(x));
}
double Floor(double x)
{
    return std::floor(x);
}
double Ceil(double x)
{
    return std::ceil(x);
}
double Frac(double x)
{
    double whole = 0.0;
    // The fraction keeps the sign of x: -1.25 gives -0.25, not 0.75.
    return std::modf(x, &whole);
}
double Sign(double x)
{
    if (x > 0.0)
    {
        return 1.0;
    }
    // Negative zero compares equal to 0 and gives 0. NaN fails both tests and ends up as -1.
    return x == 0.0 ? 0.0 : -1.0;
}
double Sqr(double x)
{
    return x * x;
}
double Exp(double x)
{
    return std::exp(x);
}
double Ln(double x)
{
    // No error is raised outside the domain, unlike sqrt: 0 gives minus infinity and a negative
    // number gives NaN.
    return std::log(x);
}
double Log2(double x)
{
    // A quotient of two rounded logarithms, so the last digit may differ from what std::log2
    // returns, even for an exact power of two.
    return std::log(x) / std::log(2.0);
}
double Log10(double x)
{
    return std::log10(x);
}
double Sin(double x)
{
    return Snap(std::sin(x));
}
double Cos(double x)
{
    // The cast selects the float overload. Near pi / 2 that leaves a residue of about 4e-8 where
    // double would leave about 6e-17, so an epsilon below 4e-8 lets it show instead of becoming 0.
    return Snap(std::cos(static_cast<float>(x)));
}
double Tan(double x)
{
    return Snap(std::tan(x));
}
double Arctan(double x)
{
    return Snap(std::atan(x));
}
double DSin(double d)
{
    return Snap(std::sin(d * kPi / 180.0));
}
double DCos(double d)
{
    return Snap(std::cos(d * kPi / 180.0));
}
double DTan(double d)
{
    // Snap affects just the values near 0. At 90 degrees the rounded angle misses the pole
    // slightly, so the result is a huge finite number, about 1.6e16, and no error.
    return Snap(std::tan(d * kPi / 180.0));
}
double DArctan(double x)
{
    // The conversion comes before Snap, so the epsilon is measured in degrees. With an epsilon of
    // 0.00001, an x of 0.000001 gives about 0.000057 degrees and is kept, while arctan turns the
    // same x into 0.
    return Snap(std::atan(x) * 180.0 / kPi);
}
double RadToDeg(double r)
{
    return r * 180.0 / kPi;
}

// ---- Rounding and arithmetic ---------------------------------------------------------------

void F_Abs(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    const PaddedArgs<1> a(argc, args);
    // Goes through the direct entry, so a script call and a native call share one computation.
    SetRealResult(result, Math_Abs(GetArgReal(a.get(), 0)));
}

void F_Sqrt(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    const PaddedArgs<1> a(argc, args);
    const double x = GetArgReal(a.get(), 0);
    // Both error paths return without writing a result. Negative zero is not below 0 and passes on
    // to the root.
    if (x < 0.0)
    {
        ReportRuntimeError("Cannot apply sqrt to negative number.");
        return;
    }
    // NaN needs its own test because the comparison with 0 above is false for it.
    if (std::isnan(x))
    {
        ReportRuntimeError("Cannot apply sqrt to NaN");
        return;
    }
    SetRealResult(result, std::sqrt(x));
}

void F_Logn(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    const PaddedArgs<2> a(argc, args);
    const double n = GetArgReal(a.get(), 0);
    const double x = GetArgReal(a.get(), 1);
    // The base is the first argument: logn(2, 8) is ln 8 / ln 2, which is 3.
    SetRealResult(result, std::log(x) / std::log(n));
}

void F_Power(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    const PaddedArgs<2> a(argc, args);
    // The rules of std::pow apply without an error being raised: a negative base with a fractional
    // exponent gives NaN.
    SetRealResult(result, std::pow(GetArgReal(a.get(), 0), GetArgReal(a.get(), 1)));
}

void F_Clamp(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    const PaddedArgs<3> a(argc, args);
    const double x = GetArgReal(a.get(), 0);
    const double lo = GetArgReal(a.get(), 1);
    const double hi = GetArgReal(a.get(), 2);
    // The lower bound is applied first and the upper bound last, so with reversed bounds the upper
    // one wins: clamp(5, 10, 0) raises 5 to 10 and then returns 0. A NaN x fails both comparisons
    // and is returned as NaN.
    const double m = lo > x ? lo : x;
    SetRealResult(result, hi < m ? hi : m);
}

void F_Lerp(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    const PaddedArgs<3> a(argc, args);
    const double from = GetArgReal(a.get(), 0);
    const double to = GetArgReal(a.get(), 1);
    const double t = GetArgReal(a.get(), 2);
    // t is not limited to [0, 1], so the line is extended past its ends: from 10 to 20, a t of 1.5
    // gives 25. At t = 1 rounding may leave the result a little off the end value.
    SetRealResult(result, t * (to - from) + from);
}

// min and max: a copy of the argument whose number is smallest (largest); the first one wins
// ties. The winner's value is copied with its kind, so max("5", 3) is the string "5".
template <bool Largest>
void Extreme(RValue* result, int argc, RValue* args)
{
    if (argc <= 0)
    {
        SetRealResult(result, 0.0);
        return;
    }
    int best = 0;
    double bestValue = GetArgReal(args, 0);
    for (int i = 1; i < argc; ++i)
    {
        const double v = GetArgReal(args, i);
        // Strict comparisons keep the earlier argument on a tie. They are also false for NaN, so a
        // later NaN is never chosen, while a NaN in first place is never replaced.
        if (Largest ? v > bestValue : v < bestValue)
        {
            best = i;
            bestValue = v;
        }
    }
    // Copies by index because bestValue has already lost the argument's kind to the conversion.
    SetCopyResult(result, &args[best]);
}

void F_Min(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    Extreme<false>(result, argc, args);
}

void F_Max(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    Extreme<true>(result, argc, args);
}

void F_Mean(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    double sum = 0.0;
    for (int i = 0; i < argc; ++i)
    {
        sum += GetArgReal(args, i);
    }
    // The test on argc keeps an empty call from dividing 0 by 0; it yields 0 instead.
    SetRealResult(result, argc > 0 ? sum / argc : 0.0);
}

void F_Median(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    if (argc <= 0)
    {
        SetRealResult(result, 0.0);
        return;
    }
    // Sorting works on a converted copy, so the caller's arguments keep their order and kinds.
    std::vector<double> values(static_cast<size_t>(argc));
    for (int i = 0; i < argc; ++i)
    {
        values[static_cast<size_t>(i)] = GetArgReal(args, i);
    }
    // Ascending, with NaN after every number: a total order, which the sort needs.
    std::sort(values.begin(), values.end(),
              [](double x, double y) { return std::isnan(y) ? !std::isnan(x) : x < y; });
    // For an even count this is the upper of the two middle values, not their average: 1, 2, 3, 4
    // gives index 2 and so 3. NaN values still count toward the position: 1, 2 and NaN give 2.
    SetRealResult(result, values[static_cast<size_t>(argc / 2)]);
}

// ---- Trigonometry --------------------------------------------------------------------------

void F_Arcsin(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    const PaddedArgs<1> a(argc, args);
    // The argument is rounded to float and then widened, so 0.1 arrives as about 0.1000000015.
    // Both the domain test and asin see the rounded value, although asin itself runs in double.
    const double x = GetArgFloat(a.get(), 0);
    if (!InUnitDomain(x))
    {
        ReportRuntimeError("Error in function arcsin().");
        return;
    }
    SetRealResult(result, Snap(std::asin(ClampUnit(x))));
}

void F_Arccos(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    const PaddedArgs<1> a(argc, args);
    const double x = GetArgReal(a.get(), 0);
    if (!InUnitDomain(x))
    {
        ReportRuntimeError("Error in function arccos().");
        return;
    }
    SetRealResult(result, Snap(std::acos(ClampUnit(x))));
}

void F_DArcsin(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    const PaddedArgs<1> a(argc, args);
    const double x = GetArgReal(a.get(), 0);
    if (!InUnitDomain(x))
    {
        ReportRuntimeError("Error in function arcsin().");
        return;
    }
    // The clamp must come before asin, and the conversion before Snap, which makes the epsilon a
    // tolerance in degrees here and in radians in arcsin.
    SetRealResult(result, Snap(std::asin(ClampUnit(x)) * 180.0 / kPi));
}

void F_DArccos(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    const PaddedArgs<1> a(argc, args);
    const double x = GetArgReal(a.get(), 0);
    if (!InUnitDomain(x))
    {
        ReportRuntimeError("Error in function arccos().");
        return;
    }
    SetRealResult(result, Snap(std::acos(ClampUnit(x)) * 180.0 / kPi));
}

void F_Arctan2(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    const PaddedArgs<2> a(argc, args);
    // The vertical part comes first, as in std::atan2: arctan2(1, 0) is pi / 2. Two zeros give 0
    // and no error.
    SetRealResult(result, Snap(std::atan2(GetArgReal(a.get(), 0), GetArgReal(a.get(), 1))));
}

void F_DArctan2(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    const PaddedArgs<2> a(argc, args);
    const double angle = std::atan2(GetArgReal(a.get(), 0), GetArgReal(a.get(), 1));
    SetRealResult(result, Snap(angle * 180.0 / kPi));
}

void F_DegToRad(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    const PaddedArgs<1> a(argc, args);
    SetRealResult(result, Math_DegToRad(GetArgReal(a.get(), 0)));
}

// ---- Geometry ------------------------------------------------------------------------------

void F_PointDistance(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    const PaddedArgs<4> a(argc, args);
    // The arguments are x1, y1, x2, y2. Coordinates are rounded to float before the subtraction,
    // so above 2^24 neighbouring whole numbers can merge: 16777217 and 16777216 are 0 apart.
    const float dx = GetArgFloat(a.get(), 2) - GetArgFloat(a.get(), 0);
    const float dy = GetArgFloat(a.get(), 3) - GetArgFloat(a.get(), 1);
    // From (1, 2) to (4, 6) this is the root of 9 + 16, so 5. The squares are floats too and
    // overflow to infinity once a difference passes about 1.8e19.
    SetRealResult(result, std::sqrt(dx * dx + dy * dy));
}

void F_PointDistance3d(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    const PaddedArgs<6> a(argc, args);
    const float dx = GetArgFloat(a.get(), 3) - GetArgFloat(a.get(), 0);
    const float dy = GetArgFloat(a.get(), 4) - GetArgFloat(a.get(), 1);
    const float dz = GetArgFloat(a.get(), 5) - GetArgFloat(a.get(), 2);
    SetRealResult(result, std::sqrt(dx * dx + dy * dy + dz * dz));
}

void F_PointDirection(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    const PaddedArgs<4> a(argc, args);
    SetRealResult(result, Math_PointDirection(GetArgFloat(a.get(), 0), GetArgFloat(a.get(), 1),
                                              GetArgFloat(a.get(), 2), GetArgFloat(a.get(), 3)));
}

void F_LengthdirX(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    const PaddedArgs<2> a(argc, args);
    SetRealResult(result, Math_LengthdirX(GetArgFloat(a.get(), 0), GetArgFloat(a.get(), 1)));
}

void F_LengthdirY(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    const PaddedArgs<2> a(argc, args);
    SetRealResult(result, Math_LengthdirY(GetArgFloat(a.get(), 0), GetArgFloat(a.get(), 1)));
}

void F_AngleDifference(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    const PaddedArgs<2> a(argc, args);
    const float d = GetArgFloat(a.get(), 0) - GetArgFloat(a.get(), 1);
    // The inner fmod brings d between -360 and 360, adding 540 makes it positive while shifting it
    // by half a turn, and the outer fmod and the subtraction give [-180, 180). For 10 and 350, d
    // is -340, then 200, then 20. Exactly half a turn comes out as -180, never 180.
    SetRealResult(result, std::fmod(std::fmod(d, 360.0f) + 540.0f, 360.0f) - 180.0f);
}

void F_DotProduct(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    const PaddedArgs<4> a(argc, args);
    SetRealResult(result, GetArgReal(a.get(), 0) * GetArgReal(a.get(), 2) +
                              GetArgReal(a.get(), 1) * GetArgReal(a.get(), 3));
}

void F_DotProduct3d(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    const PaddedArgs<6> a(argc, args);
    SetRealResult(result, GetArgReal(a.get(), 0) * GetArgReal(a.get(), 3) +
                              GetArgReal(a.get(), 1) * GetArgReal(a.get(), 4) +
                              GetArgReal(a.get(), 2) * GetArgReal(a.get(), 5));
}

void F_DotProductNormalised(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    const PaddedArgs<4> a(argc, args);
    const float x1 = GetArgFloat(a.get(), 0);
    const float y1 = GetArgFloat(a.get(), 1);
    const float x2 = GetArgFloat(a.get(), 2);
    const float y2 = GetArgFloat(a.get(), 3);
    // Dividing by the product of the lengths leaves the cosine of the angle: (3, 4) and (6, 8)
    // give 50 / (5 * 10), which is 1. If either vector has length 0 the quotient is 0 / 0, NaN.
    const float lengths = std::sqrt(x2 * x2 + y2 * y2) * std::sqrt(x1 * x1 + y1 * y1);
    SetRealResult(result, (x1 * x2 + y1 * y2) / lengths);
}

void F_DotProduct3dNormalised(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    const PaddedArgs<6> a(argc, args);
    const float x1 = GetArgFloat(a.get(), 0);
    const float y1 = GetArgFloat(a.get(), 1);
    const float z1 = GetArgFloat(a.get(), 2);
    const float x2 = GetArgFloat(a.get(), 3);
    const float y2 = GetArgFloat(a.get(), 4);
    const float z2 = GetArgFloat(a.get(), 5);
    const float lengths =
        std::sqrt(x2 * x2 + y2 * y2 + z2 * z2) * std::sqrt(x1 * x1 + y1 * y1 + z1 * z1);
    SetRealResult(result, (x1 * x2 + y1 * y2 + z1 * z2) / lengths);
}

// ---- Tolerance -----------------------------------------------------------------------------

void F_MathGetEpsilon(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue*)
{
    SetRealResult(result, g_mathEpsilon);
}

void F_MathSetEpsilon(RValue*, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    const PaddedArgs<1> a(argc, args);
    const double e = GetArgReal(a.get(), 0);
    // Values outside [0, 1), NaN included, are ignored.
    if (e >= 0.0 && e < 1.0)
    {
        // The value is shared state: Snap and InUnitDomain read it on each call, so the next
        // trigonometric built-in already uses it. A stored 0 would make the strict test in Snap
        // fail even for the smallest residue.
        g_mathEpsilon = e == 0.0 ? kSmallestEpsilon : e;
    }
}

// ---- Random numbers ------------------------------------------------------------------------

void F_Random(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    const PaddedArgs<1> a(argc, args);
    const double n = GetArgReal(a.get(), 0);
    SetRealResult(result, n * Random_Real(1.0));
}

void F_RandomRange(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    const PaddedArgs<2> a(argc, args);
    SetRealResult(result, Math_RandomRange(GetArgReal(a.get(), 0), GetArgReal(a.get(), 1)));
}

void F_IRandom(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    const PaddedArgs<1> a(argc, args);
    const int64_t n = GetArgInt64(a.get(), 0);
    // One past n, away from zero, so that n itself can be drawn (wrapping, never overflowing).
    const auto u = static_cast<uint64_t>(n);
    // For 5 the bound is 6 and for -5 it is -6. At the ends it wraps: the highest 64-bit integer
    // gives the lowest one as bound, and the lowest gives the highest.
    const auto bound = static_cast<int64_t>(n >= 0 ? u + 1 : u - 1);
    SetRealResult(result, static_cast<double>(Random_Int63(bound)));
}

void F_IRandomRange(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    const PaddedArgs<2> a(argc, args);
    SetRealResult(result, Math_IRandomRange(GetArgInt64(a.get(), 0), GetArgInt64(a.get(), 1)));
}

void F_Choose(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    if (argc <= 0)
    {
        SetRealResult(result, 0.0);
        return;
    }
    // Like min and max, this copies the chosen argument with its kind, so a string stays a string.
    SetCopyResult(result, &args[ChooseIndex(argc)]);
}

void F_RandomSetSeed(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    const PaddedArgs<1> a(argc, args);
    // The seed is read as a 32-bit unsigned value, so the generator is not handed the script's
    // full double.
    Random_SetSeed(GetArgUInt32(a.get(), 0));
    SetRealResult(result, 0.0);
}

void F_RandomGetSeed(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue*)
{
    SetRealResult(result, static_cast<double>(Random_GetSeed()));
}

void F_Randomize(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue*)
{
    // The start count is added to the current time, and the sum is the seed material handed to the
    // generator. The script gets back whatever Random_Randomize returns.
    const auto t = static_cast<uint64_t>(GetTimeMicroseconds() + Timing_GetStartCount());
    SetRealResult(result, static_cast<double>(Random_Randomize(t)));
}

// A count of -1 marks built-ins that take a varying number of arguments; they work from argc and
// handle an empty call themselves. Alternative spellings, such as normalised and normalized, are
// separate rows sharing one function, so a change to the function reaches both names.
const BuiltinRow kNumberRows[] = {
    {"abs", F_Abs, 1},
    {"round", UnaryReal<Round>, 1},
    {"floor", UnaryReal<Floor>, 1},
    {"ceil", UnaryReal<Ceil>, 1},
    {"frac", UnaryReal<Frac>, 1},
    {"sign", UnaryReal<Sign>, 1},
    {"sqrt", F_Sqrt, 1},
    {"sqr", UnaryReal<Sqr>, 1},
    {"exp", UnaryReal<Exp>, 1},
    {"ln", UnaryReal<Ln>, 1},
    {"log2", UnaryReal<Log2>, 1},
    {"log10", UnaryReal<Log10>, 1},
    {"logn", F_Logn, 2},
    {"power", F_Power, 2},
    {"clamp", F_Clamp, 3},
    {"lerp", F_Lerp, 3},
    {"min", F_Min, -1},
    {"max", F_Max, -1},
    {"mean", F_Mean, -1},
    {"median", F_Median, -1},
    {"sin", UnaryReal<Sin>, 1},
    {"cos", UnaryReal<Cos>, 1},
    {"tan", UnaryReal<Tan>, 1},
    {"arcsin", F_Arcsin, 1},
    {"arccos", F_Arccos, 1},
    {"arctan", UnaryReal<Arctan>, 1},
    {"arctan2", F_Arctan2, 2},
    {"dsin", UnaryReal<DSin>, 1},
    {"dcos", UnaryReal<DCos>, 1},
    {"dtan", UnaryReal<DTan>, 1},
    {"darcsin", F_DArcsin, 1},
    {"darccos", F_DArccos, 1},
    {"darctan", UnaryReal<DArctan>, 1},
    {"darctan2", F_DArctan2, 2},
    {"degtorad", F_DegToRad, 1},
    {"radtodeg", UnaryReal<RadToDeg>, 1},
    {"point_distance", F_PointDistance, 4},
    {"point_distance_3d", F_PointDistance3d, 6},
    {"point_direction", F_PointDirection, 4},
    {"lengthdir_x", F_LengthdirX, 2},
    {"lengthdir_y", F_LengthdirY, 2},
    {"angle_difference", F_AngleDifference, 1},
    {"dot_product", F_DotProduct, 4},
    {"dot_product_3d", F_DotProduct3d, 6},
    {"dot_product_normalised", F_DotProductNormalised, 4},
    {"dot_product_normalized", F_DotProductNormalised, 4},
    {"dot_product_3d_normalised", F_DotProduct3dNormalised, 6},
    {"dot_product_3d_normalized", F_DotProduct3dNormalised, 6},
    {"math_get_epsilon", F_MathGetEpsilon, 0},
    {"math_set_epsilon", F_MathSetEpsilon, 1},
    {"random", F_Random, 1},
    {"random_range", F_RandomRange, 2},
    {"irandom", F_IRandom, 1},
    {"irandom_range", F_IRandomRange, 2},
    {"choose", F_Choose, -1},
    {"random_set_seed", F_RandomSetSeed, 1},
    {"random_get_seed", F_RandomGetSeed, 0},
    {"randomize", F_Randomize, 0},
    {"randomise", F_Randomize, 0},
};

}  // namespace

// ---- Shared helpers of the group -----------------------------------------------------------

void SetBoolValueResult(RValue* result, bool value)
{
    // The old value has to be released before its fields are overwritten, or a reference it held
    // would be lost.
    FreeValue(result);
    result->real = value ? 1.0 : 0.0;
    result->flags = 0;
    result->kind = kKindBool;
}

void SetCopyResult(RValue* result, const RValue* value)
{
    // Copying a value onto itself must stop here: the release below would otherwise drop the
    // contents before they are copied.
    if (result == value)
    {
        return;
    }
    FreeValue(result);
    InitValueCopy(result, value);
}

void SetUndefinedResult(RValue* result)
{
    FreeValue(result);
    SetUndefined(result);
}

std::span<const BuiltinRow> MathNumberRows()
{
    // The span refers to a table with static storage, so it stays valid after the call.
    return kNumberRows;
}

void InitMathFunctions()
{
    RegisterBuiltinRows(MathNumberRows());
    RegisterBuiltinRows(MathStringRows());
    RegisterBuiltinRows(MathArrayRows());
    RegisterBuiltinRows(MathValueRows());
}

// ---- Direct entries ------------------------------------------------------------------------

double Math_Abs(double x)
{
    return std::fabs(x);
}

double Math_DegToRad(double degrees)
{
    return degrees * kPi / 180.0;
}

float Math_PointDirection(float x1, float y1, float x2, float y2)
{
    const float dx = x2 - x1;
    const float dy = y2 - y1;
    // A NaN difference also takes the first branch.
    if (dx != 0.0f)
    {
        // atan2 measures with y growing downward, while directions here run counter-clockwise with
        // up at 90. From (0, 0) to (1, 1), down and to the right, d is 45 and the result is 315;
        // to (1, -1), d is -45 and the result is 45.
        const float d = std::atan2(dy, dx) * 180.0f / kPiF;
        return d <= 0.0f ? -d : 360.0f - d;
    }
    if (dy > 0.0f)
    {
        // Vertical lines skip atan2, which makes straight down exactly 270 and straight up exactly
        // 90. Coinciding points fall through to 0.
        return 270.0f;
    }
    return dy < 0.0f ? 90.0f : 0.0f;
}

float Math_LengthdirX(float length, float direction)
{
    // For length 10 and direction 90 the float cosine leaves about -4e-7, which SnapWhole turns
    // into zero.
    return SnapWhole(length * std::cos(direction * kPiF / 180.0f));
}

float Math_LengthdirY(float length, float direction)
{
    // The negation matches a screen whose y grows downward: length 10 at direction 90 gives -10,
    // which is up, in agreement with Math_PointDirection.
    return SnapWhole(-(length * std::sin(direction * kPiF / 180.0f)));
}

double Math_RandomRange(double a, double b)
{
    // Taking the smaller bound and the absolute distance lets the bounds come in either order: 10
    // and 4 give 4 plus a share of 6.
    return std::min(a, b) + Random_Real(1.0) * std::fabs(b - a);
}

double Math_IRandomRange(int64_t a, int64_t b)
{
    // For 7 and 3 the count is 5; a draw of 2 added to the smaller bound gives 5. The sum is
    // formed unsigned so that it wraps instead of overflowing, and the final double rounds whole
    // numbers beyond 2^53.
    const auto drawn = static_cast<uint64_t>(Random_Int63(RangeCount(a, b)));
    return static_cast<double>(static_cast<int64_t>(drawn + static_cast<uint64_t>(std::min(a, b))));
}

void Math_Choose(RValue* result, int count, RValue** values)
{
    // The same rule for an empty list as in F_Choose, and the precondition of ChooseIndex. Here
    // the values arrive as an array of pointers, not as consecutive values.
    if (count <= 0)
    {
        SetRealResult(result, 0.0);
        return;
    }
    SetCopyResult(result, values[ChooseIndex(count)]);
}

}  // namespace runner
