// Placeholder forms of the services in CallSeams.h; each goes when its module lands.
#include "Files/Code/CallSeams.h"

#include "Platform/MemoryManager.h"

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
ExtensionFindFunctionHook s_extensionFindFunctionHook = nullptr;
MethodTargetReader s_methodTargetReader = nullptr;
ProcessExitHook s_processExitHook = nullptr;
DebugConsoleSink s_debugConsoleSink = nullptr;

// Text of a number in the shortest "%g" form that reads back as the same double.
std::string ShortestNumberText(double d)
{
    char buffer[64] = {};
    for (int precision = 1; precision <= 17; ++precision)
    {
        std::snprintf(buffer, sizeof(buffer), "%.*g", precision, d);
        if (std::strtod(buffer, nullptr) == d)
        {
            break;
        }
    }
    return buffer;
}

}  // namespace

// ---- Script table and extensions -------------------------------------------------------------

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

int Extension_FindFunction(const char* name)
{
    return s_extensionFindFunctionHook != nullptr ? s_extensionFindFunctionHook(name) : -1;
}

void SetExtensionLookupHook(ExtensionFindFunctionHook find)
{
    s_extensionFindFunctionHook = find;
}

// ---- Method objects and script objects -------------------------------------------------------

bool GetMethodTarget(VKObjectBase* method, MethodTarget* target)
{
    if (method == nullptr || method->objectKind != kObjectKindMethod ||
        s_methodTargetReader == nullptr)
    {
        return false;
    }
    return s_methodTargetReader(method, target);
}

void SetMethodTargetReader(MethodTargetReader reader)
{
    s_methodTargetReader = reader;
}

int CallMethodObject(VKObjectBase* self, VKObjectBase* other, RValue* result, VKObjectBase* method,
                     int argc, RValue* args)
{
    MethodTarget target;
    if (!GetMethodTarget(method, &target))
    {
        return 0;
    }
    if (GetValueKind(&target.boundSelf) == kKindObject)
    {
        self = target.boundSelf.obj;
    }
    if (target.native != nullptr)
    {
        target.native(result, self, other, argc, args);
    }
    else if (target.compiled != nullptr)
    {
        std::vector<RValue*> pointers(argc > 0 ? argc : 0);
        for (size_t i = 0; i < pointers.size(); ++i)
        {
            pointers[i] = &args[i];
        }
        target.compiled(self, other, result, argc, pointers.data());
    }
    return 0;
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

int JS_ToString(RValue* out, const RValue* value)
{
    std::string text;
    switch (GetValueKind(value))
    {
        case kKindReal:
        case kKindInt32:
        case kKindInt64:
        {
            const double d = GetValueKind(value) == kKindReal    ? value->real
                             : GetValueKind(value) == kKindInt32 ? value->i32
                                                                 : static_cast<double>(value->i64);
            if (std::isnan(d))
            {
                text = "NaN";
            }
            else if (std::isinf(d))
            {
                text = d > 0 ? "Infinity" : "-Infinity";
            }
            else if (d == 0.0)
            {
                text = "0";
            }
            else
            {
                text = ShortestNumberText(d);
            }
            break;
        }
        case kKindString:
            AssignValue(out, value);
            return 0;
        case kKindUndefined:
            text = "undefined";
            break;
        case kKindNull:
            text = "null";
            break;
        case kKindBool:
            text = value->real != 0.0 ? "true" : "false";
            break;
        default:
            text = "[[unknown]]";
            break;
    }
    SetStringValue(out, text.c_str());
    return 0;
}

VKObjectBase* GetGlobalObject()
{
    return nullptr;
}

bool BuildKFLExceptionObject(RValue* out, const char*, const char*, const char*, int,
                             const char* const*, int)
{
    SetUndefined(out);
    return false;
}

bool ReadKFLExceptionObject(const RValue*, std::string*, std::vector<std::string>*)
{
    return false;
}

// ---- Value text ------------------------------------------------------------------------------

void AppendText(char** cursor, char** block, int* capacity, const char* text)
{
    if (text == nullptr)
    {
        return;
    }
    const int64_t used = *cursor - *block;
    const int64_t length = static_cast<int64_t>(std::strlen(text));
    if (used + length + 1 > *capacity)
    {
        int64_t grown = static_cast<int64_t>(*capacity) * 2;
        if (grown < used + length + 2)
        {
            grown = used + length + 2;
        }
        if (grown > INT32_MAX)
        {
            return;
        }
        void* resized = *block;
        if (MemoryManager::ReallocatePtr(&resized, static_cast<uint64_t>(grown), __FILE__,
                                         __LINE__) == nullptr)
        {
            return;
        }
        *block = static_cast<char*>(resized);
        *cursor = *block + used;
        *capacity = static_cast<int>(grown);
    }
    std::memcpy(*cursor, text, static_cast<size_t>(length) + 1);
    *cursor += length;
}

void AppendValueText(char** cursor, char** block, int* capacity, const RValue* value)
{
    char number[400] = {};
    switch (GetValueKind(value))
    {
        case kKindReal:
        {
            const double d = value->real;
            if (std::isnan(d))
            {
                AppendText(cursor, block, capacity, "NaN");
            }
            else if (std::isinf(d))
            {
                AppendText(cursor, block, capacity, d < 0 ? "-inf" : "inf");
            }
            else if (d >= -9223372036854775808.0 && d < 9223372036854775808.0 &&
                     d == static_cast<double>(static_cast<int64_t>(d)))
            {
                std::snprintf(number, sizeof(number), "%lld",
                              static_cast<long long>(static_cast<int64_t>(d)));
                AppendText(cursor, block, capacity, number);
            }
            else
            {
                std::snprintf(number, sizeof(number), "%.2f", d);
                AppendText(cursor, block, capacity, number);
            }
            break;
        }
        case kKindString:
            AppendText(cursor, block, capacity, GetValueString(value));
            break;
        case kKindPtr:
            if (value->ptr == nullptr)
            {
                AppendText(cursor, block, capacity, "null");
            }
            else
            {
                std::snprintf(number, sizeof(number), "%p", value->ptr);
                AppendText(cursor, block, capacity, number);
            }
            break;
        case kKindUndefined:
            AppendText(cursor, block, capacity, "undefined");
            break;
        case kKindObject:
            if (value->obj == nullptr)
            {
                AppendText(cursor, block, capacity, "null");
            }
            break;
        case kKindInt32:
            std::snprintf(number, sizeof(number), "%d", value->i32);
            AppendText(cursor, block, capacity, number);
            break;
        case kKindInt64:
            std::snprintf(number, sizeof(number), "%lld", static_cast<long long>(value->i64));
            AppendText(cursor, block, capacity, number);
            break;
        case kKindBool:
            AppendText(cursor, block, capacity, value->real != 0.0 ? "1" : "0");
            break;
        case kKindUnset:
            ReportRuntimeError("STRING argument is unset");
            break;
        default:
            break;
    }
}

// ---- Error display, interpreter and process --------------------------------------------------

// ReportScriptError, ShowError and SetShowErrorHook are the error display's
// (Files/Run/ErrorReporting.cpp).

void CutRunShort(VMExec*)
{}

void EndProcessWithExitCode(int code)
{
    if (s_processExitHook != nullptr)
    {
        s_processExitHook(code);
    }
    std::exit(code);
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
