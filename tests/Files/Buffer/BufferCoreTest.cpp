// The buffer object: alignment, growth, wrapping, the typed encodings, seeks, raw bytes, resize
// and copies, one case table per operation.
#include "Files/Buffer/IBuffer.h"
#include "Files/Code/RuntimeError.h"
#include "Files/Code/ValueTestSupport.h"
#include "Platform/Console.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace buffer_core_test
{

using namespace runner;
using namespace runner::test;

namespace
{

// Checks the buffer classes by driving them with small hand-worked inputs and comparing raw
// memory, position, used size and wrap offset afterwards. Values go in and come out as RValue
// objects, while two helpers reach the memory directly through Data(), so a test can set up or
// inspect bytes without moving the position. Seek is the usual way to bring a buffer to the state
// under test, and status codes or returned offsets tell success from refusal. Each test builds its
// own buffers on the stack. The debug console sink is the one thing set outside a test's own
// objects, and the last test puts it back to null.
std::vector<int> Bytes(const IBuffer& b, int from, int count)
{
    std::vector<int> out;
    for (int i = from; i < from + count; ++i)
    {
        // There is no bounds check, so from + count must stay within Size(). Widening to int lets
        // expectations be written as plain int lists.
        out.push_back(b.Data()[i]);
    }
    return out;
}

// Copies straight into the buffer's memory, unlike the member Poke, which encodes one typed value.
// The caller must keep offset plus the number of bytes within Size(), because nothing here checks
// it or grows the buffer.
void Poke(IBuffer& b, int offset, std::vector<uint8_t> bytes)
{
    std::memcpy(b.Data() + offset, bytes.data(), bytes.size());
}

}  // namespace

TEST(BufferCore, AlignmentRoundsUpToAPowerOfTwoFromOneTo1024)
{
    // Requests below 1 become 1 and requests above 1024 are cut to 1024. In between the next power
    // of two is taken, so 3 gives 4 and 1000 gives 1024, while 4 stays 4.
    const struct
    {
        int asked, given;
    } cases[] = {{-5, 1}, {0, 1}, {1, 1}, {3, 4}, {4, 4}, {1000, 1024}, {1024, 1024}, {5000, 1024}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.asked);
        Buffer_Standard b(8, kBufferFixed, c.asked);
        EXPECT_EQ(b.Alignment(), c.given);
        // The alignment holds for the memory address too, not just for offsets inside the buffer.
        EXPECT_EQ(reinterpret_cast<uintptr_t>(b.Data()) % uintptr_t(c.given), 0u);
        // A new buffer starts zeroed; later tests rely on this when they expect 0 in bytes they
        // never wrote.
        EXPECT_EQ(Bytes(b, 0, 8), std::vector<int>(8, 0));
    }
}

TEST(BufferCore, TypedWritesAlignGrowAndRefuse)
{
    // A grow buffer from size 0: a byte makes it 4, an f64 at position 1 makes it 16.
    Buffer_Standard grow(0, kBufferGrow, 1);
    // The temporary unique_ptr lives until the end of the full expression, so the raw pointer
    // stays valid for the whole call.
    EXPECT_EQ(grow.Write(eBuffer_U8, std::make_unique<RValue>(Real(7)).get()), kBufferOk);
    EXPECT_EQ(grow.Size(), 4);
    RValue f = Real(1.5);
    EXPECT_EQ(grow.Write(eBuffer_F64, &f), kBufferOk);
    EXPECT_EQ(grow.Size(), 16);
    // With alignment 1 there is no gap: the byte ends at 1 and the f64 at 1 + 8 = 9. The size
    // overshoots to 16, so size and used size differ from here on.
    EXPECT_EQ(grow.Position(), 9);
    EXPECT_EQ(grow.UsedSize(), 9);

    // Alignment 4: two bytes land at 0 and 4.
    Buffer_Standard aligned(8, kBufferFixed, 4);
    RValue one = Real(1), two = Real(2);
    aligned.Write(eBuffer_U8, &one);
    // The position is 1 after the first byte and is rounded up to 4 before the second is written,
    // which leaves it at 5. The skipped bytes 1 to 3 keep their zeros but count towards the used
    // size.
    aligned.Write(eBuffer_U8, &two);
    EXPECT_EQ(Bytes(aligned, 0, 5), (std::vector<int>{1, 0, 0, 0, 2}));
    EXPECT_EQ(aligned.Position(), 5);
    EXPECT_EQ(aligned.UsedSize(), 5);

    // A value that does not fit a fixed buffer writes nothing and keeps the position.
    Buffer_Standard fixed(4, kBufferFixed, 1);
    fixed.Seek(0, 2);
    RValue big = Real(-1);
    // The value would need bytes 2 to 5 of a 4-byte buffer. As -1 encodes to 0xFF bytes, even a
    // partial write would show up against the zeros checked below.
    EXPECT_EQ(fixed.Write(eBuffer_S32, &big), kBufferNoRoom);
    EXPECT_EQ(fixed.Position(), 2);
    EXPECT_EQ(Bytes(fixed, 0, 4), (std::vector<int>{0, 0, 0, 0}));
    // A type outside the table, and the end of a fixed buffer.
    EXPECT_EQ(fixed.Write(14, &big), kBufferBadType);
    fixed.Seek(0, 4);
    EXPECT_EQ(fixed.Write(eBuffer_U8, &one), kBufferNoRoom);
}

