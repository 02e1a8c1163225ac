// Placeholder forms of the services in CallSeams.h; each goes when its module lands.
#include "Files/Code/CallSeams.h"

#include "Platform/MemoryManager.h"

#include "Files/Code/CScriptRef.h"
#include "Files/Code/ObjectSeams.h"
#include "Files/Code/RuntimeError.h"
#include "Files/Code/StringRef.h"
#include "Files/Code/VKObjectBase.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace runner
{

namespace
{

ScriptFindIndexHook s_scriptFindIndexHook = nullptr;
ScriptExistsHook s_scriptExistsHook = nullptr;
ProcessExitHook s_processExitHook = nullptr;
DebugConsoleSink s_debugConsoleSink = nullptr;

}  // namespace

// ---- Script table ----------------------------------------------------------------------------

int Script_FindIndex(const char* name)
{
    return s_scriptFindIndexHook != nullptr ? s_scriptFindIndexHook(name) : -1;
}

bool Script_Exists(int index)
{
    return s_scriptExistsHook != nullptr && s_scriptExistsHook(index);
}

void SetScriptLookupHooks(ScriptFindIndexHook findIndex, ScriptExistsHook exists)
{
    s_scriptFindIndexHook = findIndex;
    s_scriptExistsHook = exists;
}

// ---- Method objects and script objects -------------------------------------------------------

bool GetMethodTarget(VKObjectBase* method, MethodTarget* target)
{
    if (method == nullptr || method->objectKind != kObjectKindMethod)
    {
        return false;
    }
    const auto* ref = static_cast<const CScriptRef*>(method);
    target->compiled = ref->compiledFunction;
    target->native = ref->nativeFunction;
    target->boundSelf = ref->boundSelf;
    return true;
}

bool JS_IsCallable(const RValue* value)
{
    switch (GetValueKind(value))
    {
        case kKindReal:
        case kKindString:
        case kKindUndefined:
        case kKindInt32:
        case kKindInt64:
        case kKindNull:
        case kKindBool:
        case kKindUnset:
            return false;
        case kKindObject:
            return value->obj != nullptr && value->obj->objectKind == kObjectKindMethod;
        default:
            ReportRuntimeError("unhandled type for JS_IsCallable %d",
                               static_cast<int>(GetValueKind(value)));
            return false;
    }
}

VKObjectBase* GetGlobalObject()
{
    return g_globalObject;
}

// ---- Error display, interpreter and process --------------------------------------------------

// ReportScriptError, ShowError and SetShowErrorHook are the error display's
// (Files/Run/ErrorReporting.cpp).

// CutRunShort is the interpreter's (Files/Code/VM/VMExec.cpp).

void EndProcessWithExitCode(int code)
{
    if (s_processExitHook != nullptr)
    {
        s_processExitHook(code);
    }
    // The process ends from inside the game (an event, a frame, start-up), where the window, the
    // graphics context and the collector's thread are still live: running the static destructors
    // now would tear them down in no useful order (a graphics device released after its context
    // is gone aborts the process). What matters is written out; the system reclaims the rest.
    std::fflush(nullptr);
    std::_Exit(code);
}

void SetProcessExitHook(ProcessExitHook hook)
{
    s_processExitHook = hook;
}

void WriteDebugConsole(const char* text)
{
    if (s_debugConsoleSink != nullptr && text != nullptr)
    {
        s_debugConsoleSink(text);
    }
}

void SetDebugConsoleSink(DebugConsoleSink sink)
{
    s_debugConsoleSink = sink;
}

}  // namespace runner
