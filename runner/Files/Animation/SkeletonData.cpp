// Skeleton runtime: hooks, colours, the atlas reader, attachments and their loader, skins and
// skeleton data.
#include "Files/Animation/SkeletonAlloc.h"
#include "Files/Animation/SkeletonRuntime.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <sstream>

namespace
{

// Parses atlas text into pages and regions, makes attachments from those regions, and keeps the
// skins and skeleton data that own or look up the results. An atlas comes first, then a loader
// that borrows it, then attachments that point at its regions and, through them, at its pages, so
// the atlas has to outlive them all. The allocation and texture hooks are process-wide pointers
// and need to be in place before the first object or atlas is made. Each dispose function frees
// what its object owns and leaves borrowed pointers alone.
void* (*g_allocate)(size_t) = nullptr;
void (*g_release)(void*) = nullptr;
void (*g_createTexture)(spAtlasPage*, const char*) = nullptr;
void (*g_disposeTexture)(spAtlasPage*) = nullptr;

float Clamp01(float v)
{
    return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
}

}  // namespace

namespace runner::skeleton
{

// The memory comes back zero-filled whichever allocator supplied it, so a hook need not clear its
// blocks. Null is passed on to the caller when the allocator fails.
void* Allocate(size_t size)
{
    void* p = g_allocate != nullptr ? g_allocate(size) : std::malloc(size);
    if (p != nullptr)
    {
        std::memset(p, 0, size);
    }
    return p;
}

// The hook is looked up at release time, not remembered per block, so a block must be released
// under the same hook setting it was allocated with.
void Release(void* p)
{
    if (g_release != nullptr)
    {
        g_release(p);
    }
    else
    {
        std::free(p);
    }
}

}  // namespace runner::skeleton

using runner::skeleton::Delete;
using runner::skeleton::New;

// Both pointers are replaced together and must form a pair. Changing them while blocks are alive
// would hand memory from one allocator to the other's release; null for both selects malloc and
// free.
void spSetAllocator(void* (*allocate)(size_t), void (*release)(void*))
{
    g_allocate = allocate;
    g_release = release;
}

// Either hook may be null, in which case pages are created or disposed without a call. Pages
// loaded earlier do not get a late create call.
void spSetTextureHooks(void (*createTexture)(spAtlasPage*, const char*),
                       void (*disposeTexture)(spAtlasPage*))
{
    g_createTexture = createTexture;
    g_disposeTexture = disposeTexture;
}

void spColor_setFromFloats(spColor* color, float r, float g, float b, float a)
{
    color->r = r;
    color->g = g;
    color->b = b;
    color->a = a;
}

void spColor_clamp(spColor* color)
{
    color->r = Clamp01(color->r);
    color->g = Clamp01(color->g);
    color->b = Clamp01(color->b);
    color->a = Clamp01(color->a);
}

// ----------------------------------------------------------------------------------------------
// Atlas

