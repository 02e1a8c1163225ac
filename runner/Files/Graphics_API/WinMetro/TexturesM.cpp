#include "Files/Graphics_API/WinMetro/TexturesM.h"

#include "Files/Graphics_API/WinMetro/DeviceGeneration.h"
#include "Files/Graphics_API/WinMetro/DisplayState.h"
#include "Files/Graphics_API/WinMetro/GraphicsContext.h"
#include "Files/Graphics_API/WinMetro/RenderStateCache.h"
#include "Files/Graphics_API/WinMetro/RenderTargetStack.h"
#include "Files/Image/ImageContainer.h"
#include "Files/Image/PngDecode.h"
#include "Files/Image/TextureCodec.h"
#include "Platform/Console.h"
#include "Platform/OsQueries.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <list>
#include <optional>
#include <utility>

namespace runner
{

namespace
{

using namespace host;

struct TextureState
{
    std::list<std::unique_ptr<CTexture>> all;  // newest first
    int maxTextureSize = 2048;
    // Whether textures made at a requested size grow to powers of two: where the device needs
    // them, and until there is a device.
    bool powerOfTwoSides = true;
    int globalScale = 1;
    int debugLevel = 0;
    CTexture* stageDefault = nullptr;
    CTexture* backBuffer = nullptr;
};

TextureState g;

// Spare bytes after a CPU copy, as 32-bit words.
constexpr size_t kCpuCopySpareWords = 16 / sizeof(uint32_t);

// The side a texture is allocated at for a requested side: a power of two where the device
// needs one, never more than the limit.
int allocatedSide(int side, int limit)
{
    if (!g.powerOfTwoSides)
    {
        return std::min(side, limit);
    }
    int p = 1;
    while (p < side && p < limit)
    {
        p *= 2;
    }
    return std::min(p, limit);
}

// The device format of a texture format code; nothing for codes no device texture is made in.
std::optional<TextureFormat> deviceFormat(uint32_t code)
{
    switch (code)
    {
        case kTexFormatRGBA8:
            return TextureFormat::Rgba8;
        case kTexFormatR16F:
            return TextureFormat::R16F;
        case kTexFormatR32F:
            return TextureFormat::R32F;
        case kTexFormatB5G6R5:
            return TextureFormat::B5G6R5;
        default:
            // Block-compressed codes are never uploaded; other codes have no device format.
            return std::nullopt;
    }
}

// Pixels for the device copy, decoded from the record's source.
struct PixelSource
{
    bool present = false;
    int width = 0;
    int height = 0;
    std::span<const std::byte> bytes;  // level 0, width x bytes per texel per row
    std::vector<uint8_t> decoded;      // owns bytes when they had to be decoded
    bool fromPngSlot = false;
    // A CPU copy that stores less than the whole texture: bytes are empty and level 0 is
    // uploaded from the copy in parts (uploadCpuCopy), or made whole for a mip chain.
    bool partialCpuCopy = false;
};

// Keeps the decoder's pixels themselves: a page is held once beside its device copy.
void takeDecoded(PixelSource& out, DecodedImage&& image)
{
    out.present = true;
    out.width = image.width;
    out.height = image.height;
    out.decoded = std::move(image.pixels);
    out.bytes = std::as_bytes(std::span(out.decoded));
}

// The size SetupD3DTexture creates for a texture, known before its source is decoded: an image
// blob's header size (halved as a scalable PNG is halved), otherwise the record's size.
std::pair<int, int> sizeToCreate(const CTexture& t)
{
    int w = t.width;
    int h = t.height;
    if (!t.source.empty() && ImageContainer_Identify(t.source) == ImageContainerKind::Png &&
        (t.flags & kTextureNotScalable) == 0)
    {
        for (int c = g.globalScale; c >= 2 && w >= 2 && h >= 2; c /= 2)
        {
            w /= 2;
            h /= 2;
        }
    }
    return {w, h};
}

PixelSource decodeSource(const CTexture& t)
{
    PixelSource out;
    if (!t.source.empty())
    {
        switch (ImageContainer_Identify(t.source))
        {
            case ImageContainerKind::Raw:
                if (auto raw = RawImage_Read(t.source))
                {
                    out.present = true;
                    out.width = raw->width;
                    out.height = raw->height;
                    out.bytes = raw->pixels;
                }
                break;
            case ImageContainerKind::Png:
            {
                const int scale = (t.flags & kTextureNotScalable) ? 1 : g.globalScale;
                if (auto image = PNG_DecodeCached(t.source, scale))
                {
                    out.present = true;
                    out.fromPngSlot = true;
                    out.width = (*image)->width;
                    out.height = (*image)->height;
                    out.bytes = std::as_bytes(std::span((*image)->pixels));
                }
                else
                {
                    // A PNG that fails to decode has no size: no device copy is made for it, so
                    // what it costs is what its data held (a lying header's size is not made).
                    GetDebugConsole().Output("%s\n", image.error().message.c_str());
                    out.width = -1;
                    out.height = -1;
                    return out;
                }
                break;
            }
            case ImageContainerKind::TextureCodec:
            case ImageContainerKind::PackedTextureCodec:
                if (auto image = TextureCodec_Decode(t.source))
                {
                    takeDecoded(out, std::move(*image));
                }
                else
                {
                    // No size either, as for a PNG that does not decode.
                    GetDebugConsole().Output("%s\n", image.error().describe().c_str());
                    out.width = -1;
                    out.height = -1;
                    return out;
                }
                break;
            case ImageContainerKind::Unknown:
                break;
        }
        if (!out.present)
        {
            // A blob that gives no pixels: an empty device texture of the record's size.
            out.width = t.width;
            out.height = t.height;
        }
        return out;
    }
    out.width = t.width;
    out.height = t.height;
    if (t.HasCpuCopy())
    {
        out.present = true;
        if (t.CpuCopyIsWhole())
        {
            out.bytes = std::as_bytes(std::span(t.pixels).first(static_cast<size_t>(t.width) *
                                                                static_cast<size_t>(t.height)));
        }
        else
        {
            out.partialCpuCopy = true;
        }
    }
    return out;
}

void check(const Result<void>& r, const char* call)
{
    if (!r)
    {
        GR_D3D_CheckResult(r.error(), call, __FILE__, __LINE__);
    }
}

// The whole texture as its CPU copy gives it, row after row.
std::vector<uint32_t> wholeLevel(const CTexture& t)
{
    std::vector<uint32_t> level(static_cast<size_t>(t.width) * t.height);
    for (int y = 0; y < t.height; ++y)
    {
        for (int x = 0; x < t.width; ++x)
        {
            level[static_cast<size_t>(y) * t.width + x] = t.CpuTexel(x, y);
        }
    }
    return level;
}

// The columns and rows of the texture that the CPU copy gives from its stored pixels: the stored
// ones and the repeated column and row after them.
std::pair<int, int> cpuCopyReach(const CTexture& t)
{
    return {t.cpuWidth + (t.cpuWidth < t.width ? 1 : 0),
            t.cpuHeight + (t.cpuHeight < t.height ? 1 : 0)};
}

// Uploads zero texels to a box of level 0 in bands of rows, from a bounded buffer.
void uploadZeros(GpuDevice& gpu, TextureHandle texture, Box box)
{
    if (box.width <= 0 || box.height <= 0)
    {
        return;
    }
    constexpr size_t kZeroBandWords = size_t{1} << 18;
    const int bandRows = static_cast<int>(
        std::clamp<size_t>(kZeroBandWords / static_cast<size_t>(box.width), 1, box.height));
    const std::vector<uint32_t> zeros(static_cast<size_t>(box.width) * bandRows, 0u);
    for (int y = box.y; y < box.y + box.height; y += bandRows)
    {
        const int rows = std::min(bandRows, box.y + box.height - y);
        check(gpu.updateTexture(
                  texture, 0, Box{box.x, y, box.width, rows},
                  std::as_bytes(std::span(zeros).first(static_cast<size_t>(box.width) * rows))),
              "GR_D3D_Context->UpdateSubresource");
    }
}

// Uploads level 0 of the device copy from the CPU copy. A copy that stores part of the texture
// is sent as it lies: its rows at their own length, then the repeated column and row, then zero
// for the rest, so that nothing the size of the whole texture is made on the way.
void uploadCpuCopy(GpuDevice& gpu, TextureHandle texture, const CTexture& t)
{
    if (t.CpuCopyIsWhole())
    {
        check(
            gpu.updateTexture(
                texture, 0, Box{0, 0, t.width, t.height},
                std::as_bytes(std::span(t.pixels).first(static_cast<size_t>(t.width) * t.height))),
            "GR_D3D_Context->UpdateSubresource");
        return;
    }
    const size_t stored = static_cast<size_t>(t.cpuWidth) * t.cpuHeight;
    check(gpu.updateTexture(texture, 0, Box{0, 0, t.cpuWidth, t.cpuHeight},
                            std::as_bytes(std::span(t.pixels).first(stored)), t.cpuWidth * 4),
          "GR_D3D_Context->UpdateSubresource");
    const auto [reachWidth, reachHeight] = cpuCopyReach(t);
    if (t.cpuWidth < t.width)
    {
        std::vector<uint32_t> column(static_cast<size_t>(reachHeight));
        for (int y = 0; y < reachHeight; ++y)
        {
            column[static_cast<size_t>(y)] = t.CpuTexel(t.cpuWidth, y);
        }
        check(gpu.updateTexture(texture, 0, Box{t.cpuWidth, 0, 1, reachHeight},
                                std::as_bytes(std::span(column))),
              "GR_D3D_Context->UpdateSubresource");
    }
    if (t.cpuHeight < t.height)
    {
        const auto last = std::span(t.pixels).subspan(stored - static_cast<size_t>(t.cpuWidth),
                                                      static_cast<size_t>(t.cpuWidth));
        check(
            gpu.updateTexture(texture, 0, Box{0, t.cpuHeight, t.cpuWidth, 1}, std::as_bytes(last)),
            "GR_D3D_Context->UpdateSubresource");
    }
    uploadZeros(gpu, texture, Box{reachWidth, 0, t.width - reachWidth, t.height});
    uploadZeros(gpu, texture, Box{0, reachHeight, reachWidth, t.height - reachHeight});
}

// A CPU copy grown to store the whole texture, keeping every texel it gives.
void makeCpuCopyWhole(CTexture& t)
{
    if (t.CpuCopyIsWhole())
    {
        return;
    }
    std::vector<uint32_t, ZeroedAllocator<uint32_t>> whole;
    whole.resize(static_cast<size_t>(t.width) * t.height + kCpuCopySpareWords);
    const auto [reachWidth, reachHeight] = cpuCopyReach(t);
    for (int y = 0; y < reachHeight; ++y)
    {
        for (int x = 0; x < reachWidth; ++x)
        {
            whole[static_cast<size_t>(y) * t.width + x] = t.CpuTexel(x, y);
        }
    }
    t.pixels = std::move(whole);
    t.cpuWidth = t.width;
    t.cpuHeight = t.height;
}

template <typename T>
std::optional<T> checked(Result<T>&& r, const char* call)
{
    if (!r)
    {
        GR_D3D_CheckResult(r.error(), call, __FILE__, __LINE__);
        return std::nullopt;
    }
    return std::move(*r);
}

// The next level of a mip chain of width x height texels: each texel is the mean of the 2 x 2
// block below it, or of a pair along a level one texel high or wide. mean(a, b) and
// mean(a, b, c, d) give the mean of two and of four texels.
template <typename T, typename Mean>
std::vector<T> halveLevel(std::span<const T> level, int width, int height, Mean mean)
{
    const int nw = std::max(1, width / 2);
    const int nh = std::max(1, height / 2);
    std::vector<T> out(static_cast<size_t>(nw) * nh);
    for (int y = 0; y < nh; ++y)
    {
        for (int x = 0; x < nw; ++x)
        {
            T texel{};
            if (width > 1 && height > 1)
            {
                const size_t at = static_cast<size_t>(2 * y) * width + 2 * x;
                texel = mean(level[at], level[at + 1], level[at + width], level[at + width + 1]);
            }
            else
            {
                // One texel high or wide: pairs along its length.
                const size_t i = static_cast<size_t>(width > 1 ? x : y);
                texel = mean(level[2 * i], level[2 * i + 1]);
            }
            out[static_cast<size_t>(y) * nw + x] = texel;
        }
    }
    return out;
}

// The next level of an R32F chain, averaged like Texture_NextMipLevel.
std::vector<float> nextFloatLevel(std::span<const float> level, int width, int height)
{
    return halveLevel(level, width, height, [](auto... texels) {
        return (... + texels) / static_cast<float>(sizeof...(texels));
    });
}

// Makes levels 1 to levels - 1 of a chain from level0 (width x height texels of T) with next
// and uploads them to texture, halving the size until it reaches 1 x 1.
template <typename T, typename Next>
void uploadMipChain(GpuDevice& gpu, TextureHandle texture, std::span<const std::byte> level0,
                    int width, int height, int levels, Next next)
{
    // Level 1 is made from level 0 where it lies; only pixels used in place at a position
    // their texels cannot be read from are copied first.
    std::vector<T> level;
    std::span<const T> from;
    if (reinterpret_cast<uintptr_t>(level0.data()) % alignof(T) == 0)
    {
        from = {reinterpret_cast<const T*>(level0.data()), level0.size() / sizeof(T)};
    }
    else
    {
        level.resize(level0.size() / sizeof(T));
        std::memcpy(level.data(), level0.data(), level.size() * sizeof(T));
        from = level;
    }
    int w = width;
    int h = height;
    int made = 1;
    while ((w > 1 || h > 1) && made < levels)
    {
        level = next(from, w, h);
        from = level;
        w = std::max(1, w / 2);
        h = std::max(1, h / 2);
        check(gpu.updateTexture(texture, made, Box{0, 0, w, h}, std::as_bytes(std::span(level))),
              "GR_D3D_Context->UpdateSubresource");
        ++made;
    }
}

void logUnpacked(CTexture& t)
{
    if ((t.flags & kTextureUnpacked) == 0)
    {
        t.flags |= kTextureUnpacked;
        if (g.debugLevel > 0 && SERVICE_FILLED(g_deviceRunnerHooks, logUnpacked))
        {
            g_deviceRunnerHooks.logUnpacked(&t);
        }
    }
}

bool isDeviceCurrent(const CTexture& t)
{
    if (!t.device || t.device->generation != GR_D3D_GetDeviceGeneration())
    {
        return false;
    }
    // A borrowed back buffer goes stale when the device makes its back buffer again.
    GpuDevice* gpu = nullptr;
    return (t.device->flags & kDeviceBorrowed) == 0 ||
           ((gpu = GR_GetDevice()) != nullptr && t.device->texture == gpu->backBufferColour());
}

// The back buffer texture as the device's own back buffer, when that has its size and the frame
// is drawn without multisampling.
bool borrowBackBuffer(GpuDevice& gpu, CTexture& t)
{
    const TextureHandle colour = gpu.backBufferColour();
    const TextureDesc* desc = gpu.textureDesc(colour);
    if (GR_D3D_GetFrameTarget() == FrameTarget::OwnTexture || desc == nullptr ||
        desc->width != t.width || desc->height != t.height ||
        desc->format != TextureFormat::Rgba8 || t.format != kTexFormatRGBA8 ||
        GR_D3D_GetMultisampleLevel() > 1)
    {
        return false;
    }
    auto record = std::make_unique<TextureDeviceData>();
    record->desc = *desc;
    record->texture = colour;
    record->depth = gpu.backBufferDepth();
    record->flags = kDeviceBorrowed;
    record->generation = GR_D3D_GetDeviceGeneration();
    t.device = std::move(record);
    return true;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Records

CTexture::CTexture(int w, int h, int mips) : width(w), height(h), mipRequest(mips)
{}

uint32_t CTexture::CpuTexel(int x, int y) const
{
    if (pixels.empty() || x < 0 || y < 0 || x >= width || y >= height)
    {
        return 0;
    }
    // The repeated column and row past a short stored side read its last column and row.
    const int column = x == cpuWidth && cpuWidth < width ? cpuWidth - 1 : x;
    const int row = y == cpuHeight && cpuHeight < height ? cpuHeight - 1 : y;
    if (column >= cpuWidth || row >= cpuHeight)
    {
        return 0;
    }
    return pixels[static_cast<size_t>(row) * cpuWidth + column];
}

bool CTexture::SetPixels(int imageWidth, int imageHeight, std::span<const uint32_t> image)
{
    if (width <= 0 || height <= 0 || imageWidth <= 0 || imageHeight <= 0 ||
        format == kTexFormatB5G6R5 || pixels.empty() ||
        image.size() < static_cast<size_t>(imageWidth) * static_cast<size_t>(imageHeight))
    {
        return true;
    }
    if (!CpuCopyIsWhole())
    {
        if (imageWidth == cpuWidth && imageHeight == cpuHeight)
        {
            // An image of the stored size replaces the stored pixels; the repeats follow them.
            std::copy_n(image.begin(), static_cast<size_t>(cpuWidth) * cpuHeight, pixels.begin());
            if (device && device->texture && isDeviceCurrent(*this))
            {
                if (GpuDevice* gpu = GR_GetDevice())
                {
                    uploadCpuCopy(*gpu, device->texture, *this);
                }
            }
            return true;
        }
        makeCpuCopyWhole(*this);
    }
    const int rows = std::min(imageHeight, height);
    const int columns = std::min(imageWidth, width);
    const size_t pitch = static_cast<size_t>(width);
    const size_t sourcePitch = static_cast<size_t>(imageWidth);
    for (int y = 0; y < rows; ++y)
    {
        std::copy_n(image.begin() + static_cast<ptrdiff_t>(y * sourcePitch), columns,
                    pixels.begin() + static_cast<ptrdiff_t>(y * pitch));
        // A narrower image repeats its last pixel once, so filtering at the edge sees it.
        if (imageWidth < width)
        {
            pixels[y * pitch + imageWidth] = image[y * sourcePitch + imageWidth - 1];
        }
    }
    if (imageHeight < height)
    {
        const size_t last = static_cast<size_t>(imageHeight - 1);
        std::copy_n(image.begin() + static_cast<ptrdiff_t>(last * sourcePitch), columns,
                    pixels.begin() + static_cast<ptrdiff_t>(imageHeight * pitch));
        if (imageWidth < width)
        {
            pixels[imageHeight * pitch + imageWidth] = image[last * sourcePitch + imageWidth - 1];
        }
    }
    if (device && device->texture && isDeviceCurrent(*this))
    {
        if (GpuDevice* gpu = GR_GetDevice())
        {
            uploadCpuCopy(*gpu, device->texture, *this);
        }
    }
    return true;
}

namespace
{

// A new record of GR_D3D_CreateTexture's size and flags, with no CPU copy yet; whether it is to
// have one.
std::pair<CTexture*, bool> newRecord(int width, int height, int mipRequest, uint32_t flags,
                                     uint32_t format)
{
    auto made = std::make_unique<CTexture>(0, 0, mipRequest);
    CTexture* t = made.get();
    g.all.push_front(std::move(made));
    t->format = format;
    if (flags & kCreateMarkForMips)
    {
        t->flags |= kTextureMarkedForMips;
    }
    if (flags & kCreateKeepOnFlushAll)
    {
        t->flags |= kTextureKeptByFlushAll;
    }
    if (width <= 0 || height <= 0)
    {
        return {t, false};
    }
    if (flags & kCreateExactSize)
    {
        t->width = width;
        t->height = height;
        t->mipRequest = 0;
        if (flags & kCreateDepth)
        {
            t->flags |= kTextureHasDepth;
        }
        return {t, false};
    }
    t->width = allocatedSide(width, g.maxTextureSize);
    t->height = allocatedSide(height, g.maxTextureSize);
    return {t, true};
}

}  // namespace

CTexture* GR_D3D_CreateTexture(int width, int height, int mipRequest, uint32_t flags,
                               uint32_t format)
{
    const auto [t, withCpuCopy] = newRecord(width, height, mipRequest, flags, format);
    if (!withCpuCopy)
    {
        return t;
    }
    // Zero from fresh memory: only the rows the pixels are written to take up memory.
    t->pixels = {};
    t->pixels.resize(static_cast<size_t>(t->width) * t->height + kCpuCopySpareWords);
    t->cpuWidth = t->width;
    t->cpuHeight = t->height;
    return t;
}

CTexture* GR_D3D_CreateTextureFromPixels(std::span<const uint32_t> pixels, int width, int height,
                                         TextureImageInfo* info)
{
    const auto [t, withCpuCopy] = newRecord(width, height, 0, 0, kTexFormatRGBA8);
    if (withCpuCopy && pixels.size() >= static_cast<size_t>(width) * static_cast<size_t>(height))
    {
        // The CPU copy stores the image alone, at its own row length (clipped to the texture).
        t->cpuWidth = std::min(width, t->width);
        t->cpuHeight = std::min(height, t->height);
        t->pixels.resize(static_cast<size_t>(t->cpuWidth) * t->cpuHeight + kCpuCopySpareWords);
        for (int y = 0; y < t->cpuHeight; ++y)
        {
            std::copy_n(pixels.begin() + static_cast<ptrdiff_t>(y) * width, t->cpuWidth,
                        t->pixels.begin() + static_cast<ptrdiff_t>(y) * t->cpuWidth);
        }
    }
    else if (withCpuCopy)
    {
        // Too few pixels for the image: an empty copy of the whole texture.
        t->pixels.resize(static_cast<size_t>(t->width) * t->height + kCpuCopySpareWords);
        t->cpuWidth = t->width;
        t->cpuHeight = t->height;
    }
    if (info != nullptr)
    {
        *info = TextureImageInfo{t->width, t->height, 32, 0, kTexFormatRGBA8};
    }
    return t;
}

CTexture* GR_D3D_CreateTextureFromImage(std::span<const std::byte> blob, TextureImageInfo* info,
                                        bool scalable)
{
    auto header = ImageContainer_GetInfo(blob);
    if (!header)
    {
        if (ImageContainer_Identify(blob) != ImageContainerKind::Png)
        {
            return nullptr;
        }
        // A PNG whose header cannot be read still gets its record, 1 x 1: the page keeps its
        // texture id and the rest of the game loads. Its device copy has no usable pixels.
        GetDebugConsole().Output("an error occured\n");
        header = ImageInfo{ImageContainerKind::Png, 1, 1, 32, kTextureFormatRGBA8};
    }
    auto made = std::make_unique<CTexture>(header->width, header->height, 0);
    CTexture* t = made.get();
    g.all.push_front(std::move(made));
    t->format = static_cast<uint32_t>(header->formatCode);
    if (!scalable)
    {
        t->flags |= kTextureNotScalable;
    }
    if (SERVICE_FILLED(g_deviceRunnerHooks, blobOutlivesTextures) &&
        g_deviceRunnerHooks.blobOutlivesTextures(blob.data()))
    {
        t->source = blob;
    }
    else
    {
        t->ownedSource.assign(blob.begin(), blob.end());
        t->source = t->ownedSource;
    }
    if (info != nullptr)
    {
        *info = TextureImageInfo{header->width, header->height, header->bitsPerPixel, 0,
                                 static_cast<uint32_t>(header->formatCode)};
    }
    return t;
}

bool GR_D3D_UpdateTextureRegion(CTexture* t, int x, int y, int width, int height)
{
    if (t == nullptr || !t->HasCpuCopy())
    {
        return false;
    }
    GpuDevice* gpu = GR_GetDevice();
    if (gpu == nullptr || !isDeviceCurrent(*t) || !t->device->texture)
    {
        return true;
    }
    const int x0 = std::max(x, 0);
    const int y0 = std::max(y, 0);
    const int x1 = std::min(x + width, t->width);
    const int y1 = std::min(y + height, t->height);
    if (x1 <= x0 || y1 <= y0)
    {
        return true;
    }
    std::vector<uint32_t> box;
    box.reserve(static_cast<size_t>(x1 - x0) * (y1 - y0));
    for (int row = y0; row < y1; ++row)
    {
        if (t->CpuCopyIsWhole())
        {
            const auto start = t->pixels.begin() + static_cast<ptrdiff_t>(row) * t->width + x0;
            box.insert(box.end(), start, start + (x1 - x0));
            continue;
        }
        for (int column = x0; column < x1; ++column)
        {
            box.push_back(t->CpuTexel(column, row));
        }
    }
    check(gpu->updateTexture(t->device->texture, 0, Box{x0, y0, x1 - x0, y1 - y0},
                             std::as_bytes(std::span(box))),
          "GR_D3D_Context->UpdateSubresource");
    return true;
}

// ---------------------------------------------------------------------------------------------
// Device copies

int Texture_MipLevelCount(int width, int height, int mipRequest)
{
    int side = std::max(width, height);
    int levels = 1;
    while (side > 1)
    {
        side /= 2;
        ++levels;
    }
    if (mipRequest > 0)
    {
        levels = std::min(levels, mipRequest + 1);
    }
    return levels;
}

std::vector<uint32_t> Texture_NextMipLevel(std::span<const uint32_t> level, int width, int height)
{
    // Each of the four 8-bit channels is averaged on its own.
    return halveLevel(level, width, height, [](auto... texels) {
        uint32_t word = 0;
        for (int c = 0; c < 4; ++c)
        {
            const uint32_t sum = (... + ((texels >> (8 * c)) & 0xFFu));
            word |= (sum / static_cast<uint32_t>(sizeof...(texels))) << (8 * c);
        }
        return word;
    });
}

void SetupD3DTexture(CTexture* t, int mipMode)
{
    GpuDevice* gpu = GR_GetDevice();
    if (t == nullptr || gpu == nullptr)
    {
        return;
    }
    // A texture larger than the device can hold is refused before anything is decoded, so a
    // small blob that claims a huge image costs nothing.
    const int largest = std::min(kSetupMaxDimension, gpu->caps().maxTextureSize);
    auto tooLarge = [&](int w, int h) {
        if (w <= largest && h <= largest)
        {
            return false;
        }
        char text[256];
        std::snprintf(text, sizeof text,
                      "Attempting to create a texture of size %d x %d in SetupD3DTexture, this is "
                      "bigger than the maximum allowable dimension (%d)\n",
                      t->width, t->height, largest);
        ShowMessage(text);
        return true;
    };
    const auto [createWidth, createHeight] = sizeToCreate(*t);
    if (tooLarge(createWidth, createHeight))
    {
        return;
    }
    if (t == g.backBuffer && borrowBackBuffer(*gpu, *t))
    {
        return;
    }
    PixelSource src = decodeSource(*t);
    auto freeDecoded = [&] {
        if (src.fromPngSlot)
        {
            PNG_FreeCache();
        }
    };
    if (tooLarge(src.width, src.height))
    {
        freeDecoded();
        return;
    }
    if (src.width <= 0 || src.height <= 0)
    {
        freeDecoded();
        return;
    }
    const std::optional<TextureFormat> format = deviceFormat(t->format);
    if (!format)
    {
        GR_D3D_CheckResult(kHrFail, "GR_D3D_Device->CreateTexture2D", __FILE__, __LINE__);
        freeDecoded();
        return;
    }
    auto record = std::make_unique<TextureDeviceData>();
    const bool mipCapable =
        src.present && (t->format == kTexFormatRGBA8 || t->format == kTexFormatR32F);
    if (mipCapable)
    {
        record->flags |= kDeviceMipCapable;
    }
    int levels = 1;
    if (mipCapable && (mipMode == 1 || (mipMode == 2 && (t->flags & kTextureMarkedForMips))))
    {
        levels = Texture_MipLevelCount(src.width, src.height, t->mipRequest);
    }
    const bool renderTarget = t->IsRenderTarget();
    TextureDesc desc{src.width, src.height, *format, levels, renderTarget, 1};
    if (renderTarget)
    {
        const int samples = GR_D3D_GetMultisampleLevel();
        if (samples > 1 && samples <= gpu->caps().maxSamples)
        {
            desc.samples = samples;
            record->flags |= kDeviceMultisample;
        }
    }
    std::vector<uint32_t> whole;
    if (src.partialCpuCopy &&
        (levels > 1 || cpuCopyReach(*t) == std::pair<int, int>{t->width, t->height}))
    {
        // The chain is made from the whole of level 0, and a texture without zero texels is
        // made from all of its pixels at once, so the device sees whether they are opaque.
        whole = wholeLevel(*t);
        src.bytes = std::as_bytes(std::span(whole));
    }
    const size_t bpp = bytesPerTexel(*format);
    const size_t levelBytes = bpp * static_cast<size_t>(src.width) * src.height;
    const std::span<const std::byte> level0 = src.present && src.bytes.size() >= levelBytes
                                                  ? src.bytes.first(levelBytes)
                                                  : std::span<const std::byte>{};
    auto texture = checked(gpu->createTexture(desc, level0), "GR_D3D_Device->CreateTexture2D");
    if (!texture)
    {
        freeDecoded();
        return;
    }
    record->texture = *texture;
    record->desc = desc;
    if (src.partialCpuCopy && level0.empty())
    {
        uploadCpuCopy(*gpu, record->texture, *t);
    }
    if (levels > 1 && !level0.empty())
    {
        if (*format == TextureFormat::Rgba8)
        {
            uploadMipChain<uint32_t>(*gpu, record->texture, level0, src.width, src.height, levels,
                                     Texture_NextMipLevel);
        }
        else
        {
            uploadMipChain<float>(*gpu, record->texture, level0, src.width, src.height, levels,
                                  nextFloatLevel);
        }
        record->flags |= kDeviceHasMips;
    }
    if (renderTarget && (t->flags & kTextureHasDepth))
    {
        TextureDesc depthDesc{src.width, src.height, TextureFormat::Depth24Stencil8,
                              1,         true,       desc.samples};
        if (auto depth =
                checked(gpu->createTexture(depthDesc), "GR_D3D_Device->CreateDepthStencilView"))
        {
            record->depth = *depth;
        }
    }
    record->generation = GR_D3D_GetDeviceGeneration();
    t->device = std::move(record);
    freeDecoded();
    logUnpacked(*t);
}

void GR_D3D_EnsureTexture(CTexture* t, bool resolve, int mipMode)
{
    if (t == nullptr)
    {
        return;
    }
    const bool stale = !isDeviceCurrent(*t);
    bool fits = true;
    if (mipMode != -1 && t->device)
    {
        const bool hasMips = (t->device->flags & kDeviceHasMips) != 0;
        switch (mipMode)
        {
            case 0:
                fits = !hasMips;
                break;
            case 1:
                fits = hasMips || (t->device->flags & kDeviceMipCapable) == 0;
                break;
            case 2:
                fits = ((t->flags & kTextureMarkedForMips) != 0) == hasMips;
                break;
            default:
                break;
        }
    }
    if (!fits || stale)
    {
        GR_D3D_ReleaseTexture(t);
        SetupD3DTexture(t, mipMode);
    }
    if (resolve && t->device &&
        (t->device->flags & (kDeviceUnresolved | kDeviceMultisample)) ==
            (kDeviceUnresolved | kDeviceMultisample))
    {
        if (GpuDevice* gpu = GR_GetDevice())
        {
            check(gpu->resolveTexture(t->device->texture), "GR_D3D_Context->ResolveSubresource");
        }
        // A texture still bound as a target goes on collecting drawing to resolve later.
        const auto& top = GR_D3D_GetTopRenderTargetLevel().colour;
        if (std::find(top.begin(), top.end(), t) == top.end())
        {
            t->device->flags &= ~kDeviceUnresolved;
        }
    }
}

void GR_D3D_PrefetchTexture(CTexture* t)
{
    GR_D3D_EnsureTexture(t, true, GetRenderStateCache().GetSamplerState(0, kSsMipEnable));
}

void GR_D3D_ReleaseTexture(CTexture* t)
{
    if (t == nullptr || !t->device)
    {
        return;
    }
    if (t->flags & kTextureUnpacked)
    {
        t->flags &= ~kTextureUnpacked;
        if (g.debugLevel > 0 && SERVICE_FILLED(g_deviceRunnerHooks, logFlushed))
        {
            g_deviceRunnerHooks.logFlushed(t);
        }
    }
    // Objects of an earlier device went with it; only current ones are destroyed, and never the
    // device's own back buffer.
    GpuDevice* gpu = GR_GetDevice();
    if (gpu != nullptr && isDeviceCurrent(*t) && (t->device->flags & kDeviceBorrowed) == 0)
    {
        gpu->destroyTexture(t->device->texture);
        gpu->destroyTexture(t->device->depth);
    }
    t->device.reset();
}

void GR_D3D_DeleteTexture(CTexture* t)
{
    if (t == nullptr)
    {
        return;
    }
    GR_D3D_ReleaseTexture(t);
    if (t == g.stageDefault)
    {
        g.stageDefault = nullptr;
    }
    if (t == g.backBuffer)
    {
        g.backBuffer = nullptr;
    }
    g.all.remove_if([t](const std::unique_ptr<CTexture>& p) { return p.get() == t; });
}

TextureHandle GR_D3D_TextureHandle(CTexture* t)
{
    return t != nullptr && isDeviceCurrent(*t) ? t->device->texture : TextureHandle{};
}

std::vector<CTexture*> GR_D3D_AllTextures()
{
    std::vector<CTexture*> out;
    out.reserve(g.all.size());
    for (const auto& t : g.all)
    {
        out.push_back(t.get());
    }
    return out;
}

// ---------------------------------------------------------------------------------------------
// Process-wide values

void GR_D3D_SetMaxTextureSize()
{
    GpuDevice* gpu = GR_GetDevice();
    g.maxTextureSize = gpu != nullptr ? std::clamp(gpu->caps().maxTextureSize, 2048, 16384) : 2048;
    g.powerOfTwoSides = gpu == nullptr || gpu->caps().powerOfTwoTextures;
}

int GR_D3D_GetMaxTextureSize()
{
    return g.maxTextureSize;
}

int GR_Texture_GetGlobalScale()
{
    return g.globalScale;
}

void GR_Texture_SetGlobalScale(int scale)
{
    g.globalScale = scale;
}

int GR_Texture_GetDebugLevel()
{
    return g.debugLevel;
}

void GR_Texture_SetDebugLevel(int level)
{
    g.debugLevel = level;
}

// ---------------------------------------------------------------------------------------------
// Default textures

void GR_D3D_CreateStageDefaultTexture()
{
    g.stageDefault = GR_D3D_CreateTexture(16, 16, 1, 0, kTexFormatRGBA8);
    const std::vector<uint32_t> white(256, 0xFFFFFFFFu);
    g.stageDefault->SetPixels(16, 16, white);
}

void GR_D3D_CreateBackBufferTexture()
{
    const int width = std::max(1, GR_D3D_GetFrameWidth());
    const int height = std::max(1, GR_D3D_GetFrameHeight());
    g.backBuffer = GR_D3D_CreateTexture(width, height, 1, 0x46, kTexFormatRGBA8);
    SetupD3DTexture(g.backBuffer, -1);
    GR_D3D_EnsureTexture(g.backBuffer, true, -1);
}

CTexture* GR_D3D_GetStageDefaultTexture()
{
    return g.stageDefault;
}

CTexture* GR_D3D_GetBackBufferTexture()
{
    return g.backBuffer;
}

}  // namespace runner
