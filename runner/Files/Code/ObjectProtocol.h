// The script object protocol: property read, write and delete by name through three replaceable
// hooks (get own property, define own property, delete) and the prototype chain, with per-property
// attribute bits (1 enumerable, 2 configurable, 4 writable) in each value's flag word; array-like
// and arguments objects; script accessors (getter and setter pairs); calls of method objects;
// and function objects over native functions.
//
// A null hook on an object means the first non-null hook up its prototype chain, applied to the
// object itself (the standard hook when the chain has none).
//
// Internal slots: slot 0 of a function object holds its prototype object; slot 1 of an "Array" or
// "Arguments" object holds its element store, an object whose slot array holds the elements and
// whose slot count is the length.
//
// Thread: main thread.
#pragma once

#include "Files/Code/CScriptRef.h"
#include "Files/Code/CallForms.h"
#include "Files/Code/RValue.h"
#include "Files/Code/VKObjectBase.h"

namespace runner
{

// The Object prototype (stays null: structs made with it have no prototype) and the Function
// prototype (made by the script preparation).
extern VKObjectBase* g_objectPrototype;
extern VKObjectBase* g_functionPrototype;

// A native accessor function reached through a method's "[[Call_Cpp_Builtin]]" property.
using CppBuiltinAccessor = void (*)(VKObjectBase* self, VKObjectBase* other, RValue* value);

// ---- Property protocol ----
void JS_Get(VKObjectBase* object, RValue* out, const char* name);
void JS_GetValue(VKObjectBase* object, RValue* out, const char* name);
void JS_DefaultGetOwnProperty(VKObjectBase* object, RValue* out, const char* name);
int JS_DefaultDefineOwnProperty(VKObjectBase* object, const char* name, RValue* value,
                                bool throwOnReject);
void JS_DefaultDeleteProperty(VKObjectBase* object, RValue* out, const char* name, bool strict);
bool JS_CanPut(VKObjectBase* object, const char* name);
void JS_Put(VKObjectBase* object, RValue* value, const char* name, bool throwOnReject);
// The element store of an "Array" or "Arguments" object (internal slot 1), or null.
VKObjectBase* JS_ElementStore(VKObjectBase* object);
void JS_ArrayPut(VKObjectBase* arrayObject, RValue* value, const char* name);
bool JS_ArraySetElement(VKObjectBase* store, int32_t index, const RValue* value);
void JS_ArgumentsGetOwnProperty(VKObjectBase* object, RValue* out, const char* name);
void JS_ArgumentsPut(VKObjectBase* object, RValue* value, const char* name);

// Property redefinition's sameness: equal kinds of 12 or below only; numbers by value, strings
// by bytes, undefined and null the same as themselves, objects by identity; bools and every
// other pair are not the same.
bool JS_SameValue(const RValue* a, const RValue* b);

// The hooks of the chain, applied to object.
void GetOwnPropertyOf(VKObjectBase* object, RValue* out, const char* name);
int DefineOwnPropertyOf(VKObjectBase* object, const char* name, RValue* value, bool throwOnReject);
void DeletePropertyOf(VKObjectBase* object, RValue* out, const char* name, bool strict);

// A new script accessor (object kind 2) over getter and setter values (kind 11 or unset); the
// value for it is kind 11.
VKObjectBase* CreateScriptAccessor(const RValue* getter, const RValue* setter);

// ---- Accessors and calls ----
void JS_CallGetter(VKObjectBase* self, RValue* out, const RValue* accessorValue);
void JS_CallSetter(VKObjectBase* self, RValue* value, const RValue* accessorValue);
// Calls a method value; 1 (nothing called) for any other value.
int CallMethodIfCallable(VKObjectBase* self, RValue* result, const RValue* function, int argc,
                         RValue* args);
// Runs a method object; 2 when a script exception is in flight afterwards, else 0.
int CallMethodObject(VKObjectBase* self, VKObjectBase* other, RValue* result, CScriptRef* method,
                     int argc, RValue* args);
void CreateArgumentsObject(RValue* out, CScriptRef* method, int argc, const RValue* args,
                           bool omitCallee);

// ---- Function objects ----
CScriptRef* CreateFunctionObject(BuiltinFunction function, int argc, bool constructible);
int Function_HasInstance(CScriptRef* function, const RValue* value);
void Function_Construct(RValue* out);

// Gives the script runtime's services the call of a method value (CallMethodIfCallable).
void ObjectProtocol_FillCodeServices();

}  // namespace runner
