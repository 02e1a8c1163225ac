/*
 * Builds small data files with a TAGS chunk and checks what the tag store makes of them, both
 * through the whole loader and by calling LoadChunk directly. Good files must fill the store and
 * replace what it held. An unknown version is logged and skipped, while damage fails the load with
 * a message naming the field; both leave the store empty. Tests that go through the loader share
 * the global store and clear it first; the others use a local one.
 */
#include "Files/Run/LoaderTestSupport.h"
#include "Files/Tags/TagManager.h"
#include "wadgen/ChunkTags.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

namespace tags_chunk_test
{

using namespace loadertest;
using runner::AssetTagList;
using runner::TagStore;

namespace
{

// Two assets share "enemy", so the sample can show that a text is stored once. The key arguments
// are index, then kind.
wadgen::TagsData SampleTags()
{
    wadgen::TagsData data;
    data.tags = {"enemy", "boss", "loot"};
    data.assets = {
        {wadgen::tagAssetKey(2, 1), {"enemy", "boss"}},
        {wadgen::tagAssetKey(7, 0), {"enemy"}},
        {wadgen::tagAssetKey(3, 11), {"loot"}},
    };
    return data;
}

// The header chunk is there so that the same bytes can also go through the full load.
wadgen::Bytes TagsFile(const wadgen::TagsData& data)
{
    return Build([&](wadgen::DataFile& f) {
        wadgen::addGameHeader(f, Header());
        wadgen::addTagsChunk(f, data);
    });
}

std::vector<std::string> TagsOf(const TagStore& store, int index, int kind)
{
    std::vector<std::string> out;
    if (const AssetTagList* list = store.GetTags(index, kind))
    {
        for (int i = 0; i < list->count; ++i)
        {
            out.emplace_back(list->items[i]);
        }
    }
    return out;
}

// Loads the TAGS chunk of a file into a store of its own.
runner::Result<runner::TagsLoad> LoadInto(TagStore& store, const wadgen::Bytes& file,
                                          RecordingLog& log)
{
    // For intact files only: the results of the walk and of FindChunk are used unchecked.
    // LoadChunk gets the whole file with the chunk's offset and length, because the offsets inside
    // the chunk count from the start of the file.
    const size_t data = DataOffsetOf(file, "TAGS");
    auto chunks = runner::WalkContainer(file, "test file");
    const uint32_t length = runner::FindChunk(*chunks, "TAGS")->length;
    return store.LoadChunk(file, data, length, log);
}

}  // namespace

TEST(TagsChunk, RoundTripThroughTheChunkPass)
{
    // The chunk pass fills the global store, so tags left by another test would spoil the counts.
    runner::GetTagStore().Clear();
    runner::LoaderState state;
    RecordingBinder binder;
    RecordingLog log;
    auto loaded = LoadBoth(state, TagsFile(SampleTags()), binder, log);
    ASSERT_TRUE(loaded) << loaded.error().describe();
    EXPECT_TRUE(log.errors.empty());

    TagStore& store = runner::GetTagStore();
    EXPECT_EQ(store.TagCount(), 3);
    EXPECT_EQ(store.AssetCount(), 3);
    EXPECT_EQ(TagsOf(store, 2, 1), (std::vector<std::string>{"enemy", "boss"}));
    EXPECT_EQ(TagsOf(store, 7, 0), std::vector<std::string>{"enemy"});
    EXPECT_EQ(TagsOf(store, 3, 11), std::vector<std::string>{"loot"});
    // The lists hold the interned pointers: one "enemy" for both assets.
    EXPECT_EQ(store.GetTags(2, 1)->items[0], store.GetTags(7, 0)->items[0]);

    // The texts belong to the store, not to the file block.
    state.block.clear();
    // clear() alone keeps the memory allocated. Asking for it to be given back lets a tag that
    // still pointed into the block show up in the query below.
    state.block.shrink_to_fit();
    std::vector<const char*> query{"boss"};
    EXPECT_TRUE(store.HasTags(2, 1, query, true));
    store.Clear();
}

TEST(TagsChunk, LoadingAgainReplacesTheStore)
{
    TagStore store;
    RecordingLog log;
    ASSERT_TRUE(LoadInto(store, TagsFile(SampleTags()), log));
    std::vector<const char*> added{"runtime"};
    // Asset 1 of kind 1 is in neither file, so finding it after the second load would mean the
    // lists were merged.
    store.AddTags(1, 1, added);

    wadgen::TagsData other;
    other.tags = {"solo"};
    other.assets = {{wadgen::tagAssetKey(9, 3), {"solo"}}};
    auto loaded = LoadInto(store, TagsFile(other), log);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(*loaded, runner::TagsLoad::Loaded);
    EXPECT_EQ(store.TagCount(), 1);
    EXPECT_EQ(store.AssetCount(), 1);
    EXPECT_TRUE(TagsOf(store, 1, 1).empty());
    EXPECT_EQ(TagsOf(store, 9, 3), std::vector<std::string>{"solo"});
}

TEST(TagsChunk, AKeyMetTwiceKeepsTheLaterListAndEmptyReferencesAreNoTags)
{
    wadgen::TagsData data;
    data.tags = {"a", "b", ""};
    data.assets = {
        {wadgen::tagAssetKey(1, 0), {"a"}},
        {wadgen::tagAssetKey(1, 0), {"b", "", "b"}},
    };
    TagStore store;
    RecordingLog log;
    ASSERT_TRUE(LoadInto(store, TagsFile(data), log));
    EXPECT_EQ(store.AssetCount(), 1);
    // The second list replaces the first rather than adding to it, so "a" is gone; the empty text
    // is skipped and the repeated "b" counts once.
    EXPECT_EQ(TagsOf(store, 1, 0), std::vector<std::string>{"b"});
    // "a" and "b": a tag stays in the store though no asset uses it any more, and the empty text
    // is not counted.
    EXPECT_EQ(store.TagCount(), 2);
}

TEST(TagsChunk, UnknownVersionIsLoggedLeavesTheStoreEmptyAndTheLoadGoesOn)
{
    wadgen::TagsData data = SampleTags();
    data.version = 2;
    runner::GetTagStore().Clear();
    std::vector<const char*> added{"stale"};
    // Puts something in the store first, to show that a refused version still empties it.
    runner::GetTagStore().AddTags(0, 0, added);

    runner::LoaderState state;
    RecordingBinder binder;
    RecordingLog log;
    auto loaded = LoadBoth(state, TagsFile(data), binder, log);
    // Unlike damage, an unknown version does not fail the load.
    ASSERT_TRUE(loaded) << loaded.error().describe();
    EXPECT_EQ(log.errors, std::vector<std::string>{"unknown TAGS_VERSION:2 expected:1\n"});
    EXPECT_EQ(runner::GetTagStore().TagCount(), 0);
    EXPECT_EQ(runner::GetTagStore().AssetCount(), 0);
}

TEST(TagsChunk, DamagedChunksFailNamingTheFieldAndLeaveTheStoreEmpty)
{
    const wadgen::Bytes good = TagsFile(SampleTags());
    const size_t d = DataOffsetOf(good, "TAGS");
    // Chunk data: version, T = 3, 3 tag offsets, N = 3, 3 entry offsets.
    const size_t tagList = d + 8;
    // The version takes 4 bytes, the tag count 4 and the three tag offsets 12, so the asset count
    // is at d + 20 and the entry offsets start at d + 24.
    const size_t assetCount = d + 8 + 3 * 4;
    const size_t entryList = assetCount + 4;
    // An offset from the start of the file. The entry has its tag count at +4 and its text offsets
    // from +8, so +12 below is tag 1.
    const uint32_t firstEntry = WordAt(good, entryList);

    struct Case
    {
        const char* name;
        std::function<void(wadgen::Bytes&)> damage;
        const char* message;
    };
    // The huge counts are picked for their arithmetic: 0x40000000 offsets of 4 bytes are 2^32
    // bytes, which wraps to 0 in 32 bits, so a size check done in 32 bits would let it pass. An
    // entry placed 4 bytes before the end has no room for its tag count.
    const Case cases[] = {
        {"huge tag count", [&](wadgen::Bytes& f) { PutWord(f, d + 4, 0x40000000); },
         "bad tag count"},
        {"tag text outside the file",
         [&](wadgen::Bytes& f) { PutWord(f, tagList + 4, static_cast<uint32_t>(f.size())); },
         "tag 1 has a bad text offset"},
        {"tag text without terminator",
         [&](wadgen::Bytes& f) {
             // Overwrites the file's last byte and points the tag at it, so the text reaches the
             // end of the file with no zero to stop it.
             f.back() = std::byte{'x'};
             PutWord(f, tagList, static_cast<uint32_t>(f.size() - 1));
         },
         "tag 0 has a bad text offset"},
        {"huge asset count", [&](wadgen::Bytes& f) { PutWord(f, assetCount, 0xFFFFFFFF); },
         "bad asset count"},
        {"entry outside the file",
         [&](wadgen::Bytes& f) { PutWord(f, entryList + 8, static_cast<uint32_t>(f.size() + 4)); },
         "asset entry 2 lies outside the file"},
        {"entry cut at the end of the file",
         [&](wadgen::Bytes& f) { PutWord(f, entryList, static_cast<uint32_t>(f.size() - 4)); },
         "asset entry 0 is truncated"},
        {"huge entry tag count", [&](wadgen::Bytes& f) { PutWord(f, firstEntry + 4, 0x3FFFFFFF); },
         "asset entry 0 is truncated"},
        {"entry tag text outside the file",
         [&](wadgen::Bytes& f) { PutWord(f, firstEntry + 12, 0xFFFFFFF0); },
         "asset entry 0 tag 1 has a bad text offset"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each case damages a fresh copy, so only one field is wrong at a time.
        wadgen::Bytes file = good;
        c.damage(file);
        TagStore store;
        RecordingLog log;
        // The length given runs to the end of the file, so the chunk's own length does not come
        // into it.
        auto loaded = store.LoadChunk(file, d, file.size() - d, log);
        ASSERT_FALSE(loaded);
        EXPECT_EQ(loaded.error().message, std::string("TAGS: ") + c.message);
        // Tags read before the bad field was met must be gone too, not only the asset lists.
        EXPECT_EQ(store.TagCount(), 0);
        EXPECT_EQ(store.AssetCount(), 0);
    }

    // A chunk too short for its fields, and one that claims to run past the file.
    TagStore store;
    RecordingLog log;
    // Two bytes do not hold even the version. Ten hold the version and the tag count, but only 2
    // of the 12 bytes of tag offsets. The full file size counted from d ends d bytes past the
    // file.
    EXPECT_FALSE(store.LoadChunk(good, d, 2, log));
    EXPECT_FALSE(store.LoadChunk(good, d, 10, log));
    EXPECT_FALSE(store.LoadChunk(good, d, good.size(), log));

    // The whole load fails on a damaged chunk.
    wadgen::Bytes file = good;
    PutWord(file, d + 4, 0x40000000);
    runner::LoaderState state;
    RecordingBinder binder;
    // The damage of the first case, now through the whole loader: the chunk's error must come out
    // as a failed load.
    EXPECT_FALSE(LoadBoth(state, file, binder, log));
}

TEST(TagsChunk, RandomDamageNeverCrashesAndEveryRefusalSaysWhy)
{
    const wadgen::Bytes good = TagsFile(SampleTags());
    const size_t d = DataOffsetOf(good, "TAGS");
    // A fixed seed, so each run makes the same 3000 damaged files and a failure can be repeated.
    std::mt19937 rng(1234);
    for (int round = 0; round < 3000; ++round)
    {
        wadgen::Bytes file = good;
        const int edits = 1 + static_cast<int>(rng() % 3);
        for (int e = 0; e < edits; ++e)
        {
            // Mostly words inside the chunk, where the counts and offsets are.
            const size_t at = d + rng() % (file.size() - d - 4);
            // at is at most file.size() - 5, so a four-byte word written there stays inside the
            // file.
            if (rng() % 2 == 0)
            {
                PutWord(file, at, static_cast<uint32_t>(rng()));
            }
            else
            {
                file[at] = static_cast<std::byte>(rng());
            }
        }
        TagStore store;
        RecordingLog log;
        auto loaded = store.LoadChunk(file, d, file.size() - d, log);
        // A damaged file may still load, for example when only an asset's key changed, so success
        // is accepted and only refusals are checked.
        if (!loaded)
        {
            EXPECT_FALSE(loaded.error().message.empty());
            EXPECT_EQ(store.AssetCount(), 0);
        }
    }
}

}  // namespace tags_chunk_test
