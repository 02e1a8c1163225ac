/*
 * Interns tag texts and keeps, for each asset key, a list of pointers to them. Texts from the
 * chunk or from callers first become interned pointers, through Intern or ResolveTags, and from
 * then on membership is a plain pointer comparison. The lists point into the blocks held by
 * texts_, so lists and texts are released together and a reload starts by emptying both. The query
 * and change methods share ResolveTags, which overwrites the caller's array, so a caller must not
 * expect its original texts there afterwards.
 */
#include "Files/Tags/TagManager.h"

#include "Files/Code/AssetNames.h"
#include "Files/Code/LoadBinder.h"
#include "Platform/ByteReader.h"
#include "Platform/MemoryManager.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

namespace runner
{

namespace
{

constexpr size_t kInitialResultCapacity = 256;

// Compares pointers, not characters, so tag must already be interned; an equal text at another
// address is not found. An empty list with null items gives an empty range and false.
bool Contains(const AssetTagList& list, const char* tag)
{
    return std::find(list.items, list.items + list.count, tag) != list.items + list.count;
}

// The tags must be the resolved part of an array, since this too compares addresses.
bool AnyItemIn(const AssetTagList& list, std::span<const char*> tags)
{
    for (int i = 0; i < list.count; ++i)
    {
        if (std::find(tags.begin(), tags.end(), list.items[i]) != tags.end())
        {
            return true;
        }
    }
    return false;
}

Error ChunkError(const std::string& what, size_t at)
{
    return Error{"TAGS: " + what, at};
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Asset keys
// ---------------------------------------------------------------------------------------------

int32_t MakeAssetKey(int index, int kind)
{
    // The work is done in unsigned arithmetic because a kind of 128 or more reaches the sign bit.
    // Kind 1 with index 5 gives 0x01000005; the mask keeps a large or negative index from spilling
    // into the kind bits.
    const uint32_t key =
        (static_cast<uint32_t>(kind) << 24) | (static_cast<uint32_t>(index) & 0xFFFFFFu);
    return static_cast<int32_t>(key);
}

int AssetKeyIndex(int32_t key)
{
    return static_cast<int>(static_cast<uint32_t>(key) & 0xFFFFFFu);
}

int AssetKeyKind(int32_t key)
{
    // The shift is on the unsigned value, so a key with its top bit set gives a kind of 128 to 255
    // and not a negative number.
    return static_cast<int>(static_cast<uint32_t>(key) >> 24);
}

// ---------------------------------------------------------------------------------------------
// The store
// ---------------------------------------------------------------------------------------------

TagStore::TagStore() : tags_(kTagTableCapacity), assets_(kTagTableCapacity)
{}

TagStore::~TagStore()
{
    FreeLists();
    FreeTexts();
}

// The item blocks belong to the store and not to the table, so they are freed by hand before the
// table is replaced.
void TagStore::FreeLists()
{
    for (auto& entry : assets_)
    {
        MemoryManager::Free(entry.value.items);
    }
    assets_ = AssetTagTable(kTagTableCapacity);
}

void TagStore::FreeTexts()
{
    // The table goes first because its keys and values point into the blocks freed below.
    tags_ = TagTable(kTagTableCapacity);
    for (char* text : texts_)
    {
        MemoryManager::Free(text);
    }
    texts_.clear();
}

void TagStore::Clear()
{
    FreeLists();
    FreeTexts();
}

// Expects a non-null text. A known text returns the pointer made earlier, which is what lets the
// rest of the store compare addresses.
const char* TagStore::Intern(const char* text)
{
    if (const auto* found = tags_.Find(text))
    {
        return found->value;
    }
    const size_t length = std::strlen(text);
    auto* copy = static_cast<char*>(RUNNER_ALLOC(length + 1));
    std::memcpy(copy, text, length + 1);
    texts_.push_back(copy);
    // The copy serves as both key and value, so the entry does not depend on the caller's text
    // staying alive.
    tags_.Insert(copy, copy);
    return copy;
}

Result<TagsLoad> TagStore::LoadChunk(std::span<const std::byte> file, size_t chunkOffset,
                                     size_t chunkLength, LoadLog& log)
{
    // The old content is dropped before anything is checked, so a chunk that fails at its first
    // field also leaves the store empty.
    Clear();

    const ByteReader whole(file);
    // Two readers are used: chunk walks the TAGS data in order, while whole resolves text offsets,
    // which count from the start of the file.
    const auto data = whole.slice(chunkOffset, chunkLength);
    if (!data)
    {
        return ChunkError("chunk lies outside the file", chunkOffset);
    }
    ByteReader chunk(*data);
    const auto version = chunk.u32();
    if (!version)
    {
        return ChunkError("chunk too short for its version", chunkOffset);
    }
    if (*version != kTagsVersion)
    {
        char line[96] = {};
        std::snprintf(line, sizeof line, "unknown TAGS_VERSION:%d expected:%d\n",
                      static_cast<int>(*version), static_cast<int>(kTagsVersion));
        log.Error(line);
        // This is a successful result and not an Error, so the caller can tell an unknown version
        // from a damaged chunk.
        return TagsLoad::UnknownVersion;
    }

    // The texts are copied, so the store never points into a file block that may go away.
    // A reference to no text, or to the empty text, is no tag and is skipped.
    auto textAt = [&](uint32_t offset, size_t fieldAt,
                      const std::string& field) -> Result<const char*> {
        if (offset == 0)
        {
            return static_cast<const char*>(nullptr);
        }
        const auto text = whole.cstringAt(offset);
        if (!text)
        {
            return ChunkError(field + " has a bad text offset", fieldAt);
        }
        if (text->empty())
        {
            return static_cast<const char*>(nullptr);
        }
        return Intern(text->data());
    };

    const size_t tagCountAt = chunkOffset + chunk.offset();
    const auto tagCount = chunk.u32();
    // The count is checked against the remaining data before the loop relies on it.
    if (!tagCount || !chunk.fits(*tagCount, 4))
    {
        Clear();
        return ChunkError("bad tag count", tagCountAt);
    }
    for (uint32_t i = 0; i < *tagCount; ++i)
    {
        const size_t at = chunkOffset + chunk.offset();
        // Interning is the only effect wanted here; the returned pointer is used just to detect a
        // failure.
        auto tag = textAt(chunk.u32().value_or(0), at, "tag " + std::to_string(i));
        if (!tag)
        {
            Clear();
            return tag.error();
        }
    }

    const size_t assetCountAt = chunkOffset + chunk.offset();
    const auto assetCount = chunk.u32();
    if (!assetCount || !chunk.fits(*assetCount, 4))
    {
        Clear();
        return ChunkError("bad asset count", assetCountAt);
    }
    for (uint32_t i = 0; i < *assetCount; ++i)
    {
        const size_t listAt = chunkOffset + chunk.offset();
        const uint32_t entryOffset = chunk.u32().value_or(0);
        if (entryOffset == 0)
        {
            continue;
        }
        const std::string name = "asset entry " + std::to_string(i);
        ByteReader entry(file);
        if (!entry.seek(entryOffset))
        {
            Clear();
            return ChunkError(name + " lies outside the file", listAt);
        }
        const auto key = entry.u32();
        const auto count = entry.u32();
        // Checking the count against the entry's data also bounds the allocation below, so a
        // damaged count cannot ask for a huge block.
        if (!key || !count || !entry.fits(*count, 4))
        {
            Clear();
            return ChunkError(name + " is truncated", entryOffset);
        }
        // Capacity is the count in the file, while count starts at 0 and rises only for tags kept.
        // An entry with 3 references, one of them repeated, ends with count 2 and capacity 3.
        AssetTagList list{0, static_cast<int32_t>(*count), nullptr};
        if (*count > 0)
        {
            list.items = static_cast<const char**>(RUNNER_ALLOC_CLEAR(*count * sizeof(char*)));
        }
        for (uint32_t t = 0; t < *count; ++t)
        {
            const size_t at = entry.offset();
            auto tag = textAt(entry.u32().value_or(0), at, name + " tag " + std::to_string(t));
            if (!tag)
            {
                // The list is not in assets_ yet, so Clear would not reach its block; it has to be
                // freed here.
                MemoryManager::Free(list.items);
                Clear();
                return tag.error();
            }
            if (*tag != nullptr && !Contains(list, *tag))
            {
                list.items[list.count++] = *tag;
            }
        }
        const int32_t assetKey = static_cast<int32_t>(*key);
        if (auto* earlier = assets_.Find(assetKey))
        {
            // A key met twice keeps the later list.
            MemoryManager::Free(earlier->value.items);
        }
        assets_.Insert(assetKey, list);
    }
    return TagsLoad::Loaded;
}

// Compacts the array while reading it; resolved never passes the read position, so no unread text
// is overwritten. With a and b known, {a, null, b} becomes {a's pointer, b's pointer, b} and the
// result is 2; entries from 2 on are leftovers. A text given twice stays twice.
int TagStore::ResolveTags(std::span<const char*> texts, bool add)
{
    int resolved = 0;
    for (const char* text : texts)
    {
        if (text == nullptr)
        {
            continue;
        }
        if (const auto* found = tags_.Find(text))
        {
            texts[resolved++] = found->value;
        }
        else if (add && text[0] != '\0')
        {
            texts[resolved++] = Intern(text);
        }
    }
    return resolved;
}

AssetTagList* TagStore::FindList(int index, int kind)
{
    // Without this test the key's mask would turn -1 into index 0xFFFFFF and could find another
    // asset's list.
    if (index < 0)
    {
        return nullptr;
    }
    auto* entry = assets_.Find(MakeAssetKey(index, kind));
    return entry != nullptr ? &entry->value : nullptr;
}

const AssetTagList* TagStore::GetTags(int index, int kind) const
{
    // The cast only lets the lookup be shared; FindList changes nothing.
    return const_cast<TagStore*>(this)->FindList(index, kind);
}

bool TagStore::AddTags(int index, int kind, std::span<const char*> texts)
{
    if (index < 0)
    {
        return false;
    }
    AssetTagList* list = FindList(index, kind);
    if (list == nullptr)
    {
        // The list is created before the texts are resolved, so an asset given no usable text
        // still ends up with an empty list. The second lookup fetches the list as it lies in the
        // table.
        assets_.Insert(MakeAssetKey(index, kind), AssetTagList{0, 0, nullptr});
        list = FindList(index, kind);
        if (list == nullptr)
        {
            return false;
        }
    }
    const int resolved = ResolveTags(texts, true);
    // An upper bound: tags already carried and repeats are counted too. With count 3, capacity 3
    // and 2 resolved tags, the block grows to 5, and if one of them is already carried the count
    // ends at 4.
    const int64_t needed = static_cast<int64_t>(list->count) + resolved;
    if (needed > list->capacity)
    {
        auto* items = static_cast<const char**>(
            RUNNER_ALLOC_CLEAR(static_cast<uint64_t>(needed) * sizeof(char*)));
        if (list->count > 0)
        {
            std::memcpy(items, list->items, static_cast<size_t>(list->count) * sizeof(char*));
        }
        // The old block may go only after its items have been copied.
        MemoryManager::Free(list->items);
        list->items = items;
        list->capacity = static_cast<int32_t>(needed);
    }
    const int32_t before = list->count;
    for (int i = 0; i < resolved; ++i)
    {
        // Testing against the growing list also catches a tag given twice in the same call.
        if (texts[i] != nullptr && !Contains(*list, texts[i]))
        {
            list->items[list->count++] = texts[i];
        }
    }
    return list->count > before;
}

bool TagStore::RemoveTags(int index, int kind, std::span<const char*> texts)
{
    AssetTagList* list = FindList(index, kind);
    if (list == nullptr)
    {
        return false;
    }
    const int resolved = ResolveTags(texts, false);
    bool removed = false;
    for (int i = 0; i < resolved; ++i)
    {
        for (int at = 0; at < list->count; ++at)
        {
            if (list->items[at] != texts[i])
            {
                continue;
            }
            // The last tag fills the hole, so removing B from A B C D leaves A D C. Loading and
            // adding keep each tag at most once in a list, so the search can stop after one hit.
            --list->count;
            if (at != list->count)
            {
                list->items[at] = list->items[list->count];
            }
            removed = true;
            break;
        }
    }
    return removed;
}

bool TagStore::ClearTags(int index, int kind)
{
    AssetTagList* list = FindList(index, kind);
    if (list == nullptr)
    {
        return false;
    }
    // The entry stays in the table with its block, so the asset still has a list, now empty, and
    // later additions can reuse the room.
    list->count = 0;
    return true;
}

bool TagStore::HasTags(int index, int kind, std::span<const char*> texts, bool all)
{
    const AssetTagList* list = FindList(index, kind);
    if (list == nullptr)
    {
        return false;
    }
    const int resolved = ResolveTags(texts, false);
    for (int i = 0; i < resolved; ++i)
    {
        const bool present = Contains(*list, texts[i]);
        if (all && !present)
        {
            return false;
        }
        if (!all && present)
        {
            return true;
        }
    }
    // Getting here with all set means no resolved tag was absent; without it, none was present.
    // Both answers equal the flag.
    return all;
}

std::vector<const char*> TagStore::GetAssets(std::span<const char*> texts)
{
    std::vector<const char*> names;
    const int resolved = ResolveTags(texts, false);
    // With nothing resolved no asset can match, so the table walk and the reservation are skipped.
    if (resolved == 0)
    {
        return names;
    }
    // Only the resolved front of the array holds interned pointers, so the search is limited to
    // it.
    const auto tags = texts.first(static_cast<size_t>(resolved));
    names.reserve(kInitialResultCapacity);
    for (const auto& entry : assets_)
    {
        if (!AnyItemIn(entry.value, tags))
        {
            continue;
        }
        if (const char* name = Asset_GetName(AssetKeyIndex(entry.key), AssetKeyKind(entry.key)))
        {
            names.push_back(name);
        }
    }
    return names;
}

std::vector<int32_t> TagStore::GetAssetIds(std::span<const char*> texts, int kind)
{
    std::vector<int32_t> ids;
    const int resolved = ResolveTags(texts, false);
    if (resolved == 0)
    {
        return ids;
    }
    const auto tags = texts.first(static_cast<size_t>(resolved));
    ids.reserve(kInitialResultCapacity);
    for (const auto& entry : assets_)
    {
        // AssetKeyKind yields 0 to 255, so -1 cannot clash with a stored kind. With -1 the kind is
        // lost from the result: index 5 of two kinds appears as 5 twice.
        if (kind != -1 && AssetKeyKind(entry.key) != kind)
        {
            continue;
        }
        if (entry.value.count > 0 && AnyItemIn(entry.value, tags))
        {
            ids.push_back(AssetKeyIndex(entry.key));
        }
    }
    return ids;
}

// ---------------------------------------------------------------------------------------------
// The runner's store and the chunk reader
// ---------------------------------------------------------------------------------------------

TagStore& GetTagStore()
{
    // Built on the first call and shared by every later one.
    static TagStore store;
    return store;
}

Result<TagsLoad> Tags_Load(std::span<const std::byte> file, size_t chunkOffset, size_t length,
                           LoadLog& log)
{
    return GetTagStore().LoadChunk(file, chunkOffset, length, log);
}

}  // namespace runner
