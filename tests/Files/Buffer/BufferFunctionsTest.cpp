// The buffer table and the buffer_* built-ins: ids, reuse and growth, the argument checks and
// their error texts, and the results each built-in gives.
#include "Files/Buffer/Buffer_Manager.h"
#include "Files/Code/BuiltinFunction.h"
#include "Files/Code/RuntimeError.h"
#include "Files/Code/ValueTestSupport.h"
#include "Support/BuiltinCall.h"
#include "Support/FreshProcess.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace buffer_functions_test
{

using namespace runner;
using namespace runner::test;

namespace
{

// Fixture that calls the built-ins by name and keeps the error text of the latest call in `error`.
// Each call replaces that text, so a check on it has to come before the next call. SetUp empties
// the table, which makes id 0 the first one a test gets.
class BufferFunctions : public testing::Test
{
protected:
    // The built-ins are freed before the buffer ones are registered; the other way round the new
    // entries would be dropped again. The two error flags are globals and could carry a state over
    // from an earlier test.
    void SetUp() override
    {
        FreeBuiltinFunctions();
        InitBufferFunctions();
        Buffer_FreeAll();
        g_errorSuppressed = false;
        g_errorPending = false;
    }
    // Buffers a test leaves alive, as the compression test does, go here and so stay out of the
    // next test's counts.
    void TearDown() override
    {
        Buffer_FreeAll();
        FreeBuiltinFunctions();
    }

    // The result belongs to the caller, who frees it with FreeValue when it may hold a string.
    RValue Call(const char* name, std::vector<RValue> args = {})
    {
        return CallBuiltin(name, std::move(args), &error);
    }
    // An int64 result is widened to double, which is exact for 32-bit values such as a CRC. For
    // other kinds the real field is read, so this suits built-ins that answer with a real or an
    // int64.
    double Number(const char* name, std::vector<RValue> args = {})
    {
        RValue v = Call(name, std::move(args));
        const double d = GetValueKind(&v) == kKindInt64 ? double(v.i64) : v.real;
        FreeValue(&v);
        return d;
    }
    // The text is copied into s before the value is freed, because the characters may go with it.
    std::string Text(const char* name, std::vector<RValue> args)
    {
        RValue v = Call(name, std::move(args));
        std::string s = GetValueString(&v);
        FreeValue(&v);
        return s;
    }
    int32_t Create(int size, int kind, int alignment)
    {
        return int32_t(Number("buffer_create", {Real(size), Real(kind), Real(alignment)}));
    }

    std::string error;
};

}  // namespace

// The table lives as long as the process and never shrinks: its first ids and sizes are checked
// in a process of their own.
TEST_F(BufferFunctions, IdsStartAtZeroReuseTheLowestSlotAndTheTableDoubles)
{
    EXPECT_IN_FRESH_PROCESS({
        EXPECT_EQ(Create(4, kBufferFixed, 1), 0);
        EXPECT_EQ(Create(4, kBufferFixed, 1), 1);
        Call("buffer_delete", {Real(0)});
        EXPECT_EQ(Create(4, kBufferFixed, 1), 0);
        int32_t capacity = 0;
        EXPECT_EQ(Buffer_CountUsed(&capacity), 2);
        EXPECT_EQ(capacity, 32);
        for (int i = 2; i < 32; ++i)
        {
            // Slots 0 and 1 are taken, so the loop fills 2 to 31 and uses up the capacity of 32
            // without growth. The create after it is the first to need slot 32 and doubles the
            // table to 64.
            EXPECT_EQ(Create(1, kBufferGrow, 1), i);
        }
        EXPECT_EQ(Buffer_CountUsed(&capacity), 32);
        EXPECT_EQ(capacity, 32);
        EXPECT_EQ(Create(1, kBufferGrow, 1), 32);
        EXPECT_EQ(Buffer_CountUsed(&capacity), 33);
        EXPECT_EQ(capacity, 64);
        // Every buffer is still reachable by its id across the growth.
        for (int i = 0; i < 33; ++i)
        {
            // Ids 0 to 31 were made before the growth and 32 caused it. 64 equals the new capacity
            // and is thus the first id past the table; -1 lies below it.
            EXPECT_NE(Buffer_Get(i), nullptr) << i;
        }
        EXPECT_EQ(Buffer_Get(64), nullptr);
        EXPECT_EQ(Buffer_Get(-1), nullptr);
    });
}

// Each row has one bad argument and is valid otherwise, so the error text shows which check
// refused it.
TEST_F(BufferFunctions, CreationChecksItsArguments)
{
    const struct
    {
        int size, kind, alignment;
        const char* error;
    } cases[] = {
        {-1, kBufferGrow, 1, "buffer_create: Illegal size -1"},
        {4, kBufferGrow, 0, "buffer_create: Illegal alignment size 0"},
        {4, kBufferGrow, 1025, "buffer_create: Illegal alignment size 1025"},
        {4, 7, 1,
         "Unknown buffer type, should be one of buffer_fixed, buffer_grow, buffer_wrap, "
         "buffer_fast, buffer_vbuffer"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.error);
        Create(c.size, c.kind, c.alignment);
        EXPECT_EQ(error, c.error);
        int32_t capacity = 0;
        // The count must stay at 0 after each refusal, so no slot is taken before the arguments
        // have been checked.
        EXPECT_EQ(Buffer_CountUsed(&capacity), 0);
    }
    // A failed creation took no slot.
    EXPECT_EQ(Create(4, kBufferFast, 1), 0);
    EXPECT_EQ(Number("buffer_get_type", {Real(0)}), kBufferFast);
}

// An empty error in the first table marks a built-in that takes an unknown id quietly: delete,
// exists, get_type and get_alignment.
TEST_F(BufferFunctions, InvalidIdsRaiseExceptInTheQuietQueries)
{
    const struct
    {
        const char* name;
        std::vector<RValue> args;
        const char* error;
    } cases[] = {
        {"buffer_write", {Real(5), Real(1), Real(1)}, "Illegal Buffer Index 5"},
        {"buffer_read", {Real(5), Real(1)}, "Illegal Buffer Index 5"},
        {"buffer_tell", {Real(-1)}, "Illegal Buffer Index -1"},
        {"buffer_md5", {Real(5), Real(0), Real(-1)}, "Illegal Buffer Index 5"},
        {"buffer_copy",
         {Real(5), Real(0), Real(1), Real(0), Real(0)},
         "Illegal Source Buffer Index 5"},
        {"buffer_copy",
         {Real(0), Real(0), Real(1), Real(5), Real(0)},
         "Illegal Destination Buffer Index 5"},
        {"buffer_copy",
         {Real(0), Real(0), Real(1), Real(0), Real(0)},
         "Source and Destination buffers can't be the same"},
        {"buffer_compress",
         {Real(5), Real(0), Real(-1)},
         "Error in buffer_compress(): Illegal Buffer Index"},
        {"buffer_decompress", {Real(5)}, "Error in buffer_decompress(): Illegal Buffer Index"},
        {"buffer_set_used_size",
         {Real(0), Real(-2)},
         "Illegal size passed to buffer_set_used_size -2"},
        {"buffer_resize", {Real(0), Real(-2)}, "buffer_resize: Illegal size -2"},
        {"buffer_delete", {Real(5)}, ""},
        {"buffer_exists", {Real(5)}, ""},
        {"buffer_get_type", {Real(5)}, ""},
        {"buffer_get_alignment", {Real(5)}, ""},
    };
    // Gets id 0, which the rows for a missing copy destination, a copy onto itself and the two
    // illegal sizes rely on. Without this buffer they would not get past the index check.
    Create(8, kBufferGrow, 2);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        RValue v = Call(c.name, c.args);
        FreeValue(&v);
        EXPECT_EQ(error, c.error);
    }
    // A real, an int64 and a bool of value 0 all name buffer 0. Undefined and a null pointer are
    // not taken for 0: they give "does not exist" and -1, with no error.
    const struct
    {
        RValue arg;
        bool exists;
        double type, alignment;
    } quiet[] = {{Real(0), true, kBufferGrow, 2},
                 {Int64(0), true, kBufferGrow, 2},
                 {Bool(false), true, kBufferGrow, 2},
                 {Real(1), false, -1, -1},
                 {MakeValue(kKindUndefined), false, -1, -1},
                 {Pointer(nullptr), false, -1, -1}};
    for (const auto& c : quiet)
    {
        SCOPED_TRACE(GetValueKind(&c.arg));
        EXPECT_EQ(Number("buffer_exists", {c.arg}), c.exists ? 1.0 : 0.0);
        EXPECT_EQ(Number("buffer_get_type", {c.arg}), c.type);
        EXPECT_EQ(Number("buffer_get_alignment", {c.arg}), c.alignment);
        EXPECT_EQ(error, "");
    }
    // A string argument is converted as well: the text "0" finds buffer 0.
    ScopedString two("0");
    EXPECT_EQ(Number("buffer_exists", {*two.get()}), 1.0);
}

