/*
 * Checks the numeric built-ins by calling them by name through the fixture's helpers: Real yields
 * the number, Error the message, Call the whole outcome. Most tests walk a table of arguments and
 * expected results, and some also call the matching runner functions directly and demand equal
 * values. Two pieces of state outlive a single call: the epsilon in runner::g_mathEpsilon and the
 * random generator. The domain test leaves the epsilon at 1e-9 while others count on 0.00001, so
 * tests sharing a process need the default back before each one starts. Random tests set the seed
 * first, because their results depend on the order of draws.
 */
#include "MathTestSupport.h"

#include "Platform/Random.h"
#include "Platform/Timing.h"

#include <cmath>
#include <limits>

namespace math_numbers_test
{

using namespace mathtest;
using runner::GetValueKind;
using runner::GetValueString;

namespace
{

// The nearest double lies slightly below pi, so sin(kPi) is about 1.2e-16 rather than 0. The
// snapping rows need that leftover.
constexpr double kPi = 3.141592653589793;

// A row for a built-in with one argument. The loop that reads the table decides how strictly
// expected is compared.
struct UnaryCase
{
    const char* name;
    double x;
    double expected;
};

}  // namespace

TEST_F(MathBuiltins, RoundingAndArithmetic)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Halves round to the even neighbour: 2.5 gives 2, 3.5 gives 4. Huge, infinite and NaN input
    // to round gives 0, while sign(NaN) is -1. frac keeps the sign of its argument, so -1.5 gives
    // -0.5, where subtracting the floor would give 0.5. sign(1e-300) is 1, so no epsilon is
    // applied there.
    const UnaryCase cases[] = {
        {"round", 2.5, 2},  {"round", 3.5, 4},      {"round", -2.5, -2},     {"round", 1e300, 0},
        {"round", nan, 0},  {"round", -inf, 0},     {"round", 0.5000001, 1}, {"floor", -1.5, -2},
        {"ceil", -1.5, -1}, {"frac", -1.5, -0.5},   {"frac", 2.25, 0.25},    {"sign", -0.0, 0},
        {"sign", nan, -1},  {"sign", 1e-300, 1},    {"abs", -3, 3},          {"sqr", -3, 9},
        {"sqrt", 16, 4},    {"log2", 8, 3},         {"log10", 1000, 3},      {"ln", 1, 0},
        {"exp", 0, 1},      {"degtorad", 180, kPi}, {"radtodeg", kPi, 180},
    };
    for (const UnaryCase& c : cases)
    {
        // All rows share one expectation, so the trace is what tells which row failed.
        SCOPED_TRACE(testing::Message() << c.name << "(" << c.x << ")");
        // Allows a few units in the last place, since logarithms and angle conversions may round.
        // It also treats -0.0 and 0 as equal.
        EXPECT_DOUBLE_EQ(Real(c.name, {N(c.x)}), c.expected);
    }
    // -0.0 compares equal to 0.0, so the sign bit is the one way to see that abs cleared the sign.
    EXPECT_TRUE(std::signbit(Real("abs", {N(-0.0)})) == false);
    // The base comes first: 2 to the power 10 is 1024. With the arguments swapped the result would
    // be 0.1.
    EXPECT_DOUBLE_EQ(Real("logn", {N(2), N(1024)}), 10);
    EXPECT_DOUBLE_EQ(Real("power", {N(2), N(-1)}), 0.5);
    // The order is value, low, high: 5 is cut to 3, and -5 is raised to 0.
    EXPECT_EQ(Real("clamp", {N(5), N(0), N(3)}), 3);
    EXPECT_EQ(Real("clamp", {N(-5), N(0), N(3)}), 0);
    // Low above high: the high bound wins.
    EXPECT_EQ(Real("clamp", {N(1), N(4), N(2)}), 2);
    EXPECT_EQ(Real("lerp", {N(10), N(20), N(0.25)}), 12.5);
}

