// The built-in variable table built as the runner start builds it, with reads and writes of a
// row by name, for the tests of the global, room and system rows.
#pragma once

#include "Files/Code/BuiltinVariableTable.h"
#include "Files/Code/RValue.h"
#include "Files/Code/RuntimeError.h"
#include "Files/Code/SlotAccess.h"
#include "Files/Code/StringRef.h"
#include "Files/Code/VariableNames.h"
#include "Files/Function/Variable_BuiltIn.h"
#include "Files/Variable/GameGlobals.h"

#include <gtest/gtest.h>

#include <string>

namespace globalrows
{

using namespace runner;

// A value that frees what it holds when it goes.
struct Held
{
    Held() { SetUndefined(&value); }
    ~Held() { FreeValue(&value); }
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;

    RValue value;
};

inline RValue Real(double number)
{
    RValue value{};
    value.real = number;
    value.kind = kKindReal;
    return value;
}

// The message of the script exception that fn raises, or "" when it raises none.
template <typename Fn>
std::string RaisedMessage(Fn&& fn)
{
    try
    {
        fn();
    }
    catch (const VKKFLException& exception)
    {
        return exception.message();
    }
    return "";
}

// The table built as the runner start builds it, with fresh game-state globals and errors
// raised, for the lifetime of the object.
class BuiltTable
{
public:
    BuiltTable()
    {
        g_errorSuppressed = false;
        g_errorPending = false;
        ResetGameGlobals();
        BuiltinVariables_Init();
    }
    ~BuiltTable()
    {
        ResetBuiltinVariables();
        ResetGameGlobals();
        g_errorSuppressed = false;
        g_errorPending = false;
    }
    BuiltTable(const BuiltTable&) = delete;
    BuiltTable& operator=(const BuiltTable&) = delete;
};

inline int32_t Row(const char* name)
{
    const int32_t row = FindBuiltinVariable(name);
    EXPECT_GE(row, 0) << name;
    return row;
}

// Reads the row into held; the getter's result.
inline bool Read(const char* name, Held& held, int32_t index = kNoArrayIndex)
{
    return GetBuiltinVariable(nullptr, Row(name), index, &held.value);
}

// The row's value as a real (the test fails when it is no real).
inline double Number(const char* name, int32_t index = kNoArrayIndex)
{
    Held held;
    EXPECT_TRUE(Read(name, held, index)) << name;
    EXPECT_EQ(GetValueKind(&held.value), kKindReal) << name;
    return held.value.real;
}

// The row's value as a text (the test fails when it is no string).
inline std::string Text(const char* name, int32_t index = kNoArrayIndex)
{
    Held held;
    EXPECT_TRUE(Read(name, held, index)) << name;
    EXPECT_EQ(GetValueKind(&held.value), kKindString) << name;
    return GetValueString(&held.value);
}

inline bool Write(const char* name, const RValue& value, int32_t index = kNoArrayIndex)
{
    return SetBuiltinVariable(nullptr, Row(name), index, &value);
}

inline bool Write(const char* name, double number, int32_t index = kNoArrayIndex)
{
    return Write(name, Real(number), index);
}

// Writes a new string value (the row takes its own reference when it keeps it).
inline bool WriteText(const char* name, const char* text, int32_t index = kNoArrayIndex)
{
    Held held;
    SetStringValue(&held.value, text);
    return Write(name, held.value, index);
}

class GlobalRowsTable : public testing::Test
{
protected:
    BuiltTable table_;
};

}  // namespace globalrows
