// The texture table, texture records and their CPU side: power-of-two sizing with edge
// replication (as textures are sized until there is a device, and on a device that needs powers
// of two), the CPU mip chain, id reuse, frees refused for render targets, texture handles and the
// texture built-ins. None of these needs a device.
#include "Files/Code/BuiltinFunction.h"
#include "Files/Code/RefDynamicArrayOfRValue.h"
#include "Files/Code/RuntimeError.h"
#include "Files/Code/ValueTestSupport.h"
#include "Files/Function/Function_Graphics.h"
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Graphics/TexturePageEntry.h"
#include "Files/Graphics_API/WinMetro/RenderTargets.h"
#include "Files/Graphics_API/WinMetro/TextureRelease.h"
#include "Files/Graphics_API/WinMetro/TexturesM.h"
#include "Support/BuiltinCall.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace texture_table_test
{

using namespace runner;
using namespace runner::test;

namespace
{

// These tests share global state: the size limit, the render target stack, the texture table, the
// page entries, the global scale and the error flags. All but the size limit are put back by reset
// on both sides of a test.
class TextureTable : public testing::Test
{
protected:
    void SetUp() override
    {
        GR_D3D_SetMaxTextureSize();
        reset();
    }
    void TearDown() override { reset(); }

    static void reset()
    {
        // Unbinding comes first, because freeing a texture that is still a render target raises an
        // error and leaves the texture alive.
        GR_D3D_ResetRenderTargetStack();
        GR_Texture_FreeAll();
        TexturePage_ClearAll();
        GR_Texture_SetGlobalScale(1);
        g_errorSuppressed = false;
        g_errorPending = false;
    }

    // Makes a texture of one colour and returns its id, for tests that care about rows rather than
    // pixels.
    static int solid(int w, int h, uint32_t colour = 0xFF000000)
    {
        std::vector<uint32_t> pixels(static_cast<size_t>(w) * h, colour);
        return GR_Texture_CreateFromPixels(w, h, pixels);
    }
};

}  // namespace

TEST_F(TextureTable, PixelTexturesGrowToPowersOfTwoAndRepeatTheirEdges)
{
    const int w = 300;
    const int h = 200;
    std::vector<uint32_t> image(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
    {
        for (int x = 0; x < w; ++x)
        {
            // Each pixel encodes its own position: x stays below 4096, so it never runs into y,
            // which starts at bit 12. The top byte is always 0xFF, so a texel that reads 0 was not
            // copied from the image.
            image[static_cast<size_t>(y) * w + x] = 0xFF000000u | uint32_t(y) << 12 | uint32_t(x);
        }
    }
    const int id = GR_Texture_CreateFromPixels(w, h, image);
    const CTexture* t = GR_Texture_GetCTexture(id);
    ASSERT_NE(t, nullptr);
    // The sides grow to the next power of two, 300 to 512 and 200 to 256, while the row keeps the
    // image's own size. Texel sizes are fractions of the grown sides, and the used part is 300 /
    // 512 and 200 / 256.
    EXPECT_EQ(t->width, 512);
    EXPECT_EQ(t->height, 256);
    const TextureEntry* row = GR_Texture_GetEntry(id);
    EXPECT_EQ(row->imageWidth, 300);
    EXPECT_EQ(row->imageHeight, 200);
    EXPECT_FLOAT_EQ(row->texelWidth, 1.0f / 512);
    EXPECT_FLOAT_EQ(row->texelHeight, 1.0f / 256);
    EXPECT_FLOAT_EQ(GR_Texture_GetUsedWidth(id), 300.0f / 512);
    EXPECT_FLOAT_EQ(GR_Texture_GetUsedHeight(id), 200.0f / 256);

    auto at = [&](int x, int y) { return t->CpuTexel(x, y); };
    auto src = [&](int x, int y) { return image[static_cast<size_t>(y) * w + x]; };
    for (int y : {0, 57, 199})
    {
        SCOPED_TRACE(y);
        EXPECT_EQ(at(0, y), src(0, y));
        EXPECT_EQ(at(299, y), src(299, y));
        EXPECT_EQ(at(300, y), src(299, y));  // the column after the image repeats its last one
        EXPECT_EQ(at(301, y), 0u);           // only once
    }
    // The row below the image repeats the last row in the same way, and only once: row 201 is
    // empty again.
    EXPECT_EQ(at(0, 200), src(0, 199));
    EXPECT_EQ(at(299, 200), src(299, 199));
    EXPECT_EQ(at(300, 200), src(299, 199));  // the corner repeats the last pixel
    EXPECT_EQ(at(0, 201), 0u);
}

TEST_F(TextureTable, RequestedSidesAreCappedAtTheMaximumSize)
{
    // Without a device the maximum is 2048.
    CTexture* t = GR_D3D_CreateTexture(5000, 3, 0, 0, kTexFormatRGBA8);
    // 5000 would grow to 8192 and is cut to 2048, while 3 grows to 4.
    EXPECT_EQ(t->width, 2048);
    EXPECT_EQ(t->height, 4);
    // With these flags the sides stay as asked, the requested 5 mip levels are dropped, and no CPU
    // pixels are allocated.
    CTexture* exact = GR_D3D_CreateTexture(300, 200, 5, kCreateExactSize | kCreateDepth, 6);
    EXPECT_EQ(exact->width, 300);
    EXPECT_EQ(exact->mipRequest, 0);
    EXPECT_TRUE(exact->pixels.empty());
    EXPECT_TRUE(exact->flags & kTextureHasDepth);
    // A side of 0 is not rounded up to 1; the record is still made, but without pixels.
    CTexture* empty = GR_D3D_CreateTexture(0, 16, 0, 0, 6);
    EXPECT_EQ(empty->width, 0);
    EXPECT_TRUE(empty->pixels.empty());
    for (CTexture* made : {t, exact, empty})
    {
        // These records were made directly and never given a table row, so the test frees them
        // itself.
        EXPECT_TRUE(GR_D3D_FreeTexture(made));
    }
}

TEST_F(TextureTable, FreedRowsAreReusedBeforeTheTableGrows)
{
    for (int i = 0; i < 10; ++i)
    {
        EXPECT_EQ(solid(4, 4), i);
    }
    GR_Texture_Free(3);
    EXPECT_FALSE(GR_Texture_Exists(3));
    EXPECT_EQ(GR_Texture_GetCTexture(3), nullptr);
    // Alloc claims the row at once, even though it has no texture yet. The second call therefore
    // cannot return 3 again and has to lengthen the table from 10 rows to 11.
    EXPECT_EQ(GR_Texture_Alloc(), 3);
    EXPECT_EQ(GR_Texture_Alloc(), 10);
    EXPECT_EQ(GR_Texture_GetTableLength(), 11);
    // Ids outside the table are ignored.
    GR_Texture_Free(-1);
    GR_Texture_Free(99);
    // An id outside the table counts as fully used, so callers that scale by this value are left
    // unchanged.
    EXPECT_FLOAT_EQ(GR_Texture_GetUsedWidth(99), 1.0f);
}

TEST_F(TextureTable, ARenderTargetIsNotFreedAndItsIdNotReusedWhileItIsBound)
{
    const int target = GR_Texture_CreateEmpty(8, 8, true, true, 0, 0);
    CTexture* t = GR_Texture_GetCTexture(target);
    ASSERT_NE(t, nullptr);
    ASSERT_TRUE(GR_D3D_SetRenderTarget(0, t));
    // The free raises the error and still detaches the record from its id: the id stops existing
    // at once, but the record stays alive for as long as it is bound.
    EXPECT_EQ(ErrorOf([&] { GR_Texture_Free(target); }),
              "Cannot free this surface - call surface_reset_target before calling surface_free\n");
    EXPECT_FALSE(GR_Texture_Exists(target));
    // The texture lives on, so its row is not handed out again.
    const std::vector<CTexture*> all = GR_D3D_AllTextures();
    EXPECT_NE(std::find(all.begin(), all.end(), t), all.end());
    // Handing out the row now would let two textures claim one id, so the new texture must get
    // another.
    EXPECT_NE(solid(2, 2), target);
    // Once it is no longer a target it goes, and the row is free again.
    GR_D3D_SetRenderTarget(0, nullptr);
    // The row comes back only after the unbinding, and the next Alloc must then return exactly
    // this id.
    EXPECT_EQ(GR_Texture_Alloc(), target);
}

TEST_F(TextureTable, MipChainsCountLevelsAndAverageWithRoundingDown)
{
    // The longer side decides: 256 halves eight times to reach 1, which makes 9 levels with the
    // base. A request of 3 means three levels besides the base, hence 4. For 3 x 5, 5 goes to 2
    // and then 1, which makes 3 levels.
    EXPECT_EQ(Texture_MipLevelCount(256, 64, 0), 9);
    EXPECT_EQ(Texture_MipLevelCount(256, 64, 3), 4);
    EXPECT_EQ(Texture_MipLevelCount(1, 1, 0), 1);
    EXPECT_EQ(Texture_MipLevelCount(3, 5, 0), 3);

    // A 2 x 2 block: every channel on its own, rounded down.
    const std::vector<uint32_t> block = {0x04030201, 0x04030202, 0x04030202, 0x07030202};
    // In the lowest channel 1 + 2 + 2 + 2 = 7, and 7 / 4 gives 1; in the highest 4 + 4 + 4 + 7 =
    // 19 gives 4. Averaging whole words instead of channels would let carries leak between them.
    EXPECT_EQ(Texture_NextMipLevel(block, 2, 2), (std::vector<uint32_t>{0x04030201}));

    // The end of a 256 x 64 chain: 4 x 1 to 2 x 1 to 1 x 1 average pairs along the row.
    const std::vector<uint32_t> row4 = {0x000000FF, 0x00000000, 0x0000FF00, 0x00FF0000};
    const auto row2 = Texture_NextMipLevel(row4, 4, 1);
    // 0xFF and 0 average to 127, which is 0x7F. The second pair holds different channels, so each
    // is halved on its own. The next step halves 127 to 63, which is 0x3F.
    EXPECT_EQ(row2, (std::vector<uint32_t>{0x0000007F, 0x007F7F00}));
    EXPECT_EQ(Texture_NextMipLevel(row2, 2, 1), (std::vector<uint32_t>{0x003F3F3F}));
    // A one-texel-wide column likewise.
    EXPECT_EQ(Texture_NextMipLevel(std::vector<uint32_t>{0x10, 0x21}, 1, 2),
              (std::vector<uint32_t>{0x18}));

    // The whole 256 x 64 chain ends at 1 x 1 after 8 reductions.
    std::vector<uint32_t> level(256 * 64, 0xFF808080);
    int w = 256;
    int h = 64;
    for (int i = 1; i < 9; ++i)
    {
        // The sides passed in are those of the level being reduced, so w and h are halved only
        // afterwards. The height reaches 1 after six steps, when the width is still 4, and is held
        // there for the rest. A uniform colour must come through every average unchanged.
        level = Texture_NextMipLevel(level, w, h);
        w = std::max(1, w / 2);
        h = std::max(1, h / 2);
    }
    EXPECT_EQ(w, 1);
    EXPECT_EQ(h, 1);
    EXPECT_EQ(level, (std::vector<uint32_t>{0xFF808080}));
}

TEST_F(TextureTable, AlphaTexturesAndExistingRecordsTakeRows)
{
    const std::vector<uint8_t> alpha = {0, 128, 255};
    // Each byte becomes the alpha of a white texel: 128 gives 0x80FFFFFF. The width grows from 3
    // to 4, so the fourth texel repeats the 255 of the third.
    const int id = GR_Texture_CreateFromAlpha(3, 1, alpha);
    const CTexture* t = GR_Texture_GetCTexture(id);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->width, 4);
    EXPECT_EQ(t->CpuTexel(0, 0), 0x00FFFFFFu);
    EXPECT_EQ(t->CpuTexel(1, 0), 0x80FFFFFFu);
    EXPECT_EQ(t->CpuTexel(3, 0), 0xFFFFFFFFu);  // edge replication

    CTexture* record = GR_D3D_CreateTexture(64, 32, 0, kCreateExactSize, 6);
    // The row takes over this very record rather than a copy. The image size passed in equals the
    // record's own, so the used part is the whole texture.
    const int wrapped = GR_Texture_CreateFromCTexture(record, 64, 32);
    EXPECT_EQ(GR_Texture_GetCTexture(wrapped), record);
    EXPECT_FLOAT_EQ(GR_Texture_GetEntry(wrapped)->texelWidth, 1.0f / 64);
    EXPECT_FLOAT_EQ(GR_Texture_GetUsedHeight(wrapped), 1.0f);
}

TEST_F(TextureTable, TextureValuesNameIdsOrRegisteredEntriesOnly)
{
    // Two textures take ids 0 and 1, making the table length 2. Values from -1 to 2 then read as
    // ids, and 3 is the first one past them.
    solid(1, 1);
    solid(1, 1);
    TexturePageEntry* entry = TexturePage_Register(TexturePageEntry{});
    struct Case
    {
        int64_t value;
        TextureHandleValue::Kind kind;
    };
    const Case cases[] = {
        {-1, TextureHandleValue::Kind::Id},
        {0, TextureHandleValue::Kind::Id},
        {2, TextureHandleValue::Kind::Id},  // the table's length still reads as an id
        {3, TextureHandleValue::Kind::Invalid},
        {-2, TextureHandleValue::Kind::Invalid},
        {123456789, TextureHandleValue::Kind::Invalid},
        {TexturePage_ToHandle(entry) + 2, TextureHandleValue::Kind::Invalid},
        {TexturePage_ToHandle(entry), TextureHandleValue::Kind::Entry},
    };
    // A handle counts as an entry only when it matches a registered one exactly; two past a valid
    // handle is refused, although it points into the same entry.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.value);
        const TextureHandleValue v = Texture_ResolveHandle(c.value);
        EXPECT_EQ(v.kind, c.kind);
        if (c.kind == TextureHandleValue::Kind::Entry)
        {
            EXPECT_EQ(v.entry, entry);
        }
    }
}

