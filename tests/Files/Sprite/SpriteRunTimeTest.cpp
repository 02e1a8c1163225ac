// Sprites made while the game runs and the sprite resource built-ins: image files in a temporary
// save area cut into strips, copies, merges, alpha from other sprites, saved frames, the
// nine-slice objects and the texts of every refusal.
#include "../../Entry/TempFolder.h"
#include "Entry/StartUp.h"
#include "Files/Code/BuiltinFunction.h"
#include "Files/Code/FunctionResults.h"
#include "Files/Code/RefDynamicArrayOfRValue.h"
#include "Files/Code/SlotAccess.h"
#include "Files/Code/VariableNames.h"
#include "Files/Function/Function_SpriteResource.h"
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Graphics/ImageFiles.h"
#include "Files/Graphics/TexturePageEntry.h"
#include "Files/Image/PngDecode.h"
#include "Files/Run/EventPasses.h"
#include "Files/Run/GameData.h"
#include "Files/Sprite/NineSlice.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Files/Sprite/Sprite_RunTime.h"
#include "Files/Support/Async_Requests.h"
#include "Files/Support/Http/LoopbackServer.h"
#include "Files/Support/Http_Requests.h"
#include "Files/Support/SaveArea.h"
#include "Files/Support/Support_DS_Handles.h"
#include "Files/Support/Support_Data_Structures.h"
#include "Files/Variable/Variable_Instance.h"
#include "Support/BuiltinCall.h"
#include "Support/ProcessMemory.h"
#include "Support/SpriteTable.h"
#include "wadgen/ChunkTxtr.h"
#include "wadgen/VectorShapes.h"

