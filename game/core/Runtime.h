// The runtime as game code holds it: the runner's objects and values by pointer only, under the
// core's own names, and the forms of the rows the runtime calls. Game code sees nothing of the
// runner but these declarations; game/core's sources see the runner's own headers, and the
// compiler checks there that the forms below are the runner's (a second, different declaration
// of the same name would not compile).
//
// Thread: main thread.
#pragma once

#include <cstdint>

namespace runner
{

// An instance, struct, method or other object of the runtime.
class VKObjectBase;
// A script value of the runtime (game/core's RawValue is its layout).
struct RValue;
// A row of the game function table as the table holds it (cast to its form when called).
using GameFunction = void (*)();

}  // namespace runner

namespace game
{

using Object = runner::VKObjectBase;
using RuntimeValue = runner::RValue;
using RowFunction = runner::GameFunction;

// A compiled function of the game (a script's or a method's row) as the runtime calls it: self,
// other, the result, the argument count and pointers to the arguments; it gives back the result.
using ScriptFunction = RuntimeValue* (*)(Object* self, Object* other, RuntimeValue* result,
                                         int argc, RuntimeValue** args);
// An event handler's or a room entry's row: self and other.
using EventFunction = void (*)(Object* self, Object* other);

}  // namespace game
