/*
 * Runs the sprite drawing calls and sprite queries that scripts make by name. A handler turns its
 * RValue arguments into plain numbers, finds the sprite by index, checks its kind where the
 * operation needs a bitmap, and then hands over to a CSprite method or builds a value in the
 * result slot. Shared helpers at the top do the conversions and raise the errors, so handlers only
 * test for null or false and stop. The short drawing forms feed the same cores as their longer
 * partners, with fixed values in the places of the absent arguments. The table at the end ties
 * script names to handlers and is exposed as a span for registration.
 */
#include "Files/Function/Function_SpriteDraw.h"

#include "Files/Code/BuiltinArgs.h"
#include "Files/Code/BuiltinFunction.h"
#include "Files/Code/FunctionResults.h"
#include "Files/Code/RefDynamicArrayOfRValue.h"
#include "Files/Code/RuntimeError.h"
#include "Files/Code/StringRef.h"
#include "Files/Code/VKObjectBase.h"
#include "Files/Graphics/DrawState.h"
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Graphics/TexturePageEntry.h"
#include "Files/Instance/CInstance.h"
#include "Files/Room/RoomStart.h"
#include "Files/Sequence/Sequence.h"
#include "Files/Sprite/NineSlice.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/Sprite_Main.h"

#include <array>
#include <cmath>
#include <string>

