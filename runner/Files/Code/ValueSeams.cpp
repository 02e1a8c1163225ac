// Placeholder forms of the services in ValueSeams.h; each goes when its module lands.
#include "Files/Code/ValueSeams.h"

#include "Files/Code/StringRef.h"

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace runner
{

namespace
{

bool IsBlank(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
    {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f')
    {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F')
    {
        return c - 'A' + 10;
    }
    return -1;
}

double StrToDouble(const char* text, char** end)
{
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    if (cLocale == static_cast<locale_t>(nullptr))
    {
        return std::strtod(text, end);
    }
    return strtod_l(text, end, cLocale);
}

void SetReal(RValue* out, double d)
{
    out->real = d;
    out->flags = 0;
    out->kind = kKindReal;
}

void SetNaN(RValue* out)
{
    out->i64 = 0x7FFFFFFFFFFFFFFF;
    out->flags = 0;
    out->kind = kKindReal;
}

// A text read as a number the script way: blanks around it, "0x" hexadecimal, the infinities
// and the standard decimal forms; anything else is NaN. White space is the ASCII set here.
void TextToNumber(RValue* out, const char* text, int int64Hex)
{
    if (text == nullptr)
    {
        SetReal(out, 0.0);
        return;
    }
    while (IsBlank(*text))
    {
        ++text;
    }
    if (*text == '\0')
    {
        SetReal(out, 0.0);
        return;
    }
    const char* rest = text;
    if (text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
    {
        rest = text + 2;
        if (HexDigit(*rest) < 0)
        {
            SetNaN(out);
            return;
        }
        uint64_t accumulated = 0;
        for (; HexDigit(*rest) >= 0; ++rest)
        {
            accumulated = accumulated * 16 + static_cast<uint64_t>(HexDigit(*rest));
        }
        const int64_t n = static_cast<int64_t>(accumulated);
        if (int64Hex != 0 || n < INT32_MIN || n > INT32_MAX)
        {
            out->i64 = n;
            out->flags = 0;
            out->kind = kKindInt64;
        }
        else
        {
            SetReal(out, static_cast<double>(n));
        }
    }
    else if (std::strncmp(text, "+Infinity", 9) == 0 || std::strncmp(text, "Infinity", 8) == 0)
    {
        rest = text + (text[0] == '+' ? 9 : 8);
        SetReal(out, HUGE_VAL);
    }
    else if (std::strncmp(text, "-Infinity", 9) == 0)
    {
        rest = text + 9;
        SetReal(out, -HUGE_VAL);
    }
    else if ((*text >= '0' && *text <= '9') || *text == '.' || *text == '+' || *text == '-')
    {
        char* end = nullptr;
        SetReal(out, StrToDouble(text, &end));
        rest = end;
    }
    else
    {
        SetNaN(out);
        return;
    }
    while (IsBlank(*rest))
    {
        ++rest;
    }
    if (*rest != '\0')
    {
        SetNaN(out);
    }
}

std::vector<VKObjectBase*>& BarrierOwners()
{
    static std::vector<VKObjectBase*> owners;
    return owners;
}

}  // namespace

VKObjectBase* BarrierTopOwner()
{
    const auto& owners = BarrierOwners();
    return owners.empty() ? nullptr : owners.back();
}

void BarrierPushOwner(VKObjectBase* owner)
{
    BarrierOwners().push_back(owner);
}

int BarrierPopOwners(int count)
{
    auto& owners = BarrierOwners();
    const size_t n = std::min(owners.size(), static_cast<size_t>(count > 0 ? count : 0));
    owners.resize(owners.size() - n);
    return static_cast<int>(owners.size());
}

int ToNumberValue(RValue* out, const RValue* value, int int64Hex)
{
    switch (GetValueKind(value))
    {
        case kKindReal:
        case kKindBool:
            out->real = value->real;
            break;
        case kKindInt32:
            out->real = value->i32;
            break;
        case kKindInt64:
            out->real = static_cast<double>(value->i64);
            break;
        case kKindNull:
        case kKindUndefined:
            out->real = 0.0;
            break;
        case kKindString:
            TextToNumber(out, GetValueString(value), int64Hex);
            return 0;
        default:
            return 1;
    }
    out->flags = 0;
    out->kind = kKindReal;
    return 0;
}

}  // namespace runner
