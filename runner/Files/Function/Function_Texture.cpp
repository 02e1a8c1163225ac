/*
 * Script calls about textures are answered here by turning argument 0 into a handle and passing
 * its id on to the graphics layer. The size queries and the preload and priority hints go through
 * TextureArgument and act only on a handle of kind Id, while the UV query hands the raw argument
 * on. The functions keep no state of their own and are reached through the row table at the end.
 */
#include "Files/Function/Function_Texture.h"

#include "Files/Code/BuiltinArgs.h"
#include "Files/Code/BuiltinFunction.h"
#include "Files/Code/FunctionResults.h"
#include "Files/Code/RefDynamicArrayOfRValue.h"
#include "Files/Code/RuntimeError.h"
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Graphics/TexturePageEntry.h"

#include <array>
#include <span>

namespace runner
{

namespace
{

// The texture the first argument names. A value that is neither a texture id nor a page entry
// is no texture: the queries answer as for a dead id and the hints do nothing.
TextureHandleValue TextureArgument(RValue* args)
{
    return Texture_ResolveHandle(GetArgNumberOrPointer(args, 0));
}

void F_TextureGetWidth(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    const TextureHandleValue t = TextureArgument(args);
    // A handle of another kind answers 1.0, not 0 and not an error.
    SetRealResult(result,
                  t.kind == TextureHandleValue::Kind::Id ? GR_Texture_GetUsedWidth(t.id) : 1.0);
}

void F_TextureGetHeight(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    const TextureHandleValue t = TextureArgument(args);
    SetRealResult(result,
                  t.kind == TextureHandleValue::Kind::Id ? GR_Texture_GetUsedHeight(t.id) : 1.0);
}

void F_TextureGetUvs(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    SetRealArrayResult(result, Texture_GetUvs(GetArgNumberOrPointer(args, 0)));
}

void F_TextureGlobalScale(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    const int32_t scale = GetArgInt32(args, 0);
    // A power of two shares no bit with the number below it: 8 & 7 is 0 and passes, 6 & 5 is 4 and
    // is refused. Zero would pass that test too, so it needs the sign test first. A refused scale
    // leaves the current one in place.
    if (scale <= 0 || (scale & (scale - 1)) != 0)
    {
        ReportRuntimeError(
            "texture global scale needs to be a positive power of 2 integer (i.e. 1, 2, 4, 8....)");
        return;
    }
    GR_Texture_SetGlobalScale(scale);
}

void F_TexturePreload(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    if (const TextureHandleValue t = TextureArgument(args); t.kind == TextureHandleValue::Kind::Id)
    {
        GR_Texture_Prefetch(t.id);
    }
}

void F_TextureSetPriority(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    if (const TextureHandleValue t = TextureArgument(args); t.kind == TextureHandleValue::Kind::Id)
    {
        // Argument 1 is read only once the handle is known to be an id.
        GR_Texture_SetPriority(t.id, GetArgReal(args, 1));
    }
}

constexpr BuiltinRow kTextureFunctions[] = {
    {"texture_get_width", F_TextureGetWidth, 1}, {"texture_get_height", F_TextureGetHeight, 1},
    {"texture_get_uvs", F_TextureGetUvs, 1},     {"texture_global_scale", F_TextureGlobalScale, 1},
    {"texture_preload", F_TexturePreload, 1},    {"texture_set_priority", F_TextureSetPriority, 2},
};

}  // namespace

std::span<const BuiltinRow> TextureFunctionRows()
{
    return kTextureFunctions;
}

}  // namespace runner