TEST(BufferCore, WrapBuffersCrossTheEndAndKeepTheAlignmentByTheWrapOffset)
{
    Buffer_Standard wrap(10, kBufferWrap, 1);
    wrap.Seek(0, 8);
    // Four different bytes, stored low byte first as 1, 2, 3, 4, show which part of the value
    // lands on each side of the end.
    RValue v = Real(0x04030201);
    EXPECT_EQ(wrap.Write(eBuffer_U32, &v), kBufferOk);
    EXPECT_EQ(Bytes(wrap, 8, 2), (std::vector<int>{1, 2}));
    EXPECT_EQ(Bytes(wrap, 0, 2), (std::vector<int>{3, 4}));
    // 8 + 4 = 12, which is 2 after going round a buffer of 10.
    EXPECT_EQ(wrap.Position(), 2);
    // The value wrote the last byte, so every byte is in use.
    EXPECT_EQ(wrap.UsedSize(), 10);
    // Reading it back across the end.
    wrap.Seek(0, 8);
    RValue out{};
    EXPECT_EQ(wrap.Read(eBuffer_U32, &out), kBufferOk);
    // A u32 comes back as a 64-bit integer, so i64 is the member to look at.
    EXPECT_EQ(out.i64, 0x04030201);

    // Size 6, alignment 4: the second u32 runs 4, 5, 0, 1 and the stream is 2 bytes out of step
    // with the block, so the next aligned value starts at 2.
    Buffer_Standard six(6, kBufferWrap, 4);
    RValue a = Real(0x11111111), b = Real(0x22222222), c = Real(0x33);
    six.Write(eBuffer_U32, &a);
    six.Write(eBuffer_U32, &b);
    EXPECT_EQ(six.Position(), 2);
    EXPECT_EQ(six.WrapOffset(), 2);
    // Aligning position 2 alone would move this byte to 4. Position plus wrap offset is 2 + 2 = 4,
    // already a multiple of 4, so it is written at 2 without padding.
    six.Write(eBuffer_U8, &c);
    EXPECT_EQ(six.Data()[2], 0x33);
    EXPECT_EQ(six.Position(), 3);
}

