#include "Platform/OpenHashMap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace hash_map_test
{

using namespace runner;

namespace
{

// Keys that hash to themselves, so a test can place entries at known indices.
struct IdentityKey
{
    static uint32_t Hash(int32_t key) { return static_cast<uint32_t>(key); }
    static bool Equals(int32_t a, int32_t b) { return a == b; }
};

using IdentityMap = OpenHashMap<int32_t, int32_t, IdentityKey>;

template <typename Map>
std::vector<int32_t> KeysInOrder(const Map& map)
{
    std::vector<int32_t> keys;
    for (const auto& entry : map)
    {
        keys.push_back(entry.key);
    }
    return keys;
}

// Iteration visits exactly the occupied entries, and lookup finds each one where it is.
template <typename Map>
void ExpectEveryEntryFound(Map& map)
{
    int visited = 0;
    for (auto& entry : map)
    {
        ASSERT_NE(entry.hash, 0u);
        ASSERT_EQ(map.Find(entry.key), &entry);
        ++visited;
    }
    EXPECT_EQ(visited, map.Count());
}

}  // namespace

TEST(OpenHashMap, KeyHashes)
{
    EXPECT_EQ(HashInt(0), 1u);
    EXPECT_EQ(HashInt(1), 0x9E3779B2u);
    EXPECT_EQ(HashInt(-1), 0x61C88650u);
    EXPECT_EQ(HashString(""), 0u);
    EXPECT_EQ(HashString("hello"), 0x248BFA47u);
    EXPECT_EQ(HashPointer(reinterpret_cast<void*>(0x1000)), 0x1C1u);
    EXPECT_EQ(HashPointer(reinterpret_cast<void*>(0x103F)), 0x1C1u);

    const char a[] = "name";
    const std::string b = "name";
    EXPECT_TRUE(StringKeyEquals(a, b.c_str()));
    EXPECT_FALSE(StringKeyEquals("name", "names"));
}

TEST(OpenHashMap, GrowsWhenTheCountPassesSixTenths)
{
    OpenHashMap<int32_t, int32_t> map(8);
    EXPECT_EQ(map.Capacity(), 8);
    EXPECT_EQ(map.GrowThreshold(), 4);
    for (int32_t key = 1; key <= 5; ++key)
    {
        map.Insert(key, key * 10);
    }
    EXPECT_EQ(map.Capacity(), 8);
    map.Insert(6, 60);  // the 6th key finds a count of 5 > 4 and doubles first
    EXPECT_EQ(map.Capacity(), 16);
    EXPECT_EQ(map.GrowThreshold(), 9);
    EXPECT_EQ(map.Count(), 6);
    for (int32_t key = 1; key <= 6; ++key)
    {
        ASSERT_NE(map.Find(key), nullptr) << key;
        EXPECT_EQ(map.Find(key)->value, key * 10);
    }

    OpenHashMap<const char*, int> names(128);
    EXPECT_EQ(names.GrowThreshold(), 76);
}

TEST(OpenHashMap, InsertingAnExistingKeyReplacesItsValue)
{
    static std::vector<int32_t> released;
    released.clear();
    OpenHashMap<int32_t, int32_t> map(8,
                                      [](int32_t*, int32_t* value) { released.push_back(*value); });
    map.Insert(7, 70);
    map.Insert(8, 80);
    map.Insert(7, 71);
    EXPECT_EQ(map.Count(), 2);
    EXPECT_EQ(map.Find(7)->value, 71);
    EXPECT_EQ(released, std::vector<int32_t>{70});

    EXPECT_TRUE(map.Remove(8));
    EXPECT_EQ(released, (std::vector<int32_t>{70, 80}));
    EXPECT_FALSE(map.Remove(8));
    EXPECT_EQ(released.size(), 2u);
    EXPECT_EQ(map.Count(), 1);
}

TEST(OpenHashMap, DisplacesEntriesCloserToHome)
{
    IdentityMap map(8);
    map.Insert(2, 0);  // home 2
    map.Insert(1, 0);  // home 1
    map.Insert(9, 0);  // home 1: meets 2 at its home index and takes its place
    EXPECT_EQ(KeysInOrder(map), (std::vector<int32_t>{1, 9, 2}));
    map.Insert(10, 0);  // home 2: travels past 9 and 2 to index 4
    EXPECT_EQ(KeysInOrder(map), (std::vector<int32_t>{1, 9, 2, 10}));
    // Key 17 (home 1) passes 1 and 9, then displaces 2 (distance 1 < 2) at index 3; 2 passes 10
    // (the same distance) and ends at index 5.
    map.Insert(17, 0);
    EXPECT_EQ(KeysInOrder(map), (std::vector<int32_t>{1, 9, 17, 10, 2}));
    for (int32_t key : {1, 2, 9, 10, 17})
    {
        EXPECT_NE(map.Find(key), nullptr) << key;
    }
    EXPECT_EQ(map.Find(25), nullptr);  // home 1, stops once probes pass the entries' distances
}

// FindOrInsert lands where Insert would and hands back the entry that holds the key, also when
// the key took another's place; an existing key keeps its value.
TEST(OpenHashMap, FindOrInsertReturnsTheKeysOwnEntry)
{
    IdentityMap map(8);
    bool inserted = false;
    for (int32_t key : {2, 1, 9, 10})
    {
        auto* entry = map.FindOrInsert(key, key * 10, &inserted);
        EXPECT_TRUE(inserted);
        EXPECT_EQ(entry->key, key);
    }
    // 17 (home 1) displaces 2 at index 3, as Insert does; 2 moves on past 10.
    auto* entry = map.FindOrInsert(17, 170, &inserted);
    EXPECT_TRUE(inserted);
    EXPECT_EQ(entry->key, 17);
    EXPECT_EQ(entry->value, 170);
    EXPECT_EQ(KeysInOrder(map), (std::vector<int32_t>{1, 9, 17, 10, 2}));
    entry = map.FindOrInsert(9, 0, &inserted);
    EXPECT_FALSE(inserted);
    EXPECT_EQ(entry->value, 90);
    EXPECT_EQ(map.Count(), 5);
    ExpectEveryEntryFound(map);

    // Against a model, through growth.
    std::mt19937 rng(99);
    OpenHashMap<int32_t, int32_t> random(8);
    std::map<int32_t, int32_t> model;
    for (int step = 0; step < 5000; ++step)
    {
        const auto key = static_cast<int32_t>(rng() % 2000);
        auto* found = random.FindOrInsert(key, step, &inserted);
        const auto [at, added] = model.emplace(key, step);
        ASSERT_EQ(inserted, added) << key;
        ASSERT_EQ(found->key, key);
        ASSERT_EQ(found->value, at->second);
    }
    EXPECT_EQ(random.Count(), static_cast<int>(model.size()));
    ExpectEveryEntryFound(random);
}

// A run of ids fills neighbouring entries in order; ids a regular stride apart spread over the
// map as well as mixed ones do (no home holds more than a few of them).
TEST(OpenHashMap, RunKeysStayTogetherAndStridesScatter)
{
    OpenHashMap<int32_t, int32_t, RunIntKey> run(1024);
    for (int32_t id = 100032; id < 100096; ++id)
    {
        run.Insert(id, 0);
    }
    // In order, from wherever the block's turn puts its first id.
    std::vector<int32_t> keys = KeysInOrder(run);
    ASSERT_EQ(keys.size(), 64u);
    std::rotate(keys.begin(), std::min_element(keys.begin(), keys.end()), keys.end());
    for (int32_t i = 0; i < 64; ++i)
    {
        EXPECT_EQ(keys[static_cast<size_t>(i)], 100032 + i);
    }

    for (const int32_t stride : {1, 64, 1024, 4096, 65536})
    {
        constexpr int kCapacity = 1 << 14;
        std::vector<int> homes(kCapacity, 0);
        for (int32_t i = 0; i < kCapacity / 2; ++i)
        {
            ++homes[RunIntKey::Hash(100000 + i * stride) & (kCapacity - 1)];
        }
        EXPECT_LE(*std::max_element(homes.begin(), homes.end()), 12) << stride;
    }
}

// Reserve grows once to hold the count, keeping the entries; filling up to it grows no more.
TEST(OpenHashMap, ReserveMakesRoomAtOnce)
{
    IdentityMap map(8);
    map.Insert(3, 30);
    map.Reserve(1000);
    const int capacity = map.Capacity();
    EXPECT_GE(map.GrowThreshold() + 1, 1000);
    EXPECT_EQ(map.Find(3)->value, 30);
    for (int32_t key = 4; key < 1002; ++key)
    {
        map.Insert(key, key);
    }
    EXPECT_EQ(map.Capacity(), capacity);
    map.Reserve(10);  // never shrinks
    EXPECT_EQ(map.Capacity(), capacity);
    ExpectEveryEntryFound(map);
}

TEST(OpenHashMap, RemovalShiftsTheRunBack)
{
    IdentityMap map(8);
    for (int32_t key : {1, 9, 2, 10})
    {
        map.Insert(key, key);
    }
    ASSERT_EQ(KeysInOrder(map), (std::vector<int32_t>{1, 9, 2, 10}));
    EXPECT_TRUE(map.Remove(1));
    // 9 moves home to 1, 2 home to 2, 10 to 3 (one from home); the run ends there.
    EXPECT_EQ(KeysInOrder(map), (std::vector<int32_t>{9, 2, 10}));
    EXPECT_EQ(map.Find(9), &*map.begin());
    for (int32_t key : {9, 2, 10})
    {
        ASSERT_NE(map.Find(key), nullptr) << key;
        EXPECT_EQ(map.Find(key)->value, key);
    }
    EXPECT_EQ(map.Count(), 3);
    // An entry at its home index stops the shift.
    IdentityMap other(8);
    other.Insert(1, 0);
    other.Insert(2, 0);
    EXPECT_TRUE(other.Remove(1));
    EXPECT_EQ(other.Find(2)->key, 2);
    EXPECT_EQ(KeysInOrder(other), std::vector<int32_t>{2});
}

TEST(OpenHashMap, KeyWhoseHashIsZeroIsStillFound)
{
    struct ZeroKey
    {
        static uint32_t Hash(int32_t key) { return key == 5 ? 0x80000000u : 0u; }
        static bool Equals(int32_t a, int32_t b) { return a == b; }
    };
    OpenHashMap<int32_t, int32_t, ZeroKey> map(8);
    map.Insert(5, 50);
    map.Insert(6, 60);
    EXPECT_EQ(map.Count(), 2);
    ASSERT_NE(map.Find(5), nullptr);
    EXPECT_EQ(map.Find(5)->value, 50);
    EXPECT_EQ(map.Find(6)->value, 60);
    EXPECT_TRUE(map.Remove(5));
    EXPECT_EQ(map.Find(5), nullptr);
    EXPECT_EQ(map.Find(6)->value, 60);
}

TEST(OpenHashMap, AgreesWithAnOrderedMapUnderRandomOperations)
{
    std::mt19937 rng(1234);
    OpenHashMap<int32_t, int32_t> map(8);
    std::map<int32_t, int32_t> model;
    for (int step = 0; step < 20000; ++step)
    {
        const auto key = static_cast<int32_t>(rng() % 600) - 300;
        const int op = static_cast<int>(rng() % 3);
        if (op < 2)
        {
            map.Insert(key, step);
            model[key] = step;
        }
        else
        {
            EXPECT_EQ(map.Remove(key), model.erase(key) == 1);
        }
        ASSERT_EQ(map.Count(), static_cast<int>(model.size()));
        ASSERT_LE(map.Count(), map.GrowThreshold() + 1);
    }
    for (const auto& [key, value] : model)
    {
        const auto* entry = map.Find(key);
        ASSERT_NE(entry, nullptr) << key;
        EXPECT_EQ(entry->value, value);
    }
    for (int32_t key = -300; key < 300; ++key)
    {
        EXPECT_EQ(map.Find(key) != nullptr, model.count(key) == 1) << key;
    }
    ExpectEveryEntryFound(map);
}

TEST(OpenHashMap, StringKeysCompareByContent)
{
    OpenHashMap<const char*, int> map(128);
    const std::string names[] = {"x", "image_index", "speed", "direction", ""};
    for (int i = 0; i < 5; ++i)
    {
        map.Insert(names[i].c_str(), i);
    }
    const std::string lookup = "speed";
    ASSERT_NE(map.Find(lookup.c_str()), nullptr);
    EXPECT_EQ(map.Find(lookup.c_str())->value, 2);
    EXPECT_EQ(map.Find("")->value, 4);
    EXPECT_EQ(map.Find("spee"), nullptr);
}

TEST(OpenHashMap, PointerSetsAndRebuilding)
{
    std::vector<int> objects(200);
    OpenHashMap<int*, int*> set(16);
    for (int& object : objects)
    {
        set.Insert(&object, &object);
    }
    EXPECT_EQ(set.Capacity(), 512);  // doubled at counts 10, 20, 39, 77 and 154
    for (int i = 0; i < 150; ++i)
    {
        ASSERT_TRUE(set.Remove(&objects[static_cast<size_t>(i)]));
    }
    set.Rebuild(128);  // an owner shrinking its set
    EXPECT_EQ(set.Capacity(), 128);
    EXPECT_EQ(set.Count(), 50);
    for (int i = 0; i < 200; ++i)
    {
        const bool present = set.Find(&objects[static_cast<size_t>(i)]) != nullptr;
        EXPECT_EQ(present, i >= 150) << i;
    }
}

TEST(OpenHashMap, MovedFromMapStartsAgain)
{
    OpenHashMap<int32_t, int32_t> map(8);
    map.Insert(1, 1);
    OpenHashMap<int32_t, int32_t> moved = std::move(map);
    EXPECT_EQ(moved.Find(1)->value, 1);
    EXPECT_EQ(map.Count(), 0);          // NOLINT(bugprone-use-after-move)
    EXPECT_EQ(map.Find(1), nullptr);    // NOLINT(bugprone-use-after-move)
    EXPECT_EQ(map.begin(), map.end());  // NOLINT(bugprone-use-after-move)
    map.Insert(2, 2);
    EXPECT_EQ(map.Capacity(), 8);
    EXPECT_EQ(map.Find(2)->value, 2);
}

}  // namespace hash_map_test
