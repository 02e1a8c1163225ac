// The script value of game code: an owning wrapper of the runtime's RValue.
//
// A Value holds one script value (number, string, bool, undefined, array, struct, method, ...)
// and keeps the reference counts of strings and arrays as the runtime's own copy and free do.
// Conversions, comparisons and arithmetic follow the runtime: numbers compare equal within the
// comparison epsilon (0.00001 unless the game changes it), undefined is never equal to any other
// kind, a string that is no number raises "unable to convert string ..." where a number is
// needed, and every refusal goes through the runtime's error path.
//
// Thread: main thread.
#pragma once

#include "Files/Code/RValue.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace game
{

class Value
{
public:
    Value() { runner::SetUndefined(&v_); }
    Value(double number) { SetReal(number); }
    Value(int number) { SetReal(number); }
    Value(int64_t number)
    {
        v_.i64 = number;
        v_.flags = 0;
        v_.kind = runner::kKindInt64;
    }
    Value(bool flag)
    {
        v_.real = flag ? 1.0 : 0.0;
        v_.flags = 0;
        v_.kind = runner::kKindBool;
    }
    Value(const char* text);
    Value(std::string_view text);
    Value(const std::string& text) : Value(std::string_view(text)) {}
    Value(const Value& other) { runner::InitValueCopy(&v_, &other.v_); }
    Value(Value&& other) noexcept : v_(other.v_) { runner::SetUndefined(&other.v_); }
    ~Value()
    {
        if (runner::HoldsReference(v_.kind))
        {
            runner::FreeValue(&v_);
        }
    }
    Value& operator=(const Value& other)
    {
        if (this != &other)
        {
            runner::AssignValue(&v_, &other.v_);
        }
        return *this;
    }
    Value& operator=(Value&& other) noexcept
    {
        if (this != &other)
        {
            if (runner::HoldsReference(v_.kind))
            {
                runner::FreeValue(&v_);
            }
            v_ = other.v_;
            runner::SetUndefined(&other.v_);
        }
        return *this;
    }

    // A counted copy of a runtime value; Adopt takes over the reference the value holds.
    static Value Copy(const runner::RValue& value);
    static Value Adopt(const runner::RValue& value)
    {
        // Field by field: the runtime's reads fill a value with separate stores of the payload,
        // the flags and the kind, and one wide load of the whole value could not be forwarded
        // from them (it would wait for them to reach the cache). The empty asm keeps the loads
        // apart.
        Value out;
        out.v_.i64 = value.i64;
        asm("");
        out.v_.flags = value.flags;
        asm("");
        out.v_.kind = value.kind;
        return out;
    }
    // The runtime value, for the runtime's calls; Release hands the reference to the caller.
    runner::RValue& raw() { return v_; }
    const runner::RValue& raw() const { return v_; }
    runner::RValue Release()
    {
        const runner::RValue out = v_;
        runner::SetUndefined(&v_);
        return out;
    }

    uint32_t kind() const { return runner::GetValueKind(&v_); }
    bool isUndefined() const { return kind() == runner::kKindUndefined; }
    bool isUnset() const { return kind() == runner::kKindUnset; }
    bool isString() const { return kind() == runner::kKindString; }
    bool isReal() const { return kind() == runner::kKindReal; }
    bool isNumber() const;
    bool isArray() const { return kind() == runner::kKindArray; }
    bool isObject() const { return kind() == runner::kKindObject; }

    // Conversions as the runtime makes them (errors through its error path).
    double real() const { return kind() == runner::kKindReal ? v_.real : runner::ValueToReal(&v_); }
    int32_t toInt() const { return runner::ValueToInt32(&v_); }
    int64_t toInt64() const { return runner::ValueToInt64(&v_); }
    bool truthy() const
    {
        return kind() == runner::kKindReal ? v_.real > 0.5 : runner::ValueToBool(&v_);
    }
    explicit operator bool() const { return truthy(); }
    // The text of a string value ("" for any other kind); text() converts any value as the
    // string() built-in does.
    const char* c_str() const { return runner::GetValueString(&v_); }
    std::string text() const;

    // Element of an array value (undefined past the end or for a value that is no array).
    Value operator[](int index) const;

    Value& operator+=(const Value& right);
    Value& operator-=(const Value& right);
    Value& operator*=(const Value& right);
    Value& operator/=(const Value& right);

private:
    void SetReal(double number)
    {
        v_.real = number;
        v_.flags = 0;
        v_.kind = runner::kKindReal;
    }

    runner::RValue v_;
};

// ---- Operators ------------------------------------------------------------------------------
// Two numbers take the fast inline path; every other pair goes to the runtime's rules.

Value Add(const Value& left, const Value& right);
Value Subtract(const Value& left, const Value& right);
Value Multiply(const Value& left, const Value& right);
Value Divide(const Value& left, const Value& right);
Value Modulo(const Value& left, const Value& right);
Value IntDivide(const Value& left, const Value& right);
// -1, 0, 1, or -2 when the two cannot be compared (every ordering is then false).
int Compare(const Value& left, const Value& right);

inline bool BothReal(const Value& a, const Value& b)
{
    return a.kind() == runner::kKindReal && b.kind() == runner::kKindReal;
}

inline Value operator+(const Value& a, const Value& b)
{
    return BothReal(a, b) ? Value(a.raw().real + b.raw().real) : Add(a, b);
}
inline Value operator-(const Value& a, const Value& b)
{
    return BothReal(a, b) ? Value(a.raw().real - b.raw().real) : Subtract(a, b);
}
inline Value operator*(const Value& a, const Value& b)
{
    return BothReal(a, b) ? Value(a.raw().real * b.raw().real) : Multiply(a, b);
}
inline Value operator/(const Value& a, const Value& b)
{
    return BothReal(a, b) ? Value(a.raw().real / b.raw().real) : Divide(a, b);
}
inline Value operator%(const Value& a, const Value& b)
{
    return Modulo(a, b);
}
inline Value operator-(const Value& a)
{
    return Value(-a.real());
}
inline bool operator==(const Value& a, const Value& b)
{
    return Compare(a, b) == 0;
}
inline bool operator!=(const Value& a, const Value& b)
{
    return Compare(a, b) != 0;
}
inline bool operator<(const Value& a, const Value& b)
{
    return Compare(a, b) == -1;
}
inline bool operator>(const Value& a, const Value& b)
{
    return Compare(a, b) == 1;
}
inline bool operator<=(const Value& a, const Value& b)
{
    const int c = Compare(a, b);
    return c == -1 || c == 0;
}
inline bool operator>=(const Value& a, const Value& b)
{
    const int c = Compare(a, b);
    return c == 1 || c == 0;
}

// Constants of game code: no instance, and the undefined value.
inline constexpr double noone = -4;
inline const Value undefined{};

}  // namespace game
