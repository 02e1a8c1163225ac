/*
 * Looks assets up by name for scripts and registers the resource built-ins, family by family. The
 * index and kind lookups both go through Asset_FindByName, and the index one is shared with other
 * code as Asset_GetIndexValue. The game data header must be loaded before registration, because
 * its version flag decides which families scripts get.
 */
#include "Files/Function/Function_Resource.h"

#include "Files/Code/AssetNames.h"
#include "Files/Code/BuiltinArgs.h"
#include "Files/Code/BuiltinFunction.h"
#include "Files/Code/FunctionResults.h"
#include "Files/Function/Function_FontResource.h"
#include "Files/Function/Function_ResourceInternal.h"
#include "Files/Function/Function_SpriteResource.h"
#include "Files/Function/Function_Tags.h"
#include "Files/Run/GameData.h"

#include <span>

namespace runner
{

namespace
{

void F_AssetGetIndex(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    Asset_GetIndexValue(GetArgString(args, 0), result);
}

void F_AssetGetType(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    // Starts at -1 so that a lookup that leaves it alone answers -1.
    int kind = -1;
    Asset_FindByName(GetArgString(args, 0), &kind);
    SetRealResult(result, kind);
}

constexpr BuiltinRow kAssetFunctions[] = {
    {"asset_get_index", F_AssetGetIndex, 1},   {"asset_get_type", F_AssetGetType, 1},
    {"asset_add_tags", F_AssetAddTags, 2},     {"asset_remove_tags", F_AssetRemoveTags, 2},
    {"asset_clear_tags", F_AssetClearTags, 1}, {"asset_get_tags", F_AssetGetTags, 1},
    {"asset_has_tags", F_AssetHasTags, 2},     {"asset_has_any_tag", F_AssetHasAnyTag, 2},
    {"tag_get_assets", F_TagGetAssets, 1},     {"tag_get_asset_ids", F_TagGetAssetIds, 2},
};

}  // namespace

bool Asset_GetIndexValue(const char* name, RValue* value)
{
    int kind = -1;
    const int index = Asset_FindByName(name, &kind);
    SetRealResult(value, index);
    // Index 0 is a real asset, so found means 0 or above.
    return index >= 0;
}

void InitResourceFunctions()
{
    const bool newFormat = GameData().header.version2;
    RegisterBuiltinRows(kAssetFunctions);
    RegisterSpriteResourceFunctions();
    RegisterBuiltinRows(PathResourceRows());
    RegisterBuiltinRows(ObjectResourceRows());
    RegisterBuiltinRows(RoomResourceRows());
    // The flag is tested at three separate places, not once, because the optional families sit
    // between the others and the order of registration must hold.
    if (newFormat)
    {
        RegisterBuiltinRows(RoomViewResourceRows());
    }
    RegisterBuiltinRows(RoomCreationResourceRows());
    RegisterBuiltinRows(ScriptResourceRows());
    if (newFormat)
    {
        RegisterBuiltinRows(SequenceResourceRows());
    }
    RegisterFontResourceFunctions();
    if (newFormat)
    {
        RegisterBuiltinRows(EffectResourceRows());
        RegisterBuiltinRows(TextureResourceRows());
    }
    RegisterBuiltinRows(SpritePrefetchResourceRows());
}

}  // namespace runner
