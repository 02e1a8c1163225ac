// Calling a registered built-in function by name from a test, and reading the array values it
// returns.
#pragma once

#include "Files/Code/BuiltinArgs.h"
#include "Files/Code/BuiltinFunction.h"
#include "Files/Code/RValue.h"
#include "Files/Code/RefDynamicArrayOfRValue.h"
#include "Files/Code/ValueTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace runner::test
{

// Calls the built-in registered as name with args, self as both self and other (none by
// default); the result (undefined when no built-in has the name). *error receives the message the
// call raised, or "" when it raised none.
inline RValue CallBuiltin(const char* name, std::vector<RValue> args, std::string* error,
                          VKObjectBase* self = nullptr)
{
    const int index = FindBuiltinIndex(name);
    EXPECT_GE(index, 0) << name;
    RValue result{};
    SetUndefined(&result);
    error->clear();
    if (index < 0)
    {
        return result;
    }
    BuiltinFunctionRecord* record = nullptr;
    BuiltinFunction function = nullptr;
    int argc = 0;
    GetBuiltinRecord(index, &record, &function, &argc);
    // As in a real call, the argument fetchers' messages name the built-in.
    const BuiltinNameScope scope(GetBuiltinName(record));
    *error =
        ErrorOf([&] { function(&result, self, self, static_cast<int>(args.size()), args.data()); });
    return result;
}

// The reals of an array value in order; empty for any other value.
inline std::vector<double> ArrayOf(const RValue& v)
{
    std::vector<double> out;
    if (GetValueKind(&v) == kKindArray && v.arr != nullptr)
    {
        for (int i = 0; i < v.arr->Length(); ++i)
        {
            out.push_back(v.arr->ElementAt(i)->real);
        }
    }
    return out;
}

// The value of a ds_map key as text: a string as it is, a number as a whole number.
inline std::string MapValueText(double map, const char* key)
{
    std::string error;
    RValue name = StringValue(key);
    RValue v = CallBuiltin("ds_map_find_value", {Real(map), name}, &error);
    FreeValue(&name);
    const std::string text = GetValueKind(&v) == kKindString
                                 ? std::string(GetArgString(&v, 0))
                                 : std::to_string(static_cast<int>(v.real));
    FreeValue(&v);
    return text;
}

}  // namespace runner::test