namespace
{

// Adds the graphics built-ins to the texture fixture. The base is set up first and torn down last,
// so the functions are registered only while the tables are in their reset state.
class TextureBuiltins : public TextureTable
{
protected:
    void SetUp() override
    {
        TextureTable::SetUp();
        FreeBuiltinFunctions();
        InitGraphicFunctions();
    }
    void TearDown() override
    {
        FreeBuiltinFunctions();
        TextureTable::TearDown();
    }

    // Runs a built-in by name and leaves its error text in error, which is empty again after a
    // call that raised none.
    RValue Call(const char* name, std::vector<RValue> args)
    {
        return CallBuiltin(name, std::move(args), &error);
    }

    std::string error;
};

}  // namespace

TEST_F(TextureBuiltins, SizesAndUvsOfIdsAndEntries)
{
    std::vector<uint32_t> pixels(300 * 200, 0xFFFFFFFF);
    const int id = GR_Texture_CreateFromPixels(300, 200, pixels);
    // The size built-ins return the used fraction of the texture, not a pixel count. For -1, which
    // has no texture, that is 1.
    EXPECT_DOUBLE_EQ(Call("texture_get_width", {Real(id)}).real, 300.0 / 512);
    EXPECT_DOUBLE_EQ(Call("texture_get_height", {Real(id)}).real, 200.0 / 256);
    EXPECT_DOUBLE_EQ(Call("texture_get_width", {Real(-1)}).real, 1.0);

    const std::vector<double> whole = {0, 0, 1, 1, 0, 0, 1, 1};
    EXPECT_EQ(ArrayOf(Call("texture_get_uvs", {Real(-1)})), whole);
    // The id is 0, since the table started empty. Plain ids get the whole-texture UVs, even though
    // this image fills only part of its texture.
    EXPECT_EQ(ArrayOf(Call("texture_get_uvs", {Real(0)})), whole);

    TexturePageEntry e{};
    e.sourceX = 64;
    e.sourceY = 32;
    e.sourceWidth = 20;
    e.sourceHeight = 10;
    e.targetX = 3;
    e.targetY = 4;
    e.targetWidth = 20;
    e.targetHeight = 10;
    e.originalWidth = 40;
    e.originalHeight = 20;
    e.texture = static_cast<int16_t>(id);
    TexturePageEntry* entry = TexturePage_Register(e);
    // The first four values are the source rectangle over the grown texture: 64 + 20 = 84 gives
    // the right edge 84 / 512, and 32 + 10 = 42 the bottom edge 42 / 256. Then come the target
    // offset 3, 4 and the target size over the original size, 20 / 40 and 10 / 20.
    EXPECT_EQ(
        ArrayOf(Call("texture_get_uvs", {Pointer(entry)})),
        (std::vector<double>{64.0 / 512, 32.0 / 256, 84.0 / 512, 42.0 / 256, 3, 4, 0.5, 0.5}));
    EXPECT_TRUE(error.empty()) << error;
}