TEST_F(MathBuiltins, SqrtRefusesNegativeNumbersAndNaN)
{
    // Messages are compared in full, down to the full stop that the NaN text lacks. An empty
    // string means that no error was raised, which puts 0 inside the domain.
    EXPECT_EQ(Error("sqrt", {N(-1)}), "Cannot apply sqrt to negative number.");
    EXPECT_EQ(Error("sqrt", {N(std::nan(""))}), "Cannot apply sqrt to NaN");
    EXPECT_EQ(Error("sqrt", {N(0)}), "");
}

TEST_F(MathBuiltins, TrigonometrySnapsTinyResultsToZero)
{
    // 1.000001 is past the domain by 1e-6, less than the default epsilon of 1e-5, so it counts as
    // 1 and arcsin gives pi/2. The rows expecting 0 have arguments whose plain result could be a
    // tiny non-zero number.
    const UnaryCase cases[] = {
        {"sin", kPi, 0},         {"cos", kPi / 2, 0},
        {"tan", kPi, 0},         {"dsin", 180, 0},
        {"dcos", 90, 0},         {"dtan", 180, 0},
        {"dsin", 30, 0.5},       {"darctan", 1, 45},
        {"arctan", 0, 0},        {"arcsin", 1.000001, kPi / 2},
        {"arccos", 1.000001, 0}, {"darcsin", -1.000001, -90},
        {"darccos", -1, 180},
    };
    for (const UnaryCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.name << "(" << c.x << ")");
        const double got = Real(c.name, {N(c.x)});
        // Zero is compared exactly, because a leftover of 1.2e-16 would pass the 1e-12 tolerance
        // below and hide a missing snap.
        if (c.expected == 0)
        {
            EXPECT_EQ(got, 0.0) << "snapped exactly";
        }
        else
        {
            EXPECT_NEAR(got, c.expected, 1e-12);
        }
    }
    // cos is single precision: cos(1) carries the float's error, sin(1) the double's.
    EXPECT_EQ(Real("cos", {N(1)}), static_cast<double>(std::cos(1.0f)));
    EXPECT_EQ(Real("sin", {N(1)}), std::sin(1.0));
    // degtorad is never snapped.
    EXPECT_EQ(Real("degtorad", {N(1e-9)}), 1e-9 * kPi / 180);
    // y comes first: y = 1, x = -1 lies in the second quadrant, hence 135 degrees. Swapped
    // arguments would give -45.
    EXPECT_DOUBLE_EQ(Real("darctan2", {N(1), N(-1)}), 135);
    EXPECT_EQ(Real("arctan2", {N(-0.0), N(1)}), 0.0);
}

TEST_F(MathBuiltins, InverseSineAndCosineCheckTheirDomain)
{
    struct Case
    {
        const char* name;
        double x;
        const char* error;
    };
    // The limit is 1 plus the epsilon of 1e-5: 1.000009 passes, 1.0001 does not. The degree
    // versions report the radian function's name, so darcsin's error says arcsin().
    const Case cases[] = {
        {"arcsin", 1.1, "Error in function arcsin()."},
        {"darcsin", -1.1, "Error in function arcsin()."},
        {"arccos", 1.0001, "Error in function arccos()."},
        {"darccos", -2, "Error in function arccos()."},
        {"arcsin", 1.000009, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.name << "(" << c.x << ")");
        EXPECT_EQ(Error(c.name, {N(c.x)}), c.error);
    }
    // The tolerance is the epsilon: with a tighter one, 1.000001 is refused.
    runner::g_mathEpsilon = 1e-9;
    EXPECT_EQ(Error("arccos", {N(1.000001)}), "Error in function arccos().");
}

