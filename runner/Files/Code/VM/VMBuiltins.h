// The object run-time built-ins that interpreted code calls: struct and array literals, new,
// instanceof, typeof, delete, the self, other and global objects, the try hooks and throw, the
// unhandled-exception handler setting, and the reports of a language test harness.
//
// InitScriptRuntimeFunctions registers all 27 in one fixed order, so that their function
// ids follow that order. The bytecode compiler emits calls to the "@@" names;
// exception_unhandled_handler may be called by name from script code.
//
// Thread: main thread.
#pragma once

#include "Files/Code/RValue.h"

namespace runner
{

// Registers the built-ins in their order (at start-up, as the last step of InitVeskFunctions).
void InitScriptRuntimeFunctions();

// The built-ins, in registration order.
void F_NewKFLObject(RValue* result, VKObjectBase* self, VKObjectBase* other, int argc,
                    RValue* args);
void F_NewKFLArray(RValue* result, VKObjectBase* self, VKObjectBase* other, int argc, RValue* args);
void F_This(RValue* result, VKObjectBase* self, VKObjectBase* other, int argc, RValue* args);
void F_Global(RValue* result, VKObjectBase* self, VKObjectBase* other, int argc, RValue* args);
void F_TryHook(RValue* result, VKObjectBase* self, VKObjectBase* other, int argc, RValue* args);
void F_TryUnhook(RValue* result, VKObjectBase* self, VKObjectBase* other, int argc, RValue* args);
void F_Throw(RValue* result, VKObjectBase* self, VKObjectBase* other, int argc, RValue* args);
void F_FinishCatch(RValue* result, VKObjectBase* self, VKObjectBase* other, int argc, RValue* args);
void F_FinishFinally(RValue* result, VKObjectBase* self, VKObjectBase* other, int argc,
                     RValue* args);
void F_Print(RValue* result, VKObjectBase* self, VKObjectBase* other, int argc, RValue* args);
void F_Fail(RValue* result, VKObjectBase* self, VKObjectBase* other, int argc, RValue* args);
void F_TypeOf(RValue* result, VKObjectBase* self, VKObjectBase* other, int argc, RValue* args);
void F_New(RValue* result, VKObjectBase* self, VKObjectBase* other, int argc, RValue* args);
void F_Delete(RValue* result, VKObjectBase* self, VKObjectBase* other, int argc, RValue* args);
void F_ExceptionUnhandledHandler(RValue* result, VKObjectBase* self, VKObjectBase* other, int argc,
                                 RValue* args);
void F_InstanceOf(RValue* result, VKObjectBase* self, VKObjectBase* other, int argc, RValue* args);
void F_Null(RValue* result, VKObjectBase* self, VKObjectBase* other, int argc, RValue* args);
void F_NullObject(RValue* result, VKObjectBase* self, VKObjectBase* other, int argc, RValue* args);
void F_Other(RValue* result, VKObjectBase* self, VKObjectBase* other, int argc, RValue* args);
void F_GetInstance(RValue* result, VKObjectBase* self, VKObjectBase* other, int argc, RValue* args);
void F_GlobalScope(RValue* result, VKObjectBase* self, VKObjectBase* other, int argc, RValue* args);
void F_NewObject(RValue* result, VKObjectBase* self, VKObjectBase* other, int argc, RValue* args);
void F_NewProperty(RValue* result, VKObjectBase* self, VKObjectBase* other, int argc, RValue* args);
void F_CopyStatic(RValue* result, VKObjectBase* self, VKObjectBase* other, int argc, RValue* args);

// The text "@@typeof@@" gives for a value.
const char* TypeOfText(const RValue* value);

}  // namespace runner
