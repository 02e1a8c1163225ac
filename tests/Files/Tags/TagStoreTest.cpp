/*
 * Checks the tag store, which keeps each tag text once and gives assets, keyed by kind and index,
 * lists of pointers to those texts. The tests add tags through small helpers, then read the lists
 * back as strings or compare the raw pointers, counts and capacities where sharing and reuse
 * matter. Most use a store of their own, so nothing carries over between them. The asset name
 * tables are different: they are global, and the fixture installs fake ones and takes them out
 * again. Calls that receive texts may rewrite the array, so a query is built anew before it is
 * asked again.
 */
#include "Files/Code/AssetNames.h"
#include "Files/Tags/TagManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

namespace tag_store_test
{

using namespace runner;

namespace
{

// The cores overwrite the text arrays they are given, so every call gets a fresh one.
std::vector<const char*> Texts(std::initializer_list<const char*> texts)
{
    return std::vector<const char*>(texts);
}

// Copies the list in stored order. No list and an empty list both come back as an empty vector; a
// test that must tell them apart calls GetTags itself.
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

// Returns what AddTags answers: true if at least one tag was new to the asset.
bool Add(TagStore& store, int index, int kind, std::initializer_list<const char*> texts)
{
    auto list = Texts(texts);
    return store.AddTags(index, kind, list);
}

// A fake object table (kind 0) naming indices 0 to 2, and a sprite table (kind 1) naming index 4.
const char* ObjectName(int index)
{
    static const char* const names[] = {"obj_player", "obj_enemy", "obj_door"};
    // An index outside the table answers null, which stands for an asset without a name.
    return index >= 0 && index < 3 ? names[index] : nullptr;
}
const char* SpriteName(int index)
{
    return index == 4 ? "spr_coin" : nullptr;
}
// Names every index, so a sound absent from GetAssets was left out for its kind and not for want
// of a name.
const char* SoundName(int)
{
    return "snd_any";
}
const AssetNameTable kObjects{ObjectName, nullptr};
const AssetNameTable kSprites{SpriteName, nullptr};
const AssetNameTable kSounds{SoundName, nullptr};

class AssetNameTables : public testing::Test
{
protected:
    void SetUp() override
    {
        SetAssetNameTable(kAssetObject, &kObjects);
        SetAssetNameTable(kAssetSprite, &kSprites);
        SetAssetNameTable(kAssetSound, &kSounds);
    }
    // The tables outlive a test, and KindsWithoutATableAnswerNothing needs them gone.
    void TearDown() override
    {
        SetAssetNameTable(kAssetObject, nullptr);
        SetAssetNameTable(kAssetSprite, nullptr);
        SetAssetNameTable(kAssetSound, nullptr);
    }
};

// For results whose order the tests do not want to depend on.
template <typename T>
std::vector<T> Sorted(std::vector<T> values)
{
    std::sort(values.begin(), values.end());
    return values;
}

}  // namespace

TEST(AssetKey, KindTakesTheTopByteAndOnlyTheLow24BitsOfTheIndexCount)
{
    // 1 << 24 is 0x01000000, and the index 5 fills the low bits.
    EXPECT_EQ(MakeAssetKey(5, 1), 0x01000005);
    // 16777216 is 2^24, just above the 24 index bits, so it drops out and leaves 5.
    EXPECT_EQ(MakeAssetKey(16777216 + 5, 1), MakeAssetKey(5, 1));
    // Kind 200 is 0xC8 and sets the key's top bit; it must come back as 200, not sign-extended to
    // -56.
    EXPECT_EQ(AssetKeyKind(MakeAssetKey(3, 200)), 200);
    EXPECT_EQ(AssetKeyIndex(MakeAssetKey(3, 200)), 3);

    TagStore store;
    EXPECT_TRUE(Add(store, 16777216 + 5, 1, {"wide"}));
    EXPECT_EQ(TagsOf(store, 5, 1), std::vector<std::string>{"wide"});
}

TEST(TagStore, AddingInternsEachNewTextOnceAndAppendsInOrder)
{
    TagStore store;
    // The second "red" and the empty text are skipped, yet the answer is true because two tags
    // were added.
    EXPECT_TRUE(Add(store, 3, kAssetSprite, {"red", "blue", "red", ""}));
    EXPECT_EQ(TagsOf(store, 3, kAssetSprite), (std::vector<std::string>{"red", "blue"}));
    EXPECT_FALSE(Add(store, 3, kAssetSprite, {"red"}));
    // "blue" is there already; "green" alone makes this true, and it goes to the end.
    EXPECT_TRUE(Add(store, 3, kAssetSprite, {"blue", "green"}));
    EXPECT_EQ(TagsOf(store, 3, kAssetSprite), (std::vector<std::string>{"red", "blue", "green"}));
    EXPECT_EQ(store.TagCount(), 3);

    // Tags are case-sensitive texts: "Red" is a tag of its own.
    EXPECT_TRUE(Add(store, 3, kAssetSprite, {"Red"}));
    EXPECT_EQ(store.TagCount(), 4);

    // The same text on another asset is the same interned pointer.
    EXPECT_TRUE(Add(store, 7, kAssetObject, {"red"}));
    // Compares pointers, not characters: equal texts in two copies would fail here.
    EXPECT_EQ(store.GetTags(7, kAssetObject)->items[0], store.GetTags(3, kAssetSprite)->items[0]);
}

TEST(TagStore, EmptyTextsAndNegativeIndicesAddNothing)
{
    TagStore store;
    EXPECT_FALSE(Add(store, 1, kAssetObject, {""}));
    EXPECT_EQ(store.TagCount(), 0);
    EXPECT_TRUE(TagsOf(store, 1, kAssetObject).empty());

    EXPECT_FALSE(Add(store, -1, kAssetObject, {"x"}));
    EXPECT_EQ(store.GetTags(-1, kAssetObject), nullptr);
    // -1 would share its key with index 0xFFFFFF; nothing was stored there.
    EXPECT_EQ(store.GetTags(0xFFFFFF, kAssetObject), nullptr);
}

TEST(TagStore, ResolveKeepsKnownTagsInOrderAndInternsOnlyWhenAdding)
{
    TagStore store;
    Add(store, 0, kAssetObject, {"a", "b"});
    // Resolving packs the kept tags at the front of the array in the order asked, not the order
    // stored: "zz" is unknown, null and "" are dropped, so "b" and "a" land in slots 0 and 1.
    auto texts = Texts({"zz", "b", nullptr, "a", ""});
    ASSERT_EQ(store.ResolveTags(texts, false), 2);
    EXPECT_STREQ(texts[0], "b");
    EXPECT_STREQ(texts[1], "a");
    // The slot now holds the store's own pointer in place of the caller's literal.
    EXPECT_EQ(texts[1], store.GetTags(0, kAssetObject)->items[0]);
    EXPECT_EQ(store.TagCount(), 2);

    // With adding on, "zz" is interned and kept, which takes the count from 2 to 3; the empty text
    // is still dropped.
    auto more = Texts({"zz", "", "a"});
    EXPECT_EQ(store.ResolveTags(more, true), 2);
    EXPECT_EQ(store.TagCount(), 3);
    EXPECT_EQ(store.ResolveTags(std::span<const char*>{}, true), 0);
}

TEST(TagStore, HasTagsWithAllOrAny)
{
    TagStore store;
    Add(store, 1, kAssetObject, {"a", "b"});
    Add(store, 2, kAssetObject, {"c"});  // "c" is a tag, but not of asset 1
    Add(store, 9, kAssetObject, {});     // an asset whose list is empty

    struct Case
    {
        int index;
        std::vector<const char*> texts;
        bool all;
        bool expected;
    };
    // Unknown texts are dropped before the check. With "nope" and "b" only "b" is left, and asset
    // 1 has it. If nothing is left, all is true and any is false. An asset without a list answers
    // false before that, so asset 5 and asset 9 differ for "nope".
    const Case cases[] =
        {
            {1, {"a", "b"}, true, true},    {1, {"a", "c"}, true, false},
            {1, {"a", "c"}, false, true},   {1, {"c"}, false, false},
            {1, {"nope", "b"}, true, true},  // texts that are no tag do not count as missing
            {1, {"nope"}, true, true},       // nothing resolves: the answer is all
            {1, {"nope"}, false, false},    {9, {"nope"}, true, true},
            {9, {"a"}, true, false},        {5, {"nope"}, true, false},  // no list at all
            {5, {"a"}, false, false},       {-1, {"a"}, true, false},
        };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message()
                     << "asset " << c.index << " all " << c.all << " first " << c.texts.front());
        // The case is const and HasTags may rewrite its array, so it gets a copy.
        auto texts = c.texts;
        EXPECT_EQ(store.HasTags(c.index, kAssetObject, texts, c.all), c.expected);
    }
}