TEST_F(BufferFunctions, ReadsAndPeeksGiveTheirValuesOrTheirFailures)
{
    // Four bytes of fixed size: the U32 fills them exactly, so the U8 after it would need a fifth
    // byte and is refused. The unknown type 99 gives the same result code as a full buffer.
    const int32_t id = Create(4, kBufferFixed, 1);
    EXPECT_EQ(Number("buffer_write", {Real(id), Real(eBuffer_U32), Real(4294967295.0)}), 0);
    EXPECT_EQ(Number("buffer_write", {Real(id), Real(eBuffer_U8), Real(1)}), kBufferNoRoom);
    EXPECT_EQ(Number("buffer_write", {Real(id), Real(99), Real(1)}), kBufferNoRoom);
    // At the end: the read raises and gives 0.
    EXPECT_EQ(Number("buffer_read", {Real(id), Real(eBuffer_U8)}), 0.0);
    EXPECT_EQ(error, "Attempting to read from outside the buffer, returning 0");
    // Moves the position back to offset 0; the second argument is the base and the third the
    // offset.
    Call("buffer_seek", {Real(id), Real(0), Real(0)});
    // Type 0 fails quietly with 0.
    EXPECT_EQ(Number("buffer_read", {Real(id), Real(0)}), 0.0);
    EXPECT_EQ(error, "");
    // The value is too large for an int32 and comes back as int64. That it is read whole also
    // shows that the failed read of type 0 did not move the position.
    RValue v = Call("buffer_read", {Real(id), Real(eBuffer_U32)});
    EXPECT_EQ(GetValueKind(&v), kKindInt64);
    EXPECT_EQ(v.i64, 4294967295);
    // Peeking outside a fixed buffer gives undefined; inside, the value.
    v = Call("buffer_peek", {Real(id), Real(2), Real(eBuffer_S32)});
    // Four bytes from offset 2 would end at 6, beyond the size of 4.
    EXPECT_EQ(GetValueKind(&v), kKindUndefined);
    v = Call("buffer_peek", {Real(id), Real(2), Real(eBuffer_S16)});
    // Bytes 2 and 3 are both 0xFF from the U32 written above, which is -1 as a signed 16-bit
    // value.
    EXPECT_EQ(GetValueKind(&v), kKindInt32);
    EXPECT_EQ(v.i32, -1);

    // A fast buffer answers differently: its U8 values come back as reals, and a peek outside it,
    // here at offset 7 of 2, gives 0 instead of undefined.
    const int32_t fast = Create(2, kBufferFast, 1);
    Call("buffer_poke", {Real(fast), Real(1), Real(eBuffer_U8), Real(9)});
    v = Call("buffer_peek", {Real(fast), Real(1), Real(eBuffer_U8)});
    EXPECT_EQ(GetValueKind(&v), kKindReal);
    EXPECT_EQ(v.real, 9.0);
    v = Call("buffer_peek", {Real(fast), Real(7), Real(eBuffer_U8)});
    EXPECT_EQ(GetValueKind(&v), kKindReal);
    EXPECT_EQ(v.real, 0.0);
    Call("buffer_seek", {Real(fast), Real(0), Real(1)});
    v = Call("buffer_read", {Real(fast), Real(eBuffer_U8)});
    EXPECT_EQ(GetValueKind(&v), kKindReal);
    EXPECT_EQ(v.real, 9.0);
}

