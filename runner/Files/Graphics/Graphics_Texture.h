// The texture table: the rows whose numbers are the texture ids that the rest of the runner and
// game logic use (texture pages, fonts, backgrounds, surfaces, particle shapes). A row keeps
// its CTexture, the size of the picture in it (which may be smaller than the allocated texture)
// and the texel size used for texture coordinates.
//
// Free rows are reused before the table grows by one row. A row whose texture could not be
// freed yet (it is still a render target) keeps the texture and is not reused until the texture
// can go; it no longer counts as in use. Ids are int32; -1 means none. Main thread only.
#pragma once

#include "Files/Graphics_API/WinMetro/TexturesM.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace runner
{

struct TextureEntry
{
    CTexture* texture = nullptr;
    uint16_t imageWidth = 0;
    uint16_t imageHeight = 0;
    float texelWidth = 0.0f;  // 1 / allocated width (1 / image width for existing textures)
    float texelHeight = 0.0f;
    bool inUse = false;
};

// The first row not in use (whose texture is gone), or a new row appended; it is marked in use.
int GR_Texture_Alloc();
// Raw 32-bit pixels when data is width x height x 4 bytes, else an image container (not
// scalable). -1 when no texture could be made.
int GR_Texture_CreateFromData(int width, int height, std::span<const std::byte> data);
int GR_Texture_CreateFromPixels(int width, int height, std::span<const uint32_t> pixels);
// Size and texel size from the container's header.
int GR_Texture_CreateFromImage(std::span<const std::byte> blob, bool scalable);
int GR_Texture_CreateFromImageUnscaled(std::span<const std::byte> blob);
// A render target (exact size, a depth buffer when depthBuffer, extra flags shifted left by 3)
// or a texture with CPU copy sized as GR_D3D_CreateTexture sizes it. Format kind 1 asks for code
// 12, kind 2 for 13, any other for 6.
int GR_Texture_CreateEmpty(int width, int height, bool renderTarget, bool depthBuffer,
                           uint32_t extraFlags, int formatKind);
// Pixels 0x00FFFFFF with the alpha values (row by row) in the top byte.
int GR_Texture_CreateFromAlpha(int width, int height, std::span<const uint8_t> alpha);
// A row for an existing texture; texel size 1 / width, 1 / height.
int GR_Texture_CreateFromCTexture(CTexture* texture, int width, int height);

bool GR_Texture_Exists(int id);
TextureEntry* GR_Texture_GetEntry(int id);
CTexture* GR_Texture_GetCTexture(int id);
int GR_Texture_GetTableLength();
// Image size x texel size; 1 for an id outside the table or free.
float GR_Texture_GetUsedWidth(int id);
float GR_Texture_GetUsedHeight(int id);

void GR_Texture_Free(int id);
// Frees every texture and the table (game end); the surfaces that held some are left to
// Surface_DeleteAll.
void GR_Texture_FreeAll();
// Forgets every row without touching a texture (device start-up).
void GR_Texture_ResetTable();
// Flushes the device copy of every texture not kept by flush-all (every one when forced).
void GR_Texture_FlushAll(bool force);

// Points the graphics device's texture-table entries (DeviceRunnerHooks) at this table:
// start-up calls it, and so may a test that starts the device.
void GR_Texture_FillDeviceHooks();
// Check the id; the platform's prefetch and priority hooks do nothing here.
void GR_Texture_Prefetch(int id);
void GR_Texture_SetPriority(int id, double priority);

}  // namespace runner