TEST_F(MathBuiltins, ScreenAnglesPointWithYDown)
{
    struct Case
    {
        double x1, y1, x2, y2, expected;
    };
    // A target with a larger y is below the start, so (0,0) to (0,10) is 270 and (0,-10) is 90.
    // Two equal points have no direction and give 0.
    const Case cases[] = {
        {0, 0, 0, 0, 0},  {0, 0, 0, 10, 270},  {0, 0, 0, -10, 90}, {0, 0, -10, 0, 180},
        {0, 0, 10, 0, 0}, {0, 0, 10, 10, 315}, {5, 5, 4, 4, 135},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.x1 << "," << c.y1 << " -> " << c.x2 << "," << c.y2);
        EXPECT_NEAR(Real("point_direction", {N(c.x1), N(c.y1), N(c.x2), N(c.y2)}), c.expected,
                    1e-4);
        // The tolerance above covers rounding against the table. The direct function and the
        // built-in must agree to the last bit.
        EXPECT_EQ(runner::Math_PointDirection(c.x1, c.y1, c.x2, c.y2),
                  Real("point_direction", {N(c.x1), N(c.y1), N(c.x2), N(c.y2)}));
    }
    EXPECT_EQ(Real("point_distance", {N(1), N(1), N(4), N(5)}), 5);
    EXPECT_EQ(Real("point_distance_3d", {N(0), N(0), N(0), N(2), N(3), N(6)}), 7);
}

TEST_F(MathBuiltins, LengthdirSnapsOnlyJustPastWholeNumbers)
{
    // Straight up: cos of the single-precision right angle is a tiny negative number, which
    // snaps to 0; the y component is exactly -10.
    EXPECT_EQ(Real("lengthdir_x", {N(10), N(90)}), 0.0);
    // The y component is negated because y grows downward: 90 degrees gives -10, and 270 degrees
    // gives +4.
    EXPECT_EQ(Real("lengthdir_y", {N(10), N(90)}), -10.0);
    EXPECT_EQ(Real("lengthdir_x", {N(5), N(180)}), -5.0);
    EXPECT_EQ(Real("lengthdir_y", {N(4), N(270)}), 4.0);
    EXPECT_EQ(runner::Math_LengthdirX(10, 90), 0.0f);
    EXPECT_EQ(runner::Math_LengthdirY(10, 90), -10.0f);
    // 3.00004 is just past 3 and snaps; 2.99996 is just short of 3 and stays.
    EXPECT_EQ(Real("lengthdir_x", {N(3.00004), N(0)}), 3.0);
    // Negative values snap the same way: -3.00004 is 0.00004 further from zero than -3 and moves
    // back to it.
    EXPECT_EQ(Real("lengthdir_x", {N(-3.00004), N(0)}), -3.0);
    // The result is single precision. 2.99996 has no exact float, so the expected value must pass
    // through float as well or the exact comparison fails. 2.5 in the next line is exact in both
    // types.
    EXPECT_EQ(Real("lengthdir_x", {N(2.99996), N(0)}), static_cast<double>(2.99996f));
    EXPECT_EQ(Real("lengthdir_x", {N(2.5), N(0)}), 2.5);
}

TEST_F(MathBuiltins, AngleDifferenceFoldsIntoAHalfOpenCircle)
{
    struct Case
    {
        double a, b, expected;
    };
    // Results lie from -180 up to but not including 180, so a difference of exactly 180 becomes
    // -180 in either direction. 10 - 350 = -340 gains a full turn and gives 20.
    const Case cases[] = {{10, 350, 20}, {350, 10, -20}, {180, 0, -180}, {0, 180, -180},
                          {720, 0, 0},   {45, -45, 90},  {-170, 170, 20}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.a << " - " << c.b);
        // Registered with one argument, it reads two.
        EXPECT_EQ(Real("angle_difference", {N(c.a), N(c.b)}), c.expected);
    }
}

TEST_F(MathBuiltins, DotProducts)
{
    // Each vector's components stand together: (1,2) and (3,4) give 3 + 8 = 11. Interleaved pairs
    // would give 14.
    EXPECT_EQ(Real("dot_product", {N(1), N(2), N(3), N(4)}), 11);
    EXPECT_EQ(Real("dot_product_3d", {N(1), N(2), N(3), N(4), N(5), N(6)}), 32);
    EXPECT_NEAR(Real("dot_product_normalised", {N(3), N(0), N(0), N(5)}), 0, 1e-7);
    // Both lengths are divided out: -14 / (2 * 7) = -1. This call uses the other spelling of the
    // name, so both must stay registered.
    EXPECT_NEAR(Real("dot_product_normalized", {N(2), N(0), N(-7), N(0)}), -1, 1e-7);
    EXPECT_NEAR(Real("dot_product_3d_normalised", {N(0), N(0), N(2), N(0), N(0), N(9)}), 1, 1e-7);
    // No guard against zero lengths.
    EXPECT_TRUE(std::isnan(Real("dot_product_normalised", {N(0), N(0), N(1), N(0)})));
}

