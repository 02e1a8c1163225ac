// The file group's built-ins registered over the sandbox tree, called by name as game code calls
// them, with what each call gives back in a form a test can compare.
#pragma once

#include "Files/Code/BuiltinFunction.h"
#include "Files/Code/RValue.h"
#include "Files/Code/RuntimeError.h"
#include "Files/Code/StringRef.h"
#include "Files/Function/Function_File.h"
#include "SandboxFixture.h"
#include "Support/BuiltinCall.h"

#include <string>
#include <vector>

namespace filestest
{

// What a call gave: its kind, number, text and the error it raised.
struct Called
{
    uint32_t kind = runner::kKindUndefined;
    double number = 0;
    std::string text;
    std::string error;
};

inline runner::RValue Str(const std::string& text)
{
    runner::RValue v{};
    runner::MakeStringValue(&v, text.c_str());
    return v;
}

inline runner::RValue Num(double d)
{
    return runner::test::Real(d);
}

class FileBuiltins : public SandboxTree
{
protected:
    void SetUp() override
    {
        SandboxTree::SetUp();
        runner::g_errorSuppressed = false;
        runner::g_errorPending = false;
        runner::FreeBuiltinFunctions();
        runner::InitFileFunctions();
    }
    void TearDown() override
    {
        runner::File_CloseAll();
        runner::FreeBuiltinFunctions();
        SandboxTree::TearDown();
    }

    // Calls the built-in; the arguments are released afterwards.
    static Called Call(const char* name, std::vector<runner::RValue> args = {})
    {
        Called called;
        runner::RValue result = runner::test::CallBuiltin(name, args, &called.error);
        for (runner::RValue& arg : args)
        {
            runner::FreeValue(&arg);
        }
        called.kind = runner::GetValueKind(&result);
        if (called.kind == runner::kKindString)
        {
            called.text = runner::GetValueString(&result);
        }
        else if (called.kind == runner::kKindReal || called.kind == runner::kKindBool)
        {
            called.number = result.real;
        }
        runner::FreeValue(&result);
        return called;
    }
    static double Number(const char* name, std::vector<runner::RValue> args = {})
    {
        const Called c = Call(name, std::move(args));
        EXPECT_EQ(c.error, "") << name;
        return c.number;
    }
    static std::string Text(const char* name, std::vector<runner::RValue> args = {})
    {
        const Called c = Call(name, std::move(args));
        EXPECT_EQ(c.error, "") << name;
        return c.text;
    }
    static std::string Error(const char* name, std::vector<runner::RValue> args = {})
    {
        return Call(name, std::move(args)).error;
    }
};

}  // namespace filestest