TEST(BufferCore, ReadsDecodeEachTypeAndFailOutsideTheBuffer)
{
    // The bytes are in little-endian order, and kind is the value kind the read must produce. A
    // u32 needs 64 bits because 4294967295 does not fit an int32. A bool gives its raw byte, so 7
    // stays 7 and is not reduced to 1.
    const struct
    {
        int type;
        std::vector<uint8_t> bytes;
        uint32_t kind;
        double value;
    } cases[] = {
        {eBuffer_U8, {0xFF}, kKindInt32, 255},
        {eBuffer_S8, {0xFF}, kKindInt32, -1},
        {eBuffer_U16, {0xFF, 0xFF}, kKindInt32, 65535},
        {eBuffer_S16, {0xFF, 0xFF}, kKindInt32, -1},
        {eBuffer_U32, {0xFF, 0xFF, 0xFF, 0xFF}, kKindInt64, 4294967295.0},
        {eBuffer_S32, {0xFE, 0xFF, 0xFF, 0xFF}, kKindInt32, -2},
        {eBuffer_F16, {0x00, 0x3E}, kKindReal, 1.5},
        {eBuffer_F32, {0x00, 0x00, 0x20, 0xC0}, kKindReal, -2.5},
        {eBuffer_F64, {0, 0, 0, 0, 0, 0, 0xF0, 0x3F}, kKindReal, 1.0},
        {eBuffer_Bool, {0x07}, kKindInt32, 7},
        {eBuffer_U64, {0, 0, 0, 0, 0, 0, 0, 0x01}, kKindInt64, 72057594037927936.0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.type);
        Buffer_Standard b(8, kBufferFixed, 1);
        Poke(b, 0, c.bytes);
        RValue out{};
        SetUndefined(&out);
        EXPECT_EQ(b.Read(c.type, &out), kBufferOk);
        EXPECT_EQ(GetValueKind(&out), c.kind);
        // The member read has to match the kind. Turning i64 into a double loses nothing for the
        // table's values, 4294967295 and 2 to the power 56.
        const double got = c.kind == kKindInt32   ? out.i32
                           : c.kind == kKindInt64 ? double(out.i64)
                                                  : out.real;
        EXPECT_EQ(got, c.value);
        EXPECT_EQ(b.Position(), int(c.bytes.size()));
        // Peek reads the same without moving.
        RValue peeked{};
        SetUndefined(&peeked);
        b.Peek(0, c.type, &peeked);
        EXPECT_EQ(GetValueKind(&peeked), c.kind);
    }

    Buffer_Standard fixed(4, kBufferFixed, 1);
    fixed.Seek(0, 2);
    RValue out{};
    // Bytes 2 to 5 are asked of a 4-byte buffer. A read outside returns the same code as an
    // unknown type; what tells them apart is the real left in the result.
    EXPECT_EQ(fixed.Read(eBuffer_S32, &out), kBufferBadType);
    EXPECT_EQ(out.real, kBufferReadOutside);
    fixed.Seek(0, 4);
    EXPECT_EQ(fixed.Read(eBuffer_U8, &out), kBufferBadType);
    EXPECT_EQ(out.real, kBufferReadOutside);
    // A type outside the table fails with the real 0.
    fixed.Seek(0, 0);
    // Position 0 lies inside the buffer, so only the type can make this read fail.
    EXPECT_EQ(fixed.Read(0, &out), kBufferBadType);
    EXPECT_EQ(GetValueKind(&out), kKindReal);
    EXPECT_EQ(out.real, 0.0);
    // Peek outside a fixed buffer leaves the result alone.
    RValue untouched{};
    SetUndefined(&untouched);
    // Four bytes from offset 1 would end at 5, past the size of 4. Peek gives no status here, so
    // the result is set to undefined beforehand and its kind shows whether anything was stored.
    fixed.Peek(1, eBuffer_S32, &untouched);
    fixed.Peek(-1, eBuffer_U8, &untouched);
    EXPECT_EQ(GetValueKind(&untouched), kKindUndefined);
}

TEST(BufferCore, StringsCarryTheirTerminatorAndReadToTheEndWithoutOne)
{
    Buffer_Standard b(0, kBufferGrow, 1);
    EXPECT_EQ(b.WriteString("hi"), kBufferOk);
    // WriteString stores the terminator as well: two characters and a zero make 3. Writing
    // eBuffer_Text below stores the characters alone, so "yo" adds 2 and the position becomes 5.
    EXPECT_EQ(b.Position(), 3);
    ScopedString text("yo");
    EXPECT_EQ(b.Write(eBuffer_Text, text.get()), kBufferOk);
    EXPECT_EQ(b.Position(), 5);
    EXPECT_EQ(Bytes(b, 0, 5), (std::vector<int>{'h', 'i', 0, 'y', 'o'}));
    b.Seek(0, 0);
    char* read = b.ReadString();
    ASSERT_NE(read, nullptr);
    EXPECT_STREQ(read, "hi");
    // The string returned by ReadString belongs to the caller and is released through
    // MemoryManager.
    MemoryManager::Free(read);

    // "abc" with no terminator up to the end of a fixed buffer: the whole rest, position size+1.
    Buffer_Standard fixed(3, kBufferFixed, 1);
    Poke(fixed, 0, {'a', 'b', 'c'});
    RValue out{};
    SetUndefined(&out);
    EXPECT_EQ(fixed.Read(eBuffer_Text, &out), kBufferOk);
    EXPECT_STREQ(GetValueString(&out), "abc");
    // The position moves by the length plus one for a terminator, 3 + 1 = 4, although none was
    // there. It therefore ends up beyond Size().
    EXPECT_EQ(fixed.Position(), 4);
    FreeValue(&out);
}

