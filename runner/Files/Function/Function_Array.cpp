// The array built-ins of the maths group, over RefDynamicArrayOfRValue.
//
// Arrays are shared by the values that hold them and copied on write when code of another self
// writes one (SlotAccess.h). An array passed directly is changed in place: the built-ins that
// write take the array's own owner as the current self for the write, so no copy is made and
// every holder sees the change. An array argument of pointer kind (from generated code, for
// array_get, array_set and their _pre, _post and 2D forms) refers to the value that holds the
// array; writes through it follow the ordinary copy-on-write rules of that value.
//
// Element reads and writes of the value layer record an index out of range instead of raising
// it; each built-in turns a recorded one into its own message. Every message is a script error.
#include "Files/Code/BuiltinArgs.h"
#include "Files/Code/BuiltinFunction.h"
#include "Files/Code/FunctionResults.h"
#include "Files/Code/GarbageCollector.h"
#include "Files/Code/RefDynamicArrayOfRValue.h"
#include "Files/Code/RuntimeError.h"
#include "Files/Code/SlotAccess.h"
#include "Files/Code/VM/VMExec.h"
#include "Files/Function/Function_MathGroup.h"
#include "Platform/ComparisonSort.h"
#include "Platform/MemoryManager.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

namespace runner
{

namespace
{

// The whole kind word of an array value: array values with marks are not arrays here.
bool IsArray(const RValue* value)
{
    return value->kind == kKindArray && value->arr != nullptr;
}

// What an argument stands for: the value a pointer argument refers to, else the argument.
struct Holder
{
    RValue* value;
    bool referenced;  // reached through a pointer argument
};

Holder Follow(RValue* arg)
{
    if (GetValueKind(arg) == kKindPtr && arg->ptr != nullptr)
    {
        return {static_cast<RValue*>(arg->ptr), true};
    }
    return {arg, false};
}

// The array's owner as the current self while it is written in place; restored on every path.
class OwnerScope
{
public:
    explicit OwnerScope(const RValue* arrayValue) : saved_(g_currentSelf)
    {
        if (IsArray(arrayValue))
        {
            g_currentSelf = arrayValue->arr->owner;
        }
    }
    ~OwnerScope() { g_currentSelf = saved_; }
    OwnerScope(const OwnerScope&) = delete;
    OwnerScope& operator=(const OwnerScope&) = delete;

private:
    VKObjectBase* saved_;
};

// A scope in which the value layer records index errors for this built-in alone.
class IndexErrorScope
{
public:
    IndexErrorScope() { ArrayIndexError.pending = false; }
    ~IndexErrorScope() { ArrayIndexError.pending = false; }
    IndexErrorScope(const IndexErrorScope&) = delete;
    IndexErrorScope& operator=(const IndexErrorScope&) = delete;

