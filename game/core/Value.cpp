#include "game/core/Value.h"

#include "Files/Code/RValue.h"
#include "Files/Code/RuntimeError.h"
#include "Files/Code/SlotAccess.h"
#include "Files/Code/StringRef.h"
#include "Files/Code/ValueText.h"
#include "Platform/MemoryManager.h"

#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>

namespace game
{

// The core's view of a runtime value is the runtime's own layout and numbering.
static_assert(sizeof(RawValue) == sizeof(runner::RValue) &&
              alignof(RawValue) == alignof(runner::RValue));
static_assert(offsetof(RawValue, flags) == offsetof(runner::RValue, flags) &&
              offsetof(RawValue, kind) == offsetof(runner::RValue, kind));
static_assert(RawValue::kReal == runner::kKindReal && RawValue::kString == runner::kKindString &&
              RawValue::kArray == runner::kKindArray &&
              RawValue::kUndefined == runner::kKindUndefined &&
              RawValue::kObject == runner::kKindObject && RawValue::kInt32 == runner::kKindInt32 &&
              RawValue::kInt64 == runner::kKindInt64 && RawValue::kBool == runner::kKindBool &&
              RawValue::kUnset == runner::kKindUnset && RawValue::kKindMask == runner::kKindMask &&
              RawValue::kReferenceKinds == runner::kReferenceKindMask);

namespace detail
{

void InitCopy(RawValue* dest, const RawValue* source)
{
    runner::InitValueCopy(dest->runtime(), source->runtime());
}

void Assign(RawValue* dest, const RawValue* source)
{
    runner::AssignValue(dest->runtime(), source->runtime());
}

void Free(RawValue* value)
{
    runner::FreeValue(value->runtime());
}

double ToReal(const RawValue* value)
{
    return runner::ValueToReal(value->runtime());
}

int32_t ToInt32(const RawValue* value)
{
    return runner::ValueToInt32(value->runtime());
}

int64_t ToInt64(const RawValue* value)
{
    return runner::ValueToInt64(value->runtime());
}

bool ToBool(const RawValue* value)
{
    return runner::ValueToBool(value->runtime());
}

const char* StringOf(const RawValue* value)
{
    return runner::GetValueString(value->runtime());
}

}  // namespace detail

namespace
{

using runner::RValue;

// The smallest real divisor of the remainder operator.
constexpr double kModuloZero = 1e-10;

bool IsNumberKind(uint32_t kind)
{
    return kind == runner::kKindReal || kind == runner::kKindBool || kind == runner::kKindInt32 ||
           kind == runner::kKindInt64;
}

bool IsIntegerKind(uint32_t kind)
{
    return kind == runner::kKindInt32 || kind == runner::kKindInt64;
}

// The refusal of an operand kind, named as the interpreter's typed operators name it (":1:" is
// the right operand, ":2:" the left).
const char* OperandProblem(uint32_t kind)
{
    switch (kind)
    {
        case runner::kKindArray:
            return "illegal array use";
        case runner::kKindPtr:
            return "illegal pointer use";
        case runner::kKindUndefined:
            return "undefined value";
        default:
            return "Malformed variable";
    }
}

// Checks that an operand of op can take part in arithmetic; reports and gives false when not.
bool CheckOperand(const char* op, const Value& value, int side)
{
    const uint32_t kind = value.kind();
    if (IsNumberKind(kind) || kind == runner::kKindString)
    {
        return true;
    }
    runner::ReportRuntimeError("%s :%d: %s", op, side, OperandProblem(kind));
    return false;
}

// Both operands of a binary operator, the right one first (as the runtime checks them).
bool CheckOperands(const char* op, const Value& left, const Value& right)
{
    return CheckOperand(op, right, 1) && CheckOperand(op, left, 2);
}

// A divisor that counts as 0 is the runtime's error; true while the division may go on.
bool CheckDivisor(const char* op, bool zero)
{
    if (zero)
    {
        runner::ReportRuntimeError("%s :: Divide by zero", op);
        return false;
    }
    return true;
}

// The number of an operand for -, *, / and %: a string is parsed (the runtime's text rule).
double NumberOf(const Value& value)
{
    return value.real();
}

Value IntegerResult(uint32_t leftKind, uint32_t rightKind, int64_t result)
{
    if (leftKind == runner::kKindInt32 && rightKind == runner::kKindInt32)
    {
        RValue out{};
        out.i32 = static_cast<int32_t>(result);
        out.kind = runner::kKindInt32;
        return Value::Adopt(*RawValue::Of(&out));
    }
    return Value(result);
}

Value Concatenate(const Value& left, const Value& right)
{
    const runner::StringRef* a = left.runtime()->str;
    const runner::StringRef* b = right.runtime()->str;
    const int lengthA = a != nullptr ? a->length : 0;
    const int lengthB = b != nullptr ? b->length : 0;
    runner::StringRef* holder = runner::StringRef::CreateOfLength(lengthA + lengthB);
    if (lengthA > 0)
    {
        std::memcpy(holder->text, a->text, static_cast<size_t>(lengthA));
    }
    if (lengthB > 0)
    {
        std::memcpy(holder->text + lengthA, b->text, static_cast<size_t>(lengthB));
    }
    holder->text[lengthA + lengthB] = '\0';
    RValue out{};
    out.str = holder;
    out.flags = 0;
    out.kind = runner::kKindString;
    return Value::Adopt(*RawValue::Of(&out));
}

}  // namespace

Value::Value(const char* text)
{
    runner::MakeStringValue(v_.runtime(), text != nullptr ? text : "");
    v_.flags = 0;
}

Value::Value(std::string_view text)
{
    runner::StringRef* holder = runner::StringRef::CreateOfLength(static_cast<int>(text.size()));
    if (!text.empty())
    {
        std::memcpy(holder->text, text.data(), text.size());
    }
    holder->text[text.size()] = '\0';
    v_.runtime()->str = holder;
    v_.flags = 0;
    v_.kind = runner::kKindString;
}

Value Value::Copy(const RawValue& value)
{
    Value out;
    runner::InitValueCopy(out.v_.runtime(), value.runtime());
    return out;
}

bool Value::isNumber() const
{
    return IsNumberKind(kind());
}

std::string Value::text() const
{
    if (kind() == runner::kKindString)
    {
        return c_str();
    }
    char* block = nullptr;
    char* cursor = nullptr;
    int capacity = 0;
    runner::AppendValueText(&cursor, &block, &capacity, v_.runtime());
    std::string out = block != nullptr ? block : "";
    runner::MemoryManager::Free(block);
    return out;
}

Value Value::operator[](int index) const
{
    const runner::RValue* element = runner::ArrayElementForRead(v_.runtime(), index);
    return element != nullptr ? Copy(*RawValue::Of(element)) : Value();
}

Value& Value::operator+=(const Value& right)
{
    *this = *this + right;
    return *this;
}

Value& Value::operator-=(const Value& right)
{
    *this = *this - right;
    return *this;
}

Value& Value::operator*=(const Value& right)
{
    *this = *this * right;
    return *this;
}

Value& Value::operator/=(const Value& right)
{
    *this = *this / right;
    return *this;
}

// ---- Operators --------------------------------------------------------------------------------
// The rules of the interpreter's typed operators for values: numbers give a real unless both are
// integers (int64, or int32 when both are int32); two strings add up to one; a string on the
// right of a number is read as a number (truncated, as the typed add does); a string on the left
// of a number, and arrays, pointers and undefined, are refused with the operator's texts.

Value Add(const Value& left, const Value& right)
{
    const uint32_t lk = left.kind();
    const uint32_t rk = right.kind();
    if (lk == runner::kKindString && rk == runner::kKindString)
    {
        return Concatenate(left, right);
    }
    if (!CheckOperands("DoAdd", left, right))
    {
        return Value();
    }
    if (lk == runner::kKindString)
    {
        runner::ReportRuntimeError("DoAdd :: Execution Error");
        return Value();
    }
    if (rk == runner::kKindString)
    {
        return Value(left.real() + static_cast<double>(static_cast<int32_t>(right.real())));
    }
    if (IsIntegerKind(lk) && IsIntegerKind(rk))
    {
        return IntegerResult(lk, rk,
                             static_cast<int64_t>(static_cast<uint64_t>(left.toInt64()) +
                                                  static_cast<uint64_t>(right.toInt64())));
    }
    return Value(left.real() + right.real());
}

Value Subtract(const Value& left, const Value& right)
{
    if (!CheckOperands("DoSub", left, right))
    {
        return Value();
    }
    const uint32_t lk = left.kind();
    const uint32_t rk = right.kind();
    if (IsIntegerKind(lk) && IsIntegerKind(rk))
    {
        return IntegerResult(lk, rk,
                             static_cast<int64_t>(static_cast<uint64_t>(left.toInt64()) -
                                                  static_cast<uint64_t>(right.toInt64())));
    }
    return Value(NumberOf(left) - NumberOf(right));
}

Value Multiply(const Value& left, const Value& right)
{
    const uint32_t lk = left.kind();
    const uint32_t rk = right.kind();
    if (rk == runner::kKindString && IsNumberKind(lk))
    {
        // A number times a string repeats the text.
        RawValue count = left.raw();
        Value text = right;
        runner::RepeatStringValue(count.runtime(), text.runtime());
        return Value::Adopt(count);
    }
    if (!CheckOperands("DoMul", left, right))
    {
        return Value();
    }
    if (lk == runner::kKindString)
    {
        runner::ReportRuntimeError("DoMul :: Execution Error");
        return Value();
    }
    if (IsIntegerKind(lk) && IsIntegerKind(rk))
    {
        return IntegerResult(lk, rk,
                             static_cast<int64_t>(static_cast<uint64_t>(left.toInt64()) *
                                                  static_cast<uint64_t>(right.toInt64())));
    }
    return Value(NumberOf(left) * NumberOf(right));
}

Value Divide(const Value& left, const Value& right)
{
    if (!CheckOperands("DoDiv", left, right))
    {
        return Value();
    }
    const uint32_t lk = left.kind();
    const uint32_t rk = right.kind();
    if (IsIntegerKind(lk) && IsIntegerKind(rk))
    {
        const int64_t divisor = right.toInt64();
        if (!CheckDivisor("DoDiv", divisor == 0))
        {
            return Value();
        }
        return IntegerResult(lk, rk, left.toInt64() / divisor);
    }
    return Value(NumberOf(left) / NumberOf(right));
}

Value Modulo(const Value& left, const Value& right)
{
    if (!CheckOperands("DoMod", left, right))
    {
        return Value();
    }
    const uint32_t lk = left.kind();
    const uint32_t rk = right.kind();
    if (IsIntegerKind(lk) && IsIntegerKind(rk))
    {
        const int64_t divisor = right.toInt64();
        if (!CheckDivisor("DoMod", divisor == 0))
        {
            return Value();
        }
        // By -1 the remainder is 0 (the lowest integer by -1 would overflow).
        return IntegerResult(lk, rk, divisor == -1 ? 0 : left.toInt64() % divisor);
    }
    const double divisor = NumberOf(right);
    // A real divisor this close to 0 counts as 0; an integer 0 by a real gives NaN.
    if (!CheckDivisor("DoMod", !IsIntegerKind(rk) && std::fabs(divisor) < kModuloZero))
    {
        return Value();
    }
    return Value(std::fmod(NumberOf(left), divisor));
}

Value IntDivide(const Value& left, const Value& right)
{
    if (!CheckOperands("DoDiv", left, right))
    {
        return Value();
    }
    const int64_t divisor = right.toInt64();
    if (!CheckDivisor("DoDiv", divisor == 0))
    {
        return Value();
    }
    return Value(static_cast<double>(left.toInt64() / divisor));
}

int Compare(const Value& left, const Value& right)
{
    return runner::CompareValues(left.runtime(), right.runtime(), runner::g_mathEpsilon, true);
}

}  // namespace game
