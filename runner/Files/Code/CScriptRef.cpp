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

}  // namespace runner
