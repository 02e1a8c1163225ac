// The asset tag built-ins: asset_get_tags, asset_add_tags, asset_remove_tags, asset_clear_tags,
// asset_has_tags, asset_has_any_tag, tag_get_assets and tag_get_asset_ids.
//
// Each takes its asset either as a name (a string, resolved with Asset_FindByName, which also
// gives the kind) or as an index followed, after the tags, by its kind; tags come as one string or
// an array of strings. The fronts check the arguments, call the tag store and return booleans as
// the reals 1 and 0 and lists as new arrays. Main thread only.
// Their rows are in the resource built-ins' table (Function_Resource).
#pragma once

#include "Files/Code/RValue.h"

namespace runner
{

void F_AssetAddTags(RValue* result, VKObjectBase* self, VKObjectBase* other, int argc,
                    RValue* args);
void F_AssetRemoveTags(RValue* result, VKObjectBase* self, VKObjectBase* other, int argc,
                       RValue* args);
void F_AssetClearTags(RValue* result, VKObjectBase* self, VKObjectBase* other, int argc,
                      RValue* args);
void F_AssetGetTags(RValue* result, VKObjectBase* self, VKObjectBase* other, int argc,
                    RValue* args);
void F_AssetHasTags(RValue* result, VKObjectBase* self, VKObjectBase* other, int argc,
                    RValue* args);
void F_AssetHasAnyTag(RValue* result, VKObjectBase* self, VKObjectBase* other, int argc,
                      RValue* args);
void F_TagGetAssets(RValue* result, VKObjectBase* self, VKObjectBase* other, int argc,
                    RValue* args);
void F_TagGetAssetIds(RValue* result, VKObjectBase* self, VKObjectBase* other, int argc,
                      RValue* args);

}  // namespace runner