spAtlas* spAtlas_create(const char* text, int length, const char* dir, void* rendererObject)
{
    // One record per line: "page name width height", or "region name x y w h" with four optional
    // numbers after it. Names end at white space, so they cannot contain blanks.
    if (text == nullptr || length < 0)
    {
        return nullptr;
    }
    spAtlas* atlas = New<spAtlas>();
    if (atlas == nullptr)
    {
        return nullptr;
    }
    atlas->rendererObject = rendererObject;
    // The text is copied by its length, so it needs no terminating zero.
    std::istringstream lines(std::string(text, static_cast<size_t>(length)));
    std::string line;
    spAtlasPage* page = nullptr;
    bool ok = true;
    while (ok && std::getline(lines, line))
    {
        if (!line.empty() && line.back() == '\r')
        {
            line.pop_back();
        }
        std::istringstream words(line);
        std::string kind;
        // Blank lines and lines whose first word starts with '#' are skipped and do not end the
        // current page.
        if (!(words >> kind) || kind[0] == '#')
        {
            continue;
        }
        if (kind == "page")
        {
            std::string name;
            int width = 0;
            int height = 0;
            ok = static_cast<bool>(words >> name >> width >> height) && width >= 0 && height >= 0;
            if (ok)
            {
                // This page now receives every region line up to the next page line.
                page = spAtlasPage_create(atlas, name.c_str());
                page->width = width;
                page->height = height;
                // The hook runs after the size from the text is stored and before any region of
                // the page is read, so a size it changes is the one the coordinates below are
                // divided by.
                if (g_createTexture != nullptr)
                {
                    // The directory is joined as it stands, without a separator: "rigs/" and
                    // "a.png" give "rigs/a.png", while "rigs" would give "rigsa.png".
                    const std::string path = std::string(dir != nullptr ? dir : "") + name;
                    g_createTexture(page, path.c_str());
                }
            }
        }
        else if (kind == "region")
        {
            std::string name;
            int x = 0;
            int y = 0;
            int w = 0;
            int h = 0;
            // A region line before the first page line fails the whole atlas, since the region
            // would have no page to refer to.
            ok = page != nullptr && static_cast<bool>(words >> name >> x >> y >> w >> h) &&
                 w >= 0 && h >= 0;
            if (ok)
            {
                spAtlasRegion* region = spAtlasRegion_create(atlas, page, name.c_str());
                region->x = x;
                region->y = y;
                region->width = w;
                region->height = h;
                // Until the optional numbers say otherwise, the region counts as untrimmed: its
                // original size is its packed size.
                region->originalWidth = w;
                region->originalHeight = h;
                int ox = 0;
                int oy = 0;
                int ow = 0;
                int oh = 0;
                // The four numbers are taken together or not at all; a line with just some of them
                // keeps the untrimmed values.
                if (words >> ox >> oy >> ow >> oh)
                {
                    region->offsetX = ox;
                    region->offsetY = oy;
                    region->originalWidth = ow;
                    region->originalHeight = oh;
                }
                // Texture coordinates against the page size the texture hook settled.
                const float pw = page->width > 0 ? static_cast<float>(page->width) : 1.0f;
                const float ph = page->height > 0 ? static_cast<float>(page->height) : 1.0f;
                // On a page 256 wide, a region at x 64 with width 32 gets u = 64 / 256 = 0.25 and
                // u2 = 96 / 256 = 0.375. A page size of zero divides by 1 instead.
                region->u = static_cast<float>(x) / pw;
                region->v = static_cast<float>(y) / ph;
                region->u2 = static_cast<float>(x + w) / pw;
                region->v2 = static_cast<float>(y + h) / ph;
            }
        }
        else
        {
            // An unknown leading word stops the parse, so a caller gets a complete atlas or null.
            ok = false;
        }
    }
    if (!ok)
    {
        // Pages made before the bad line go through the dispose hook here, which balances their
        // create calls.
        spAtlas_dispose(atlas);
        return nullptr;
    }
    return atlas;
}

// An exact, case-sensitive search in file order; when two regions share a name, the first one is
// returned.
spAtlasRegion* spAtlas_findRegion(const spAtlas* atlas, const char* name)
{
    if (atlas == nullptr || name == nullptr)
    {
        return nullptr;
    }
    for (spAtlasRegion* region : atlas->regions)
    {
        if (region->name == name)
        {
            return region;
        }
    }
    return nullptr;
}

void spAtlas_dispose(spAtlas* atlas)
{
    if (atlas == nullptr)
    {
        return;
    }
    for (spAtlasPage* page : atlas->pages)
    {
        if (g_disposeTexture != nullptr)
        {
            // The hook gets the page while it still exists, so it has to run before the delete.
            g_disposeTexture(page);
        }
        Delete(page);
    }
    // Regions are held in the atlas's own list, not by their pages, so deleting the pages above
    // has not freed them. Their page pointers are stale by now and must not be followed here.
    for (spAtlasRegion* region : atlas->regions)
    {
        Delete(region);
    }
    Delete(atlas);
}

spAtlasPage* spAtlasPage_create(spAtlas* atlas, const char* name)
{
    spAtlasPage* page = New<spAtlasPage>();
    page->name = name != nullptr ? name : "";
    page->atlas = atlas;
    // Adding the page to the list hands its ownership to the atlas; the returned pointer is
    // borrowed.
    atlas->pages.push_back(page);
    return page;
}

spAtlasRegion* spAtlasRegion_create(spAtlas* atlas, spAtlasPage* page, const char* name)
{
    spAtlasRegion* region = New<spAtlasRegion>();
    region->name = name != nullptr ? name : "";
    region->page = page;
    atlas->regions.push_back(region);
    return region;
}

// ----------------------------------------------------------------------------------------------
// Attachments

void spRegionAttachment_setRegion(spRegionAttachment* attachment, spAtlasRegion* region)
{
    attachment->region = region;
    // The page is what the drawing code reads back from rendererObject to find the texture. A null
    // region clears both pointers but leaves the old uvs in place.
    attachment->rendererObject = region != nullptr ? region->page : nullptr;
    if (region == nullptr)
    {
        return;
    }
    // Bottom left, top left, top right, bottom right; v grows downwards in the page.
    const float uv[8] = {region->u,  region->v2, region->u,  region->v,
                         region->u2, region->v,  region->u2, region->v2};
    std::copy(uv, uv + 8, attachment->uvs);
}

