// Helpers for the tests of built-in calls, method values and the error path: a clean built-in
// table, method values over CScriptRef objects, and a scope for the error flags.
#pragma once

#include "Files/Code/BuiltinFunction.h"
#include "Files/Code/CScriptRef.h"
#include "Files/Code/RuntimeError.h"
#include "Files/Code/VKObjectBase.h"
#include "Files/Script/Script_Main.h"

#include <gtest/gtest.h>

namespace runner::test
{

// Each test starts and ends with an empty built-in table, errors raised and no frames linked.
class CallTest : public testing::Test
{
protected:
    void SetUp() override
    {
        FreeBuiltinFunctions();
        g_errorSuppressed = false;
        g_errorPending = false;
        g_stackTraceHead = nullptr;
    }
    void TearDown() override
    {
        FreeBuiltinFunctions();
        SetScriptLookupHooks(nullptr, nullptr);
        g_errorSuppressed = false;
        g_errorPending = false;
        g_stackTraceHead = nullptr;
    }
};

inline RValue MethodValue(CScriptRef* method)
{
    RValue v{};
    v.obj = method;
    v.kind = kKindObject;
    return v;
}

}  // namespace runner::test
