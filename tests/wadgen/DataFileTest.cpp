/*
 * Builds small containers through DataFile and reads the bytes back to check layout, values,
 * pooled strings and references between records. A test adds chunks whose writers fill them, calls
 * build, and walks the result with the helpers of ContainerReader.h or at computed offsets.
 * References may be written before their target has a place, so they are checked in the built
 * bytes. The last test covers misuse, which surfaces as an error from build and not at the faulty
 * call.
 */
#include "wadgen/DataFile.h"

#include "ContainerReader.h"
#include "Platform/ByteReader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace data_file_test
{

using runner::ByteReader;
using wadgen::Built;
using wadgen::ChunkWriter;
using wadgen::DataFile;
using wadgen::Label;
using namespace wadgen::test;

namespace
{

// A failed build is recorded but does not end the test, so callers still assert on the size or the
// chunks before they index into them.
Built mustBuild(const DataFile& file)
{
    Built out = file.build();
    EXPECT_TRUE(out.ok()) << out.error;
    return out;
}

}  // namespace

TEST(DataFileContainer, EmptyFileIsMagicAndZeroLength)
{
    DataFile file;
    const Built out = mustBuild(file);
    ASSERT_EQ(out.bytes.size(), 8u);
    // A container without chunks gives an empty list; no list at all would mean that the header or
    // the walk was wrong.
    const auto chunks = readContainer(out.bytes);
    ASSERT_TRUE(chunks);
    EXPECT_TRUE(chunks->empty());
}

TEST(DataFileContainer, ChunksFollowEachOtherWithoutPadding)
{
    // Odd lengths and an empty chunk: any padding or a wrong length word breaks the walk.
    const std::vector<std::pair<std::string, size_t>> wanted = {
        {"GEN8", 3}, {"OPTN", 0}, {"ROOM", 5}, {"GEN8", 1}};
    DataFile file;
    for (size_t i = 0; i < wanted.size(); ++i)
    {
        // The writer holds the loop's index by reference, so this relies on addChunk running it
        // before it returns.
        file.addChunk(wanted[i].first, [&](ChunkWriter& w) {
            for (size_t b = 0; b < wanted[i].second; ++b)
            {
                // The value tells chunk and place apart: byte 4 of the third chunk is 0x24.
                w.u8(static_cast<uint8_t>(0x10 * i + b));
            }
        });
    }
    const Built out = mustBuild(file);
    // 8 bytes of file header, four chunk headers of 8 and 9 bytes of data make 49.
    EXPECT_EQ(out.bytes.size(), 8u + 4 * 8 + 3 + 0 + 5 + 1);
    EXPECT_EQ(u32At(out.bytes, 4), out.bytes.size() - 8);
    const auto chunks = readContainer(out.bytes);
    ASSERT_TRUE(chunks);
    ASSERT_EQ(chunks->size(), wanted.size());
    // The first data lies behind the file header and one chunk header. Adding data and the next
    // header gives the starts 16, 27, 35 and 48, none of them rounded up.
    size_t expectedStart = 16;
    for (size_t i = 0; i < wanted.size(); ++i)
    {
        SCOPED_TRACE(i);
        const auto& chunk = (*chunks)[i];
        EXPECT_EQ(chunk.tag, wanted[i].first);
        EXPECT_EQ(chunk.start, expectedStart);
        ASSERT_EQ(chunk.data.size(), wanted[i].second);
        for (size_t b = 0; b < chunk.data.size(); ++b)
        {
            EXPECT_EQ(static_cast<uint8_t>(chunk.data[b]), 0x10 * i + b);
        }
        expectedStart += chunk.data.size() + 8;
    }
}

TEST(DataFileContainer, TagBytesAreWrittenInTextOrder)
{
    DataFile file;
    file.addChunk("GEN8", [](ChunkWriter&) {});
    const Built out = mustBuild(file);
    ASSERT_EQ(out.bytes.size(), 16u);
    // The length word is 8: it counts the empty chunk's header but not the file's own 8 bytes.
    const char expected[] = {'F', 'O', 'R', 'M', 8, 0, 0, 0, 'G', 'E', 'N', '8', 0, 0, 0, 0};
    for (size_t i = 0; i < sizeof expected; ++i)
    {
        EXPECT_EQ(static_cast<char>(out.bytes[i]), expected[i]) << "byte " << i;
    }
}

TEST(ChunkWriter, WritesLittleEndianValues)
{
    DataFile file;
    // The single byte at the front puts the wider values at odd offsets, so padding for alignment
    // would upset the reads below.
    file.addChunk("TEST", [](ChunkWriter& w) {
        w.u8(0xAB);
        w.u16(0x1234);
        w.u32(0xDEADBEEF);
        w.i32(-2);
        w.i16(-3);
        w.u64(0x0102030405060708ull);
        w.i64(std::numeric_limits<int64_t>::min());
        w.f32(1.5f);
        w.f64(-0.1);
        w.text("ab");
        w.cstring("cd");
        w.zeros(2);
        const std::byte raw[] = {std::byte{0x7F}};
        w.bytes(raw);
    });
    const Built out = mustBuild(file);
    const auto chunks = readContainer(out.bytes);
    ASSERT_TRUE(chunks && chunks->size() == 1);
    ByteReader in((*chunks)[0].data);
    EXPECT_EQ(in.u8(), 0xAB);
    EXPECT_EQ(in.u16(), 0x1234);
    EXPECT_EQ(in.u32(), 0xDEADBEEFu);
    EXPECT_EQ(in.i32(), -2);
    EXPECT_EQ(in.i16(), -3);
    EXPECT_EQ(in.u64(), 0x0102030405060708ull);
    EXPECT_EQ(in.i64(), std::numeric_limits<int64_t>::min());
    EXPECT_EQ(in.f32(), 1.5f);
    EXPECT_EQ(in.f64(), -0.1);
    EXPECT_EQ(in.u8(), 'a');
    EXPECT_EQ(in.u8(), 'b');
    EXPECT_EQ(in.cstringAt(in.offset()), "cd");
    // cstringAt looks at an offset without moving the reader, so the two letters and their zero
    // are stepped over here. The text "ab" before it has no such zero.
    EXPECT_TRUE(in.skip(3));
    EXPECT_EQ(in.u16(), 0);
    EXPECT_EQ(in.u8(), 0x7F);
    EXPECT_EQ(in.remaining(), 0u);
}

TEST(ChunkWriter, PlaceholderIsPatchedInPlace)
{
    DataFile file;
    file.addChunk("TEST", [](ChunkWriter& w) {
        const auto count = w.placeholderU32();
        w.u32(7);
        w.u32(8);
        w.patchU32(count, 2);
        // Patching fills the four bytes reserved at the start and adds none: three words remain 12
        // bytes.
        EXPECT_EQ(w.size(), 12u);
    });
    const Built out = mustBuild(file);
    EXPECT_EQ(u32At(out.bytes, 16), 2u);
    EXPECT_EQ(u32At(out.bytes, 20), 7u);
    EXPECT_EQ(u32At(out.bytes, 24), 8u);
}

TEST(StringPool, EachTextIsStoredOnceAndReferencesPointAtIt)
{
    DataFile file;
    uint32_t indexOfSecondGame = 0;
    // These references are written before the string chunk exists and get their values later. An
    // empty text is a pooled entry like the others, while an absent one becomes 0.
    file.addChunk("AAAA", [&](ChunkWriter& w) {
        w.stringRef("Game");
        w.stringRef("");
        w.stringRefOrNull(std::nullopt);
        w.stringRef("caf\xC3\xA9");
    });
    file.addStringChunk();
    file.addChunk("BBBB", [&](ChunkWriter& w) {
        w.stringRefOrNull(std::string("Game"));
        // An index is the place in the STRG table, not a file offset, and asking for it pools the
        // text even if nothing refers to it by offset.
        indexOfSecondGame = w.stringIndex("Game");
        w.u32(w.stringIndex("only by index"));
    });
    const Built out = mustBuild(file);
    const auto chunks = readContainer(out.bytes);
    ASSERT_TRUE(chunks);
    ASSERT_EQ(chunks->size(), 3u);
    EXPECT_EQ((*chunks)[1].tag, "STRG");  // where it was placed, not moved to the end

    const auto& a = *findChunk(*chunks, "AAAA");
    const auto& b = *findChunk(*chunks, "BBBB");
    const uint32_t game = u32At(out.bytes, a.start);
    EXPECT_EQ(pooledTextAt(out.bytes, game), "Game");
    EXPECT_EQ(pooledTextAt(out.bytes, u32At(out.bytes, a.start + 4)), "");
    EXPECT_EQ(u32At(out.bytes, a.start + 8), 0u);
    EXPECT_EQ(pooledTextAt(out.bytes, u32At(out.bytes, a.start + 12)), "caf\xC3\xA9");
    EXPECT_EQ(u32At(out.bytes, b.start), game) << "the same text is pooled once";

    // The STRG table lists each distinct text once, pointing at its length word.
    const auto table = stringTable(*findChunk(*chunks, "STRG"));
    // Four distinct texts: "Game", the empty one, the one with the accent and "only by index". The
    // second use of "Game" adds none.
    ASSERT_EQ(table.size(), 4u);
    // A table entry points at the length word, a reference at the text 4 bytes behind it.
    EXPECT_EQ(table[indexOfSecondGame] + 4, game);
    const uint32_t byIndex = u32At(out.bytes, b.start + 4);
    ASSERT_LT(byIndex, table.size());
    EXPECT_EQ(pooledTextAt(out.bytes, table[byIndex] + 4), "only by index");
    for (const uint32_t entry : table)
    {
        EXPECT_TRUE(pooledTextAt(out.bytes, entry + 4));
    }
}

TEST(StringPool, StringChunkIsAppendedWhenNeverPlaced)
{
    DataFile withStrings;
    withStrings.addChunk("AAAA", [](ChunkWriter& w) { w.stringRef("x"); });
    const Built out = mustBuild(withStrings);
    const auto chunks = readContainer(out.bytes);
    ASSERT_TRUE(chunks && chunks->size() == 2);
    EXPECT_EQ(chunks->back().tag, "STRG");
    EXPECT_EQ(pooledTextAt(out.bytes, u32At(out.bytes, (*chunks)[0].start)), "x");

    // No strings and no placement: no STRG chunk. Placed without strings: an empty table.
    DataFile none;
    none.addChunk("AAAA", [](ChunkWriter& w) { w.u32(1); });
    EXPECT_EQ(readContainer(mustBuild(none).bytes)->size(), 1u);
    DataFile placed;
    placed.addStringChunk();
    const Built empty = mustBuild(placed);
    const auto emptyChunks = readContainer(empty.bytes);
    ASSERT_TRUE(emptyChunks && emptyChunks->size() == 1);
    // The data is the count word alone, holding 0.
    EXPECT_EQ((*emptyChunks)[0].data.size(), 4u);
    EXPECT_TRUE(stringTable((*emptyChunks)[0]).empty());
}

TEST(RecordReference, ResolvesForwardAndBackwardAcrossChunks)
{
    DataFile file;
    // This label exists before it has a place; the second chunk binds it. The other one is made by
    // here(), which creates and binds in one step, and is carried out of its writer for use in the
    // next chunk.
    const Label later = file.newLabel();
    Label earlier;
    file.addChunk("AAAA", [&](ChunkWriter& w) {
        w.u32(0x11111111);
        earlier = w.here();
        w.u32(0x22222222);
        w.recordRef(later);  // forward, into the next chunk
        w.relativeRef(later);
    });
    file.addChunk("BBBB", [&](ChunkWriter& w) {
        w.u8(0);
        w.bind(later);
        w.u32(0x33333333);
        w.recordRef(earlier);  // backward
        // The offset is added to the label's place: the label is at b + 1, so the word must hold b
        // + 3.
        w.recordRef(later, 2);
        w.relativeRef(earlier);
        w.nullRef();
    });
    const Built out = mustBuild(file);
    const auto chunks = readContainer(out.bytes);
    ASSERT_TRUE(chunks && chunks->size() == 2);
    const size_t a = (*chunks)[0].start;
    const size_t b = (*chunks)[1].start;

    const uint32_t toLater = u32At(out.bytes, a + 8);
    EXPECT_EQ(toLater, b + 1);
    EXPECT_EQ(u32At(out.bytes, toLater), 0x33333333u);
    // A relative reference counts from the position of its own word. With a = 16 and b = 40 the
    // word is at 28 and the target at 41, which gives 13.
    EXPECT_EQ(static_cast<int32_t>(u32At(out.bytes, a + 12)),
              static_cast<int32_t>(b + 1 - (a + 12)));
    const uint32_t toEarlier = u32At(out.bytes, b + 5);
    EXPECT_EQ(u32At(out.bytes, toEarlier), 0x22222222u);
    EXPECT_EQ(u32At(out.bytes, b + 9), b + 3);
    // Backward the distance is negative, here 20 - 53 = -33, hence the signed comparison.
    EXPECT_EQ(static_cast<int32_t>(u32At(out.bytes, b + 13)),
              static_cast<int32_t>(a + 4) - static_cast<int32_t>(b + 13));
    EXPECT_EQ(u32At(out.bytes, b + 17), 0u);
}

TEST(DataFileErrors, MisuseIsReportedByBuild)
{
    struct Case
    {
        const char* what;
        // A plain function pointer, so the outer lambdas cannot capture and get the file as their
        // argument.
        void (*write)(DataFile&);
    };
    // The text with a zero byte is given its length, since a view made from the bare literal would
    // end at the zero. The patch needs 4 bytes where 2 were written. The record offset of -100
    // starts from file position 16 and would land before the file.
    const Case cases[] = {
        {"unbound label",
         [](DataFile& f) {
             const Label never = f.newLabel();
             f.addChunk("AAAA", [&](ChunkWriter& w) { w.recordRef(never); });
         }},
        {"label bound twice",
         [](DataFile& f) {
             f.addChunk("AAAA", [](ChunkWriter& w) {
                 const Label l = w.here();
                 w.bind(l);
             });
         }},
        {"tag not 4 characters", [](DataFile& f) { f.addChunk("GEN", [](ChunkWriter&) {}); }},
        {"string chunk placed twice",
         [](DataFile& f) {
             f.addStringChunk();
             f.addStringChunk();
         }},
        {"zero byte in a pooled text",
         [](DataFile& f) {
             f.addChunk("AAAA", [](ChunkWriter& w) { w.stringRef(std::string_view("a\0b", 3)); });
         }},
        {"chunk added inside a chunk writer",
         [](DataFile& f) {
             f.addChunk("AAAA", [&](ChunkWriter&) { f.addChunk("BBBB", [](ChunkWriter&) {}); });
         }},
        {"patch past the end",
         [](DataFile& f) {
             f.addChunk("AAAA", [](ChunkWriter& w) {
                 w.u16(0);
                 w.patchU32({0}, 1);
             });
         }},
        {"negative record offset",
         [](DataFile& f) {
             f.addChunk("AAAA", [](ChunkWriter& w) { w.recordRef(w.here(), -100); });
         }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        DataFile file;
        c.write(file);
        const Built out = file.build();
        EXPECT_FALSE(out.ok());
        // A failed build hands out no bytes, so a half-written container cannot be taken for a
        // result.
        EXPECT_TRUE(out.bytes.empty());
    }
}

}  // namespace data_file_test
