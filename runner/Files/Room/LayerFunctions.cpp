#include "Files/Room/LayerFunctions.h"

#include "Files/Background/Background.h"
#include "Files/Code/BuiltinArgs.h"
#include "Files/Code/BuiltinFunction.h"
#include "Files/Code/RuntimeError.h"
#include "Files/Function/FunctionResults.h"
#include "Files/Function/Function_Texture.h"

#include <cstdint>

namespace runner
{

namespace
{

// ---------------------------------------------------------------------------------------------
// Tilesets
// ---------------------------------------------------------------------------------------------

const CBackground* TilesetArgument(RValue* args)
{
    const CBackground* tileset = Background_Get(GetArgInt32(args, 0));
    if (tileset == nullptr)
    {
        ReportRuntimeError("Trying to get texture from non-existing background.");
    }
    return tileset;
}

void F_TilesetGetTexture(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    const CBackground* tileset = TilesetArgument(args);
    if (tileset == nullptr)
    {
        return;
    }
    FreeValue(result);
    result->ptr = reinterpret_cast<void*>(static_cast<intptr_t>(tileset->GetTexture()));
    result->flags = 0;
    result->kind = kKindPtr;
}

void F_TilesetGetUvs(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    const CBackground* tileset = TilesetArgument(args);
    if (tileset == nullptr)
    {
        return;
    }
    SetRealArrayResult(result, Texture_GetUvs(tileset->GetTexture()));
}

void F_TilesetGetName(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    SetStringResult(result, Background_GetName(GetArgInt32(args, 0)));
}

constexpr BuiltinRow kLayerFunctions[] = {
    {"tileset_get_uvs", F_TilesetGetUvs, 1},
    {"tileset_get_texture", F_TilesetGetTexture, 1},
    {"tileset_get_name", F_TilesetGetName, 1},
};

}  // namespace

void InitLayerFunctions()
{
    RegisterBuiltinRows(kLayerFunctions);
}

}  // namespace runner
