/*
 * Exercises reference-counted text holders, the values that share them, the lock around their
 * counts, and the plain text and memory routines beside them. A holder starts with one reference.
 * Copying a value adds one, while freeing or overwriting a value gives one back, so most string
 * tests read refCount after each step to show who still owns the text. Tests that look at a holder
 * after a value lets go of it keep another reference of their own. Text returned by the duplicate
 * and concatenate routines is a separate block which the caller frees with Code_Free.
 */
#include "Files/Code/RValue.h"
#include "Files/Code/StringRef.h"
#include "ValueTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <climits>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace string_ref_test
{

using namespace runner;
using namespace runner::test;

TEST(StringRef, CreateCopiesTheText)
{
    char source[] = "caf\xC3\xA9";
    // The length counts bytes, not characters: c, a, f and the two bytes C3 A9 give 5.
    StringRef* holder = StringRef::Create(source);
    source[0] = 'X';
    EXPECT_STREQ(holder->text, "caf\xC3\xA9");
    EXPECT_NE(holder->text, source);
    EXPECT_EQ(holder->length, 5);
    EXPECT_EQ(holder->refCount, 1);
    holder->Release();

    // Null text still yields a real holder with one reference, so it must be released like any
    // other.
    StringRef* empty = StringRef::Create(nullptr);
    EXPECT_EQ(empty->text, nullptr);
    EXPECT_EQ(empty->length, 0);
    EXPECT_EQ(empty->refCount, 1);
    empty->Release();
}

TEST(StringRef, CreateOfLengthLeavesRoomForTheCallersText)
{
    StringRef* holder = StringRef::CreateOfLength(6);
    ASSERT_NE(holder->text, nullptr);
    EXPECT_EQ(holder->length, 6);
    EXPECT_EQ(holder->refCount, 1);
    // Seven bytes are copied, six letters and the terminator, so the block has to be one byte
    // larger than the length passed in.
    std::memcpy(holder->text, "abcdef", 7);
    EXPECT_STREQ(holder->text, "abcdef");
    holder->Release();
}

TEST(StringValue, CopiesShareOneHolderUntilTheLastRelease)
{
    RValue a{};
    StringRef* holder = MakeStringValue(&a, "shared");
    RValue b{};
    InitValueCopy(&b, &a);
    ASSERT_EQ(b.str, holder);
    EXPECT_EQ(holder->refCount, 2);

    // b still owns a reference, so the holder outlives a and can be read through the raw pointer
    // until b is freed.
    FreeValue(&a);
    EXPECT_EQ(holder->refCount, 1);
    EXPECT_STREQ(GetValueString(&b), "shared");
    EXPECT_EQ(b.str->text, holder->text);
    FreeValue(&b);
    EXPECT_EQ(b.str, nullptr);
}

TEST(StringValue, MakeKeepsTheFlags)
{
    RValue v{};
    // Making a string value writes the kind and the holder but leaves the flags alone;
    // SetStringValue, by contrast, resets them to 0.
    v.flags = 5;
    MakeStringValue(&v, "x");
    EXPECT_EQ(v.flags, 5);
    EXPECT_EQ(v.kind, kKindString);
    FreeValue(&v);
}

TEST(StringValue, SetReleasesTheOldReference)
{
    // This second owner keeps the first holder alive, so its count can still be read after v has
    // moved on to other text.
    ScopedString other("first");
    RValue v{};
    InitValueCopy(&v, other.get());
    v.flags = 3;
    ASSERT_EQ(other.holder()->refCount, 2);

    SetStringValue(&v, "second");
    EXPECT_EQ(other.holder()->refCount, 1);
    EXPECT_STREQ(GetValueString(&v), "second");
    EXPECT_EQ(v.flags, 0);
    EXPECT_EQ(v.kind, kKindString);

    // Setting null text gives the value a new holder whose text is null, and GetValueString reads
    // that as an empty string.
    SetStringValue(&v, nullptr);
    ASSERT_NE(v.str, nullptr);
    EXPECT_EQ(v.str->text, nullptr);
    EXPECT_EQ(v.str->length, 0);
    EXPECT_STREQ(GetValueString(&v), "");
    FreeValue(&v);
}

TEST(StringValue, SetFromItsOwnTextKeepsTheText)
{
    RValue v{};
    MakeStringValue(&v, "self");
    // The source pointer lies inside the holder being replaced, so the text must be copied before
    // the old reference is released.
    SetStringValue(&v, GetValueString(&v));
    EXPECT_STREQ(GetValueString(&v), "self");
    EXPECT_EQ(v.str->refCount, 1);
    FreeValue(&v);
}

TEST(StringValue, SetFromHolderSharesIt)
{
    StringRef* holder = StringRef::Create("kept");
    RValue v = Real(1);
    v.flags = 9;
    SetStringValueFromHolder(&v, holder);
    EXPECT_EQ(v.str, holder);
    EXPECT_EQ(v.kind, kKindString);
    EXPECT_EQ(v.flags, 0);
    EXPECT_EQ(holder->refCount, 2);

    // The value's own, last reference survives being set from its own holder.
    holder->Release();
    // The count is 1 here. If it fell to 0 before the new reference was taken, the value would end
    // up pointing at a freed holder.
    SetStringValueFromHolder(&v, v.str);
    EXPECT_EQ(v.str, holder);
    EXPECT_EQ(holder->refCount, 1);
    EXPECT_STREQ(GetValueString(&v), "kept");

    // A null holder leaves a string value with no holder at all, unlike null text. This also gives
    // up the last reference, so holder must not be read afterwards.
    SetStringValueFromHolder(&v, nullptr);
    EXPECT_EQ(v.str, nullptr);
    EXPECT_EQ(v.kind, kKindString);
}

TEST(StringValue, ReleasesFromSeveralThreadsLoseNoCount)
{
    constexpr int kPerThread = 20000;
    constexpr int kThreads = 4;
    StringRef* holder = StringRef::Create("busy");
    // Adds 80000 references to the first one before any thread starts, so the addition itself
    // cannot race. The threads release exactly 80000, and a lost decrement would leave the count
    // above 1.
    holder->refCount += kPerThread * kThreads;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
    {
        threads.emplace_back([holder] {
            for (int i = 0; i < kPerThread; ++i)
            {
                holder->Release();
            }
        });
    }
    for (auto& thread : threads)
    {
        thread.join();
    }
    EXPECT_EQ(holder->refCount, 1);
    EXPECT_STREQ(holder->text, "busy");
    holder->Release();
}

// The holder takes the lock again (a release inside a release takes it once more) and keeps
// it until it has left as often as it came in: another thread enters only after the last leave.
TEST(StringLock, IsRecursiveAndHeldUntilTheLastUnlock)
{
    std::atomic<int> left{0};
    std::atomic<int> leftWhenEntered{-1};
    LockStringRefs();
    LockStringRefs();
    // Releasing a holder takes the same lock, so with a lock that is not recursive this thread
    // would block on itself here.
    StringRef* inside = StringRef::Create("inside");
    inside->Release();
    std::thread other([&] {
        LockStringRefs();
        leftWhenEntered = left.load();
        UnlockStringRefs();
    });
    // The value is stored before each unlock, so it tells which unlock let the other thread in: 1
    // for the first, 2 for the last. Storing it afterwards would let the other thread read an
    // older number.
    left = 1;
    UnlockStringRefs();
    left = 2;
    UnlockStringRefs();
    other.join();
    EXPECT_EQ(leftWhenEntered.load(), 2) << "another thread entered while the lock was held";
}

TEST(TextRoutines, DupAndConcatMakeNewBlocks)
{
    const char ab[] = "ab";
    char* dup = DupString(ab);
    EXPECT_STREQ(dup, "ab");
    EXPECT_NE(dup, ab);
    Code_Free(dup);
    EXPECT_EQ(DupString(nullptr), nullptr);

    const struct
    {
        const char* a;
        const char* b;
        const char* expected;
    } cases[] = {
        {"ab", "cd", "abcd"}, {"ab", nullptr, "ab"},       {nullptr, "cd", "cd"},
        {"", "", ""},         {nullptr, nullptr, nullptr},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << (c.a ? c.a : "null") << '+' << (c.b ? c.b : "null"));
        char* joined = ConcatStrings(c.a, c.b);
        if (c.expected == nullptr)
        {
            EXPECT_EQ(joined, nullptr);
            continue;
        }
        ASSERT_NE(joined, nullptr);
        EXPECT_STREQ(joined, c.expected);
        // Even when one side is null the result is a new block, so freeing it cannot touch an
        // argument.
        EXPECT_NE(joined, c.a);
        EXPECT_NE(joined, c.b);
        Code_Free(joined);
    }
}

