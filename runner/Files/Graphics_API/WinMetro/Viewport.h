// Viewport, clear, the default 2D view with its culling rectangle, the back-buffer size, and
// pixel transfer between textures and memory.
//
// The viewport always comes with a matching scissor rectangle. A clear fills whole targets when
// the viewport covers the target, and otherwise only the viewport's area, with a quad. The
// default 2D view looks at a room rectangle, optionally rotated, with an orthographic projection
// whose y runs down. Pixels are 32-bit words 0xAABBGGRR (bytes red, green, blue, alpha), rows from
// the top. Main thread only.
#pragma once

#include "Files/Graphics_API/WinMetro/BackBufferClears.h"
#include "Files/Graphics_API/WinMetro/Matrix.h"

#include <cstdint>
#include <span>
#include <vector>

namespace runner
{

struct CTexture;

struct ViewRect
{
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    float angle = 0.0f;  // degrees
};

struct CullRect
{
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
};

struct IntRect
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const IntRect&) const = default;
};

// Clear flags.
enum : int
{
    kClearColour = 1,
    kClearDepthStencil = 2,
    kClearAll = 4,  // passed together with the others; no effect of its own
};

// Stores the rectangle and sets viewport and scissor on the device.
void GR_D3D_SetViewport(int x, int y, int width, int height);
IntRect GR_D3D_GetStoredViewport();
// The game's viewport: flushes the batch, stores it, sets it.
void GR_SetViewport(int x, int y, int width, int height);
IntRect GR_GetGameViewport();

// The back-buffer size, clamped to the frame size; the same size again does nothing. Reading
// and storing it: BackBufferClears.h.
void GR_SetBackBufferSize(int width, int height);

// The default 2D view over the rectangle, rotated by angle degrees about its centre.
void GR_SetView2D(float x, float y, float width, float height, float angle);
// The view and projection matrices GR_SetView2D sets, without setting them.
void GR_BuildView2D(float x, float y, float width, float height, float angle, Matrix& view,
                    Matrix& projection);
// Only the culling rectangle of that view.
void GR_SetViewCullRect(float x, float y, float width, float height, float angle);
// A culling rectangle given as it is (the GUI pass's, in GUI coordinates).
void GR_SetCullRect(const CullRect& rect);
// Recomputes the object-space culling bounds from the world matrix when they are stale.
void GR_UpdateCullRect();
ViewRect GR_GetViewRect();
CullRect GR_GetCullRect();
CullRect GR_GetObjectCullBounds();
// While set, sprite draws are not culled against the view.
extern bool g_spriteCullingOff;
// The projection set by the 2D view: orthographic, near 1, far 32000.
bool GR_IsProjectionOrthographic();
float GR_GetProjectionNear();
float GR_GetProjectionFar();
// Multiplies the projection height; always 1.
int GR_GetVerticalSign();

// Clears the bound targets: flags kClearColour and kClearDepthStencil. The depth and stencil
// of a texture target (to 1 and 0) are cleared only when a draw into it next tests depth or
// stencil, just before that draw (BackBufferClears.h): most 2D frames clear them and never read
// them.
void GR_D3D_Clear(uint32_t colour, float depth, int stencil, int flags);

// One pixel of the back-buffer texture; 0 when it cannot be read.
uint32_t GR_GetBackBufferPixel(int x, int y);
std::vector<uint32_t> GR_D3D_ReadBackBufferRegion(int x, int y, int width, int height);
// width x height pixels of the texture from (x, y); parts outside the texture are 0. Empty when
// the region lies wholly outside or the texture cannot be read.
std::vector<uint32_t> GR_D3D_ReadTextureRegion(CTexture* texture, int x, int y, int width,
                                               int height);
// Writes width x height pixels into the texture at (x, y), clipped to the texture. Nothing when
// fewer than width x height pixels are given.
void GR_D3D_WriteTextureRegion(std::span<const uint32_t> pixels, CTexture* texture, int x, int y,
                               int width, int height);

}  // namespace runner
