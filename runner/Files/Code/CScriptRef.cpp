#include "Files/Code/CScriptRef.h"

namespace runner
{

CScriptRef::CScriptRef()
{
    objectKind = kObjectKindMethod;
    staticValue.i64 = 0;
    staticValue.flags = 0;
    staticValue.kind = kKindUnset;
    boundSelf = staticValue;
    RegisterNewObject(this);
}

bool CScriptRef::MarkDeep(uint32_t* bitmap, int bitCount)
{
    if (!VKObjectBase::MarkDeep(bitmap, bitCount))
    {
        return false;
    }
    MarkValue(&staticValue);
    // An instance is kept by its room, not by the methods bound to it, and may be gone already.
    if (!boundToInstance)
    {
        MarkValue(&boundSelf);
    }
    if (constructPrototype != nullptr)
    {
        constructPrototype->PushMarkStack(false);
    }
    return true;
}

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

}  // namespace runner
