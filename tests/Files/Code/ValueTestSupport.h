// Small builders for script values in tests, and a way to read the message a call raises.
#pragma once

#include "Files/Code/RValue.h"
#include "Files/Code/RuntimeError.h"
#include "Files/Code/StringRef.h"

#include <string>
#include <utility>

namespace runner::test
{

inline RValue MakeValue(uint32_t kind, int64_t payload = 0)
{
    RValue v{};
    v.i64 = payload;
    v.kind = kind;
    return v;
}

inline RValue Real(double d)
{
    RValue v{};
    v.real = d;
    v.kind = kKindReal;
    return v;
}

// A string value; the caller frees it (FreeValue) unless a call takes it over.
inline RValue StringValue(const char* text)
{
    RValue v{};
    SetStringValue(&v, text);
    return v;
}

inline RValue Bool(bool b)
{
    RValue v = Real(b ? 1.0 : 0.0);
    v.kind = kKindBool;
    return v;
}

inline RValue Int32(int32_t i)
{
    RValue v{};
    v.i32 = i;
    v.kind = kKindInt32;
    return v;
}

inline RValue Int64(int64_t i)
{
    return MakeValue(kKindInt64, i);
}

inline RValue Pointer(const void* p)
{
    RValue v{};
    v.ptr = const_cast<void*>(p);
    v.kind = kKindPtr;
    return v;
}

inline RValue Object(VKObjectBase* object)
{
    RValue v{};
    v.obj = object;
    v.kind = kKindObject;
    return v;
}

inline RValue Array(RefDynamicArrayOfRValue* array)
{
    RValue v{};
    v.arr = array;
    v.kind = kKindArray;
    return v;
}

// A string value that releases its reference when it goes out of scope.
class ScopedString
{
public:
    explicit ScopedString(const char* text) : value_{} { MakeStringValue(&value_, text); }
    ~ScopedString() { FreeValue(&value_); }
    ScopedString(const ScopedString&) = delete;
    ScopedString& operator=(const ScopedString&) = delete;

    RValue* get() { return &value_; }
    StringRef* holder() const { return value_.str; }

private:
    RValue value_;
};

// The message that call raises through ReportRuntimeError, or "" when it raises nothing.
template <typename Call>
std::string ErrorOf(Call&& call)
{
    try
    {
        std::forward<Call>(call)();
    }
    catch (const RuntimeErrorException& e)
    {
        return e.message();
    }
    return {};
}

}  // namespace runner::test
