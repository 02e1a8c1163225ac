/*
 * Passes calls from game code to the runtime's built-ins and method values, and keeps the stack
 * trace, self and other right around running game code. A call lends its arguments as pointers,
 * lets the runtime fill a result and adopts it. The frame classes work by scope, so they must end
 * in the reverse order of their making.
 */
#include "game/core/Call.h"

#include "Files/Code/BuiltinFunction.h"
#include "Files/Code/CallForms.h"
#include "Files/Code/RuntimeError.h"

#include <array>
#include <new>
#include <type_traits>

namespace game
{

// The core's forms are the runtime's.
static_assert(std::is_same_v<ScriptFunction, runner::CompiledScriptFunction>);
static_assert(sizeof(runner::ScopedStackTraceFrame) <= CallFrame::kFrameSize &&
              alignof(runner::ScopedStackTraceFrame) <= alignof(void*));

namespace
{

// The runtime's frame that a call frame holds.
runner::ScopedStackTraceFrame* FrameIn(unsigned char* storage)
{
    return std::launder(reinterpret_cast<runner::ScopedStackTraceFrame*>(storage));
}

// The most arguments a call of game code passes; no built-in or script of the game takes more.
constexpr size_t kMaxArguments = 16;

// Pointers to the argument values, as the runtime's calls take them.
struct ArgPointers
{
    // Stores only the addresses of the list's Values, so an ArgPointers must not outlast the call
    // it is made for.
    explicit ArgPointers(std::initializer_list<Value> args)
    {
        for (const Value& arg : args)
        {
            if (count == kMaxArguments)
            {
                break;
            }
            // The runtime only reads the arguments (they are borrowed for the call).
            pointers[count++] = const_cast<runner::RValue*>(arg.runtime());
        }
    }
    std::array<runner::RValue*, kMaxArguments> pointers{};
    int count = 0;
};

}  // namespace

// An index outside the arguments passed, or a null entry, gives an empty Value: with two
// arguments, args[2] ends here without touching the array.
Value Args::operator[](int i) const
{
    if (i < 0 || i >= count_ || values_ == nullptr || values_[i] == nullptr)
    {
        return Value();
    }
    return Value::Copy(*RawValue::Of(values_[i]));
}

Value CallBuiltin(Fn fn, std::initializer_list<Value> args)
{
    ArgPointers pointers(args);
    // Starts as undefined, so the result is valid even if the built-in writes nothing to it.
    RawValue result = RawValue::Undefined();
    runner::CallBuiltinByIndex(runner::g_currentSelf, g_other, result.runtime(), pointers.count,
                               fn.id(), pointers.pointers.data());
    return Value::Adopt(result);
}

Value CallMethod(const Value& method, std::initializer_list<Value> args)
{
    ArgPointers pointers(args);
    RawValue result = RawValue::Undefined();
    runner::CallMethodValue(runner::g_currentSelf, g_other, result.runtime(), pointers.count,
                            method.runtime(), pointers.pointers.data());
    return Value::Adopt(result);
}

Value MakeMethod(ScriptFunction function, Inst bound)
{
    RawValue value = RawValue::Undefined();
    runner::MakeMethodValue(value.runtime(), function, bound.get());
    return Value::Adopt(value);
}

CallFrame::CallFrame(const char* name)
{
    new (frame_) runner::ScopedStackTraceFrame(name, -1);
}

CallFrame::~CallFrame()
{
    // The frame was made by placement new, so its destructor runs only if it is called by hand.
    FrameIn(frame_)->~ScopedStackTraceFrame();
}

// The initializers save the surrounding self and other before the body replaces them.
ContextFrame::ContextFrame(const char* name, Object* self, Object* other)
    : savedSelf_(runner::g_currentSelf), savedOther_(g_other)
{
    new (frame_) runner::ScopedStackTraceFrame(name, -1);
    runner::g_currentSelf = self;
    g_other = other;
}

ContextFrame::~ContextFrame()
{
    runner::g_currentSelf = savedSelf_;
    g_other = savedOther_;
    FrameIn(frame_)->~ScopedStackTraceFrame();
}

RuntimeValue* ReturnTo(RuntimeValue* result, Value value)
{
    if (result != nullptr)
    {
        // The old content must be freed before the overwrite, or its reference would be lost.
        // Release then hands over the new value's reference without a second count.
        if (runner::HoldsReference(result->kind))
        {
            runner::FreeValue(result);
        }
        *RawValue::Of(result) = value.Release();
    }
    return result;
}

}  // namespace game
