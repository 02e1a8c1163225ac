// RValue: the one value type of the script run time. Variables, array elements, built-in
// arguments and results, interpreter operands and the locals of compiled game code are RValues.
//
// A value is 16 bytes: an 8-byte payload, a flag word copied with the value (a property's
// attributes inside an object slot) and a kind word whose low 24 bits give the kind. Strings,
// arrays and objects are held by reference; every other kind is plain data. Values have no
// constructor or destructor: they are copied and freed only through the operations below, which
// keep the reference counts of strings and arrays.
//
// Thread: main thread, except that the collector's thread may free the values of dead objects
// (string releases lock for that reason; copies do not).
#pragma once

#include <cstddef>
#include <cstdint>

namespace runner
{

class StringRef;
class RefDynamicArrayOfRValue;
class VKObjectBase;

// Value kinds (low 24 bits of the kind word).
constexpr uint32_t kKindReal = 0;
constexpr uint32_t kKindString = 1;
constexpr uint32_t kKindArray = 2;
constexpr uint32_t kKindPtr = 3;
constexpr uint32_t kKindVec3 = 4;
constexpr uint32_t kKindUndefined = 5;
constexpr uint32_t kKindObject = 6;
constexpr uint32_t kKindInt32 = 7;
constexpr uint32_t kKindVec4 = 8;
constexpr uint32_t kKindVec44 = 9;
constexpr uint32_t kKindInt64 = 10;
constexpr uint32_t kKindAccessor = 11;
constexpr uint32_t kKindNull = 12;
constexpr uint32_t kKindBool = 13;
constexpr uint32_t kKindIterator = 14;
constexpr uint32_t kKindUnset = 0xFFFFFF;  // a variable or slot that was never written
constexpr uint32_t kKindMask = 0xFFFFFF;

// Marks in the top byte of the kind word, set by the data-structure and JSON built-ins on values
// that stand for a ds_map or ds_list handle.
constexpr uint32_t kKindMarkMap = 0x80000000u;
constexpr uint32_t kKindMarkList = 0x40000000u;

// Kinds that hold a reference, as a bit mask over the kind's low 5 bits: string, array, object.
constexpr uint32_t kReferenceKindMask = 0x46;

struct RValue
{
    union
    {
        double real;                   // number and bool (1.0 / 0.0)
        int32_t i32;                   // int32, in the low 4 bytes
        int64_t i64;                   // int64
        void* ptr;                     // ptr (not owned) and raw payload
        StringRef* str;                // string (may be null)
        RefDynamicArrayOfRValue* arr;  // array (may be null)
        VKObjectBase* obj;             // object, accessor (may be null)
    };
    int32_t flags;
    uint32_t kind;
};
static_assert(sizeof(RValue) == 16, "RValue must stay 16 bytes");
static_assert(offsetof(RValue, flags) == 8 && offsetof(RValue, kind) == 12,
              "the flags and the kind word follow the 8-byte payload");

inline uint32_t GetValueKind(const RValue* value)
{
    return value->kind & kKindMask;
}

// True when a value of this kind word holds a counted or barrier-tracked reference.
inline bool HoldsReference(uint32_t kind)
{
    return ((1u << (kind & 0x1F)) & kReferenceKindMask) != 0;
}

// Makes the value undefined (payload 0, flags 0) without releasing anything.
inline void SetUndefined(RValue* value)
{
    value->i64 = 0;
    value->flags = 0;
    value->kind = kKindUndefined;
}

// Runner-wide state read by the value operations.
// The instance or struct whose code runs; arrays take it as their owner.
extern VKObjectBase* g_currentSelf;
// The comparison epsilon that callers pass to CompareValues (math_get_epsilon/math_set_epsilon).
extern double g_mathEpsilon;

// ---- Copy and free ---------------------------------------------------------------------------

// Releases the reference of a string value (payload set to null) or of an array value. Object
// values and plain kinds need nothing. Callers usually set the value to undefined afterwards.
void FreeValue(RValue* value);
// Copies the payload of src into dest, counting a string or array reference and telling the
// collector's write barrier of an array or object. Plain kinds are copied as raw 8 bytes.
void CopyValuePayload(RValue* dest, const RValue* src);
// The same operation under the name the object code uses.
void CopyRefValue(RValue* dest, const RValue* src);
// Replaces dest by a counted copy of src (kind, flags and payload), releasing dest's reference.
void AssignValue(RValue* dest, const RValue* src);
// Copies src into a dest that holds nothing yet (nothing is released).
void InitValueCopy(RValue* dest, const RValue* src);

// ---- String values ---------------------------------------------------------------------------

// Makes value a string holding a copy of text and returns the new holder. The previous contents
// are not released: for values that hold nothing. Flags are left as they were.
StringRef* MakeStringValue(RValue* value, const char* text);
// Replaces value by a string holding a copy of text (flags 0).
void SetStringValue(RValue* value, const char* text);
// Replaces value by a string sharing holder (count + 1); a null holder gives a null payload.
void SetStringValueFromHolder(RValue* value, StringRef* holder);

// countValue becomes a string holding the text of textValue repeated ValueToInt32(countValue)
// times (empty for a count <= 0, or when textValue is not a string).
void RepeatStringValue(RValue* countValue, const RValue* textValue);

// ---- Conversions -----------------------------------------------------------------------------
// Each reports a failure through ReportRuntimeError and returns the fallback result; the value
// itself is never changed.

bool ValueToBool(const RValue* value);
int32_t ValueToInt32(const RValue* value);
int64_t ValueToInt64(const RValue* value);
int64_t ValueToPointer(const RValue* value);
double ValueToReal(const RValue* value);

// String parsers of the conversions and comparisons. Each succeeds when it consumed at least one
// character; a null text reads as "". Numbers are parsed the same way in every locale.
bool ParseBool(const char* text, bool* result);
bool ParseReal(const char* text, double* result);
bool ParseInt32(const char* text, int32_t* result);
bool ParseInt64(const char* text, int64_t* result);
// The same for the comparison: failure is stored in *failed and, when report is set, raised as
// "unable to convert string \"%s\" to bool|float|int64".
bool ParseBoolFlagged(const char* text, bool report, bool* failed);
double ParseRealFlagged(const char* text, bool report, bool* failed);
int64_t ParseInt64Flagged(const char* text, bool report, bool* failed);

// ---- Accessors and comparison ----------------------------------------------------------

// "number", "string", ..., "method" or "struct" for an object value, "unknown" for a bad kind.
const char* GetValueTypeName(const RValue* value);
// The text of a string value; "" for any other kind or a string without text.
const char* GetValueString(const RValue* value);
// -1 left < right, 0 equal, 1 left > right (or unequal without an order), -2 incomparable (every
// relational operator is then false).
int CompareValues(const RValue* left, const RValue* right, double epsilon, bool report);

}  // namespace runner
