// Helpers for the tests of built-in calls, method values and the error path: a clean built-in
// table, a stand-in method object with its reader, and a scope for the error flags.
#pragma once

#include "Files/Code/BuiltinFunction.h"
#include "Files/Code/CallSeams.h"
#include "Files/Code/RuntimeError.h"
#include "Files/Code/VKObjectBase.h"

#include <gtest/gtest.h>

namespace runner::test
{

// A method object as the method class will hold it: a compiled function, a native built-in and a
// bound self.
class TestMethod : public VKObjectBase
{
public:
    TestMethod() { objectKind = kObjectKindMethod; }

    CompiledFunction compiled = nullptr;
    BuiltinFunction native = nullptr;
    RValue boundSelf{{0}, 0, kKindUnset};
};

inline bool ReadTestMethod(VKObjectBase* method, MethodTarget* target)
{
    const TestMethod* m = static_cast<const TestMethod*>(method);
    target->compiled = m->compiled;
    target->native = m->native;
    target->boundSelf = m->boundSelf;
    return true;
}

// Each test starts and ends with an empty built-in table, errors raised and no frames linked,
// with the stand-in method objects readable.
class CallTest : public testing::Test
{
protected:
    void SetUp() override
    {
        FreeBuiltinFunctions();
        SetMethodTargetReader(ReadTestMethod);
        g_errorSuppressed = false;
        g_errorPending = false;
        g_stackTraceHead = nullptr;
    }
    void TearDown() override
    {
        FreeBuiltinFunctions();
        SetMethodTargetReader(nullptr);
        SetScriptLookupHooks(nullptr, nullptr);
        SetExtensionLookupHook(nullptr);
        g_errorSuppressed = false;
        g_errorPending = false;
        g_stackTraceHead = nullptr;
    }
};

inline RValue MethodValue(TestMethod* method)
{
    RValue v{};
    v.obj = method;
    v.kind = kKindObject;
    return v;
}

}  // namespace runner::test