TEST(BufferCore, HalfPrecisionRoundsAsTheTableSays)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Near 1 the halves are 2^-10 apart, so 1 + 2^-11 is an exact tie, and rounding to even would
    // give 0x3C00 instead. 65504 is the largest finite half; 65520 is midway to the next step,
    // 65536, and becomes infinity, while 65519 still rounds down. Signs survive on zero, infinity
    // and NaN.
    const struct
    {
        double value;
        uint16_t half;
    } cases[] = {
        {1.0, 0x3C00},
        {1.0 + std::ldexp(1.0, -11), 0x3C01},  // a tie goes away from zero
        {-(1.0 + std::ldexp(1.0, -11)), 0xBC01},
        {65504.0, 0x7BFF},
        {65519.0, 0x7BFF},
        {65520.0, 0x7C00},
        {70000.0, 0x7C00},
        {inf, 0x7C00},
        {-inf, 0xFC00},
        {nan, 0x7E00},
        {-nan, 0xFE00},
        {-0.0, 0x8000},
        {std::ldexp(1.0, -14), 0x0400},
        {std::ldexp(1.0, -15), 0x0200},
        {std::ldexp(512.5, -24), 0x0201},  // from 2^-15 up, ties away
        {std::ldexp(1.75, -24), 0x0001},   // under 2^-15 the bits below are dropped
        {std::ldexp(1.0, -24), 0x0001},
        {std::ldexp(1.0, -25), 0x0000},
        {std::ldexp(1.0, -30), 0x0000},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(FloatToHalf(c.value), c.half);
    }
    const struct
    {
        uint16_t half;
        // 0x0001 and 0x03FF are the smallest and largest subnormal halves, 1 and 1023 times 2^-24.
        float value;
    } back[] = {{0x3C01, 1.0f + 0x1p-10f}, {0x0001, 0x1p-24f}, {0x03FF, 0x3FFp-24f},
                {0x7BFF, 65504.0f},        {0xC000, -2.0f},    {0x7C00, INFINITY}};
    for (const auto& c : back)
    {
        SCOPED_TRACE(c.half);
        // The result of HalfToFloat is taken as the bit pattern of a float, hence the bit_cast
        // before comparing.
        EXPECT_EQ(std::bit_cast<float>(HalfToFloat(c.half)), c.value);
    }
    // NaN never equals itself, so it cannot be a row in the table above.
    EXPECT_TRUE(std::isnan(std::bit_cast<float>(HalfToFloat(0x7E00))));
}

TEST(BufferCore, SeeksFollowTheOriginAndTheKind)
{
    // Origin 0 counts from the start, 1 from the position, and 2 back from the end, so offset 3
    // gives 10 - 3 = 7. Wrap buffers take the remainder: 8 + 25 = 33 becomes 3, and 1 - 3 = -2
    // becomes 8. Otherwise a negative target becomes 0. Origin 0 may go past the end of a fixed
    // buffer, but origin 2 stops at the size, so offset -2 gives 10. The unknown origin 9 leaves
    // the position at 5.
    const struct
    {
        int kind, start, origin, offset, expected;
    } cases[] = {
        {kBufferWrap, 1, 1, -3, 8},       {kBufferFixed, 1, 1, -3, 0},  {kBufferWrap, 8, 1, 25, 3},
        {kBufferFixed, 0, 0, 1000, 1000}, {kBufferGrow, 5, 0, -4, 0},   {kBufferFixed, 5, 2, 3, 7},
        {kBufferFixed, 5, 2, 50, 0},      {kBufferFixed, 5, 2, -2, 10}, {kBufferFixed, 5, 9, 3, 5},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.kind << " " << c.origin << " " << c.offset);
        Buffer_Standard b(10, c.kind, 1);
        b.Seek(0, c.start);
        EXPECT_EQ(b.Seek(c.origin, c.offset), c.expected);
    }
    // Far past the end the next read fails.
    Buffer_Standard b(10, kBufferFixed, 1);
    b.Seek(0, 1000);
    RValue out{};
    EXPECT_EQ(b.Read(eBuffer_U8, &out), kBufferBadType);
}