TEST(TagStore, RemovingMovesTheLastTagIntoTheHole)
{
    TagStore store;
    Add(store, 4, kAssetRoom, {"one", "two", "three"});
    Add(store, 5, kAssetRoom, {"other"});
    auto first = Texts({"one"});
    EXPECT_TRUE(store.RemoveTags(4, kAssetRoom, first));
    // "three" moved from the end into slot 0, so the order of the remaining tags is not kept.
    EXPECT_EQ(TagsOf(store, 4, kAssetRoom), (std::vector<std::string>{"three", "two"}));

    auto last = Texts({"two"});
    EXPECT_TRUE(store.RemoveTags(4, kAssetRoom, last));
    EXPECT_EQ(TagsOf(store, 4, kAssetRoom), std::vector<std::string>{"three"});

    // One tag known to the store but only on asset 5, one unknown, and one already removed: none
    // is on asset 4, so nothing changes.
    auto absent = Texts({"other", "unknown", "two"});
    EXPECT_FALSE(store.RemoveTags(4, kAssetRoom, absent));
    auto any = Texts({"three"});
    EXPECT_FALSE(store.RemoveTags(6, kAssetRoom, any));
    EXPECT_FALSE(store.RemoveTags(-4, kAssetRoom, any));
    EXPECT_EQ(TagsOf(store, 4, kAssetRoom), std::vector<std::string>{"three"});
}