namespace runner
{

namespace
{

// All three colour bytes are full and the top byte is clear; opacity travels as a separate alpha
// argument in the calls that use this.
constexpr uint32_t kWhite = 0xFFFFFF;
// Every property added to a result struct in this file carries these flags, so a new property
// should be added with them too.
constexpr int32_t kPlainAttributes =
    kPropertyEnumerable | kPropertyConfigurable | kPropertyWritable;

// The subimage argument: truncated, and a negative value replaced by the calling instance's
// image index taken down to an integer (0 when self is not an instance).
int32_t SubimageArgument(VKObjectBase* self, RValue* args, int i)
{
    // Truncation happens before the sign test, so an argument of -0.5 becomes 0 and stays frame 0
    // instead of picking up the instance's image index.
    const int32_t subimage = GetArgInt32(args, i);
    if (subimage >= 0)
    {
        return subimage;
    }
    // The kind test must come before the cast below: self can be some other object, and only an
    // instance has an image index to read.
    if (self == nullptr || self->objectKind != kObjectKindInstance)
    {
        return 0;
    }
    // Floor rounds down on both sides of zero, unlike a bare cast: image index 2.7 gives 2, and
    // -0.3 gives -1 where a cast would give 0. The result can therefore still be negative when it
    // reaches the draw core.
    return static_cast<int32_t>(std::floor(reinterpret_cast<CInstance*>(self)->GetImageIndex()));
}

// Goes through int32 and reinterprets the bits as unsigned, so a colour given as -1 arrives as
// 0xFFFFFFFF.
uint32_t Colour(RValue* args, int i)
{
    return static_cast<uint32_t>(GetArgInt32(args, i));
}

float Number(RValue* args, int i)
{
    return GetArgFloat(args, i);
}

// The sprite to draw, or null after raising the error.
CSprite* DrawnSprite(RValue* args)
{
    // Argument 0 is the sprite index in all the drawing handlers that use this helper. Callers
    // must test the returned pointer, since execution continues after the error is raised.
    CSprite* sprite = Sprite_Get(GetArgInt32(args, 0));
    if (sprite == nullptr)
    {
        ReportRuntimeError("Trying to draw non-existing sprite.");
    }
    return sprite;
}

// True for bitmap sprites; other kinds raise "<name>: not supported for ..." and give false.
bool BitmapOnly(const CSprite& sprite, const char* name)
{
    // Two kinds are refused by name and anything else passes, so a new sprite kind would be let
    // through here until it gets a test of its own.
    if (sprite.kind == kSpriteKindVector)
    {
        ReportRuntimeError("%s: not supported for vector sprites", name);
        return false;
    }
    if (sprite.kind == kSpriteKindSkeleton)
    {
        ReportRuntimeError("%s: not supported for skeleton based sprites", name);
        return false;
    }
    return true;
}

// ---- The draw_sprite family ------------------------------------------------------------------

void F_DrawSprite(RValue*, VKObjectBase* self, VKObjectBase*, int, RValue* args)
{
    // The subimage is read before the sprite is looked up, an order shared by the handlers that
    // use SubimageArgument. It needs only self and the argument, not the sprite.
    const int32_t subimage = SubimageArgument(self, args, 1);
    if (CSprite* s = DrawnSprite(args))
    {
        // No kind check here or in the ext, stretched and tiled forms: vector and skeleton sprites
        // go to the same CSprite call as bitmaps.
        s->DrawSimple(subimage, Number(args, 2), Number(args, 3));
    }
}

void F_DrawSpriteExt(RValue*, VKObjectBase* self, VKObjectBase*, int, RValue* args)
{
    const int32_t subimage = SubimageArgument(self, args, 1);
    if (CSprite* s = DrawnSprite(args))
    {
        // Draw takes the frame as a float, so the whole-number subimage is widened; a fraction in
        // the script's argument has already been dropped.
        s->Draw(static_cast<float>(subimage), Number(args, 2), Number(args, 3), Number(args, 4),
                Number(args, 5), Number(args, 6), Colour(args, 7), Number(args, 8));
    }
}

void F_DrawSpriteGeneral(RValue*, VKObjectBase* self, VKObjectBase*, int, RValue* args)
{
    const int32_t subimage = SubimageArgument(self, args, 1);
    CSprite* s = DrawnSprite(args);
    // The null test must stand first, because BitmapOnly takes a reference. When either test
    // fails, the error has already been raised and nothing is drawn.
    if (s != nullptr && BitmapOnly(*s, "draw_sprite_general"))
    {
        // Four separate colours, arguments 11 to 14, go in ahead of the last number, where the
        // other forms take a single colour.
        s->DrawGeneral(subimage, Number(args, 2), Number(args, 3), Number(args, 4), Number(args, 5),
                       Number(args, 6), Number(args, 7), Number(args, 8), Number(args, 9),
                       Number(args, 10), Colour(args, 11), Colour(args, 12), Colour(args, 13),
                       Colour(args, 14), Number(args, 15));
    }
}

void F_DrawSpritePart(RValue*, VKObjectBase* self, VKObjectBase*, int, RValue* args)
{
    const int32_t subimage = SubimageArgument(self, args, 1);
    CSprite* s = DrawnSprite(args);
    if (s != nullptr && BitmapOnly(*s, "draw_sprite_part"))
    {
        // The plain form supplies 1, 1, white and the current draw alpha in the places where
        // draw_sprite_part_ext passes arguments 8 to 11. The global draw alpha therefore affects
        // this form, while the ext form uses its own argument instead.
        s->DrawPart(subimage, Number(args, 2), Number(args, 3), Number(args, 4), Number(args, 5),
                    Number(args, 6), Number(args, 7), 1, 1, kWhite, GR_GetDrawAlpha());
    }
}

void F_DrawSpritePartExt(RValue*, VKObjectBase* self, VKObjectBase*, int, RValue* args)
{
    const int32_t subimage = SubimageArgument(self, args, 1);
    CSprite* s = DrawnSprite(args);
    if (s != nullptr && BitmapOnly(*s, "draw_sprite_part_ext"))
    {
        s->DrawPart(subimage, Number(args, 2), Number(args, 3), Number(args, 4), Number(args, 5),
                    Number(args, 6), Number(args, 7), Number(args, 8), Number(args, 9),
                    Colour(args, 10), Number(args, 11));
    }
}

// The subimage reaches the core as it is: a negative one counts from the last frame.
void F_DrawSpritePos(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    CSprite* s = DrawnSprite(args);
    if (s != nullptr && BitmapOnly(*s, "draw_sprite_pos"))
    {
        // The colour is fixed with all 32 bits set, not the 24-bit white of the other forms, and
        // argument 10 follows it. The draw alpha is not read here.
        s->DrawPos(GetArgInt32(args, 1), Number(args, 2), Number(args, 3), Number(args, 4),
                   Number(args, 5), Number(args, 6), Number(args, 7), Number(args, 8),
                   Number(args, 9), 0xFFFFFFFF, Number(args, 10));
    }
}

void F_DrawSpriteStretched(RValue*, VKObjectBase* self, VKObjectBase*, int, RValue* args)
{
    const int32_t subimage = SubimageArgument(self, args, 1);
    if (CSprite* s = DrawnSprite(args))
    {
        // Shares DrawStretched with the ext form, which passes arguments 6 and 7 in place of white
        // and the current draw alpha.
        s->DrawStretched(subimage, Number(args, 2), Number(args, 3), Number(args, 4),
                         Number(args, 5), kWhite, GR_GetDrawAlpha());
    }
}

void F_DrawSpriteStretchedExt(RValue*, VKObjectBase* self, VKObjectBase*, int, RValue* args)
{
    const int32_t subimage = SubimageArgument(self, args, 1);
    if (CSprite* s = DrawnSprite(args))
    {
        s->DrawStretched(subimage, Number(args, 2), Number(args, 3), Number(args, 4),
                         Number(args, 5), Colour(args, 6), Number(args, 7));
    }
}

// The tiled forms cover the current room; without one they do nothing at all, not even check
// their arguments.
void DrawTiledOverRoom(VKObjectBase* self, RValue* args, bool ext)
{
    // The room is tested before any argument is touched; moving this below the sprite lookup would
    // raise an error for a bad sprite index even when no room is running.
    const CGameRoom* room = g_runningRoom;
    if (room == nullptr)
    {
        return;
    }
    const int32_t subimage = SubimageArgument(self, args, 1);
    CSprite* s = DrawnSprite(args);
    if (s == nullptr)
    {
        return;
    }
    // Arguments 4 to 7 exist only in the ext form. The plain form is registered with 4 arguments,
    // indices 0 to 3, so reading them without the test would run past its list.
    const float xscale = ext ? Number(args, 4) : 1;
    const float yscale = ext ? Number(args, 5) : 1;
    const uint32_t colour = ext ? Colour(args, 6) : kWhite;
    const float alpha = ext ? Number(args, 7) : GR_GetDrawAlpha();
    // The area starts at 0, 0 and takes the room's own width and height, so the tiling follows the
    // room and not the view or window. Arguments 2 and 3 are passed on as the position.
    s->DrawTiled(subimage, Number(args, 2), Number(args, 3), xscale, yscale, true, true, 0, 0,
                 static_cast<float>(room->width), static_cast<float>(room->height), colour, alpha);
}

void F_DrawSpriteTiled(RValue*, VKObjectBase* self, VKObjectBase*, int, RValue* args)
{
    DrawTiledOverRoom(self, args, false);
}

void F_DrawSpriteTiledExt(RValue*, VKObjectBase* self, VKObjectBase*, int, RValue* args)
{
    DrawTiledOverRoom(self, args, true);
}

// ---- Queries -----------------------------------------------------------------------------------

void SetRealArray(RValue* result, std::span<const double> values)
{
    // The array is put into the result first, then grown to its final length, and only then filled
    // through ElementAt, so each index written already exists.
    RefDynamicArrayOfRValue* array = NewArrayResult(result);
    array->Grow(static_cast<int64_t>(values.size()));
    for (size_t i = 0; i < values.size(); ++i)
    {
        SetRealResult(array->ElementAt(static_cast<int>(i)), values[i]);
    }
}

void F_SpriteGetUvs(RValue* result, VKObjectBase* self, VKObjectBase*, int, RValue* args)
{
    const int32_t subimage = SubimageArgument(self, args, 1);
    CSprite* s = Sprite_Get(GetArgInt32(args, 0));
    if (s == nullptr)
    {
        ReportRuntimeError("Trying to get texture from non-existing sprite.");
        return;
    }
    // Any kind but bitmap stops here with the result left as it was, whereas sprite_get_texture
    // writes -1 before raising its error.
    if (s->kind != kSpriteKindBitmap)
    {
        ReportRuntimeError("sprite_get_uvs: not supported for vector sprites");
        return;
    }
    // These values stand when there is no frame, no texture, or a page without a size: the full 0
    // to 1 range, no offset and ratios of 1. The script still gets eight elements in that case.
    std::array<double, 8> uvs = {0, 0, 1, 1, 0, 0, 1, 1};
    // The frame count is tested first so that Sprite_WrapFrame is only asked to wrap within a
    // positive number of frames.
    const TexturePageEntry* e =
        s->frameCount > 0 ? s->GetFrameEntry(Sprite_WrapFrame(subimage, s->frameCount)) : nullptr;
    const CTexture* page = e != nullptr ? GR_Texture_GetCTexture(e->texture) : nullptr;
    // Both page sizes must be positive, because the next step divides by them.
    if (page != nullptr && page->width > 0 && page->height > 0)
    {
        const float tw = 1.0f / static_cast<float>(page->width);
        const float th = 1.0f / static_cast<float>(page->height);
        auto ratio = [](double a, double b) { return b != 0 ? a / b : 0.0; };
        // On a 1024 by 512 page, an entry at source 256, 128 with target size 128 by 64 gives left
        // 256/1024 = 0.25, top 128/512 = 0.25, right 384/1024 = 0.375 and bottom 192/512 = 0.375.
        // The offsets stay in pixels. A source width of 128 with an original width of 256 gives
        // the ratio 0.5; an original size of 0 gives 0 instead of a division by zero.
        uvs = {e->sourceX * tw,
               e->sourceY * th,
               static_cast<float>(e->sourceX + e->targetWidth) * tw,
               static_cast<float>(e->sourceY + e->targetHeight) * th,
               static_cast<double>(e->targetX),
               static_cast<double>(e->targetY),
               ratio(e->sourceWidth, e->originalWidth),
               ratio(e->sourceHeight, e->originalHeight)};
    }
    SetRealArray(result, uvs);
}

void F_SpriteGetTexture(RValue* result, VKObjectBase* self, VKObjectBase*, int, RValue* args)
{
    const int32_t subimage = SubimageArgument(self, args, 1);
    CSprite* s = Sprite_Get(GetArgInt32(args, 0));
    if (s == nullptr)
    {
        ReportRuntimeError("Trying to get texture from non-existing sprite.");
        return;
    }
    if (s->kind != kSpriteKindBitmap)
    {
        SetRealResult(result, -1);
        ReportRuntimeError(s->kind == kSpriteKindVector
                               ? "sprite_get_texture: not supported for vector sprites"
                               : "sprite_get_texture: not supported for skeleton based sprites");
        return;
    }
    const SpriteFrameTexture t = s->GetTexture(subimage);
    // A frame with a texture page entry is passed on as that entry's handle; otherwise the plain
    // texture id is used. Both end up in the same pointer-kind value, so the script sees one type
    // in either case.
    const int64_t handle = t.entry != nullptr ? TexturePage_ToHandle(t.entry) : t.id;
    // The old content is released before the fields are overwritten by hand, since afterwards
    // nothing would refer to it. All three fields must be set together for the value to be
    // consistent.
    FreeValue(result);
    result->ptr = reinterpret_cast<void*>(static_cast<intptr_t>(handle));
    result->flags = 0;
    result->kind = kKindPtr;
}

// A property holding a new array of count elements; the array.
RefDynamicArrayOfRValue* AddArrayProperty(VKObjectBase* object, const char* name, int count)
{
    RValue value{};
    RefDynamicArrayOfRValue* array = NewArrayResult(&value);
    array->Grow(count);
    object->AddPropertyValue(name, &value, kPlainAttributes);
    FreeValue(&value);
    return array;
}

// Releases what the slot held and puts a fresh struct there. It serves both a handler's result and
// a single array element, and the returned pointer is used to add the properties.
VKObjectBase* NewStructIn(RValue* slot)
{
    FreeValue(slot);
    return MakeStructValue(slot);
}

// Takes a double, so integer fields are widened and stored as reals: a width of 64 becomes the
// number 64.0, not an integer value.
void AddInt(VKObjectBase* object, const char* name, double value)
{
    object->AddPropertyReal(name, value, kPlainAttributes);
}

// The messages of the sprite's sequence ({frame, message} per message of each keyframe) and the
// keyframes of its first track ({frame, image_index}).
void AddSequenceInfo(VKObjectBase* info, const CSequence& sequence)
{
    if (const auto* store = sequence.messageEventKeyframes)
    {
        // The messages are counted first so the array can be grown once. Keyframes holding 2
        // messages, no key and 1 message give a count of 3.
        int count = 0;
        for (const auto* k : store->keyframes)
        {
            const CMessageEventKey* key = const_cast<Keyframe<CMessageEventKey>*>(k)->FirstKey();
            count += key != nullptr ? static_cast<int>(key->events.size()) : 0;
        }
        RefDynamicArrayOfRValue* messages = AddArrayProperty(info, "messages", count);
        int i = 0;
        for (const auto* k : store->keyframes)
        {
            const CMessageEventKey* key = const_cast<Keyframe<CMessageEventKey>*>(k)->FirstKey();
            // This pass must skip null keys exactly as the count did, or i would leave the grown
            // range. Each message of a keyframe gets its own entry, so two messages on one
            // keyframe give two entries with the same frame.
            for (size_t m = 0; key != nullptr && m < key->events.size(); ++m)
            {
                VKObjectBase* entry = NewStructIn(messages->ElementAt(i++));
                entry->AddPropertyReal("frame", k->frame, kPlainAttributes);
                entry->AddPropertyString("message", key->events[m].c_str(), kPlainAttributes);
            }
        }
    }
    CSequenceBaseTrack* first = sequence.tracks.first;
    if (first == nullptr)
    {
        // Without a track the frame_info property is left out altogether; a first track without a
        // keyframe store still gives an empty array.
        return;
    }
    IKeyframeStore* keys = first->GetKeyframeStore();
    const int count = keys != nullptr ? keys->GetKeyframeCount() : 0;
    RefDynamicArrayOfRValue* frames = AddArrayProperty(info, "frame_info", count);
    for (int i = 0; i < count; ++i)
    {
        CKeyframeBase* k = keys->KeyframeAt(i);
        // The keyframe may be cast to the sprite-frame type only when the track has that type.
        // Other tracks, and keyframes without a key, report an image_index of -1.
        const auto* shown = first->type == kTrackSpriteFrames
                                ? static_cast<Keyframe<CSpriteFramesTrackKey>*>(k)->FirstKey()
                                : nullptr;
        VKObjectBase* entry = NewStructIn(frames->ElementAt(i));
        entry->AddPropertyReal("frame", k->frame, kPlainAttributes);
        AddInt(entry, "image_index", shown != nullptr ? shown->imageIndex : -1);
    }
}

void F_SpriteGetInfo(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    const int32_t index = GetArgInt32(args, 0);
    CSprite* s = Sprite_Get(index);
    if (s == nullptr)
    {
        // For an unknown sprite the result is left untouched and no error is raised, so the struct
        // must not be created before this test.
        return;
    }
    VKObjectBase* info = NewStructIn(result);
    AddInt(info, "width", s->width);
    AddInt(info, "height", s->height);
    AddInt(info, "xoffset", s->originX);
    AddInt(info, "yoffset", s->originY);
    info->AddPropertyBool("transparent", s->transparent, kPlainAttributes);
    info->AddPropertyBool("smooth", s->smooth, kPlainAttributes);
    info->AddPropertyBool("preload", s->preload, kPlainAttributes);
    AddInt(info, "type", s->kind);
    info->AddPropertyReal("bbox_left", s->bboxLeft, kPlainAttributes);
    info->AddPropertyReal("bbox_top", s->bboxTop, kPlainAttributes);
    info->AddPropertyReal("bbox_right", s->bboxRight, kPlainAttributes);
    info->AddPropertyReal("bbox_bottom", s->bboxBottom, kPlainAttributes);
    info->AddPropertyString("name", Sprite_GetName(index), kPlainAttributes);
    AddInt(info, "num_subimages", s->frameCount);
    const CSequence* sequence = s->embeddedSequence;
    // Without an embedded sequence both speed properties are -1; the sprite's own playback speed
    // fields are not consulted here.
    info->AddPropertyReal("frame_speed", sequence != nullptr ? sequence->playbackSpeed : -1,
                          kPlainAttributes);
    AddInt(info, "frame_type", sequence != nullptr ? sequence->playbackSpeedType : -1);
    info->AddPropertyBool("use_mask", s->precise, kPlainAttributes);
    // Masks not yet unpacked from the data file count as well.
    const size_t masks = s->masksOwned ? s->masks.size() : static_cast<size_t>(s->packedMaskCount);
    AddInt(info, "num_masks", static_cast<double>(masks));
    if (s->kind == kSpriteKindBitmap)
    {
        const int count = s->frameCount;
        // Only bitmap sprites get a frames property, so scripts must check the type before reading
        // it.
        RefDynamicArrayOfRValue* frames = AddArrayProperty(info, "frames", count);
        for (int i = 0; i < count; ++i)
        {
            VKObjectBase* frame = NewStructIn(frames->ElementAt(i));
            const TexturePageEntry* e = s->GetFrameEntry(i);
            // A frame without an entry is described from a default entry, which keeps the array
            // length equal to the frame count and spares a null test in each line below. Its
            // texture is set to -1 explicitly at the end.
            const TexturePageEntry none{};
            const TexturePageEntry& p = e != nullptr ? *e : none;
            AddInt(frame, "x", p.sourceX);
            AddInt(frame, "y", p.sourceY);
            AddInt(frame, "w", p.sourceWidth);
            AddInt(frame, "h", p.sourceHeight);
            AddInt(frame, "x_offset", p.targetX);
            AddInt(frame, "y_offset", p.targetY);
            AddInt(frame, "crop_width", p.targetWidth);
            AddInt(frame, "crop_height", p.targetHeight);
            AddInt(frame, "original_width", p.originalWidth);
            AddInt(frame, "original_height", p.originalHeight);
            AddInt(frame, "texture", e != nullptr ? p.texture : -1);
        }
    }
    if (s->nineSlice != nullptr)
    {
        info->AddPropertyObject("nineslice", s->nineSlice, kPlainAttributes);
    }
    else
    {
        // The property is present either way: a sprite without a nine-slice holds undefined under
        // this name, so a script can test the value without first testing for the name.
        RValue undefined{};
        SetUndefined(&undefined);
        info->AddPropertyValue("nineslice", &undefined, kPlainAttributes);
    }
    if (sequence != nullptr)
    {
        AddSequenceInfo(info, *sequence);
    }
}

// The handlers ignore the argument count and index args directly, so the number in a row must be
// one more than the highest index its handler reads: draw_sprite_general reads up to args[15] and
// is listed with 16.
constexpr BuiltinRow kSpriteDrawFunctions[] = {
    {"draw_sprite", F_DrawSprite, 4},
    {"draw_sprite_ext", F_DrawSpriteExt, 9},
    {"draw_sprite_general", F_DrawSpriteGeneral, 16},
    {"draw_sprite_part", F_DrawSpritePart, 8},
    {"draw_sprite_part_ext", F_DrawSpritePartExt, 12},
    {"draw_sprite_pos", F_DrawSpritePos, 11},
    {"draw_sprite_stretched", F_DrawSpriteStretched, 6},
    {"draw_sprite_stretched_ext", F_DrawSpriteStretchedExt, 8},
    {"draw_sprite_tiled", F_DrawSpriteTiled, 4},
    {"draw_sprite_tiled_ext", F_DrawSpriteTiledExt, 8},
    {"sprite_get_uvs", F_SpriteGetUvs, 2},
    {"sprite_get_texture", F_SpriteGetTexture, 2},
    {"sprite_get_info", F_SpriteGetInfo, 1},
};

}  // namespace

std::span<const BuiltinRow> SpriteDrawFunctionRows()
{
    // The span points at a table with static storage, so it stays valid for the whole run and
    // callers need no copy.
    return kSpriteDrawFunctions;
}

}  // namespace runner
