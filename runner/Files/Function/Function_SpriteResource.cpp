/*
 * Lets scripts inspect, change, create, save and remove sprites by index. Handlers look the sprite
 * up anew on each call and work on the shared CSprite record or pass the index to the Sprite_
 * functions, so a change is seen by whatever else uses that sprite. Changes to the origin, box or
 * mask are followed by a call that invalidates the instances' bounding boxes. A missing sprite
 * mostly gives -1 or no action, while an unsupported kind raises a runtime error. Registration
 * happens in two tables, the second depending on the loaded game's header.
 */
#include "Files/Function/Function_SpriteResource.h"

#include "Files/Code/BuiltinArgs.h"
#include "Files/Code/BuiltinFunction.h"
#include "Files/Code/FunctionResults.h"
#include "Files/Code/RuntimeError.h"
#include "Files/Graphics/ImageFiles.h"
#include "Files/Graphics/Surface.h"
#include "Files/Run/GameData.h"
#include "Files/Sequence/Sequence.h"
#include "Files/Sprite/NineSlice.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Files/Sprite/Sprite_RunTime.h"
#include "Platform/Console.h"

#include <string>
#include <vector>

namespace runner
{

namespace
{

// Gives null when no sprite has that index, and the handlers test for it before use. Those that
// also need the number itself, for invalidation or a Sprite_ call, read it separately.
CSprite* SpriteArgument(RValue* args, int i)
{
    return Sprite_Get(GetArgInt32(args, i));
}

// The value is cut to an integer before the test, so 1 is true while 0.5, 0 and -1 are all false.
bool Flag(RValue* args, int i)
{
    return GetArgInt32(args, i) > 0;
}

// Only writes to the console and reads the index again from argument 0. It neither ends the
// handler nor sets a result, so the caller must do both.
void ReportNotFound(RValue* args)
{
    GetErrorConsole().Output("Sprite id %d not found\n", GetArgInt32(args, 0));
}

// ---- Queries -----------------------------------------------------------------------------------

template <typename Read>
void Query(RValue* result, RValue* args, Read read)
{
    // The reader runs only for a sprite that exists and so may use the record freely. The -1 for a
    // missing sprite can equal a real value, for example an x offset set to -1, so scripts need
    // sprite_exists to tell the two apart.
    const CSprite* s = SpriteArgument(args, 0);
    SetRealResult(result, s != nullptr ? read(*s) : -1.0);
}

void F_SpriteExists(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    SetBoolResult(result, Sprite_Exists(GetArgInt32(args, 0)));
}

void F_SpriteGetName(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    SetStringResult(result, Sprite_GetName(GetArgInt32(args, 0)));
}

// A query of one field of the record.
template <auto Field>
void F_SpriteField(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    // The field is a template argument, so each table row gets its own plain function that matches
    // the handler signature. Integer and float fields both come out as reals.
    Query(result, args, [](const CSprite& s) { return static_cast<double>(s.*Field); });
}

// A sprite's own sequence would give its playback speed and type; the runner reads none yet.
void F_SpriteGetSpeed(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    const CSprite* s = SpriteArgument(args, 0);
    // There is no return after the message: the null pointer runs on through the two choices below
    // and ends as -1.
    if (s == nullptr)
    {
        ReportNotFound(args);
    }
    // A sprite with its own sequence plays at the sequence's speed.
    const CSequence* sequence = s != nullptr ? s->embeddedSequence : nullptr;
    // The embedded sequence wins over the sprite's own field. With a sequence at 30 and a sprite
    // field of 15 the answer is 30.
    SetRealResult(result, sequence != nullptr ? sequence->playbackSpeed
                          : s != nullptr      ? s->playbackSpeed
                                              : -1.0);
}

void F_SpriteGetSpeedType(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    const CSprite* s = SpriteArgument(args, 0);
    if (s == nullptr)
    {
        ReportNotFound(args);
    }
    const CSequence* sequence = s != nullptr ? s->embeddedSequence : nullptr;
    // Uses the same precedence as the speed, so that the speed and its type come from the same
    // source.
    SetRealResult(result, sequence != nullptr ? sequence->playbackSpeedType
                          : s != nullptr      ? s->playbackSpeedType
                                              : -1.0);
}

void F_SpriteGetTpe(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue*)
{
    // The answer is 0 for any arguments; neither of the two is read.
    SetRealResult(result, 0);
}

// ---- Changes
// -------------------------------------------------------------------------------------

void F_SpriteSetOffset(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    const int32_t index = GetArgInt32(args, 0);
    CSprite* s = Sprite_Get(index);
    if (s == nullptr)
    {
        return;
    }
    // The origin is kept in whole pixels, so a given 7.9 is stored as 7.
    s->originX = GetArgInt32(args, 1);
    s->originY = GetArgInt32(args, 2);
    // The culling radius is measured from the origin.
    s->ComputeBoundingRadius();
    // Invalidate last, once the new origin is in place, so that boxes worked out afterwards use
    // it.
    Sprite_InvalidateInstanceBBoxes(index);
}

void F_SpriteSetBBoxMode(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    const int32_t index = GetArgInt32(args, 0);
    if (CSprite* s = Sprite_Get(index))
    {
        // The mode is applied to the sprite first and the instances' boxes invalidated second. A
        // missing sprite is ignored without a message.
        s->SetBBoxMode(GetArgInt32(args, 1));
        Sprite_InvalidateInstanceBBoxes(index);
    }
}

void F_SpriteSetBBox(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    const int32_t index = GetArgInt32(args, 0);
    if (CSprite* s = Sprite_Get(index))
    {
        // The four edges are passed on as floats in argument order, so fractions reach the sprite,
        // unlike the whole-number origin.
        s->SetBBox(GetArgFloat(args, 1), GetArgFloat(args, 2), GetArgFloat(args, 3),
                   GetArgFloat(args, 4));
        Sprite_InvalidateInstanceBBoxes(index);
    }
}

void F_SpriteCollisionMask(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    const int32_t index = GetArgInt32(args, 0);
    CSprite* s = Sprite_Get(index);
    // A sprite without frames has nothing to build a mask from, and leaving here also keeps its
    // precise flag unchanged.
    if (s == nullptr || s->frameCount <= 0)
    {
        return;
    }
    if (s->kind == kSpriteKindVector)
    {
        ReportRuntimeError("sprite_collision_mask: not supported for vector sprites");
        return;
    }
    // Set before the call so that CollisionMask runs with it already on. sprite_get_info reports
    // this flag as use_mask.
    s->precise = true;
    const BBox rectangle{GetArgFloat(args, 3), GetArgFloat(args, 4), GetArgFloat(args, 5),
                         GetArgFloat(args, 6)};
    // Argument 8 is moved into the top byte: 128 becomes 0x80000000. Only its low eight bits
    // survive the shift, so 256 ends up as 0. The cast to unsigned comes first so that the shift
    // does not work on a signed value.
    s->CollisionMask(Flag(args, 1), GetArgInt32(args, 2), rectangle, GetArgInt32(args, 7),
                     static_cast<uint32_t>(GetArgInt32(args, 8)) << 24);
    // The box may have changed with the mask.
    Sprite_InvalidateInstanceBBoxes(index);
}

void F_SpriteSetSpeed(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    CSprite* s = SpriteArgument(args, 0);
    if (s == nullptr)
    {
        ReportNotFound(args);
        return;
    }
    s->playbackSpeed = GetArgFloat(args, 1);
    s->playbackSpeedType = GetArgInt32(args, 2);
    // The sequence must be kept in step, because sprite_get_speed and sprite_get_speed_type prefer
    // its values; updating the sprite alone would make them return the old ones.
    if (CSequence* sequence = s->embeddedSequence)
    {
        sequence->playbackSpeed = s->playbackSpeed;
        sequence->playbackSpeedType = s->playbackSpeedType;
    }
}

void F_SpriteSetAlphaFromSprite(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    CSprite* s = SpriteArgument(args, 0);
    const CSprite* source = SpriteArgument(args, 1);
    // Both sprites must exist before either kind is read. A missing one ends the call without a
    // message.
    if (s == nullptr || source == nullptr)
    {
        return;
    }
    // The sprite to change is checked before the source, so when both are of the wrong kind the
    // error names the first.
    if (s->kind != kSpriteKindBitmap)
    {
        ReportRuntimeError(
            "sprite_set_alpha_from_sprite: not supported with vector sprites - "
            "sprite to change is a vector sprite");
        return;
    }
    if (source->kind != kSpriteKindBitmap)
    {
        ReportRuntimeError(
            "sprite_set_alpha_from_sprite: not supported with vector sprites - "
            "sprite to derive transparency from is a vector sprite");
        return;
    }
    s->SetAlphaFromSprite(*source);
}

// Accepts the call and answers 0 without reading its arguments, which is why one handler can serve
// both the two-argument and the three-argument name.
void F_SpriteSetCacheSize(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue*)
{
    SetRealResult(result, 0);
}

// ---- Creation, replacement and removal ---------------------------------------------------------

void F_SpriteAdd(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    // The result holds -1 until Sprite_Add has answered.
    SetRealResult(result, -1);
    const char* file = GetArgString(args, 0);
    const int32_t frames = GetArgInt32(args, 1);
    int32_t index = -1;
    // Eight arguments supply all four flags, with the closing integers at 6 and 7. Any other count
    // is read as the short form: the first and last flags become false, arguments 2 and 3 fill the
    // middle two, and the closing integers move to 4 and 5.
    if (argc == 8)
    {
        index = Sprite_Add(file, frames, Flag(args, 2), Flag(args, 3), Flag(args, 4), Flag(args, 5),
                           GetArgInt32(args, 6), GetArgInt32(args, 7));
    }
    else
    {
        index = Sprite_Add(file, frames, false, Flag(args, 2), Flag(args, 3), false,
                           GetArgInt32(args, 4), GetArgInt32(args, 5));
    }
    SetRealResult(result, index);
}

void F_SpriteReplace(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    SetRealResult(result, -1);
    const int32_t index = GetArgInt32(args, 0);
    // Unlike sprite_add, only the two known argument counts are accepted; any other count leaves
    // the -1 in place, as does an unknown sprite.
    if (!Sprite_Exists(index) || (argc != 7 && argc != 9))
    {
        return;
    }
    const char* file = GetArgString(args, 1);
    const int32_t frames = GetArgInt32(args, 2);
    // The seven-argument form passes true for the first and last of the four flags and reads the
    // middle two from arguments 3 and 4. The closing integers then sit at 5 and 6 instead of 7 and
    // 8.
    const bool replaced =
        argc == 9 ? Sprite_Replace(index, file, frames, Flag(args, 3), Flag(args, 4), Flag(args, 5),
                                   Flag(args, 6), GetArgInt32(args, 7), GetArgInt32(args, 8))
                  : Sprite_Replace(index, file, frames, true, Flag(args, 3), Flag(args, 4), true,
                                   GetArgInt32(args, 5), GetArgInt32(args, 6));
    // Replaces the -1 set above, so a failed load gives false, while -1 means the call was turned
    // down before any file was tried.
    SetBoolResult(result, replaced);
}

// The surface rectangle of arguments first..first + 4 (surface, x, y, width, height); an invalid
// bitmap when the surface cannot give one.
CBitmap32 SurfaceRegion(RValue* args, int first)
{
    // The start index lets two handlers share this: sprite_create_from_surface has its surface at
    // argument 0, sprite_add_from_surface at 1 because the sprite comes first.
    return Surface_GrabBitmap(GetArgInt32(args, first), GetArgInt32(args, first + 1),
                              GetArgInt32(args, first + 2), GetArgInt32(args, first + 3),
                              GetArgInt32(args, first + 4));
}

// A new sprite in every case; it takes the surface rectangle as its one frame when there is one.
void F_SpriteCreateFromSurface(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    // The sprite is created and its index returned before the surface is read. If the grab fails,
    // the script still owns an empty sprite and has to delete it like any other.
    const int32_t index = Sprite_CreateEmpty();
    SetRealResult(result, index);
    const CBitmap32 bitmap = SurfaceRegion(args, 0);
    CSprite* s = Sprite_Get(index);
    if (!bitmap.valid || s == nullptr)
    {
        return;
    }
    // Eleven arguments give all four flags and a final true. Otherwise the nine-argument form
    // applies, with the first flag fixed to true and the fourth to false.
    if (argc == 11)
    {
        s->FromBitmap(bitmap, Flag(args, 5), Flag(args, 6), Flag(args, 7), Flag(args, 8),
                      GetArgInt32(args, 9), GetArgInt32(args, 10), true);
        return;
    }
    // In the short form one argument steers two parameters: it is passed as the second flag and,
    // inverted, as the last one. With argument 5 set to 1 these are true and false; with 0 they
    // are false and true.
    const bool transparent = Flag(args, 5);
    s->FromBitmap(bitmap, true, transparent, Flag(args, 6), false, GetArgInt32(args, 7),
                  GetArgInt32(args, 8), !transparent);
}

void F_SpriteAddFromSurface(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    CSprite* s = SpriteArgument(args, 0);
    if (s == nullptr)
    {
        return;
    }
    if (s->kind != kSpriteKindBitmap)
    {
        ReportRuntimeError("sprite_add_from_surface: not supported with vector sprites");
        return;
    }
    // Frames can be added only to a sprite that holds its own bitmaps; the check comes before the
    // surface is read, so a refused call costs no grab.
    if (s->frameBitmaps.empty())
    {
        ReportRuntimeError(
            "sprite_add_from_surface() requires the destination sprite to have been duplicated");
        return;
    }
    const CBitmap32 bitmap = SurfaceRegion(args, 1);
    // If the surface gives no bitmap, the sprite stays as it is and nothing is reported. The
    // transparency flag is passed on with its inverse, as in the short form of
    // sprite_create_from_surface.
    if (bitmap.valid)
    {
        const bool transparent = Flag(args, 6);
        s->AddFromBitmap(bitmap, transparent, Flag(args, 7), !transparent);
    }
}

void F_SpriteDelete(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    const int32_t index = GetArgInt32(args, 0);
    // Keeps two failures apart: -1 means there was no such sprite, while false comes from
    // Sprite_Delete itself.
    if (!Sprite_Exists(index))
    {
        SetRealResult(result, -1);
        return;
    }
    SetBoolResult(result, Sprite_Delete(index));
}

void F_SpriteDuplicate(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    const int32_t index = GetArgInt32(args, 0);
    const CSprite* s = Sprite_Get(index);
    if (s == nullptr)
    {
        SetRealResult(result, -1);
        return;
    }
    // The two refusals below raise an error without writing the result; only a missing sprite gets
    // the explicit -1.
    if (s->kind == kSpriteKindVector)
    {
        ReportRuntimeError("sprite_duplicate: not supported for vector sprites");
        return;
    }
    if (s->kind == kSpriteKindSkeleton)
    {
        ReportRuntimeError("sprite_duplicate: not supported for skeleton based sprites");
        return;
    }
    SetRealResult(result, Sprite_Duplicate(index));
}

// The checks shared by sprite_assign and sprite_merge, in their order; false after raising.
bool CheckPair(const char* verb, const CSprite* destination, const CSprite* source)
{
    // This test must come first, since the loop reads the kind of both sprites.
    if (destination == nullptr || source == nullptr)
    {
        ReportRuntimeError("Cannot %s to or from non-existing sprite", verb);
        return false;
    }
    const char* kinds[] = {"vector", "skeleton based"};
    const char* names[] = {"a vector sprite", "a skeleton sprite"};
    // The three arrays run in parallel: entry k of each describes the same kind, so a kind added
    // to one must be added to all, and the loop bound raised.
    const int32_t kindOf[] = {kSpriteKindVector, kSpriteKindSkeleton};
    // For each kind the destination is tested before the source, and vector comes before skeleton.
    // A skeleton destination with a vector source therefore reports the vector source, since that
    // is found in the first round.
    for (int k = 0; k < 2; ++k)
    {
        if (destination->kind == kindOf[k])
        {
            ReportRuntimeError("sprite_%s: not supported for %s sprites - destination sprite is %s",
                               verb, kinds[k], names[k]);
            return false;
        }
        if (source->kind == kindOf[k])
        {
            ReportRuntimeError("sprite_%s: not supported for %s sprites - source sprite is %s",
                               verb, kinds[k], names[k]);
            return false;
        }
    }
    return true;
}

void F_SpriteAssign(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    const int32_t destination = GetArgInt32(args, 0);
    const int32_t source = GetArgInt32(args, 1);
    // The sprites are fetched only for the checks; the assignment itself works on the two indices.
    // The destination must already exist, so this does not create a sprite.
    if (!CheckPair("assign", Sprite_Get(destination), Sprite_Get(source)))
    {
        return;
    }
    if (!Sprite_Assign(destination, source))
    {
        ReportRuntimeError("Error assigning a sprite.");
    }
}

void F_SpriteMerge(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    CSprite* destination = SpriteArgument(args, 0);
    const CSprite* source = SpriteArgument(args, 1);
    // Passing the check guarantees that both pointers are set, which the dereference below depends
    // on.
    if (CheckPair("merge", destination, source))
    {
        destination->Merge(*source);
    }
}

void F_SpriteSave(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    const CSprite* s = SpriteArgument(args, 0);
    if (s == nullptr)
    {
        return;
    }
    if (s->kind != kSpriteKindBitmap)
    {
        ReportRuntimeError("sprite_save: not supported for vector sprites");
        return;
    }
    CBitmap32 frame;
    // The frame is fetched into a local bitmap, so the resize further down works on that and not
    // on the sprite. The frame number is passed on as given; a negative one is not replaced by an
    // instance's image index here.
    if (!s->GetFrameBitmap(GetArgInt32(args, 1), &frame))
    {
        GetErrorConsole().Output("sprite_save() failed - no bitmap data available\n");
        return;
    }
    // Without a usable write path nothing is saved and no message appears.
    if (const auto path = Sprite_ResolveWritePath(GetArgString(args, 2)))
    {
        // The bitmap is brought to the sprite's full size first, so the file has the sprite's
        // width and height whatever size the frame came in.
        frame.Resize(s->width, s->height);
        write_png_file(*path, frame.pixels, frame.width, frame.height);
    }
}

void F_SpriteSaveStrip(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    const CSprite* s = SpriteArgument(args, 0);
    if (s == nullptr)
    {
        return;
    }
    if (s->kind != kSpriteKindBitmap)
    {
        ReportRuntimeError("sprite_save_strip: not supported for vector sprites");
        return;
    }
    // All three sizes must be positive, because they make up the size of the pixel buffer below.
    if (s->frameCount <= 0 || s->width <= 0 || s->height <= 0)
    {
        return;
    }
    // The frames are laid side by side in one row: 3 frames of width 16 give a strip 48 wide and
    // as high as the sprite.
    const int32_t stripWidth = s->width * s->frameCount;
    // Pixels that no frame covers keep this fill value, which happens when a frame's bitmap is
    // smaller than the sprite.
    std::vector<uint32_t> strip(size_t(stripWidth) * size_t(s->height), 0xFF000000u);
    for (int32_t i = 0; i < s->frameCount; ++i)
    {
        // The strip reads the sprite's own frame bitmaps directly, where sprite_save asks
        // GetFrameBitmap. One absent or empty bitmap gives up the whole strip, and since the file
        // is written last, no partial strip is left behind.
        if (static_cast<size_t>(i) >= s->frameBitmaps.size() || s->frameBitmaps[i].Empty())
        {
            GetErrorConsole().Output("sprite_save_strip() failed - Missing bitmap data\n");
            return;
        }
        const CBitmap32& frame = s->frameBitmaps[i];
        // Rows and columns stop at the smaller of frame and sprite size, so a wider frame cannot
        // run into its neighbour's columns and a taller one cannot leave the buffer.
        for (int32_t y = 0; y < std::min(frame.height, s->height); ++y)
        {
            for (int32_t x = 0; x < std::min(frame.width, s->width); ++x)
            {
                // The index is row start plus frame start plus column. With width 16 and 3 frames,
                // pixel x 5, y 1 of frame 2 lands at 1 * 48 + 2 * 16 + 5 = 85.
                strip[size_t(y) * stripWidth + size_t(i) * s->width + x] = frame.At(x, y);
            }
        }
    }
    if (const auto path = Sprite_ResolveWritePath(GetArgString(args, 1)))
    {
        write_png_file(*path, strip, stripWidth, s->height);
    }
}

// ---- Nine-slice
// ----------------------------------------------------------------------------------

void F_SpriteGetNineSlice(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    if (argc != 1)
    {
        ReportRuntimeError(
            "Invalid number of arguments to sprite_get_nineslice() - should be 1 argument");
        return;
    }
    CSprite* s = SpriteArgument(args, 0);
    if (s == nullptr)
    {
        ReportNotFound(args);
        SetRealResult(result, -1);
        return;
    }
    // A sprite without a nine-slice gets a default one here, so this query changes the sprite:
    // sprite_get_info will afterwards report an object where it reported undefined. The object
    // returned is the one attached to the sprite.
    if (s->nineSlice == nullptr)
    {
        s->SetNineSlice(new CNineSliceData());
    }
    SetObjectResult(result, s->nineSlice);
}

void F_SpriteSetNineSlice(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    if (argc != 2)
    {
        ReportRuntimeError(
            "Invalid number of arguments passed to sprite_set_nineslice() - should be 2 arguments");
        return;
    }
    // The result is -1 on every path after the argument count check, so a script cannot read
    // success from it.
    SetRealResult(result, -1);
    CSprite* s = SpriteArgument(args, 0);
    if (s == nullptr)
    {
        ReportNotFound(args);
        return;
    }
    const RValue* value = &args[1];
    const uint32_t kind = GetValueKind(value);
    // The pointer is tested before its objectKind is read, and the kind must match before the cast
    // to CNineSliceData; a struct of another sort falls through to the message at the end.
    if (kind == kKindObject && value->obj != nullptr &&
        value->obj->objectKind == kObjectKindNineSlice)
    {
        s->SetNineSlice(static_cast<CNineSliceData*>(value->obj));
    }
    else if (kind != kKindObject && GetArgReal(args, 1) == -1)
    {
        s->SetNineSlice(nullptr);
    }
    else
    {
        GetErrorConsole().Output(
            "Invalid second argument passed to sprite_set_nineslice() - "
            "should be a nineslice object\n");
    }
}

void F_SpriteNineSliceCreate(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue*)
{
    // The new object belongs to no sprite yet; a script attaches it with sprite_set_nineslice.
    SetObjectResult(result, new CNineSliceData());
}

// For sprite_add, sprite_replace and sprite_create_from_surface the number is that of the short
// form, while their handlers also recognise 8, 9 and 11 arguments. Most other handlers ignore the
// count and read args up to the number listed.
constexpr BuiltinRow kSpriteResourceFunctions[] = {
    {"sprite_exists", F_SpriteExists, 1},
    {"sprite_get_name", F_SpriteGetName, 1},
    {"sprite_get_number", F_SpriteField<&CSprite::frameCount>, 1},
    {"sprite_get_width", F_SpriteField<&CSprite::width>, 1},
    {"sprite_get_height", F_SpriteField<&CSprite::height>, 1},
    {"sprite_get_xoffset", F_SpriteField<&CSprite::originX>, 1},
    {"sprite_get_yoffset", F_SpriteField<&CSprite::originY>, 1},
    {"sprite_get_bbox_mode", F_SpriteField<&CSprite::bboxMode>, 1},
    {"sprite_get_bbox_left", F_SpriteField<&CSprite::bboxLeft>, 1},
    {"sprite_get_bbox_right", F_SpriteField<&CSprite::bboxRight>, 1},
    {"sprite_get_bbox_top", F_SpriteField<&CSprite::bboxTop>, 1},
    {"sprite_get_bbox_bottom", F_SpriteField<&CSprite::bboxBottom>, 1},
    {"sprite_get_tpe", F_SpriteGetTpe, 2},
    {"sprite_set_offset", F_SpriteSetOffset, 3},
    {"sprite_set_bbox_mode", F_SpriteSetBBoxMode, 2},
    {"sprite_set_bbox", F_SpriteSetBBox, 5},
    {"sprite_collision_mask", F_SpriteCollisionMask, 9},
    {"sprite_set_alpha_from_sprite", F_SpriteSetAlphaFromSprite, 2},
    {"sprite_set_cache_size", F_SpriteSetCacheSize, 2},
    {"sprite_set_cache_size_ext", F_SpriteSetCacheSize, 3},
    {"sprite_add", F_SpriteAdd, 6},
    {"sprite_replace", F_SpriteReplace, 7},
    {"sprite_create_from_surface", F_SpriteCreateFromSurface, 9},
    {"sprite_add_from_surface", F_SpriteAddFromSurface, 8},
    {"sprite_delete", F_SpriteDelete, 1},
    {"sprite_duplicate", F_SpriteDuplicate, 1},
    {"sprite_assign", F_SpriteAssign, 2},
    {"sprite_merge", F_SpriteMerge, 2},
    {"sprite_save", F_SpriteSave, 3},
    {"sprite_save_strip", F_SpriteSaveStrip, 2},
    {"sprite_get_nineslice", F_SpriteGetNineSlice, 1},
    {"sprite_set_nineslice", F_SpriteSetNineSlice, 2},
    {"sprite_nineslice_create", F_SpriteNineSliceCreate, 0},
};

// Kept in a table of their own because they are registered only under a condition.
constexpr BuiltinRow kSpriteSpeedFunctions[] = {
    {"sprite_get_speed", F_SpriteGetSpeed, 1},
    {"sprite_get_speed_type", F_SpriteGetSpeedType, 1},
    {"sprite_set_speed", F_SpriteSetSpeed, 3},
};

}  // namespace

void RegisterSpriteResourceFunctions()
{
    RegisterBuiltinRows(kSpriteResourceFunctions);
    // The game's header must be loaded before this runs, since it decides whether the speed
    // functions are registered. With version2 at zero, only the first table is added here.
    if (GameData().header.version2)
    {
        RegisterBuiltinRows(kSpriteSpeedFunctions);
    }
}

}  // namespace runner
