/*
 * Turns script calls on surfaces into calls to the graphics layer. A script name reaches its
 * function through the table at the end, and each function reads its own arguments and writes the
 * result value. Most functions that need a live surface first pass the id through one shared check
 * and go on only when it returns an id of zero or more. Saving and copying run through helpers
 * shared by a whole-surface and a partial variant. The state they share lives outside: the surface
 * target stack, the pending resize of the application surface, the render state cache and the
 * running room.
 */
#include "Files/Function/Function_Surface.h"

#include "Files/Code/BuiltinArgs.h"
#include "Files/Code/BuiltinFunction.h"
#include "Files/Code/FunctionResults.h"
#include "Files/Code/RuntimeError.h"
#include "Files/Graphics/AppSurface.h"
#include "Files/Graphics/DrawState.h"
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Graphics/ImageFiles.h"
#include "Files/Graphics/Surface.h"
#include "Files/Graphics/TexturedQuads.h"
#include "Files/Graphics_API/WinMetro/RenderStateCache.h"
#include "Files/Graphics_API/WinMetro/Viewport.h"
#include "Files/Graphics_API/WinMetro/WindowOperations.h"
#include "Files/Room/CGameRoom.h"
#include "Files/Support/LoadSave.h"
#include "Files/Support/Support_FileM.h"
#include "Files/Variable/GameGlobals.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace runner
{

namespace
{

// Passed as the colour by the drawing functions that take no colour argument, together with the
// current draw alpha.
constexpr uint32_t kWhite = 0xFFFFFF;
// The largest width or height F_SurfaceResize accepts, itself included: 8192 passes and 8193 is
// refused.
constexpr int kMaxSurfaceSide = 8192;

// The surface id of argument i when it names a surface; otherwise the runtime error every
// surface built-in raises, and -1.
int SurfaceArgument(RValue* args, int i)
{
    // Callers must test for a result of zero or more before using the id, since execution
    // continues in them after the error is reported.
    const int id = GetArgInt32(args, i);
    if (!Surface_Exists(id))
    {
        ReportRuntimeError("Trying to use non-existing surface.");
        return -1;
    }
    return id;
}

// A pointer value holding a texture id.
void SetPointerResult(RValue* result, int64_t value)
{
    // The old content is released first, because the next line overwrites the pointer through
    // which a reference held by the value would be found.
    FreeValue(result);
    // The number itself is stored in the pointer field and is not an address to read from, so -1
    // becomes a pointer with all bits set.
    result->ptr = reinterpret_cast<void*>(static_cast<intptr_t>(value));
    result->flags = 0;
    result->kind = kKindPtr;
}

// Short form that keeps the long argument lists of the drawing functions readable; i is the
// zero-based argument position.
float F(RValue* args, int i)
{
    return GetArgFloat(args, i);
}

// Keeps the low 24 bits, so 0xFF336699 becomes 0x336699. The drawing functions pass alpha as a
// separate number, so bits above the colour must not get through.
uint32_t Colour(RValue* args, int i)
{
    return GetArgUInt32(args, i) & 0xFFFFFFu;
}

// Zero and negative sides are both refused, and the result is then -1, which no surface check
// accepts as an id. Otherwise the result is whatever Surface_Create returns.
void F_SurfaceCreate(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    const int width = GetArgInt32(args, 0);
    const int height = GetArgInt32(args, 1);
    if (width <= 0 || height <= 0)
    {
        SetRealResult(result, -1);
        ReportRuntimeError(
            "Can't create a surface with either a width or height with a value "
            "less than or equal to zero");
        return;
    }
    SetRealResult(result, Surface_Create(width, height, -1));
}

// Keeps the name callable but fails on each call: the result is -1 and the three arguments are not
// read.
void F_SurfaceCreateExt(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue*)
{
    SetRealResult(result, -1);
    ReportRuntimeError("surface_create_ext() not supported");
}

// The size is checked before the id, so a call with both wrong reports the dimensions. The result
// becomes 1 on success and is not written on a failure, so the caller keeps whatever value it held
// before.
void F_SurfaceResize(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    const int id = GetArgInt32(args, 0);
    const int width = GetArgInt32(args, 1);
    const int height = GetArgInt32(args, 2);
    if (width < 1 || width > kMaxSurfaceSide || height < 1 || height > kMaxSurfaceSide)
    {
        ReportRuntimeError("Invalid surface dimensions");
        return;
    }
    // The application surface is not resized here. The request is stored for other code to carry
    // out, so the script gets 1 while the surface still has its old size. A second call before
    // then replaces the stored size. This test comes before the existence check, so the request is
    // taken even at a moment when the surface does not exist.
    if (id == g_gameGlobals.applicationSurface)
    {
        g_applicationSurfaceResize = {true, width, height};
        SetRealResult(result, 1);
        return;
    }
    if (!Surface_Exists(id))
    {
        ReportRuntimeError("Surface does not exist");
        return;
    }
    // A refused resize raises no error of its own here; the script can only notice that the result
    // was not set to 1.
    if (Surface_Resize(id, width, height))
    {
        SetRealResult(result, 1);
    }
}

void F_SurfaceFree(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    // A negative id is ignored without an error, so a script can free a variable that still holds
    // -1 from a failed creation. An id of zero or more that names no surface does raise the error
    // below.
    if (GetArgInt32(args, 0) < 0)
    {
        return;
    }
    const int id = SurfaceArgument(args, 0);
    if (id < 0)
    {
        return;
    }
    // Freeing a surface that is still a target would leave the stack naming something that is
    // gone, and a later reset would return to it. The script has to reset the target first.
    if (Surface_IsOnTargetStack(id))
    {
        ReportRuntimeError(
            "Surface in use via surface_set_target(). It can not be freed until it "
            "has been removed from the surface stack.");
        return;
    }
    Surface_Free(id, false);
}

// The one query meant for doubtful ids: a missing surface gives false and no error.
void F_SurfaceExists(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    SetBoolResult(result, Surface_Exists(GetArgInt32(args, 0)));
}

// The id goes to Surface_GetWidth unchecked, so no runtime error is raised here for a missing
// surface and the answer is left to that call. The height query works the same way.
void F_SurfaceGetWidth(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    SetRealResult(result, Surface_GetWidth(GetArgInt32(args, 0)));
}

void F_SurfaceGetHeight(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    SetRealResult(result, Surface_GetHeight(GetArgInt32(args, 0)));
}

void F_SurfaceGetTexture(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    // Set before the check so that a missing surface leaves the pointer value -1 in the result.
    // The second call replaces it when the surface exists.
    SetPointerResult(result, -1);
    const int id = SurfaceArgument(args, 0);
    if (id >= 0)
    {
        SetPointerResult(result, Surface_GetTexture(id));
    }
}

void F_SurfaceGetTarget(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue*)
{
    SetRealResult(result, Surface_GetTarget());
}

void F_SurfaceGetTargetExt(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    SetRealResult(result, Surface_GetTargetExt(GetArgInt32(args, 0)));
}

// The same as the extended form with target index 0. The boolean tells the script whether the
// target was set, and no error is raised here when it was not.
void F_SurfaceSetTarget(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    SetBoolResult(result, Surface_SetTargetExt(0, GetArgInt32(args, 0)));
}

// Argument 0 is the target index and argument 1 the surface, so the surface id sits one place
// later than in surface_set_target.
void F_SurfaceSetTargetExt(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    SetBoolResult(result, Surface_SetTargetExt(GetArgInt32(args, 0), GetArgInt32(args, 1)));
}

// Takes no id: it undoes the latest change of target, and the boolean reports whether
// Surface_ResetTarget succeeded. Scripts have to pair it with each successful set.
void F_SurfaceResetTarget(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue*)
{
    SetBoolResult(result, Surface_ResetTarget());
}

// The script's flag says disable while the stored switch says enabled, hence the negation here and
// again in the getter. Passing true stores false, and surface_get_depth_disable then returns true.
void F_SurfaceDepthDisable(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    Surface_SetDepthBuffersEnabled(!GetArgBool(args, 0));
}

void F_SurfaceGetDepthDisable(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue*)
{
    SetBoolResult(result, !Surface_DepthBuffersEnabled());
}

// The pixel word 0xAABBGGRR at (x, y) of the surface; 0 when nothing is read.
uint32_t PixelAt(RValue* args)
{
    // Argument 0 is the surface and arguments 1 and 2 are x and y. A return of 0 is ambiguous, as
    // a fully transparent black pixel gives the same word.
    const int id = SurfaceArgument(args, 0);
    if (id < 0)
    {
        return 0;
    }
    const auto pixels = Surface_ReadPixels(id, GetArgInt32(args, 1), GetArgInt32(args, 2), 1, 1);
    return pixels.empty() ? 0u : pixels[0];
}

// Drops the alpha byte: an opaque red pixel, 0xFF0000FF, gives 255.
void F_SurfaceGetPixel(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    SetRealResult(result, PixelAt(args) & 0xFFFFFFu);
}

// Keeps the alpha byte, so an opaque red pixel gives 4278190335. The word is unsigned, so a high
// alpha does not make the result negative.
void F_SurfaceGetPixelExt(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    SetRealResult(result, PixelAt(args));
}

// Writes the rectangle of the surface as a PNG file of the save folder.
void SaveRectangle(int id, const char* name, int x, int y, int width, int height)
{
    // A null name is replaced before the call. An empty path back means there is no place to
    // write, and nothing is saved.
    const std::string path = SaveLocation_Resolve(name != nullptr ? name : "");
    if (path.empty() || width <= 0 || height <= 0)
    {
        return;
    }
    const auto pixels = Surface_ReadPixels(id, x, y, width, height);
    // A read that returned fewer or more pixels than asked must not reach the PNG writer, which is
    // told only width and height. The sides are widened before the multiplication so that a large
    // product does not overflow int.
    if (pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height))
    {
        return;
    }
    // The folders come first because the file name may contain subfolders that do not exist yet.
    File_CreatePathFolders(path);
    write_png_file(path, pixels, width, height);
}

// Saves from (0, 0) with the surface's full size. The size is asked for only after the id has
// passed the check.
void F_SurfaceSave(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    const int id = SurfaceArgument(args, 0);
    if (id >= 0)
    {
        SaveRectangle(id, GetArgString(args, 1), 0, 0, Surface_GetWidth(id), Surface_GetHeight(id));
    }
}

// Argument 1 is the file name, 2 and 3 the corner, 4 and 5 the width and height. The rectangle is
// not clipped here; SaveRectangle writes nothing when the read does not return the full pixel
// count.
void F_SurfaceSavePart(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    const int id = SurfaceArgument(args, 0);
    if (id >= 0)
    {
        SaveRectangle(id, GetArgString(args, 1), GetArgInt32(args, 2), GetArgInt32(args, 3),
                      GetArgInt32(args, 4), GetArgInt32(args, 5));
    }
}

// Writes a rectangle of the back buffer as a PNG file of the save folder, every pixel opaque.
void SaveScreenRectangle(const char* name, int x, int y, int width, int height)
{
    const std::string path = SaveLocation_Resolve(name != nullptr ? name : "");
    if (path.empty() || width <= 0 || height <= 0)
    {
        return;
    }
    // The back buffer is read here rather than a surface, so no id is involved. The vector is not
    // const because the alpha bytes are changed before writing.
    std::vector<uint32_t> pixels = GR_D3D_ReadBackBufferRegion(x, y, width, height);
    if (pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height))
    {
        return;
    }
    for (uint32_t& p : pixels)
    {
        // Sets the alpha byte and leaves the colour alone: 0x00112233 becomes 0xFF112233. Without
        // it, alpha left behind by drawing would make parts of the picture transparent.
        p |= 0xFF000000u;
    }
    File_CreatePathFolders(path);
    write_png_file(path, pixels, width, height);
}

