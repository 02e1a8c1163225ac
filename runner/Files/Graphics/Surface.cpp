/*
 * Keeps surfaces as records found by id, each naming a render-target texture, and runs the stack
 * of surface targets and the drawing of surfaces. One SurfaceState holds the records, the bound
 * ids and the saved levels. Setting a target on slot 0 saves the view and bindings, then redirects
 * the device; resetting restores them from the top level. Queued vertices are flushed before a
 * target changes, a texture is freed or pixels are read, because they belong to the state in force
 * when they were queued. Draws pass the record's texture on, and two of them first try a cheaper
 * clear or copy.
 */
#include "Files/Graphics/Surface.h"

#include "Files/Code/GameFormat.h"
#include "Files/Code/RuntimeError.h"
#include "Files/Graphics/Bitmap32.h"
#include "Files/Graphics/DrawState.h"
#include "Files/Graphics/GraphicsRoomHooks.h"
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Graphics/TexturedQuads.h"
#include "Files/Graphics_API/WinMetro/D3DShader.h"
#include "Files/Graphics_API/WinMetro/DeviceMatrices.h"
#include "Files/Graphics_API/WinMetro/DeviceState.h"
#include "Files/Graphics_API/WinMetro/GraphicsContext.h"
#include "Files/Graphics_API/WinMetro/RenderStateCache.h"
#include "Files/Graphics_API/WinMetro/RenderTargets.h"
#include "Files/Graphics_API/WinMetro/StateManager.h"
#include "Files/Graphics_API/WinMetro/VertexBatch.h"
#include "Files/Graphics_API/WinMetro/Viewport.h"
#include "Files/Variable/GameGlobals.h"
#include "Platform/Console.h"
#include "Platform/EventNotes.h"
#include "Platform/Hash.h"
#include "Platform/Misc.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <optional>
#include <utility>

