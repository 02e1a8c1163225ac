// Shared pieces of the data-structure tests: a fixture that starts every test with the
// runner-wide data-structure state of a new run and frees every structure afterwards, and a
// short text for a value so that tables of expected contents read plainly.
#pragma once

#include "Files/Code/RValue.h"
#include "Files/Code/RuntimeError.h"
#include "Files/Code/StringRef.h"
#include "Files/Code/ValueTestSupport.h"
#include "Files/Support/Support_DS_Handles.h"
#include "Files/Support/Support_Data_Structures.h"
#include "Platform/Console.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace dstest
{

using namespace runner;
using namespace runner::test;

// "5", "0.5", "\"ab\"", "undefined", "int32 5", "int64 5", "bool 1", "array", "struct" and
// "kind N" for the rest; a marked value gets " +map" or " +list".
inline std::string Describe(const RValue& v)
{
    std::string text;
    char buffer[64];
    switch (GetValueKind(&v))
    {
        case kKindReal:
            std::snprintf(buffer, sizeof buffer, "%g", v.real);
            text = buffer;
            break;
        case kKindString:
            text = std::string("\"") + GetValueString(&v) + "\"";
            break;
        case kKindUndefined:
            text = "undefined";
            break;
        case kKindInt32:
            text = "int32 " + std::to_string(v.i32);
            break;
        case kKindInt64:
            text = "int64 " + std::to_string(v.i64);
            break;
        case kKindBool:
            text = std::string("bool ") + (v.real != 0 ? "1" : "0");
            break;
        case kKindArray:
            text = "array";
            break;
        case kKindObject:
            text = "struct";
            break;
        default:
            text = "kind " + std::to_string(GetValueKind(&v));
            break;
    }
    if ((v.kind & kKindMarkMap) != 0)
    {
        text += " +map";
    }
    if ((v.kind & kKindMarkList) != 0)
    {
        text += " +list";
    }
    return text;
}

inline std::vector<std::string> Describe(const RValue* values, int count)
{
    std::vector<std::string> out;
    for (int i = 0; i < count; ++i)
    {
        out.push_back(Describe(values[i]));
    }
    return out;
}

// Owns a value made for a test and releases it at the end of the scope.
class Held
{
public:
    explicit Held(RValue v) : value_(v) {}
    explicit Held(const char* text) : value_{} { MakeStringValue(&value_, text); }
    ~Held() { FreeValue(&value_); }
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;
    RValue* get() { return &value_; }

private:
    RValue value_;
};

// Collects what the debug console receives while it lives.
class DebugLog
{
public:
    DebugLog()
    {
        Lines().clear();
        SetDebugConsoleSink([](const char* text) { Lines() += text; });
    }
    ~DebugLog() { SetDebugConsoleSink(nullptr); }
    DebugLog(const DebugLog&) = delete;
    DebugLog& operator=(const DebugLog&) = delete;
    std::string Text() const { return Lines(); }

private:
    static std::string& Lines()
    {
        static std::string lines;
        return lines;
    }
};

class DataStructures : public testing::Test
{
protected:
    void SetUp() override
    {
        DS_Precision = 1e-8;
        g_indexChecking = true;
        g_errorSuppressed = false;
        g_errorPending = false;
    }
    void TearDown() override
    {
        DS_FreeAll();
        DS_Precision = 1e-8;
        g_indexChecking = true;
    }
};

}  // namespace dstest