TEST(BufferCore, PokeNeverGrowsAndPeekWrapsOnlyAWrapBuffer)
{
    Buffer_Standard grow(4, kBufferGrow, 4);
    RValue v = Real(0x0201);
    grow.Poke(3, eBuffer_U16, &v);  // does not fit and is not grown for
    EXPECT_EQ(grow.Size(), 4);
    EXPECT_EQ(grow.UsedSize(), 0);
    grow.Poke(1, eBuffer_U16, &v);  // no alignment, no position change
    EXPECT_EQ(Bytes(grow, 0, 4), (std::vector<int>{0, 1, 2, 0}));
    // The used size reaches the end of the poked value, 1 + 2 = 3, even though the position stays
    // at 0.
    EXPECT_EQ(grow.UsedSize(), 3);
    EXPECT_EQ(grow.Position(), 0);

    Buffer_Standard wrap(4, kBufferWrap, 1);
    wrap.Poke(7, eBuffer_U16, &v);  // 7 mod 4 = 3, crossing the end
    EXPECT_EQ(Bytes(wrap, 0, 4), (std::vector<int>{2, 0, 0, 1}));
    RValue out{};
    SetUndefined(&out);
    // Reads byte 3 and then byte 0, the same two places the poke went to.
    wrap.Peek(3, eBuffer_U16, &out);
    EXPECT_EQ(out.i32, 0x0201);
}

TEST(BufferCore, RawBytesCutAtTheEndOrWrapWithoutTouchingTheWrapOffset)
{
    const uint8_t in[6] = {1, 2, 3, 4, 5, 6};
    Buffer_Standard fixed(4, kBufferFixed, 1);
    fixed.Seek(0, 1);
    // The result counts bytes, not elements: three of the six fit between position 1 and the end.
    // Here a partial write is accepted, whereas a typed write that does not fit is refused whole.
    EXPECT_EQ(fixed.WriteBytes(in, 1, 6), 3);
    EXPECT_EQ(fixed.Position(), 4);
    EXPECT_EQ(fixed.UsedSize(), 4);

    Buffer_Standard wrap(4, kBufferWrap, 4);
    wrap.Seek(0, 3);
    EXPECT_EQ(wrap.WriteBytes(in, 2, 3), 6);
    // Starting at 3, the bytes 1 to 6 go to 3, 0, 1, 2, 3 and 0, so 5 overwrites 1 and 6
    // overwrites 2. The write starts at 3 in spite of alignment 4.
    EXPECT_EQ(Bytes(wrap, 0, 4), (std::vector<int>{6, 3, 4, 5}));
    EXPECT_EQ(wrap.Position(), 1);
    EXPECT_EQ(wrap.WrapOffset(), 0);
    uint8_t out[5] = {};
    wrap.Seek(0, 3);
    EXPECT_EQ(wrap.ReadBytes(out, 1, 5), 5);
    // Five bytes from a ring of four: the byte at offset 3 is read first and again last.
    EXPECT_EQ(std::vector<int>(out, out + 5), (std::vector<int>{5, 6, 3, 4, 5}));

    // A grow buffer grows to exactly what raw bytes need.
    Buffer_Standard grow(2, kBufferGrow, 1);
    EXPECT_EQ(grow.WriteBytes(in, 1, 5), 5);
    EXPECT_EQ(grow.Size(), 5);
    // WriteArray doubles instead, and takes only bytes.
    EXPECT_EQ(grow.WriteArray(eBuffer_U8, in, 1), kBufferOk);
    // The position was 5, so one more byte needs 6, and doubling 5 gives 10.
    EXPECT_EQ(grow.Size(), 10);
    EXPECT_EQ(grow.WriteArray(eBuffer_S8, in, 1), kBufferBytesOnly);
    Buffer_Standard small(2, kBufferWrap, 1);
    // Three bytes are more than the whole ring holds, and the array is refused rather than wrapped
    // over itself.
    EXPECT_EQ(small.WriteArray(eBuffer_U8, in, 3), kBufferNoRoom);
}

