// The entries other modules and native extensions call: map and list adders, locked or not,
// and what they answer for bad handles.
#include "DSTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

namespace handle_entries_test
{

using namespace dstest;

namespace
{

std::string ValueOf(int32_t map, const char* key)
{
    Held k(key);
    const DSMapEntry* entry = DS_MapGet(map)->Find(k.get());
    return entry != nullptr ? Describe(entry->value) : "<none>";
}

}  // namespace

TEST_F(DataStructures, MapAddersAnswerFalseForBadMapsAndKeepTheFirstValue)
{
    const int32_t map = DS_MapCreateFromPairs({});
    EXPECT_TRUE(DS_MapAddStringLocked(map, "name", "pad"));
    // The locked adder reports whether it added something, so a repeated key answers false and the
    // first value stays.
    EXPECT_FALSE(DS_MapAddStringLocked(map, "name", "other")) << "the key was there";
    EXPECT_TRUE(DS_MapAddRealLocked(map, "speed", 2.5));
    EXPECT_TRUE(DS_MapAddInt64Locked(map, "big", int64_t{1} << 40));
    // The unlocked adder's answer means only that the map and key were usable. The speed stays
    // 2.5, as checked below.
    EXPECT_TRUE(DS_MapAddReal(map, "speed", 9)) << "true even when nothing was added";
    EXPECT_TRUE(DS_MapAddBool(map, "on", true));
    EXPECT_EQ(ValueOf(map, "name"), "\"pad\"");
    EXPECT_EQ(ValueOf(map, "speed"), "2.5");
    EXPECT_EQ(ValueOf(map, "big"), "int64 1099511627776");
    EXPECT_EQ(ValueOf(map, "on"), "bool 1");

    // A negative handle, the one just after the newest map and one far beyond it all answer false;
    // unlike the list and map entries in the next test, these adders do not raise.
    for (const int32_t bad : {-1, map + 1, 5000})
    {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(DS_MapAddStringLocked(bad, "k", "v"));
        EXPECT_FALSE(DS_MapAddRealLocked(bad, "k", 1));
        EXPECT_FALSE(DS_MapAddInt64Locked(bad, "k", 1));
        EXPECT_FALSE(DS_MapAddReal(bad, "k", 1));
        EXPECT_FALSE(DS_MapAddBool(bad, "k", false));
    }
    // A null key is refused even though the map exists.
    EXPECT_FALSE(DS_MapAddReal(map, nullptr, 1));
    DS_MapTable().Destroy(map);
    EXPECT_FALSE(DS_MapAddRealLocked(map, "k", 1)) << "a destroyed map";
}

TEST_F(DataStructures, LockedListAndMapEntriesNestAndRaiseForBadHandles)
{
    const int32_t list = DS_ListCreate();
    const int32_t map = DS_MapCreateFromPairs({});
    // The list stores the map's handle as a real with a mark on it. The mark tells a nested map
    // from an ordinary number and lets clearing the list destroy the map.
    DS_ListAddMapLocked(list, map);
    DS_ListAddInt64(list, -9);
    EXPECT_EQ(Describe(DS_ListTable().Get(list)->items[0]), std::to_string(map) + " +map");
    EXPECT_EQ(Describe(DS_ListTable().Get(list)->items[1]), "int64 -9");

    const int32_t owner = DS_MapCreateFromPairs({});
    // This completes the chain of owner, list and map that the clear at the end has to follow.
    DS_MapAddListLocked(owner, "list", list);
    EXPECT_EQ(ValueOf(owner, "list"), std::to_string(list) + " +list");
    // The owner exists but list 777 does not, and that has a message of its own, different from
    // the one for a missing container.
    EXPECT_EQ(ErrorOf([&] { DS_MapAddListLocked(owner, "x", 777); }),
              "Invalid list index for value");

    const std::string bad = "Data structure with index does not exist.";
    EXPECT_EQ(ErrorOf([] { DS_MapAddListLocked(900, "x", 0); }), bad);
    EXPECT_EQ(ErrorOf([] { DS_ListAddMapLocked(900, 0); }), bad);
    EXPECT_EQ(ErrorOf([] { DS_ListAddInt64(900, 0); }), bad);
    EXPECT_EQ(ErrorOf([] { DS_ListClearLocked(900); }), bad);
    EXPECT_EQ(ErrorOf([] { DS_MapClearLocked(900); }), bad);
    EXPECT_EQ(DS_ListGetChecked(list), DS_ListTable().Get(list));
    EXPECT_EQ(ErrorOf([] { DS_ListGetChecked(900); }), bad);

    // Clearing the owner destroys the list, and the list's clear the map it marked.
    DS_MapClearLocked(owner);
    EXPECT_EQ(DS_ListTable().Get(list), nullptr);
    EXPECT_EQ(DS_MapTable().Get(map), nullptr);
}

TEST_F(DataStructures, MapsFilledFromAnotherThreadUnderTheLockAreWhole)
{
    // A worker fills maps with the locked adders while the main thread reads them under the lock,
    // as networking does with its event maps.
    const int32_t map = DS_MapCreateFromPairs({});
    std::thread worker([map] {
        for (int i = 0; i < 2000; ++i)
        {
            // The temporary key text lives until the end of this statement, so the pointer is good
            // for the whole call.
            DS_MapAddRealLocked(map, ("k" + std::to_string(i)).c_str(), i);
        }
    });
    int largest = 0;
    for (int i = 0; i < 2000; ++i)
    {
        // The lock is taken anew in each round, so the worker gets its turn between reads. Held
        // around the whole loop, it would keep the two threads from interleaving.
        DsMutexGuard lock;
        largest = std::max(largest, DS_MapTable().Get(map)->Size());
    }
    // Joining comes before the read below, which takes no lock. A thread that is still joinable
    // when destroyed would also end the program.
    worker.join();
    // All 2,000 keys differ, so a smaller size would mean a lost entry.
    EXPECT_EQ(DS_MapGet(map)->Size(), 2000);
    EXPECT_LE(largest, 2000);
}

}  // namespace handle_entries_test
