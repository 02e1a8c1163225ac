// The texture-page readers against files written by wadgen: every image container round trips,
// the texture-page items name their page's texture id afterwards, and damaged counts, offsets
// and image headers are refused before anything is made.
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Graphics/TexturePageEntry.h"
#include "Files/Image/ImageContainer.h"
#include "Files/Run/LoaderTestSupport.h"
#include "Files/Script/ListChunks.h"
#include "Support/BuiltChunk.h"
#include "wadgen/ChunkTxtr.h"
#include "wadgen/GameHeader.h"

#include <gtest/gtest.h>

#include <vector>

namespace texture_page_reader_test
{

using namespace runner;

namespace
{

// Every byte differs from its neighbours because 37 is odd and the value wraps at 256: seed 7
// gives 7, 44, 81, 118 for the first pixel. Swapped channels, shifted rows or a lost alpha byte
// therefore show up when decoded pixels are compared. The sequence repeats only after 256 bytes.
std::vector<uint8_t> Pattern(int w, int h, uint8_t seed)
{
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
    for (size_t i = 0; i < rgba.size(); ++i)
    {
        rgba[i] = static_cast<uint8_t>(seed + i * 37);
    }
    return rgba;
}

// Textures and page entries live in global tables, so both are emptied before and after each test.
// Tests that use id 0 or the first entry rely on that.
class TexturePageReader : public testing::Test
{
protected:
    void SetUp() override
    {
        GR_Texture_FreeAll();
        TexturePage_ClearAll();
    }
    void TearDown() override
    {
        GR_Texture_FreeAll();
        TexturePage_ClearAll();
    }

    // Reads the TPAG chunk of the file, then its TXTR chunk.
    static Result<std::vector<int>> ReadBoth(test::BuiltChunk& tpag, bool newFormat)
    {
        // The order matters: the entries must exist before the pages are loaded, because loading
        // the pages is what turns each entry's page number into a texture id. The first failing
        // step ends the read and its error is passed on.
        auto list = ReadTexturePageList(tpag.file, tpag.dataOffset, tpag.length);
        if (!list)
        {
            return list.error();
        }
        if (auto read = TexturePage_ReadEntries(tpag.file, *list); !read)
        {
            return read.error();
        }
        // Takes the position of TXTR from the container itself, so the file must hold that chunk
        // next to TPAG.
        const auto chunks = wadgen::test::readContainer(tpag.file);
        const auto* txtr = wadgen::test::findChunk(*chunks, "TXTR");
        return TexturePage_LoadChunk(tpag.file, static_cast<uint32_t>(txtr->start),
                                     static_cast<uint32_t>(txtr->data.size()), newFormat);
    }
};

}  // namespace

TEST_F(TexturePageReader, EveryImageContainerRoundTripsAndItemsNameTheirTextures)
{
    // The expected result for one page: the sides and the format code its texture must report
    // after loading the blob.
    struct Page
    {
        const char* kind;
        int width;
        int height;
        wadgen::Bytes blob;
        uint32_t format;
    };
    const auto rgba = Pattern(3, 2, 7);
    // The four pages with format 6 encode the same 3 x 2 pattern, so one expected pixel array
    // serves them all. The 565 page has its own two pixels and a different format.
    std::vector<Page> pages = {
        {"RAW ", 3, 2, wadgen::makeRawImage(3, 2, rgba), 6},
        {"RAW 565", 2, 1, wadgen::makeRawImage565(2, 1, {0xF800, 0x07E0}), 11},
        {"PNG", 3, 2, wadgen::makePngImage(3, 2, rgba), 6},
        {"fioq", 3, 2, wadgen::makeCodecImage(3, 2, rgba), 6},
        {"2zoq", 3, 2, wadgen::makePackedCodecImage(3, 2, rgba), 6},
    };
    std::vector<wadgen::TexturePageData> data;
    for (size_t i = 0; i < pages.size(); ++i)
    {
        // Odd pages are not scalable; page 3 asks for two generated mip levels.
        data.push_back({i % 2 == 0 ? 1u : 0u, i == 3 ? 2u : 0u, pages[i].blob});
    }
    // The last number of each item is its page: 4, 0 and 9. With five pages, the first two must
    // resolve to the texture ids of pages 4 and 0, out of file order, and the third has nothing to
    // resolve to.
    const std::vector<wadgen::TexturePageItemData> items = {{0, 0, 3, 2, 1, 1, 3, 2, 5, 4, 4},
                                                            {1, 0, 1, 1, 0, 0, 1, 1, 1, 1, 0},
                                                            {0, 0, 3, 2, 0, 0, 3, 2, 3, 2, 9}};
    wadgen::DataFile file;
    wadgen::addTexturePageItemChunk(file, items);
    wadgen::addTexturePageChunk(file, data, true);
    test::BuiltChunk built = test::BuildAndFind(file, "TPAG");

    auto ids = ReadBoth(built, true);
    ASSERT_TRUE(ids.ok()) << ids.error().describe();
    ASSERT_EQ(ids->size(), pages.size());
    for (size_t i = 0; i < pages.size(); ++i)
    {
        SCOPED_TRACE(pages[i].kind);
        const CTexture* t = GR_Texture_GetCTexture((*ids)[i]);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->width, pages[i].width);
        EXPECT_EQ(t->height, pages[i].height);
        EXPECT_EQ(t->format, pages[i].format);
        // The flag in the file has the opposite sense of the one in the record: pages written with
        // 0 (1 and 3) must carry kTextureNotScalable.
        EXPECT_EQ((t->flags & kTextureNotScalable) != 0, i % 2 == 1);
        EXPECT_EQ(GR_Texture_GetEntry((*ids)[i])->imageWidth, pages[i].width);
        // The record's source is still an encoded container after loading, so the pixels are
        // checked by decoding it here.
        auto decoded = ImageContainer_Decode(t->source);
        ASSERT_TRUE(decoded.ok()) << decoded.error().describe();
        // The 565 page is left out because its pixels are not the shared pattern; only its sides
        // and format are checked.
        if (pages[i].format == 6)
        {
            EXPECT_EQ(decoded->pixels, rgba);
        }
    }
    // Page 3 was written with a mip count of 2, which must reach the record and also set the mark
    // for mip generation.
    const CTexture* mipped = GR_Texture_GetCTexture((*ids)[3]);
    EXPECT_EQ(mipped->mipRequest, 2);
    EXPECT_TRUE(mipped->flags & kTextureMarkedForMips);

