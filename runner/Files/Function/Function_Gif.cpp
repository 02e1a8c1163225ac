#include "Files/Function/Function_Gif.h"

#include "Files/Buffer/Buffer_Manager.h"
#include "Files/Buffer/IBuffer.h"
#include "Files/Code/BuiltinArgs.h"
#include "Files/Code/BuiltinFunction.h"
#include "Files/Code/FunctionResults.h"
#include "Files/Code/RuntimeError.h"
#include "Files/Function/GifQuantizer.h"
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Graphics/Surface.h"
#include "Files/Graphics_API/WinMetro/Viewport.h"
#include "Files/Run/GameData.h"

#include <gif_lib.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace runner
{

namespace
{

constexpr int kGifBufferSize = 16384;
constexpr int kGifBufferGrow = 1;
constexpr int kMinQuantisedPixels = 503;

// The open GIFs; a null entry is a free index.
std::vector<GifFileType*> g_gifs;

// giflib's output function: every block is appended to the GIF's buffer (its id is the user data).
int AppendToBuffer(GifFileType* gif, const GifByteType* bytes, int length)
{
    IBuffer* buffer = Buffer_Get(static_cast<int32_t>(reinterpret_cast<intptr_t>(gif->UserData)));
    if (buffer == nullptr || length < 0)
    {
        return 0;
    }
    return buffer->WriteArray(eBuffer_U8, bytes, length) == kBufferOk ? length : 0;
}

int BufferOf(const GifFileType* gif)
{
    return static_cast<int>(reinterpret_cast<intptr_t>(gif->UserData));
}

GifFileType* GifAt(int index)
{
    return index >= 0 && index < static_cast<int>(g_gifs.size())
               ? g_gifs[static_cast<size_t>(index)]
               : nullptr;
}

uint8_t ChannelOf(uint32_t pixel, int shift)
{
    return static_cast<uint8_t>(pixel >> shift);
}

ColorMapObject* FixedPaletteMap()
{
    GifColorType colours[256];
    for (int r = 0; r < 8; ++r)
    {
        for (int g = 0; g < 8; ++g)
        {
            for (int b = 0; b < 4; ++b)
            {
                GifColorType& c = colours[r * 32 + g * 4 + b];
                c.Red = static_cast<GifByteType>((r + 0.5) * 255 / 8);
                c.Green = static_cast<GifByteType>((g + 0.5) * 255 / 8);
                c.Blue = static_cast<GifByteType>((b + 0.5) * 255 / 4);
            }
        }
    }
    return GifMakeMapObject(256, colours);
}

void F_GifOpen(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    SetRealResult(result, -1);
    if (argc < 2)
    {
        ReportRuntimeError("gif_open: must specify dimensions for gif");
        return;
    }
    size_t index = 0;
    while (index < g_gifs.size() && g_gifs[index] != nullptr)
    {
        ++index;
    }
    if (index == g_gifs.size())
    {
        g_gifs.resize(g_gifs.empty() ? 1 : g_gifs.size() * 2, nullptr);
    }
    const int32_t buffer = Buffer_Create(kGifBufferSize, kGifBufferGrow, 1);
    int error = 0;
    GifFileType* gif =
        EGifOpen(reinterpret_cast<void*>(static_cast<intptr_t>(buffer)), &AppendToBuffer, &error);
    if (gif == nullptr)
    {
        Buffer_Free(buffer);
        return;
    }
    g_gifs[index] = gif;
    gif->SWidth = GetArgInt32(args, 0);
    gif->SHeight = GetArgInt32(args, 1);
    gif->SColorResolution = 8;
    gif->SBackGroundColor = 0;
    gif->SColorMap = FixedPaletteMap();
    if (argc > 2)
    {
        gif->SBackGroundColor = GifFixedPaletteIndex(GetArgUInt32(args, 2));
    }
    SetRealResult(result, static_cast<double>(index));
}

void F_GifAddSurface(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    SetRealResult(result, -1);
    GifFileType* gif = GifAt(GetArgInt32(args, 0));
    const int surface = GetArgInt32(args, 1);
    if (gif == nullptr || !Surface_Exists(surface))
    {
        return;
    }
    const int delay = GetArgInt32(args, 2);
    const int x = argc >= 5 ? GetArgInt32(args, 3) : 0;
    const int y = argc >= 5 ? GetArgInt32(args, 4) : 0;
    const int quantiseArg = argc >= 6 ? GetArgInt32(args, 5) : 1;
    // Only whether the sample factor is zero matters: zero keeps the fixed palette.
    const bool quantise = quantiseArg != 0;

    const int width = gif->SWidth;
    const int height = gif->SHeight;
    const int sw = Surface_GetWidth(surface);
    const int sh = Surface_GetHeight(surface);
    const std::vector<uint32_t> pixels =
        GR_D3D_ReadTextureRegion(GR_Texture_GetCTexture(Surface_GetTexture(surface)), 0, 0, sw, sh);
    if (pixels.size() != static_cast<size_t>(sw) * static_cast<size_t>(sh) || width <= 0 ||
        height <= 0)
    {
        SetRealResult(result, 0);
        return;
    }
    std::vector<GifByteType> raster(static_cast<size_t>(width) * static_cast<size_t>(height),
                                    static_cast<GifByteType>(gif->SBackGroundColor));
    std::vector<uint32_t> frame(raster.size(), 0u);
    std::vector<bool> covered(raster.size(), false);
    for (int i = 0; i < height; ++i)
    {
        for (int j = 0; j < width; ++j)
        {
            const int sx = x + j;
            const int sy = y + i;
            if (sx >= 0 && sx < sw && sy >= 0 && sy < sh)
            {
                const size_t at = static_cast<size_t>(i) * width + j;
                frame[at] = pixels[static_cast<size_t>(sy) * sw + sx];
                covered[at] = true;
            }
        }
    }
    ColorMapObject* localMap = nullptr;
    if (quantise)
    {
        if (frame.size() < static_cast<size_t>(kMinQuantisedPixels))
        {
            ReportRuntimeError("Gif too small");
            return;
        }
        GifQuantizer quantizer;
        quantizer.Run(frame);
        GifColorType colours[256];
        for (int k = 0; k < 256; ++k)
        {
            const auto e = quantizer.Entry(k);
            colours[k] = {static_cast<GifByteType>(e[2]), static_cast<GifByteType>(e[1]),
                          static_cast<GifByteType>(e[0])};
        }
        localMap = GifMakeMapObject(256, colours);
        for (size_t at = 0; at < raster.size(); ++at)
        {
            raster[at] = static_cast<GifByteType>(quantizer.Search(frame[at]));
        }
    }
    else
    {
        for (size_t at = 0; at < raster.size(); ++at)
        {
            if (covered[at])
            {
                raster[at] = static_cast<GifByteType>(GifFixedPaletteIndex(frame[at]));
            }
        }
    }

    SavedImage image{};
    image.ImageDesc.Left = 0;
    image.ImageDesc.Top = 0;
    image.ImageDesc.Width = width;
    image.ImageDesc.Height = height;
    image.ImageDesc.Interlace = false;
    image.ImageDesc.ColorMap = localMap != nullptr ? localMap : gif->SColorMap;
    image.RasterBits = raster.data();
    // giflib copies the raster and the colour map; the extension blocks are added to its copy.
    SavedImage* saved = GifMakeSavedImage(gif, &image);
    if (localMap != nullptr)
    {
        GifFreeMapObject(localMap);
    }
    if (saved == nullptr)
    {
        return;
    }
    unsigned char application[] = "NETSCAPE2.0";
    unsigned char loop[3] = {1, 0, 0};
    GifAddExtensionBlock(&saved->ExtensionBlockCount, &saved->ExtensionBlocks,
                         APPLICATION_EXT_FUNC_CODE, 11, application);
    GifAddExtensionBlock(&saved->ExtensionBlockCount, &saved->ExtensionBlocks,
                         CONTINUE_EXT_FUNC_CODE, 3, loop);
    GraphicsControlBlock control{};
    control.DisposalMode = DISPOSAL_UNSPECIFIED;
    control.UserInputFlag = false;
    control.DelayTime = delay;
    control.TransparentColor = NO_TRANSPARENT_COLOR;
    EGifGCBToSavedExtension(&control, gif, gif->ImageCount - 1);
    SetRealResult(result, 0);
}

// Frees the images a GIF was given. giflib's encoder writes them but never frees them, neither
// when it writes the file out nor when it closes it; the file's own record is gone by then, so
// the images are taken from it before.
void FreeSavedImages(SavedImage* images, int count)
{
    GifFileType holder{};
    holder.SavedImages = images;
    holder.ImageCount = count;
    GifFreeSavedImages(&holder);
}

// Writes the GIF of the index into its buffer and frees the index; the buffer id, or -1 when the
// index is free or the encoding failed (the buffer is then freed too).
int32_t WriteGif(int index)
{
    GifFileType* gif = GifAt(index);
    if (gif == nullptr)
    {
        return -1;
    }
    const int32_t buffer = BufferOf(gif);
    g_gifs[static_cast<size_t>(index)] = nullptr;
    SavedImage* images = gif->SavedImages;
    const int count = gif->ImageCount;
    // Writing the screen descriptor puts a copy of the screen's colour map in the original's place
    // in the GIF's record; closing frees the copy, so the original is freed here.
    ColorMapObject* screenMap = gif->SColorMap;
    const bool written = EGifSpew(gif) == GIF_OK;
    FreeSavedImages(images, count);
    if (!written)
    {
        Buffer_Free(buffer);
        return -1;
    }
    GifFreeMapObject(screenMap);
    return buffer;
}

void F_GifSave(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    SetRealResult(result, -1);
    const int32_t buffer = WriteGif(GetArgInt32(args, 0));
    IBuffer* b = Buffer_Get(buffer);
    if (b == nullptr)
    {
        return;
    }
    const bool saved = b->Save(GetArgString(args, 1), 0, -1);
    Buffer_Free(buffer);
    SetRealResult(result, saved ? 0 : -1);
}

void F_GifSaveBuffer(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    SetRealResult(result, WriteGif(GetArgInt32(args, 0)));
}

// Registered in this order, after the debug built-ins of the miscellaneous group.
constexpr BuiltinRow kGifFunctions[] = {
    {"gif_add_surface", F_GifAddSurface, 3},
    {"gif_save", F_GifSave, 2},
    {"gif_save_buffer", F_GifSaveBuffer, 1},
    {"gif_open", F_GifOpen, -1},
};

}  // namespace

int GifFixedPaletteIndex(uint32_t colour)
{
    return ChannelOf(colour, 0) * 8 / 256 * 32 + ChannelOf(colour, 8) * 8 / 256 * 4 +
           ChannelOf(colour, 16) * 4 / 256;
}

void RegisterGifFunctions()
{
    // Games made before major version 2 have no GIF capture.
    if (GameData().header.version2)
    {
        RegisterBuiltinRows(kGifFunctions);
    }
}

void Gif_FreeAll()
{
    for (GifFileType*& gif : g_gifs)
    {
        if (gif != nullptr)
        {
            const int32_t buffer = BufferOf(gif);
            SavedImage* images = gif->SavedImages;
            const int count = gif->ImageCount;
            int error = 0;
            EGifCloseFile(gif, &error);
            FreeSavedImages(images, count);
            Buffer_Free(buffer);
            gif = nullptr;
        }
    }
    g_gifs.clear();
}

}  // namespace runner
