// CSkeletonSprite: rigs from payloads and files, atlas page textures, the per-sprite queries and
// disposal.
#include "Files/Animation/SkeletonSprite.h"

#include "Files/Animation/SkeletonRuntime.h"
#include "Files/Animation/SkeletonScramble.h"
#include "Files/Code/RValue.h"
#include "Files/Code/StringRef.h"
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Image/PngDecode.h"
#include "Files/Sprite/SkeletonRig.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/Sprite_RunTime.h"
#include "Files/Support/Support_DS_Handles.h"
#include "Platform/ByteReader.h"
#include "Platform/Console.h"
#include "Platform/MemoryManager.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace runner
{

namespace
{

// One in-memory page image of the payload being loaded.
struct PageRecord
{
    // A view into the payload, not a copy. It may be read only while the payload is in memory,
    // that is, during the load that filled the table.
    std::span<const std::byte> bytes;
    uint32_t width = 0;
    uint32_t height = 0;
};

// The page records of the payload being loaded (main thread). The table grows to the largest
// count seen and never shrinks; only the first recordCount entries belong to the current load.
struct PageRecords
{
    std::vector<PageRecord> table;
    uint32_t recordCount = 0;  // 0: pages are read from files
    // The record the next atlas page will take. It must be back at 0 before each build, because
    // SpineHook_CreateTexture moves it forward as pages are made.
    uint32_t nextRecord = 0;
};

// The texture hook receives only a page and a path, so the loader passes it the page images
// through this shared table. That is why only one payload can be loading at a time.
PageRecords& Records()
{
    static PageRecords records;
    return records;
}

// Set while a sprite disposes its atlas: only then are page textures freed.
bool g_disposingSpriteAtlas = false;

// Memory from here is given back through SkeletonRelease, so the two are installed as a pair and
// must keep using the same memory manager.
void* SkeletonAllocate(size_t size)
{
    return MemoryManager::Allocate(size, __FILE__, __LINE__, true);
}

void SkeletonRelease(void* p)
{
    MemoryManager::Free(p);
}

// Works on a copy because SkeletonScramble changes bytes in place and the payload is read-only.
// The key restarts for each text, so the skeleton and atlas texts must be restored separately: the
// first byte is xor-ed with 0x5B, the second with 0xE6 (91 * 13 + 71 = 1254, low byte 230).
std::string Scrambled(std::span<const std::byte> bytes)
{
    std::vector<std::byte> copy(bytes.begin(), bytes.end());
    SkeletonScramble(copy);
    return std::string(reinterpret_cast<const char*>(copy.data()), copy.size());
}

// True for a name that is not absolute and has no ".." part.
bool IsPlainRelativeName(const std::string& name)
{
    // Besides a leading slash or backslash, a colon in second place is refused, as in a Windows
    // drive prefix.
    if (name.empty() || name[0] == '/' || name[0] == '\\' || (name.size() > 1 && name[1] == ':'))
    {
        return false;
    }
    size_t start = 0;
    // Checks one path part per pass, with both slash kinds as separators. "a/../b" is refused at
    // its second part, while "a..b" is one ordinary part and passes. The start may equal the size,
    // which is an empty last part after a trailing separator; after the last part it is one past
    // the size and the loop ends.
    while (start <= name.size())
    {
        const size_t end = std::min(name.find_first_of("/\\", start), name.size());
        if (name.compare(start, end - start, "..") == 0)
        {
            return false;
        }
        start = end + 1;
    }
    return true;
}

// A rig file: a game name (save area, then the game's folder), or a path sprite_add has
// already resolved.
std::optional<std::vector<std::byte>> ReadRigFile(const std::string& path)
{
    // A leading slash marks a path that is already resolved and is read as it is. Other paths go
    // through the lookup below.
    if (!path.empty() && path[0] == '/')
    {
        return Sprite_ReadFile(path);
    }
    const auto resolved = Sprite_ResolveReadPath(path.c_str());
    if (!resolved)
    {
        return std::nullopt;
    }
    return Sprite_ReadFile(*resolved);
}

void AppendString(int32_t list, const std::string& text)
{
    CDS_List* target = DS_ListGetChecked(list);
    if (target == nullptr)
    {
        return;
    }
    RValue value{};
    MakeStringValue(&value, text.c_str());
    target->Add(&value);
    FreeValue(&value);
}

}  // namespace

// Has to run before the runtime allocates anything or parses an atlas, so BuildRig and
// LoadFromFile both call it first. Calling it again sets the same functions.
void Skeleton_InstallHooks()
{
    spSetAllocator(SkeletonAllocate, SkeletonRelease);
    spSetTextureHooks(SpineHook_CreateTexture, SpineHook_DisposeTexture);
}

// The runtime calls this for each page while it parses an atlas, so page images must be ready
// before spAtlas_create. During a payload load the image comes from the shared records; otherwise
// it is read from a PNG file.
void SpineHook_CreateTexture(spAtlasPage* page, const char* path)
{
    PageRecords& records = Records();
    // -1 means no texture. Each early return below leaves it so, and SpineHook_DisposeTexture
    // skips such pages.
    page->texture = -1;
    if (records.recordCount > 0)
    {
        // Pages and records are matched by order, not by name. The record's size replaces the one
        // the atlas text gave. With 3 pages and 2 records, the pages take records 0, 1 and 1.
        const PageRecord& record = records.table[records.nextRecord];
        page->width = static_cast<int>(record.width);
        page->height = static_cast<int>(record.height);
        page->texture = GR_Texture_CreateFromData(0, 0, record.bytes);
        // Extra pages reuse the last record.
        if (records.nextRecord + 1 < records.recordCount)
        {
            ++records.nextRecord;
        }
        return;
    }
    // From files: a page name that climbs out of the folder or is absolute leaves the page
    // without texture.
    if (!IsPlainRelativeName(page->name))
    {
        return;
    }
    const auto file = ReadRigFile(path);
    if (!file)
    {
        return;
    }
    // The decoded image sits in the decoder's cache, so its pixels and size are used before
    // PNG_FreeCache below.
    const auto decoded = PNG_DecodeCached(*file, 1);
    if (decoded)
    {
        const DecodedImage* image = *decoded;
        page->texture = GR_Texture_CreateFromData(image->width, image->height,
                                                  std::as_bytes(std::span(image->pixels)));
        page->width = image->width;
        page->height = image->height;
    }
    PNG_FreeCache();
}

void SpineHook_DisposeTexture(spAtlasPage* page)
{
    // Atlases made by CSkeletonInstance::CreateRegionAttachment borrow sprite textures. Without
    // the flag, disposing one of them would free a texture that its sprite still draws with.
    if (g_disposingSpriteAtlas && page->texture >= 0)
    {
        GR_Texture_Free(page->texture);
        page->texture = -1;
    }
}

CSkeletonSprite::~CSkeletonSprite()
{
    Dispose();
}

// Each load starts with this, and the destructor ends with it. The atlas goes last because
// attachments in the skeleton data point at its regions and the reader was made from it. Members
// are then reset so that a later load or a second call does not meet old pointers.
void CSkeletonSprite::Dispose()
{
    spSkeletonData_dispose(data_);
    spSkeletonJson_dispose(reader_);
    spSkeletonClipping_dispose(clipper_);
    // The flag is raised around the atlas call alone, so that page textures are freed here and
    // nowhere else.
    g_disposingSpriteAtlas = true;
    spAtlas_dispose(atlas_);
    g_disposingSpriteAtlas = false;
    data_ = nullptr;
    reader_ = nullptr;
    clipper_ = nullptr;
    atlas_ = nullptr;
    premultiplied_ = 0;
    payloadError_.clear();
}

// Both texts are already restored when they arrive. If the atlas fails, no reader exists and the
// reason is in payloadError_; if the skeleton text fails, data_ is null and the reason is in the
// reader. GetErrorText covers both cases.
void CSkeletonSprite::BuildRig(std::string json, std::string atlas, const char* folder)
{
    Skeleton_InstallHooks();
    // Page textures are created inside this call through the texture hook.
    atlas_ = spAtlas_create(atlas.c_str(), static_cast<int>(atlas.size()), folder, nullptr);
    if (atlas_ == nullptr)
    {
        payloadError_ = "the atlas text cannot be read";
        return;
    }
    reader_ = spSkeletonJson_create(atlas_);
    data_ = spSkeletonJson_readSkeletonData(reader_, json.c_str());
}

// The header starts with the version, a skipped word, the two text lengths and a fifth word that
// depends on the version: the byte length of the single image up to version 1, the number of page
// records in versions 2 and 3.
void CSkeletonSprite::LoadFromPayload(std::span<const std::byte> payload)
{
    Dispose();
    ByteReader in(payload);
    const auto version = in.u32();
    in.skip(4);
    const auto jsonLength = in.u32();
    const auto atlasLength = in.u32();
    const auto countOrImage = in.u32();
    if (!version || !jsonLength || !atlasLength || !countOrImage)
    {
        payloadError_ = "the skeleton payload header is cut short";
        return;
    }
    if (*version <= 1)
    {
        // The old form carries the image size in the header, which makes it 28 bytes long instead
        // of 20. The texts follow directly, so the rest of the payload starts at the reader's
        // offset.
        const auto width = in.u32();
        const auto height = in.u32();
        if (!width || !height)
        {
            payloadError_ = "the skeleton payload header is cut short";
            return;
        }
        LoadPayloadOld(payload.subspan(in.offset()), *jsonLength, *atlasLength, *countOrImage,
                       *width, *height);
    }
    else if (*version <= 3)
    {
        LoadPayload(payload.subspan(in.offset()), *jsonLength, *atlasLength, *countOrImage);
    }
    else
    {
        payloadError_ = "unknown skeleton payload version " + std::to_string(*version);
    }
}

// The data holds the skeleton text, the atlas text and then the page records. The texts are
// stepped over first and the records collected, because building the atlas already asks for the
// page images.
void CSkeletonSprite::LoadPayload(std::span<const std::byte> texts, uint32_t jsonLength,
                                  uint32_t atlasLength, uint32_t recordCount)
{
    Dispose();
    ByteReader in(texts);
    if (!in.fits(jsonLength, 1) || !in.skip(jsonLength) || !in.fits(atlasLength, 1) ||
        !in.skip(atlasLength))
    {
        payloadError_ = "the skeleton texts run past the payload";
        return;
    }
    // Each record is at least its three words.
    if (!in.fits(recordCount, 12))
    {
        payloadError_ = "the page record count runs past the payload";
        return;
    }
    PageRecords& records = Records();
    // The table grows only after the count has been checked against the bytes left, so a damaged
    // count cannot ask for a huge table: 120 remaining bytes allow at most 10 records.
    if (records.table.size() < recordCount)
    {
        records.table.resize(recordCount);
    }
    for (uint32_t i = 0; i < recordCount; ++i)
    {
        const auto width = in.u32();
        const auto height = in.u32();
        const auto length = in.u32();
        if (!width || !height || !length || !in.fits(*length, 1))
        {
            payloadError_ = "page record " + std::to_string(i) + " runs past the payload";
            return;
        }
        // The record keeps a view of its image bytes, and the skip below moves the reader to the
        // next record.
        records.table[i] = {texts.subspan(in.offset(), *length), *width, *height};
        in.skip(*length);
    }
    // Set only once all records have been read, since a count above 0 switches the texture hook to
    // the table. A load that failed earlier leaves the count at 0.
    records.recordCount = recordCount;
    records.nextRecord = 0;
    BuildRig(Scrambled(texts.subspan(0, jsonLength)),
             Scrambled(texts.subspan(jsonLength, atlasLength)), "");
    // Ends the use of the table. The views left in it point into a payload that may soon be gone,
    // and a later load from files needs the count at 0.
    records.recordCount = 0;
}

// The old form has one image after the two texts. It is set up as a table with a single record, so
// the hook serves both forms, and each page of the atlas draws on that image.
void CSkeletonSprite::LoadPayloadOld(std::span<const std::byte> texts, uint32_t jsonLength,
                                     uint32_t atlasLength, uint32_t imageLength, uint32_t width,
                                     uint32_t height)
{
    Dispose();
    ByteReader in(texts);
    if (!in.fits(jsonLength, 1) || !in.skip(jsonLength) || !in.fits(atlasLength, 1) ||
        !in.skip(atlasLength) || !in.fits(imageLength, 1))
    {
        payloadError_ = "the skeleton texts and page image run past the payload";
        return;
    }
    PageRecords& records = Records();
    if (records.table.empty())
    {
        records.table.resize(1);
    }
    records.table[0] = {texts.subspan(in.offset(), imageLength), width, height};
    records.recordCount = 1;
    records.nextRecord = 0;
    BuildRig(Scrambled(texts.subspan(0, jsonLength)),
             Scrambled(texts.subspan(jsonLength, atlasLength)), "");
    records.recordCount = 0;
}

// The extension given is dropped and the two files beside it are read: "rigs/hero.json" gives the
// folder "rigs/" and the name "hero", hence "rigs/hero.atlas" and "rigs/hero.json".
void CSkeletonSprite::LoadFromFile(const char* path)
{
    Dispose();
    const std::string whole = path != nullptr ? path : "";
    const size_t separator = whole.find_last_of("\\/");
    const size_t nameStart = separator == std::string::npos ? 0 : separator + 1;
    size_t dot = whole.rfind('.');
    // A dot inside the folder part is not an extension. In "v1.2/hero" the last dot is at 2 and
    // the name starts at 5, so the whole "hero" is kept.
    if (dot == std::string::npos || dot < nameStart)
    {
        dot = whole.size();
    }
    // Without a separator the file is read from the current folder by its base name.
    const std::string folder = whole.substr(0, nameStart);
    const std::string name = whole.substr(nameStart, dot - nameStart);
    // Tells SpineHook_CreateTexture to read pages from files and not from payload records.
    Records().recordCount = 0;

    auto readText = [](const std::string& file) -> std::optional<std::string> {
        const auto bytes = ReadRigFile(file);
        if (!bytes)
        {
            return std::nullopt;
        }
        return std::string(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    };
    // Both texts are read before anything is built, so a missing file leaves the rig empty with
    // only the error text set.
    const auto atlasText = readText(folder + name + ".atlas");
    const auto jsonText = readText(folder + name + ".json");
    if (!atlasText || !jsonText)
    {
        payloadError_ = "the skeleton files cannot be read";
        return;
    }
    Skeleton_InstallHooks();
    // The runtime joins the folder with each page name, and the result is the path
    // SpineHook_CreateTexture reads the image from.
    atlas_ = spAtlas_create(atlasText->c_str(), static_cast<int>(atlasText->size()), folder.c_str(),
                            nullptr);
    if (atlas_ == nullptr)
    {
        payloadError_ = "the atlas text cannot be read";
        GetDebugConsole().Output("Error: %s\n", payloadError_.c_str());
        return;
    }
    tagIConsole& debug = GetDebugConsole();
    if (!atlas_->regions.empty())
    {
        const spAtlasRegion* region = atlas_->regions.front();
        debug.Output("First region name: %s, x: %d, y: %d\n", region->name.c_str(), region->x,
                     region->y);
    }
    if (!atlas_->pages.empty())
    {
        const spAtlasPage* page = atlas_->pages.front();
        debug.Output("First page name: %s, size: %d, %d\n", page->name.c_str(), page->width,
                     page->height);
    }
    reader_ = spSkeletonJson_create(atlas_);
    data_ = spSkeletonJson_readSkeletonData(reader_, jsonText->c_str());
    if (data_ != nullptr)
    {
        debug.Output("Default skin name: %s\n",
                     data_->defaultSkin != nullptr ? data_->defaultSkin->name.c_str() : "");
    }
    else
    {
        debug.Output("Error: %s\n", reader_->error.c_str());
    }
}

std::string CSkeletonSprite::GetErrorText() const
{
    // The reader's message comes first because it concerns the skeleton text. payloadError_ covers
    // failures that came before a reader existed.
    if (reader_ != nullptr && !reader_->error.empty())
    {
        return reader_->error;
    }
    return payloadError_;
}

std::string CSkeletonSprite::GetIgnoredText() const
{
    return reader_ != nullptr ? reader_->ignored : std::string();
}

int CSkeletonSprite::GetAtlasPageCount() const
{
    return atlas_ != nullptr ? static_cast<int>(atlas_->pages.size()) : 0;
}

int CSkeletonSprite::GetAtlasTexture(int page) const
{
    if (atlas_ == nullptr || atlas_->pages.empty())
    {
        return -1;
    }
    // Walking past the last page answers the first.
    if (page <= 0 || static_cast<size_t>(page) >= atlas_->pages.size())
    {
        // With 3 pages, both 3 and -1 give page 0. The result can still be -1 if that page's image
        // could not be loaded.
        return atlas_->pages.front()->texture;
    }
    return atlas_->pages[static_cast<size_t>(page)]->texture;
}

// Names are added after what the list already holds, in the order of the skeleton data. Without
// loaded data the list is unchanged; the other name lists work the same way.
void CSkeletonSprite::ListAnimations(int32_t list) const
{
    if (data_ != nullptr)
    {
        for (const spAnimation* animation : data_->animations)
        {
            AppendString(list, animation->name);
        }
    }
}

void CSkeletonSprite::ListSkins(int32_t list) const
{
    if (data_ != nullptr)
    {
        for (const spSkin* skin : data_->skins)
        {
            AppendString(list, skin->name);
        }
    }
}

void CSkeletonSprite::ListBones(int32_t list) const
{
    if (data_ != nullptr)
    {
        for (const spBoneData* bone : data_->bones)
        {
            AppendString(list, bone->name);
        }
    }
}

void CSkeletonSprite::ListSlots(int32_t list) const
{
    if (data_ != nullptr)
    {
        for (const spSlotData* slot : data_->slots)
        {
            AppendString(list, slot->name);
        }
    }
}

// Reports the setup state, with the attachment each slot starts with. The text "(none)" stands for
// a slot whose data names no attachment.
void CSkeletonSprite::ListSlotData(int32_t list) const
{
    if (data_ == nullptr)
    {
        return;
    }
    for (const spSlotData* slot : data_->slots)
    {
        const DSMapPair pairs[] = {
            {"name", 0.0, slot->name.c_str()},
            {"bone", 0.0, slot->boneData->name.c_str()},
            {"attachment", 0.0, slot->hasAttachmentName ? slot->attachmentName.c_str() : "(none)"},
        };
        const int32_t map = DS_MapCreateFromPairs(pairs);
        if (CDS_List* target = DS_ListGetChecked(list))
        {
            RValue value{};
            value.real = map;
            value.kind = kKindReal;
            target->Add(&value);
        }
    }
}

// The clipper is made on first use and then kept for reuse. The rig owns it and Dispose ends it,
// so callers must not dispose it or hold it across a reload.
spSkeletonClipping* CSkeletonSprite::GetClipper()
{
    if (clipper_ == nullptr)
    {
        clipper_ = spSkeletonClipping_create();
    }
    return clipper_;
}

namespace
{

// Matches the new in NewRig. The deleter carries this function, so code that only holds a
// SkeletonRig can release it without knowing the class.
void FreeRig(CSkeletonSprite* rig)
{
    delete rig;
}

SkeletonRig NewRig()
{
    return SkeletonRig(new CSkeletonSprite(), SkeletonRigDeleter{&FreeRig});
}

// The rig is returned even when loading failed, so the caller must look at valid before using it.
// Failure fills the error text; success passes on the reader's ignored text instead.
SkeletonRigRead RigFromPayload(std::span<const std::byte> payload)
{
    SkeletonRigRead read;
    read.rig = NewRig();
    read.rig->LoadFromPayload(payload);
    read.valid = read.rig->IsValid();
    if (read.valid)
    {
        read.ignored = read.rig->GetIgnoredText();
    }
    else
    {
        read.error = read.rig->GetErrorText();
    }
    return read;
}

SkeletonRig RigFromFile(const char* path)
{
    SkeletonRig rig = NewRig();
    rig->LoadFromFile(path);
    // A failed rig is destroyed on return together with its error text, so the caller learns of
    // the failure only from the null result.
    return rig->IsValid() ? std::move(rig) : nullptr;
}

}  // namespace

// Connects sprite code to this class through a table of functions. It has to run before a skeleton
// sprite is loaded or drawn.
void Skeleton_FillSpriteServices()
{
    g_spriteSkeletonHooks.fromPayload = &RigFromPayload;
    g_spriteSkeletonHooks.fromFile = &RigFromFile;
    g_spriteSkeletonHooks.draw = [](const CSprite& sprite, float frame, float x, float y,
                                    float xscale, float yscale, float angle, uint32_t colour,
                                    float alpha) {
        // The draw and frame-position entries use the sprite's rig without a check, so they may be
        // called only for a sprite that has one.
        sprite.skeleton->Draw(frame, x, y, xscale, yscale, angle, colour, alpha);
    };
    g_spriteSkeletonHooks.framePosition = [](const CSprite& sprite, float subimage) {
        return sprite.skeleton->FramePosition(sprite, subimage);
    };
    g_spriteSkeletonHooks.drawForInstance = [](const CSprite& sprite, CInstance* instance,
                                               float xscale, float yscale, float angle,
                                               uint32_t colour, float alpha) {
        sprite.skeleton->DrawForInstance(sprite, instance, xscale, yscale, angle, colour, alpha);
    };
}

}  // namespace runner