    const auto entries = TexturePage_FileEntries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0]->texture, (*ids)[4]);
    EXPECT_EQ(entries[0]->targetX, 1);
    EXPECT_EQ(entries[0]->originalWidth, 5);
    EXPECT_EQ(entries[1]->texture, (*ids)[0]);
    EXPECT_EQ(entries[2]->texture, -1);  // page 9 does not exist
    // The items in the file say the same.
    for (TexturePageEntry* e : entries)
    {
        // Loading the pages also writes the texture ids back into the file bytes, so an entry read
        // again from its offset must agree with the one in memory, including the -1 of the missing
        // page.
        const auto reread = TexturePage_ReadEntry(built.file, e->fileOffset);
        ASSERT_TRUE(reread.ok());
        EXPECT_EQ(reread->texture, e->texture);
        EXPECT_EQ(TexturePage_FindByOffset(e->fileOffset), e);
        EXPECT_EQ(Texture_ResolveHandle(TexturePage_ToHandle(e)).entry, e);
    }
}

// The page is given a mip count of 5, but the old record is only flags and blob offset. A reader
// that assumed the new layout would take the blob offset for a mip count.
TEST_F(TexturePageReader, OldFormatRecordsHaveNoMipCount)
{
    wadgen::DataFile file;
    wadgen::addTexturePageItemChunk(file, {{0, 0, 2, 2, 0, 0, 2, 2, 2, 2, 0}});
    wadgen::addTexturePageChunk(file, {{1, 5, wadgen::makeRawImage(2, 2, Pattern(2, 2, 1))}},
                                false);
    test::BuiltChunk built = test::BuildAndFind(file, "TPAG");
    auto ids = ReadBoth(built, false);
    ASSERT_TRUE(ids.ok()) << ids.error().describe();
    const CTexture* t = GR_Texture_GetCTexture(ids->at(0));
    EXPECT_EQ(t->mipRequest, 0);
    EXPECT_EQ(TexturePage_FileEntries()[0]->texture, ids->at(0));
}