// The part of the back buffer where the application surface is shown.
void F_ScreenSave(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    // The rectangle comes as edges, while the save helper wants a size: left 100 and right 740
    // give a width of 640. An empty rectangle gives size 0, and no file is written.
    const WindowRect r = GR_Window_GetAppSurfaceRect();
    SaveScreenRectangle(GetArgString(args, 0), r.left, r.top, r.right - r.left, r.bottom - r.top);
}

// A rectangle clipped to the window's client area.
void F_ScreenSavePart(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    int x = GetArgInt32(args, 1);
    int y = GetArgInt32(args, 2);
    int width = GetArgInt32(args, 3);
    int height = GetArgInt32(args, 4);
    // A start left of the window is moved to 0 and the width loses the hidden part, so x -10 with
    // width 100 becomes x 0 with width 90. The same is done for y below.
    if (x < 0)
    {
        width += x;
        x = 0;
    }
    if (y < 0)
    {
        height += y;
        y = 0;
    }
    // This must follow the correction of x and y, as the room left depends on them. In a client
    // area 640 wide, x 600 with width 100 gives 40. A start beyond the edge gives a negative size,
    // which the save helper rejects.
    width = std::min(width, GR_Window_GetClientWidth() - x);
    height = std::min(height, GR_Window_GetClientHeight() - y);
    SaveScreenRectangle(GetArgString(args, 0), x, y, width, height);
}

