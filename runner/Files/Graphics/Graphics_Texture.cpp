/*
 * Keeps a table of texture rows whose index is the texture id. The create functions make a
 * CTexture through the GR_D3D calls and end in fillRow, which takes a row from GR_Texture_Alloc
 * and links row and texture to each other. Lookups go through GR_Texture_Exists, so a freed id
 * reads as absent even while its row still holds a texture. Freeing therefore has two steps: the
 * row leaves use at once, and a texture that could not go is tried again when GR_Texture_Alloc
 * scans the table.
 */
#include "Files/Graphics/Graphics_Texture.h"

#include "Files/Graphics_API/WinMetro/DisplayState.h"
#include "Files/Graphics_API/WinMetro/RenderTargets.h"
#include "Files/Graphics_API/WinMetro/TextureRelease.h"
#include "Files/Image/ImageContainer.h"
#include "Platform/EventNotes.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace runner
{

namespace
{

struct TextureTable
{
    // Each row has its own allocation, so a TextureEntry pointer handed out by GR_Texture_GetEntry
    // stays valid when the table grows; GR_Texture_FreeAll and GR_Texture_ResetTable end it.
    std::vector<std::unique_ptr<TextureEntry>> rows;
};

TextureTable g;

uint16_t clampU16(int v)
{
    // Rows store the picture size in 16 bits: 70000 becomes 65535 and -1 becomes 0 instead of
    // wrapping.
    return static_cast<uint16_t>(std::clamp(v, 0, 0xFFFF));
}

// A row whose texture had to stay (it was a render target) gives it up once it can.
void retryPendingFree(TextureEntry& row)
{
    if (!row.inUse && row.texture != nullptr && !GR_D3D_IsColourTargetAnywhere(row.texture))
    {
        GR_D3D_FreeTexture(row.texture);
        row.texture = nullptr;
    }
}

int fillRow(CTexture* texture, int imageWidth, int imageHeight, float texelWidth, float texelHeight)
{
    const int id = GR_Texture_Alloc();
    TextureEntry& row = *g.rows[static_cast<size_t>(id)];
    row.texture = texture;
    row.imageWidth = clampU16(imageWidth);
    row.imageHeight = clampU16(imageHeight);
    row.texelWidth = texelWidth;
    row.texelHeight = texelHeight;
    // The texture carries its id back, so giving one texture a second row leaves it naming the
    // later one.
    texture->textureId = id;
    return id;
}

float reciprocal(int side)
{
    return side > 0 ? 1.0f / static_cast<float>(side) : 0.0f;
}

}  // namespace

int GR_Texture_Alloc()
{
    for (size_t id = 0; id < g.rows.size(); ++id)
    {
        TextureEntry& row = *g.rows[id];
        retryPendingFree(row);
        if (!row.inUse && row.texture == nullptr)
        {
            row = TextureEntry{};
            row.inUse = true;
            return static_cast<int>(id);
        }
    }
    g.rows.push_back(std::make_unique<TextureEntry>());
    g.rows.back()->inUse = true;
    return static_cast<int>(g.rows.size() - 1);
}

int GR_Texture_CreateFromData(int width, int height, std::span<const std::byte> data)
{
    // Both sides must be positive before the casts, as a negative one would turn into a huge
    // size_t. A 16 x 16 picture is taken as raw pixels only at exactly 1024 bytes; other sizes go
    // to the image decoder.
    if (width > 0 && height > 0 &&
        data.size() == static_cast<size_t>(width) * static_cast<size_t>(height) * 4)
    {
        std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
        // Copied because a byte span need not be aligned for uint32_t.
        std::memcpy(pixels.data(), data.data(), data.size());
        return GR_Texture_CreateFromPixels(width, height, pixels);
    }
    CTexture* t = GR_D3D_CreateTextureFromImage(data, nullptr, false);
    if (t == nullptr)
    {
        return -1;
    }
    return fillRow(t, width, height, reciprocal(t->width), reciprocal(t->height));
}

int GR_Texture_CreateFromPixels(int width, int height, std::span<const uint32_t> pixels)
{
    if (width <= 0 || height <= 0 ||
        pixels.size() < static_cast<size_t>(width) * static_cast<size_t>(height))
    {
        return -1;
    }
    CTexture* t = GR_D3D_CreateTextureFromPixels(pixels, width, height, nullptr);
    return fillRow(t, width, height, reciprocal(t->width), reciprocal(t->height));
}

int GR_Texture_CreateFromImage(std::span<const std::byte> blob, bool scalable)
{
    TextureImageInfo info;
    CTexture* t = GR_D3D_CreateTextureFromImage(blob, &info, scalable);
    if (t == nullptr)
    {
        return -1;
    }
    // The texel size comes from the stated picture size, so the used width and height come out as
    // about 1 whatever size was allocated.
    return fillRow(t, info.width, info.height, reciprocal(info.width), reciprocal(info.height));
}

int GR_Texture_CreateFromImageUnscaled(std::span<const std::byte> blob)
{
    return GR_Texture_CreateFromImage(blob, false);
}

int GR_Texture_CreateEmpty(int width, int height, bool renderTarget, bool depthBuffer,
                           uint32_t extraFlags, int formatKind)
{
    uint32_t flags = 0;
    if (renderTarget)
    {
        // Depth and extra flags count only for a render target; extraFlags 2, for instance, sets
        // bit 4 (2 << 3 = 16).
        flags = kCreateExactSize | (depthBuffer ? kCreateDepth : 0u) | (extraFlags << 3);
    }
    const uint32_t format = formatKind == 1 ? 12u : formatKind == 2 ? 13u : kTexFormatRGBA8;
    CTexture* t = GR_D3D_CreateTexture(width, height, 0, flags, format);
    return fillRow(t, width, height, reciprocal(t->width), reciprocal(t->height));
}

int GR_Texture_CreateFromAlpha(int width, int height, std::span<const uint8_t> alpha)
{
    if (width <= 0 || height <= 0 ||
        alpha.size() < static_cast<size_t>(width) * static_cast<size_t>(height))
    {
        return -1;
    }
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
    for (size_t i = 0; i < pixels.size(); ++i)
    {
        // Alpha 0x80 gives 0x80FFFFFF; it is widened before the shift so that the top bit lands in
        // an unsigned value.
        pixels[i] = 0x00FFFFFFu | uint32_t{alpha[i]} << 24;
    }
    return GR_Texture_CreateFromPixels(width, height, pixels);
}

int GR_Texture_CreateFromCTexture(CTexture* texture, int width, int height)
{
    if (texture == nullptr)
    {
        return -1;
    }
    return fillRow(texture, width, height, reciprocal(width), reciprocal(height));
}

bool GR_Texture_Exists(int id)
{
    return id >= 0 && static_cast<size_t>(id) < g.rows.size() && g.rows[id]->inUse;
}

TextureEntry* GR_Texture_GetEntry(int id)
{
    return GR_Texture_Exists(id) ? g.rows[static_cast<size_t>(id)].get() : nullptr;
}

CTexture* GR_Texture_GetCTexture(int id)
{
    TextureEntry* row = GR_Texture_GetEntry(id);
    return row != nullptr ? row->texture : nullptr;
}

int GR_Texture_GetTableLength()
{
    return static_cast<int>(g.rows.size());
}

float GR_Texture_GetUsedWidth(int id)
{
    const TextureEntry* row = GR_Texture_GetEntry(id);
    // A picture 100 wide in a texture allocated 128 wide gives 100 x 1/128 = 0.78125, the share of
    // the texture that the picture spans.
    return row != nullptr ? static_cast<float>(row->imageWidth) * row->texelWidth : 1.0f;
}

float GR_Texture_GetUsedHeight(int id)
{
    const TextureEntry* row = GR_Texture_GetEntry(id);
    return row != nullptr ? static_cast<float>(row->imageHeight) * row->texelHeight : 1.0f;
}

void GR_Texture_Free(int id)
{
    TextureEntry* row = GR_Texture_GetEntry(id);
    if (row == nullptr)
    {
        return;
    }
    // The row is free for the game at once; it is reused only once its texture is gone.
    row->inUse = false;
    if (GR_D3D_FreeTexture(row->texture))
    {
        row->texture = nullptr;
    }
}

void GR_Texture_FreeAll()
{
    for (auto& row : g.rows)
    {
        if (row->texture != nullptr)
        {
            // The render-target hold is dropped first: the rows go away below, so no later scan
            // could retry a texture that had to stay.
            GR_D3D_ForgetRenderTarget(row->texture);
            GR_D3D_FreeTexture(row->texture);
            row->texture = nullptr;
        }
        row->inUse = false;
    }
    g.rows.clear();
}

void GR_Texture_ResetTable()
{
    g.rows.clear();
}

void GR_Texture_FlushAll(bool force)
{
    // Walks the device's own list, so textures without a table row are flushed as well.
    for (CTexture* t : GR_D3D_AllTextures())
    {
        if (force || (t->flags & kTextureKeptByFlushAll) == 0)
        {
            GR_D3D_FlushTexture(t);
        }
    }
    NoteEvent(4, "Flushed all textures");
}

void GR_Texture_Prefetch(int id)
{
    (void)GR_Texture_Exists(id);
}

void GR_Texture_SetPriority(int id, double)
{
    (void)GR_Texture_Exists(id);
}

void GR_Texture_FillDeviceHooks()
{
    g_deviceRunnerHooks.resetTextures = &GR_Texture_ResetTable;
    // Forced, so textures marked as kept by flush-all lose their device copy too.
    g_deviceRunnerHooks.releaseTextures = [] { GR_Texture_FlushAll(true); };
    g_deviceRunnerHooks.makeWhiteTexture = [] {
        const uint32_t white = 0xFFFFFFFFu;
        return GR_Texture_CreateFromPixels(1, 1, std::span(&white, 1));
    };
    g_deviceRunnerHooks.freeTexture = &GR_Texture_Free;
}

}  // namespace runner