#include <gif_lib.h>
#include <jpeglib.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace sprite_run_time_test
{

using namespace runner;

namespace
{

// A w x h RGBA image whose pixel (x, y) is opaque with red x, green y, blue 7 (alpha 0 where
// clear says).
std::vector<uint8_t> Image(int w, int h, bool (*clear)(int, int) = nullptr)
{
    // Pixels are laid down row by row, four bytes each, so pixel (x, y) starts at byte (y * w + x)
    // * 4. The frame comparison in the saving test relies on that layout. The casts to a byte
    // wrap, so in an image wider than 256 pixels red repeats: column 300 gets red 44.
    std::vector<uint8_t> rgba;
    for (int y = 0; y < h; ++y)
    {
        for (int x = 0; x < w; ++x)
        {
            const bool transparent = clear != nullptr && clear(x, y);
            rgba.insert(rgba.end(), {uint8_t(x), uint8_t(y), 7, uint8_t(transparent ? 0 : 255)});
        }
    }
    return rgba;
}

// A GIF of w x h pixels whose raster byte is (x + y) % 8 over an 8-colour map; index 5 is the
// transparent one.
wadgen::Bytes MakeGif(int w, int h)
{
    // The library hands its output to the callback in pieces, and the callback appends them to
    // this buffer through the user data pointer. The buffer must therefore outlive the encoder,
    // and it is complete only once the file has been closed.
    wadgen::Bytes out;
    int error = 0;
    GifFileType* gif = EGifOpen(
        &out,
        [](GifFileType* g, const GifByteType* data, int length) {
            auto* bytes = static_cast<wadgen::Bytes*>(g->UserData);
            for (int i = 0; i < length; ++i)
            {
                bytes->push_back(static_cast<std::byte>(data[i]));
            }
            // The library compares this count with the one it asked for and takes a difference as
            // a failed write, so the whole length is reported back.
            return length;
        },
        &error);
    GifColorType colours[8];
    for (int i = 0; i < 8; ++i)
    {
        colours[i] = {GifByteType(i * 30), GifByteType(200 - i * 20), GifByteType(9)};
    }
    ColorMapObject* map = GifMakeMapObject(8, colours);
    EGifPutScreenDesc(gif, w, h, 8, 0, map);
    // A graphics control block applies to the image that follows it. It has to be written after
    // the screen description and before the image description, or the transparent index would not
    // belong to this image.
    GraphicsControlBlock control{};
    control.TransparentColor = 5;
    GifByteType extension[4] = {};
    EGifGCBToExtension(&control, extension);
    EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, extension);
    EGifPutImageDesc(gif, 0, 0, w, h, false, nullptr);
    std::vector<GifByteType> row(static_cast<size_t>(w));
    for (int y = 0; y < h; ++y)
    {
        for (int x = 0; x < w; ++x)
        {
            // The remainder keeps each raster byte inside the 8-colour map. In row 0 the byte
            // equals the column for the first eight pixels, which lets the strip test pick out
            // index 4 and index 5 by their x alone.
            row[static_cast<size_t>(x)] = GifByteType((x + y) % 8);
        }
        EGifPutLine(gif, row.data(), w);
    }
    // Closing writes the end of the stream into the buffer, so it must come before the return. The
    // colour map made above is freed separately because the encoder works from its own copy.
    EGifCloseFile(gif, &error);
    GifFreeMapObject(map);
    return out;
}

// A baseline JPEG of a flat grey w x h image.
wadgen::Bytes MakeJpeg(int w, int h)
{
    jpeg_compress_struct info{};
    jpeg_error_mgr error{};
    // The error handler has to be in place before the compressor is created, since creating it can
    // already report an error through it.
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(w);
    info.image_height = static_cast<JDIMENSION>(h);
    info.input_components = 1;
    info.in_color_space = JCS_GRAYSCALE;
    // The defaults depend on the input colour space, so they are set after the size, component
    // count and colour space have been filled in and before compression starts.
    jpeg_set_defaults(&info);
    jpeg_start_compress(&info, TRUE);
    std::vector<JSAMPLE> row(static_cast<size_t>(w), 128);
    while (info.next_scanline < info.image_height)
    {
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    // The buffer and its size are final only after compression has finished. The library allocates
    // the buffer for the memory destination, but destroying the compressor does not release it, so
    // the bytes are copied out and the buffer is then freed here.
    wadgen::Bytes out(size);
    std::memcpy(out.data(), buffer, size);
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return out;
}

using runner::test::Real;

// Gives each test a save area in a temporary folder, an empty sprite table and the registered
// sprite built-ins. The runner keeps this state in globals, so whatever SetUp changes has to be
// put back in TearDown or it would leak into the next test in the same process. Because the table
// starts empty, tests may count on the first sprite getting index 0.
class RunTimeSprites : public testing::Test
{
protected:
    void SetUp() override
    {
        // An unset variable is remembered as an empty string, since building a string from a null
        // pointer is not allowed. TearDown reads the empty string as unset and removes the
        // variable again.
        savedXdg = std::getenv("XDG_DATA_HOME") != nullptr ? std::getenv("XDG_DATA_HOME") : "";
        setenv("XDG_DATA_HOME", folder.str().c_str(), 1);
        GameData().header.gameName = "spritetest";
        GameData().header.version2 = true;
        GameData_FillServices();
        ClearSavePrePend();
        // The path is asked for only after the data folder variable and the game name are set and
        // the earlier path is cleared. Asked for sooner, it could still point at the save area of
        // the previous setting.
        saveArea = GetSavePrePend();
        // Write opens its files without making folders, so the save area has to exist before a
        // test puts its first image there.
        std::filesystem::create_directories(saveArea);
        Sprite_Init();
        RegisterSpriteResourceFunctions();
        // The error flags are globals too. Clearing them keeps an error raised by an earlier test
        // from influencing the built-in calls of this one.
        g_errorSuppressed = false;
        g_errorPending = false;
    }
    void TearDown() override
    {
        FreeBuiltinFunctions();
        Sprite_Init();
        TexturePage_ClearAll();
        GR_Texture_FreeAll();
        ClearSavePrePend();
        GameData().header = GameHeaderValues{};
        if (savedXdg.empty())
        {
            unsetenv("XDG_DATA_HOME");
        }
        else
        {
            setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
        }
    }

    void Write(const std::string& name, const wadgen::Bytes& bytes)
    {
        // The name is joined to the save area by plain concatenation, so the path has to end in a
        // separator already. Binary mode keeps the bytes as they are, and an existing file is
        // replaced, which the size test uses by writing the same name in every round. The stream
        // is closed on return, so the next built-in call sees the whole file.
        std::ofstream out(saveArea + name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    }

    // Calls the built-in; its result as a number (-1000 when not a number), the error in error.
    double Call(const char* name, std::vector<RValue> args)
    {
        // The error member is overwritten by every call, so a test has to look at it before it
        // makes the next one.
        RValue result = runner::test::CallBuiltin(name, args, &error);
        for (RValue& arg : args)
        {
            // The argument list belongs to this call, including the strings made by Text, so the
            // values are released here once the built-in has returned. Callers must not free what
            // they passed.
            FreeValue(&arg);
        }
        // The number is taken before the result is released. The stand-alone value -1000 keeps a
        // result of another kind apart from -1, which many of these built-ins give as their
        // ordinary answer for a failure.
        const double number = GetValueKind(&result) == kKindReal ? result.real : -1000;
        FreeValue(&result);
        return number;
    }

    RValue Text(const char* text)
    {
        // The returned string value is owned by the caller. Handing it to Call passes on the duty
        // to free it.
        RValue v{};
        SetStringValue(&v, text);
        return v;
    }

    entrytest::TempFolder folder;
    std::string savedXdg;
    std::string saveArea;
    std::string error;
};

}  // namespace

TEST_F(RunTimeSprites, ImageFilesAreCutIntoStripsOfFrames)
{
    Write("strip.png", wadgen::makePngImage(96, 32, Image(96, 32)));
    Write("strip.gif", MakeGif(96, 32));
    Write("strip.jpg", MakeJpeg(96, 32));
    struct Case
    {
        const char* file;
        double frames;
        int32_t count;
        int32_t width;
    };
    // The frame width is the file width divided by the frame count, rounded down: 96 / 3 gives 32,
    // and 96 / 5 gives 19 with one column left over. A count of 0 is taken as 1, so the whole 96
    // columns become a single frame. The order of the rows matters, because the checks after the
    // loop fetch the sprites by their index 0 to 4.
    const Case cases[] = {
        {"strip.png", 3, 3, 32}, {"strip.png", 0, 1, 96}, {"strip.png", 5, 5, 19},
        {"strip.gif", 3, 3, 32}, {"strip.jpg", 3, 3, 32},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.file << " " << c.frames);
        // file, frames, transparent off, smooth off, origin (4, 5)
        const double index =
            Call("sprite_add", {Text(c.file), Real(c.frames), Real(0), Real(0), Real(4), Real(5)});
        ASSERT_EQ(error, "");
        // This stops the test on a refusal, so that -1 is not used to look up a sprite and then
        // dereferenced.
        ASSERT_GE(index, 0);
        const CSprite* s = Sprite_Get(static_cast<int32_t>(index));
        EXPECT_EQ(s->frameCount, c.count);
        EXPECT_EQ(s->width, c.width);
        EXPECT_EQ(s->height, 32);
        EXPECT_EQ(s->originX, 4);
        EXPECT_EQ(s->frameBitmaps.size(), static_cast<size_t>(c.count));
        EXPECT_EQ(Sprite_GetName(static_cast<int32_t>(index)),
                  "__newsprite" + std::to_string(static_cast<int>(index)));
    }
    // Frame 1 of the PNG strip starts at column 32 of the file; the last column of a five-way
    // cut is not used.
    const CSprite* png = Sprite_Get(0);
    // A pixel value holds alpha, blue, green and red from the highest byte to the lowest. Column
    // 32 of row 3 has red 32 (0x20), green 3, blue 7 and alpha 255, which gives 0xFF070320.
    EXPECT_EQ(png->frameBitmaps[1].At(0, 3), 0xFF070320u);
    // The GIF's transparent index gives alpha 0 exactly where the raster byte is 5.
    const CSprite* gif = Sprite_Get(3);
    EXPECT_EQ(gif->frameBitmaps[0].Alpha(5, 0), 0u);
    EXPECT_EQ(gif->frameBitmaps[0].Alpha(4, 0), 255u);
    // Raster byte 4 selects the map colour (4 * 30, 200 - 4 * 20, 9), which is (120, 120, 9). With
    // blue in the higher byte and red in the lowest, that reads 0x097878.
    EXPECT_EQ(gif->frameBitmaps[0].At(4, 0) & 0xFFFFFFu, 0x097878u);
    // The JPEG is its grey.
    EXPECT_NEAR(double(Sprite_Get(4)->frameBitmaps[2].At(10, 10) & 0xFF), 128, 2);
}

TEST_F(RunTimeSprites, MissingAndRefusedFilesGiveMinusOneAndTheSlotIsReused)
{
    Write("ok.png", wadgen::makePngImage(4, 4, Image(4, 4)));
    // Forty equal bytes do not begin with a PNG signature, so this file exists and can be read but
    // does not decode. It covers a different refusal from the missing file.
    Write("junk.png", wadgen::Bytes(40, std::byte{7}));
    const double first =
        Call("sprite_add", {Text("ok.png"), Real(1), Real(0), Real(0), Real(0), Real(0)});
    ASSERT_EQ(first, 0);
    for (const char* name :
         {"missing.png", "junk.png", "../ok.png", "/etc/passwd", "HTTP://example.com/a.png"})
    {
        SCOPED_TRACE(name);
        EXPECT_EQ(Call("sprite_add", {Text(name), Real(1), Real(0), Real(0), Real(0), Real(0)}),
                  -1);
        // A refused load must not leave an entry behind. The length stays 1 after every name in
        // the list, and the next good file therefore gets index 1 rather than a higher one. The
        // upper-case address is refused at once as well, unlike the addresses in the download
        // test, which receive an index before their data arrives.
        EXPECT_EQ(Sprite_TableLength(), 1);
    }
    EXPECT_EQ(Call("sprite_add", {Text("ok.png"), Real(1), Real(0), Real(0), Real(0), Real(0)}), 1);
    // Folders may be named with either separator.
    std::filesystem::create_directories(saveArea + "sub");
    Write("sub/ok.png", wadgen::makePngImage(2, 2, Image(2, 2)));
    EXPECT_EQ(
        Call("sprite_add", {Text("sub\\ok.png"), Real(1), Real(0), Real(0), Real(0), Real(0)}), 2);
}

TEST_F(RunTimeSprites, ImagesLargerThanTheLargestSideAreRefusedWithTheirSize)
{
    struct Case
    {
        int width, height;
        bool loads;
    };
    // The limit is tested at its edge: 16384 is the largest side that loads and 16385 the first
    // that does not. Width and height are each exceeded alone, with the other side at 1, so a
    // check of just one side or of the pixel total would not pass.
    for (const Case c : {Case{16384, 1, true}, Case{16385, 1, false}, Case{1, 16385, false}})
    {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        Write("wide.png", wadgen::makePngImage(c.width, c.height, Image(c.width, c.height)));
        // The length is taken anew in each round because the image that loads stays in the table.
        // A refusal has to leave this count unchanged.
        const int before = Sprite_TableLength();
        testing::internal::CaptureStdout();
        const double index =
            Call("sprite_add", {Text("wide.png"), Real(1), Real(0), Real(0), Real(0), Real(0)});
        const std::string printed = testing::internal::GetCapturedStdout();
        const std::string refusal = "Image of " + std::to_string(c.width) + " x " +
                                    std::to_string(c.height) +
                                    " pixels refused: an image may be at most 16384 pixels on a "
                                    "side\n";
        if (c.loads)
        {
            ASSERT_GE(index, 0);
            EXPECT_EQ(Sprite_Get(static_cast<int32_t>(index))->width, c.width);
            EXPECT_EQ(printed.find("refused"), std::string::npos) << printed;
        }
        else
        {
            EXPECT_EQ(index, -1);
            EXPECT_EQ(Sprite_TableLength(), before);
            EXPECT_NE(printed.find(refusal), std::string::npos) << printed;
        }
    }
}

// A PNG whose header says 16384 x 16384 pixels of 8-bit RGBA over the image data of one row, as
// these lines of python write it:
//
//     import struct, zlib
//     def chunk(kind, data):
//         crc = zlib.crc32(kind + data)
//         return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', crc)
//     header = struct.pack('>IIBBBBB', 16384, 16384, 8, 6, 0, 0, 0)
//     row = zlib.compress(bytes(1 + 16384 * 4))
//     png = (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', header) + chunk(b'IDAT', row)
//            + chunk(b'IEND', b''))
const uint8_t kLyingPng[] = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52,
    0x00, 0x00, 0x40, 0x00, 0x00, 0x00, 0x40, 0x00, 0x08, 0x06, 0x00, 0x00, 0x00, 0xa9, 0xc8, 0x10,
    0x84, 0x00, 0x00, 0x00, 0x55, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0xed, 0xc1, 0x01, 0x01, 0x00,
    0x00, 0x00, 0x82, 0x20, 0xff, 0xaf, 0xae, 0x21, 0x40, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xc0, 0x0d, 0x00, 0x10, 0x00, 0x01, 0x39, 0x7a,
    0x26, 0xed, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

// What an image costs is bounded by what its data can hold, not by what its header says: the
// lying PNG is refused before its pixels are made. The peak of the process's memory over the
// load, as a share of the pixels the header states (1 GiB), is next to nothing.
TEST_F(RunTimeSprites, AnImageWhoseHeaderLiesCostsWhatItsDataCanHold)
{
    // The array is turned into a byte string from a pair of pointers, its start and one past its
    // end. The size comes from the array itself, so the zero bytes inside do not cut it short.
    Write("liar.png",
          wadgen::Bytes(reinterpret_cast<const std::byte*>(kLyingPng),
                        reinterpret_cast<const std::byte*>(kLyingPng) + sizeof kLyingPng));
    // 16384 * 16384 * 4 is 1073741824 bytes. The factors are doubles because the product would
    // already be close to the range of a 32-bit integer at 268435456 pixels and exceed it with the
    // four bytes each.
    const double stated = 16384.0 * 16384.0 * 4.0;
    // The peak is reset before the load, since otherwise a larger use of memory by an earlier test
    // in this process would be counted here. The resident size is then read as the baseline that
    // the peak is measured from.
    ASSERT_TRUE(testmemory::ResetPeak());
    const auto before = static_cast<double>(testmemory::ResidentBytes());
    testing::internal::CaptureStdout();
    const double index =
        Call("sprite_add", {Text("liar.png"), Real(1), Real(0), Real(0), Real(0), Real(0)});
    const std::string printed = testing::internal::GetCapturedStdout();
    const double peakOverStated = (static_cast<double>(testmemory::PeakBytes()) - before) / stated;
    EXPECT_EQ(index, -1);
    EXPECT_NE(printed.find("16384 x 16384 pixels, more than its"), std::string::npos) << printed;
    // One hundredth of the stated size is about 10.7 million bytes. That leaves room for ordinary
    // allocations during the call, while making even a small part of the stated pixels would
    // exceed it.
    EXPECT_LT(peakOverStated, 0.01);
}

TEST_F(RunTimeSprites, TransparentStripsLoseTheirBackgroundAndGetBoxesAndMasks)
{
    // The bottom-left pixel's colour is the background: a 4 x 4 image with one solid 2 x 1 bar.
    std::vector<uint8_t> rgba;
    for (int y = 0; y < 4; ++y)
    {
        for (int x = 0; x < 4; ++x)
        {
            const bool bar = y == 1 && (x == 1 || x == 2);
            // Every pixel is written opaque, so an alpha of 0 found after loading can only come
            // from the removal of the background. The bottom-left pixel is black, and the bar with
            // red 200 differs from it and stays.
            rgba.insert(rgba.end(), {uint8_t(bar ? 200 : 0), 0, 0, 255});
        }
    }
    Write("bar.png", wadgen::makePngImage(4, 4, rgba));
    // The long form: precise and transparent on.
    const double index = Call("sprite_add", {Text("bar.png"), Real(1), Real(1), Real(1), Real(0),
                                             Real(0), Real(0), Real(0)});
    ASSERT_GE(index, 0);
    const CSprite* s = Sprite_Get(static_cast<int32_t>(index));
    EXPECT_EQ(s->frameBitmaps[0].Alpha(0, 0), 0u);
    EXPECT_EQ(s->frameBitmaps[0].Alpha(1, 1), 255u);
    // The edges of the box are inclusive. The bar covers columns 1 and 2 of row 1, so left is 1,
    // right is 2, and top and bottom are both 1.
    EXPECT_EQ((std::vector<float>{s->bboxLeft, s->bboxTop, s->bboxRight, s->bboxBottom}),
              (std::vector<float>{1, 1, 2, 1}));
    ASSERT_EQ(s->masks.size(), 1u);
    // The mask is read row by row with one entry for each pixel, at y * 4 + x. Entry 6 is pixel
    // (2, 1) on the bar and is set, while entry 10 is pixel (2, 2) just below it and is clear.
    EXPECT_EQ(s->masks[0][1 * 4 + 2], 1);
    EXPECT_EQ(s->masks[0][2 * 4 + 2], 0);
    EXPECT_EQ(Call("sprite_get_bbox_right", {Real(index)}), 2);
}

TEST_F(RunTimeSprites, MergeAndAlphaFromSpriteWorkOnRunTimeFrames)
{
    Write("big.png", wadgen::makePngImage(64, 32, Image(64, 32)));
    Write("small.png", wadgen::makePngImage(32, 16, Image(32, 16)));
    const double big =
        Call("sprite_add", {Text("big.png"), Real(2), Real(0), Real(0), Real(0), Real(0)});
    const double small =
        Call("sprite_add", {Text("small.png"), Real(2), Real(0), Real(0), Real(0), Real(0)});
    // The frames of the second sprite are appended to those of the first: 2 + 2 gives 4, so frames
    // 2 and 3 come from the small image. They take the size of the destination's frames, which are
    // 64 / 2 = 32 pixels wide and 32 high.
    Call("sprite_merge", {Real(big), Real(small)});
    ASSERT_EQ(error, "");
    const CSprite* merged = Sprite_Get(static_cast<int32_t>(big));
    ASSERT_EQ(merged->frameCount, 4);
    // The 16 x 16 frames were resized to 32 x 32: pixel (2, 2) is the small frame's (1, 1).
    EXPECT_EQ(merged->frameBitmaps[2].width, 32);
    EXPECT_EQ(merged->frameBitmaps[2].At(2, 2), merged->frameBitmaps[2].At(3, 3));
    // Doubling the size maps x and y 2 and 3 back to 1, so both pixels compared above come from
    // the same source pixel. Its low 16 bits are green 1 over red 1, which is 0x0101.
    EXPECT_EQ(merged->frameBitmaps[2].At(2, 2) & 0xFFFF, 0x0101u);

    // Three frames take their alpha from a two-frame source: frame 2 from source frame 0.
    Write("three.png", wadgen::makePngImage(6, 2, Image(6, 2)));
    std::vector<uint8_t> shades;
    for (int i = 0; i < 4; ++i)
    {
        // The strip is 4 x 1 and is cut into two frames of 2 x 1, so the first two pixels make up
        // frame 0 and the last two frame 1.
        const uint8_t grey = i < 2 ? 30 : 90;  // frame 0 grey 30, frame 1 grey 90
        shades.insert(shades.end(), {grey, grey, grey, 255});
    }
    Write("two.png", wadgen::makePngImage(4, 1, shades));
    const double three =
        Call("sprite_add", {Text("three.png"), Real(3), Real(0), Real(0), Real(0), Real(0)});
    const double two =
        Call("sprite_add", {Text("two.png"), Real(2), Real(0), Real(0), Real(0), Real(0)});
    Call("sprite_set_alpha_from_sprite", {Real(three), Real(two)});
    ASSERT_EQ(error, "");
    const CSprite* t = Sprite_Get(static_cast<int32_t>(three));
    EXPECT_EQ(t->frameBitmaps[0].Alpha(0, 0), 30u);
    EXPECT_EQ(t->frameBitmaps[1].Alpha(0, 0), 90u);
    // The source frame is chosen by the remainder of the frame number: 2 % 2 is 0, so the grey 30
    // of the first source frame comes back as alpha. Since the source is opaque throughout, 30 and
    // 90 show that the alpha is taken from its colour.
    EXPECT_EQ(t->frameBitmaps[2].Alpha(0, 0), 30u);
    EXPECT_EQ(t->frameBitmaps[2].Alpha(0, 1), 255u);  // outside the source's single row
}

TEST_F(RunTimeSprites, SavedFramesAndStripsReadBackAsTheirPixels)
{
    Write("pair.png", wadgen::makePngImage(8, 3, Image(8, 3)));
    const double index =
        Call("sprite_add", {Text("pair.png"), Real(2), Real(0), Real(0), Real(0), Real(0)});
    // Nothing in the test creates the folder named here, so reading the frame back also shows that
    // saving makes the folders a name needs.
    Call("sprite_save", {Real(index), Real(1), Text("out/frame.png")});
    ASSERT_EQ(error, "");
    Call("sprite_save_strip", {Real(index), Text("strip.png")});
    auto read = [&](const std::string& name) {
        std::ifstream in(saveArea + name, std::ios::binary);
        // The extra parentheses around the first iterator are needed. Without them the line would
        // be read as the declaration of a function instead of a vector filled from the stream.
        std::vector<char> chars((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
        wadgen::Bytes bytes(chars.size());
        std::memcpy(bytes.data(), chars.data(), chars.size());
        return PNG_Decode(bytes);
    };
    auto frame = read("out/frame.png");
    ASSERT_TRUE(frame.ok());
    EXPECT_EQ(frame->width, 4);
    EXPECT_EQ(frame->height, 3);
    EXPECT_EQ(frame->pixels, [] {
        std::vector<uint8_t> want;
        const auto all = Image(8, 3);
        for (int y = 0; y < 3; ++y)
        {
            // Frame 1 is the right half of the 8 x 3 image, columns 4 to 7 of every row. For row 1
            // the copied bytes run from (8 + 4) * 4 = 48 up to, but not including, (8 + 8) * 4 =
            // 64.
            want.insert(want.end(), all.begin() + (y * 8 + 4) * 4, all.begin() + (y * 8 + 8) * 4);
        }
        return want;
    }());
    auto strip = read("strip.png");
    ASSERT_TRUE(strip.ok());
    // The two frames are set side by side without a gap, so the saved strip has to equal the image
    // they were cut from.
    EXPECT_EQ(strip->pixels, Image(8, 3));

    // A data-file sprite has no frame bitmaps: nothing is written.
    ::test::SpriteTable table;
    // The sprite table starts afresh here, so the index of the sprite used above must not be used
    // any more.
    Sprite_Init();
    const int32_t loaded = table.Add(::test::RectSprite(4, 4));
    testing::internal::CaptureStdout();
    Call("sprite_save_strip", {Real(loaded), Text("none.png")});
    Call("sprite_save", {Real(loaded), Real(0), Text("none.png")});
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_NE(printed.find("sprite_save_strip() failed - Missing bitmap data\n"),
              std::string::npos);
    EXPECT_NE(printed.find("sprite_save() failed - no bitmap data available\n"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(saveArea + "none.png"));
    // Names that leave the save area write nothing.
    Write("pair.png", wadgen::makePngImage(8, 3, Image(8, 3)));
    const double again =
        Call("sprite_add", {Text("pair.png"), Real(2), Real(0), Real(0), Real(0), Real(0)});
    Call("sprite_save", {Real(again), Real(0), Text("../escaped.png")});
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "escaped.png"));
}

TEST_F(RunTimeSprites, QueriesAndChangesOfTheRecord)
{
    ::test::SpriteTable table;
    Sprite_Init();
    wadgen::SpriteData d = ::test::RectSprite(12, 10, 3, 4, 0, 2);
    // The four edges differ from each other and from the full area of the 12 x 10 sprite. A query
    // that returned the wrong edge, or the whole frame, would therefore give a wrong number.
    d.bboxLeft = 1;
    d.bboxTop = 2;
    d.bboxRight = 9;
    d.bboxBottom = 8;
    const int32_t s = table.Add(d);
    struct Row
    {
        const char* name;
        double sprite;
        double value;
    };
    // The rows with -1 and 99 ask for sprites that are not in the table. The existence query
    // answers those with 0, while the other queries answer -1. A sprite that sets no speed of its
    // own reports 30 with type 0.
    const Row rows[] = {
        {"sprite_exists", double(s), 1},
        {"sprite_exists", -1, 0},
        {"sprite_get_number", double(s), 2},
        {"sprite_get_width", double(s), 12},
        {"sprite_get_height", double(s), 10},
        {"sprite_get_xoffset", double(s), 3},
        {"sprite_get_yoffset", double(s), 4},
        {"sprite_get_bbox_mode", double(s), 0},
        {"sprite_get_bbox_left", double(s), 1},
        {"sprite_get_bbox_top", double(s), 2},
        {"sprite_get_bbox_right", double(s), 9},
        {"sprite_get_bbox_bottom", double(s), 8},
        {"sprite_get_width", -1, -1},
        {"sprite_get_bbox_left", 99, -1},
        {"sprite_get_speed", double(s), 30},
        {"sprite_get_speed_type", double(s), 0},
    };
    for (const Row& r : rows)
    {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(Call(r.name, {Real(r.sprite)}), r.value);
    }
    Call("sprite_set_offset", {Real(s), Real(6), Real(5)});
    EXPECT_EQ(Call("sprite_get_xoffset", {Real(s)}), 6);
    Call("sprite_set_bbox_mode", {Real(s), Real(kBBoxManual)});
    Call("sprite_set_bbox", {Real(s), Real(-2), Real(0), Real(40), Real(3)});
    // The right edge of 40 lies well outside the 12 pixels of the sprite and is still reported as
    // given, so a box set by hand is not clamped to the frame.
    EXPECT_EQ(Call("sprite_get_bbox_right", {Real(s)}), 40);
    Call("sprite_set_speed", {Real(s), Real(12.5), Real(1)});
    EXPECT_EQ(Call("sprite_get_speed", {Real(s)}), 12.5);
    EXPECT_EQ(Call("sprite_get_speed_type", {Real(s)}), 1);
    EXPECT_EQ(Call("sprite_delete", {Real(s)}), 1);
    // The second delete finds nothing and gives -1. The index stays without a sprite, and the
    // queries that follow treat it like one that was never added.
    EXPECT_EQ(Call("sprite_delete", {Real(s)}), -1);
    EXPECT_EQ(Call("sprite_get_width", {Real(s)}), -1);
    testing::internal::CaptureStdout();
    EXPECT_EQ(Call("sprite_get_speed", {Real(s)}), -1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Sprite id 0 not found\n");
    // The replace built-in takes 7 or 9 arguments; any other count changes nothing.
    const int32_t other = table.Add(::test::RectSprite(2, 2));
    EXPECT_EQ(Call("sprite_replace", {Real(other), Text("x.png"), Real(1), Real(0), Real(0),
                                      Real(0), Real(0), Real(0)}),
              -1);
    EXPECT_EQ(Sprite_Get(other)->width, 2);
    // A surface that does not exist still gives a new, empty sprite.
    const double made =
        Call("sprite_create_from_surface",
             {Real(3), Real(0), Real(0), Real(4), Real(4), Real(0), Real(0), Real(0), Real(0)});
    EXPECT_GE(made, 0);
    // The new sprite has a valid index but no frames, so a caller has to ask for the frame count
    // to learn that nothing was copied.
    EXPECT_EQ(Call("sprite_get_number", {Real(made)}), 0);
}

TEST_F(RunTimeSprites, RefusalsNameTheBuiltInAndTheKind)
{
    ::test::SpriteTable table;
    Sprite_Init();
    const int32_t bitmap = table.Add(::test::RectSprite(4, 4));
    wadgen::SpriteData v = ::test::RectSprite(4, 4);
    // The next two records differ from the bitmap sprite by their kind, which decides the refusals
    // below. The extended version is set along with the kind, and the vector record also carries
    // shapes that describe a solid 4 x 4 rectangle.
    v.extendedVersion = 1;
    v.kind = kSpriteKindVector;
    v.vectorShapes = wadgen::vectorShapeWriter(wadgen::solidRectangleShapes(0xFF00FF00, 4, 4));
    const int32_t vector = table.Add(v);
    wadgen::SpriteData k = ::test::RectSprite(4, 4);
    k.extendedVersion = 1;
    k.kind = kSpriteKindSkeleton;
    const int32_t skeleton = table.Add(k);
    struct Case
    {
        const char* name;
        std::vector<double> args;
        const char* error;
    };
    // The expected texts also fix the order of the checks. Merging a skeleton or a missing sprite
    // into the data-file bitmap reports the kind or the missing sprite, although that destination
    // would be refused for not being duplicated as well. Saving the vector sprite reports its kind
    // even though the file name here is the number 0.
    const Case cases[] = {
        {"sprite_assign", {99, double(bitmap)}, "Cannot assign to or from non-existing sprite"},
        {"sprite_assign",
         {double(vector), double(bitmap)},
         "sprite_assign: not supported for vector sprites - destination sprite is a vector sprite"},
        {"sprite_assign",
         {double(bitmap), double(vector)},
         "sprite_assign: not supported for vector sprites - source sprite is a vector sprite"},
        {"sprite_assign",
         {double(skeleton), double(bitmap)},
         "sprite_assign: not supported for skeleton based sprites - destination sprite is a "
         "skeleton sprite"},
        {"sprite_merge",
         {double(bitmap), double(skeleton)},
         "sprite_merge: not supported for skeleton based sprites - source sprite is a skeleton "
         "sprite"},
        {"sprite_merge", {double(bitmap), -4}, "Cannot merge to or from non-existing sprite"},
        {"sprite_merge",
         {double(bitmap), double(bitmap)},
         "sprite_merge() requires the destination sprite to have been duplicated"},
        {"sprite_duplicate",
         {double(vector)},
         "sprite_duplicate: not supported for vector sprites"},
        {"sprite_duplicate",
         {double(skeleton)},
         "sprite_duplicate: not supported for skeleton based sprites"},
        {"sprite_save", {double(vector), 0, 0}, "sprite_save: not supported for vector sprites"},
        {"sprite_set_alpha_from_sprite",
         {double(bitmap), double(bitmap)},
         "sprite_set_alpha_from_sprite() requires the destination sprite to have been "
         "duplicated"},
        {"sprite_set_alpha_from_sprite",
         {double(vector), double(bitmap)},
         "sprite_set_alpha_from_sprite: not supported with vector sprites - sprite to change is "
         "a vector sprite"},
        {"sprite_add_from_surface",
         {double(bitmap), 0, 0, 0, 1, 1, 0, 0},
         "sprite_add_from_surface() requires the destination sprite to have been duplicated"},
        {"sprite_add_from_surface",
         {double(vector), 0, 0, 0, 1, 1, 0, 0},
         "sprite_add_from_surface: not supported with vector sprites"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.error);
        std::vector<RValue> args;
        for (double a : c.args)
        {
            args.push_back(Real(a));
        }
        // The vector is passed by value and Call releases its copy. The arguments are all plain
        // numbers, so the copy left here owns nothing.
        Call(c.name, args);
        EXPECT_EQ(error, c.error);
    }
}

TEST_F(RunTimeSprites, NineSliceObjectsAttachDetachAndValidateTheirProperties)
{
    ::test::SpriteTable table;
    Sprite_Init();
    const int32_t s = table.Add(::test::RectSprite(32, 32));
    auto object = [&](std::vector<RValue> args) {
        RValue result = runner::test::CallBuiltin("sprite_get_nineslice", std::move(args), &error);
        return GetValueKind(&result) == kKindObject ? result.obj : nullptr;
    };
    VKObjectBase* first = object({Real(s)});
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->objectKind, kObjectKindNineSlice);
    EXPECT_STREQ(first->className, "NineSlice");
    // The first query creates the object and attaches it to the sprite, and a later one returns
    // that same object. Comparing the pointers shows that no second one is made.
    EXPECT_EQ(object({Real(s)}), first);
    EXPECT_EQ(Sprite_Get(s)->nineSlice, first);
    object({});
    EXPECT_EQ(error,
              "Invalid number of arguments to sprite_get_nineslice() - should be 1 argument");

    // Detach with -1; any other number prints the invalid-argument line.
    EXPECT_EQ(Call("sprite_set_nineslice", {Real(s), Real(-1)}), -1);
    EXPECT_EQ(Sprite_Get(s)->nineSlice, nullptr);
    testing::internal::CaptureStdout();
    Call("sprite_set_nineslice", {Real(s), Real(3)});
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Invalid second argument passed to sprite_set_nineslice() - should be a nineslice "
              "object\n");
    // The built-in is called directly because the object itself is needed. Call would reduce the
    // result to a number and release it.
    RValue made = runner::test::CallBuiltin("sprite_nineslice_create", {}, &error);
    ASSERT_EQ(GetValueKind(&made), kKindObject);
    Call("sprite_set_nineslice", {Real(s), made});
    EXPECT_EQ(Sprite_Get(s)->nineSlice, made.obj);
    Call("sprite_set_nineslice", {Real(s)});
    EXPECT_EQ(error,
              "Invalid number of arguments passed to sprite_set_nineslice() - should be 2 "
              "arguments");

    // The properties through their accessors, as compiled code reads and writes them.
    auto* settings = static_cast<CNineSliceData*>(made.obj);
    // The class prototype holds the accessor of each property.
    auto slot = [&](const char* name) { return settings->prototype->FindPropertyByName(name); };
    auto write = [&](const char* name, const RValue& value, int32_t index) {
        // The error of each write replaces the previous one, so it has to be checked right after
        // the write. Passing kNoArrayIndex addresses the property as a whole, and any other index
        // addresses one of its elements.
        error = runner::test::ErrorOf([&] { AssignToSlot(slot(name), &value, settings, index); });
    };
    auto read = [&](const char* name, int32_t index) {
        RValue out{};
        error = runner::test::ErrorOf(
            [&] { GetValueAtIndex(&out, slot(name), settings, index, false, false); });
        return out;
    };
    // The flag is cleared by hand so that the next two writes show which of them sets it: enabled
    // leaves it alone, and left marks the cached geometry for rebuilding.
    settings->geometry.dirty = false;
    write("enabled", Real(1), kNoArrayIndex);
    EXPECT_TRUE(settings->enabled);
    EXPECT_FALSE(settings->geometry.dirty) << "enabled does not touch the cache";
    write("left", Real(8), kNoArrayIndex);
    EXPECT_EQ(settings->left, 8);
    EXPECT_TRUE(settings->geometry.dirty);
    EXPECT_EQ(read("left", kNoArrayIndex).real, 8);
    read("left", 0);
    EXPECT_EQ(error, "trying to index a property which is not an array");

    // tilemode as a whole array, with a bad mode replaced by stretch.
    RValue modes{};
    RefDynamicArrayOfRValue* array = NewArrayResult(&modes);
    array->Grow(5);
    const double values[] = {0, 1, 2, 3, 7};
    for (int i = 0; i < 5; ++i)
    {
        // The first four values are accepted modes and 7 is not. The bad one is replaced by 0 with
        // a printed line, and the other four are stored as they are, so one bad entry does not
        // reject the array.
        array->ElementAt(i)->real = values[i];
    }
    testing::internal::CaptureStdout();
    write("tilemode", modes, kNoArrayIndex);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Invalid mode (7) passed to tilemode property in nineslice, defaulting to stretch "
              "mode\n");
    EXPECT_EQ((std::vector<int>(settings->tileModes, settings->tileModes + 5)),
              (std::vector<int>{0, 1, 2, 3, 0}));
    RValue all = read("tilemode", kNoArrayIndex);
    EXPECT_EQ(runner::test::ArrayOf(all), (std::vector<double>{0, 1, 2, 3, 0}));
    EXPECT_EQ(read("tilemode", 2).real, 2);
    read("tilemode", 5);
    // The valid indices are 0 to 4, so 5 is the first one past the end.
    EXPECT_EQ(error, "trying to access index 5 from an array with 5 elements");
    write("tilemode", Real(9), 4);
    EXPECT_EQ(settings->tileModes[4], 9) << "an indexed write is stored unchecked";
    RValue pair{};
    NewArrayResult(&pair)->Grow(2);
    write("tilemode", pair, kNoArrayIndex);
    EXPECT_EQ(error, "Array passed to tilemode property is too small - should have 5 elements");
    // A refused array leaves the stored modes alone: element 4 still holds the 9 written before
    // it.
    EXPECT_EQ(settings->tileModes[4], 9);
    FreeValue(&pair);
    FreeValue(&modes);
    FreeValue(&all);
}

