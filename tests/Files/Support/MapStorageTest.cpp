// Maps as storage: key hashes and buckets, the iteration order game logic sees, key equality and
// the key kinds Set refuses.
#include "DSTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace map_storage_test
{

using namespace dstest;

namespace
{

// Collects the keys through ForEachEntry, so the result shows the iteration order itself; it is
// not sorted.
std::vector<std::string> Keys(const CDS_Map& map)
{
    std::vector<std::string> keys;
    map.ForEachEntry([&](const DSMapEntry* entry) { keys.push_back(Describe(entry->key)); });
    return keys;
}

// A number or a text key, by the spelling of the table rows ("\"a\"" is a text).
class Key
{
public:
    // Numbers have to be written as 0.0 and not 0, because a literal 0 would convert equally well
    // to a double and to a null text pointer.
    explicit Key(double number) : held_(Real(number)) {}
    explicit Key(const char* text) : held_(text) {}
    RValue* get() { return held_.get(); }

private:
    // The pointer from get() belongs to this holder, so a Key has to stay alive while the pointer
    // is in use.
    Held held_;
};

}  // namespace

// The bucket of the default table is the low eight bits of the hash: 0x3807EC16 ends in 0x16,
// which is bucket 22. Numeric kinds hash by their value as a number, so int32 2 matches 2 and true
// matches 1. The numbers are fixed because iteration order, which game logic can see, follows from
// them.
TEST_F(DataStructures, KeyHashesAreTheComplementOfTheStandardCrc)
{
    struct Case
    {
        const char* name;
        RValue key;
        uint32_t hash;
        int bucket;
    };
    // These holders are declared before the table and outlive it, since its rows refer to the same
    // texts.
    Held a("a"), b("b"), abc("abc"), empty("");
    RValue undefined{};
    SetUndefined(&undefined);
    const Case cases[] = {
        {"0", Real(0), 0x9ADD2096u, 150},         {"1", Real(1), 0x3807EC16u, 22},
        {"2", Real(2), 0xEC016106u, 6},           {"\"b\"", *b.get(), 0x8E411006u, 6},
        {"\"a\"", *a.get(), 0x174841BCu, 188},    {"\"abc\"", *abc.get(), 0xCADBBE3Du, 61},
        {"\"\"", *empty.get(), 0xFFFFFFFFu, 255}, {"undefined", undefined, 0u, 0},
        {"int32 2", Int32(2), 0xEC016106u, 6},    {"bool 1", Bool(true), 0x3807EC16u, 22},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DS_ValueHash(&c.key), c.hash);
        EXPECT_EQ(static_cast<int>(DS_ValueHash(&c.key) & 255), c.bucket);
    }
    RValue marked = Real(1);
    // The same 1 with a nested map mark must find the same bucket as an unmarked 1.
    marked.kind |= kKindMarkMap;
    EXPECT_EQ(DS_ValueHash(&marked), 0x3807EC16u) << "marks are not part of the kind";
}

// The five keys are added in the order 1, "a", 2, "b", 0. Their buckets are 22, 188, 6, 6 and 150,
// so the walk meets bucket 6 first, with 2 ahead of "b" because it was added earlier, and ends
// with "a" in bucket 188.
TEST_F(DataStructures, MapIteratesBucketByBucketInInsertionOrder)
{
    CDS_Map map;
    Key k1(1.0), ka("a"), k2(2.0), kb("b"), k0(0.0);
    const RValue v = Real(0);
    for (Key* k : {&k1, &ka, &k2, &kb, &k0})
    {
        ASSERT_TRUE(map.Add(k->get(), &v));
    }
    EXPECT_EQ(Keys(map), (std::vector<std::string>{"2", "\"b\"", "1", "0", "\"a\""}));
    EXPECT_EQ(Describe(map.FindFirst()->key), "2");
    EXPECT_EQ(Describe(map.FindLast()->key), "\"a\"");
    EXPECT_EQ(Describe(map.FindNext(k2.get())->key), "\"b\"");
    EXPECT_EQ(Describe(map.FindPrevious(k0.get())->key), "1");
    EXPECT_EQ(map.FindNext(ka.get()), nullptr) << "the last key";
    EXPECT_EQ(map.FindPrevious(k2.get()), nullptr) << "the first key";
    Key absent("zz");
    EXPECT_EQ(map.FindNext(absent.get()), nullptr);
    EXPECT_EQ(map.FindPrevious(absent.get()), nullptr);

    map.Delete(k2.get());
    EXPECT_EQ(Describe(map.FindFirst()->key), "\"b\"");
    // A key added again goes to the end of its chain, so 2 now follows "b" within bucket 6. The
    // other buckets keep their places.
    map.Add(k2.get(), &v);
    EXPECT_EQ(Keys(map), (std::vector<std::string>{"\"b\"", "2", "1", "0", "\"a\""}));
    EXPECT_EQ(map.Size(), 5);

    // One bucket: one chain in insertion order. Below one bucket: the default table.
    CDS_Map chain(1);
    for (Key* k : {&k1, &ka, &k2, &kb, &k0})
    {
        chain.Add(k->get(), &v);
    }
    EXPECT_EQ(Keys(chain), (std::vector<std::string>{"1", "\"a\"", "2", "\"b\"", "0"}));
    EXPECT_EQ(CDS_Map(0).BucketCount(), 256);
    EXPECT_EQ(CDS_Map(-5).BucketCount(), 256);
    CDS_Map odd(3);  // buckets 0 and 2 only
    for (Key* k : {&k1, &ka, &k2, &kb, &k0})
    {
        odd.Add(k->get(), &v);
    }
    // The bucket comes from masking the hash with the count minus one. For 3 the mask is 2, so
    // only 0 and 2 can result: the hash of 1 ends in 0x16 and goes to bucket 2, that of "a" ends
    // in 0xBC and goes to bucket 0. No key is lost by this.
    EXPECT_EQ(odd.Size(), 5);
    EXPECT_NE(odd.Find(ka.get()), nullptr);
}

