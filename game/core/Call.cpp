#include "game/core/Call.h"

#include "Files/Code/BuiltinFunction.h"

#include <array>

namespace game
{

namespace
{

// The most arguments a call of game code passes; no built-in or script of the game takes more.
constexpr size_t kMaxArguments = 16;

// Pointers to the argument values, as the runtime's calls take them.
struct ArgPointers
{
    explicit ArgPointers(std::initializer_list<Value> args)
    {
        for (const Value& arg : args)
        {
            if (count == kMaxArguments)
            {
                break;
            }
            // The runtime only reads the arguments (they are borrowed for the call).
            pointers[count++] = const_cast<runner::RValue*>(&arg.raw());
        }
    }
    std::array<runner::RValue*, kMaxArguments> pointers{};
    int count = 0;
};

}  // namespace

Value Args::operator[](int i) const
{
    if (i < 0 || i >= count_ || values_ == nullptr || values_[i] == nullptr)
    {
        return Value();
    }
    return Value::Copy(*values_[i]);
}

Value CallBuiltin(Fn fn, std::initializer_list<Value> args)
{
    ArgPointers pointers(args);
    runner::RValue result{};
    runner::SetUndefined(&result);
    runner::CallBuiltinByIndex(runner::g_currentSelf, g_other, &result, pointers.count, fn.id(),
                               pointers.pointers.data());
    return Value::Adopt(result);
}

Value CallMethod(const Value& method, std::initializer_list<Value> args)
{
    ArgPointers pointers(args);
    runner::RValue result{};
    runner::SetUndefined(&result);
    runner::CallMethodValue(runner::g_currentSelf, g_other, &result, pointers.count, &method.raw(),
                            pointers.pointers.data());
    return Value::Adopt(result);
}

Value MakeMethod(runner::CompiledScriptFunction function, Inst bound)
{
    runner::RValue value{};
    runner::SetUndefined(&value);
    runner::MakeMethodValue(&value, function, bound.get());
    return Value::Adopt(value);
}

ContextFrame::ContextFrame(const char* name, runner::VKObjectBase* self,
                           runner::VKObjectBase* other)
    : frame_(name, -1), savedSelf_(runner::g_currentSelf), savedOther_(g_other)
{
    runner::g_currentSelf = self;
    g_other = other;
}

ContextFrame::~ContextFrame()
{
    runner::g_currentSelf = savedSelf_;
    g_other = savedOther_;
}

runner::RValue* ReturnTo(runner::RValue* result, Value value)
{
    if (result != nullptr)
    {
        if (runner::HoldsReference(result->kind))
        {
            runner::FreeValue(result);
        }
        *result = value.Release();
    }
    return result;
}

}  // namespace game
