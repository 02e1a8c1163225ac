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
{}  // namespace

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

bool IsScriptExceptionPending()
{
    return false;
}

}  // namespace runner