TEST_F(MathBuiltins, StatisticsOverAnyNumberOfArguments)
{
    // After sorting, the element at index count / 2 is taken: index 2 of 1, 2, 3, 4 is 3. The
    // middle pair is not averaged to 2.5.
    EXPECT_EQ(Real("median", {N(1), N(2), N(3), N(4)}), 3) << "the upper middle";
    EXPECT_EQ(Real("median", {N(9), N(-1), N(4)}), 4);
    // With no arguments there is no element to pick or count to divide by; median, mean and min
    // all give 0.
    EXPECT_EQ(Real("median", {}), 0);
    EXPECT_EQ(Real("mean", {}), 0);
    EXPECT_EQ(Real("mean", {N(1), N(2), N(6)}), 3);
    EXPECT_EQ(Real("min", {}), 0);
    EXPECT_EQ(Real("min", {N(3), N(-2), N(-2), N(7)}), -2);
    // NaN sorts after every number, so it never lands in the middle of three numbers below it.
    EXPECT_EQ(Real("median", {N(std::nan("")), N(1), N(2), N(3)}), 3);

    // The winner keeps its kind: the string "5", not the number 5.
    const Outcome largest = Call("max", {Str("5"), N(3)});
    // Stops the test on a wrong kind, because the next line reads the value as a string.
    ASSERT_EQ(GetValueKind(&largest.value), runner::kKindString);
    EXPECT_STREQ(GetValueString(&largest.value), "5");
    // Ties keep the first.
    const Outcome tie = Call("min", {N(1), Int64(1)});
    // Both arguments equal 1, so the kind is the only sign of which one was returned.
    EXPECT_EQ(GetValueKind(&tie.value), runner::kKindReal);
}

TEST_F(MathBuiltins, EpsilonAcceptsOnlyValuesFromZeroBelowOne)
{
    EXPECT_EQ(Real("math_get_epsilon", {}), 0.00001);
    // One value sits on the excluded upper bound, the others are below 0, above 1 or not a number.
    // Each must leave the previous epsilon in place.
    for (double refused : {1.0, -0.1, 5.0, std::nan("")})
    {
        SCOPED_TRACE(refused);
        Call("math_set_epsilon", {N(refused)});
        EXPECT_EQ(Real("math_get_epsilon", {}), 0.00001);
    }
    Call("math_set_epsilon", {N(0.25)});
    EXPECT_EQ(Real("math_get_epsilon", {}), 0.25);
    EXPECT_EQ(runner::g_mathEpsilon, 0.25) << "the epsilon of value comparison";
    Call("math_set_epsilon", {N(0)});
    // Zero is accepted but reads back as 1e-11.
    EXPECT_EQ(Real("math_get_epsilon", {}), 1e-11);
}

TEST_F(MathBuiltins, RandomDrawsFollowTheSeed)
{
    // Recorded once from seed 12345 and pinned: every random built-in draws from the one
    // generator, so the sequence below is also the order of draws.
    Call("random_set_seed", {N(12345)});
    EXPECT_EQ(Real("random_get_seed", {}), 12345);
    // A braced list is evaluated from left to right, which fixes the order of draws. Function
    // arguments would not give that guarantee. Adding, removing or moving a row shifts the values
    // of the rows after it.
    const double draws[] = {
        Real("random", {N(100)}),
        Real("irandom", {N(10)}),
        Real("irandom", {N(-3)}),
        Real("irandom_range", {N(5), N(2)}),
        Real("random_range", {N(-1), N(1)}),
        Real("choose", {N(7), N(8), N(9)}),
    };
    const double pinned[] = {62.179731018841267, 5, -3, 3, 0.84816230135038495, 7};
    for (size_t i = 0; i < std::size(draws); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_DOUBLE_EQ(draws[i], pinned[i]);
    }
}

