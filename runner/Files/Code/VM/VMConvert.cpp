// The interpreter's conversion operation (conv): one item of the first type becomes an item of
// the second type, or, with mode bits 8 and 9, a value becomes its truth or its number by the
// script-object rules.
#include "Platform/MemoryManager.h"

#include "Files/Code/BuiltinArgs.h"
#include "Files/Code/ObjectConvert.h"
#include "Files/Code/RuntimeError.h"
#include "Files/Code/StringRef.h"
#include "Files/Code/VM/VMExec.h"
#include "Files/Code/VM/VMOperatorsCore.h"
#include "Files/Code/VM/VMTry.h"
#include "Files/Code/VM/VMTypes.h"
#include "Files/Code/ValueText.h"

#include <cstdio>
#include <cstring>

namespace runner
{

namespace
{

// The number-to-text targets format into a 64-byte buffer and push a new holder.
constexpr int kConvTextSize = 64;

// A source item read off the stack.
struct Source
{
    // Tells which of the fields below holds the item; the others keep their zero values.
    uint32_t type = kVMTypeUndefined;
    double d = 0.0;
    float f = 0.0f;
    // Shared by the int32 and bool types, which both take 4 bytes on the stack.
    int32_t i = 0;
    int64_t l = 0;
    // The holder as found on the stack, with no reference added; DoConv either releases it or
    // passes it to the result.
    StringRef* s = nullptr;
    // A bitwise copy that stands for the stack item's own reference, so it must be freed once, not
    // in addition to the item.
    RValue v{};
};

// Reads without touching reference counts or the stack pointer. An unknown type leaves the fields
// zero and is reported later by the switch in DoConv.
Source ReadSource(uint32_t type, const uint8_t* sp)
{
    Source source;
    source.type = type;
    switch (type)
    {
        case kVMTypeDouble:
            source.d = VM_Read<double>(sp);
            break;
        case kVMTypeFloat:
            source.f = VM_Read<float>(sp);
            break;
        case kVMTypeInt32:
        case kVMTypeBool:
            source.i = VM_Read<int32_t>(sp);
            break;
        case kVMTypeInt64:
            source.l = VM_Read<int64_t>(sp);
            break;
        case kVMTypeString:
            source.s = VM_Read<StringRef*>(sp);
            break;
        case kVMTypeVariable:
            source.v = VM_Read<RValue>(sp);
            break;
        default:
            break;
    }
    return source;
}

// Gives the parsers a readable text even for a null holder or null text. The pointer is borrowed
// and is good while the holder lives.
const char* HolderText(const StringRef* holder)
{
    return holder != nullptr && holder->text != nullptr ? holder->text : "";
}

// The new holder's reference goes to the result, and from there to the stack.
VMResult TextResult(const char* text)
{
    return VMResult::String(StringRef::Create(text));
}

// The output is cut at 63 characters plus the terminator. The formats used here stay well below
// that: the longest int64, -9223372036854775808, takes 20.
template <typename... Args>
VMResult FormattedResult(const char* format, Args... args)
{
    char text[kConvTextSize] = {};
    std::snprintf(text, sizeof(text), format, args...);
    return TextResult(text);
}

// The table's rows for the plain number and bool sources.
bool ConvertNumber(const Source& s, uint32_t target, VMResult* out)
{
    // An int64 above 2^53 can lose digits here, so the integer and text targets below read s.l
    // instead.
    double number = 0.0;  // the source as the variable column's real
    switch (s.type)
    {
        case kVMTypeDouble:
            number = s.d;
            break;
        case kVMTypeFloat:
            number = s.f;
            break;
        case kVMTypeInt32:
        case kVMTypeBool:
            number = s.i;
            break;
        default:
            // Stands for int64, the last of the five types DoConv sends here.
            number = static_cast<double>(s.l);
            break;
    }
    switch (target)
    {
        // A bool counts as exactly 1 or 0 whatever nonzero integer its item holds: an item of 5
        // gives 1.0.
        case kVMTypeDouble:
            *out = VMResult::Double(s.type == kVMTypeBool ? (s.i != 0 ? 1.0 : 0.0) : number);
            return true;
        case kVMTypeFloat:
        {
            *out = VMResult::Float(s.type == kVMTypeBool ? (s.i != 0 ? 1.0f : 0.0f)
                                                         : static_cast<float>(number));
            return true;
        }
        // Integers are carried over directly; double and float go through the truncating helper.
        case kVMTypeInt32:
            switch (s.type)
            {
                // Keeps the low 32 bits: 4294967301, which is 2^32 + 5, becomes 5.
                case kVMTypeInt64:
                    *out = VMResult::Int32(static_cast<int32_t>(s.l));
                    break;
                case kVMTypeInt32:
                    *out = VMResult::Int32(s.i);
                    break;
                case kVMTypeBool:
                    *out = VMResult::Int32(s.i != 0 ? 1 : 0);
                    break;
                default:
                    *out = VMResult::Int32(TruncateToInt32(number));
                    break;
            }
            return true;
        // An int64 passes through unchanged rather than by way of number, which keeps all 64 bits.
        case kVMTypeInt64:
            switch (s.type)
            {
                case kVMTypeInt64:
                    *out = VMResult::Int64(s.l);
                    break;
                case kVMTypeInt32:
                    *out = VMResult::Int64(s.i);
                    break;
                case kVMTypeBool:
                    *out = VMResult::Int64(s.i != 0 ? 1 : 0);
                    break;
                default:
                    *out = VMResult::Int64(TruncateToInt64(number));
                    break;
            }
            return true;
        // Truth here means positive, not nonzero, for the number types: -1 is false. Reals need
        // more than one half, so 0.5 is false and 0.6 is true. A bool item is true for any nonzero
        // value.
        case kVMTypeBool:
            switch (s.type)
            {
                case kVMTypeDouble:
                case kVMTypeFloat:
                    *out = VMResult::Bool(number > 0.5);
                    break;
                case kVMTypeInt32:
                    *out = VMResult::Bool(s.i > 0);
                    break;
                case kVMTypeInt64:
                    *out = VMResult::Bool(s.l > 0);
                    break;
                default:
                    *out = VMResult::Bool(s.i != 0);
                    break;
            }
            return true;
        // An int64 keeps its kind because a real could not hold every value; int32 widens to a
        // real without loss.
        case kVMTypeVariable:
        {
            RValue value{};
            switch (s.type)
            {
                case kVMTypeInt64:
                    value.i64 = s.l;
                    value.kind = kKindInt64;
                    break;
                // A bool value stores its truth in the real field, which is where ConvertVariable
                // reads it back.
                case kVMTypeBool:
                    value.real = s.i != 0 ? 1.0 : 0.0;
                    value.kind = kKindBool;
                    break;
                default:
                    value.real = number;
                    value.kind = kKindReal;
                    break;
            }
            *out = VMResult::Variable(value);
            return true;
        }
        // Reals print with six significant digits, so 0.1 gives 0.1 but 1234567 gives 1.23457e+06.
        // Integers print in full.
        case kVMTypeString:
            switch (s.type)
            {
                case kVMTypeDouble:
                case kVMTypeFloat:
                    *out = FormattedResult("%g", number);
                    break;
                case kVMTypeInt32:
                    *out = FormattedResult("%d", s.i);
                    break;
                case kVMTypeInt64:
                    *out = FormattedResult("%lld", static_cast<long long>(s.l));
                    break;
                default:
                    *out = TextResult(s.i != 0 ? "true" : "false");
                    break;
            }
            return true;
        // No such target: out is left untouched and DoConv raises the error.
        default:
            return false;
    }
}

// The string row. The item's holder is released by the caller unless the result took it.
bool ConvertString(const Source& s, uint32_t target, VMResult* out, bool* keepsHolder)
{
    // Borrowed from the holder, so the holder must outlive the parsing; DoConv releases it
    // afterwards.
    const char* text = HolderText(s.s);
    bool failed = false;
    *keepsHolder = false;
    switch (target)
    {
        case kVMTypeDouble:
        case kVMTypeFloat:
        {
            // Both real targets parse in double precision, and the float target narrows the result
            // afterwards.
            const double d = ParseRealFlagged(text, true, &failed);
            if (target == kVMTypeDouble)
            {
                *out = VMResult::Double(d);
            }
            else
            {
                *out = VMResult::Float(static_cast<float>(d));
            }
            return true;
        }
        // Parsed as a 64-bit number and then narrowed to its low 32 bits, so a text that parses to
        // 4294967301 gives 5.
        case kVMTypeInt32:
            *out = VMResult::Int32(static_cast<int32_t>(ParseInt64Flagged(text, true, &failed)));
            return true;
        case kVMTypeInt64:
            *out = VMResult::Int64(ParseInt64Flagged(text, true, &failed));
            return true;
        case kVMTypeBool:
        {
            // Starts false, which remains the answer if ParseBool stores nothing.
            bool truth = false;
            ParseBool(text, &truth);
            *out = VMResult::Bool(truth);
            return true;
        }
        case kVMTypeVariable:
        {
            RValue value{};
            // The holder moves into the value without a count change. The keepsHolder flag below
            // tells DoConv not to release it, which would leave the pushed value with a dead
            // holder.
            value.str = s.s;
            value.kind = kKindString;
            *out = VMResult::Variable(value);
            *keepsHolder = true;
            return true;
        }
        // Nothing to convert: the same holder goes back with its reference intact.
        case kVMTypeString:
            *out = VMResult::String(s.s);
            *keepsHolder = true;
            return true;
        default:
            return false;
    }
}

// The variable row, after the kind checks.
bool ConvertVariable(const RValue* v, uint32_t target, VMResult* out)
{
    // DoConv has already turned away unset, array, undefined, null and malformed values, so the
    // cases below need not handle them.
    const uint32_t kind = GetValueKind(v);
    switch (target)
    {
        // The argument readers work on an array and an index; the value is treated as an array of
        // one item.
        case kVMTypeDouble:
            *out = VMResult::Double(GetArgReal(v, 0));
            return true;
        case kVMTypeFloat:
        {
            *out = VMResult::Float(GetArgFloat(v, 0));
            return true;
        }
        case kVMTypeInt32:
            *out = VMResult::Int32(GetArgInt32(v, 0));
            return true;
        case kVMTypeInt64:
            *out = VMResult::Int64(GetArgInt64(v, 0));
            return true;
        case kVMTypeBool:
            // A string value is true for the exact text true and nothing else, so 1 or TRUE gives
            // false. The plain string type goes through ParseBool instead.
            if (kind == kKindString)
            {
                *out = VMResult::Bool(std::strcmp(GetValueString(v), "true") == 0);
            }
            else
            {
                *out = VMResult::Bool(GetArgBool(v, 0));
            }
            return true;
        // Brings values to fewer kinds: real, bool and int32 become a real, a string stays a
        // string, and the rest become an int64.
        case kVMTypeVariable:
        {
            RValue value{};
            switch (kind)
            {
                case kKindReal:
                case kKindBool:
                    value.real = v->real;
                    value.kind = kKindReal;
                    break;
                case kKindInt32:
                    value.real = v->i32;
                    value.kind = kKindReal;
                    break;
                case kKindString:
                    // A copy rather than a move, because DoConv frees the source value after this
                    // returns.
                    InitValueCopy(&value, v);
                    value.flags = 0;
                    break;
                // For int64, pointer and object the 64 payload bits are carried over as an
                // integer.
                default:
                    value.i64 = v->i64;
                    value.kind = kKindInt64;
                    break;
            }
            *out = VMResult::Variable(value);
            return true;
        }
        case kVMTypeString:
        {
            if (kind == kKindString)
            {
                StringRef* holder = v->str;
                if (holder != nullptr)
                {
                    // The result shares the holder and needs its own reference, as DoConv frees
                    // the source value right after.
                    ++holder->refCount;
                }
                *out = VMResult::String(holder);
                return true;
            }
            // AppendValueText allocates the block and grows it as needed. It belongs to this code
            // and is freed once the text is in a holder; a block still null counts as empty text.
            char* cursor = nullptr;
            char* block = nullptr;
            int capacity = 0;
            AppendValueText(&cursor, &block, &capacity, v);
            *out = TextResult(block != nullptr ? block : "");
            MemoryManager::Free(block);
            return true;
        }
        default:
            return false;
    }
}

// Conv by the script-object rules (mode bits 8 and 9).
uint8_t* ValueConv(uint32_t word, uint8_t* sp)
{
    // Bit 0 of the mode asks for the truth and is tested first; otherwise the value becomes a
    // number. This path does not look at the second type.
    const uint32_t type = VM_FirstType(word);
    RValue value{};
    SetUndefined(&value);
    // The returned address lies just past the item, where the result is pushed. Returning it as it
    // is amounts to a plain pop.
    uint8_t* base = const_cast<uint8_t*>(ReadStackOperand(&value, static_cast<int>(type), sp));
    // Nothing has been consumed yet, so the item stays on the stack when the error is raised.
    if (GetValueKind(&value) == kKindUnset)
    {
        ThrowReferenceError("could not find lhs variable on conv");
        return sp;
    }
    // For these two types value holds the reference of the stack item and has to be freed here.
    // The other types are plain numbers with nothing to release.
    const bool owned = type == kVMTypeVariable || type == kVMTypeString;
    if ((VM_Mode(word) & 1) != 0)
    {
        const bool truth = JS_ToBoolean(&value);
        if (owned)
        {
            FreeValue(&value);
        }
        // The truth is pushed as a 4-byte item, the size the conditional branches read, not as a
        // 16-byte value.
        return VM_Push<int32_t>(base, truth ? 1 : 0);
    }
    RValue number{};
    SetUndefined(&number);
    // The number goes into a separate value, so the source can be released whether or not the
    // conversion succeeded.
    const int rc = ToNumberValue(&number, &value, 0);
    if (owned)
    {
        FreeValue(&value);
    }
    // On failure the item is gone and nothing is pushed in its place. Just the no-primitive case
    // is reported here; other codes return without a message.
    if (rc != kConvertDone)
    {
        if (rc == kConvertNoPrimitive)
        {
            ReportRuntimeError("DoConv - could not convert expr to a number");
        }
        return base;
    }
    // The result is stored as a real whatever number kind the conversion produced.
    RValue real{};
    real.real = NumberOfValue(&number);
    real.kind = kKindReal;
    return VM_Push(base, real);
}

}  // namespace

// Reads the source item, converts it by the row for its type and pushes the result at base. On the
// failure paths, base means the item was consumed and sp means it is still there.
uint8_t* DoConv(uint32_t word, uint8_t* sp, const uint8_t*, VMExec* exec)
{
    if ((VM_Mode(word) & 3) != 0)
    {
        return ValueConv(word, sp);
    }
    const uint32_t sourceType = VM_FirstType(word);
    const uint32_t target = VM_SecondType(word);
    // From here source stands for the stack item, so each path below that consumes a string or a
    // value must release it or hand it on.
    Source source = ReadSource(sourceType, sp);
    uint8_t* base = sp + VM_ItemSize(sourceType);
    VMResult result;

    switch (sourceType)
    {
        case kVMTypeDouble:
        case kVMTypeFloat:
        case kVMTypeInt32:
        case kVMTypeInt64:
        case kVMTypeBool:
            // Numbers hold no reference, so a failure can drop the item without any release.
            if (!ConvertNumber(source, target, &result))
            {
                VMError(exec, "DoConv :: Execution Error");
                return base;
            }
            break;
        case kVMTypeString:
        {
            // The holder goes with the item: released once parsed, unless the result keeps it.
            bool keepsHolder = false;
            bool ok = false;
            // Parsing can throw on a malformed text. The item's reference is held by source alone
            // at that point, so it is released before the exception goes on.
            try
            {
                ok = ConvertString(source, target, &result, &keepsHolder);
            }
            catch (...)
            {
                if (source.s != nullptr)
                {
                    source.s->Release();
                }
                throw;
            }
            // A null holder is possible here, since its text was read as empty.
            if (!keepsHolder && source.s != nullptr)
            {
                source.s->Release();
            }
            if (!ok)
            {
                VMError(exec, "DoConv :: Execution Error");
                return base;
            }
            break;
        }
        case kVMTypeVariable:
        {
            RValue* value = &source.v;
            switch (GetValueKind(value))
            {
                // An unset value is left on the stack, with nothing to release.
                case kKindUnset:
                    VMError(exec, "DoConv :1: Could not find variable");
                    return sp;
                // An array has no conversion here, but the item still holds a reference, which is
                // dropped along with it.
                case kKindArray:
                    FreeValue(value);
                    VMError(exec, "DoConv :1: illegal array use");
                    return base;
                case kKindUndefined:
                case kKindNull:
                    // False is the one conversion undefined and null have; any other target is an
                    // error. Neither kind holds a reference, so no release is needed.
                    if (target == kVMTypeBool)
                    {
                        result = VMResult::Bool(false);
                        // Leaves just the inner switch; the result is still pushed at the end.
                        break;
                    }
                    VMError(exec, "DoConv :1: illegal undefined/null use");
                    return base;
                case kKindReal:
                case kKindBool:
                case kKindString:
                case kKindInt32:
                case kKindInt64:
                case kKindPtr:
                case kKindObject:
                {
                    bool ok = false;
                    // Turning a value into a number or text can throw, so the source is freed
                    // before the exception goes on.
                    try
                    {
                        ok = ConvertVariable(value, target, &result);
                    }
                    catch (...)
                    {
                        FreeValue(value);
                        throw;
                    }
                    // Freed after the conversion, which reads the value and has by now taken its
                    // own reference to any string it shares.
                    FreeValue(value);
                    if (!ok)
                    {
                        VMError(exec, "DoConv :: Execution Error");
                        return base;
                    }
                    break;
                }
                default:
                    FreeValue(value);
                    VMError(exec, "DoConv :1: Malformed variable");
                    return base;
            }
            break;
        }
        default:
            VMError(exec, "DoConv :: Execution Error");
            return base;
    }
    // Reached by successful conversions alone; the result starts at base, so an item of another
    // size takes the old one's place correctly.
    return PushResult(base, &result, false);
}

}  // namespace runner
