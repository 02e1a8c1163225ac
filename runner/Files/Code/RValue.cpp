#include "Files/Code/RValue.h"

#include "Files/Code/ObjectKind.h"
#include "Files/Code/StringRef.h"
#include "Files/Code/ValueRefOps.h"

#include <climits>
#include <cstdint>
#include <cstring>

namespace runner
{

VKObjectBase* g_currentSelf = nullptr;
double g_mathEpsilon = 0.00001;

// ---- Copy and free ---------------------------------------------------------------------------

void FreeValue(RValue* value)
{
    switch (GetValueKind(value))
    {
        case kKindString:
            if (value->str != nullptr)
            {
                value->str->Release();
            }
            value->str = nullptr;
            break;
        case kKindArray:
            if (value->arr != nullptr && g_valueRefOps.arrayReleased != nullptr)
            {
                g_valueRefOps.arrayReleased(value->arr);
            }
            break;
        default:
            break;
    }
}

void CopyValuePayload(RValue* dest, const RValue* src)
{
    switch (GetValueKind(src))
    {
        case kKindString:
            dest->str = src->str;
            if (src->str != nullptr)
            {
                ++src->str->refCount;
            }
            break;
        case kKindArray:
            dest->arr = src->arr;
            if (src->arr != nullptr && g_valueRefOps.arrayShared != nullptr)
            {
                g_valueRefOps.arrayShared(src->arr);
            }
            break;
        case kKindObject:
            dest->obj = src->obj;
            if (src->obj != nullptr && g_valueRefOps.objectStored != nullptr)
            {
                g_valueRefOps.objectStored(src->obj);
            }
            break;
        default:
            dest->i64 = src->i64;
            break;
    }
}

void CopyRefValue(RValue* dest, const RValue* src)
{
    CopyValuePayload(dest, src);
}

void AssignValue(RValue* dest, const RValue* src)
{
    // The new reference is taken before the old one goes, so that assigning a value to itself
    // (or from inside what dest holds) never reads a released string.
    const RValue old = *dest;
    dest->kind = src->kind;
    dest->flags = src->flags;
    if (HoldsReference(src->kind))
    {
        CopyValuePayload(dest, src);
    }
    else
    {
        dest->i64 = src->i64;
    }
    if (HoldsReference(old.kind))
    {
        RValue released = old;
        FreeValue(&released);
    }
}

void InitValueCopy(RValue* dest, const RValue* src)
{
    dest->i64 = 0;
    dest->flags = src->flags;
    dest->kind = src->kind;
    if (HoldsReference(src->kind))
    {
        CopyValuePayload(dest, src);
    }
    else
    {
        dest->i64 = src->i64;
    }
}

// ---- String values ---------------------------------------------------------------------------

StringRef* MakeStringValue(RValue* value, const char* text)
{
    StringRef* holder = StringRef::Create(text);
    value->str = holder;
    value->kind = kKindString;
    return holder;
}

void SetStringValue(RValue* value, const char* text)
{
    // The copy is made before the old reference goes: text may be the value's own text.
    StringRef* holder = StringRef::Create(text);
    if (HoldsReference(value->kind))
    {
        FreeValue(value);
    }
    SetUndefined(value);
    value->str = holder;
    value->kind = kKindString;
}

void SetStringValueFromHolder(RValue* value, StringRef* holder)
{
    // Counted before the old reference goes: holder may be the value's own last reference.
    if (holder != nullptr)
    {
        ++holder->refCount;
    }
    if (HoldsReference(value->kind))
    {
        FreeValue(value);
    }
    SetUndefined(value);
    value->kind = kKindString;
    value->str = holder;
}

void RepeatStringValue(RValue* countValue, const RValue* textValue)
{
    const int32_t count = ValueToInt32(countValue);
    const char* text = "";
    if (GetValueKind(textValue) == kKindString && textValue->str != nullptr &&
        textValue->str->text != nullptr)
    {
        text = textValue->str->text;
    }
    const size_t textLength = std::strlen(text);

    TextBuffer buffer;
    if (textLength > 0 && textLength < INT_MAX)
    {
        for (int32_t i = 0; i < count; ++i)
        {
            // A repetition longer than a string can hold stops at the last copy that fits.
            if (!buffer.Append(text, static_cast<int>(textLength)))
            {
                break;
            }
        }
    }

    // The result is made before the count value is released: both values may be the same.
    StringRef* holder = StringRef::Create(buffer.data != nullptr ? buffer.data : "");
    if (HoldsReference(countValue->kind))
    {
        FreeValue(countValue);
    }
    SetUndefined(countValue);
    countValue->str = holder;
    countValue->kind = kKindString;
}

// ---- Accessors -------------------------------------------------------------------------------

const char* GetValueTypeName(const RValue* value)
{
    switch (GetValueKind(value))
    {
        case kKindReal:
            return "number";
        case kKindString:
            return "string";
        case kKindArray:
            return "array";
        case kKindPtr:
            return "ptr";
        case kKindVec3:
            return "vec3";
        case kKindUndefined:
            return "undefined";
        case kKindObject:
            return value->obj != nullptr && g_valueRefOps.objectKind != nullptr &&
                           g_valueRefOps.objectKind(value->obj) == kObjectKindMethod
                       ? "method"
                       : "struct";
        case kKindInt32:
            return "int32";
        case kKindVec4:
            return "vec4";
        case kKindVec44:
            return "vec44";
        case kKindInt64:
            return "int64";
        case kKindAccessor:
            return "accessor";
        case kKindNull:
            return "null";
        case kKindBool:
            return "bool";
        case kKindIterator:
            return "iterator";
        default:
            return "unknown";
    }
}

const char* GetValueString(const RValue* value)
{
    if (GetValueKind(value) == kKindString && value->str != nullptr && value->str->text != nullptr)
    {
        return value->str->text;
    }
    return EmptyString();
}

}  // namespace runner
