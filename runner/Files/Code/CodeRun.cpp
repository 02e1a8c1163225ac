/*
 * Runs a code entry by the first form that fits. RunCode tries the plain event call, and only when
 * that declines does RunCodeEntry look at the kind: a constant is copied out, kinds 1 and 2 run
 * bytecode or a compiled function, and other kinds do nothing. The two Execute functions are the
 * same call under other names.
 */
#include "Files/Code/CodeRun.h"

#include "Files/Code/CCode.h"
#include "Files/Code/ProfilerScope.h"
#include "Files/Code/RValue.h"
#include "Files/Code/ScriptTable.h"
#include "Files/Code/VM/VMExec.h"

namespace runner
{

namespace
{

// RunCode past RunPlainEventCode: the constant, the profiler bracket, the bytecode body and both
// forms of a compiled row. Out of line, so that the plain event call before it keeps no frame.
[[gnu::noinline]] bool RunCodeEntry(VKObjectBase* self, VKObjectBase* other, CCode* code,
                                    RValue* result, int argc)
{
    if (code->kind == 3)
    {
        if (result != nullptr)
        {
            AssignValue(result, &code->constant);
        }
        return true;
    }
    if (code->kind != 1 && code->kind != 2)
    {
        return true;
    }
    // Lives until the function returns, so it brackets both the bytecode and the compiled call;
    // constants have returned before it.
    const ProfilerScope profiled(kProfilerCode, code->codeIndex);
    // Bytecode is tested first, so an entry that has both a body and a row runs the body.
    if (code->HasBytecode())
    {
        VM_RunCodeEntry(code, self, other, result, g_scriptArguments, argc);
        return true;
    }
    if (code->row == nullptr || code->row->function == nullptr)
    {
        return true;
    }
    if (code->scriptFlag == 1)
    {
        // The script form writes through a reference, so a caller that wants no result still needs
        // a value here; whatever the script leaves in it is released afterwards.
        RValue discard{};
        SetUndefined(&discard);
        RValue* out = result != nullptr ? result : &discard;
        AsScriptFunction(code->row->function)(self, other, *out, 0, nullptr);
        if (out == &discard)
        {
            FreeValue(&discard);
        }
    }
    else
    {
        // The event form has no result, so the caller's result stays as it was.
        AsEventFunction(code->row->function)(self, other);
    }
    return true;
}

}  // namespace

bool RunCode(VKObjectBase* self, VKObjectBase* other, CCode* code, RValue* result, int argc)
{
    if (RunPlainEventCode(self, other, code)) [[likely]]
    {
        return true;
    }
    return RunCodeEntry(self, other, code, result, argc);
}

bool ExecuteCode(VKObjectBase* self, VKObjectBase* other, CCode* code, RValue* result, int argc)
{
    return RunCode(self, other, code, result, argc);
}

bool ExecuteScriptCode(VKObjectBase* self, VKObjectBase* other, CCode* code, RValue* result,
                       int argc)
{
    return RunCode(self, other, code, result, argc);
}

}  // namespace runner
