// The texture and sprite prefetch built-ins: loading (prefetch) and releasing (flush) the device
// copies of one texture, of a texture group or of a sprite's frames, asking whether they are
// loaded, listing a texture group's members, and the texture debug-message level that switches
// on the texture log lines.
#include "Files/Animation/SkeletonSprite.h"
#include "Files/Code/BuiltinArgs.h"
#include "Files/Code/FunctionResults.h"
#include "Files/Code/RefDynamicArrayOfRValue.h"
#include "Files/Code/RuntimeError.h"
#include "Files/Function/Function_ResourceInternal.h"
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Graphics/TextureGroup.h"
#include "Files/Graphics/TexturePageEntry.h"
#include "Files/Graphics_API/WinMetro/TextureRelease.h"
#include "Files/Graphics_API/WinMetro/TexturesM.h"
#include "Files/Graphics_API/WinMetro/VertexBatch.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/Sprite_Main.h"

#include <vector>

namespace runner
{

namespace
{

// The record of a texture id whose entry and record exist, else null.
CTexture* TextureOfId(int id)
{
    // The existence test comes first, so a record is requested only for an id that has one. Load
    // and IsReady both accept the null, so callers pass the result on unchecked.
    return GR_Texture_Exists(id) ? GR_Texture_GetCTexture(id) : nullptr;
}

// The texture a number argument names: a texture id in range, or a registered page entry's
// texture. Any other value names none.
CTexture* TextureArgument(const RValue* args)
{
    const TextureHandleValue handle = Texture_ResolveHandle(GetArgNumberOrPointer(args, 0));
    switch (handle.kind)
    {
        case TextureHandleValue::Kind::Id:
            return TextureOfId(handle.id);
        case TextureHandleValue::Kind::Entry:
            // The texture id on the page entry goes through the same existence test as a plain id,
            // so an entry whose texture does not exist also ends as null.
            return TextureOfId(handle.entry->texture);
        default:
            return nullptr;
    }
}

bool IsReady(const CTexture* texture)
{
    // Only the one bit is tested, whatever other flags are set. A texture that could not be
    // resolved counts as not ready.
    return texture != nullptr && (texture->flags & kTextureUnpacked) != 0;
}

void Load(CTexture* texture, bool flush)
{
    // An id without a texture is passed over here, so the loops over groups, frames and pages go
    // on with the rest.
    if (texture == nullptr)
    {
        return;
    }
    if (flush)
    {
        GR_D3D_FlushTexture(texture);
    }
    else
    {
        GR_D3D_PrefetchTexture(texture);
    }
}

// The group a string argument names, or null after printing "<builtin>(): Texture group %s not
// found\n".
const TextureGroup* GroupArgument(const char* builtin, const RValue* args)
{
    const char* name = GetArgString(args, 0);
    const TextureGroup* group = TextureGroup_Find(name);
    if (group == nullptr)
    {
        DebugPrintf("%s(): Texture group %s not found\n", builtin, name);
    }
    return group;
}

// One body serves both built-ins: the template argument picks the action and the name used in the
// log line. The result is -1 on every path, so it does not tell whether anything was loaded.
template <bool Flush>
void F_TextureLoad(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    SetRealResult(result, -1);
    if (GetValueKind(&args[0]) != kKindString)
    {
        Load(TextureArgument(args), Flush);
        return;
    }
    if (const TextureGroup* group =
            GroupArgument(Flush ? "texture_flush" : "texture_prefetch", args))
    {
        for (const int32_t id : group->textures)
        {
            Load(TextureOfId(id), Flush);
        }
    }
}

void F_TextureIsReady(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    if (GetValueKind(&args[0]) != kKindString)
    {
        SetBoolResult(result, IsReady(TextureArgument(args)));
        return;
    }
    const TextureGroup* group = GroupArgument("texture_is_ready", args);
    // An unknown group is not ready. The loop tests ready first, which keeps a null group from
    // being read and also stops at the first texture that is not loaded. A known group with no
    // textures answers true.
    bool ready = group != nullptr;
    for (size_t i = 0; ready && i < group->textures.size(); ++i)
    {
        ready = IsReady(TextureOfId(group->textures[i]));
    }
    SetBoolResult(result, ready);
}

void F_TextureDebugMessages(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    GR_Texture_SetDebugLevel(GetArgInt32(args, 0));
    SetRealResult(result, -1);
}

// ---- Texture-group listings ------------------------------------------------------------------

enum class GroupList
{
    // The order must match kNames in F_TextureGroupGet, which uses the value as an index: Fonts is
    // 2 and picks "texturegroup_get_fonts".
    Textures,
    Sprites,
    Fonts,
    Tilesets,
};

// A wrong count raises an error and leaves -1, while an unknown group gives an empty array and
// prints nothing, so a script cannot tell it from a group without such members.
template <GroupList List>
void F_TextureGroupGet(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    static constexpr const char* kNames[] = {"texturegroup_get_textures",
                                             "texturegroup_get_sprites", "texturegroup_get_fonts",
                                             "texturegroup_get_tilesets"};
    SetRealResult(result, -1);
    if (argc != 1)
    {
        ReportRuntimeError("%s() - needs the name of the texture group",
                           kNames[static_cast<int>(List)]);
        return;
    }
    const TextureGroup* group = TextureGroup_Find(GetArgString(args, 0));
    std::vector<double> members;
    if (group != nullptr)
    {
        // Tilesets is the branch left over when no test matches, so a new enumerator needs a test
        // of its own or it would list the tilesets.
        const std::vector<int32_t>& list = List == GroupList::Textures  ? group->textures
                                           : List == GroupList::Sprites ? group->sprites
                                           : List == GroupList::Fonts   ? group->fonts
                                                                        : group->tilesets;
        members.assign(list.begin(), list.end());
    }
    SetRealArrayResult(result, members);
}

// ---- Sprites -----------------------------------------------------------------------------------

// Loads or releases the texture of every frame of a bitmap sprite.
void LoadFrames(const CSprite* sprite, bool flush)
{
    for (int32_t frame = 0; frame < sprite->frameCount; ++frame)
    {
        const SpriteFrameTexture texture = sprite->GetTexture(frame);
        // The page entry wins when there is one, and the plain id is used otherwise. Duplicates
        // are not filtered: frames that share a page pass the same texture to Load once each.
        Load(TextureOfId(texture.entry != nullptr ? texture.entry->texture : texture.id), flush);
    }
}

// Loads or releases the texture of every atlas page of a skeleton sprite; a sprite without a
// usable rig, or a page without a texture, is reported.
void LoadSkeleton(const char* builtin, const CSprite* sprite, int32_t index, bool flush)
{
    const CSkeletonSprite* skeleton = sprite->skeleton.get();
    if (skeleton == nullptr || !skeleton->IsValid())
    {
        DebugPrintf("%s: spine sprite does not have skeleton (sprite id %d)\n", builtin, index);
        return;
    }
    for (int page = 0; page < skeleton->GetAtlasPageCount(); ++page)
    {
        const int texture = skeleton->GetAtlasTexture(page);
        // A page without a texture is reported and skipped, and the remaining pages are still
        // handled.
        if (texture == -1)
        {
            DebugPrintf("%s: spine sprite atlas texture not valid (sprite id %d)\n", builtin,
                        index);
            continue;
        }
        Load(TextureOfId(texture), flush);
    }
}

// The result is 0 for a bitmap sprite and also for an index without a sprite; vector and skeleton
// sprites leave -1.
template <bool Flush>
void F_SpriteLoad(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    const char* builtin = Flush ? "sprite_flush" : "sprite_prefetch";
    SetRealResult(result, -1);
    const int32_t index = GetArgInt32(args, 0);
    const CSprite* sprite = Sprite_Get(index);
    if (sprite == nullptr)
    {
        DebugPrintf("%s: Sprite id %d not found\n", builtin, index);
        SetRealResult(result, 0);
        return;
    }
    if (Flush)
    {
        // Vertices still waiting in the batch may need a texture that is about to be released, so
        // they are sent out first. A prefetch releases nothing and skips this.
        VertexBatch_Flush();
    }
    switch (sprite->kind)
    {
        case kSpriteKindBitmap:
            LoadFrames(sprite, Flush);
            SetRealResult(result, 0);
            return;
        case kSpriteKindVector:
            DebugPrintf("%s: not supported for vector sprites (sprite id %d)\n", builtin, index);
            return;
        default:
            // Every kind other than bitmap and vector comes here, and LoadSkeleton itself checks
            // that there is a usable rig.
            LoadSkeleton(builtin, sprite, index, Flush);
            return;
    }
}

template <bool Flush>
void F_SpriteLoadMulti(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    const char* builtin = Flush ? "sprite_flush_multi" : "sprite_prefetch_multi";
    SetRealResult(result, -1);
    if (GetValueKind(&args[0]) != kKindArray)
    {
        DebugPrintf("%s: parameter should be array of sprite indices\n", builtin);
        return;
    }
    RefDynamicArrayOfRValue* array = args[0].arr;
    if (array == nullptr)
    {
        DebugPrintf("%s: array parameter invalid\n", builtin);
        return;
    }
    if (Flush)
    {
        // Done once ahead of the loop, so pending vertices are out before the first texture of any
        // listed sprite is released.
        VertexBatch_Flush();
    }
    for (int i = 0; i < array->Length(); ++i)
    {
        // Each element is read as an argument list of its own, hence position 0. An index without
        // a sprite is logged and skipped.
        const int32_t index = GetArgInt32(array->ElementAt(i), 0);
        const CSprite* sprite = Sprite_Get(index);
        if (sprite == nullptr)
        {
            DebugPrintf("%s: Sprite id %d not found\n", builtin, index);
            continue;
        }
        if (sprite->kind == kSpriteKindVector)
        {
            // A vector sprite ends the whole call with -1. In a list of bitmap, vector, bitmap,
            // the first sprite is handled and the third is not reached.
            DebugPrintf("%s: not supported for vector sprites (sprite id %d)\n", builtin, index);
            return;
        }
        if (sprite->kind != kSpriteKindBitmap)
        {
            LoadSkeleton(builtin, sprite, index, Flush);
            return;
        }
        LoadFrames(sprite, Flush);
    }
    // Reached only when the loop ran to its end, so 0 means that each element was a bitmap sprite
    // or an unknown index, or that the array was empty.
    SetRealResult(result, 0);
}

// The template argument has to agree with the name in the row: false loads and true releases.
// These handlers, apart from the group listings, do not check argc and read args[0] directly, so
// they depend on being called with an argument.
constexpr BuiltinRow kTextureFunctions[] = {
    {"texture_prefetch", F_TextureLoad<false>, 1},
    {"texture_flush", F_TextureLoad<true>, 1},
    {"texture_is_ready", F_TextureIsReady, 1},
    {"texture_debug_messages", F_TextureDebugMessages, 1},
    {"texturegroup_get_textures", F_TextureGroupGet<GroupList::Textures>, 1},
    {"texturegroup_get_sprites", F_TextureGroupGet<GroupList::Sprites>, 1},
    {"texturegroup_get_fonts", F_TextureGroupGet<GroupList::Fonts>, 1},
    {"texturegroup_get_tilesets", F_TextureGroupGet<GroupList::Tilesets>, 1},
};

constexpr BuiltinRow kSpritePrefetchFunctions[] = {
    {"sprite_prefetch", F_SpriteLoad<false>, 1},
    {"sprite_flush", F_SpriteLoad<true>, 1},
    {"sprite_prefetch_multi", F_SpriteLoadMulti<false>, 1},
    {"sprite_flush_multi", F_SpriteLoadMulti<true>, 1},
};

}  // namespace

// The prefetch rows for sprites are kept in a table of their own, so both functions are needed to
// get every built-in defined here.
std::span<const BuiltinRow> TextureResourceRows()
{
    return kTextureFunctions;
}

std::span<const BuiltinRow> SpritePrefetchResourceRows()
{
    return kSpritePrefetchFunctions;
}

}  // namespace runner
