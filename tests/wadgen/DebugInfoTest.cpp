/*
 * Builds a debug file from a filled and from an empty DebugInfo with buildDebugFile, splits the
 * result with readContainer and checks the bytes of the DBGI, SCPT and INST chunks against the
 * input. Two kinds of position are in play: tables are read through a ByteReader over one chunk's
 * data, while the offsets stored in them count from the start of the file and are followed through
 * a reader over the whole file.
 */
#include "wadgen/DebugInfo.h"

#include "ContainerReader.h"
#include "Platform/ByteReader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace debug_info_test
{

using runner::ByteReader;
using wadgen::Built;
using wadgen::DebugInfo;
using namespace wadgen::test;

namespace
{

// std::byte has no implicit conversion from an integer, so each value is cast on its way in.
wadgen::Bytes bytesOf(std::initializer_list<uint8_t> values)
{
    wadgen::Bytes out;
    for (const uint8_t v : values)
    {
        out.push_back(static_cast<std::byte>(v));
    }
    return out;
}

// The u32 list of a SCPT or INST chunk, resolved to the zero-terminated texts it points at.
std::vector<std::optional<std::string>> textList(std::span<const std::byte> file,
                                                 const ChunkView& chunk)
{
    ByteReader in(chunk.data);
    const auto count = in.u32();
    std::vector<std::optional<std::string>> texts;
    // Proving that all the entries fit is what lets the loop dereference each u32 without a check.
    if (!count || !in.fits(*count, 4))
    {
        ADD_FAILURE() << "bad count in " << chunk.tag;
        return texts;
    }
    for (uint32_t i = 0; i < *count; ++i)
    {
        const uint32_t ref = *in.u32();
        // Offset 0 stands for a missing text and becomes nullopt, which stays distinct from an
        // empty text, whose offset is not 0.
        if (ref == 0)
        {
            texts.emplace_back();
            continue;
        }
        EXPECT_GE(ref, chunk.start);
        EXPECT_LT(ref, chunk.start + chunk.data.size()) << "text outside its chunk";
        const auto text = ByteReader(file).cstringAt(ref);
        // An unterminated text yields a marker, so the comparison with the input fails instead of
        // an empty optional being dereferenced.
        texts.emplace_back(text ? std::string(*text) : std::string("<unterminated>"));
    }
    return texts;
}

}  // namespace

TEST(DebugInfoFile, TablesAndRecordsReadBack)
{
    DebugInfo info;
    // Unsorted and with 1 repeated, so sorting or merging the entries would show.
    info.entryIndices = {1, 0, 2, 1};
    info.records = {bytesOf({1, 2, 3}), std::nullopt, bytesOf({9, 8, 7, 6, 5})};
    info.sourceTexts = {"x = 1;", std::nullopt, "", "show_debug_message(x);"};
    info.instanceTexts = {"speed = 4;"};
    const Built out = wadgen::buildDebugFile(info);
    ASSERT_TRUE(out.ok()) << out.error;
    const auto& f = out.bytes;
    const auto chunks = readContainer(f);
    ASSERT_TRUE(chunks);
    ASSERT_EQ(chunks->size(), 3u);
    EXPECT_EQ((*chunks)[0].tag, "DBGI");
    EXPECT_EQ((*chunks)[1].tag, "SCPT");
    EXPECT_EQ((*chunks)[2].tag, "INST");

    // DBGI: n entry indices, then m record offsets from the start of the debug file.
    ByteReader in((*chunks)[0].data);
    ASSERT_EQ(in.u32(), 4u);
    for (const uint32_t entry : info.entryIndices)
    {
        EXPECT_EQ(in.u32(), entry);
    }
    ASSERT_EQ(in.u32(), 3u);
    std::vector<uint32_t> offsets;
    for (int i = 0; i < 3; ++i)
    {
        offsets.push_back(*in.u32());
    }
    EXPECT_EQ(offsets[1], 0u) << "a missing record has offset 0";
    // Record 1 is nullopt and must not be dereferenced, so only 0 and 2 are compared.
    for (const size_t r : {size_t{0}, size_t{2}})
    {
        SCOPED_TRACE(r);
        const auto& want = *info.records[r];
        // The table gives offsets only, so the length comes from the expected record.
        const auto got = ByteReader(f).slice(offsets[r], want.size());
        ASSERT_TRUE(got);
        EXPECT_TRUE(std::equal(got->begin(), got->end(), want.begin(), want.end()));
    }

    EXPECT_EQ(textList(f, (*chunks)[1]), info.sourceTexts);
    EXPECT_EQ(textList(f, (*chunks)[2]), info.instanceTexts);
}

TEST(DebugInfoFile, EmptyInfoHasEmptyTables)
{
    const Built out = wadgen::buildDebugFile({});
    ASSERT_TRUE(out.ok()) << out.error;
    const auto chunks = readContainer(out.bytes);
    ASSERT_TRUE(chunks && chunks->size() == 3);
    EXPECT_EQ((*chunks)[0].data.size(), 8u);  // n = 0, m = 0
    // Just the zero count.
    EXPECT_EQ((*chunks)[1].data.size(), 4u);
    EXPECT_EQ((*chunks)[2].data.size(), 4u);
    EXPECT_EQ(findChunk(*chunks, "STRG"), nullptr);
}

}  // namespace debug_info_test
