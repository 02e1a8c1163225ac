// The remainder operator of game code against the interpreter's typed one: fmod of two numbers
// as a real, the integer remainder (truncated, of the dividend's sign) of two integers in the
// integer kind (int32 only for two int32 values), 0 by -1, and "DoMod :: Divide by zero" for an
// integer 0 or a real divisor within 1e-10 of it, while a real dividend by an integer 0 gives NaN.
#include "game/GameFixture.h"

#include "Files/Code/RuntimeError.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace arithmetic_test
{

using namespace game;
using gametest::Frame;
using gametest::GameResult;
using gametest::GameRun;

Value Int32(int32_t number)
{
    RawValue v = RawValue::Undefined();
    v.i32 = number;
    v.kind = RawValue::kInt32;
    return Value::Adopt(v);
}

struct ModCase
{
    const char* name;
    Value left, right;
    uint32_t kind;      // of the result
    double result;      // NaN: a NaN
    const char* error;  // the error raised instead of a result, or null
};

TEST(GameArithmetic, RemainderAsTheInterpretersTypedOperator)
{
    const double nan = std::nan("");
    const std::vector<ModCase> cases = {
        {"reals", Value(5.5), Value(2.0), runner::kKindReal, 1.5, nullptr},
        {"negative dividend", Value(-7.0), Value(3.0), runner::kKindReal, -1, nullptr},
        {"negative divisor", Value(7.0), Value(-3.0), runner::kKindReal, 1, nullptr},
        {"a number text", Value("7"), Value(4.0), runner::kKindReal, 3, nullptr},
        {"two int32", Int32(-7), Int32(3), runner::kKindInt32, -1, nullptr},
        {"int64 by int32", Value(int64_t{7}), Int32(-3), runner::kKindInt64, 1, nullptr},
        {"int32 by int64", Int32(9), Value(int64_t{4}), runner::kKindInt64, 1, nullptr},
        {"the lowest int32 by -1", Int32(INT32_MIN), Int32(-1), runner::kKindInt32, 0, nullptr},
        {"a real by an int32", Value(7.5), Int32(2), runner::kKindReal, 1.5, nullptr},
        {"a real by an int32 zero", Value(7.5), Int32(0), runner::kKindReal, nan, nullptr},
        {"a real zero", Value(5.0), Value(0.0), 0, 0, "DoMod :: Divide by zero"},
        {"a real near zero", Value(5.0), Value(-1e-11), 0, 0, "DoMod :: Divide by zero"},
        {"a text zero", Value(5.0), Value("0"), 0, 0, "DoMod :: Divide by zero"},
        {"an int32 zero", Int32(5), Int32(0), 0, 0, "DoMod :: Divide by zero"},
        {"an int64 zero", Value(int64_t{5}), Value(int64_t{0}), 0, 0, "DoMod :: Divide by zero"},
        {"a bool zero", Value(5.0), Value(false), 0, 0, "DoMod :: Divide by zero"},
    };
    struct Seen
    {
        uint32_t kind = 0;
        double result = 0;
        std::string error;
    };
    std::vector<Seen> seen(cases.size());
    GameRun run;
    run.at(1, [&](Frame&) {
        for (size_t i = 0; i < cases.size(); ++i)
        {
            try
            {
                const Value r = cases[i].left % cases[i].right;
                seen[i].kind = r.kind();
                seen[i].result = r.real();
            }
            catch (const runner::RuntimeErrorException& e)
            {
                seen[i].error = e.message();
            }
        }
    });
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    for (size_t i = 0; i < cases.size(); ++i)
    {
        const ModCase& c = cases[i];
        SCOPED_TRACE(c.name);
        if (c.error != nullptr)
        {
            EXPECT_EQ(seen[i].error, c.error);
            continue;
        }
        EXPECT_EQ(seen[i].error, "");
        EXPECT_EQ(seen[i].kind, c.kind);
        if (std::isnan(c.result))
        {
            EXPECT_TRUE(std::isnan(seen[i].result)) << seen[i].result;
        }
        else
        {
            EXPECT_DOUBLE_EQ(seen[i].result, c.result);
        }
    }
}

// Two int32 values give an int32 under every operator, as the interpreter's typed ones do
// (wrapping at 32 bits); an int64 on either side gives an int64, a real a real.
TEST(GameArithmetic, TwoInt32ValuesGiveAnInt32)
{
    struct Case
    {
        const char* name;
        Value result;
        uint32_t kind;
        double number;
    };
    std::vector<Case> cases;
    GameRun run;
    run.at(1, [&](Frame&) {
        cases = {
            {"add", Int32(7) + Int32(3), runner::kKindInt32, 10},
            {"add wraps", Int32(INT32_MAX) + Int32(1), runner::kKindInt32, INT32_MIN},
            {"subtract", Int32(7) - Int32(9), runner::kKindInt32, -2},
            {"multiply", Int32(7) * Int32(-3), runner::kKindInt32, -21},
            {"divide", Int32(-7) / Int32(2), runner::kKindInt32, -3},
            {"int64 and int32", Value(int64_t{7}) + Int32(3), runner::kKindInt64, 10},
            {"real and int32", Value(7.0) + Int32(3), runner::kKindReal, 10},
        };
    });
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    ASSERT_FALSE(cases.empty());
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.result.kind(), c.kind);
        EXPECT_DOUBLE_EQ(c.result.real(), c.number);
    }
}

}  // namespace arithmetic_test
