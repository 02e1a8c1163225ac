// A fixture for the built-ins of the maths group, called by name with values the test owns.
#pragma once

#include "Files/Code/BuiltinFunction.h"
#include "Files/Code/RValue.h"
#include "Files/Code/RefDynamicArrayOfRValue.h"
#include "Files/Code/RuntimeError.h"
#include "Files/Code/StringRef.h"
#include "Files/Code/ValueTestSupport.h"
#include "Files/Function/Function_Math.h"
#include "Support/BuiltinCall.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace mathtest
{

using runner::RValue;

// A call's result and the message it raised ("" for none).
struct Outcome
{
    RValue value{};
    std::string error;
};

class MathBuiltins : public testing::Test
{
protected:
    void SetUp() override
    {
        runner::FreeBuiltinFunctions();
        runner::InitMathFunctions();
        runner::g_errorSuppressed = false;
        runner::g_mathEpsilon = 0.00001;
    }
    void TearDown() override
    {
        for (RValue& v : owned_)
        {
            runner::FreeValue(&v);
        }
        runner::FreeBuiltinFunctions();
        runner::g_mathEpsilon = 0.00001;
    }

    // Calls the built-in registered as name; the result is kept and freed by the fixture.
    Outcome Call(const char* name, std::vector<RValue> args, runner::VKObjectBase* self = nullptr)
    {
        Outcome out;
        out.value = runner::test::CallBuiltin(name, std::move(args), &out.error, self);
        owned_.push_back(out.value);
        return out;
    }

    // The real a call answers; a raised error or another kind fails the test.
    double Real(const char* name, std::vector<RValue> args)
    {
        const Outcome out = Call(name, std::move(args));
        EXPECT_EQ(out.error, "") << name;
        EXPECT_EQ(runner::GetValueKind(&out.value), runner::kKindReal) << name;
        return out.value.real;
    }

    // The text a call answers.
    std::string Text(const char* name, std::vector<RValue> args)
    {
        const Outcome out = Call(name, std::move(args));
        EXPECT_EQ(out.error, "") << name;
        EXPECT_EQ(runner::GetValueKind(&out.value), runner::kKindString) << name;
        return runner::GetValueString(&out.value);
    }

    // The kind of what a call answers.
    uint32_t Kind(const char* name, std::vector<RValue> args)
    {
        const Outcome out = Call(name, std::move(args));
        EXPECT_EQ(out.error, "") << name;
        return runner::GetValueKind(&out.value);
    }

    // The message a call raises.
    std::string Error(const char* name, std::vector<RValue> args)
    {
        return Call(name, std::move(args)).error;
    }

    RValue Str(const char* text)
    {
        RValue v{};
        runner::MakeStringValue(&v, text);
        owned_.push_back(v);
        return v;
    }

    // A new array of the given values (copied, counted), held by the fixture.
    RValue List(std::initializer_list<RValue> items)
    {
        runner::RefDynamicArrayOfRValue* array = runner::CreateArrayObject();
        array->Grow(static_cast<int64_t>(items.size()));
        int i = 0;
        for (const RValue& item : items)
        {
            runner::AssignValue(array->ElementAt(i++), &item);
        }
        RValue v = runner::test::Array(array);
        owned_.push_back(v);
        return v;
    }

private:
    std::vector<RValue> owned_;
};

using runner::test::Int64;

// A number value.
inline RValue N(double d)
{
    return runner::test::Real(d);
}

inline RValue Undefined()
{
    RValue v{};
    runner::SetUndefined(&v);
    return v;
}

}  // namespace mathtest