TEST_F(MathBuiltins, RandomRangesHoldTheirBounds)
{
    // A fixed seed makes a failure in the loop repeatable.
    Call("random_set_seed", {N(7)});
    for (int i = 0; i < 200; ++i)
    {
        EXPECT_EQ(Real("irandom", {N(0)}), 0);
        const double negative = Real("irandom", {N(-3)});
        // A negative limit turns the range round to -3 through 0, both included. Equality with the
        // floor shows that the draw is whole.
        EXPECT_TRUE(negative >= -3 && negative <= 0 && negative == std::floor(negative));
        const double range = Real("irandom_range", {N(5), N(2)});
        EXPECT_TRUE(range >= 2 && range <= 5 && range == std::floor(range));
        const double real = Real("random_range", {N(3), N(-1)});
        // Reversed bounds are accepted, as with irandom_range, but the upper bound 3 itself is
        // excluded here.
        EXPECT_TRUE(real >= -1 && real < 3);
        const double chosen = Real("choose", {N(1), N(2)});
        EXPECT_TRUE(chosen == 1 || chosen == 2);
    }
    EXPECT_EQ(Real("choose", {}), 0);
    // The seed is read as unsigned 32 bits.
    Call("random_set_seed", {N(-1)});
    // -1 wraps to 2^32 - 1, which a double holds exactly.
    EXPECT_EQ(Real("random_get_seed", {}), 4294967295.0);
}

TEST_F(MathBuiltins, RandomizeSeedsFromTheClock)
{
    runner::Timing_Init();
    // This reading and the one after randomize enclose the call, so the clock value it used must
    // lie between them. Moving either across the call breaks the search below.
    const auto before =
        static_cast<uint64_t>(runner::GetTimeMicroseconds() + runner::Timing_GetStartCount());
    const double seed = Real("randomize", {});
    const auto after =
        static_cast<uint64_t>(runner::GetTimeMicroseconds() + runner::Timing_GetStartCount());
    EXPECT_EQ(Real("random_get_seed", {}), seed);
    bool matched = false;
    // Tries every microsecond in the interval until one yields the reported seed. The cast back to
    // 32 bits loses nothing, since a double holds such integers exactly.
    for (uint64_t t = before; t <= after && !matched; ++t)
    {
        matched = runner::Random_SeedFromClock(t) == static_cast<uint32_t>(seed);
    }
    EXPECT_TRUE(matched) << "the seed of a clock reading taken during the call";
    EXPECT_EQ(runner::FindBuiltinIndex("randomise") >= 0, true);
}

TEST_F(MathBuiltins, DirectEntriesComputeWhatTheBuiltinsDo)
{
    EXPECT_EQ(runner::Math_Abs(-2.5), 2.5);
    EXPECT_EQ(runner::Math_DegToRad(90), Real("degtorad", {N(90)}));

    // Setting the same seed twice replays the same draws. The direct calls below must keep the
    // order of these three, or each would meet another call's random numbers.
    runner::Random_SetSeed(99);
    const double viaBuiltin = Real("random_range", {N(2), N(8)});
    const double viaBuiltinInt = Real("irandom_range", {N(-4), N(4)});
    const double viaBuiltinChoice = Real("choose", {N(1), N(2), N(3), N(4)});
    runner::Random_SetSeed(99);
    EXPECT_EQ(runner::Math_RandomRange(2, 8), viaBuiltin);
    EXPECT_EQ(runner::Math_IRandomRange(-4, 4), viaBuiltinInt);
    RValue values[4] = {N(1), N(2), N(3), N(4)};
    // Math_Choose takes an array of pointers, so the values array has to live as long as the calls
    // that use it.
    RValue* pointers[4] = {&values[0], &values[1], &values[2], &values[3]};
    RValue chosen = Undefined();
    runner::Math_Choose(&chosen, 4, pointers);
    EXPECT_EQ(chosen.real, viaBuiltinChoice);
    // The earlier choice was between 1 and 4, so reading 0 afterwards proves that an empty choice
    // overwrites the result.
    runner::Math_Choose(&chosen, 0, pointers);
    EXPECT_EQ(GetValueKind(&chosen), runner::kKindReal);
    EXPECT_EQ(chosen.real, 0);
}

}  // namespace math_numbers_test
