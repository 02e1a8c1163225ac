#include "Files/Code/StaticStruct.h"

#include "Files/Code/GCObjectContainer.h"
#include "Files/Code/ObjectProtocol.h"
#include "Files/Code/VKObjectBase.h"
#include "Files/Code/ValueText.h"

namespace runner
{

namespace
{

// The "toString" method of static structs: the struct's text.
void StaticStructToString(RValue* result, VKObjectBase* self, VKObjectBase*, int, RValue*)
{
    Struct_ToString(result, self);
}

}  // namespace

VKObjectBase* CreateStaticStruct()
{
    VKObjectBase* statics = AllocateObject(0, kKindUnset, kObjectKindStruct, false);
    statics->prototype = nullptr;
    statics->className = "[[Method]]";
    statics->flags |= kObjectFlagExtensible;
    statics->AddPropertyObject("toString", CreateFunctionObject(StaticStructToString, 0, false),
                               kPropertyConfigurable | kPropertyWritable);
    statics->getOwnProperty = JS_DefaultGetOwnProperty;
    AddGCRoot(statics);
    return statics;
}

}  // namespace runner