// A value that names neither a texture id nor a page entry reads as a dead texture: sizes of 1,
// the whole-texture UVs, hints that do nothing, and no error.
TEST_F(TextureBuiltins, UnknownTextureValuesGiveTheDefaults)
{
    const std::vector<double> whole = {0, 0, 1, 1, 0, 0, 1, 1};
    // One value lies far beyond the table and two lie below -1, the lowest value that reads as an
    // id. They come as both reals and a 64-bit integer, so both kinds of argument take the same
    // path.
    const RValue values[] = {Real(1e9), Int64(-7), Real(-2)};
    for (const RValue& value : values)
    {
        SCOPED_TRACE(&value - values);
        EXPECT_DOUBLE_EQ(Call("texture_get_width", {value}).real, 1.0);
        EXPECT_DOUBLE_EQ(Call("texture_get_height", {value}).real, 1.0);
        EXPECT_EQ(ArrayOf(Call("texture_get_uvs", {value})), whole);
        Call("texture_preload", {value});
        Call("texture_set_priority", {value, Real(1)});
        EXPECT_TRUE(error.empty()) << error;
    }
}

TEST_F(TextureBuiltins, GlobalScaleTakesPositivePowersOfTwoOnly)
{
    const char* text =
        "texture global scale needs to be a positive power of 2 integer (i.e. 1, 2, 4, 8....)";
    // 0 needs its own check, because it passes the usual bit test for powers of two: 0 & (0 - 1)
    // is 0. A refused value must leave the scale at the 1 that reset put there.
    for (int bad : {3, 0, -4})
    {
        SCOPED_TRACE(bad);
        Call("texture_global_scale", {Real(bad)});
        EXPECT_EQ(error, text);
        EXPECT_EQ(GR_Texture_GetGlobalScale(), 1);
    }
    Call("texture_global_scale", {Real(8)});
    EXPECT_TRUE(error.empty());
    EXPECT_EQ(GR_Texture_GetGlobalScale(), 8);
}

}  // namespace texture_table_test