namespace runner
{

ApplicationSurfaceResize g_applicationSurfaceResize;

namespace
{

constexpr float kDegreesToRadians = 0.017453292f;
constexpr int kSurfaceBuckets = 128;
constexpr int kSurfaceFormatKind = 4;

// The ids in bound are what is bound now, with -1 for an empty slot; stack[depth - 1] holds what
// was in force before the latest push. The application surface's size is kept apart from its
// record, and the size getters prefer this copy.
struct SurfaceState
{
    Hash<SurfaceRecord> map{kSurfaceBuckets};
    int32_t nextId = 0;
    int32_t appWidth = -1;
    int32_t appHeight = -1;
    std::array<int32_t, kSurfaceSlots> bound{-1, -1, -1, -1};
    std::array<SurfaceStackEntry, kSurfaceStackSize> stack{};
    int depth = 0;
    bool depthBuffers = true;
};

SurfaceState& S()
{
    static SurfaceState s;
    return s;
}

bool IsApplicationSurface(int id)
{
    return id == g_gameGlobals.applicationSurface;
}

bool NewFormat()
{
    return g_newFormat;
}

// Accepts null so that the result of a failed Surface_Find can be passed straight in.
CTexture* TextureOf(const SurfaceRecord* r)
{
    return r != nullptr ? GR_Texture_GetCTexture(r->textureId) : nullptr;
}

// Gives the record a new render-target texture; false when none could be made.
bool MakeTexture(SurfaceRecord* r, int width, int height)
{
    const int texture =
        GR_Texture_CreateEmpty(width, height, true, S().depthBuffers, 0, kSurfaceFormatKind);
    if (texture < 0)
    {
        return false;
    }
    // The record is written only after the texture exists, so a failure leaves its fields as they
    // were.
    r->textureId = texture;
    r->width = width;
    r->height = height;
    if (IsApplicationSurface(r->id))
    {
        S().appWidth = width;
        S().appHeight = height;
    }
    return true;
}

// The active camera's view rectangle and matrices; false when no camera is active.
bool SaveCameraView(SurfaceStackEntry& e)
{
    // The three outputs are written into the entry by the hook, so the entry's view may be relied
    // on only when this gives true; SaveViewState fills it in otherwise.
    return SERVICE_FILLED(g_graphicsRoomHooks, saveActiveCamera) &&
           g_graphicsRoomHooks.saveActiveCamera(&e.view, &e.viewMatrix, &e.projection);
}

// The saved region shown again through the active camera, with the saved matrices when the
// entry came from a camera.
void RestoreCameraView(const SurfaceStackEntry& e)
{
    // An entry saved without a camera passes null for both matrices, leaving the hook only the
    // view rectangle to work from.
    const bool shown =
        SERVICE_FILLED(g_graphicsRoomHooks, restoreActiveCamera) &&
        g_graphicsRoomHooks.restoreActiveCamera(e.view, e.camera ? &e.viewMatrix : nullptr,
                                                e.camera ? &e.projection : nullptr);
    if (!shown)
    {
        // With no hook, or one that declines, the saved rectangle is set as a plain 2D view.
        GR_SetView2D(e.view.x, e.view.y, e.view.width, e.view.height, e.view.angle);
    }
}

bool InGuiPass()
{
    return SERVICE_FILLED(g_graphicsRoomHooks, inGuiPass) && g_graphicsRoomHooks.inGuiPass();
}

// Fills one stack entry with what Surface_ResetTarget needs. It has to run before the viewport,
// view or bound ids change, or the reset would bring back the new target's state.
void SaveViewState(SurfaceStackEntry& e)
{
    SurfaceState& s = S();
    e.viewport = GR_GetGameViewport();
    e.camera = NewFormat() && SaveCameraView(e);
    // The rectangle comes from the camera in the new format and from the current 2D view
    // otherwise, so it is filled on both paths.
    if (!e.camera)
    {
        e.view = GR_GetViewRect();
    }
    e.cullingOff = g_spriteCullingOff;
    e.bound = s.bound;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Records

int Surface_Create(int width, int height, int id)
{
    SurfaceState& s = S();
    SurfaceRecord* r = nullptr;
    bool created = false;
    if (id < 0)
    {
        // The search starts at nextId and steps over ids in use: with nextId 3 and surface 3
        // present, the new surface gets 4 and nextId becomes 5. Freed ids below nextId are not
        // handed out again until Surface_DeleteAll restarts the count.
        id = s.nextId;
        while (s.map.Find(id) != nullptr)
        {
            ++id;
        }
        r = new SurfaceRecord{};
        r->id = id;
        s.nextId = id + 1;
        s.map.Insert(id, r);
        created = true;
    }
    else
    {
        // A given id must already have a record, which then gets a new texture under the same id.
        // The old texture is not freed here; Surface_Resize releases it before calling.
        r = s.map.Find(id);
        if (r == nullptr)
        {
            return -1;
        }
    }
    // On failure a record made by this call is taken out again, while an existing one stays in the
    // map without a new texture. The application surface then reports 1 x 1, which keeps its
    // reported size above zero.
    if (!MakeTexture(r, width, height))
    {
        if (IsApplicationSurface(id))
        {
            s.appWidth = s.appHeight = 1;
        }
        if (created)
        {
            s.map.Delete(id);
            delete r;
        }
        return -1;
    }
    if (created)
    {
        NoteEvent(4, "Create %ix%i surface (id %i)", width, height, id);
    }
    return id;
}

int Surface_CreateApplicationSurface(int width, int height)
{
    // The new id becomes the application surface only after Surface_Create returns, so MakeTexture
    // could not yet recognise it; that is why the size is stored here as well.
    const int id = Surface_Create(width, height, -1);
    g_gameGlobals.applicationSurface = id >= 0 ? id : kNoApplicationSurface;
    S().appWidth = id >= 0 ? width : 1;
    S().appHeight = id >= 0 ? height : 1;
    return id;
}

bool Surface_Exists(int id)
{
    return S().map.Find(id) != nullptr;
}

int Surface_Count()
{
    return S().map.Count();
}

SurfaceRecord* Surface_Find(int id)
{
    return S().map.Find(id);
}

int Surface_GetWidth(int id)
{
    const SurfaceRecord* r = Surface_Find(id);
    if (r == nullptr)
    {
        return -1;
    }
    // For the application surface the separate copy wins: after a failed resize it says 1 where
    // the record's width is 0.
    return IsApplicationSurface(id) ? S().appWidth : r->width;
}

int Surface_GetHeight(int id)
{
    const SurfaceRecord* r = Surface_Find(id);
    if (r == nullptr)
    {
        return -1;
    }
    return IsApplicationSurface(id) ? S().appHeight : r->height;
}

int Surface_GetTexture(int id)
{
    const SurfaceRecord* r = Surface_Find(id);
    return r != nullptr ? r->textureId : -1;
}

// Frees the texture but leaves the record in the map with its old textureId, so the caller must
// either delete the record or give it a new texture. An id bound at this moment is first taken off
// by one Surface_ResetTarget, so that the device does not keep drawing into a texture about to go.
SurfaceRecord* Surface_ReleaseTexture(int id)
{
    SurfaceState& s = S();
    SurfaceRecord* r = s.map.Find(id);
    if (r == nullptr)
    {
        return nullptr;
    }
    if (std::find(s.bound.begin(), s.bound.end(), id) != s.bound.end() && s.depth > 0)
    {
        Surface_ResetTarget();
    }
    if (r->textureId >= 0)
    {
        GR_Texture_Free(r->textureId);
    }
    return r;
}

void Surface_Free(int id, bool force)
{
    // Without force, a request to free the application surface is ignored.
    if (!force && IsApplicationSurface(id))
    {
        return;
    }
    NoteEvent(4, "Free surface (id %i)", id);
    // Queued quads may still sample this texture or be meant for it, so they are drawn before it
    // goes.
    VertexBatch_Flush();
    SurfaceRecord* r = Surface_ReleaseTexture(id);
    if (r == nullptr)
    {
        return;
    }
    // The map entry goes first, so no lookup can find the record once it is deleted.
    S().map.Delete(id);
    delete r;
}

void Surface_FreeAll()
{
    SurfaceState& s = S();
    // Textures are released in a pass of their own because Surface_ReleaseTexture finds each
    // record through the map; the records may be deleted only after that loop, and the map is
    // cleared last.
    std::vector<int32_t> ids;
    s.map.ForEach([&](int key, SurfaceRecord*) { ids.push_back(key); });
    for (int32_t id : ids)
    {
        Surface_ReleaseTexture(id);
    }
    s.map.ForEach([](int, SurfaceRecord* r) { delete r; });
    s.map.Clear();
    g_gameGlobals.applicationSurface = kNoApplicationSurface;
}

// Beyond freeing the surfaces, this returns the whole state to its starting values: ids count from
// 0 again, no slot is bound, the stack is empty and depth buffers are on.
void Surface_DeleteAll()
{
    Surface_FreeAll();
    SurfaceState& s = S();
    s.nextId = 0;
    s.appWidth = s.appHeight = -1;
    s.bound = {-1, -1, -1, -1};
    s.depth = 0;
    s.depthBuffers = true;
    g_applicationSurfaceResize = ApplicationSurfaceResize{};
}

bool Surface_Resize(int id, int width, int height)
{
    SurfaceState& s = S();
    // A surface saved in a deeper level counts as in use too, since a later reset would bind it
    // again.
    if (Surface_IsOnTargetStack(id))
    {
        ReportRuntimeError(
            "Surface in use via surface_set_target(). It can not be resized until "
            "it has been removed from the surface stack.");
        return false;
    }
    VertexBatch_Flush();
    SurfaceRecord* r = Surface_ReleaseTexture(id);
    if (r == nullptr)
    {
        return false;
    }
    // Until the new texture is made the record must not name the freed one. Width 0 also makes
    // Surface_DrawStretched skip the surface, so if creation fails the id still exists but is not
    // stretched.
    r->textureId = -1;
    r->width = 0;
    if (IsApplicationSurface(id))
    {
        s.appWidth = s.appHeight = 1;
    }
    NoteEvent(4, "Resize surface to %ix%i (id %i)", width, height, id);
    // A non-negative id makes Surface_Create reuse this record, so scripts keep their id; on
    // success MakeTexture also replaces the 1 x 1 application size.
    return Surface_Create(width, height, id) >= 0;
}

bool Surface_IsOnTargetStack(int id)
{
    const SurfaceState& s = S();
    if (std::find(s.bound.begin(), s.bound.end(), id) != s.bound.end())
    {
        return true;
    }
    // The levels hold earlier bindings: after setting A and then B, bound[0] is B and
    // stack[1].bound[0] is A, so A is found here.
    for (int i = 0; i < s.depth; ++i)
    {
        const auto& b = s.stack[static_cast<size_t>(i)].bound;
        if (std::find(b.begin(), b.end(), id) != b.end())
        {
            return true;
        }
    }
    return false;
}

bool Surface_DepthBuffersEnabled()
{
    return S().depthBuffers;
}

// Only the flag changes. It is read when a texture is made, so existing surfaces keep what they
// were created with until they are resized.
void Surface_SetDepthBuffersEnabled(bool enabled)
{
    S().depthBuffers = enabled;
}

// ---------------------------------------------------------------------------------------------
// The surface target stack

bool Surface_SetTargetExt(int slot, int id)
{
    SurfaceState& s = S();
    if (slot < 0 || slot >= kSurfaceSlots)
    {
        return false;
    }
    // Setting the surface that is already bound needs no device work, though on slot 0 it still
    // adds a level so that the script's matching reset has one to take off.
    const bool changed = id != s.bound[static_cast<size_t>(slot)];
    if (changed)
    {
        if (GR_GetDevice() == nullptr)
        {
            return false;
        }
        VertexBatch_Flush();
    }
    SurfaceRecord* r = s.map.Find(id);
    if (r == nullptr)
    {
        ReportRuntimeError("Trying to set a surface target that does not exist.");
        return false;
    }
    CTexture* texture = TextureOf(r);
    if (texture == nullptr)
    {
        return false;
    }
    if (s.depth >= kSurfaceStackSize)
    {
        ReportRuntimeError(
            "Surface stack is full - ensure surface_reset_target() is called for "
            "each surface_set_target().");
        return false;
    }
    // The other slots add no level of their own. Their binding lasts until a reset brings back the
    // four ids saved by the last slot 0 call, or another call replaces it.
    if (slot != 0)
    {
        if (!changed)
        {
            return true;
        }
        s.bound[static_cast<size_t>(slot)] = id;
        return GR_D3D_SetRenderTarget(slot, texture);
    }
    // Saved while the old bindings are still in s.bound. Writing at index depth is within the
    // array because the full case returned above.
    SaveViewState(s.stack[static_cast<size_t>(s.depth)]);
    ++s.depth;
    // The device stack is not pushed here. If no binding changes before the reset, the saved and
    // current ids are equal and the reset skips the device pop as well.
    if (!changed)
    {
        return true;
    }
    // A refused level takes the surface entry back with it, so both stacks stay balanced.
    if (!GR_D3D_PushRenderTarget())
    {
        --s.depth;
        ReportRuntimeError(
            "surface stack is full - ensure surface_reset_target() is called for "
            "each surface_set_target().");
        return false;
    }
    if (!GR_D3D_SetRenderTarget(0, texture))
    {
        // Both stacks have been raised by now, so both are lowered; bound, viewport and view have
        // not been touched yet.
        --s.depth;
        GR_D3D_PopRenderTarget();
        return false;
    }
    // Viewport and view both take the surface's size with the origin at its top left, so one
    // drawing unit is one surface pixel.
    GR_SetViewport(0, 0, r->width, r->height);
    const float w = static_cast<float>(r->width);
    const float h = static_cast<float>(r->height);
    const bool camera = NewFormat() && SERVICE_FILLED(g_graphicsRoomHooks, setDefaultView) &&
                        g_graphicsRoomHooks.setDefaultView(0, 0, w, h, 0);
    if (!camera)
    {
        GR_SetView2D(0, 0, w, h, 0);
    }
    // Recorded last, after the device has accepted the target, so the refusals above leave the old
    // id in place.
    s.bound[0] = id;
    InvalidateCullRect();
    return true;
}

bool Surface_ResetTarget()
{
    SurfaceState& s = S();
    if (s.depth == 0)
    {
        ReportRuntimeError(
            "Unbalanced surface stack. you are trying to pop a surface that has not been set.");
        return false;
    }
    // The entry is only referenced, not copied. It stays readable after depth is lowered because
    // levels are overwritten by a later set, not cleared.
    const SurfaceStackEntry& e = s.stack[static_cast<size_t>(s.depth - 1)];
    // All four slots are compared, so an extra target bound on slots 1 to 3 since the last level
    // also counts as a change.
    const bool changed = e.bound != s.bound;
    if (changed)
    {
        // With no device the reset is refused before anything is altered, and the level stays on
        // the stack.
        if (GR_GetDevice() == nullptr)
        {
            return false;
        }
        VertexBatch_Flush();
        GR_D3D_PopRenderTarget();
    }
    --s.depth;
    s.bound = e.bound;
    g_spriteCullingOff = e.cullingOff;
    // Leaving the last level during the GUI pass sets up the GUI view instead of the saved
    // viewport and view. The test needs depth already lowered; inner levels fall through to the
    // ordinary restore.
    if (InGuiPass() && s.depth == 0)
    {
        if (SERVICE_FILLED(g_graphicsRoomHooks, setupGuiView))
        {
            g_graphicsRoomHooks.setupGuiView();
        }
        if (changed)
        {
            InvalidateCullRect();
        }
        return true;
    }
    // The view is restored only when the bindings differ; culling has already been put back above
    // in both cases.
    if (!changed)
    {
        return true;
    }
    GR_SetViewport(e.viewport.x, e.viewport.y, e.viewport.width, e.viewport.height);
    if (NewFormat())
    {
        RestoreCameraView(e);
    }
    else
    {
        GR_SetView2D(e.view.x, e.view.y, e.view.width, e.view.height, e.view.angle);
    }
    // The cull rectangle depends on the view just replaced, so it has to be worked out again.
    InvalidateCullRect();
    return true;
}

int Surface_GetTarget()
{
    return S().bound[0];
}

int Surface_GetTargetExt(int slot)
{
    // An invalid slot gives -1, the same answer as an empty one.
    return slot >= 0 && slot < kSurfaceSlots ? S().bound[static_cast<size_t>(slot)] : -1;
}

int Surface_GetStackDepth()
{
    return S().depth;
}

// ---------------------------------------------------------------------------------------------
// Reading back

std::vector<uint32_t> Surface_ReadPixels(int id, int x, int y, int width, int height)
{
    CTexture* texture = TextureOf(Surface_Find(id));
    if (GR_GetDevice() == nullptr || texture == nullptr || width <= 0 || height <= 0)
    {
        return {};
    }
    // Drawing still in the queue has not reached the texture, and the read would miss it.
    VertexBatch_Flush();
    return GR_D3D_ReadTextureRegion(texture, x, y, width, height);
}

CBitmap32 Surface_GrabBitmap(int id, int x, int y, int width, int height)
{
    CTexture* texture = TextureOf(Surface_Find(id));
    if (GR_GetDevice() == nullptr || texture == nullptr || width <= 0 || height <= 0)
    {
        return {};
    }
    // Reaching outside the texture is only logged; the grab goes on and still returns a bitmap of
    // the full requested size.
    if (x < 0 || y < 0 || x + width > texture->width || y + height > texture->height)
    {
        GetDebugConsole().Output(
            "Trying to grab data from outside surface bounds: x = %d, y = %d, w = %d, h = %d\n", x,
            y, width, height);
    }
    // The read-back fills the parts outside the texture with zero pixels.
    std::vector<uint32_t> pixels = Surface_ReadPixels(id, x, y, width, height);
    // Guarantees width * height pixels even if the read returned fewer, so the bitmap's size and
    // its data agree. The factors are widened before multiplying, which keeps large sizes from
    // overflowing int.
    pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height), 0u);
    CBitmap32 bitmap;
    bitmap.valid = true;
    bitmap.width = width;
    bitmap.height = height;
    bitmap.pixels = std::move(pixels);
    return bitmap;
}

// ---------------------------------------------------------------------------------------------
// Drawing

void Surface_Draw(int id, float x, float y)
{
    if (const SurfaceRecord* r = Surface_Find(id))
    {
        GR_Texture_DrawSimple(r->textureId, x, y);
    }
}

namespace
{

// Declared ahead because Surface_DrawExt tries this route before an ordinary draw.
bool DrawClearsWhereTheSurfaceIsClear(const SurfaceRecord* r, float x, float y, float xs, float ys);

}  // namespace

void Surface_DrawExt(int id, float x, float y, float xs, float ys, float angle, uint32_t colour,
                     float alpha)
{
    if (const SurfaceRecord* r = Surface_Find(id))
    {
        // Only an unrotated, untinted, fully opaque draw qualifies. The mask ignores the colour's
        // top byte, so 0x00FFFFFF and 0xFFFFFFFF both count as white.
        if (angle == 0 && (colour & 0xFFFFFFu) == 0xFFFFFFu && Texture_AlphaByte(alpha) == 0xFF &&
            DrawClearsWhereTheSurfaceIsClear(r, x, y, xs, ys))
        {
            return;
        }
        GR_Texture_Draw(r->textureId, 0, 0, x, y, xs, ys, angle * kDegreesToRadians, colour, alpha);
    }
}

void Surface_DrawGeneral(int id, float left, float top, float width, float height, float x, float y,
                         float xs, float ys, float angle, uint32_t c1, uint32_t c2, uint32_t c3,
                         uint32_t c4, float alpha)
{
    if (const SurfaceRecord* r = Surface_Find(id))
    {
        GR_Texture_DrawGeneral(r->textureId, left, top, width, height, x, y, xs, ys,
                               angle * kDegreesToRadians, c1, c2, c3, c4, alpha);
    }
}

void Surface_DrawStretched(int id, float x, float y, float width, float height, uint32_t colour,
                           float alpha)
{
    const SurfaceRecord* r = Surface_Find(id);
    // The size tests also protect the divisions below: a surface left at width 0 by a failed
    // resize is skipped.
    if (r == nullptr || width <= 0 || height <= 0 || r->width <= 0 || r->height <= 0)
    {
        return;
    }
    // The target size is turned into scales: a 320 wide surface drawn 640 wide gets a scale of 2.
    GR_Texture_Draw(r->textureId, 0, 0, x, y, width / static_cast<float>(r->width),
                    height / static_cast<float>(r->height), 0, colour, alpha);
}

void Surface_DrawTiled(int id, float x, float y, float xs, float ys, bool tileHorizontally,
                       bool tileVertically, float areaLeft, float areaTop, float areaWidth,
                       float areaHeight, uint32_t colour, float alpha)
{
    if (const SurfaceRecord* r = Surface_Find(id))
    {
        GR_Texture_DrawTiled(r->textureId, 0, 0, x, y, xs, ys, tileHorizontally, tileVertically,
                             areaLeft, areaTop, areaWidth, areaHeight, colour, alpha);
    }
}

namespace
{

bool IsWhole(float v)
{
    // A non-number is not equal to itself, so it counts as not whole.
    return std::nearbyint(v) == v;
}

// Where the point (x, y) at the draw depth lands on the bound target, in its pixels, through the
// world, view and projection and the viewport; nothing when it falls outside the depth range.
std::optional<std::array<double, 2>> TargetPixel(const Matrix& m, float x, float y)
{
    const double z = GR_GetDrawDepth();
    std::array<double, 4> clip{};
    for (size_t c = 0; c < 4; ++c)
    {
        // The point is a row vector multiplied from the left, so the matrix's last four elements
        // are the translation.
        clip[c] = x * m[c] + y * m[4 + c] + z * m[8 + c] + m[12 + c];
    }
    // Written as a negated comparison so that a non-number in w is refused along with zero and
    // negative values. Depth must lie between 0 and w.
    if (!(clip[3] > 0) || clip[2] < 0 || clip[2] > clip[3])
    {
        return std::nullopt;
    }
    const IntRect viewport = GR_D3D_GetStoredViewport();
    // Clip y points up and pixel y down, hence the 1 - y. In a 640 x 480 viewport at (0, 0), clip
    // (0, 0) with w 1 lands on (320, 240) and clip (-1, 1) on (0, 0).
    return std::array<double, 2>{viewport.x + (clip[0] / clip[3] + 1) * viewport.width / 2,
                                 viewport.y + (1 - clip[1] / clip[3]) * viewport.height / 2};
}

// Whether drawing the width x height texels from (left, top) of the texture at (x, y), unscaled,
// white at full alpha, would lay each texel unchanged on a pixel of the one bound target: blending,
// the alpha test, fog, the depth test (without which no depth is written), stencil and culling off,
// every channel written, filled, no game shader, and the transform taking the quad's corners onto
// whole pixels of that target inside the viewport (the draw's own clip), to well within the
// filter's last step. Its top-left pixel then.
std::optional<std::array<int, 2>> DrawLaysTexelsAsTheyAre(const CTexture* texture, float left,
                                                          float top, float width, float height,
                                                          float x, float y)
{
    const RenderStateCache& cache = GetRenderStateCache();
    const auto targets = GR_D3D_GetRenderTargets();
    // The source must not be the target itself, and no second target may be bound, because the
    // copy that follows writes to slot 0 alone.
    if (!IsWhole(left) || !IsWhole(top) || !IsWhole(width) || !IsWhole(height) || width <= 0 ||
        height <= 0 || targets[0] == nullptr || targets[0] == texture ||
        std::any_of(targets.begin() + 1, targets.end(), [](CTexture* t) { return t != nullptr; }) ||
        Shader_GetBoundShader() != nullptr || cache.GetRenderState(kRsBlendEnable) != 0 ||
        cache.GetRenderState(kRsAlphaTestEnable) != 0 || cache.GetRenderState(kRsFogEnable) != 0 ||
        cache.GetRenderState(kRsZTestEnable) != 0 || cache.GetRenderState(kRsStencilEnable) != 0 ||
        cache.GetRenderState(kRsCullMode) != 0 || cache.GetRenderState(kRsFillMode) == 1 ||
        cache.GetRenderState(kRsFillMode) == 2 ||
        (cache.GetRenderState(kRsColourWriteEnable) & 0xF) != 0xF)
    {
        return std::nullopt;
    }
    const auto& matrices = GR_D3D_GetMatrices();
    Matrix worldView{};
    Matrix transform{};
    Matrix_Multiply(worldView, matrices[kMatrixWorld], matrices[kMatrixView]);
    Matrix_Multiply(transform, worldView, matrices[kMatrixProjection]);
    constexpr double kSlack = 1.0 / 1024;
    const IntRect viewport = GR_D3D_GetStoredViewport();
    // The expected pixel is the draw position itself, not its projection. With a view scrolled by
    // 10, a part drawn at x = 20 lands on 10, fails the corner test and is drawn the ordinary way.
    const int px = static_cast<int>(std::lround(x));
    const int py = static_cast<int>(std::lround(y));
    const int pw = static_cast<int>(width);
    const int ph = static_cast<int>(height);
    for (const auto& [cx, cy] :
         {std::pair{0, 0}, std::pair{1, 0}, std::pair{0, 1}, std::pair{1, 1}})
    {
        // Checking the four corners rules out scaling, rotation and shifts together: a quad one
        // pixel too wide passes on the left and fails on the right.
        const auto at = TargetPixel(transform, x + static_cast<float>(cx) * width,
                                    y + static_cast<float>(cy) * height);
        if (!at || std::fabs((*at)[0] - (px + cx * pw)) > kSlack ||
            std::fabs((*at)[1] - (py + cy * ph)) > kSlack)
        {
            return std::nullopt;
        }
    }
    if (px < viewport.x || py < viewport.y || px + pw > viewport.x + viewport.width ||
        py + ph > viewport.y + viewport.height)
    {
        return std::nullopt;
    }
    return std::array<int, 2>{px, py};
}

// Whether a blend gives a source of alpha 1 as it is, on colour and alpha: the source factor one
// or the source alpha, the destination factor zero or one minus the source alpha.
bool KeepsOpaqueSource(const D3DStateModel& m)
{
    namespace d3d = host::d3d11;
    // With a source alpha of 1, the source-alpha factor is 1 and its inverse is 1 - 1 = 0, so
    // either choice in each pair gives the same factor. Colour and alpha are checked separately
    // since their factors can differ.
    auto source = [](int32_t f) { return f == d3d::kBlendOne || f == d3d::kBlendSrcAlpha; };
    auto destination = [](int32_t f) {
        return f == d3d::kBlendZero || f == d3d::kBlendInvSrcAlpha;
    };
    return source(MapColourBlend(m.colourSrcBlend)) &&
           destination(MapColourBlend(m.colourDestBlend)) &&
           source(MapAlphaBlend(m.alphaSrcBlend)) && destination(MapAlphaBlend(m.alphaDestBlend));
}

// Draws the whole of a surface, untinted at full alpha, as clears and a smaller draw when that
// lays the same pixels. Outside the box drawn into it since its last clear the surface holds
// the clear colour; when that colour is opaque and the draw lays each texel unchanged on its
// own pixel of the one bound target (blending off or keeping an opaque source; the alpha test,
// fog, the depth test, stencil and culling off; every channel written, filled, no game shader;
// the transform taking the surface's corners onto whole pixels inside the viewport), those pixels
// take the clear colour whatever was under them: they are cleared to it, and only the drawn box
// is drawn. False, with nothing done, in any other case.
bool DrawClearsWhereTheSurfaceIsClear(const SurfaceRecord* r, float x, float y, float xs, float ys)
{
    using namespace host;
    GpuDevice* gpu = GR_GetDevice();
    CTexture* texture = TextureOf(r);
    const auto targets = GR_D3D_GetRenderTargets();
    // Cheap refusals come first, before the flush. The texture must match the record's size
    // because the boxes below are measured in the record's pixels.
    if (gpu == nullptr || texture == nullptr || GR_D3D_DrawsAsAsked() ||
        texture->width != r->width || texture->height != r->height || targets[0] == nullptr ||
        targets[0] == texture ||
        std::any_of(targets.begin() + 1, targets.end(), [](CTexture* t) { return t != nullptr; }) ||
        Shader_GetBoundShader() != nullptr)
    {
        return false;
    }
    const TextureHandle handle = GR_D3D_TextureHandle(texture);
    const TextureDesc* desc = gpu->textureDesc(handle);
    const auto content = gpu->targetContent(handle);
    // An opaque clear colour is required: only then does drawing a cleared texel leave exactly
    // that colour on the target.
    if (desc == nullptr || desc->mipLevels != 1 || desc->format != TextureFormat::Rgba8 ||
        !content || content->clear[3] != 1.0f)
    {
        return false;
    }
    const int width = r->width;
    const int height = r->height;
    Box drawn = content->drawn;
    // An empty box is normalised to zeros, so the sums further down can rely on left, top, right
    // and bottom being 0. A box covering the whole surface leaves nothing to clear, and the
    // ordinary draw is used.
    if (drawn.width <= 0 || drawn.height <= 0)
    {
        drawn = {};
    }
    else if (drawn.x <= 0 && drawn.y <= 0 && drawn.x + drawn.width >= width &&
             drawn.y + drawn.height >= height)
    {
        return false;
    }
    // The states as the draw would take them.
    VertexBatch_Flush();
    const D3DStateModel& m = GR_D3D_GetStateModel();
    if ((m.blendEnable != 0 && !KeepsOpaqueSource(m)) || m.alphaTestEnable != 0 ||
        m.fogEnable != 0 || m.depthEnable != 0 || m.stencilEnable != 0 || m.cullMode != 0 ||
        m.fillMode == 1 || m.fillMode == 2 || (m.colourWriteMask & 0xF) != 0xF)
    {
        return false;
    }
    const auto& matrices = GR_D3D_GetMatrices();
    Matrix worldView{};
    Matrix transform{};
    Matrix_Multiply(worldView, matrices[kMatrixWorld], matrices[kMatrixView]);
    Matrix_Multiply(transform, worldView, matrices[kMatrixProjection]);
    // Here the expected position is the projected corner, so a scrolled view still qualifies,
    // provided the corner falls on a whole pixel.
    const auto origin = TargetPixel(transform, x, y);
    if (!origin)
    {
        return false;
    }
    const int px = static_cast<int>(std::lround((*origin)[0]));
    const int py = static_cast<int>(std::lround((*origin)[1]));
    constexpr double kSlack = 1.0 / 1024;
    for (const auto& [cx, cy] :
         {std::pair{0, 0}, std::pair{1, 0}, std::pair{0, 1}, std::pair{1, 1}})
    {
        // The scales need not be 1; what counts is the size on the target. A 100 pixel wide
        // surface at scale 2 passes in a view that halves everything, as it covers 100 pixels
        // again.
        const auto at = TargetPixel(transform, x + static_cast<float>(cx * width) * xs,
                                    y + static_cast<float>(cy * height) * ys);
        if (!at || std::fabs((*at)[0] - (px + cx * width)) > kSlack ||
            std::fabs((*at)[1] - (py + cy * height)) > kSlack)
        {
            return false;
        }
    }
    const IntRect viewport = GR_D3D_GetStoredViewport();
    // The clear boxes are given in target pixels, so the area is held to both the viewport and the
    // target's own size.
    if (px < viewport.x || py < viewport.y || px + width > viewport.x + viewport.width ||
        py + height > viewport.y + viewport.height || px + width > targets[0]->width ||
        py + height > targets[0]->height)
    {
        return false;
    }
    // The device takes the states (the scissor among them) before the clears.
    UpdateD3DStates(true);
    const int left = drawn.x;
    const int top = drawn.y;
    const int right = drawn.x + drawn.width;
    const int bottom = drawn.y + drawn.height;
    // Four boxes surround the drawn one without overlap: above and below at full width, then left
    // and right beside it. For a 100 x 80 surface at (10, 20) with a drawn box of 40 x 10 at (30,
    // 20), they are {10, 20, 100, 20}, {10, 50, 100, 50}, {10, 40, 30, 10} and {80, 40, 30, 10}.
    // With nothing drawn, the first covers the whole surface.
    const Box clears[4] = {
        {px, py, width, drawn.width > 0 ? top : height},
        {px, py + bottom, width, drawn.width > 0 ? height - bottom : 0},
        {px, py + top, left, drawn.height},
        {px + right, py + top, width - right, drawn.height},
    };
    // These clears go straight to the device, which is why earlier quads were flushed above;
    // otherwise they would land on top. Boxes with no area are left out.
    for (const Box& box : clears)
    {
        if (box.width > 0 && box.height > 0)
        {
            gpu->clearColourBox(0, content->clear, box);
        }
    }
    if (drawn.width > 0)
    {
        // The position moves by the box's offset times the scale, so the part lands where the full
        // draw would have put it.
        GR_Texture_DrawPart(r->textureId, static_cast<float>(left), static_cast<float>(top),
                            static_cast<float>(drawn.width), static_cast<float>(drawn.height),
                            x + static_cast<float>(left) * xs, y + static_cast<float>(top) * ys, xs,
                            ys, 0, 0xFFFFFF, 1);
    }
    return true;
}

}  // namespace

bool Surface_DrawPart(int id, float left, float top, float width, float height, float x, float y,
                      float xs, float ys, uint32_t colour, float alpha)
{
    const SurfaceRecord* r = Surface_Find(id);
    // Unlike the other surface draws, which ignore an unknown id, this one reports it and returns
    // false.
    if (r == nullptr)
    {
        ReportRuntimeError("Trying to use non-existing surface.");
        return false;
    }
    // A part laid texel for texel on the target is copied there: the same pixels at a fraction
    // of a draw's cost.
    CTexture* texture = TextureOf(r);
    if (texture != nullptr && !GR_D3D_DrawsAsAsked() && xs == 1 && ys == 1 &&
        (colour & 0xFFFFFFu) == 0xFFFFFFu && Texture_AlphaByte(alpha) == 0xFF)
    {
        const auto at = DrawLaysTexelsAsTheyAre(texture, left, top, width, height, x, y);
        // The copy can still be refused, in which case control falls through to the ordinary draw,
        // so the part is laid down either way.
        if (at && GR_D3D_CopyTexturePart(texture, static_cast<int>(left), static_cast<int>(top),
                                         static_cast<int>(width), static_cast<int>(height),
                                         GR_D3D_GetRenderTargets()[0], (*at)[0], (*at)[1]))
        {
            return true;
        }
    }
    GR_Texture_DrawPart(r->textureId, left, top, width, height, x, y, xs, ys, 0, colour, alpha);
    return true;
}

namespace
{

struct FittedRect
{
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};

// The rectangle (x, y, width, height), letterboxed or pillarboxed to the surface's aspect with
// keepAspect.
FittedRect fitSurface(float sw, float sh, int x, int y, int width, int height, bool keepAspect)
{
    FittedRect d{static_cast<float>(x), static_cast<float>(y), static_cast<float>(width),
                 static_cast<float>(height)};
    if (keepAspect && sw > 0 && sh > 0)
    {
        // The height that the full width would need at the surface's aspect. A 400 x 200 surface
        // in 800 x 600 needs 400, so the rectangle moves down by 100. A 320 x 240 surface in 1280
        // x 720 would need 960, so the width becomes 960 and the rectangle moves right by 160.
        const float fitted = d.width * sh / sw;
        if (d.height > fitted)
        {
            d.y += (d.height - fitted) / 2;
            d.height = fitted;
        }
        else if (fitted > d.height)
        {
            const float fittedWidth = d.height * sw / sh;
            d.x += (d.width - fittedWidth) / 2;
            d.width = fittedWidth;
        }
    }
    return d;
}

}  // namespace

// Tells whether the application surface would fill the whole area without bars, by running the
// same fit as Room_DrawApplicationSurface from (0, 0). 640 x 360 in 1280 x 720 fits exactly and
// gives true; 4:3 content with keepAspect gives false there.
bool Room_ApplicationSurfaceCovers(int id, int width, int height, bool keepAspect)
{
    if (TextureOf(Surface_Find(id)) == nullptr || width <= 0 || height <= 0)
    {
        return false;
    }
    const FittedRect d =
        fitSurface(static_cast<float>(Surface_GetWidth(id)),
                   static_cast<float>(Surface_GetHeight(id)), 0, 0, width, height, keepAspect);
    return d.x == 0.0f && d.y == 0.0f && d.width == static_cast<float>(width) &&
           d.height == static_cast<float>(height);
}

void Room_DrawApplicationSurface(int id, int x, int y, int width, int height, bool keepAspect,
                                 bool resetStates)
{
    // Earlier quads must be drawn under their own states before any of them is switched off.
    VertexBatch_Flush();
    const SurfaceRecord* r = Surface_Find(id);
    if (TextureOf(r) == nullptr)
    {
        return;
    }
    const float sw = static_cast<float>(Surface_GetWidth(id));
    const float sh = static_cast<float>(Surface_GetHeight(id));
    if (resetStates)
    {
        for (int state : {kRsCullMode, kRsZTestEnable, kRsLighting, kRsFogEnable, kRsBlendEnable,
                          kRsAlphaTestEnable, kRsStencilEnable})
        {
            // Set on the device side rather than through the render state cache, so the cache
            // still holds the game's values for ApplyAll to put back.
            GR_D3D_SetRenderState(state, 0);
        }
    }
    const FittedRect d = fitSurface(sw, sh, x, y, width, height, keepAspect);
    Surface_DrawStretched(id, d.x, d.y, d.width, d.height, 0xFFFFFF, 1.0f);
    // The surface's quad has to leave the queue while the states are still off; restoring first
    // would draw it with the game's blending and tests.
    VertexBatch_Flush();
    if (resetStates)
    {
        GetRenderStateCache().ApplyAll();
    }
}

}  // namespace runner
