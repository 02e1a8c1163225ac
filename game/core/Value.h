// The script value of game code: an owning wrapper of a runtime value.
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

#include "game/core/Runtime.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace game
{

// The 16 bytes of a runtime value as game code sees them: an 8-byte payload, a flag word and a
// kind word whose low 24 bits give the kind (game/core's sources check that this is the
// runtime's layout and numbering). runtime() is the same value for the runtime's calls.
struct RawValue
{
    static constexpr uint32_t kReal = 0;
    static constexpr uint32_t kString = 1;
    static constexpr uint32_t kArray = 2;
    static constexpr uint32_t kUndefined = 5;
    static constexpr uint32_t kObject = 6;
    static constexpr uint32_t kInt32 = 7;
    static constexpr uint32_t kInt64 = 10;
    static constexpr uint32_t kBool = 13;
    static constexpr uint32_t kUnset = 0xFFFFFF;  // a variable or slot that was never written
    static constexpr uint32_t kKindMask = 0xFFFFFF;
    // The kinds that hold a reference, as a bit mask over the kind's low 5 bits.
    static constexpr uint32_t kReferenceKinds = 0x46;

    union
    {
        double real;
        int32_t i32;
        int64_t i64;
        void* ptr;
    };
    int32_t flags;
    uint32_t kind;

    static RawValue Undefined()
    {
        RawValue value;
        value.i64 = 0;
        value.flags = 0;
        value.kind = kUndefined;
        return value;
    }
    uint32_t Kind() const { return kind & kKindMask; }
    // True when a value of this kind word holds a counted or barrier-tracked reference.
    static bool HoldsReference(uint32_t kind)
    {
        return ((1u << (kind & 0x1F)) & kReferenceKinds) != 0;
    }

    RuntimeValue* runtime() { return reinterpret_cast<RuntimeValue*>(this); }
    const RuntimeValue* runtime() const { return reinterpret_cast<const RuntimeValue*>(this); }
    static RawValue* Of(RuntimeValue* value) { return reinterpret_cast<RawValue*>(value); }
    static const RawValue* Of(const RuntimeValue* value)
    {
        return reinterpret_cast<const RawValue*>(value);
    }
};

namespace detail
{
// The runtime's copy, free and conversions of a value (Value.cpp).
void InitCopy(RawValue* dest, const RawValue* source);
void Assign(RawValue* dest, const RawValue* source);
void Free(RawValue* value);
double ToReal(const RawValue* value);
int32_t ToInt32(const RawValue* value);
int64_t ToInt64(const RawValue* value);
bool ToBool(const RawValue* value);
const char* StringOf(const RawValue* value);
}  // namespace detail

class Value
{
public:
    Value() : v_(RawValue::Undefined()) {}
    Value(double number) { SetReal(number); }
    Value(int number) { SetReal(number); }
    Value(int64_t number)
    {
        v_.i64 = number;
        v_.flags = 0;
        v_.kind = RawValue::kInt64;
    }
    Value(bool flag)
    {
        v_.real = flag ? 1.0 : 0.0;
        v_.flags = 0;
        v_.kind = RawValue::kBool;
    }
    Value(const char* text);
    Value(std::string_view text);
    Value(const std::string& text) : Value(std::string_view(text)) {}
    // A value that holds no reference is copied as its 16 bytes, as the runtime copies it.
    Value(const Value& other)
    {
        if (RawValue::HoldsReference(other.v_.kind))
        {
            detail::InitCopy(&v_, &other.v_);
        }
        else
        {
            v_ = other.v_;
        }
    }
    Value(Value&& other) noexcept : v_(other.v_) { other.v_ = RawValue::Undefined(); }
    ~Value()
    {
        if (RawValue::HoldsReference(v_.kind))
        {
            detail::Free(&v_);
        }
    }
    Value& operator=(const Value& other)
    {
        if (!RawValue::HoldsReference(v_.kind) && !RawValue::HoldsReference(other.v_.kind))
        {
            v_ = other.v_;
        }
        else if (this != &other)
        {
            detail::Assign(&v_, &other.v_);
        }
        return *this;
    }
    Value& operator=(Value&& other) noexcept
    {
        if (this != &other)
        {
            if (RawValue::HoldsReference(v_.kind))
            {
                detail::Free(&v_);
            }
            v_ = other.v_;
            other.v_ = RawValue::Undefined();
        }
        return *this;
    }

    // A counted copy of a runtime value; Adopt takes over the reference the value holds.
    static Value Copy(const RawValue& value);
    static Value Adopt(const RawValue& value)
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
    // The value, for the runtime's calls (runtime() as the runtime's type); Release hands the
    // reference to the caller.
    RawValue& raw() { return v_; }
    const RawValue& raw() const { return v_; }
    RuntimeValue* runtime() { return v_.runtime(); }
    const RuntimeValue* runtime() const { return v_.runtime(); }
    RawValue Release()
    {
        const RawValue out = v_;
        v_ = RawValue::Undefined();
        return out;
    }

    uint32_t kind() const { return v_.Kind(); }
    bool isUndefined() const { return kind() == RawValue::kUndefined; }
    bool isUnset() const { return kind() == RawValue::kUnset; }
    bool isString() const { return kind() == RawValue::kString; }
    bool isReal() const { return kind() == RawValue::kReal; }
    bool isNumber() const;
    bool isArray() const { return kind() == RawValue::kArray; }
    bool isObject() const { return kind() == RawValue::kObject; }

    // Conversions as the runtime makes them (errors through its error path).
    double real() const { return kind() == RawValue::kReal ? v_.real : detail::ToReal(&v_); }
    int32_t toInt() const { return detail::ToInt32(&v_); }
    int64_t toInt64() const { return detail::ToInt64(&v_); }
    bool truthy() const { return kind() == RawValue::kReal ? v_.real > 0.5 : detail::ToBool(&v_); }
    explicit operator bool() const { return truthy(); }
    // The text of a string value ("" for any other kind); text() converts any value as the
    // string() built-in does.
    const char* c_str() const { return detail::StringOf(&v_); }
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
        v_.kind = RawValue::kReal;
    }

    RawValue v_;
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
    return a.kind() == RawValue::kReal && b.kind() == RawValue::kReal;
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
