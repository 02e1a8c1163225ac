/*
 * Lets scripts read, change and search the tags attached to assets. A call first settles which
 * asset is meant, then collects the tag texts, then asks the tag store, and ends by writing a
 * boolean or filling an array. Each function puts its failure value, false or an empty array, into
 * the result before checking anything, so a call that stops early still has a defined result. The
 * collected texts are pointers into the arguments, not copies, so they are only good while the
 * arguments are unchanged.
 */
#include "Files/Function/Function_Tags.h"

#include "Files/Code/AssetNames.h"
#include "Files/Code/BuiltinArgs.h"
#include "Files/Code/BuiltinFunction.h"
#include "Files/Code/FunctionResults.h"
#include "Files/Code/RValue.h"
#include "Files/Code/RefDynamicArrayOfRValue.h"
#include "Files/Code/RuntimeError.h"
#include "Files/Code/StringRef.h"
#include "Files/Tags/TagManager.h"

#include <optional>
#include <vector>

namespace runner
{

namespace
{

// The array is grown to its final size once, so that each slot exists before ElementAt hands it
// out. With no texts the loop does not run and the array gets no elements.
void FillStrings(RefDynamicArrayOfRValue* array, const std::vector<const char*>& texts)
{
    array->Grow(static_cast<int64_t>(texts.size()));
    for (size_t i = 0; i < texts.size(); ++i)
    {
        SetStringValue(array->ElementAt(static_cast<int>(i)), texts[i]);
    }
}

// Asset_GetTagArgument: the tag texts of a string or of an array's string items (other items are
// skipped). The texts point into the argument values. Nothing, with a debug console note, for any
// other kind or an array without storage.
std::optional<std::vector<const char*>> Asset_GetTagArgument(const RValue* args, int i,
                                                             const char* displayName)
{
    const RValue* value = &args[i];
    std::vector<const char*> texts;
    switch (GetValueKind(value))
    {
        case kKindString:
            // A single string becomes a list of one, so callers handle both forms alike.
            texts.push_back(GetValueString(value));
            return texts;
        case kKindArray:
        {
            RefDynamicArrayOfRValue* array = value->arr;
            if (array == nullptr)
            {
                // Messages count parameters from 1, so index 1 is reported as parameter 2.
                DebugPrintf("%s: array parameter %d invalid\n", displayName, i + 1);
                return std::nullopt;
            }
            for (int n = 0; n < array->Length(); ++n)
            {
                const RValue* item = array->ElementAt(n);
                // An array holding "a", 5 and "b" yields the two strings. An array without any
                // string yields an empty list, which counts as success, so the tag store is still
                // called with it.
                if (GetValueKind(item) == kKindString)
                {
                    texts.push_back(GetValueString(item));
                }
            }
            return texts;
        }
        default:
            // A wrong kind only prints to the debug console and raises no runtime error; the
            // script sees just the failure value.
            DebugPrintf("%s: parameter %d should be string or array of strings\n", displayName,
                        i + 1);
            return std::nullopt;
    }
}

// An asset as the tag store wants it: an index together with its kind, since the index alone does
// not tell which type of asset is meant.
struct AssetArgument
{
    int index = -1;
    int kind = -1;
};

// Checks the argument count (minArgs or minArgs + 1) and turns the asset argument into index
// and kind; the kind of an index is the last argument. Raises the built-in's errors.
std::optional<AssetArgument> ResolveAssetArgument(int argc, RValue* args, int minArgs,
                                                  const char* displayName)
{
    // With minArgs 2 the accepted forms are name and tags, or index, tags and kind. Any other
    // count is an error, so the code below may read argument minArgs once the count is known to be
    // larger.
    if (argc < minArgs || argc > minArgs + 1)
    {
        ReportRuntimeError("%s() - wrong number of arguments", displayName);
        return std::nullopt;
    }
    AssetArgument asset;
    // A name settles the kind as well, through the pointer passed to the lookup. If a kind
    // argument is given too, it is ignored.
    if (GetValueKind(&args[0]) == kKindString)
    {
        asset.index = Asset_FindByName(GetValueString(&args[0]), &asset.kind);
        return asset;
    }
    // Here the asset is not a string and the kind is missing, so the index cannot be tied to an
    // asset type.
    if (argc == minArgs)
    {
        ReportRuntimeError("%s() - asset type argument is required", displayName);
        return std::nullopt;
    }
    asset.index = GetArgInt32(args, 0);
    // The kind stands right after the required arguments: position 1 for asset_get_tags, position
    // 2 for asset_add_tags.
    asset.kind = GetArgInt32(args, minArgs);
    return asset;
}

// Asset_HasTags: the core of asset_has_tags (all) and asset_has_any_tag.
bool Asset_HasTags(int argc, RValue* args, bool all)
{
    const char* displayName = all ? "asset_has_tag" : "asset_has_any_tag";
    const auto asset = ResolveAssetArgument(argc, args, 2, displayName);
    // False covers both an argument that could not be used and a real negative answer; only the
    // reported message tells them apart.
    if (!asset)
    {
        return false;
    }
    auto tags = Asset_GetTagArgument(args, 1, "asset_has_tag");
    if (!tags)
    {
        return false;
    }
    // The flag selects the rule: with true the asset must have each of the tags, with false a
    // single match is enough.
    return GetTagStore().HasTags(asset->index, asset->kind, *tags, all);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The built-ins
// ---------------------------------------------------------------------------------------------

void F_AssetGetTags(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    // The array is made before the checks, so a call with wrong arguments, or for an asset without
    // tags, returns an empty array.
    RefDynamicArrayOfRValue* array = NewArrayResult(result);
    const auto asset = ResolveAssetArgument(argc, args, 1, "asset_get_tags");
    if (!asset)
    {
        return;
    }
    // A null list means nothing is stored for the asset. Otherwise its items, count of them, are
    // gathered as pointers and written into the array.
    if (const AssetTagList* list = GetTagStore().GetTags(asset->index, asset->kind))
    {
        FillStrings(array, std::vector<const char*>(list->items, list->items + list->count));
    }
}

void F_AssetAddTags(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    // Replaced further down only when both the asset and the tags are usable, so the script gets
    // false on any earlier exit.
    SetBoolResult(result, false);
    const auto asset = ResolveAssetArgument(argc, args, 2, "asset_add_tags");
    if (!asset)
    {
        return;
    }
    auto tags = Asset_GetTagArgument(args, 1, "asset_add_tags");
    if (tags)
    {
        // The store's own answer becomes the result, so false can also come from the store and not
        // just from bad arguments.
        SetBoolResult(result, GetTagStore().AddTags(asset->index, asset->kind, *tags));
    }
}

void F_AssetRemoveTags(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    SetBoolResult(result, false);
    const auto asset = ResolveAssetArgument(argc, args, 2, "asset_remove_tags");
    if (!asset)
    {
        return;
    }
    auto tags = Asset_GetTagArgument(args, 1, "asset_remove_tags");
    if (tags)
    {
        SetBoolResult(result, GetTagStore().RemoveTags(asset->index, asset->kind, *tags));
    }
}

// Takes no tags, so the minimum is one argument and the kind of an index is argument 1.
void F_AssetClearTags(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    SetBoolResult(result, false);
    const auto asset = ResolveAssetArgument(argc, args, 1, "asset_clear_tags");
    if (asset)
    {
        SetBoolResult(result, GetTagStore().ClearTags(asset->index, asset->kind));
    }
}

void F_AssetHasTags(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    SetBoolResult(result, false);
    // The shared core does the checking; true asks for a match of all tags, and asset_has_any_tag
    // passes false.
    SetBoolResult(result, Asset_HasTags(argc, args, true));
}

void F_AssetHasAnyTag(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    SetBoolResult(result, false);
    SetBoolResult(result, Asset_HasTags(argc, args, false));
}

// Needs no asset, so the count is checked here directly: exactly one argument, a string or an
// array of strings.
void F_TagGetAssets(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    RefDynamicArrayOfRValue* array = NewArrayResult(result);
    if (argc != 1)
    {
        ReportRuntimeError("tag_get_assets() - wrong number of arguments");
        return;
    }
    auto tags = Asset_GetTagArgument(args, 0, "tag_get_assets");
    if (tags)
    {
        FillStrings(array, GetTagStore().GetAssets(*tags));
    }
}

void F_TagGetAssetIds(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    RefDynamicArrayOfRValue* array = NewArrayResult(result);
    if (argc != 2)
    {
        ReportRuntimeError("tag_get_asset_ids() - wrong number of arguments");
        return;
    }
    auto tags = Asset_GetTagArgument(args, 0, "tag_get_asset_ids");
    if (!tags)
    {
        return;
    }
    // Read only after the tags proved usable. It limits the search to one asset kind, which is
    // what lets plain indices identify the assets found.
    const int kind = GetArgInt32(args, 1);
    const std::vector<int32_t> ids = GetTagStore().GetAssetIds(*tags, kind);
    // Grown in one step to the number of ids, then filled by position. No match leaves the array
    // without elements.
    array->Grow(static_cast<int64_t>(ids.size()));
    for (size_t i = 0; i < ids.size(); ++i)
    {
        SetRealResult(array->ElementAt(static_cast<int>(i)), ids[i]);
    }
}

}  // namespace runner