// Replaces the destination's pixels at (x, y) with the source rectangle: no blending, no depth.
void CopyRectangle(int destination, int x, int y, int source, int left, int top, int width,
                   int height)
{
    // The destination becomes target 0 for the length of the copy. If that fails, nothing has been
    // pushed yet, so returning at once leaves the stack and the render states balanced.
    if (!Surface_SetTargetExt(0, destination))
    {
        return;
    }
    RenderStateCache& cache = GetRenderStateCache();
    // The pushed state is restored by PopState below, so the script's own blend and depth settings
    // survive the copy. An added early return between the two would leave the states changed and
    // the destination still set as target.
    cache.PushState();
    // With blending on, transparent source pixels would mix with the destination instead of
    // replacing it.
    cache.SetRenderState(kRsBlendEnable, 0);
    cache.SetRenderState(kRsZTestEnable, 0);
    // Both textures are looked up only now, from surfaces the callers have already checked. The
    // destination's position comes first, then the source and its rectangle.
    GR_D3D_CopyTextureToTarget(GR_Texture_GetCTexture(Surface_GetTexture(destination)), x, y,
                               GR_Texture_GetCTexture(Surface_GetTexture(source)), left, top, width,
                               height);
    cache.PopState();
    Surface_ResetTarget();
}

void F_SurfaceCopy(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    const int destination = SurfaceArgument(args, 0);
    // The source is checked only when the destination passed, so a call with two missing surfaces
    // raises one error. The -1 then makes the test below skip the copy.
    const int source = destination >= 0 ? SurfaceArgument(args, 3) : -1;
    if (source >= 0)
    {
        // Surface_Find is used without a null test because SurfaceArgument has just confirmed that
        // the source exists.
        CopyRectangle(destination, GetArgInt32(args, 1), GetArgInt32(args, 2), source, 0, 0,
                      Surface_Find(source)->width, Surface_Find(source)->height);
    }
}