TEST_F(TexturePageReader, BadCountsOffsetsAndImagesAreRefused)
{
    // One page, old format: TXTR data is count, record offset, record {flags, blob offset}, blob.
    enum Field
    {
        // Positions relative to the TXTR data: the count at 0, the record offset at 4, the record
        // at 8 with its blob offset at 12, and the blob at 16 with its width 4 bytes in. The
        // negative values are not positions; they select an edit of the TPAG chunk instead.
        kPageCount = 0,
        kRecordOffset = 4,
        kBlobOffset = 12,
        kRawWidth = 16 + 4,
        kItemCount = -1,
        kItemOffset = -2,
    };
    struct Case
    {
        const char* what;
        int field;
        uint32_t value;
    };
    // A count of 0xFFFFFFFF catches size sums done in 32 bits: 4 + 4 * count wraps to 0 and would
    // seem to fit. A raw width of 4000 asks for far more pixels than the 2 x 2 image stores.
    const Case cases[] = {
        {"page count past the chunk", kPageCount, 1000},
        {"page count wraps", kPageCount, 0xFFFFFFFF},
        {"record offset 0", kRecordOffset, 0},
        {"record past the file", kRecordOffset, 0x7FFFFFF0},
        {"blob offset 0", kBlobOffset, 0},
        {"blob past the file", kBlobOffset, 0xFFFFFF00},
        {"raw pixels past the bytes there are", kRawWidth, 4000},
        {"item count past the chunk", kItemCount, 50},
        {"item past the file", kItemOffset, 0xFFFFFFF0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // SetUp runs once for the whole loop, so each case empties the tables itself. Otherwise a
        // texture left by one case would upset the check for id 0 in the next.
        GR_Texture_FreeAll();
        TexturePage_ClearAll();
        wadgen::DataFile file;
        wadgen::addTexturePageItemChunk(file, {{0, 0, 2, 2, 0, 0, 2, 2, 2, 2, 0}});
        wadgen::addTexturePageChunk(file, {{1, 0, wadgen::makeRawImage(2, 2, Pattern(2, 2, 3))}},
                                    false);
        test::BuiltChunk built = test::BuildAndFind(file, "TPAG");
        const auto chunks = wadgen::test::readContainer(built.file);
        const size_t txtr = wadgen::test::findChunk(*chunks, "TXTR")->start;
        if (c.field == kItemCount)
        {
            built.putU32(built.dataOffset, c.value);
        }
        else if (c.field == kItemOffset)
        {
            built.putU32(built.dataOffset + 4, c.value);
        }
        else
        {
            built.putU32(txtr + static_cast<size_t>(c.field), c.value);
        }
        // A bad item list is refused by the list reader or the entry reader.
        auto list = ReadTexturePageList(built.file, built.dataOffset, built.length);
        // The list reader may accept an offset it does not follow; then the entry reader has to
        // refuse it. If the list reader has already refused it, the check below covers the case.
        if (c.field == kItemOffset && list.ok())
        {
            EXPECT_FALSE(TexturePage_ReadEntries(built.file, *list).ok());
            continue;
        }
        if (c.field < 0)
        {
            EXPECT_FALSE(list.ok());
            continue;
        }
        auto ids = ReadBoth(built, false);
        EXPECT_FALSE(ids.ok());
        // In an emptied table the first texture gets id 0, so its absence shows that the refused
        // chunk made no texture.
        EXPECT_FALSE(GR_Texture_Exists(0));
    }
    // A chunk too short for its count is refused; an empty one has no pages.
    wadgen::Bytes bytes(16);
    // Two bytes cannot hold the four-byte count, while a length of 0 is accepted as a chunk
    // without pages.
    EXPECT_FALSE(TexturePage_LoadChunk(bytes, 8, 2, false).ok());
    auto none = TexturePage_LoadChunk(bytes, 8, 0, false);
    ASSERT_TRUE(none.ok());
    EXPECT_TRUE(none->empty());

    // Offsets the entry reader is handed directly are checked as well.
    const wadgen::Bytes small(64);
    // Offset 60 is inside the 64 bytes but leaves only four, too few for an entry's eleven values.
    // Offset 0 is refused although the bytes there could be read.
    const uint32_t outside[] = {60};
    EXPECT_FALSE(TexturePage_ReadEntries(small, outside).ok());
    const uint32_t zero[] = {0};
    EXPECT_FALSE(TexturePage_ReadEntries(small, zero).ok());
}

// Here the loader picks the record layout itself instead of being told by a flag. The two pages
// differ in size and mip count, so a width of 2 and a mip request of 3 prove that the item reached
// page 1 and that the new layout was read.
TEST_F(TexturePageReader, TheChunkPassReadsTheItemsThenThePages)
{
    const wadgen::Bytes bytes = loadertest::Build([](wadgen::DataFile& f) {
        wadgen::addGameHeader(f, loadertest::Header(17, 2));
        wadgen::addTexturePageItemChunk(f, {{0, 0, 2, 2, 0, 0, 2, 2, 2, 2, 1}});
        wadgen::addTexturePageChunk(f,
                                    {{1, 0, wadgen::makeRawImage(1, 1, {1, 2, 3, 4})},
                                     {1, 3, wadgen::makeRawImage(2, 2, Pattern(2, 2, 5))}},
                                    true);
    });
    runner::LoaderState state;
    loadertest::RecordingBinder binder;
    loadertest::RecordingLog log;
    auto loaded = loadertest::LoadBoth(state, bytes, binder, log);
    ASSERT_TRUE(loaded.ok()) << loaded.error().describe();
    ASSERT_EQ(state.texturePageItems.size(), 1u);
    // The loader state keeps the items as file offsets, which also serve as the key for finding
    // the entry in memory.
    TexturePageEntry* e = TexturePage_FindByOffset(state.texturePageItems[0]);
    ASSERT_NE(e, nullptr);
    const CTexture* page = GR_Texture_GetCTexture(e->texture);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->width, 2);
    EXPECT_EQ(page->mipRequest, 3);
}

}  // namespace texture_page_reader_test