namespace
{

// These lists are globals because the event hook is a plain function and cannot carry a pointer to
// the test. The test empties them before it installs the hook. There is one map of numbers for
// each image event, in order of arrival, while file names go to the second list.
std::vector<std::map<std::string, double>> g_downloads;
std::vector<std::string> g_downloadNames;

// Copies the numbers and the file name of the map of each asynchronous image event.
void RecordDownload(int32_t, int32_t number)
{
    // Progress reports of transfers under way come as other events.
    if (number != kSpriteDownloadEvent)
    {
        return;
    }
    std::map<std::string, double> numbers;
    // The values are copied during the event because the map is found through the id current at
    // that moment. If there is no map, an entry with just the event number is still added, so the
    // later lookup of its id fails the test rather than passing unnoticed.
    if (const CDS_Map* map = DS_MapGet(g_asyncLoadMapId))
    {
        for (const DSMapEntry* e = map->FindFirst(); e != nullptr; e = map->FindNext(&e->key))
        {
            const std::string key = GetValueString(&e->key);
            if (GetValueKind(&e->value) == kKindString)
            {
                g_downloadNames.push_back(GetValueString(&e->value));
            }
            else
            {
                numbers[key] = e->value.real;
            }
        }
    }
    numbers["event"] = number;
    g_downloads.push_back(numbers);
}

}  // namespace

