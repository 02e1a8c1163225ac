#include "Files/Code/RValue.h"
#include "Files/Code/RefDynamicArrayOfRValue.h"
#include "Files/Code/RuntimeError.h"
#include "Files/Code/SlotAccess.h"
#include "Files/Code/StringRef.h"
#include "Files/Code/VKObjectBase.h"
#include "ObjectTestSupport.h"
#include "ValueTestSupport.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cstdio>
#include <functional>
#include <string>

namespace array_test
{

using namespace runner;
using namespace runner::test;

namespace
{

// An array value holding a new array of the given numbers, claimed by the current self.
RValue MakeNumbers(std::initializer_list<double> numbers)
{
    RValue value = Array(CreateArrayObject());
    value.arr->owner = g_currentSelf;
    int i = 0;
    for (double d : numbers)
    {
        const RValue number = Real(d);
        SetValueAtIndex(&value, &number, g_currentSelf, i++);
    }
    return value;
}

void ClearIndexError()
{
    ArrayIndexError = ArrayIndexErrorRecord{};
}

}  // namespace

TEST(ArrayCopyOnWrite, AWriteFromAnotherSelfCopiesASharedArrayOnce)
{
    FakeCollector gc;
    VKObjectBase a;
    VKObjectBase b;
    RValue x{};
    RValue y{};
    {
        SelfScope self(&a);
        x = MakeNumbers({1, 2, 3});
        InitValueCopy(&y, &x);
    }
    RefDynamicArrayOfRValue* shared = x.arr;
    ASSERT_EQ(shared->refCount, 2);
    const int before = gc.Registered();

    SelfScope self(&b);
    const RValue nine = Real(9);
    SetValueAtIndex(&x, &nine, &b, 0);
    ASSERT_NE(x.arr, shared);
    EXPECT_EQ(x.arr->owner, &b);
    EXPECT_EQ(x.arr->items[0].real, 9);
    EXPECT_EQ(x.arr->items[2].real, 3);
    EXPECT_EQ(y.arr->items[0].real, 1);
    EXPECT_EQ(shared->refCount, 1);

    // Further writes by either owner copy nothing more: b owns its copy, and the old array is no
    // longer shared.
    const RValue eight = Real(8);
    SetValueAtIndex(&x, &eight, &b, 1);
    SetValueAtIndex(&y, &eight, &b, 1);
    *PrepareArrayWrite(&x, 2) = Real(7);
    EXPECT_EQ(gc.Registered() - before, 1);
    EXPECT_EQ(y.arr, shared);
    EXPECT_EQ(y.arr->items[1].real, 8);
    EXPECT_EQ(x.arr->items[2].real, 7);
    // The arrays are the collector's to delete; this one is a stand-in that deletes nothing.
    RefDynamicArrayOfRValue* copy = x.arr;
    FreeValue(&x);
    FreeValue(&y);
    delete copy;
    delete shared;
}

TEST(ArrayCopyOnWrite, TheOwnersWriteChangesTheSharedArray)
{
    VKObjectBase a;
    SelfScope self(&a);
    RValue x = MakeNumbers({1, 2});
    RValue y{};
    InitValueCopy(&y, &x);
    const RValue five = Real(5);
    SetValueAtIndex(&x, &five, &a, 1);
    EXPECT_EQ(x.arr, y.arr);
    EXPECT_EQ(y.arr->items[1].real, 5);
    FreeValue(&x);
    FreeValue(&y);
}

TEST(ArrayCopyOnWrite, WithTheSwitchOffNoCopyIsMade)
{
    VKObjectBase a;
    VKObjectBase b;
    RValue x{};
    RValue y{};
    {
        SelfScope self(&a);
        x = MakeNumbers({1});
        InitValueCopy(&y, &x);
    }
    g_arrayCopyOnWrite = false;
    SelfScope self(&b);
    const RValue two = Real(2);
    SetValueAtIndex(&x, &two, &b, 0);
    *PrepareArrayWrite(&y, 0) = Real(3);
    RValue out{};
    GetValueAtIndex(&out, &x, &b, 1, true, true);
    g_arrayCopyOnWrite = true;
    EXPECT_EQ(x.arr, y.arr);
    EXPECT_EQ(x.arr->items[0].real, 3);
    FreeValue(&x);
    FreeValue(&y);
}

TEST(ArrayCopyOnWrite, CopiesCountTheElementReferences)
{
    VKObjectBase a;
    SelfScope self(&a);
    ScopedString text("element");
    RValue source = Array(CreateArrayObject());
    SetValueAtIndex(&source, text.get(), &a, 0);
    EXPECT_EQ(text.holder()->refCount, 2);
    source.arr->IncRef();
    RefDynamicArrayOfRValue* copy = CopyArray(source.arr, &a);
    EXPECT_EQ(copy->refCount, 1);
    EXPECT_EQ(copy->owner, &a);
    EXPECT_EQ(copy->length, 1);
    EXPECT_EQ(source.arr->refCount, 1);
    EXPECT_EQ(text.holder()->refCount, 3);
    FreeObjectNow(copy, false);
    EXPECT_EQ(text.holder()->refCount, 2);
}

TEST(ArrayWrite, GrowthFillsNewElementsWithZero)
{
    VKObjectBase a;
    SelfScope self(&a);
    RValue value = Array(CreateArrayObject());
    const RValue seven = Real(7);
    SetValueAtIndex(&value, &seven, &a, 5);
    ASSERT_EQ(value.arr->length, 6);
    for (int i = 0; i < 5; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(GetValueKind(&value.arr->items[i]), kKindReal);
        EXPECT_EQ(value.arr->items[i].real, 0.0);
    }
    EXPECT_EQ(value.arr->items[5].real, 7.0);
    FreeValue(&value);
}

namespace
{

// Caps the process's address space a little above what it uses now, so that a large allocation
// fails whatever the machine's memory and overcommit settings; the old cap is put back after.
class AddressSpaceCap
{
public:
    AddressSpaceCap()
    {
        getrlimit(RLIMIT_AS, &saved_);
        long pages = 0;
        if (FILE* statm = std::fopen("/proc/self/statm", "r"))
        {
            if (std::fscanf(statm, "%ld", &pages) != 1)
            {
                pages = 0;
            }
            std::fclose(statm);
        }
        rlimit capped = saved_;
        capped.rlim_cur = static_cast<rlim_t>(pages) * 4096 + (rlim_t{512} << 20);
        active_ = pages > 0 && setrlimit(RLIMIT_AS, &capped) == 0;
    }
    ~AddressSpaceCap() { setrlimit(RLIMIT_AS, &saved_); }
    AddressSpaceCap(const AddressSpaceCap&) = delete;
    AddressSpaceCap& operator=(const AddressSpaceCap&) = delete;
    bool active() const { return active_; }

private:
    rlimit saved_{};
    bool active_ = false;
};

}  // namespace

TEST(ArrayWrite, AStoreThatCannotGrowRefusesTheWriteAndKeepsTheArray)
{
#if defined(RUNNER_SANITIZE)
    GTEST_SKIP() << "the sanitizer's allocator does not give null when memory runs out";
#endif
    VKObjectBase a;
    SelfScope self(&a);
    RValue value = MakeNumbers({1, 2, 3});
    RefDynamicArrayOfRValue* array = value.arr;
    const RValue seven = Real(7);
    struct Write
    {
        const char* name;
        std::function<void()> write;
    };
    const int32_t huge = INT32_MAX - 1;  // 32 GB of elements
    const Write writes[] = {
        {"SetValueAtIndex", [&] { SetValueAtIndex(&value, &seven, &a, huge); }},
        {"PrepareArrayWrite", [&] { AssignValue(PrepareArrayWrite(&value, huge), &seven); }},
        {"SetArrayElement", [&] { SetArrayElement(&value, &seven, &a, huge); }},
        {"GetValueAtIndex for write",
         [&] {
             RValue out{};
             SetUndefined(&out);
             EXPECT_FALSE(GetValueAtIndex(&out, &value, &a, huge, true, true));
         }},
    };
    for (const Write& w : writes)
    {
        SCOPED_TRACE(w.name);
        {
            const SuppressedErrorScope suppressed;
            const AddressSpaceCap cap;
            ASSERT_TRUE(cap.active());
            w.write();
        }
        ASSERT_EQ(value.arr, array);
        ASSERT_EQ(array->length, 3);
        ASSERT_NE(array->items, nullptr);
        EXPECT_EQ(array->items[2].real, 3.0);
    }
    FreeValue(&value);
}

TEST(ArrayWrite, AnIndexedWriteTurnsAStringSlotIntoAnArray)
{
    VKObjectBase a;
    SelfScope self(&a);
    RValue slot{};
    StringRef* holder = MakeStringValue(&slot, "was a string");
    holder->refCount = 2;  // a second holder keeps it alive to watch the release
    const RValue one = Real(1);
    SetValueAtIndex(&slot, &one, &a, 0);
    EXPECT_EQ(holder->refCount, 1);
    ASSERT_EQ(GetValueKind(&slot), kKindArray);
    EXPECT_EQ(slot.arr->owner, &a);
    EXPECT_EQ(slot.arr->length, 1);
    holder->Release();
    FreeValue(&slot);
}

TEST(ArrayWrite, AnUnownedArrayStoredWithoutIndexIsClaimed)
{
    VKObjectBase a;
    SelfScope self(&a);
    RValue slot = Array(CreateArrayObject());
    RValue source = Array(CreateArrayObject());
    SetValueAtIndex(&slot, &source, &a, kNoArrayIndex);
    EXPECT_EQ(slot.arr, source.arr);
    EXPECT_EQ(source.arr->owner, &a);
    EXPECT_EQ(source.arr->refCount, 2);
    FreeValue(&slot);
    FreeValue(&source);
}

TEST(ArrayWrite, ASourceInsideTheGrowingStoreIsStillRead)
{
    VKObjectBase a;
    SelfScope self(&a);
    ScopedString text("moved");
    RValue value = Array(CreateArrayObject());
    SetValueAtIndex(&value, text.get(), &a, 0);
    // Element 0 is written to element 4000; the store moves while growing.
    SetValueAtIndex(&value, &value.arr->items[0], &a, 4000);
    EXPECT_STREQ(GetValueString(&value.arr->items[4000]), "moved");
    FreeValue(&value);
}

TEST(ArrayIndexErrors, OutOfRangeAccessesLeaveTheErrorPending)
{
    VKObjectBase a;
    SelfScope self(&a);
    RValue value = MakeNumbers({1, 2, 3});
    const RValue nine = Real(9);

    ClearIndexError();
    SetValueAtIndex(&value, &nine, &a, -1);
    EXPECT_TRUE(ArrayIndexError.pending);
    EXPECT_EQ(ArrayIndexError.index, -1);
    EXPECT_EQ(ArrayIndexError.length, 3);
    EXPECT_EQ(value.arr->length, 3);

    ClearIndexError();
    RValue out = Real(5);
    EXPECT_FALSE(GetValueAtIndex(&out, &value, &a, 3, false, false));
    EXPECT_EQ(GetValueKind(&out), kKindReal);
    EXPECT_EQ(out.real, 0.0);
    EXPECT_TRUE(ArrayIndexError.pending);
    EXPECT_EQ(ArrayIndexError.index, 3);
    EXPECT_EQ(ArrayIndexError.length, 3);
    EXPECT_EQ(ArrayIndexError.sentinel, -1);

    ClearIndexError();
    SetArrayElement(&value, &nine, &a, -2);
    EXPECT_TRUE(ArrayIndexError.pending);
    EXPECT_EQ(ArrayIndexError.index, -2);
    EXPECT_EQ(value.arr->length, 3);
    FreeValue(&value);
}

TEST(ArrayIndexErrors, ANegativeIndexOnThePrepareWritePathGivesADiscardSlot)
{
    VKObjectBase a;
    SelfScope self(&a);
    RValue value = MakeNumbers({1, 2});
    ScopedString text("discarded");
    ClearIndexError();
    RValue* slot = PrepareArrayWrite(&value, -1);
    ASSERT_NE(slot, nullptr);
    // Compiled code assigns into what it gets; nothing of the array changes.
    AssignValue(slot, text.get());
    EXPECT_TRUE(ArrayIndexError.pending);
    EXPECT_EQ(ArrayIndexError.index, -1);
    EXPECT_EQ(ArrayIndexError.length, 2);
    EXPECT_EQ(value.arr->length, 2);
    EXPECT_EQ(value.arr->items[0].real, 1.0);
    EXPECT_EQ(value.arr->items[1].real, 2.0);
    // The discard slot lets go of what was stored in it the next time it is handed out.
    PrepareArrayWrite(&value, -1);
    EXPECT_EQ(text.holder()->refCount, 1);
    FreeValue(&value);
}

namespace
{

RValue* IndexEcho(VKObjectBase* self, VKObjectBase*, RValue* result, int argc, RValue** args)
{
    result->real = argc == 1 && self != nullptr ? static_cast<double>(args[0]->i64) : -99.0;
    result->flags = 0;
    result->kind = kKindReal;
    return result;
}

RValue g_lastSet{};
VKObjectBase* g_lastSetSelf = nullptr;

RValue* RecordSet(VKObjectBase* self, VKObjectBase*, RValue* result, int argc, RValue** args)
{
    g_lastSetSelf = self;
    if (argc == 1)
    {
        g_lastSet = *args[0];
        g_lastSet.flags = static_cast<int32_t>(args[1]->i64);
    }
    return result;
}

}  // namespace

TEST(ArrayErrors, EachMisuseRaisesItsText)
{
    VKObjectBase a;
    SelfScope self(&a);
    RValue immutable = MakeNumbers({1});
    immutable.arr->flags |= kArrayFlagImmutable;
    RValue number = Real(3);
    RValue unset = MakeValue(kKindUnset);
    RValue noGetter = Object(CreatePropertyAccessor(nullptr, nullptr, nullptr));
    RValue unbound = Object(CreatePropertyAccessor(nullptr, IndexEcho, RecordSet));
    const RValue one = Real(1);
    RValue out{};
    const struct
    {
        const char* name;
        std::function<void()> call;
        const char* error;
    } cases[] = {
        {"immutable write", [&] { SetValueAtIndex(&immutable, &one, &a, 0); },
         "Unable to write to immutable array"},
        {"immutable prepare", [&] { PrepareArrayWrite(&immutable, 0); },
         "Unable to write to immutable array"},
        {"immutable element", [&] { SetArrayElement(&immutable, &one, &a, 0); },
         "Unable to write to immutable array"},
        {"index a number", [&] { GetValueAtIndex(&out, &number, &a, 0, false, false); },
         "trying to index a variable which is not an array"},
        {"getter missing",
         [&] { GetValueAtIndex(&out, &noGetter, &a, kNoArrayIndex, false, false); },
         "Unable to get property"},
        {"setter missing", [&] { SetValueAtIndex(&noGetter, &one, &a, kNoArrayIndex); },
         "Unable to set property"},
        {"read without self",
         [&] { GetValueAtIndex(&out, &unbound, nullptr, kNoArrayIndex, false, false); },
         "Dynamically bound property called with NULL self"},
        {"write without self", [&] { AssignToSlot(&unbound, &one, nullptr, kNoArrayIndex); },
         "Dynamically bound property called with NULL self"},
        {"unset array argument", [&] { ArrayElementForRead(&unset, 0); },
         "ARRAY argument is unset"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ErrorOf(c.call), c.error);
    }
    EXPECT_EQ(immutable.arr->items[0].real, 1.0);
    FreeValue(&immutable);
}

TEST(ArrayRead, ElementForReadAnswersNullOutsideTheArray)
{
    VKObjectBase a;
    SelfScope self(&a);
    RValue value = MakeNumbers({4, 5});
    const RValue number = Real(1);
    const RValue nullArray = Array(nullptr);
    EXPECT_EQ(ArrayElementForRead(&value, 1)->real, 5.0);
    EXPECT_EQ(ArrayElementForRead(&value, 2), nullptr);
    EXPECT_EQ(ArrayElementForRead(&value, -1), nullptr);
    EXPECT_EQ(ArrayElementForRead(&number, 0), nullptr);
    EXPECT_EQ(ArrayElementForRead(&nullArray, 0), nullptr);
    FreeValue(&value);
}

TEST(ArrayRead, AWriteReferenceCreatesNestedArraysAndNamesTheWriteOwner)
{
    VKObjectBase a;
    SelfScope self(&a);
    RValue slot = Real(1);
    RValue out{};
    // a[2] for writing on a number: the slot becomes an array, grown to hold element 2.
    ASSERT_TRUE(GetValueAtIndex(&out, &slot, &a, 2, true, true));
    ASSERT_EQ(GetValueKind(&slot), kKindArray);
    EXPECT_EQ(slot.arr->length, 3);
    EXPECT_EQ(GetValueKind(&out), kKindPtr);
    EXPECT_EQ(out.ptr, &slot.arr->items[2]);
    EXPECT_EQ(g_arrayWriteOwner, slot.arr);
    EXPECT_EQ(GetValueKind(&slot.arr->items[2]), kKindArray);

    RValue read{};
    ASSERT_TRUE(GetValueAtIndex(&read, &slot, &a, 0, false, false));
    EXPECT_EQ(g_arrayWriteOwner, nullptr);
    EXPECT_EQ(read.real, 0.0);
    FreeValue(&slot);
}

TEST(ArrayRead, TheWriteAndGrowPathCopiesAnArrayOfAnotherOwner)
{
    VKObjectBase a;
    VKObjectBase b;
    RValue slot{};
    {
        SelfScope self(&a);
        slot = MakeNumbers({1});
    }
    RefDynamicArrayOfRValue* original = slot.arr;
    SelfScope self(&b);
    RValue out{};
    ASSERT_TRUE(GetValueAtIndex(&out, &slot, &b, 0, true, true));
    EXPECT_NE(slot.arr, original);
    EXPECT_EQ(slot.arr->owner, &b);
    FreeValue(&slot);
}

TEST(PropertyAccessor, SlotReadsAndWritesGoThroughTheAccessor)
{
    VKObjectBase a;
    VKObjectBase context;
    SelfScope self(&a);
    VKObjectBase* accessor = CreatePropertyAccessor(nullptr, IndexEcho, RecordSet);
    EXPECT_STREQ(accessor->className, "Property");
    EXPECT_EQ(accessor->objectKind, kObjectKindProperty);
    RValue slot = Object(accessor);

    RValue out{};
    EXPECT_TRUE(GetValueAtIndex(&out, &slot, &a, kNoArrayIndex, false, false));
    EXPECT_EQ(out.real, static_cast<double>(kNoArrayIndex));
    EXPECT_TRUE(GetValueAtIndex(&out, &slot, &a, 4, false, false));
    EXPECT_EQ(out.real, 4.0);

    const RValue seven = Real(7);
    SetValueAtIndex(&slot, &seven, &a, 2);
    EXPECT_EQ(g_lastSetSelf, &a);
    EXPECT_EQ(g_lastSet.real, 7.0);
    EXPECT_EQ(g_lastSet.flags, 2);  // the index rode in the second argument
    EXPECT_EQ(GetValueKind(&slot), kKindObject);

    // A context replaces self for the accessor's calls.
    RValue bound = Object(CreatePropertyAccessor(&context, IndexEcho, RecordSet));
    SetValueAtIndex(&bound, &seven, nullptr, kNoArrayIndex);
    EXPECT_EQ(g_lastSetSelf, &context);

    // An accessor element of an array is read through it with its element index.
    RValue array = MakeNumbers({0, 0});
    AssignValue(&array.arr->items[1], &slot);
    EXPECT_TRUE(GetValueAtIndex(&out, &array, &a, 1, false, false));
    EXPECT_EQ(out.real, 1.0);
    FreeValue(&array);
}

}  // namespace array_test