TEST(BufferCore, ResizeKeepsTheFirstBytesAndResetsAPositionBeyondTheEnd)
{
    Buffer_Standard b(6, kBufferWrap, 4);
    Poke(b, 0, {1, 2, 3, 4, 5, 6});
    b.SetUsedSize(6);
    RValue v = Real(1);
    b.Seek(0, 4);
    // Writes 1, 0 at offsets 4 and 5 and 0, 0 at offsets 0 and 1, so memory is now 0, 0, 3, 4, 1,
    // 0.
    b.Write(eBuffer_U32, &v);  // goes round: wrap offset 2
    ASSERT_EQ(b.WrapOffset(), 2);
    b.Seek(1, 3);
    ASSERT_EQ(b.Position(), 5);
    // Position 5 lies beyond the new size 3, so it goes back to 0 together with the wrap offset.
    EXPECT_EQ(b.Resize(3), 3);
    EXPECT_EQ(b.Position(), 0);
    EXPECT_EQ(b.WrapOffset(), 0);
    EXPECT_EQ(b.Size(), 3);
    EXPECT_EQ(Bytes(b, 0, 3), (std::vector<int>{0, 0, 3}));
    // The result is still 3 although the buffer now has 8 bytes, so it must not be taken for the
    // new size. The added bytes are zero.
    EXPECT_EQ(b.Resize(8), 3);
    EXPECT_EQ(Bytes(b, 0, 8), (std::vector<int>{0, 0, 3, 0, 0, 0, 0, 0}));
    // A negative size changes nothing.
    EXPECT_EQ(b.Resize(-1), 3);
    EXPECT_EQ(b.Size(), 8);
}

