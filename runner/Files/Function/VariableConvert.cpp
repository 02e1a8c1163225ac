#include "Files/Function/VariableConvert.h"

#include <cmath>
#include <limits>

namespace runner
{

namespace
{

int32_t Saturated(double whole)
{
    if (std::isnan(whole))
    {
        return 0;
    }
    if (whole <= static_cast<double>(std::numeric_limits<int32_t>::min()))
    {
        return std::numeric_limits<int32_t>::min();
    }
    if (whole >= static_cast<double>(std::numeric_limits<int32_t>::max()))
    {
        return std::numeric_limits<int32_t>::max();
    }
    return static_cast<int32_t>(whole);
}

// Nearest integer, halves to the even neighbour, whatever the current rounding mode.
double RoundHalfEven(double number)
{
    const double down = std::floor(number);
    const double fraction = number - down;
    if (fraction > 0.5)
    {
        return down + 1.0;
    }
    if (fraction < 0.5)
    {
        return down;
    }
    return std::fmod(down, 2.0) == 0.0 ? down : down + 1.0;
}

}  // namespace

double VariableNumber(const RValue* value)
{
    return GetValueKind(value) == kKindReal ? value->real : ValueToReal(value);
}

int32_t WholeNumberOf(double number)
{
    return Saturated(RoundHalfEven(number));
}

int32_t VariableWholeNumber(const RValue* value)
{
    return WholeNumberOf(VariableNumber(value));
}

bool VariableFlag(const RValue* value)
{
    return VariableWholeNumber(value) >= 1;
}

int32_t TruncatedNumberOf(double number)
{
    return Saturated(std::trunc(number));
}

void SetVariableReal(RValue* out, double number)
{
    FreeValue(out);
    out->real = number;
    out->flags = 0;
    out->kind = kKindReal;
}

}  // namespace runner
