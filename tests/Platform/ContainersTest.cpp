/*
 * Pins down how the small containers behave at their edges: bucket order and duplicate keys in the
 * hash, which entries the arrays free or keep when their length changes, when capacities grow, and
 * how pool nodes are reused. Most payloads are locals of the test, and many checks compare
 * addresses rather than values, so a container that copied or mixed up entries would fail. Tracked
 * counts live objects to show who owns an element, and Walk turns a hash into a list in its
 * iteration order. CheckNodePool works on a shared pool, so it gives back what it takes.
 */
#include "Platform/DebugTextBuffer.h"
#include "Platform/Hash.h"
#include "Platform/NodePool.h"
#include "Platform/cARRAY.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace containers_test
{

using namespace runner;

namespace
{

struct Tracked
{
    // Static, so it outlives each test and has to be reset before the first allocation. Handle
    // Tracked by pointer: an implicit copy would not raise the count, yet its destructor would
    // lower it.
    static inline int alive = 0;
    int id = 0;
    explicit Tracked(int i) : id(i) { ++alive; }
    ~Tracked() { --alive; }
};

// Reads through each stored pointer, so a hash passed here must hold no null values. The order is
// that of ForEach: buckets ascending, and within a bucket the latest insert first.
std::vector<std::pair<int, int>> Walk(const Hash<int>& hash)
{
    std::vector<std::pair<int, int>> nodes;
    hash.ForEach([&](int key, int* value) { nodes.emplace_back(key, *value); });
    return nodes;
}

}  // namespace

// ------------------------------------------------------------------------------------------------
// Hash
// ------------------------------------------------------------------------------------------------

TEST(Hash, KeysShareABucketByTheirLowBits)
{
    int values[] = {10, 20, 30, 40};
    Hash<int> hash(512);
    hash.Insert(1, &values[0]);
    hash.Insert(513, &values[1]);  // bucket 1 too, goes in front
    hash.Insert(2, &values[2]);
    hash.Insert(-511, &values[3]);  // -511 & 511 = 1
    EXPECT_EQ(hash.Count(), 4);
    EXPECT_EQ(hash.Find(1), &values[0]);
    EXPECT_EQ(hash.Find(513), &values[1]);
    EXPECT_EQ(hash.Find(-511), &values[3]);
    // 1025 & 511 is also 1, so this search runs through a bucket of three nodes and must compare
    // whole keys, not just the bucket index.
    EXPECT_EQ(hash.Find(1025), nullptr);
    EXPECT_EQ(Walk(hash),
              (std::vector<std::pair<int, int>>{{-511, 40}, {513, 20}, {1, 10}, {2, 30}}));
}

TEST(Hash, DeleteKeepsTheRestOfTheBucketLinked)
{
    int values[] = {1, 2, 3, 4};
    // With four buckets the index is key & 3, which is 0 for every multiple of 4, so all the keys
    // of this test form one chain.
    Hash<int> hash(4);
    for (int i = 0; i < 4; ++i)
    {
        hash.Insert(i * 4, &values[i]);  // all in bucket 0: order 12, 8, 4, 0
    }
    EXPECT_TRUE(hash.Delete(8));   // middle
    EXPECT_TRUE(hash.Delete(12));  // first
    EXPECT_TRUE(hash.Delete(0));   // last
    EXPECT_FALSE(hash.Delete(0));
    EXPECT_EQ(hash.Count(), 1);
    EXPECT_EQ(Walk(hash), (std::vector<std::pair<int, int>>{{4, 2}}));
    // The chain has lost both its ends by now. Inserting in front again shows that the bucket's
    // head was left pointing at the surviving node, key 4.
    hash.Insert(16, &values[0]);
    hash.Insert(20, &values[3]);
    EXPECT_EQ(Walk(hash), (std::vector<std::pair<int, int>>{{20, 4}, {16, 1}, {4, 2}}));
    // The values are locals, so Clear must drop the nodes without freeing what they point to.
    hash.Clear();
    EXPECT_EQ(hash.Count(), 0);
    EXPECT_EQ(hash.Find(4), nullptr);
}

TEST(Hash, AHiddenDuplicateReappearsAfterDelete)
{
    int first = 1;
    int second = 2;
    Hash<int> hash(8);
    hash.Insert(3, &first);
    // Insert does not look for an equal key. The new node goes in front, so Find meets it first,
    // and Delete unlinks just that one.
    hash.Insert(3, &second);
    EXPECT_EQ(hash.Find(3), &second);
    EXPECT_TRUE(hash.Delete(3));
    EXPECT_EQ(hash.Find(3), &first);
}

// ------------------------------------------------------------------------------------------------
// cARRAY_CLASS, cARRAY_MEMORY, cARRAY_STRUCTURE
// ------------------------------------------------------------------------------------------------

TEST(cARRAY, ClassArrayFreesItsElementsOnlyAtLengthZero)
{
    Tracked::alive = 0;
    {
        cARRAY_CLASS<Tracked> array;
        array.SetLength(4);
        for (int i = 0; i < 4; ++i)
        {
            EXPECT_EQ(array[i], nullptr);
            array[i] = new Tracked(i);
        }
        EXPECT_EQ(Tracked::alive, 4);

        // Shrinking drops entries without freeing them.
        Tracked* dropped = array[3];
        array.SetLength(3);
        EXPECT_EQ(Tracked::alive, 4);
        EXPECT_EQ(array.Get(3), nullptr);
        // After the shrink this pointer is the sole way to reach the object, so the test deletes
        // it. That leaves three alive, and the check for zero below depends on it.
        delete dropped;

        // Growing again gives null entries, not the dropped pointer.
        array.SetLength(5);
        // A stale pointer in this entry would be deleted a second time when the length goes to 0.
        EXPECT_EQ(array[3], nullptr);
        EXPECT_EQ(array[4], nullptr);
        EXPECT_EQ(array[2]->id, 2);

        // Entries 3 and 4 are still null here, so freeing the elements has to cope with empty
        // entries.
        array.SetLength(0);
        EXPECT_EQ(Tracked::alive, 0);
        EXPECT_EQ(array.GetLength(), 0);
        EXPECT_EQ(array.Elements(), nullptr);

        // An emptied array can be used again. This element is left in place for the destructor to
        // free.
        array.SetLength(1);
        array[0] = new Tracked(9);
    }
    EXPECT_EQ(Tracked::alive, 0);  // the destructor sets the length to 0
}

TEST(cARRAY, GrowableClassArrayFillsHolesBeforeAppending)
{
    // Room for two entries and a growth step of three, with the length still 0: capacity and
    // length are separate here.
    cARRAY_CLASS<char> names(2, 3);
    EXPECT_EQ(names.GetCapacity(), 2);
    EXPECT_EQ(names.GetLength(), 0);
    auto text = [](const char* s) {
        // The blocks come from the engine's allocator because they are released through
        // MemoryManager::Free, as below, and the extra byte holds the terminator.
        auto* block = static_cast<char*>(RUNNER_ALLOC_CLEAR(std::strlen(s) + 1));
        std::strcpy(block, s);
        return block;
    };
    EXPECT_EQ(names.Add(text("a")), 0);
    EXPECT_EQ(names.Add(text("b")), 1);
    EXPECT_EQ(names.GetCapacity(), 2);
    EXPECT_EQ(names.Add(text("c")), 2);  // full: grows by the step
    EXPECT_EQ(names.GetCapacity(), 5);
    EXPECT_EQ(names.GetLength(), 3);

    // Add treats a null entry as free and overwrites it, so the old block must be released first
    // or it would leak.
    MemoryManager::Free(names[1]);
    names[1] = nullptr;
    EXPECT_EQ(names.Add(text("d")), 1);  // the hole below the length is used first
    EXPECT_EQ(names.GetLength(), 3);
    EXPECT_STREQ(names.Get(1), "d");
    // No hole is left, so this one is appended at index 3, within the capacity of 5.
    EXPECT_EQ(names.Add(text("e")), 3);
    EXPECT_EQ(names.GetLength(), 4);
    EXPECT_STREQ(names.Get(3), "e");
}

TEST(cARRAY, MemoryArrayResizesAndFreesItsBlocks)
{
    cARRAY_MEMORY<char> array;
    array.SetLength(2);
    array[0] = static_cast<char*>(RUNNER_ALLOC_CLEAR(8));
    std::strcpy(array[0], "room0");
    array.SetLength(2);  // same length: reallocated, contents kept
    EXPECT_STREQ(array.Get(0), "room0");
    EXPECT_EQ(array.Get(1), nullptr);
    array.SetLength(4);
    EXPECT_STREQ(array.Get(0), "room0");
    EXPECT_EQ(array.Get(3), nullptr);
    array.SetLength(0);
    EXPECT_EQ(array.GetLength(), 0);
    EXPECT_EQ(array.Elements(), nullptr);
}

TEST(cARRAY, StructureArrayKeepsValuesAndZeroesNewOnes)
{
    cARRAY_STRUCTURE<int32_t> array;
    array.SetLength(2);
    array[0] = 7;
    array[1] = -1;
    array.SetLength(4);
    EXPECT_EQ(array[0], 7);
    EXPECT_EQ(array[1], -1);
    EXPECT_EQ(array[2], 0);
    EXPECT_EQ(array[3], 0);
    // Shrinking keeps the front of the array: the value at index 0 survives.
    array.SetLength(1);
    EXPECT_EQ(array.GetLength(), 1);
    EXPECT_EQ(array[0], 7);
    array.SetLength(0);
    EXPECT_EQ(array.Elements(), nullptr);
}

// ------------------------------------------------------------------------------------------------
// PtrArray
// ------------------------------------------------------------------------------------------------

TEST(PtrArray, AddUniqueReturnsTheExistingIndex)
{
    // All ten ints are equal, so a search that compared the objects instead of their addresses
    // would return index 0 for each.
    int objects[10] = {};
    PtrArray list;
    EXPECT_EQ(list.AddUnique(&objects[0]), 0);
    EXPECT_EQ(list.AddUnique(&objects[1]), 1);
    EXPECT_EQ(list.AddUnique(&objects[0]), 0);
    EXPECT_EQ(list.Count(), 2);
    for (int i = 2; i < 10; ++i)
    {
        EXPECT_EQ(list.AddUnique(&objects[i]), i);
    }
    EXPECT_EQ(list.Count(), 10);
    EXPECT_EQ(list.Capacity(), 16);
    EXPECT_EQ(list[9], &objects[9]);
    EXPECT_EQ(list.AddUnique(&objects[5]), 5);
    EXPECT_EQ(list.Count(), 10);

    PtrArray sized(2);
    sized.AddUnique(&objects[0]);
    sized.AddUnique(&objects[1]);
    // Filling the last entry does not grow the list; the next call does, even if it adds nothing.
    EXPECT_EQ(sized.Capacity(), 2);
    sized.AddUnique(&objects[1]);  // full: doubles before it searches
    EXPECT_EQ(sized.Capacity(), 4);
    EXPECT_EQ(sized.Count(), 2);
}

// ------------------------------------------------------------------------------------------------
// Debug text buffer and profiler scope
// ------------------------------------------------------------------------------------------------

TEST(DebugTextBuffer, GrowsByHalfAgain)
{
    DebugTextBuffer buffer;
    // Grow makes room but adds no text, so the length stays 0 through these three calls.
    buffer.Grow(10);  // no capacity: the request * 3 / 2
    EXPECT_EQ(buffer.Capacity(), 15u);
    buffer.Grow(4);  // 15 * 3 / 2 is enough
    // Integer division drops the half: 45 / 2 = 22.
    EXPECT_EQ(buffer.Capacity(), 22u);
    buffer.Grow(100);  // 22 * 3 / 2 = 33 < 0 + 100: (length + r) * 3 / 2
    EXPECT_EQ(buffer.Capacity(), 150u);

    DebugTextBuffer text;
    std::string expected;
    for (int i = 0; i < 50; ++i)
    {
        const std::string piece = "line " + std::to_string(i) + "\n";
        text.Append(piece);
        expected += piece;
        // Strictly greater, because the terminator needs a byte beyond the text.
        ASSERT_GT(text.Capacity(), text.Length());
    }
    EXPECT_EQ(std::string(text.Text()), expected);
    EXPECT_EQ(text.Length(), expected.size());
    // A buffer that was never written to still gives a readable empty string, not null.
    EXPECT_STREQ(DebugTextBuffer{}.Text(), "");
}

// ------------------------------------------------------------------------------------------------
// Node pool
// ------------------------------------------------------------------------------------------------

// Nodes taken across several slabs never overlap, are aligned as asked (for any field unless a
// smaller alignment is asked), and a node given back is the next one taken, the last given first.
template <size_t kSize, size_t kAlign>
void CheckNodePool()
{
    SCOPED_TRACE(kAlign);
    auto& pool = runner::NodePool<kSize, kAlign>::Shared();
    std::vector<unsigned char*> nodes;
    for (int i = 0; i < 2000; ++i)
    {
        auto* node = static_cast<unsigned char*>(pool.Take());
        ASSERT_EQ(reinterpret_cast<uintptr_t>(node) % kAlign, 0u);
        // Fills the whole node with the low byte of its index. The bytes are read back after all
        // nodes are written, so a node overlapping a later one shows the wrong value.
        std::memset(node, i & 0xFF, kSize);
        nodes.push_back(node);
    }
    // The fill repeats every 256 nodes, so nodes 0 and 256 would look alike even at one address;
    // the set of addresses rules that out.
    EXPECT_EQ(std::set<unsigned char*>(nodes.begin(), nodes.end()).size(), nodes.size());
    for (size_t i = 0; i < nodes.size(); ++i)
    {
        for (size_t b = 0; b < kSize; ++b)
        {
            ASSERT_EQ(nodes[i][b], static_cast<unsigned char>(i & 0xFF)) << "node " << i;
        }
    }
#ifndef RUNNER_SANITIZE
    // (A sanitizer build gives every node a block of its own.)
    pool.Give(nodes[10]);
    pool.Give(nodes[1500]);
    EXPECT_EQ(pool.Take(), nodes[1500]);
    EXPECT_EQ(pool.Take(), nodes[10]);
#endif
    // The two nodes given above were taken again, so each pointer is given back exactly once.
    for (unsigned char* node : nodes)
    {
        pool.Give(node);
    }
}

TEST(NodePool, NodesAreWholeApartAndTakenAgainLastGivenFirst)
{
    // Where max_align_t needs 16 bytes, neighbouring 40-byte nodes must start at least 48 apart;
    // pointer alignment of 8 lets them sit 40 apart.
    CheckNodePool<40, alignof(std::max_align_t)>();
    CheckNodePool<40, alignof(void*)>();
}

}  // namespace containers_test
