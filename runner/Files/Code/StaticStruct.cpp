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

VKObjectBase* CreateMethodClassStruct(BuiltinFunction toString)
{
    VKObjectBase* object = AllocateObject(0, kKindUnset, kObjectKindStruct, false);
    object->prototype = nullptr;
    object->className = "[[Method]]";
    object->flags |= kObjectFlagExtensible;
    object->AddPropertyObject("toString", CreateFunctionObject(toString, 0, false),
                              kPropertyConfigurable | kPropertyWritable);
    object->getOwnProperty = JS_DefaultGetOwnProperty;
    AddGCRoot(object);
    return object;
}

VKObjectBase* CreateStaticStruct()
{
    return CreateMethodClassStruct(StaticStructToString);
}

}  // namespace runner
