// Helpers for the operator tests: a small interpreter stack to lay typed items on, instruction
// words, short names for the item types, a check of the one item a handler leaves, and a
// fixture that resets the error flags and the script exception state.
#pragma once

#include "Files/Code/RValue.h"
#include "Files/Code/RuntimeError.h"
#include "Files/Code/StringRef.h"
#include "Files/Code/VM/VMTry.h"
#include "Files/Code/VM/VMTypes.h"
#include "Files/Code/ValueTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace runner::test
{

// The stack item types by letter, as the case tables write them.
constexpr uint32_t D = kVMTypeDouble;
constexpr uint32_t F = kVMTypeFloat;
constexpr uint32_t I = kVMTypeInt32;
constexpr uint32_t L = kVMTypeInt64;
constexpr uint32_t B = kVMTypeBool;
constexpr uint32_t V = kVMTypeVariable;
constexpr uint32_t S = kVMTypeString;

// An operator's stack handler.
using Handler = uint8_t* (*)(uint32_t, uint8_t*, const uint8_t*, VMExec*);

// An instruction word of an operator: opcode byte, first (right or source) type, second (left
// or target) type, mode nibble and bit 15.
inline uint32_t OpWord(uint32_t opcode, uint32_t first, uint32_t second, uint32_t mode = 0,
                       bool bit15 = false)
{
    return (opcode << 24) | (second << 20) | (first << 16) | (mode << 8) | (bit15 ? 0x8000u : 0u);
}

// A byte stack growing down from the end of its buffer, as the interpreter's does.
class TestStack
{
public:
    TestStack() { std::memset(bytes_, 0x78, sizeof(bytes_)); }
    ~TestStack() { ReleaseAll(); }
    TestStack(const TestStack&) = delete;
    TestStack& operator=(const TestStack&) = delete;

    uint8_t* sp = bytes_ + sizeof(bytes_);

    uint8_t* End() { return bytes_ + sizeof(bytes_); }

    void Double(double v) { sp = VM_Push(sp, v); }
    void Float(float v) { sp = VM_Push(sp, v); }
    void Int32(int32_t v) { sp = VM_Push(sp, v); }
    void Int64(int64_t v) { sp = VM_Push(sp, v); }
    void Bool(bool v) { sp = VM_Push<int32_t>(sp, v ? 1 : 0); }
    // A string item owning a new holder (a null text gives a null item).
    void String(const char* text)
    {
        StringRef* holder = text != nullptr ? StringRef::Create(text) : nullptr;
        sp = VM_Push(sp, holder);
    }
    // A variable item taking over value's reference.
    void Value(const RValue& value) { sp = VM_Push(sp, value); }
    // A variable item holding a new string.
    void StringValue(const char* text)
    {
        RValue v{};
        MakeStringValue(&v, text);
        Value(v);
    }
    // Pushes an item of the type: numbers from d, strings and string variables from text.
    void Item(uint32_t type, double d, const char* text = nullptr)
    {
        switch (type)
        {
            case kVMTypeDouble:
                Double(d);
                break;
            case kVMTypeFloat:
                Float(static_cast<float>(d));
                break;
            case kVMTypeInt32:
                Int32(static_cast<int32_t>(d));
                break;
            case kVMTypeInt64:
                Int64(static_cast<int64_t>(d));
                break;
            case kVMTypeBool:
                Bool(d != 0.0);
                break;
            case kVMTypeString:
                String(text);
                break;
            default:
                break;
        }
    }

    double TopDouble() const { return VM_Read<double>(sp); }
    float TopFloat() const { return VM_Read<float>(sp); }
    int32_t TopInt32() const { return VM_Read<int32_t>(sp); }
    int64_t TopInt64() const { return VM_Read<int64_t>(sp); }
    RValue TopValue() const { return VM_Read<RValue>(sp); }
    std::string TopString() const
    {
        const StringRef* holder = VM_Read<StringRef*>(sp);
        return holder != nullptr && holder->text != nullptr ? holder->text : "";
    }
    std::string TopValueText() const
    {
        const RValue v = TopValue();
        return GetValueString(&v);
    }
    // Bytes between the top and the end.
    int Depth() const { return static_cast<int>(bytes_ + sizeof(bytes_) - sp); }

    // Releases a string or variable item the test left on top (the handler's result).
    void ReleaseTopValue()
    {
        RValue v = TopValue();
        FreeValue(&v);
        sp += sizeof(RValue);
    }
    void ReleaseTopString()
    {
        StringRef* holder = VM_Read<StringRef*>(sp);
        if (holder != nullptr)
        {
            holder->Release();
        }
        sp += 8;
    }

private:
    void ReleaseAll() {}

    alignas(16) uint8_t bytes_[1024];
};

// Checks that the stack holds exactly one plain item of the type and that it is the number
// (int32, bool and int64 compared exactly) or, for a string item, the text; a string item is
// released.
inline void ExpectOnlyItem(TestStack& stack, uint32_t type, double number,
                           const char* text = nullptr)
{
    ASSERT_EQ(stack.Depth(), VM_ItemSize(type));
    switch (type)
    {
        case D:
            EXPECT_DOUBLE_EQ(stack.TopDouble(), number);
            break;
        case I:
        case B:
            EXPECT_EQ(stack.TopInt32(), static_cast<int32_t>(number));
            break;
        case L:
            EXPECT_EQ(stack.TopInt64(), static_cast<int64_t>(number));
            break;
        case S:
            ASSERT_NE(text, nullptr);
            EXPECT_EQ(stack.TopString(), text);
            stack.ReleaseTopString();
            break;
        default:
            FAIL() << "unexpected result type";
    }
}

// Runs a handler with a variable item holding a counted copy of value on the right or the left
// and a number item 1 of otherType on the other side, and returns the error it raises (a
// refusal releases the variable item).
inline std::string ErrorWithVariableOperand(Handler handler, uint32_t opcode, bool onRight,
                                            const RValue& value, uint32_t otherType)
{
    RValue item{};
    InitValueCopy(&item, &value);
    TestStack stack;
    if (onRight)
    {
        stack.Item(otherType, 1);
        stack.Value(item);
    }
    else
    {
        stack.Value(item);
        stack.Item(otherType, 1);
    }
    const uint32_t word = onRight ? OpWord(opcode, V, otherType) : OpWord(opcode, otherType, V);
    return ErrorOf([&] { handler(word, stack.sp, nullptr, nullptr); });
}

// Each test starts and ends with errors raised and no pending exception.
class VMOpsTest : public testing::Test
{
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }

    static void Reset()
    {
        g_errorSuppressed = false;
        g_errorPending = false;
        g_stackTraceHead = nullptr;
        g_vmCurrentRun = nullptr;
        ResetScriptExceptionState();
    }
};

// The text of the "message" property of the pending exception ("" when it has none).
inline std::string PendingMessage()
{
    if (GetValueKind(&g_vmPendingException) != kKindObject || g_vmPendingException.obj == nullptr)
    {
        return {};
    }
    RValue* slot = g_vmPendingException.obj->FindPropertyByName("message");
    return slot != nullptr ? GetValueString(slot) : "";
}

}  // namespace runner::test