    // Raises the recorded error with fmt ("%d" index, "%d" bound); true when there was one.
    bool Raise(const char* fmt)
    {
        if (!ArrayIndexError.pending)
        {
            return false;
        }
        ArrayIndexError.pending = false;
        ReportRuntimeError(fmt, ArrayIndexError.index, ArrayIndexError.length);
        return true;
    }
};

// Writes value at index of the array in holder: in place for a direct argument, through the
// referenced value's copy on write otherwise.
void WriteElement(const Holder& holder, const RValue* value, VKObjectBase* self, int32_t index)
{
    if (holder.referenced)
    {
        SetValueAtIndex(holder.value, value, self, index);
        return;
    }
    const OwnerScope owner(holder.value);
    SetValueAtIndex(holder.value, value, self, index);
}

// Releases the elements from newLength on and shrinks the store to newLength elements.
void ShrinkArray(RefDynamicArrayOfRValue* array, int32_t newLength)
{
    if (newLength >= array->length)
    {
        return;
    }
    for (int32_t i = newLength; i < array->length; ++i)
    {
        FreeValue(&array->items[i]);
        SetUndefined(&array->items[i]);
    }
    if (newLength == 0)
    {
        MemoryManager::Free(array->items);
        array->items = nullptr;
    }
    else
    {
        array->items = static_cast<RValue*>(
            RUNNER_REALLOC(array->items, sizeof(RValue) * static_cast<uint64_t>(newLength)));
    }
    array->length = newLength;
}

bool RefuseImmutable(const RefDynamicArrayOfRValue* array)
{
    if ((array->flags & kArrayFlagImmutable) != 0)
    {
        ReportRuntimeError("Unable to resize an immutable array");
        return true;
    }
    return false;
}

// ---- Creating and measuring ----------------------------------------------------------------

void F_ArrayCreate(RValue* result, VKObjectBase* self, VKObjectBase*, int argc, RValue* args)
{
    const int32_t size = argc > 0 ? GetArgInt32(args, 0) : 0;
    RefDynamicArrayOfRValue* array = NewArrayResult(result);
    array->owner = g_currentSelf;
    if (size <= 0)
    {
        return;
    }
    array->Grow(size);
    if (argc > 1)
    {
        for (int32_t i = size - 1; i >= 0; --i)
        {
            SetArrayElement(result, &args[1], self, i);
        }
    }
}

void F_ArrayLength(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    const PaddedArgs<1> a(argc, args);
    if (IsArray(&a[0]))
    {
        SetRealResult(result, a[0].arr->length);
    }
}

void F_ArrayLength2d(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    const PaddedArgs<2> a(argc, args);
    double length = 0;
    if (IsArray(&a[0]))
    {
        const int32_t n = GetArgInt32(a.get(), 1);
        const RValue* row = ArrayElementForRead(&a[0], n);
        if (row != nullptr && IsArray(row))
        {
            length = row->arr->length;
        }
    }
    SetRealResult(result, length);
}

void F_ArrayHeight2d(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    SetRealResult(result, argc == 1 && IsArray(&args[0]) ? args[0].arr->length : 0);
}

// ---- Element access ------------------------------------------------------------------------

void F_ArrayGet(RValue* result, VKObjectBase* self, VKObjectBase*, int argc, RValue* args)
{
    if (argc < 2)
    {
        ReportRuntimeError("array_get :: takes 2 arguments");
        return;
    }
    const Holder holder = Follow(&args[0]);
    if (!IsArray(holder.value))
    {
        ReportRuntimeError("array_get :: argument 0 is not an array %d(%08x)", holder.value->kind,
                           holder.value->kind);
        return;
    }
    const int32_t index = GetArgInt32(args, 1);
    const bool create = argc > 2 && GetArgBool(args, 2);
    IndexErrorScope errors;
    GetValueAtIndex(result, holder.value, self, index, create, create);
    errors.Raise("array_get :: Index [%d] out of range [%d]");
}

// array_set, array_set_pre and array_set_post share their checks and write; they differ in
// their messages and in what they answer.
struct SetForm
{
    const char* notArray;
    const char* argumentCount;
    const char* outOfRange;
};

enum class SetAnswer
{
    Nothing,
    Written,
    Previous,
};

void ArraySet(RValue* result, VKObjectBase* self, int argc, RValue* args, const SetForm& form,
              SetAnswer answer)
{
    const Holder holder = argc > 0 ? Follow(&args[0]) : Holder{nullptr, false};
    const bool present = holder.value != nullptr && IsArray(holder.value);
    if (!present || argc != 3)
    {
        const bool arrayKind = holder.value != nullptr && GetValueKind(holder.value) == kKindArray;
        RaiseErrorText(arrayKind ? form.argumentCount : form.notArray);
        return;
    }
    const int32_t index = GetArgInt32(args, 1);
    IndexErrorScope errors;
    if (answer == SetAnswer::Previous)
    {
        // An index the read refuses refuses the write too.
        GetValueAtIndex(result, holder.value, self, index, false, false);
        if (errors.Raise(form.outOfRange))
        {
            return;
        }
    }
    WriteElement(holder, &args[2], self, index);
    if (errors.Raise(form.outOfRange))
    {
        return;
    }
    if (answer == SetAnswer::Written)
    {
        SetCopyResult(result, &args[2]);
    }
}

void F_ArraySet(RValue* result, VKObjectBase* self, VKObjectBase*, int argc, RValue* args)
{
    static const SetForm kForm{"array_set :: argument 0 is not an array",
                               "array_set :: takes 3 arguments",
                               "array_set :: variable Index [%d] out of range [%d]"};
    ArraySet(result, self, argc, args, kForm, SetAnswer::Nothing);
}

void F_ArraySetPre(RValue* result, VKObjectBase* self, VKObjectBase*, int argc, RValue* args)
{
    static const SetForm kForm{"array_set_pre :: argument 0 is not an array",
                               "array_set_pre :: takes 3 arguments",
                               "array_set_pre :: variable Index [%d] out of range [%d]"};
    ArraySet(result, self, argc, args, kForm, SetAnswer::Written);
}

void F_ArraySetPost(RValue* result, VKObjectBase* self, VKObjectBase*, int argc, RValue* args)
{
    static const SetForm kForm{"array_set_post :: argument 0 is not an array",
                               "array_set_post :: takes 3 arguments",
                               "array_set_post :: variable Index [%d] out of range [%d]"};
    ArraySet(result, self, argc, args, kForm, SetAnswer::Previous);
}

void F_ArrayGet2D(RValue* result, VKObjectBase* self, VKObjectBase*, int argc, RValue* args)
{
    if (argc != 3)
    {
        ReportRuntimeError("array_get_2D :: takes 3 arguments");
        return;
    }
    const Holder holder = Follow(&args[0]);
    if (!IsArray(holder.value))
    {
        ReportRuntimeError("array_get_2D :: argument 0 is not an array");
        return;
    }
    const int32_t i = GetArgInt32(args, 1);
    const int32_t j = GetArgInt32(args, 2);
    const OwnerScope owner(holder.value);
    const RefDynamicArrayOfRValue* array = holder.value->arr;
    if (i < 0 || i >= array->length)
    {
        ReportRuntimeError("array_get_2d :: variable Index [%d] out of range [%d]", i,
                           array->length);
        return;
    }
    RValue* row = &array->items[i];
    if (!IsArray(row))
    {
        ReportRuntimeError("array_get_2D :: first referenced entry is not an array");
        return;
    }
    IndexErrorScope errors;
    GetValueAtIndex(result, row, self, j, false, false);
    errors.Raise("array_get_2d :: variable Index [%d] out of range [%d]");
}

// The three 2D writes: element i of the array is read for writing (made an array when needed),
// then its element j is written.
struct Set2DForm
{
    const char* argumentCount;
    const char* notArray;
    const char* rowNotArray;
    const char* outOfRange;
};

void ArraySet2D(RValue* result, VKObjectBase* self, int argc, RValue* args, const Set2DForm& form,
                SetAnswer answer)
{
    if (argc != 4)
    {
        RaiseErrorText(form.argumentCount);
        return;
    }
    const Holder holder = Follow(&args[0]);
    if (!IsArray(holder.value))
    {
        RaiseErrorText(form.notArray);
        return;
    }
    const int32_t i = GetArgInt32(args, 1);
    const int32_t j = GetArgInt32(args, 2);
    const OwnerScope owner(holder.value);
    IndexErrorScope errors;
    RValue reference{};
    SetUndefined(&reference);
    GetValueAtIndex(&reference, holder.value, self, i, true, true);
    if (errors.Raise(form.outOfRange))
    {
        return;
    }
    auto* row =
        GetValueKind(&reference) == kKindPtr ? static_cast<RValue*>(reference.ptr) : nullptr;
    if (row == nullptr || !IsArray(row))
    {
        RaiseErrorText(form.rowNotArray);
        return;
    }
    if (answer == SetAnswer::Previous)
    {
        GetValueAtIndex(result, row, self, j, false, false);
        if (errors.Raise(form.outOfRange))
        {
            return;
        }
    }
    SetValueAtIndex(row, &args[3], self, j);
    if (errors.Raise(form.outOfRange))
    {
        return;
    }
    if (answer == SetAnswer::Written)
    {
        SetCopyResult(result, &args[3]);
    }
}

void F_ArraySet2D(RValue* result, VKObjectBase* self, VKObjectBase*, int argc, RValue* args)
{
    static const Set2DForm kForm{"array_set_2d :: takes 4 arguments",
                                 "array_set_2d :: argument 0 is not an array",
                                 "array_set_2D :: first referenced entry is not an array",
                                 "array_set_2d :: variable Index [%d] out of range [%d]"};
    ArraySet2D(result, self, argc, args, kForm, SetAnswer::Nothing);
}

void F_ArraySet2DPre(RValue* result, VKObjectBase* self, VKObjectBase*, int argc, RValue* args)
{
    static const Set2DForm kForm{"array_set_2d_pre :: takes 4 arguments",
                                 "array_set_2d_pre :: argument 0 is not an array",
                                 "array_set_2D_pre :: first referenced entry is not an array",
                                 "array_set_2d_pre :: variable Index [%d] out of range [%d]"};
    ArraySet2D(result, self, argc, args, kForm, SetAnswer::Written);
}

void F_ArraySet2DPost(RValue* result, VKObjectBase* self, VKObjectBase*, int argc, RValue* args)
{
    static const Set2DForm kForm{"array_set_2d_post :: takes 4 arguments",
                                 "array_set_2d_post :: argument 0 is not an array",
                                 "array_set_2D_post :: first referenced entry is not an array",
                                 "array_set_2d_post :: variable Index [%d] out of range [%d]"};
    ArraySet2D(result, self, argc, args, kForm, SetAnswer::Previous);
}

// ---- Whole-array operations ----------------------------------------------------------------

// Array_CompareDeep: the difference of the lengths, then of the first elements that differ;
// nested arrays compare element by element. Pairs already being compared further up count as
// equal, so arrays that contain themselves end instead of recursing without bound.
int Array_CompareDeep(RefDynamicArrayOfRValue* a, RefDynamicArrayOfRValue* b,
                      std::vector<std::pair<const void*, const void*>>* open)
{
    const std::pair<const void*, const void*> pair{a, b};
    if (a == b || std::find(open->begin(), open->end(), pair) != open->end())
    {
        return 0;
    }
    if (a->length != b->length)
    {
        return a->length - b->length;
    }
    open->push_back(pair);
    int difference = 0;
    for (int32_t i = 0; i < a->length && difference == 0; ++i)
    {
        const RValue* x = &a->items[i];
        const RValue* y = &b->items[i];
        if (IsArray(x) && IsArray(y))
        {
            difference = Array_CompareDeep(x->arr, y->arr, open);
            continue;
        }
        // Values that cannot be compared count as different.
        const SuppressedErrorScope quiet;
        g_errorPending = false;
        difference = CompareValues(x, y, g_mathEpsilon, false);
        if (g_errorPending)
        {
            difference = 1;
        }
    }
    open->pop_back();
    return difference;
}

void F_ArrayEquals(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    if (argc != 2)
    {
        ReportRuntimeError("array_equals :: takes 2 arguments");
        return;
    }
    if (!IsArray(&args[0]) || !IsArray(&args[1]))
    {
        RaiseErrorText(args[0].kind == kKindArray ? "array_equals :: argument 1 is not an array"
                                                  : "array_equals :: argument 0 is not an array");
        return;
    }
    std::vector<std::pair<const void*, const void*>> open;
    SetBoolValueResult(result, Array_CompareDeep(args[0].arr, args[1].arr, &open) == 0);
}

void F_ArrayCopy(RValue*, VKObjectBase* self, VKObjectBase*, int argc, RValue* args)
{
    if (argc != 5)
    {
        ReportRuntimeError("array_copy :: takes 5 arguments");
        return;
    }
    if (!IsArray(&args[0]) || !IsArray(&args[2]))
    {
        RaiseErrorText(args[0].kind == kKindArray ? "array_copy :: argument 2 is not an array"
                                                  : "array_copy :: argument 0 is not an array");
        return;
    }
    const int64_t destIndex = GetArgInt32(args, 1);
    const int64_t srcIndex = GetArgInt32(args, 3);
    const int64_t length = GetArgInt32(args, 4);
    RefDynamicArrayOfRValue* src = args[2].arr;
    // Only offsets the source holds are copied; the rest are skipped.
    const int64_t first = std::max<int64_t>(0, -srcIndex);
    const int64_t last = std::min<int64_t>(length, src->length - srcIndex) - 1;
    // Within one array every element is read before it is overwritten: from the highest offset
    // down onto a later position, from the lowest up onto an earlier one.
    const bool ascending = src == args[0].arr && destIndex < srcIndex;
    const OwnerScope owner(&args[0]);
    for (int64_t step = 0; step <= last - first; ++step)
    {
        const int64_t k = ascending ? first + step : last - step;
        if (destIndex + k < 0 || destIndex + k > INT32_MAX)
        {
            continue;
        }
        // A copy first: growing the destination may move the source's store.
        RValue element{};
        InitValueCopy(&element, &src->items[srcIndex + k]);
        SetArrayElement(&args[0], &element, self, static_cast<int32_t>(destIndex + k));
        FreeValue(&element);
    }
}

void F_ArrayResize(RValue*, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    const PaddedArgs<2> a(argc, args);
    if (!IsArray(&a[0]))
    {
        ReportRuntimeError("array_resize :: argument 0 is not an array");
        return;
    }
    RefDynamicArrayOfRValue* array = a[0].arr;
    if (RefuseImmutable(array))
    {
        return;
    }
    // A negative size empties the array.
    const int32_t size = std::max(GetArgInt32(a.get(), 1), 0);
    if (size < array->length)
    {
        ShrinkArray(array, size);
    }
    else
    {
        array->Grow(size);
    }
}

void F_ArrayPush(RValue*, VKObjectBase* self, VKObjectBase*, int argc, RValue* args)
{
    if (argc < 1 || !IsArray(&args[0]))
    {
        ReportRuntimeError("array_push :: argument 0 is not an array");
        return;
    }
    const int32_t length = args[0].arr->length;
    const OwnerScope owner(&args[0]);
    // The last value first, so the array grows once.
    for (int k = argc - 1; k >= 1; --k)
    {
        SetArrayElement(&args[0], &args[k], self, length + k - 1);
    }
}

void F_ArrayPop(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    const PaddedArgs<1> a(argc, args);
    if (!IsArray(&a[0]))
    {
        ReportRuntimeError("array_pop :: argument 0 is not an array");
        return;
    }
    RefDynamicArrayOfRValue* array = a[0].arr;
    if (array->length == 0 || RefuseImmutable(array))
    {
        return;
    }
    SetCopyResult(result, &array->items[array->length - 1]);
    ShrinkArray(array, array->length - 1);
}

void F_ArrayInsert(RValue*, VKObjectBase* self, VKObjectBase*, int argc, RValue* args)
{
    const PaddedArgs<2> a(argc, args);
    const int32_t index = GetArgInt32(a.get(), 1);
    if (index < 0)
    {
        ReportRuntimeError("array_insert :: base index cannot be negative");
        return;
    }
    if (!IsArray(&a[0]))
    {
        ReportRuntimeError("array_insert :: argument 0 is not an array");
        return;
    }
    RefDynamicArrayOfRValue* array = a[0].arr;
    if (RefuseImmutable(array))
    {
        return;
    }
    const int32_t count = std::max(argc - 2, 0);
    const int32_t oldLength = array->length;
    // An index past the end leaves a run of zeros before the inserted values.
    array->Grow(int64_t{std::max(oldLength, index)} + count);
    if (index < oldLength)
    {
        std::memmove(&array->items[index + count], &array->items[index],
                     sizeof(RValue) * static_cast<size_t>(oldLength - index));
        std::memset(static_cast<void*>(&array->items[index]), 0,
                    sizeof(RValue) * static_cast<size_t>(count));
    }
    const OwnerScope owner(&a[0]);
    for (int32_t k = count - 1; k >= 0; --k)
    {
        SetArrayElement(&args[0], &args[2 + k], self, index + k);
    }
}

void F_ArrayDelete(RValue*, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    const PaddedArgs<3> a(argc, args);
    const int32_t index = GetArgInt32(a.get(), 1);
    const int32_t count = GetArgInt32(a.get(), 2);
    if (index < 0)
    {
        ReportRuntimeError("array_delete :: base index cannot be negative");
        return;
    }
    if (count < 0)
    {
        ReportRuntimeError("array_delete :: count delete cannot be negative");
        return;
    }
    if (!IsArray(&a[0]))
    {
        ReportRuntimeError("array_delete :: argument 0 is not an array");
        return;
    }
    RefDynamicArrayOfRValue* array = a[0].arr;
    if (RefuseImmutable(array))
    {
        return;
    }
    if (index > array->length)
    {
        ReportRuntimeError("array_delete :: index is not within the array bounds");
        return;
    }
    const int32_t removed = std::min(count, array->length - index);
    if (removed == 0)
    {
        return;
    }
    for (int32_t i = index; i < index + removed; ++i)
    {
        FreeValue(&array->items[i]);
        SetUndefined(&array->items[i]);
    }
    // The tail moves down over the removed run; the vacated slots at the end hold nothing.
    const int32_t tail = array->length - index - removed;
    std::memmove(&array->items[index], &array->items[index + removed],
                 sizeof(RValue) * static_cast<size_t>(tail));
    for (int32_t i = array->length - removed; i < array->length; ++i)
    {
        SetUndefined(&array->items[i]);
    }
    ShrinkArray(array, array->length - removed);
}

// The comparison function of the running array_sort. Each sort saves the slot and restores it
// when it ends, by any path, so a comparison function may itself sort with a function.
RValue g_sortFunction{{0}, 0, kKindUndefined};

class SortFunctionScope
{
public:
    explicit SortFunctionScope(const RValue* function) : saved_(g_sortFunction)
    {
        g_sortFunction = *function;
    }
    ~SortFunctionScope() { g_sortFunction = saved_; }
    SortFunctionScope(const SortFunctionScope&) = delete;
    SortFunctionScope& operator=(const SortFunctionScope&) = delete;

private:
    RValue saved_;
};

bool SelectsSortFunction(const RValue* order)
{
    switch (GetValueKind(order))
    {
        case kKindReal:
        case kKindInt32:
        case kKindInt64:
            return true;
        case kKindObject:
            return order->obj != nullptr && order->obj->IsMethod();
        default:
            return false;
    }
}

// Array_SortByFunction: the function's answer for (a, b) as a 32-bit integer; negative puts a
// first.
int32_t CompareByFunction(VKObjectBase* self, VKObjectBase* other, RValue* a, RValue* b)
{
    RValue answer{};
    SetUndefined(&answer);
    RValue* pair[2] = {a, b};
    CallMethodValue(self, other, &answer, 2, &g_sortFunction, pair);
    const int32_t order = ValueToInt32(&answer);
    FreeValue(&answer);
    return order;
}

void F_ArraySort(RValue*, VKObjectBase* self, VKObjectBase* other, int argc, RValue* args)
{
    const PaddedArgs<2> a(argc, args);
    if (!IsArray(&a[0]))
    {
        ReportRuntimeError("array_sort :: argument 0 is not an array");
        return;
    }
    const bool byFunction = SelectsSortFunction(&a[1]);
    const bool ascending = !byFunction && ValueToBool(&a[1]);
    RefDynamicArrayOfRValue* array = a[0].arr;
    if (RefuseImmutable(array))
    {
        return;
    }
    if (byFunction)
    {
        // The comparison function is game code and may change the array while it is sorted: the
        // sort works on counted copies of the elements, which are written back afterwards over
        // the elements the array still has.
        std::vector<RValue> copies(static_cast<size_t>(array->length));
        for (size_t i = 0; i < copies.size(); ++i)
        {
            InitValueCopy(&copies[i], &array->items[i]);
        }
        struct Release
        {
            std::vector<RValue>* values;
            ~Release()
            {
                for (RValue& v : *values)
                {
                    FreeValue(&v);
                }
            }
        } release{&copies};
        {
            const SortFunctionScope slot(&a[1]);
            ComparisonSort(copies.begin(), copies.end(), [&](RValue& x, RValue& y) {
                return CompareByFunction(self, other, &x, &y) < 0;
            });
        }
        const BarrierOwnerScope barrier(array);
        for (size_t i = 0; i < copies.size() && i < static_cast<size_t>(array->length); ++i)
        {
            AssignValue(&array->items[i], &copies[i]);
        }
        return;
    }
    // Array_SortAscending and Array_SortDescending: value comparison within the epsilon. No game
    // code runs, so the elements are sorted where they are.
    RValue* first = array->items;
    RValue* last = array->items + array->length;
    ComparisonSort(first, last, [ascending](const RValue& x, const RValue& y) {
        const int order = CompareValues(&x, &y, g_mathEpsilon, false);
        return ascending ? order < 0 : order > 0;
    });
}

void F_ArraySetOwner(RValue*, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    const PaddedArgs<1> a(argc, args);
    VM_SetArrayOwner(GetArgInt64(a.get(), 0));
}

const BuiltinRow kArrayRows[] = {
    {"array_create", F_ArrayCreate, -1},
    {"array_length", F_ArrayLength, 1},
    {"array_length_1d", F_ArrayLength, 1},
    {"array_length_2d", F_ArrayLength2d, 2},
    {"array_height_2d", F_ArrayHeight2d, 1},
    {"array_get", F_ArrayGet, 2},
    {"array_set", F_ArraySet, 3},
    {"array_set_pre", F_ArraySetPre, 3},
    {"array_set_post", F_ArraySetPost, 3},
    {"array_get_2D", F_ArrayGet2D, 2},
    {"array_set_2D", F_ArraySet2D, 3},
    {"array_set_2D_pre", F_ArraySet2DPre, 3},
    {"array_set_2D_post", F_ArraySet2DPost, 3},
    {"array_equals", F_ArrayEquals, 2},
    {"array_copy", F_ArrayCopy, 5},
    {"array_resize", F_ArrayResize, 2},
    {"array_push", F_ArrayPush, -1},
    {"array_pop", F_ArrayPop, 1},
    {"array_insert", F_ArrayInsert, -1},
    {"array_delete", F_ArrayDelete, 3},
    {"array_sort", F_ArraySort, 2},
    {"@@array_set_owner@@", F_ArraySetOwner, 1},
};

}  // namespace

std::span<const BuiltinRow> MathArrayRows()
{
    return kArrayRows;
}

}  // namespace runner