// Two keys are the same only if their hashes agree and the comparison finds them equal. Values
// that compare equal but differ in their bytes hash differently and therefore live side by side.
TEST_F(DataStructures, MapKeysMatchByHashAndPrecisionComparison)
{
    CDS_Map map;
    const RValue one = Real(1);
    const RValue zero = Real(0.0);
    const RValue negativeZero = Real(-0.0);
    EXPECT_TRUE(map.Add(&zero, &one));
    EXPECT_TRUE(map.Add(&negativeZero, &one)) << "0 and -0 have different bytes";
    const RValue tenth = Real(0.1);
    const RValue nearTenth = Real(0.1 + 1e-12);
    EXPECT_TRUE(map.Add(&tenth, &one));
    EXPECT_TRUE(map.Add(&nearTenth, &one)) << "within the precision but other bytes";

    const RValue five = Real(5);
    const RValue int5 = Int32(5);
    EXPECT_TRUE(map.Add(&five, &one));
    // Add refuses a key that is present and leaves its value alone, so the lookup below still
    // finds 1 and not 0.
    EXPECT_FALSE(map.Add(&int5, &zero)) << "int32 5 is the key 5";
    EXPECT_EQ(Describe(map.Find(&five)->value), "1");
    const RValue two = Real(2);
    RValue previous{};
    // Set overwrites the entry, key included, and hands out the value it replaced.
    map.Set(&int5, &two, &previous);
    EXPECT_EQ(Describe(previous), "1");
    EXPECT_EQ(Describe(map.Find(&five)->key), "int32 5") << "Set stores the key it was given";
    EXPECT_EQ(Describe(map.Find(&five)->value), "2");
    // The keys are 0, -0, 0.1, its near neighbour and 5; neither the refused Add nor the Set made
    // a sixth.
    EXPECT_EQ(map.Size(), 5);

    // Replace: an absent key is added and answers false.
    const RValue six = Real(6);
    EXPECT_FALSE(map.Replace(&six, &one));
    EXPECT_TRUE(map.Replace(&six, &two));
    EXPECT_EQ(Describe(map.Find(&six)->value), "2");
    // Set of a new key hands out the new value.
    const RValue seven = Real(7);
    map.Set(&seven, &one, &previous);
    EXPECT_EQ(Describe(previous), "1");
}

TEST_F(DataStructures, MapSetRefusesKeysThatCannotBeCompared)
{
    struct Case
    {
        uint32_t kind;
        bool refused;
    };
    const Case cases[] = {{kKindVec3, true},     {kKindVec4, true},   {kKindVec44, true},
                          {kKindAccessor, true}, {kKindNull, true},   {kKindIterator, true},
                          {kKindPtr, false},     {kKindInt64, false}, {kKindUndefined, false}};
    // Pointers, int64 and undefined are accepted although they are not plain numbers or texts; the
    // refused kinds must give exactly the message below.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.kind);
        CDS_Map map;
        const RValue key = MakeValue(c.kind, 0);
        const RValue value = Real(3);
        EXPECT_EQ(ErrorOf([&] { map.Set(&key, &value); }),
                  c.refused ? "Illegal key type for ds_map" : "");
    }
    // Add stores such a key; with errors suppressed Set stores it too.
    CDS_Map map;
    const RValue vec3 = MakeValue(kKindVec3, 0x1234);
    const RValue value = Real(3);
    EXPECT_TRUE(map.Add(&vec3, &value));
    g_errorSuppressed = true;
    const RValue vec4 = MakeValue(kKindVec4, 0x5678);
    map.Set(&vec4, &value);
    // The flag is global, so it is switched back at once; left on, it would hide errors from
    // whatever runs next.
    g_errorSuppressed = false;
    EXPECT_EQ(map.Size(), 2);
}

TEST_F(DataStructures, MapCreatedFromPairsKeepsTheFirstOfARepeatedKey)
{
    // A pair holds a key, a number and a text; the number is used when the text is null. The
    // second "status" is dropped, so four pairs make three entries and its value stays 0.
    const DSMapPair pairs[] = {
        {"status", 0, nullptr}, {"id", 4, nullptr}, {"status", 0, "late"}, {"name", 0, "pad"}};
    const int32_t handle = DS_MapCreateFromPairs(pairs);
    CDS_Map* map = DS_MapGet(handle);
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->Size(), 3);
    Key status("status"), name("name");
    EXPECT_EQ(Describe(map->Find(status.get())->value), "0");
    EXPECT_EQ(Describe(map->Find(name.get())->value), "\"pad\"");
    // No pairs still make a map, an empty one, under the next handle. Handles that name no map,
    // negative or too high, give null.
    EXPECT_EQ(DS_MapCreateFromPairs({}), handle + 1);
    EXPECT_EQ(DS_MapGet(handle + 1)->Size(), 0);
    EXPECT_EQ(DS_MapGet(-1), nullptr);
    EXPECT_EQ(DS_MapGet(1000), nullptr);
}

}  // namespace map_storage_test
