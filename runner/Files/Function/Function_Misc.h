// The miscellaneous built-ins of the "Misc.." registration group: running events by hand
// (event_*), native library functions (external_*), the caller's alarms, debug messages, the
// collector controls, the date rows, the game speed and the extension options.
// InitMiscFunctions registers them in one fixed order.
//
// Compiled event handlers call the event entries directly, and compiled scripts
// Misc_ShowDebugText.
//
// Thread: main thread.
#pragma once

#include "Files/Code/BuiltinFunction.h"
#include "Files/Code/RValue.h"

#include <cstdint>
#include <span>

namespace runner
{

// Registers the miscellaneous built-ins in their order (a step of the built-in registration).
void InitMiscFunctions();
// The 16 variable_* built-ins in their order (Function_Variable.cpp).
std::span<const BuiltinRow> MiscVariableRows();
// external_define, external_call and external_free (Function_External.cpp).
std::span<const BuiltinRow> MiscExternalRows();

// event_inherited: the parent's handler of the running event on self, with self and other.
void Misc_EventInherited(VKObjectBase* self, VKObjectBase* other);
// event_perform: self's own handler for (type, number); an escaping script error goes to the
// unhandled-exception path there.
void Misc_EventPerform(VKObjectBase* self, VKObjectBase* other, int32_t type, int32_t number);
// event_user: Other event n + 10.
void Misc_EventUser(VKObjectBase* self, VKObjectBase* other, int32_t n);
// show_debug_message: the value's text on the debug console, in pieces of 1,023 bytes when it
// is longer than 1,024.
void Misc_ShowDebugText(const RValue* value);

}  // namespace runner
