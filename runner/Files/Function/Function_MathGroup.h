// What the files of the maths group share: the tables of its families, which InitMathFunctions
// registers in this order, and the argument and result helpers of their built-ins.
//
// Thread: main thread.
#pragma once

#include "Files/Code/BuiltinFunction.h"
#include "Files/Code/RValue.h"

#include <cstdint>
#include <cstring>
#include <span>

namespace runner
{

// Numbers: rounding, trigonometry, geometry, statistics, tolerance, random numbers.
std::span<const BuiltinRow> MathNumberRows();
// Text: conversions, characters and the string family.
std::span<const BuiltinRow> MathStringRows();
// The array family.
std::span<const BuiltinRow> MathArrayRows();
// Type tests and conversions, method values and weak references.
std::span<const BuiltinRow> MathValueRows();

// The arguments of a call, padded with undefined values up to N. The argument count is not
// enforced at call time, so a built-in that reads N arguments reads them from here and sees
// undefined for those the caller left out. The values are borrowed (raw copies, no counting).
template <int N>
class PaddedArgs
{
public:
    PaddedArgs(int argc, const RValue* args)
    {
        const int given = argc < 0 ? 0 : (argc > N ? N : argc);
        if (given > 0)
        {
            std::memcpy(values_, args, sizeof(RValue) * static_cast<size_t>(given));
        }
        for (int i = given; i < N; ++i)
        {
            SetUndefined(&values_[i]);
        }
    }

    const RValue* get() const { return values_; }
    const RValue& operator[](int i) const { return values_[i]; }

private:
    RValue values_[N];
};

// The function id of what a method runs: the script id of its script (searched from the last
// script down) or the index of its built-in; -1 when it runs neither.
int32_t Method_GetScriptIndex(const CScriptRef* method);

// result := a value of kind bool (1 or 0), replacing what it held.
void SetBoolValueResult(RValue* result, bool value);
// result := a counted copy of value (its kind kept), replacing what it held.
void SetCopyResult(RValue* result, const RValue* value);
// result := undefined, releasing what it held.
void SetUndefinedResult(RValue* result);

}  // namespace runner
