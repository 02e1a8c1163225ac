// The tag store: the tags that game assets carry.
//
// Assets (object types, sprites, rooms, paths, scripts, fonts, sequences, ...) carry short tag
// texts, loaded from the data file's TAGS chunk and changed by game code at run time. Every tag
// text exists once in the store, as one interned pointer; once interned, tags are compared by
// pointer. Each tagged asset, under its asset key (kind << 24 | index & 0xFFFFFF), keeps a short
// list of interned tags in the order they were added (a removal moves the last tag into the hole).
//
// The tag built-ins (asset_get_tags, asset_add_tags, tag_get_assets, ...) check their arguments
// and call the cores here with plain C++ types. The store owns every text it interns (copies of
// the chunk's texts and of the texts added at run time); interned texts stay until the store is
// loaded again or destroyed.
//
// TAGS chunk (little-endian u32 values; offsets from the start of the data file, 0 for none):
//   version (must be 1), tag count T, T offsets of zero-terminated tag texts,
//   asset count N, N offsets of asset entries;
//   asset entry: asset key, tag count C, C offsets of tag texts.
//
// Thread: main thread only (chunk loading and built-in calls).
#pragma once

#include "Platform/OpenHashMap.h"
#include "Platform/Result.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace runner
{

class LoadLog;

constexpr uint32_t kTagsVersion = 1;
constexpr int kTagTableCapacity = 128;

// (kind << 24) | (index & 0xFFFFFF): only the low 24 bits of the index count.
int32_t MakeAssetKey(int index, int kind);
int AssetKeyIndex(int32_t key);  // the low 24 bits
int AssetKeyKind(int32_t key);   // the top 8 bits

// An asset's tags: count items of interned tag pointers in a block of capacity entries.
struct AssetTagList
{
    int32_t count;
    int32_t capacity;
    const char** items;
};

// Tag text (by content) -> its interned pointer.
using TagTable = OpenHashMap<const char*, const char*>;
// Asset key -> the asset's tag list.
using AssetTagTable = OpenHashMap<int32_t, AssetTagList>;

enum class TagsLoad
{
    Loaded,
    UnknownVersion,  // logged; the store is left empty and the game load goes on
};

class TagStore
{
public:
    TagStore();
    ~TagStore();
    TagStore(const TagStore&) = delete;
    TagStore& operator=(const TagStore&) = delete;

    // Replaces both tables by the chunk's content. The chunk lies at [chunkOffset, chunkOffset +
    // chunkLength) of the file; every offset is checked against the file, and a damaged chunk
    // fails naming the field (the store is then left empty). A version other than 1 logs
    // "unknown TAGS_VERSION:%d expected:%d\n" on the error log and leaves the store empty.
    Result<TagsLoad> LoadChunk(std::span<const std::byte> file, size_t chunkOffset,
                               size_t chunkLength, LoadLog& log);
    // Empties both tables and frees every interned text.
    void Clear();

    // Replaces, in place, each text by its interned pointer and returns how many remain; the
    // first that many entries are then the resolved pointers in input order. A text that is no
    // tag is dropped, unless add is set and it is not empty: it is then interned. Null texts are
    // dropped.
    int ResolveTags(std::span<const char*> texts, bool add);

    // The asset's list, or null when it has none (or the index is negative).
    const AssetTagList* GetTags(int index, int kind) const;
    // Interns the texts and appends each one the asset does not carry yet, creating the asset's
    // list when it has none. True when the list grew; false for a negative index.
    bool AddTags(int index, int kind, std::span<const char*> texts);
    // Removes each given tag the asset carries. True when at least one was removed; false for a
    // negative index or an asset without a list.
    bool RemoveTags(int index, int kind, std::span<const char*> texts);
    // Empties the asset's list (its capacity stays). False for a negative index or an asset
    // without a list.
    bool ClearTags(int index, int kind);
    // all: the asset carries every given text that is a tag; otherwise it carries at least one.
    // False for an asset without a list; texts that are no tag are ignored, and when none of the
    // texts is a tag the answer is all.
    bool HasTags(int index, int kind, std::span<const char*> texts, bool all);
    // The names (Asset_GetName) of the assets that carry any of the tags, in the asset table's
    // slot order; assets without a name are left out.
    std::vector<const char*> GetAssets(std::span<const char*> texts);
    // The indices of the assets of that kind (-1: every kind) that carry any of the tags, in the
    // asset table's slot order, without asking whether the asset still exists.
    std::vector<int32_t> GetAssetIds(std::span<const char*> texts, int kind);

    int TagCount() const { return tags_.Count(); }
    int AssetCount() const { return assets_.Count(); }

private:
    // The interned pointer of text, interning a copy when it is new.
    const char* Intern(const char* text);
    AssetTagList* FindList(int index, int kind);
    void FreeLists();
    void FreeTexts();

    TagTable tags_;
    AssetTagTable assets_;
    std::vector<char*> texts_;  // every interned text, memory-manager blocks
};

// The runner's tag store.
TagStore& GetTagStore();

// The TAGS chunk reader of the chunk pass: loads the runner's tag store.
Result<TagsLoad> Tags_Load(std::span<const std::byte> file, size_t chunkOffset, size_t length,
                           LoadLog& log);

}  // namespace runner