TEST(TagStore, ClearingKeepsTheCapacityForLaterAdds)
{
    TagStore store;
    Add(store, 2, kAssetPath, {"a", "b", "c"});
    const AssetTagList* list = store.GetTags(2, kAssetPath);
    ASSERT_NE(list, nullptr);
    const int capacity = list->capacity;
    // Kept so that the add after the clear can be shown to use the same buffer.
    const char** items = list->items;

    EXPECT_TRUE(store.ClearTags(2, kAssetPath));
    EXPECT_EQ(store.GetTags(2, kAssetPath)->count, 0);
    EXPECT_TRUE(store.ClearTags(2, kAssetPath));  // an empty list is still a list
    EXPECT_FALSE(store.ClearTags(3, kAssetPath));
    EXPECT_FALSE(store.ClearTags(-2, kAssetPath));

    EXPECT_TRUE(Add(store, 2, kAssetPath, {"b"}));
    EXPECT_EQ(store.GetTags(2, kAssetPath)->capacity, capacity);
    EXPECT_EQ(store.GetTags(2, kAssetPath)->items, items);
    // Interned texts stay after the last asset dropped them.
    EXPECT_EQ(store.TagCount(), 3);
}

TEST(TagStore, ListsGrowToExactlyWhatTheyNeed)
{
    TagStore store;
    Add(store, 1, kAssetFont, {"a", "b"});
    // Two tags give capacity 2 and a third gives 3: there is no spare room and no doubling.
    EXPECT_EQ(store.GetTags(1, kAssetFont)->capacity, 2);
    Add(store, 1, kAssetFont, {"c"});
    EXPECT_EQ(store.GetTags(1, kAssetFont)->capacity, 3);
}

TEST_F(AssetNameTables, AssetIdsFilterByKindAndSkipEmptyLists)
{
    TagStore store;
    Add(store, 0, kAssetObject, {"enemy"});
    Add(store, 1, kAssetObject, {"enemy", "boss"});
    Add(store, 4, kAssetSprite, {"boss"});
    Add(store, 8, kAssetSound, {"boss"});
    Add(store, 2, kAssetObject, {"enemy"});
    // Asset 2 keeps an empty list, which must not bring it into the results.
    store.ClearTags(2, kAssetObject);

    auto any = Texts({"boss", "enemy"});
    // -1 asks for every kind. Asset 1 has both tags but is listed once.
    EXPECT_EQ(Sorted(store.GetAssetIds(any, -1)), (std::vector<int32_t>{0, 1, 4, 8}));
    auto sprites = Texts({"boss", "enemy"});
    EXPECT_EQ(store.GetAssetIds(sprites, kAssetSprite), std::vector<int32_t>{4});
    auto unknown = Texts({"ghost"});
    EXPECT_TRUE(store.GetAssetIds(unknown, -1).empty());
}

TEST_F(AssetNameTables, AssetNamesLeaveOutSoundsAndAssetsWithoutAName)
{
    TagStore store;
    Add(store, 0, kAssetObject, {"enemy"});
    Add(store, 1, kAssetObject, {"enemy", "boss"});
    Add(store, 4, kAssetSprite, {"boss"});
    Add(store, 8, kAssetSound, {"boss"});   // sounds have no names in these lists
    Add(store, 5, kAssetSprite, {"boss"});  // a sprite the sprite table does not hold
    Add(store, 2, kAssetObject, {"door"});

    auto texts = Texts({"boss", "enemy", "ghost"});
    std::vector<std::string> names;
    for (const char* name : store.GetAssets(texts))
    {
        names.emplace_back(name);
    }
    // obj_door is missing because "door" was not asked for, sprite 5 because its name is null, and
    // sound 8 although its table would name it.
    EXPECT_EQ(Sorted(names), (std::vector<std::string>{"obj_enemy", "obj_player", "spr_coin"}));

    auto unknown = Texts({"ghost"});
    EXPECT_TRUE(store.GetAssets(unknown).empty());
}

TEST(AssetNames, KindsWithoutATableAnswerNothing)
{
    EXPECT_EQ(Asset_GetName(0, kAssetObject), nullptr);
    EXPECT_EQ(Asset_GetName(0, 13), nullptr);
    EXPECT_EQ(Asset_GetName(0, -1), nullptr);
    // Starts at 0 so that the -1 below shows the call wrote it even though it found nothing.
    int kind = 0;
    EXPECT_EQ(Asset_FindByName("anything", &kind), -1);
    EXPECT_EQ(kind, -1);
    EXPECT_EQ(Asset_FindByName(nullptr, &kind), -1);
}

}  // namespace tag_store_test