// The rows run in order on one buffer, whose used size starts at 4 from the U32 write. Asking for
// 2 keeps 4, 6 raises it to 6, 100 is cut to the size of 8, and 0 leaves 8.
TEST_F(BufferFunctions, UsedSizeCanOnlyBeRaisedUpToTheSize)
{
    const int32_t id = Create(8, kBufferFixed, 1);
    Call("buffer_write", {Real(id), Real(eBuffer_U32), Real(1)});
    const struct
    {
        int asked, used;
    } cases[] = {{2, 4}, {6, 6}, {100, 8}, {0, 8}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.asked);
        Call("buffer_set_used_size", {Real(id), Real(c.asked)});
        EXPECT_EQ(Buffer_Get(id)->UsedSize(), c.used);
    }
}

TEST_F(BufferFunctions, CompressionKeepsTheKindAndAlignmentAndRefusesJunk)
{
    const int32_t id = Create(64, kBufferWrap, 4);
    // Sixteen copies of one 4-byte pattern, repetitive enough that the packed form must come out
    // below 64 bytes.
    Call("buffer_fill", {Real(id), Real(0), Real(eBuffer_U32), Real(0x01020304), Real(64)});
    const int32_t packed = int32_t(Number("buffer_compress", {Real(id), Real(0), Real(-1)}));
    ASSERT_GE(packed, 0);
    const IBuffer* p = Buffer_Get(packed);
    EXPECT_EQ(p->Kind(), kBufferWrap);
    EXPECT_EQ(p->Alignment(), 4);
    EXPECT_EQ(p->Size(), p->UsedSize());
    EXPECT_LT(p->Size(), 64);
    const int32_t unpacked = int32_t(Number("buffer_decompress", {Real(packed)}));
    ASSERT_GE(unpacked, 0);
    EXPECT_EQ(Buffer_Get(unpacked)->Size(), 64);
    // Equal digests over the whole of both buffers show that the bytes survive the round trip.
    EXPECT_EQ(Text("buffer_md5", {Real(unpacked), Real(0), Real(-1)}),
              Text("buffer_md5", {Real(id), Real(0), Real(-1)}));

    const int32_t fast = Create(3, kBufferFast, 1);
    Call("buffer_fill", {Real(fast), Real(0), Real(eBuffer_U8), Real(7), Real(3)});
    const int32_t fastPacked = int32_t(Number("buffer_compress", {Real(fast), Real(0), Real(-1)}));
    ASSERT_GE(fastPacked, 0);
    EXPECT_EQ(Buffer_Get(fastPacked)->Kind(), kBufferFast);
    // The packed copy of a fast buffer has its position at the end of the data, so reading it from
    // the start needs a seek first.
    EXPECT_EQ(Buffer_Get(fastPacked)->Position(), Buffer_Get(fastPacked)->Size());

    // Three raw bytes of 7 are not a compressed stream, so -1 comes back in place of an id.
    EXPECT_EQ(Number("buffer_decompress", {Real(fast)}), -1.0);
    EXPECT_EQ(Number("buffer_base64_decode", {*ScopedString("").get()}), -1.0);
    const int32_t decoded = int32_t(Number("buffer_base64_decode", {*ScopedString("YWJj").get()}));
    // "YWJj" decodes to "abc". The usual CRC-32 of "abc" is 891568578; the value here is its
    // bitwise complement, so the final inversion is left out.
    EXPECT_EQ(Number("buffer_crc32", {Real(decoded), Real(0), Real(-1)}), 3403398717.0);
    EXPECT_EQ(Buffer_Get(decoded)->Kind(), kBufferGrow);
    EXPECT_EQ(Text("buffer_base64_encode", {Real(decoded), Real(0), Real(-1)}), "YWJj");
    EXPECT_EQ(Number("buffer_sizeof", {Real(eBuffer_F64)}), 8.0);
    EXPECT_EQ(Number("buffer_sizeof", {Real(eBuffer_String)}), 0.0);
}

TEST_F(BufferFunctions, AHeldBufferCannotBeDeletedOrResized)
{
    const int32_t id = Create(8, kBufferGrow, 1);
    // Stands for another user of the buffer. The reference must be dropped again below before
    // resize and delete go through.
    Buffer_Get(id)->AddRef();
    Call("buffer_delete", {Real(id)});
    EXPECT_EQ(error, "Cannot delete buffer, it's in use by 1 others");
    Call("buffer_resize", {Real(id), Real(100)});
    EXPECT_EQ(error, "Cannot resize buffer, it's in use by 1 others");
    // The refused resize left the size alone; after DecRef the same call takes it to 100.
    EXPECT_EQ(Buffer_Get(id)->Size(), 8);
    Buffer_Get(id)->DecRef();
    Call("buffer_resize", {Real(id), Real(100)});
    EXPECT_EQ(Buffer_Get(id)->Size(), 100);
    Call("buffer_delete", {Real(id)});
    EXPECT_EQ(Buffer_Get(id), nullptr);
}

}  // namespace buffer_functions_test