TEST_F(RunTimeSprites, DownloadedImagesArriveWithTheImageEvent)
{
    httptest::LoopbackServer server;
    const wadgen::Bytes png = wadgen::makePngImage(96, 32, Image(96, 32));
    // The length is given explicitly because a PNG contains zero bytes, at which a string built
    // from the pointer alone would end.
    const std::string body(reinterpret_cast<const char*>(png.data()), png.size());
    server.Route("/strip.png", "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) +
                                   "\r\nConnection: close\r\n\r\n" + body);
    server.Route("/gone.png",
                 "HTTP/1.1 404 Not Found\r\nContent-Length: 4\r\nConnection: close\r\n\r\nnope");
    // This transfer succeeds, but its four bytes are not an image. It separates a failure to
    // decode, with HTTP status 200, from a failure of the request, with 404.
    server.Route("/junk.png",
                 "HTTP/1.1 200 OK\r\nContent-Length: 4\r\nConnection: close\r\n\r\njunk");
    g_downloads.clear();
    g_downloadNames.clear();
    g_eventPassHooks.sequenceRoomEvent = &RecordDownload;
    const double strip = Call("sprite_add", {Text(server.Url("/strip.png").c_str()), Real(3),
                                             Real(0), Real(0), Real(0), Real(0)});
    const double gone = Call("sprite_add", {Text(server.Url("/gone.png").c_str()), Real(1), Real(0),
                                            Real(0), Real(0), Real(0)});
    const double junk = Call("sprite_add", {Text(server.Url("/junk.png").c_str()), Real(1), Real(0),
                                            Real(0), Real(0), Real(0)});
    // The indices come at once; the frames later.
    EXPECT_EQ(strip, 0);
    EXPECT_EQ(gone, 1);
    EXPECT_EQ(junk, 2);
    // No frames exist yet because the requests have only been started. A game may hold the index
    // from here on but has to wait for the event before it draws.
    EXPECT_EQ(Sprite_Get(0)->frameCount, 0);
    // A replacement from an address answers false at once.
    EXPECT_EQ(Call("sprite_replace", {Real(1), Text(server.Url("/gone.png").c_str()), Real(1),
                                      Real(0), Real(0), Real(0), Real(0)}),
              0);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Four events are expected: one for each of the three added sprites and one for the
    // replacement. The deadline of ten seconds keeps a lost event from hanging the run, and the
    // count checked below then reports it.
    while (g_downloads.size() < 4 && std::chrono::steady_clock::now() < until)
    {
        Async_Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // The hook and the requests are shut down before the first ASSERT, since a failing ASSERT
    // leaves the function at once and would let the hook stay installed for later tests.
    g_eventPassHooks = EventPassHooks{};
    Http_Shutdown();
    ASSERT_EQ(g_downloads.size(), 4u);
    std::map<double, std::map<std::string, double>> byId;
    for (const auto& d : g_downloads)
    {
        EXPECT_EQ(d.at("event"), 60);
        // The added sprite 1 and its replacement both report id 1, so the later event overwrites
        // the earlier one and four events leave three entries. Both were answered with 404, so it
        // does not matter which of them is kept.
        byId[d.at("id")] = d;
    }
    ASSERT_EQ(byId.size(), 3u);
    EXPECT_EQ(byId[0].at("http_status"), 200);
    EXPECT_EQ(byId[0].at("status"), 0);
    EXPECT_EQ(byId[1].at("http_status"), 404);
    EXPECT_EQ(byId[1].at("status"), -1);
    EXPECT_EQ(byId[2].at("http_status"), 200);
    EXPECT_EQ(byId[2].at("status"), -1);
    EXPECT_EQ(g_downloadNames.size(), 4u);
    EXPECT_EQ(Sprite_Get(0)->frameCount, 3);
    EXPECT_EQ(Sprite_Get(0)->width, 32);
    // A failed download keeps the index it was given, with no frames. The sprite is not removed
    // from the table.
    EXPECT_EQ(Sprite_Get(1)->frameCount, 0);
    EXPECT_EQ(Sprite_Get(2)->frameCount, 0);
}

}  // namespace sprite_run_time_test