void spRegionAttachment_updateOffset(spRegionAttachment* attachment)
{
    const spAtlasRegion* region = attachment->region;
    // The corners are laid out around the attachment's centre: width 100 at scale 1 runs from -50
    // to 50.
    float localX = -attachment->width / 2.0f * attachment->scaleX;
    float localY = -attachment->height / 2.0f * attachment->scaleY;
    float localX2 = -localX;
    float localY2 = -localY;
    if (region != nullptr && region->originalWidth > 0 && region->originalHeight > 0)
    {
        // A packed region covers only part of its original image.
        const float regionScaleX = attachment->width / region->originalWidth * attachment->scaleX;
        const float regionScaleY = attachment->height / region->originalHeight * attachment->scaleY;
        // With width and originalWidth 100, offsetX 10 and a packed width of 60, the left edge
        // moves from -50 to -40 and the right edge lands at 20, so the trimmed image stays where
        // it was in the full one.
        localX += region->offsetX * regionScaleX;
        localY += region->offsetY * regionScaleY;
        localX2 = localX + region->width * regionScaleX;
        localY2 = localY + region->height * regionScaleY;
    }
    const float radians = attachment->rotation * 3.14159265358979323846f / 180.0f;
    const float cosine = std::cos(radians);
    const float sine = std::sin(radians);
    const float x = attachment->x;
    const float y = attachment->y;
    // The same corner order as the uvs set by spRegionAttachment_setRegion; changing one without
    // the other would turn or mirror the image.
    const float corners[8] = {localX, localY, localX, localY2, localX2, localY2, localX2, localY};
    for (int i = 0; i < 8; i += 2)
    {
        // Rotation comes before the shift by x and y. At 90 degrees the corner (-50, -20) becomes
        // (20, -50), and then the position is added. The offsets are stored, so this must run
        // again after a change of size, scale, rotation, position or region.
        attachment->offset[i] = corners[i] * cosine - corners[i + 1] * sine + x;
        attachment->offset[i + 1] = corners[i] * sine + corners[i + 1] * cosine + y;
    }
}

void spMeshAttachment_updateUVs(spMeshAttachment* attachment)
{
    attachment->uvs.resize(attachment->regionUVs.size());
    const spAtlasRegion* region = attachment->region;
    const float u = region != nullptr ? region->u : 0.0f;
    const float v = region != nullptr ? region->v : 0.0f;
    const float du = region != nullptr ? region->u2 - region->u : 1.0f;
    const float dv = region != nullptr ? region->v2 - region->v : 1.0f;
    for (size_t i = 0; i + 1 < attachment->regionUVs.size(); i += 2)
    {
        attachment->uvs[i] = u + attachment->regionUVs[i] * du;
        attachment->uvs[i + 1] = v + attachment->regionUVs[i + 1] * dv;
    }
}

// For an attachment that no skin holds; one stored in a skin is deleted by that skin, and
// disposing it here as well would free it twice.
void spAttachment_dispose(spAttachment* attachment)
{
    Delete(attachment);
}

spAttachmentLoader* spAtlasAttachmentLoader_create(spAtlas* atlas)
{
    spAttachmentLoader* loader = New<spAttachmentLoader>();
    if (loader != nullptr)
    {
        // The atlas is borrowed: disposing the loader leaves it alive.
        loader->atlas = atlas;
    }
    return loader;
}

spAttachment* spAttachmentLoader_createAttachment(spAttachmentLoader* loader, spSkin* /*skin*/,
                                                  spAttachmentType type, const char* name,
                                                  const char* path)
{
    // The error text describes the latest call alone, so read it before asking for another
    // attachment.
    loader->error.clear();
    spAttachment* made = nullptr;
    switch (type)
    {
        case SP_ATTACHMENT_REGION:
        case SP_ATTACHMENT_MESH:
        {
            // The region is found by path, not by name, so attachments with different names can
            // share one image.
            spAtlasRegion* region = spAtlas_findRegion(loader->atlas, path);
            if (region == nullptr)
            {
                loader->error = std::string("Region not found: ") + (path != nullptr ? path : "");
                return nullptr;
            }
            if (type == SP_ATTACHMENT_REGION)
            {
                auto* attachment = New<spRegionAttachment>();
                attachment->path = path;
                spRegionAttachment_setRegion(attachment, region);
                made = attachment;
            }
            else
            {
                auto* attachment = New<spMeshAttachment>();
                attachment->path = path;
                // Just the link to the region is made here; the mesh has no page coordinates until
                // spMeshAttachment_updateUVs runs on its loaded regionUVs.
                attachment->region = region;
                attachment->rendererObject = region->page;
                made = attachment;
            }
            break;
        }
        // Bounding boxes and clipping shapes have no image, so path is ignored and no region can
        // be missing.
        case SP_ATTACHMENT_BOUNDING_BOX:
            made = New<spBoundingBoxAttachment>();
            break;
        case SP_ATTACHMENT_CLIPPING:
            made = New<spClippingAttachment>();
            break;
    }
    // Code that receives a plain spAttachment picks its cast by this value, so it must match the
    // class created above.
    made->type = type;
    made->name = name != nullptr ? name : "";
    return made;
}