// The first four arguments are laid out as in surface_copy; 4 and 5 add the source corner, 6 and 7
// the width and height. The rectangle is handed on without being compared with either surface's
// size.
void F_SurfaceCopyPart(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    const int destination = SurfaceArgument(args, 0);
    const int source = destination >= 0 ? SurfaceArgument(args, 3) : -1;
    if (source >= 0)
    {
        CopyRectangle(destination, GetArgInt32(args, 1), GetArgInt32(args, 2), source,
                      GetArgInt32(args, 4), GetArgInt32(args, 5), GetArgInt32(args, 6),
                      GetArgInt32(args, 7));
    }
}

void F_DrawSurface(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    const int id = SurfaceArgument(args, 0);
    if (id >= 0)
    {
        Surface_Draw(id, F(args, 1), F(args, 2));
    }
}

// Argument 6 is masked to a plain colour and argument 7 is passed on as the last number, in place
// of the current draw alpha.
void F_DrawSurfaceExt(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    const int id = SurfaceArgument(args, 0);
    if (id >= 0)
    {
        Surface_DrawExt(id, F(args, 1), F(args, 2), F(args, 3), F(args, 4), F(args, 5),
                        Colour(args, 6), F(args, 7));
    }
}

void F_DrawSurfaceStretched(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    const int id = SurfaceArgument(args, 0);
    if (id >= 0)
    {
        // This variant has no colour or alpha arguments, so it fills in white and the current draw
        // alpha. The extended one takes them from arguments 5 and 6.
        Surface_DrawStretched(id, F(args, 1), F(args, 2), F(args, 3), F(args, 4), kWhite,
                              GR_GetDrawAlpha());
    }
}

void F_DrawSurfaceStretchedExt(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    const int id = SurfaceArgument(args, 0);
    if (id >= 0)
    {
        Surface_DrawStretched(id, F(args, 1), F(args, 2), F(args, 3), F(args, 4), Colour(args, 5),
                              F(args, 6));
    }
}

void F_DrawSurfacePart(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    const int id = SurfaceArgument(args, 0);
    if (id >= 0)
    {
        // The two ones stand where the extended variant passes arguments 7 and 8, so both share a
        // single drawing call.
        Surface_DrawPart(id, F(args, 1), F(args, 2), F(args, 3), F(args, 4), F(args, 5), F(args, 6),
                         1, 1, kWhite, GR_GetDrawAlpha());
    }
}

void F_DrawSurfacePartExt(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    const int id = SurfaceArgument(args, 0);
    if (id >= 0)
    {
        Surface_DrawPart(id, F(args, 1), F(args, 2), F(args, 3), F(args, 4), F(args, 5), F(args, 6),
                         F(args, 7), F(args, 8), Colour(args, 9), F(args, 10));
    }
}

