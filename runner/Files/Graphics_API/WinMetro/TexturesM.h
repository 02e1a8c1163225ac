// Textures of the back end: the CTexture record, its source (an image blob, or a CPU copy of
// 32-bit pixels) and the device copy made from that source.
//
// A record is made with its source and no device copy. The device copy (texture, mip chain,
// multisample copy and depth buffer for render targets) is built lazily by SetupD3DTexture the
// first time the texture is bound to a stage or as a render target, prefetched, read back or
// copied; it can be dropped ("flushed") and is built again on the next use. A device copy made
// under an earlier device generation is stale and rebuilt. Mip levels are built on the CPU with
// a box filter whose channels round down, so every driver gets the same levels.
//
// Also here: the two default textures (the 16 x 16 white stage texture bound to empty stages,
// and the back-buffer texture every frame is drawn into), the maximum texture size, the texture
// global scale and the texture debug-message level.
//
// Pixels are 32-bit words 0xAABBGGRR (bytes red, green, blue, alpha), rows from the top.
// Main thread only.
#pragma once

#include "Host/Gpu/Gpu.h"
#include "Platform/MemoryManager.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <span>
#include <utility>
#include <vector>

namespace runner
{

// Gives memory that starts zeroed, from calloc, and leaves a vector's new elements as that memory
// holds them: the pages of a large CPU copy that nothing writes (the padding of an image to the
// power-of-two size, where textures grow to one) are then never backed by memory. Elements are zero
// only when the vector grows into memory it has just been given: grow it from empty, never after
// shrinking it.
template <typename T>
struct ZeroedAllocator
{
    using value_type = T;
    ZeroedAllocator() = default;
    template <typename U>
    ZeroedAllocator(const ZeroedAllocator<U>&) noexcept
    {}
    T* allocate(size_t n)
    {
        void* p = std::calloc(n, sizeof(T));
        if (p == nullptr)
        {
            // Reported as the memory manager's own failures are: as a runtime error.
            MemoryManager::ReportFailedAllocation(uint64_t{n} * sizeof(T));
            throw std::bad_alloc();
        }
        return static_cast<T*>(p);
    }
    void deallocate(T* p, size_t) noexcept { std::free(p); }
    // A value-initialised element is the zero calloc gave.
    template <typename U>
    void construct(U*) noexcept
    {}
    template <typename U, typename... Args>
    void construct(U* p, Args&&... args)
    {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
    friend bool operator==(const ZeroedAllocator&, const ZeroedAllocator&) { return true; }
};

// Texture format codes.
constexpr uint32_t kTexFormatBC1 = 1;
constexpr uint32_t kTexFormatBC1b = 2;
constexpr uint32_t kTexFormatBC2 = 3;
constexpr uint32_t kTexFormatBC2b = 4;
constexpr uint32_t kTexFormatBC3 = 5;
constexpr uint32_t kTexFormatRGBA8 = 6;
constexpr uint32_t kTexFormatR16F = 9;
constexpr uint32_t kTexFormatR32F = 10;
constexpr uint32_t kTexFormatB5G6R5 = 11;

// CTexture flags.
constexpr uint32_t kTextureNotScalable = 0x02;
constexpr uint32_t kTextureMarkedForMips = 0x10;
constexpr uint32_t kTextureUnpacked = 0x80;
constexpr uint32_t kTextureKeptByFlushAll = 0x100;
constexpr uint32_t kTextureHasDepth = 0x200;

// Creation flags of GR_D3D_CreateTexture.
constexpr uint32_t kCreateExactSize = 0x2;
constexpr uint32_t kCreateDepth = 0x4;  // with kCreateExactSize
constexpr uint32_t kCreateMarkForMips = 0x20;
constexpr uint32_t kCreateKeepOnFlushAll = 0x40;

// TextureDeviceData flags.
constexpr uint32_t kDeviceUnresolved = 0x1;  // the multisample copy holds unresolved drawing
constexpr uint32_t kDeviceMultisample = 0x2;
constexpr uint32_t kDeviceMipCapable = 0x4;
constexpr uint32_t kDeviceHasMips = 0x8;
// The record names the device's own back buffer (the back buffer texture drawn where the device
// shows it), which it does not own.
constexpr uint32_t kDeviceBorrowed = 0x10;

// The largest side SetupD3DTexture builds.
constexpr int kSetupMaxDimension = 16384;

// The device copy of a texture. The device's texture carries its own shader view, render-target
// view and (when multisampled) multisample storage, resolved through the device.
struct TextureDeviceData
{
    host::TextureDesc desc;       // as the device texture was created
    host::TextureHandle texture;  // the device texture (its multisample copy inside it)
    host::TextureHandle depth;    // render targets with a depth buffer: depth-stencil texture
    int32_t generation = 0;       // device generation at creation
    uint32_t flags = 0;
    // A clear of the depth buffer that waits for the next draw testing depth or stencil.
    bool depthClearPending = false;
};

struct CTexture
{
    uint32_t format = kTexFormatRGBA8;
    int width = 0;  // allocated size in texels
    int height = 0;
    int mipRequest = 0;  // extra mip levels wanted; 0: as many as the chain allows
    int textureId = -1;  // row of the texture table, -1 until the table takes it
    uint32_t flags = 0;
    std::unique_ptr<TextureDeviceData> device;
    // CPU copy, textures made from pixels only: cpuWidth x cpuHeight pixels, rows cpuWidth
    // long (plus 16 spare bytes). A texture made empty stores its whole width x height; one
    // made from an image stores just the image. Past a stored side that is short of the
    // texture's, the next column and row repeat the last ones (the corner too) and every other
    // texel is zero: CpuTexel gives the texel the texture holds anywhere.
    std::vector<uint32_t, ZeroedAllocator<uint32_t>> pixels;
    int cpuWidth = 0;
    int cpuHeight = 0;
    // The image container the device copy is decoded from; owned when ownedSource holds it.
    std::span<const std::byte> source;
    std::vector<std::byte> ownedSource;