TEST(BufferCore, CopiesClampGrowAndWrap)
{
    Buffer_Standard source(4, kBufferFixed, 1);
    Poke(source, 0, {1, 2, 3, 4});

    Buffer_Standard fixedEmpty(0, kBufferFixed, 1);
    // An empty fixed destination has no room for even one byte, which gives -1.
    EXPECT_EQ(Buffer_CopyMemory(&fixedEmpty, source.Data(), 4, 0, 4, 0, true, false, false), -1);
    Buffer_Standard growEmpty(0, kBufferGrow, 1);
    source.Copy(1, 2, &growEmpty, 0);
    // The grow buffer ends at the 2 bytes the copy needs, without spare room.
    EXPECT_EQ(growEmpty.Size(), 2);
    EXPECT_EQ(Bytes(growEmpty, 0, 2), (std::vector<int>{2, 3}));
    EXPECT_EQ(growEmpty.UsedSize(), 2);

    const struct
    {
        // The result is the destination offset after the last byte written, or -1 if nothing could
        // be copied. A count of -1 takes the whole source. It may equal the size: offset 7 in a
        // ring of 3 is 1, and 1 + 2 = 3 stays 3, whereas the copy that goes round, 2 + 4 = 6, ends
        // at 0.
        int destKind, destSize, sourceOffset, count, destOffset, result;
        std::vector<int> dest;
    } cases[] = {
        // The count is cut to the source and to a fixed destination.
        {kBufferFixed, 3, 2, 10, 0, 2, {3, 4, 0}},
        {kBufferFixed, 3, 0, -1, 1, 3, {0, 1, 2}},
        {kBufferFixed, 3, 0, 2, 3, -1, {0, 0, 0}},
        // A negative offset counts from 0; a source offset past the end is clamped to the last
        // byte.
        {kBufferFixed, 3, 9, 2, -5, 1, {4, 0, 0}},
        // A wrap destination continues at its byte 0.
        {kBufferWrap, 3, 0, 4, 2, 0, {2, 3, 4}},
        {kBufferWrap, 3, 0, 2, 7, 3, {0, 1, 2}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.destKind << " " << c.sourceOffset << " " << c.count
                                        << " " << c.destOffset);
        Buffer_Standard dest(c.destSize, c.destKind, 1);
        EXPECT_EQ(Buffer_CopyMemory(&dest, source.Data(), 4, c.sourceOffset, c.count, c.destOffset,
                                    false, c.destKind == kBufferWrap, false),
                  c.result);
        EXPECT_EQ(Bytes(dest, 0, c.destSize), c.dest);
    }

    // A wrap source reads on from its byte 0.
    Buffer_Standard ring(4, kBufferWrap, 1);
    Poke(ring, 0, {1, 2, 3, 4});
    Buffer_Standard into(4, kBufferFixed, 1);
    ring.Copy(-1, 3, &into, 0);  // -1 is the last byte
    EXPECT_EQ(Bytes(into, 0, 4), (std::vector<int>{4, 1, 2, 0}));

    // The nines show which bytes a copy leaves alone.
    uint8_t plain[3] = {9, 9, 9};
    // Three source bytes are available from offset 1, but only two fit from offset 1 of plain, so
    // the result is 1 + 2 = 3.
    EXPECT_EQ(Buffer_CopyToMemory(plain, 3, source.Data(), 4, 1, -1, 1, false, false), 3);
    EXPECT_EQ(std::vector<int>(plain, plain + 3), (std::vector<int>{9, 2, 3}));
    // With wrapping on, the second byte goes to plain[0] and the next offset is 1. plain still
    // holds 9, 2, 3 from the copy before, so its middle byte stays 2.
    EXPECT_EQ(Buffer_CopyToMemory(plain, 3, source.Data(), 4, 0, 2, 2, true, false), 1);
    EXPECT_EQ(std::vector<int>(plain, plain + 3), (std::vector<int>{2, 2, 1}));
    EXPECT_EQ(Buffer_CopyToMemory(plain, 0, source.Data(), 4, 0, 2, 0, false, false), -1);
}

TEST(BufferCore, FillRepeatsOneValueBySlotOrAlignment)
{
    // count is a number of bytes, not of values. With count 5 and a u16, two values fit, and the
    // fifth byte is zero padding because half a value is not written. A slot of -1 spaces the
    // values by the alignment; a slot of 3 replaces that spacing. pad chooses whether gaps are
    // zeroed or left as they were.
    const struct
    {
        int kind, alignment, offset, count, type, slot;
        bool pad;
        std::vector<int> bytes;
    } cases[] = {
        {kBufferFixed, 4, 0, 10, eBuffer_U16, -1, true, {2, 1, 0, 0, 2, 1, 0, 0, 2, 1}},
        {kBufferFixed,
         1,
         0,
         5,
         eBuffer_U16,
         -1,
         true,
         {2, 1, 2, 1, 0, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA}},
        {kBufferFixed,
         4,
         0,
         10,
         eBuffer_U16,
         -1,
         false,
         {2, 1, 0xAA, 0xAA, 2, 1, 0xAA, 0xAA, 2, 1}},
        // The first value goes to the next multiple of the alignment.
        {kBufferFixed, 4, 1, 8, eBuffer_U16, -1, true, {0xAA, 0, 0, 0, 2, 1, 0, 0, 0, 0xAA}},
        // Slots of 3 bytes: the value and one byte of padding each.
        {kBufferFixed, 4, 0, 8, eBuffer_U16, 3, true, {2, 1, 0, 2, 1, 0, 2, 1, 0xAA, 0xAA}},
        // A wrap buffer continues at byte 0; the count defaults to the size.
        {kBufferWrap,
         1,
         8,
         4,
         eBuffer_U8,
         -1,
         true,
         {0x02, 0x02, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0x02, 0x02}},
        {kBufferFixed, 1, 0, -1, eBuffer_U8, -1, true, {2, 2, 2, 2, 2, 2, 2, 2, 2, 2}},
        // Offsets outside a fixed buffer and types outside the table do nothing.
        {kBufferFixed, 1, 10, 2, eBuffer_U8, -1, true, std::vector<int>(10, 0xAA)},
        {kBufferFixed, 1, 0, 2, 0, -1, true, std::vector<int>(10, 0xAA)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "alignment " << c.alignment << " offset " << c.offset
                                        << " count " << c.count << " slot " << c.slot);
        Buffer_Standard b(10, c.kind, c.alignment);
        // A background other than zero separates padding that was written from bytes that were not
        // touched.
        std::memset(b.Data(), 0xAA, 10);
        // As a u16 this is stored as 2, 1; as a u8 only the low byte 2 remains.
        RValue v = Real(0x0102);
        b.Fill(c.offset, c.count, c.type, &v, c.slot, c.pad);
        EXPECT_EQ(Bytes(b, 0, 10), c.bytes);
    }
    // Padding counts as used even when it is left unwritten.
    Buffer_Standard b(10, kBufferFixed, 4);
    RValue v = Real(1);
    b.Fill(0, 7, eBuffer_U8, &v, -1, false);
    // The values stand at 0 and 4, so the last written byte is 4, yet the used size is the full 7
    // and not 5.
    EXPECT_EQ(b.UsedSize(), 7);
}