void spAttachmentLoader_dispose(spAttachmentLoader* loader)
{
    Delete(loader);
}

// ----------------------------------------------------------------------------------------------
// Skins and skeleton data

spSkin* spSkin_create(const char* name)
{
    spSkin* skin = New<spSkin>();
    skin->name = name != nullptr ? name : "";
    return skin;
}

// The skin takes ownership of the attachment. An entry is keyed by slot index and name together,
// and setting an existing key deletes the previous attachment, so no slot may still be showing
// that one.
void spSkin_setAttachment(spSkin* skin, int slotIndex, const char* name, spAttachment* attachment)
{
    for (spSkin::Entry& entry : skin->entries)
    {
        if (entry.slotIndex == slotIndex && entry.name == name)
        {
            Delete(entry.attachment);
            entry.attachment = attachment;
            return;
        }
    }
    skin->entries.push_back({slotIndex, name, attachment});
}

// Null for a missing skin, name or entry; the returned attachment still belongs to the skin.
spAttachment* spSkin_getAttachment(const spSkin* skin, int slotIndex, const char* name)
{
    if (skin == nullptr || name == nullptr)
    {
        return nullptr;
    }
    for (const spSkin::Entry& entry : skin->entries)
    {
        if (entry.slotIndex == slotIndex && entry.name == name)
        {
            return entry.attachment;
        }
    }
    return nullptr;
}

void spSkin_dispose(spSkin* skin)
{
    if (skin == nullptr)
    {
        return;
    }
    for (spSkin::Entry& entry : skin->entries)
    {
        Delete(entry.attachment);
    }
    Delete(skin);
}

// The first event timeline in list order, or null when the animation has none.
const spTimeline* spAnimation_findEventTimeline(const spAnimation* animation)
{
    for (const spTimeline* timeline : animation->timelines)
    {
        if (timeline->type == SP_TIMELINE_EVENT)
        {
            return timeline;
        }
    }
    return nullptr;
}

namespace
{

// Shared by the four lookups below: an exact match on name, the first of duplicates, null when the
// name is null or unknown. The data pointer itself is not tested and must be valid.
template <class T>
T* FindNamed(const std::vector<T*>& items, const char* name)
{
    if (name == nullptr)
    {
        return nullptr;
    }
    for (T* item : items)
    {
        if (item->name == name)
        {
            return item;
        }
    }
    return nullptr;
}

}  // namespace

spAnimation* spSkeletonData_findAnimation(const spSkeletonData* data, const char* name)
{
    return FindNamed(data->animations, name);
}

spBoneData* spSkeletonData_findBone(const spSkeletonData* data, const char* name)
{
    return FindNamed(data->bones, name);
}

spSlotData* spSkeletonData_findSlot(const spSkeletonData* data, const char* name)
{
    return FindNamed(data->slots, name);
}

spSkin* spSkeletonData_findSkin(const spSkeletonData* data, const char* name)
{
    return FindNamed(data->skins, name);
}

// Frees the data from its users down to what they use: animations with their timelines and events,
// then skins with their attachments, then event, slot and bone data. Skeletons refer to this data,
// for instance through slot->data, so they must be gone first.
void spSkeletonData_dispose(spSkeletonData* data)
{
    if (data == nullptr)
    {
        return;
    }
    for (spAnimation* animation : data->animations)
    {
        for (spTimeline* timeline : animation->timelines)
        {
            for (spEvent* event : timeline->events)
            {
                Delete(event);
            }
            Delete(timeline);
        }
        Delete(animation);
    }
    for (spSkin* skin : data->skins)
    {
        spSkin_dispose(skin);
    }
    for (spEventData* event : data->events)
    {
        Delete(event);
    }
    for (spSlotData* slot : data->slots)
    {
        Delete(slot);
    }
    for (spBoneData* bone : data->bones)
    {
        Delete(bone);
    }
    Delete(data);
}
