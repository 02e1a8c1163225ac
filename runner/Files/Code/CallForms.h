// The two calling forms of native code that script values point at.
// - BuiltinFunction: a built-in (result, self, other, argument count, argument values); the
//   result starts undefined and the arguments are borrowed.
// - CompiledScriptFunction: compiled game code, method natives and property accessors
//   (self, other, result, argument count, pointers to the argument values) -> the result.
#pragma once

namespace runner
{

struct RValue;
class VKObjectBase;

using BuiltinFunction = void (*)(RValue* result, VKObjectBase* self, VKObjectBase* other, int argc,
                                 RValue* args);
using CompiledScriptFunction = RValue* (*)(VKObjectBase* self, VKObjectBase* other, RValue* result,
                                           int argc, RValue** args);

}  // namespace runner
