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