// Takes four separate colours in arguments 10 to 13, each masked to 24 bits, and the alpha in
// argument 14.
void F_DrawSurfaceGeneral(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    const int id = SurfaceArgument(args, 0);
    if (id >= 0)
    {
        Surface_DrawGeneral(id, F(args, 1), F(args, 2), F(args, 3), F(args, 4), F(args, 5),
                            F(args, 6), F(args, 7), F(args, 8), F(args, 9), Colour(args, 10),
                            Colour(args, 11), Colour(args, 12), Colour(args, 13), F(args, 14));
    }
}

// Tiles the surface over the whole current room; nothing without a room.
void DrawTiledOverRoom(int id, float x, float y, float xs, float ys, uint32_t colour, float alpha)
{
    // The room gives the area to cover, so without one there is no size to tile over.
    if (g_runningRoom == nullptr)
    {
        return;
    }
    // The tiled area runs from (0, 0) to the room's width and height whatever x and y are; those
    // are passed on separately.
    Surface_DrawTiled(id, x, y, xs, ys, true, true, 0, 0, static_cast<float>(g_runningRoom->width),
                      static_cast<float>(g_runningRoom->height), colour, alpha);
}

void F_DrawSurfaceTiled(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    const int id = SurfaceArgument(args, 0);
    if (id >= 0)
    {
        DrawTiledOverRoom(id, F(args, 1), F(args, 2), 1, 1, kWhite, GR_GetDrawAlpha());
    }
}

// Arguments 3 and 4 take the place of the fixed 1, 1 in the plain variant, followed by the colour
// and alpha.
void F_DrawSurfaceTiledExt(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    const int id = SurfaceArgument(args, 0);
    if (id >= 0)
    {
        DrawTiledOverRoom(id, F(args, 1), F(args, 2), F(args, 3), F(args, 4), Colour(args, 5),
                          F(args, 6));
    }
}

// The number in each row is the argument count. The functions here ignore the count they are
// called with and index args directly, so a row must cover the highest index its function reads:
// draw_surface_part_ext reads argument 10 and therefore needs 11.
constexpr BuiltinRow kSurfaceFunctions[] = {
    {"surface_create", F_SurfaceCreate, 2},
    {"surface_create_ext", F_SurfaceCreateExt, 3},
    {"surface_resize", F_SurfaceResize, 3},
    {"surface_free", F_SurfaceFree, 1},
    {"surface_exists", F_SurfaceExists, 1},
    {"surface_get_width", F_SurfaceGetWidth, 1},
    {"surface_get_height", F_SurfaceGetHeight, 1},
    {"surface_get_texture", F_SurfaceGetTexture, 1},
    {"surface_get_target", F_SurfaceGetTarget, 0},
    {"surface_set_target", F_SurfaceSetTarget, 1},
    {"surface_get_target_ext", F_SurfaceGetTargetExt, 1},
    {"surface_set_target_ext", F_SurfaceSetTargetExt, 2},
    {"surface_reset_target", F_SurfaceResetTarget, 0},
    {"surface_depth_disable", F_SurfaceDepthDisable, 1},
    {"surface_get_depth_disable", F_SurfaceGetDepthDisable, 0},
    {"draw_surface", F_DrawSurface, 3},
    {"draw_surface_ext", F_DrawSurfaceExt, 8},
    {"draw_surface_stretched", F_DrawSurfaceStretched, 5},
    {"draw_surface_stretched_ext", F_DrawSurfaceStretchedExt, 7},
    {"draw_surface_part", F_DrawSurfacePart, 7},
    {"draw_surface_part_ext", F_DrawSurfacePartExt, 11},
    {"draw_surface_general", F_DrawSurfaceGeneral, 15},
    {"draw_surface_tiled", F_DrawSurfaceTiled, 3},
    {"draw_surface_tiled_ext", F_DrawSurfaceTiledExt, 7},
    {"surface_save", F_SurfaceSave, 2},
    {"surface_save_part", F_SurfaceSavePart, 6},
    {"surface_getpixel", F_SurfaceGetPixel, 3},
    {"surface_getpixel_ext", F_SurfaceGetPixelExt, 3},
    {"surface_copy", F_SurfaceCopy, 4},
    {"surface_copy_part", F_SurfaceCopyPart, 8},
    {"screen_save", F_ScreenSave, 1},
    {"screen_save_part", F_ScreenSavePart, 5},
};

}  // namespace

// The span refers to the constant table, which lives as long as the program, so callers may keep
// it.
std::span<const BuiltinRow> SurfaceFunctionRows()
{
    return kSurfaceFunctions;
}

}  // namespace runner
