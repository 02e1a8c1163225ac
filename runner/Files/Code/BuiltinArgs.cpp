/*
 * Turns script arguments of varying kinds into the C++ type a built-in asks for. The number
 * fetchers convert numeric kinds directly, while strings and objects go through ConvertToNumber
 * and then once more through the same fetcher. A kind that can't be converted is reported through
 * ReportKind, and the fetcher still returns a default value. GetArgString writes non-string values
 * as text into a scratch area shared by the whole program; ScratchText hands out its pieces, which
 * stay valid until ResetScratchText.
 */
#include "Files/Code/BuiltinArgs.h"

#include "Platform/MemoryManager.h"

#include "Files/Code/BuiltinFunction.h"
#include "Files/Code/GarbageCollector.h"
#include "Files/Code/ObjectConvert.h"
#include "Files/Code/RuntimeError.h"
#include "Files/Code/StringRef.h"
#include "Files/Code/ValueText.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <vector>

namespace runner
{

namespace
{

// ---- Conversions shared by the fetchers ------------------------------------------------------

// A double truncated toward zero; NaN and numbers outside the target range give its minimum.
int32_t TruncateToInt32(double d)
{
    // The range is tested before the cast because casting an out-of-range double is undefined in
    // C++. The open bounds admit fractions that truncate into range, such as -2147483648.9, and
    // NaN fails both comparisons.
    return d > -2147483649.0 && d < 2147483648.0 ? static_cast<int32_t>(d) : INT32_MIN;
}

int64_t TruncateToInt64(double d)
{
    // The upper bound is 2^63 itself, excluded, because the largest int64 has no exact double.
    return d >= -9223372036854775808.0 && d < 9223372036854775808.0 ? static_cast<int64_t>(d)
                                                                    : INT64_MIN;
}

// Keeps the low 32 bits, so large values wrap rather than clamp: 4294967295 becomes -1.
int32_t Low32(int64_t value)
{
    return static_cast<int32_t>(static_cast<uint32_t>(value));
}

// The index i counts from 0, but the message counts from 1.
void ReportKind(const RValue* args, int i, const char* expected)
{
    const char* name = g_currentBuiltinName != nullptr ? g_currentBuiltinName : "(null)";
    ReportRuntimeError("%s argument %d incorrect type (%s) expecting a %s", name, i + 1,
                       GetValueTypeName(&args[i]), expected);
}

const char* StringText(const RValue* value)
{
    return value->str != nullptr ? value->str->text : nullptr;
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// A cheap filter ahead of the real conversion: "-5", ".5" and " 5" are turned away here, while
// "12abc" passes and is left for ToNumberValue to judge.
bool StartsWithDigit(const RValue* value)
{
    const char* text = StringText(value);
    return text != nullptr && IsDigit(text[0]);
}

// The form GetArgFloat also accepts: "-" followed by a digit.
bool StartsWithDigitOrMinusDigit(const RValue* value)
{
    // Reading text[1] is within bounds, since after a '-' there is at least the terminator.
    const char* text = StringText(value);
    return text != nullptr && (IsDigit(text[0]) || (text[0] == '-' && IsDigit(text[1])));
}

// The value converted by ToNumberValue into number (a number or, for long hexadecimal texts, an
// int64); false when it does not convert.
bool ConvertToNumber(const RValue* value, int int64Hex, RValue* number)
{
    SetUndefined(number);
    if (ToNumberValue(number, value, int64Hex) != 0)
    {
        return false;
    }
    // Accepting just these two kinds is what ends the recursion in the fetchers: both are handled
    // directly by each caller's switch, so the second pass neither converts again nor reports.
    const uint32_t kind = GetValueKind(number);
    return kind == kKindReal || kind == kKindInt64;
}

// ---- Scratch text area -----------------------------------------------------------------------

constexpr int64_t kFirstScratchCapacity = 1024;

// The current block is used from the front, with fill never above capacity. The two retired lists
// run in parallel, one size for each block, and must be changed together.
struct ScratchArea
{
    char* block = nullptr;
    int64_t capacity = 0;
    int64_t fill = 0;
    // Regions filled before the latest growth, kept until the reset so their texts stay valid,
    // and how much of each was handed out.
    std::vector<char*> retired;
    std::vector<int64_t> retiredSizes;
};

ScratchArea s_scratch;

}  // namespace

// ---- Fetchers --------------------------------------------------------------------------------

bool GetArgBool(const RValue* args, int i)
{
    const RValue* value = &args[i];
    switch (GetValueKind(value))
    {
        case kKindReal:
            // Halfway counts as false: 0.5 and every negative number give false, 0.51 gives true.
            return value->real > 0.5;
        case kKindBool:
            return value->real != 0.0;  // NaN counts as true
        case kKindInt32:
            return value->i32 > 0;
        case kKindInt64:
            return value->i64 > 0;
        case kKindPtr:
        case kKindObject:
            return value->ptr != nullptr;
        case kKindUndefined:
            return false;
        default:
            // Strings land here too; even "1" is reported and not converted.
            ReportKind(args, i, "Boolean (VKGB)");
            return false;
    }
}

float GetArgFloat(const RValue* args, int i)
{
    const RValue* value = &args[i];
    RValue number{};
    switch (GetValueKind(value))
    {
        case kKindReal:
        case kKindBool:
            // Whole numbers above 2^24 may lose their last digits: 16777217 becomes 16777216.
            return static_cast<float>(value->real);
        case kKindInt32:
            return static_cast<float>(value->i32);
        case kKindInt64:
            return static_cast<float>(value->i64);
        case kKindString:
            if (StartsWithDigitOrMinusDigit(value) && ConvertToNumber(value, 0, &number))
            {
                return GetArgFloat(&number, 0);
            }
            break;
        case kKindObject:
            // Objects skip the digit test, as they have no text of their own to look at.
            if (ConvertToNumber(value, 0, &number))
            {
                return GetArgFloat(&number, 0);
            }
            break;
        default:
            break;
    }
    ReportKind(args, i, "Number (VKGF)");
    return 0.0f;
}

int32_t GetArgInt32(const RValue* args, int i)
{
    const RValue* value = &args[i];
    RValue number{};
    switch (GetValueKind(value))
    {
        case kKindReal:
        case kKindBool:
            // Going through 64 bits makes numbers beyond int32 wrap: 3000000000 gives -1294967296.
            // NaN and numbers outside int64 become INT64_MIN, whose low half is 0.
            return Low32(TruncateToInt64(value->real));
        case kKindInt32:
        case kKindInt64:
            return Low32(value->i64);
        case kKindString:
            if (StartsWithDigit(value) && ConvertToNumber(value, 0, &number))
            {
                return GetArgInt32(&number, 0);
            }
            break;
        case kKindObject:
            if (ConvertToNumber(value, 0, &number))
            {
                return GetArgInt32(&number, 0);
            }
            break;
        default:
            break;
    }
    ReportKind(args, i, "Number (VKGI32)");
    return 0;
}

uint32_t GetArgUInt32(const RValue* args, int i)
{
    const RValue* value = &args[i];
    RValue number{};
    switch (GetValueKind(value))
    {
        case kKindReal:
        case kKindBool:
            // Negative numbers are limited to the int32 range before the unsigned cast: -1 gives
            // 4294967295 and -3000000000 gives 2147483648. Other numbers wrap, so 4294967297 gives
            // 1.
            if (value->real < 0.0)
            {
                return static_cast<uint32_t>(TruncateToInt32(value->real));
            }
            return static_cast<uint32_t>(TruncateToInt64(value->real));
        case kKindInt32:
        case kKindInt64:
            return static_cast<uint32_t>(value->i64);
        case kKindString:
            if (StartsWithDigit(value) && ConvertToNumber(value, 0, &number))
            {
                return GetArgUInt32(&number, 0);
            }
            break;
        case kKindObject:
            if (ConvertToNumber(value, 0, &number))
            {
                return GetArgUInt32(&number, 0);
            }
            break;
        default:
            break;
    }
    ReportKind(args, i, "Number (VKGU32)");
    return 0;
}

int64_t GetArgInt64(const RValue* args, int i)
{
    const RValue* value = &args[i];
    RValue number{};
    switch (GetValueKind(value))
    {
        case kKindReal:
        case kKindBool:
            return TruncateToInt64(value->real);
        case kKindInt32:
            return value->i32;
        case kKindInt64:
            return value->i64;
        case kKindString:
            // Flag 1: hexadecimal texts beyond 32 bits stay 64-bit.
            if (StartsWithDigit(value) && ConvertToNumber(value, 1, &number))
            {
                // An int64 result is returned as it is, without a detour through double that could
                // round it.
                return GetArgInt64(&number, 0);
            }
            break;
        case kKindObject:
            if (ConvertToNumber(value, 1, &number))
            {
                return GetArgInt64(&number, 0);
            }
            break;
        default:
            break;
    }
    ReportKind(args, i, "Number");
    return 0;
}

double GetArgReal(const RValue* args, int i)
{
    const RValue* value = &args[i];
    RValue number{};
    switch (GetValueKind(value))
    {
        case kKindReal:
        case kKindBool:
            return value->real;
        case kKindInt32:
            return value->i32;
        case kKindInt64:
            // Exact only up to 2^53: 9007199254740993 comes back as 9007199254740992.
            return static_cast<double>(value->i64);
        case kKindString:
            if (StartsWithDigit(value) && ConvertToNumber(value, 0, &number))
            {
                return GetArgReal(&number, 0);
            }
            break;
        case kKindObject:
            if (ConvertToNumber(value, 0, &number))
            {
                return GetArgReal(&number, 0);
            }
            break;
        default:
            break;
    }
    ReportKind(args, i, "Number (VKGR)");
    return 0.0;
}

// Failure gives -1 here, not the 0 of the other number fetchers. Booleans, strings and objects are
// all reported.
int64_t GetArgNumberOrPointer(const RValue* args, int i)
{
    const RValue* value = &args[i];
    switch (GetValueKind(value))
    {
        case kKindReal:
            return TruncateToInt64(value->real);
        case kKindPtr:
        case kKindInt64:
            return value->i64;
        case kKindInt32:
            return value->i32;
        default:
            ReportKind(args, i, "Number or Pointer");
            return -1;
    }
}

// Numbers are never taken as addresses; any kind but a pointer is reported and gives null.
void* GetArgPointer(const RValue* args, int i)
{
    const RValue* value = &args[i];
    if (GetValueKind(value) == kKindPtr)
    {
        return value->ptr;
    }
    ReportKind(args, i, "Pointer");
    return nullptr;
}

// Never returns null. A string argument yields its own text without a copy, so the pointer depends
// on that string staying alive; a converted value lives in the scratch area until the next reset.
const char* GetArgString(const RValue* args, int i)
{
    const RValue* value = &args[i];
    switch (GetValueKind(value))
    {
        case kKindString:
        {
            const char* text = StringText(value);
            return text != nullptr ? text : "";
        }
        case kKindReal:
        case kKindBool:
        case kKindInt32:
        case kKindInt64:
        case kKindObject:
        {
            // The value text is built in a block of its own, then moved to the scratch area.
            int capacity = 16;
            // Cleared memory makes the block an empty string from the start, so strlen below finds
            // a terminator even if nothing is appended.
            char* block = static_cast<char*>(RUNNER_ALLOC_CLEAR(capacity));
            if (block == nullptr)
            {
                return "";
            }
            char* cursor = block;
            // The block and its capacity are passed by address so that appending can replace them;
            // use only their values after this call.
            AppendValueText(&cursor, &block, &capacity, value);
            // Reserves the block's full capacity, not the text length, so a short number still
            // takes at least the initial 16 bytes.
            char* scratch = ScratchText(capacity);
            if (scratch != nullptr)
            {
                std::memcpy(scratch, block, std::strlen(block) + 1);
            }
            MemoryManager::Free(block);
            return scratch != nullptr ? scratch : "";
        }
        default:
            ReportKind(args, i, "String (VKGS)");
            return "";
    }
}

// ---- Scratch text area -----------------------------------------------------------------------

char* ScratchText(int size)
{
    // A zero or negative size takes no space, and the next call may return the same address.
    const int64_t wanted = std::max(size, 0);
    ScratchArea& area = s_scratch;
    if (area.block == nullptr || area.fill + wanted > area.capacity)
    {
        // Grows by half of the old capacity or of the request, whichever is larger. With 1000 of
        // 1024 bytes filled, a request for 100 opens a block of 1536, and the first block is
        // retired with size 1000.
        int64_t capacity = std::max(area.capacity + area.capacity / 2, wanted + wanted / 2);
        capacity = std::max({capacity, wanted, kFirstScratchCapacity});
        char* block = static_cast<char*>(RUNNER_ALLOC(static_cast<uint64_t>(capacity)));
        // Fails before anything is changed, so the current block and the texts in it remain
        // usable.
        if (block == nullptr)
        {
            return nullptr;
        }
        if (area.block != nullptr)
        {
            area.retired.push_back(area.block);
            area.retiredSizes.push_back(area.fill);
        }
        area.block = block;
        area.capacity = capacity;
        area.fill = 0;
    }
    char* text = area.block + area.fill;
    area.fill += wanted;
    return text;
}

// Counts bytes handed out, not bytes allocated: after the growth from 1024 to 1536 in the example
// above, the sum is 1000 + 100 = 1100.
int64_t ScratchTextInUse()
{
    const ScratchArea& area = s_scratch;
    int64_t bytes = area.fill;
    for (size_t i = 0; i < area.retiredSizes.size(); ++i)
    {
        bytes += area.retiredSizes[i];
    }
    return bytes;
}

// Every pointer from ScratchText, and every converted text from GetArgString, is invalid after
// this call.
void ResetScratchText()
{
    ScratchArea& area = s_scratch;
    for (char* block : area.retired)
    {
        MemoryManager::Free(block);
    }
    area.retired.clear();
    area.retiredSizes.clear();
    // The current block, the largest so far, is kept and refilled from its start, so later rounds
    // of similar size need no allocation.
    area.fill = 0;
}

}  // namespace runner