TEST(BufferCore, FastBuffersTakeSingleBytesOnly)
{
    Buffer_Fast b(2, kBufferFast, 8);
    // Only the low byte of 0x1FF is kept, 0xFF, which is why 255 is read back below.
    RValue v = Real(0x1FF);
    EXPECT_EQ(b.Write(eBuffer_S16, &v), kBufferBytesOnly);
    EXPECT_EQ(b.Write(eBuffer_U8, &v), kBufferOk);
    EXPECT_EQ(b.Write(eBuffer_U8, &v), kBufferOk);  // no alignment
    EXPECT_EQ(b.Write(eBuffer_U8, &v), kBufferNoRoom);
    EXPECT_EQ(b.UsedSize(), 2);
    b.Seek(0, 0);
    RValue out{};
    SetUndefined(&out);
    EXPECT_EQ(b.Read(eBuffer_U8, &out), kBufferOk);
    // A fast buffer gives a byte back as a real, where a standard buffer gives an int32.
    EXPECT_EQ(GetValueKind(&out), kKindReal);
    EXPECT_EQ(out.real, 255.0);
    EXPECT_EQ(b.Read(eBuffer_U16, &out), kBufferBytesOnly);
    EXPECT_EQ(out.real, 0.0);
    RValue peeked{};
    SetUndefined(&peeked);
    // Outside the buffer a fast peek stores the real 0, while a standard buffer leaves the result
    // as it was.
    b.Peek(5, eBuffer_U8, &peeked);
    EXPECT_EQ(GetValueKind(&peeked), kKindReal);
    EXPECT_EQ(peeked.real, 0.0);
    b.Peek(1, eBuffer_U8, &peeked);
    EXPECT_EQ(peeked.real, 255.0);
    RValue three = Real(3);
    b.Poke(1, eBuffer_U8, &three);
    // A poke of another type is ignored without any report, so the 3 written just before must
    // still be there.
    b.Poke(1, eBuffer_S8, &v);
    EXPECT_EQ(b.Data()[1], 3);
}

TEST(BufferCore, ReferenceCountGoingBelowZeroIsLogged)
{
    std::string log;
    // The sink lambda captures nothing and reaches the local log through this static pointer. It
    // is assigned on every run because log is a new object each time.
    static std::string* sink;
    sink = &log;
    SetDebugConsoleSink([](const char* text) { *sink += text; });
    Buffer_Standard b(1, kBufferFixed, 1);
    b.AddRef();
    b.DecRef();
    EXPECT_EQ(log, "");
    // The count goes 0, 1, 0 and now -1. Reaching zero does not destroy the buffer, which lives on
    // the stack and is still used afterwards.
    b.DecRef();
    EXPECT_EQ(log, "Decrementing buffer ref count to less than zero\n");
    EXPECT_EQ(b.RefCount(), -1);
    // The sink has to be removed before log goes out of scope, or later console text would be
    // appended to a destroyed string.
    SetDebugConsoleSink(nullptr);
}

}  // namespace buffer_core_test
