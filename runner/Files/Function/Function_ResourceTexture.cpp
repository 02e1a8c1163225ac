// The texture and sprite prefetch built-ins: loading (prefetch) and releasing (flush) the device
// copies of one texture or of a sprite's frames, asking whether a texture is loaded, and the
// texture debug-message level that switches on the texture log lines.
#include "Files/Code/BuiltinArgs.h"
#include "Files/Code/RefDynamicArrayOfRValue.h"
#include "Files/Code/RuntimeError.h"
#include "Files/Function/FunctionResults.h"
#include "Files/Function/Function_ResourceInternal.h"
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Graphics/TexturePageEntry.h"
#include "Files/Graphics_API/WinMetro/TexturesM.h"
#include "Files/Graphics_API/WinMetro/VertexBatch.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/Sprite_Main.h"

namespace runner
{

namespace
{

// The record of a texture id whose entry and record exist, else null.
CTexture* TextureOfId(int id)
{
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
            return TextureOfId(handle.entry->texture);
        default:
            return nullptr;
    }
}

bool IsReady(const CTexture* texture)
{
    return texture != nullptr && (texture->flags & kTextureUnpacked) != 0;
}

void Load(CTexture* texture, bool flush)
{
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

// The texture groups are named by strings; none are read from the data file yet, so every name
// is unknown.
void ReportMissingGroup(const char* builtin, const RValue* args)
{
    DebugPrintf("%s(): Texture group %s not found\n", builtin, GetArgString(args, 0));
}

template <bool Flush>
void F_TextureLoad(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    SetRealResult(result, -1);
    if (GetValueKind(&args[0]) == kKindString)
    {
        ReportMissingGroup(Flush ? "texture_flush" : "texture_prefetch", args);
        return;
    }
    Load(TextureArgument(args), Flush);
}

void F_TextureIsReady(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    if (GetValueKind(&args[0]) == kKindString)
    {
        ReportMissingGroup("texture_is_ready", args);
        SetBoolResult(result, false);
        return;
    }
    SetBoolResult(result, IsReady(TextureArgument(args)));
}

void F_TextureDebugMessages(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    GR_Texture_SetDebugLevel(GetArgInt32(args, 0));
    SetRealResult(result, -1);
}

// ---- Sprites -----------------------------------------------------------------------------------

// Loads or releases the texture of every frame of a bitmap sprite.
void LoadFrames(const CSprite* sprite, bool flush)
{
    for (int32_t frame = 0; frame < sprite->frameCount; ++frame)
    {
        const SpriteFrameTexture texture = sprite->GetTexture(frame);
        Load(TextureOfId(texture.entry != nullptr ? texture.entry->texture : texture.id), flush);
    }
}

// The skeleton form: no skeleton sprite carries skeleton data in this runner, so each reports it.
void ReportSkeleton(const char* builtin, int32_t index)
{
    DebugPrintf("%s: spine sprite does not have skeleton (sprite id %d)\n", builtin, index);
}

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
            ReportSkeleton(builtin, index);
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
        VertexBatch_Flush();
    }
    for (int i = 0; i < array->Length(); ++i)
    {
        const int32_t index = GetArgInt32(array->ElementAt(i), 0);
        const CSprite* sprite = Sprite_Get(index);
        if (sprite == nullptr)
        {
            DebugPrintf("%s: Sprite id %d not found\n", builtin, index);
            continue;
        }
        if (sprite->kind == kSpriteKindVector)
        {
            DebugPrintf("%s: not supported for vector sprites (sprite id %d)\n", builtin, index);
            return;
        }
        if (sprite->kind != kSpriteKindBitmap)
        {
            ReportSkeleton(builtin, index);
            return;
        }
        LoadFrames(sprite, Flush);
    }
    SetRealResult(result, 0);
}

constexpr BuiltinRow kTextureFunctions[] = {
    {"texture_prefetch", F_TextureLoad<false>, 1},
    {"texture_flush", F_TextureLoad<true>, 1},
    {"texture_is_ready", F_TextureIsReady, 1},
    {"texture_debug_messages", F_TextureDebugMessages, 1},
};

constexpr BuiltinRow kSpritePrefetchFunctions[] = {
    {"sprite_prefetch", F_SpriteLoad<false>, 1},
    {"sprite_flush", F_SpriteLoad<true>, 1},
    {"sprite_prefetch_multi", F_SpriteLoadMulti<false>, 1},
    {"sprite_flush_multi", F_SpriteLoadMulti<true>, 1},
};

}  // namespace

std::span<const BuiltinRow> TextureResourceRows()
{
    return kTextureFunctions;
}

std::span<const BuiltinRow> SpritePrefetchResourceRows()
{
    return kSpritePrefetchFunctions;
}

}  // namespace runner
