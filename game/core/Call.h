// Calls of game code: built-ins by id, scripts and methods, and the frame every compiled
// function links.
//
// A built-in is called as the runtime calls it: the arguments are copies, the result starts
// undefined, self and other are the running code's. Scripts are C++ functions (Script.h) that
// game code calls directly; their rows let method values and script_execute reach them too.
//
// Thread: main thread.
#pragma once

#include "game/core/Access.h"
#include "game/core/Names.h"
#include "game/core/Runtime.h"
#include "game/core/Value.h"

#include <array>
#include <cstddef>
#include <initializer_list>

namespace game
{

// The arguments a script or method was called with.
class Args
{
public:
    Args() = default;
    Args(int count, RuntimeValue** values) : count_(count), values_(values) {}
    int count() const { return count_; }
    // A copy of argument i; undefined past the last one.
    Value operator[](int i) const;

private:
    int count_ = 0;
    RuntimeValue** values_ = nullptr;
};

// Arguments made by C++ code for a direct call.
template <size_t N>
class ArgPack
{
public:
    template <class... A>
    explicit ArgPack(const A&... a) : values_{Value(a)...}
    {
        for (size_t i = 0; i < N; ++i)
        {
            pointers_[i] = values_[i].runtime();
        }
    }
    Args args() { return Args(static_cast<int>(N), N > 0 ? pointers_.data() : nullptr); }

private:
    std::array<Value, N> values_;
    std::array<RuntimeValue*, N> pointers_{};
};

// The result of built-in fn called with args (copied) by the running code.
Value CallBuiltin(Fn fn, std::initializer_list<Value> args);
template <class... A>
Value call(Fn fn, const A&... a)
{
    return CallBuiltin(fn, {Value(a)...});
}

// The result of calling a method value (or a script id) with args; a value that is no method
// raises "argument is not a method, unable to call".
Value CallMethod(const Value& method, std::initializer_list<Value> args);
template <class... A>
Value call_method(const Value& method, const A&... a)
{
    return CallMethod(method, {Value(a)...});
}

// A method value running a compiled function (a script's or method's row), bound to an instance
// or struct (none: self is the caller's).
Value MakeMethod(ScriptFunction function, Inst bound = Inst());

// The frame of one compiled function: linked into the runtime's call-frame chain for its
// lifetime; the context form also makes self and other the function's and puts the caller's back.
class CallFrame
{
public:
    explicit CallFrame(const char* name);
    ~CallFrame();
    CallFrame(const CallFrame&) = delete;
    CallFrame& operator=(const CallFrame&) = delete;

    // Room for the runtime's frame (its link, its name and its line; Call.cpp checks the size).
    static constexpr size_t kFrameSize = 3 * sizeof(void*);

private:
    alignas(void*) unsigned char frame_[kFrameSize];
};

class ContextFrame
{
public:
    ContextFrame(const char* name, Object* self, Object* other);
    ~ContextFrame();
    ContextFrame(const ContextFrame&) = delete;
    ContextFrame& operator=(const ContextFrame&) = delete;

private:
    alignas(void*) unsigned char frame_[CallFrame::kFrameSize];
    Object* savedSelf_;
    Object* savedOther_;
};

// Stores a script's result into the runtime's result value and returns it.
RuntimeValue* ReturnTo(RuntimeValue* result, Value value);

}  // namespace game