TEST(TextRoutines, RepeatStringValue)
{
    ScopedString ab("ab");
    ScopedString two("2");
    const struct
    {
        const char* name;
        RValue count;
        const RValue* text;
        const char* expected;
    } cases[] = {
        {"three", Real(3), ab.get(), "ababab"},
        {"count truncated", Real(2.9), ab.get(), "abab"},
        {"int32 count", Int32(1), ab.get(), "ab"},
        {"zero", Real(0), ab.get(), ""},
        {"negative", Int64(-2), ab.get(), ""},
        {"count from a text", *two.get(), ab.get(), "abab"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        RValue count{};
        // The call overwrites its count argument with the result, so each case works on a counted
        // copy. For the count taken from a text, the copy raises that holder to 2 and the call
        // brings it back to 1.
        InitValueCopy(&count, &c.count);
        RepeatStringValue(&count, c.text);
        EXPECT_EQ(count.kind, kKindString);
        ASSERT_NE(count.str, nullptr);
        EXPECT_STREQ(GetValueString(&count), c.expected);
        EXPECT_EQ(count.str->length, static_cast<int32_t>(std::strlen(c.expected)));
        FreeValue(&count);
    }
    // The count value's string reference was released.
    EXPECT_EQ(two.holder()->refCount, 1);
    EXPECT_EQ(ab.holder()->refCount, 1);

    // A text argument that is not a string counts as empty: 5 repeated three times gives "" and
    // not "555".
    const RValue number = Real(5);
    RValue count = Real(3);
    RepeatStringValue(&count, &number);
    EXPECT_STREQ(GetValueString(&count), "");
    FreeValue(&count);
}

TEST(TextRoutines, RepeatStringValueOfItself)
{
    RValue v{};
    MakeStringValue(&v, "3");
    // One value is both count and text, so both must be read before the result replaces it: "3" is
    // read as 3 and repeated to "333".
    RepeatStringValue(&v, &v);
    EXPECT_STREQ(GetValueString(&v), "333");
    EXPECT_EQ(v.str->refCount, 1);
    FreeValue(&v);
}

TEST(TextRoutines, StrNLenStopsAtMax)
{
    // With no terminator in the array, only the maximum keeps the scan inside it.
    const char noTerminator[10] = {'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j'};
    EXPECT_EQ(StrNLen(noTerminator, 10), 10);
    EXPECT_EQ(StrNLen(noTerminator, 4), 4);
    EXPECT_EQ(StrNLen("abc", 10), 3);
    EXPECT_EQ(StrNLen("", 10), 0);
    EXPECT_EQ(StrNLen("abc", 0), 0);
    EXPECT_EQ(StrNLen("abc", -1), 0);
}

TEST(TextRoutines, IntToTextInEachRadix)
{
    const struct
    {
        int value;
        int radix;
        const char* expected;
    } cases[] = {
        {255, 16, "ff"},
        {-255, 10, "-255"},
        {-1, 16, "ffffffff"},
        {0, 2, "0"},
        {5, 2, "101"},
        {INT_MIN, 10, "-2147483648"},
        {INT_MAX, 10, "2147483647"},
        {35, 36, "z"},
        {7, 1, ""},
        {7, 37, ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.value << " radix " << c.radix);
        char buffer[40];
        // The filler exposes a missing terminator, and shows that the refused radixes 1 and 37
        // still write an empty string. In the table, -255 in radix 10 gets a sign, while -1 in
        // radix 16 appears as its 32-bit pattern.
        std::memset(buffer, 'X', sizeof(buffer));
        EXPECT_EQ(IntToText(c.value, buffer, c.radix), buffer);
        EXPECT_STREQ(buffer, c.expected);
    }
}

TEST(TextRoutines, EmptyStringIsShared)
{
    EXPECT_STREQ(EmptyString(), "");
    EXPECT_EQ(EmptyString(), EmptyString());
}

TEST(TextBuffer, GrowsByHalfAgain)
{
    TextBuffer buffer;
    ASSERT_TRUE(buffer.Append("0123456789"));  // needs 11: first block 16
    EXPECT_EQ(buffer.capacity, 16);
    EXPECT_EQ(buffer.length, 10);
    ASSERT_TRUE(buffer.Append("abcde"));  // 15 + 1 fits exactly
    EXPECT_EQ(buffer.capacity, 16);
    ASSERT_TRUE(buffer.Append("f"));  // 17 needed: 24
    EXPECT_EQ(buffer.capacity, 24);
    const std::string big(40, 'z');
    // Half again of 24 is only 36, so the new size comes from the need itself: 57 plus half of it,
    // rounded down, is 85. The first block follows the same sum, 11 plus 5.
    ASSERT_TRUE(buffer.Append(big.c_str()));  // 57 needed, 36 too small: 85
    EXPECT_EQ(buffer.capacity, 85);
    EXPECT_EQ(buffer.length, 56);
    EXPECT_EQ(std::string(buffer.data), "0123456789abcdef" + big);
    // A length of 0 succeeds and adds nothing, whereas null text or a negative length is refused.
    ASSERT_TRUE(buffer.Append("ignored", 0));
    EXPECT_EQ(buffer.length, 56);
    EXPECT_FALSE(buffer.Append(nullptr));
    EXPECT_FALSE(buffer.Append("x", -1));
}

TEST(TextBuffer, RefusesALengthBeyondInt32)
{
    TextBuffer buffer;
    ASSERT_TRUE(buffer.Append("abc"));
    // 3 + (INT_MAX - 2) is one more than INT_MAX. The refusal has to come before any copying,
    // since the source holds just two bytes, and it leaves the earlier text intact.
    EXPECT_FALSE(buffer.Append("x", INT_MAX - 2));
    EXPECT_EQ(buffer.length, 3);
    EXPECT_STREQ(buffer.data, "abc");
}

TEST(CodeBlocks, AllocateResizeAndFree)
{
    EXPECT_EQ(Code_Alloc(0), nullptr);
    EXPECT_EQ(Code_Alloc(-4), nullptr);
    char* block = static_cast<char*>(Code_Alloc(4));
    ASSERT_NE(block, nullptr);
    std::memcpy(block, "abc", 4);
    // Resizing may move the block, so the returned pointer replaces the old one. The first four
    // bytes carry over, and the write to index 4095 below uses the last byte of the new size.
    block = static_cast<char*>(Code_Realloc(block, 4096));
    ASSERT_NE(block, nullptr);
    EXPECT_STREQ(block, "abc");
    block[4095] = 'e';
    Code_Free(block);
    Code_Free(nullptr);
}

}  // namespace string_ref_test
