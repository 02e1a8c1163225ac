// CSkeletonInstance: skins, the attachments shown in slots (with region attachments made at run
// time from sprite frames), bone setup values and pose read and written through ds_maps, the
// bounding-box queries and slot colours.
#include "Files/Animation/SkeletonInstance.h"

#include "Files/Animation/SkeletonRuntime.h"
#include "Files/Code/RValue.h"
#include "Files/Code/StringRef.h"
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Graphics/TexturePageEntry.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Support/Support_DS_Handles.h"
#include "Platform/Console.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace runner
{

namespace
{

// The console formats below print with %s and the atlas calls take names, so a null name is turned
// into an empty text before it gets there.
const char* OrEmpty(const char* text)
{
    return text != nullptr ? text : "";
}

// The number under a string key of a map, when the key is there.
std::optional<double> MapNumber(const CDS_Map* map, const char* key)
{
    // The key is a temporary runner value needed only for the lookup. It is freed before the
    // result is tested, so both ways out leave nothing behind.
    RValue k{};
    MakeStringValue(&k, key);
    const DSMapEntry* entry = map->Find(&k);
    FreeValue(&k);
    // An absent key is kept apart from a stored 0. SetBoneData and SetBoneState depend on this to
    // leave a field alone when the map does not mention it.
    if (entry == nullptr)
    {
        return std::nullopt;
    }
    return ValueToReal(&entry->value);
}

void AddNumber(CDS_Map* map, const char* key, double value)
{
    // AddCString takes a number and a text together. A number entry passes null for the text,
    // while AddText passes 0.0 for the number.
    map->AddCString(key, value, nullptr);
}

void AddText(CDS_Map* map, const char* key, const char* value)
{
    map->AddCString(key, 0.0, value);
}

}  // namespace

// ---- Skins ---------------------------------------------------------------------------------

void CSkeletonInstance::SetSkin(const char* name)
{
    if (skeleton_ == nullptr || data_ == nullptr)
    {
        return;
    }
    // A null name asks for the default skin. With no default skin, or one without a name, the
    // current skin stays.
    if (name == nullptr)
    {
        if (data_->defaultSkin == nullptr || data_->defaultSkin->name.empty())
        {
            return;
        }
        name = data_->defaultSkin->name.c_str();
    }
    // Setting the skin that is already shown must stop here. Going on would reset the slots and
    // lose attachments and colours set since the last change.
    if (skeleton_->skin != nullptr && skeleton_->skin->name == name)
    {
        return;
    }
    // An unknown skin keeps the current skin and the slots as they are.
    if (spSkeleton_setSkinByName(skeleton_, name) != 0)
    {
        // The slots return to their setup attachments and colours, looked up in the new skin.
        // Anything put there by SetAttachment, SetSlotColour or SetSlotAlpha is replaced, so
        // callers set those after the skin.
        spSkeleton_setSlotsToSetupPose(skeleton_);
    }
}

// The text belongs to the skin, so the pointer is good only as long as the skin data lives. No
// skeleton or no skin gives an empty text.
const char* CSkeletonInstance::GetSkinName() const
{
    return skeleton_ != nullptr && skeleton_->skin != nullptr ? skeleton_->skin->name.c_str() : "";
}

// ---- Attachments ---------------------------------------------------------------------------

void CSkeletonInstance::SetAttachment(const char* slotName, const char* attachment,
                                      bool createdOnly)
{
    if (skeleton_ == nullptr)
    {
        GetDebugConsole().Output(
            "Skeleton instance invalid - attempting to set attachment \"%s\" on slot \"%s\"\n",
            OrEmpty(attachment), OrEmpty(slotName));
        return;
    }
    // A skin is demanded before anything else is tried, so even emptying a slot or showing a
    // created attachment does nothing but log while no skin is set.
    if (skeleton_->skin == nullptr)
    {
        GetDebugConsole().Output(
            "Skeleton instance has no skin set so cannot set attachment \"%s\" on slot \"%s\"\n",
            OrEmpty(attachment), OrEmpty(slotName));
        return;
    }
    spSlot* slot = spSkeleton_findSlot(skeleton_, slotName);
    if (slot == nullptr)
    {
        return;
    }
    // A null attachment name empties the slot. An unknown name, in contrast, runs through the
    // searches below and leaves the slot as it was.
    if (attachment == nullptr)
    {
        spSlot_setAttachment(slot, nullptr);
        return;
    }
    const int index = slot->data->index;
    // The search order is the current skin, the other skins in data order, then the created
    // attachments. A created attachment that shares its name with one in a skin for this slot is
    // therefore reached only with createdOnly.
    if (!createdOnly)
    {
        spAttachment* found = spSkin_getAttachment(skeleton_->skin, index, attachment);
        // The loop ends at the first hit and does not run at all when the current skin had the
        // attachment. The current skin is passed over because it has already been asked.
        for (size_t i = 0; found == nullptr && i < data_->skins.size(); ++i)
        {
            if (data_->skins[i] != skeleton_->skin)
            {
                found = spSkin_getAttachment(data_->skins[i], index, attachment);
            }
        }
        if (found != nullptr)
        {
            spSlot_setAttachment(slot, found);
            return;
        }
    }
    // Created attachments are not tied to a slot, so the name alone decides and any slot can show
    // them. With two of the same name the one created first wins, because new ones are added at
    // the end.
    for (spAttachment* created : createdAttachments_)
    {
        if (created->name == attachment)
        {
            spSlot_setAttachment(slot, created);
            return;
        }
    }
}

// A missing skeleton, an unknown slot and an empty slot all give the same empty text, so the
// caller cannot tell them apart. Otherwise the pointer belongs to the attachment.
const char* CSkeletonInstance::GetAttachment(const char* slotName) const
{
    const spSlot* slot = skeleton_ != nullptr ? spSkeleton_findSlot(skeleton_, slotName) : nullptr;
    return slot != nullptr && slot->attachment != nullptr ? slot->attachment->name.c_str() : "";
}

// Answers whether a name could be shown in a slot, without changing the slot. The skins are asked
// in data order with no preference for the current one, then the created attachments. The result
// is the attachment's own name text, not the caller's pointer, and null means not found.
const char* CSkeletonInstance::FindAttachment(const char* slotName, const char* attachment) const
{
    if (skeleton_ == nullptr || attachment == nullptr)
    {
        return nullptr;
    }
    // An unknown slot only leaves out the skin search, which needs the slot's index. Created
    // attachments are still searched, since they match by name alone.
    if (const spSlot* slot = spSkeleton_findSlot(skeleton_, slotName))
    {
        for (const spSkin* skin : data_->skins)
        {
            if (const spAttachment* found =
                    spSkin_getAttachment(skin, slot->data->index, attachment))
            {
                return found->name.c_str();
            }
        }
    }
    for (const spAttachment* created : createdAttachments_)
    {
        if (created->name == attachment)
        {
            return created->name.c_str();
        }
    }
    return nullptr;
}

// Turns one sprite frame into an attachment: it picks the frame, converts its rectangle on the
// texture page to texture coordinates and passes both to CreateRegionAttachment. It returns false,
// after a console message, when the sprite has no usable frame or texture.
bool CSkeletonInstance::CreateAttachment(const char* name, const CSprite* sprite, int32_t frame,
                                         float x, float y, float xscale, float yscale,
                                         float rotation, uint32_t colour, float alpha)
{
    const char* spriteName = sprite != nullptr ? OrEmpty(sprite->name) : "";
    if (sprite == nullptr || !sprite->HasFrameEntries() || sprite->frameCount <= 0)
    {
        GetOutputConsole().Output("ERROR: Sprite '%s' is not valid for use as an attachment\n",
                                  spriteName);
        return false;
    }
    // The remainder keeps the sign of the frame number, so negative frames need the correction
    // below. With 4 frames, 5 becomes 1, and -1 stays -1 and is then raised to 3. The frame count
    // was checked above, so the division is never by zero.
    int32_t wrapped = frame % sprite->frameCount;
    if (wrapped < 0)
    {
        wrapped += sprite->frameCount;
    }
    const TexturePageEntry* entry = sprite->GetFrameEntry(wrapped);
    const TextureEntry* texture = entry != nullptr ? GR_Texture_GetEntry(entry->texture) : nullptr;
    if (entry == nullptr || texture == nullptr)
    {
        GetOutputConsole().Output("ERROR: Sprite '%s' is not valid for use as an attachment\n",
                                  spriteName);
        return false;
    }
    const float tw = texture->texelWidth;
    const float th = texture->texelHeight;
    // Page pixels times the size of one texel give coordinates from 0 to 1. On a page 1024 wide, a
    // frame at 128 with width 64 gets u = 0.125 and u2 = 192 / 1024 = 0.1875.
    const float u = static_cast<float>(entry->sourceX) * tw;
    const float v = static_cast<float>(entry->sourceY) * th;
    const float u2 = static_cast<float>(entry->sourceX + entry->sourceWidth) * tw;
    const float v2 = static_cast<float>(entry->sourceY + entry->sourceHeight) * th;
    // A cropped frame only causes a warning. The attachment is still made, with the size of the
    // cropped rectangle and not the original one.
    if (entry->sourceWidth != entry->originalWidth || entry->sourceHeight != entry->originalHeight)
    {
        GetDebugConsole().Output(
            "WARNING: Sprite '%s' is cropped, sprites used by Spine must be uncropped\n",
            spriteName);
    }
    // The frame's target offset is taken off the position, so x = 10 with targetX = 3 places the
    // attachment at 7. The colour has red in its low byte: 0xFF8000 gives red 0, green 128 / 255
    // (about 0.5) and blue 1. Its top byte is not used, because alpha comes as its own argument.
    CreateRegionAttachment(name, spriteName, entry->texture, entry->sourceWidth,
                           entry->sourceHeight, u, v, u2, v2, x - entry->targetX,
                           y - entry->targetY, xscale, yscale, rotation,
                           static_cast<float>(colour & 0xFFu) / 255.0f,
                           static_cast<float>((colour >> 8) & 0xFFu) / 255.0f,
                           static_cast<float>((colour >> 16) & 0xFFu) / 255.0f, alpha);
    return true;
}

// Builds a private atlas with one page and one region for each attachment, then lets the runtime's
// atlas loader make the attachment from it. Attachment and atlas are stored at the same index of
// their two lists, and CopyCreatedAttachments walks the lists in step.
void CSkeletonInstance::CreateRegionAttachment(const char* name, const char* pageName, int texture,
                                               int width, int height, float u, float v, float u2,
                                               float v2, float x, float y, float xscale,
                                               float yscale, float rotation, float red, float green,
                                               float blue, float alpha)
{
    if (data_ == nullptr)
    {
        return;
    }
    spAtlas* atlas = spAtlas_create("", 0, "", nullptr);
    if (atlas == nullptr)
    {
        return;
    }
    spAtlasPage* page = spAtlasPage_create(atlas, OrEmpty(pageName));
    // The page borrows a texture that already exists. SpineHook_DisposeTexture frees page textures
    // only while a CSkeletonSprite disposes its own atlas, so disposing this atlas at another time
    // leaves the sprite's texture alone.
    page->texture = texture;
    if (const TextureEntry* entry = GR_Texture_GetEntry(texture))
    {
        // The page size is recovered from the texel size: 1 / 1024 gives 1024. Rounding matters
        // because the float result can land just under the whole number, and a plain cast would
        // then lose a pixel. A texel size of zero gives 0 and avoids the division.
        page->width =
            entry->texelWidth > 0.0f ? static_cast<int>(std::lround(1.0f / entry->texelWidth)) : 0;
        page->height = entry->texelHeight > 0.0f
                           ? static_cast<int>(std::lround(1.0f / entry->texelHeight))
                           : 0;
    }
    spAtlasRegion* region = spAtlasRegion_create(atlas, page, OrEmpty(name));
    region->width = width;
    region->height = height;
    // The original size equals the packed size, so the runtime treats the region as untrimmed when
    // it works out the corners.
    region->originalWidth = width;
    region->originalHeight = height;
    region->u = u;
    region->v = v;
    region->u2 = u2;
    region->v2 = v2;
    spAttachmentLoader* loader = spAtlasAttachmentLoader_create(atlas);
    spSkin* skin = data_->skins.empty() ? nullptr : data_->skins[0];
    // The same name serves as attachment name and as path. The atlas loader finds the region by
    // path, so it has to match the name the region was created with above.
    auto* attachment = static_cast<spRegionAttachment*>(spAttachmentLoader_createAttachment(
        loader, skin, SP_ATTACHMENT_REGION, OrEmpty(name), OrEmpty(name)));
    // The loader is needed for this one call only. The atlas must outlive it, because the
    // attachment keeps pointing at the region inside.
    spAttachmentLoader_dispose(loader);
    if (attachment == nullptr)
    {
        // The atlas has not been stored in createdAtlases_ yet, so this path has to dispose it
        // itself.
        spAtlas_dispose(atlas);
        return;
    }
    attachment->x = x;
    attachment->y = y;
    attachment->scaleX = xscale;
    attachment->scaleY = yscale;
    attachment->rotation = rotation;
    attachment->width = static_cast<float>(width);
    attachment->height = static_cast<float>(height);
    spColor_setFromFloats(&attachment->color, red, green, blue, alpha);
    // The corner offsets are computed from position, scale, rotation and size, so this call has to
    // follow those assignments. Changing one of the fields later needs another call.
    spRegionAttachment_updateOffset(attachment);
    createdAttachments_.push_back(attachment);
    createdAtlases_.push_back(atlas);
}

// Makes a new attachment and atlas for each one the other instance created, so that neither
// instance holds pointers owned by the other. The copies are added after the attachments already
// here and keep their order, which keeps the same first match for a repeated name.
void CSkeletonInstance::CopyCreatedAttachments(const CSkeletonInstance& other)
{
    for (size_t i = 0; i < other.createdAttachments_.size() && i < other.createdAtlases_.size();
         ++i)
    {
        const auto* made = static_cast<const spRegionAttachment*>(other.createdAttachments_[i]);
        const spAtlasRegion* region = made->region;
        if (region == nullptr || region->page == nullptr)
        {
            // Without a region and its page there is no texture or rectangle to rebuild from, so
            // the entry is left out.
            continue;
        }
        CreateRegionAttachment(made->name.c_str(), region->page->name.c_str(),
                               region->page->texture, region->width, region->height, region->u,
                               region->v, region->u2, region->v2, made->x, made->y, made->scaleX,
                               made->scaleY, made->rotation, made->color.r, made->color.g,
                               made->color.b, made->color.a);
    }
}

// ---- Bones ---------------------------------------------------------------------------------

bool CSkeletonInstance::GetBoneData(const char* boneName, int32_t mapIndex) const
{
    const spBone* bone = skeleton_ != nullptr ? spSkeleton_findBone(skeleton_, boneName) : nullptr;
    CDS_Map* map = DS_MapGet(mapIndex);
    if (bone == nullptr || map == nullptr)
    {
        return false;
    }
    const DsMutexGuard lock;
    // The map is emptied only after bone and map are both known to exist, so a failed call leaves
    // the caller's map untouched.
    map->Clear();
    // These are the setup values from the skeleton data, not the pose this instance currently
    // shows. GetBoneState reports the pose.
    const spBoneData* data = bone->data;
    AddNumber(map, "length", data->length);
    AddNumber(map, "x", data->x);
    AddNumber(map, "y", data->y);
    AddNumber(map, "angle", data->rotation);
    AddNumber(map, "xscale", data->scaleX);
    AddNumber(map, "yscale", data->scaleY);
    // A root bone gets an empty parent text here, while GetBoneState leaves the key out.
    AddText(map, "parent", data->parent != nullptr ? data->parent->name.c_str() : "");
    return true;
}

bool CSkeletonInstance::SetBoneData(const char* boneName, int32_t mapIndex)
{
    spBone* bone = skeleton_ != nullptr ? spSkeleton_findBone(skeleton_, boneName) : nullptr;
    const CDS_Map* map = DS_MapGet(mapIndex);
    if (bone == nullptr || map == nullptr)
    {
        return false;
    }
    const DsMutexGuard lock;
    spBoneData* data = bone->data;
    // Each key is paired with the address of the field it changes. The keys are the number keys
    // GetBoneData writes, so a map filled there can be edited and handed back. Its "parent" entry
    // is ignored, and absent keys keep their setup value.
    const struct
    {
        const char* key;
        float* field;
    } fields[] = {{"length", &data->length},  {"x", &data->x},           {"y", &data->y},
                  {"angle", &data->rotation}, {"xscale", &data->scaleX}, {"yscale", &data->scaleY}};
    for (const auto& field : fields)
    {
        if (const std::optional<double> value = MapNumber(map, field.key))
        {
            *field.field = static_cast<float>(*value);
        }
    }
    return true;
}

bool CSkeletonInstance::GetBoneState(const char* boneName, int32_t mapIndex) const
{
    const spBone* bone = skeleton_ != nullptr ? spSkeleton_findBone(skeleton_, boneName) : nullptr;
    CDS_Map* map = DS_MapGet(mapIndex);
    if (bone == nullptr || map == nullptr)
    {
        return false;
    }
    const DsMutexGuard lock;
    map->Clear();
    AddNumber(map, "x", bone->x);
    AddNumber(map, "y", bone->y);
    AddNumber(map, "angle", bone->rotation);
    AddNumber(map, "xscale", bone->scaleX);
    AddNumber(map, "yscale", bone->scaleY);
    // World values are reported as the last world transform left them. Nothing here updates the
    // transform, so a change made through SetBoneState shows up in them only after the next
    // update.
    AddNumber(map, "worldX", bone->worldX);
    AddNumber(map, "worldY", bone->worldY);
    AddNumber(map, "worldAngleX", spBone_getWorldRotationX(bone));
    AddNumber(map, "worldAngleY", spBone_getWorldRotationY(bone));
    AddNumber(map, "worldScaleX", spBone_getWorldScaleX(bone));
    AddNumber(map, "worldScaleY", spBone_getWorldScaleY(bone));
    // The applied angle is the local rotation that the last transform really used, after
    // constraints, and can differ from "angle".
    AddNumber(map, "appliedAngle", bone->arotation);
    // A root bone has no "parent" key at all. Since the map was cleared above, its absence
    // reliably marks a root.
    if (bone->parent != nullptr)
    {
        AddText(map, "parent", bone->parent->data->name.c_str());
    }
    return true;
}

bool CSkeletonInstance::SetBoneState(const char* boneName, int32_t mapIndex)
{
    spBone* bone = skeleton_ != nullptr ? spSkeleton_findBone(skeleton_, boneName) : nullptr;
    const CDS_Map* map = DS_MapGet(mapIndex);
    if (bone == nullptr || map == nullptr)
    {
        return false;
    }
    const DsMutexGuard lock;
    // Angle and scales are taken over first and on their own; the rest of the method decides only
    // how the position is set.
    if (const std::optional<double> angle = MapNumber(map, "angle"))
    {
        bone->rotation = static_cast<float>(*angle);
    }
    if (const std::optional<double> xscale = MapNumber(map, "xscale"))
    {
        bone->scaleX = static_cast<float>(*xscale);
    }
    if (const std::optional<double> yscale = MapNumber(map, "yscale"))
    {
        bone->scaleY = static_cast<float>(*yscale);
    }
    // A missing world key falls back to the current world position and so counts as not moved on
    // that axis.
    const float targetX = static_cast<float>(MapNumber(map, "worldX").value_or(bone->worldX));
    const float targetY = static_cast<float>(MapNumber(map, "worldY").value_or(bone->worldY));
    // A map from GetBoneState holds both local and world positions, so the code must find out
    // which one was edited. If the world position is within 0.01 of the current one on both axes,
    // the local x and y apply; otherwise the world position wins and x and y are ignored. With
    // worldX at 100, 100.005 counts as unmoved and 100.5 as a move.
    if (std::fabs(targetX - bone->worldX) <= 0.01f && std::fabs(targetY - bone->worldY) <= 0.01f)
    {
        if (const std::optional<double> x = MapNumber(map, "x"))
        {
            bone->x = static_cast<float>(*x);
        }
        if (const std::optional<double> y = MapNumber(map, "y"))
        {
            bone->y = static_cast<float>(*y);
        }
        return true;
    }
    // A move in world space goes through the parent's transform. The root's local position
    // lives in the skeleton's space (its position, scale signs and the y direction), not in its
    // own turned and scaled frame.
    if (bone->parent != nullptr)
    {
        // The conversion inverts the parent's world transform as it was last computed, so a parent
        // changed since then needs a transform update first.
        spBone_worldToLocal(bone->parent, targetX, targetY, &bone->x, &bone->y);
        return true;
    }
    const float sx = skeleton_->scaleX;
    // The runtime flips y for the whole skeleton when y points down, so the inverse needs the same
    // sign. With the skeleton at y = 200, scaleY 1 and y down, a target of 150 gives (150 - 200) /
    // -1 = 50.
    const float sy = spBone_isYDown() != 0 ? -skeleton_->scaleY : skeleton_->scaleY;
    // A zero scale cannot be inverted. The bone then keeps its position, and the angle and scales
    // set above still stand.
    if (sx != 0.0f && sy != 0.0f)
    {
        bone->x = (targetX - skeleton_->x) / sx;
        bone->y = (targetY - skeleton_->y) / sy;
    }
    return true;
}

// ---- Bounding boxes ------------------------------------------------------------------------

bool CSkeletonInstance::GetMinMax(float* minX, float* minY, float* maxX, float* maxY)
{
    spSkeleton* skeleton = skeleton_;
    spSkeletonBounds* bounds = bounds_;
    if (skeleton == nullptr || bounds == nullptr)
    {
        return false;
    }
    // The boxes are placed by the bones' world transforms, so these are brought up to date before
    // the bounds are computed. The last argument of the bounds update asks for the overall
    // rectangle read below.
    spSkeleton_updateWorldTransform(skeleton);
    spSkeletonBounds_update(bounds, skeleton, 1);
    // With no bounding box shown, the four outputs are left as the caller set them.
    if (bounds->count <= 0)
    {
        return false;
    }
    *minX = bounds->minX;
    *minY = bounds->minY;
    *maxX = bounds->maxX;
    *maxY = bounds->maxY;
    return true;
}

// The count depends on which slots show a bounding-box attachment, not on where the bones are, so
// the boxes are refreshed without a world transform update.
int CSkeletonInstance::GetBoundsCount()
{
    spSkeleton* skeleton = skeleton_;
    spSkeletonBounds* bounds = bounds_;
    if (skeleton == nullptr || bounds == nullptr)
    {
        return 0;
    }
    spSkeletonBounds_update(bounds, skeleton, 1);
    return bounds->count;
}

// The index is first checked against the boxes of the previous update, so a caller counts with
// GetBoundsCount and then asks for each index. The name is taken from that earlier state, the
// vertices from the refreshed one.
bool CSkeletonInstance::GetBoundsPolygon(int index, std::string* name, std::vector<float>* vertices)
{
    spSkeleton* skeleton = skeleton_;
    spSkeletonBounds* bounds = bounds_;
    if (skeleton == nullptr || bounds == nullptr || index < 0 || index >= bounds->count)
    {
        return false;
    }
    *name = bounds->boundingBoxes[static_cast<size_t>(index)]->name;
    spSkeleton_updateWorldTransform(skeleton);
    spSkeletonBounds_update(bounds, skeleton, 1);
    // The update may leave fewer boxes than before; the polygon is read by its own count.
    vertices->clear();
    // The box has gone since the last update. The call still succeeds, with the name set and an
    // empty vertex list.
    if (index >= bounds->count)
    {
        return true;
    }
    const spPolygon* polygon = bounds->polygons[static_cast<size_t>(index)];
    // Vertices are x, y pairs, so both the polygon's count and the size of its storage are rounded
    // down to even, and the smaller one is used. A count of 7 copies 6 floats, and a negative
    // count copies none.
    const size_t floats = std::min(static_cast<size_t>(std::max(polygon->count, 0)) / 2 * 2,
                                   polygon->vertices.size() / 2 * 2);
    vertices->assign(polygon->vertices.begin(),
                     polygon->vertices.begin() + static_cast<long>(floats));
    return true;
}

// ---- Slots ---------------------------------------------------------------------------------

float CSkeletonInstance::GetSlotAlpha(const char* slotName) const
{
    const spSlot* slot = skeleton_ != nullptr ? spSkeleton_findSlot(skeleton_, slotName) : nullptr;
    // An unknown slot counts as fully opaque, matching the opaque white that GetSlotColour gives.
    return slot != nullptr ? slot->color.a : 1.0f;
}

uint32_t CSkeletonInstance::GetSlotColour(const char* slotName) const
{
    const spSlot* slot = skeleton_ != nullptr ? spSkeleton_findSlot(skeleton_, slotName) : nullptr;
    if (slot == nullptr)
    {
        return 0xFFFFFFFFu;
    }
    // The clamp works on a copy, so the slot keeps its stored colour. Without it a channel above 1
    // would spill into the neighbouring byte when packed.
    spColor colour = slot->color;
    spColor_clamp(&colour);
    const auto channel = [](float value) { return static_cast<uint32_t>(value * 255.0f); };
    // Red goes in the low byte and the top byte is always 255; the slot's real alpha comes from
    // GetSlotAlpha. Channels are cut, not rounded: red 1, green 0.5, blue 0 gives 255, 127 and 0,
    // packed as 0xFF007FFF.
    return 0xFF000000u + channel(colour.b) * 65536u + channel(colour.g) * 256u + channel(colour.r);
}

void CSkeletonInstance::SetSlotColour(const char* slotName, uint32_t colour)
{
    spSlot* slot = skeleton_ != nullptr ? spSkeleton_findSlot(skeleton_, slotName) : nullptr;
    if (slot != nullptr)
    {
        // Only red, green and blue are replaced. The top byte of the colour is ignored and the
        // slot's alpha is written back, so this and SetSlotAlpha can be called in either order.
        spColor_setFromFloats(&slot->color, static_cast<float>(colour & 0xFFu) / 255.0f,
                              static_cast<float>((colour >> 8) & 0xFFu) / 255.0f,
                              static_cast<float>((colour >> 16) & 0xFFu) / 255.0f, slot->color.a);
    }
}

void CSkeletonInstance::SetSlotAlpha(const char* slotName, float alpha)
{
    spSlot* slot = skeleton_ != nullptr ? spSkeleton_findSlot(skeleton_, slotName) : nullptr;
    if (slot != nullptr)
    {
        spColor_setFromFloats(&slot->color, slot->color.r, slot->color.g, slot->color.b, alpha);
    }
}

// Adds one new map per slot to the list, after whatever it already holds. The maps describe the
// slots as this instance shows them now, whereas CSkeletonSprite::ListSlotData gives the setup
// attachments.
void CSkeletonInstance::ListSlotData(int32_t list) const
{
    if (skeleton_ == nullptr)
    {
        return;
    }
    for (const spSlot* slot : skeleton_->slots)
    {
        const DSMapPair pairs[] = {
            {"name", 0.0, slot->data->name.c_str()},
            {"bone", 0.0, slot->data->boneData->name.c_str()},
            {"attachment", 0.0,
             slot->attachment != nullptr ? slot->attachment->name.c_str() : "(none)"},
        };
        const int32_t map = DS_MapCreateFromPairs(pairs);
        if (CDS_List* target = DS_ListGetChecked(list))
        {
            RValue value{};
            // The list entry is the map's id stored as a plain number, which is how a script
            // reaches the map.
            value.real = map;
            value.kind = kKindReal;
            target->Add(&value);
        }
    }
}

}  // namespace runner
