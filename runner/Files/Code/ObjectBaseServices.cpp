/*
 * Plugs the property protocol into the object base by storing two functions in g_objectBaseHooks,
 * one that reads a native property and one that runs a script "dispose" method.
 * ObjectBase_FillServices has to run before either hook is used, and ObjectBase_MissingServices
 * names the entries that are still empty.
 */
#include "Files/Code/ObjectBaseServices.h"

#include "Files/Code/BuiltinFunction.h"
#include "Files/Code/ObjectProtocol.h"
#include "Files/Code/RValue.h"
#include "Files/Code/SlotAccess.h"
#include "Files/Code/VKObjectBase.h"
#include "Platform/ServiceCheck.h"

namespace runner
{

namespace
{

RValue* ReadNativeProperty(RValue* slot, VKObjectBase* self)
{
    RValue* value = AllocScratchValue();
    GetValueAtIndex(value, slot, self, kNoArrayIndex, false, false);
    return value;
}

void ReleaseValue(RValue* value)
{
    if (HoldsReference(value->kind))
    {
        FreeValue(value);
    }
    SetUndefined(value);
}

void RunDispose(VKObjectBase* object)
{
    RValue dispose{};
    dispose.kind = kKindUnset;
    JS_GetValue(object, &dispose, "dispose");
    // An object with no "dispose", or with a plain value under that name, passes through here
    // without a call.
    if (GetValueKind(&dispose) == kKindObject && dispose.obj != nullptr && dispose.obj->IsMethod())
    {
        RValue result{};
        result.kind = kKindUndefined;
        CallMethodIfCallable(object, &result, &dispose, 0, nullptr);
        // Whatever the method returned is dropped here.
        ReleaseValue(&result);
    }
    ReleaseValue(&dispose);
}

}  // namespace

void ObjectBase_FillServices()
{
    g_objectBaseHooks.readNativeProperty = &ReadNativeProperty;
    g_objectBaseHooks.runDispose = &RunDispose;
}

std::string ObjectBase_MissingServices()
{
    ServiceCheck check("the object base's");
    SERVICE_NEED_LIST(check, OBJECT_BASE_HOOKS_ENTRIES, g_objectBaseHooks);
    return check.Line();
}

}  // namespace runner