    CTexture(int w, int h, int mips);
    bool SetPixels(int imageWidth, int imageHeight, std::span<const uint32_t> image);
    bool HasCpuCopy() const { return !pixels.empty(); }
    // Whether the CPU copy stores every texel of the texture.
    bool CpuCopyIsWhole() const { return cpuWidth == width && cpuHeight == height; }
    // The texel at (x, y) of the texture as the CPU copy gives it; 0 outside the texture.
    uint32_t CpuTexel(int x, int y) const;
    // Neither a blob nor a CPU copy: the texture is drawn into.
    bool IsRenderTarget() const { return source.empty() && pixels.empty(); }
};

// What the creation calls report of a new texture.
struct TextureImageInfo
{
    int width = 0;
    int height = 0;
    int bitsPerPixel = 32;
    int reserved = 0;
    uint32_t format = kTexFormatRGBA8;
};

// ---- Records ---------------------------------------------------------------------------------

// A new record, linked at the head of the global list. Without kCreateExactSize each side is the
// requested one, or the smallest power of two that holds it where textures grow to powers of two
// (GR_D3D_SetMaxTextureSize), at most the maximum texture size, and the record has a CPU copy; with
// it the sides are kept, there is no CPU copy and the mip request is 0. A zero side gives an empty
// record without CPU copy.
CTexture* GR_D3D_CreateTexture(int width, int height, int mipRequest, uint32_t flags,
                               uint32_t format);
// A texture holding the pixels (width x height words), sized as GR_D3D_CreateTexture sizes it;
// its CPU copy stores the image alone, at the image's row length.
CTexture* GR_D3D_CreateTextureFromPixels(std::span<const uint32_t> pixels, int width, int height,
                                         TextureImageInfo* info);
// A record over an image container; null when its header cannot be read. The blob is borrowed
// when it outlives the texture (DeviceRunnerHooks), copied otherwise.
CTexture* GR_D3D_CreateTextureFromImage(std::span<const std::byte> blob, TextureImageInfo* info,
                                        bool scalable);
// Uploads a clipped rectangle of the CPU copy into level 0; false without a CPU copy.
bool GR_D3D_UpdateTextureRegion(CTexture* texture, int x, int y, int width, int height);

// Builds the device copy (mip mode -1: single level). Used by the operations below.
void SetupD3DTexture(CTexture* texture, int mipMode);
// Makes sure the device copy exists for this device generation and suits the mip mode; with
// resolve, copies unresolved multisample drawing into the plain texture.
void GR_D3D_EnsureTexture(CTexture* texture, bool resolve, int mipMode);
void GR_D3D_PrefetchTexture(CTexture* texture);
// Drops the device copy (the source stays).
void GR_D3D_ReleaseTexture(CTexture* texture);
// Frees the record with its device copy, and a default texture forgets it. Whatever else names
// the texture must have let go of it first: GR_D3D_FreeTexture (TextureRelease.h) makes the vertex
// batch, the render-target stack and the stages forget it.
void GR_D3D_DeleteTexture(CTexture* texture);

// The device texture of a record after GR_D3D_EnsureTexture (none without a device copy).
host::TextureHandle GR_D3D_TextureHandle(CTexture* texture);
// Every live record, newest first.
std::vector<CTexture*> GR_D3D_AllTextures();

// ---- Mip chain -------------------------------------------------------------------------------

// The number of levels of a full chain for a width x height texture (1 + halvings of the larger
// side), at most mipRequest + 1 when mipRequest is above 0.
int Texture_MipLevelCount(int width, int height, int mipRequest);
// The next level of an RGBA8 level: max(1, w / 2) x max(1, h / 2), every channel the average of
// its 2 x 2 block (or of a pair along a one-texel-high or -wide level), rounded down.
std::vector<uint32_t> Texture_NextMipLevel(std::span<const uint32_t> level, int width, int height);

// ---- Process-wide values ---------------------------------------------------------------------

// From the device (2048 until there is one), at most 16384; also whether textures made at a
// requested size grow to powers of two (until there is a device, and on a device that needs it).
void GR_D3D_SetMaxTextureSize();
int GR_D3D_GetMaxTextureSize();
int GR_Texture_GetGlobalScale();
void GR_Texture_SetGlobalScale(int scale);
int GR_Texture_GetDebugLevel();
void GR_Texture_SetDebugLevel(int level);

// ---- Default textures ------------------------------------------------------------------------

// Their renewal and freeing are in TextureRelease.h. The back buffer texture is the device's own
// back buffer whenever the two have one size, the frame is not multisampled and not asked to be
// drawn into a texture of its own (GR_D3D_SetFrameTarget): then present copies nothing more, and
// on a window that the device draws straight into nothing at all. Else it is a texture of its
// own, which the present lays into the device's back buffer.
void GR_D3D_CreateStageDefaultTexture();
void GR_D3D_CreateBackBufferTexture();
CTexture* GR_D3D_GetStageDefaultTexture();
CTexture* GR_D3D_GetBackBufferTexture();

}  // namespace runner
