// Placeholder forms of the services in ObjectSeams.h; each goes when its module lands.
#include "Files/Code/ObjectSeams.h"

#include "Files/Code/ObjectProtocol.h"
#include "Files/Code/StringRef.h"
#include "Files/Code/VKObjectBase.h"

#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstring>

#include <json-c/json.h>

namespace runner
{

VKObjectBase* g_globalObject = nullptr;
bool g_mainLoopRunning = false;
RunBytecodeMethodHook g_runBytecodeMethod = nullptr;

RValue* AllocScratchValue()
{
    // A ring of cells: a cell stays valid until 64 more have been handed out.
    static RValue cells[64] = {};
    static int next = 0;
    RValue* cell = &cells[next];
    next = (next + 1) % 64;
    FreeValue(cell);
    SetUndefined(cell);
    return cell;
}

namespace
{

void AppendRaw(char** cursor, char** block, int* capacity, const char* text)
{
    const int used = *block != nullptr ? static_cast<int>(*cursor - *block) : 0;
    const int length = static_cast<int>(std::strlen(text));
    if (*block == nullptr || used + length + 1 > *capacity)
    {
        const int wanted = std::max(*capacity * 2, used + length + 2);
        *block = static_cast<char*>(RUNNER_REALLOC(*block, static_cast<uint64_t>(wanted)));
        *capacity = wanted;
        *cursor = *block + used;
    }
    std::memcpy(*cursor, text, static_cast<size_t>(length) + 1);
    *cursor += length;
}

}  // namespace

void AppendValueText(char** cursor, char** block, int* capacity, const RValue* value)
{
    char number[64] = {};
    switch (GetValueKind(value))
    {
        case kKindReal:
            if (std::isnan(value->real))
            {
                AppendRaw(cursor, block, capacity, "NaN");
                return;
            }
            if (std::isinf(value->real))
            {
                AppendRaw(cursor, block, capacity, value->real < 0 ? "-inf" : "inf");
                return;
            }
            if (value->real == static_cast<double>(static_cast<int64_t>(value->real)))
            {
                std::snprintf(number, sizeof(number), "%" PRId64,
                              static_cast<int64_t>(value->real));
            }
            else
            {
                std::snprintf(number, sizeof(number), "%.2f", value->real);
            }
            AppendRaw(cursor, block, capacity, number);
            return;
        case kKindString:
            AppendRaw(cursor, block, capacity, "\"");
            AppendRaw(cursor, block, capacity, GetValueString(value));
            AppendRaw(cursor, block, capacity, "\"");
            return;
        case kKindUndefined:
            AppendRaw(cursor, block, capacity, "undefined");
            return;
        case kKindInt32:
            std::snprintf(number, sizeof(number), "%d", value->i32);
            AppendRaw(cursor, block, capacity, number);
            return;
        case kKindInt64:
            std::snprintf(number, sizeof(number), "%" PRId64, value->i64);
            AppendRaw(cursor, block, capacity, number);
            return;
        case kKindBool:
            AppendRaw(cursor, block, capacity, value->real != 0.0 ? "1" : "0");
            return;
        default:
            AppendRaw(cursor, block, capacity, "");
            return;
    }
}

void NativeObjectToText(RValue* result, VKObjectBase* object)
{
    FreeValue(result);
    SetUndefined(result);
    MakeStringValue(result,
                    object != nullptr && object->className != nullptr ? object->className : "");
}

json_object* ValueToJsonObject(const RValue* value)
{
    switch (GetValueKind(value))
    {
        case kKindReal:
            return json_object_new_double(value->real);
        case kKindString:
            return json_object_new_string(GetValueString(value));
        case kKindInt32:
            return json_object_new_int(value->i32);
        case kKindInt64:
            return json_object_new_int64(value->i64);
        case kKindBool:
            return json_object_new_boolean(value->real != 0.0);
        case kKindObject:
            return value->obj != nullptr && !value->obj->IsMethod()
                       ? Struct_ToJsonObject(value->obj)
                       : nullptr;
        default:
            return nullptr;
    }
}

bool JS_SameValue(const RValue* a, const RValue* b)
{
    const uint32_t kind = GetValueKind(a);
    if (kind != GetValueKind(b) || kind > kKindNull)
    {
        return false;
    }
    switch (kind)
    {
        case kKindReal:
            return a->real == b->real;
        case kKindInt32:
            return a->i32 == b->i32;
        case kKindInt64:
            return a->i64 == b->i64;
        case kKindString:
            return std::strcmp(GetValueString(a), GetValueString(b)) == 0;
        case kKindUndefined:
        case kKindNull:
            return true;
        case kKindObject:
            return a->obj == b->obj;
        default:
            return false;
    }
}

bool IsScriptExceptionPending()
{
    return false;
}

}  // namespace runner
