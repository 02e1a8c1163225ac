// Lists and maps that own other lists and maps by marked handles: destroying or clearing the
// owner destroys what it marks, each structure once, through cycles, rings and self-marks.
#include "DSTestSupport.h"
#include "Files/Variable/Variable_Instance.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace nested_structures_test
{

using namespace dstest;

namespace
{

int32_t NewList()
{
    return DS_ListCreate();
}

int32_t NewMap()
{
    return DS_MapCreateFromPairs({});
}

// Gives null once the structure is destroyed, which is how the tests below tell that a handle is
// gone.
CDS_List* List(int32_t handle)
{
    return DS_ListTable().Get(handle);
}

CDS_Map* Map(int32_t handle)
{
    return DS_MapTable().Get(handle);
}

// A nested structure is stored as its handle in an ordinary number, with the mark set as an extra
// bit in the kind. Without the mark the same number owns nothing.
RValue Marked(int32_t handle, uint32_t mark)
{
    RValue v = Real(handle);
    v.kind |= mark;
    return v;
}

// Appends a handle marked as a nested list or map to a list.
void ListMarks(int32_t list, int32_t target, uint32_t mark)
{
    const RValue v = Marked(target, mark);
    List(list)->Add(&v);
}

// Adds a key naming a nested list or map to a map.
void MapMarks(int32_t map, const char* key, int32_t target, uint32_t mark)
{
    // This holder ends with the function, so the entry in the map has to keep its own hold on the
    // key's text.
    Held k(key);
    const RValue v = Marked(target, mark);
    Map(map)->Add(k.get(), &v);
}

}  // namespace

// Only the outermost map is destroyed by the test. The inner map goes because of its mark, and the
// list because of the mark in the inner map, so the destruction has to reach two levels down.
TEST_F(DataStructures, DestroyingAMapDestroysTheChainItMarks)
{
    const int32_t outer = NewMap();
    const int32_t inner = NewMap();
    const int32_t list = NewList();
    MapMarks(outer, "child", inner, kKindMarkMap);
    MapMarks(inner, "items", list, kKindMarkList);
    DS_DestroyMapHandle(outer);
    EXPECT_EQ(Map(outer), nullptr);
    EXPECT_EQ(Map(inner), nullptr);
    EXPECT_EQ(List(list), nullptr);
}

TEST_F(DataStructures, ClearingFollowsEveryMarkOnceAndKeepsTheOwner)
{
    // Each row builds its own graph and reports what must disappear. The lambdas capture nothing,
    // which is what lets them convert to a plain function pointer; the handles therefore travel
    // through the parameters.
    struct Case
    {
        const char* name;
        // Builds the structures; returns the owner to clear (a list) and the lists and maps that
        // must be gone afterwards.
        void (*build)(int32_t* owner, std::vector<int32_t>* goneLists,
                      std::vector<int32_t>* goneMaps);
    };
    const Case cases[] = {
        {"a list marking itself",
         [](int32_t* owner, std::vector<int32_t>* lists, std::vector<int32_t>*) {
             *owner = NewList();
             const int32_t l = NewList();
             ListMarks(*owner, l, kKindMarkList);
             // While this list is being destroyed it meets its own handle, which must not start a
             // second destruction.
             ListMarks(l, l, kKindMarkList);
             lists->push_back(l);
         }},
        {"a list and a map marking each other",
         [](int32_t* owner, std::vector<int32_t>* lists, std::vector<int32_t>* maps) {
             *owner = NewList();
             const int32_t l = NewList();
             const int32_t m = NewMap();
             ListMarks(*owner, l, kKindMarkList);
             ListMarks(l, m, kKindMarkMap);
             // Closes the cycle: the map is reached through the list and names that list again
             // while its destruction is still under way.
             MapMarks(m, "back", l, kKindMarkList);
             lists->push_back(l);
             maps->push_back(m);
         }},
        {"a ring of three",
         [](int32_t* owner, std::vector<int32_t>* lists, std::vector<int32_t>*) {
             *owner = NewList();
             const int32_t b = NewList();
             const int32_t c = NewList();
             ListMarks(*owner, b, kKindMarkList);
             ListMarks(b, c, kKindMarkList);
             // The ring leads back to the owner, which is only being cleared. It must survive
             // although an item it reaches marks it for destruction.
             ListMarks(c, *owner, kKindMarkList);
             lists->push_back(b);
             lists->push_back(c);
         }},
        {"the same list marked twice",
         [](int32_t* owner, std::vector<int32_t>* lists, std::vector<int32_t>*) {
             *owner = NewList();
             const int32_t l = NewList();
             ListMarks(*owner, l, kKindMarkList);
             // The first mark destroys the list, so the second finds an empty slot and has to be
             // passed over.
             ListMarks(*owner, l, kKindMarkList);
             lists->push_back(l);
         }},
        {"marks naming no structure",
         [](int32_t* owner, std::vector<int32_t>*, std::vector<int32_t>*) {
             *owner = NewList();
             // The handles 40 and -3 name nothing, one beyond the structures made here and one
             // negative. The third item carries a list mark on a text, so a mark alone does not
             // prove that the value is a handle.
             ListMarks(*owner, 40, kKindMarkList);
             ListMarks(*owner, -3, kKindMarkMap);
             Held word("not a handle");
             RValue v = *word.get();
             v.kind |= kKindMarkList;
             List(*owner)->Add(&v);
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        int32_t owner = -1;
        std::vector<int32_t> lists, maps;
        c.build(&owner, &lists, &maps);
        List(owner)->Clear();
        // The owner keeps its slot and is merely empty; the structures it marked are looked up by
        // handle afterwards.
        ASSERT_NE(List(owner), nullptr);
        EXPECT_EQ(List(owner)->Size(), 0);
        for (int32_t l : lists)
        {
            EXPECT_EQ(List(l), nullptr) << "list " << l;
        }
        for (int32_t m : maps)
        {
            EXPECT_EQ(Map(m), nullptr) << "map " << m;
        }
        // Empties the tables so that the next row starts without leftovers; otherwise a stray
        // structure could answer to a handle that should be gone.
        DS_FreeAll();
    }
}

TEST_F(DataStructures, AMapMarkingItselfIsDestroyedOnceAndClearedWithoutDestroyingItself)
{
    const int32_t map = NewMap();
    MapMarks(map, "self", map, kKindMarkMap);
    // Clearing follows the mark back to the map itself, which has to remain usable and end up
    // empty.
    Map(map)->Clear();
    ASSERT_NE(Map(map), nullptr);
    EXPECT_EQ(Map(map)->Size(), 0);

    // The mark is added again because Clear removed the first one. This time the map itself is
    // destroyed, and its own mark must not destroy it twice.
    MapMarks(map, "self", map, kKindMarkMap);
    DS_DestroyMapHandle(map);
    EXPECT_EQ(Map(map), nullptr);
}

// Only clearing or destroying the owner follows marks. Deleting an entry or overwriting its value
// drops the mark and leaves the nested map alive, so whoever does that has to destroy the nested
// map by its handle.
TEST_F(DataStructures, DeletingOrReplacingAnEntryLeavesWhatItMarked)
{
    const int32_t map = NewMap();
    const int32_t nested = NewMap();
    MapMarks(map, "child", nested, kKindMarkMap);
    Held key("child");
    Map(map)->Delete(key.get());
    EXPECT_NE(Map(nested), nullptr);

    MapMarks(map, "child", nested, kKindMarkMap);
    const RValue plain = Real(0);
    Map(map)->Replace(key.get(), &plain);
    EXPECT_NE(Map(nested), nullptr);

    // The key "child" now holds a plain 0, so the nested map is marked under another key. Clear
    // then takes it, which shows that it was still an ordinary live map until here.
    MapMarks(map, "other", nested, kKindMarkMap);
    Map(map)->Clear();
    EXPECT_EQ(Map(nested), nullptr);
    EXPECT_NE(Map(map), nullptr);
}

TEST_F(DataStructures, CopiesShareNestedStructuresAndTheFirstDestructionTakesThem)
{
    const int32_t source = NewList();
    const int32_t nested = NewList();
    ListMarks(source, nested, kKindMarkList);
    const int32_t copy = NewList();
    // The copy gets the marked handle, not a new nested list, so both lists now claim the same
    // structure.
    List(copy)->CopyFrom(List(source));
    EXPECT_EQ(Describe(List(copy)->items[0]), std::to_string(nested) + " +list");

    DS_DestroyList(source);
    EXPECT_EQ(List(nested), nullptr);
    // The copy still marks the list that went with the source. Its slot is empty, so the mark is
    // ignored and only the copy itself is destroyed.
    DS_DestroyList(copy);
    EXPECT_EQ(List(copy), nullptr);

    // Map copies keep the marks as well, and a reused slot is what a stale mark then names.
    const int32_t map = NewMap();
    // A mark holds nothing but a handle number. Once the slot is filled again, an old mark with
    // that number would name the new structure, so stale marks should not be kept around.
    const int32_t reused = NewList();
    EXPECT_EQ(reused, source) << "the lowest free slot comes back";
    MapMarks(map, "list", reused, kKindMarkList);
    const int32_t mapCopy = NewMap();
    Map(mapCopy)->CopyFrom(Map(map));
    // Whichever of the two maps is cleared first takes the list. The original then clears with a
    // mark whose slot is empty.
    Map(mapCopy)->Clear();
    EXPECT_EQ(List(reused), nullptr);
    Map(map)->Clear();
    EXPECT_NE(Map(map), nullptr);
}

// The list marks the map, but the maps are destroyed first, so the list meets an empty slot when
// its turn comes. A stack and a grid are added so that each kind of table has something to free.
TEST_F(DataStructures, FreeAllDestroysMapsFirstAndListsFindTheirSlotsEmpty)
{
    const int32_t list = NewList();
    const int32_t map = NewMap();
    ListMarks(list, map, kKindMarkMap);
    const int32_t stack = DS_StackTable().Allocate();
    DS_StackTable().slots[stack] = new CDS_Stack();
    DS_GridCreate(2, 2);
    // Points at a live map so that the check for -1 below shows that the reset really happened.
    g_asyncLoadMapId = map;
    int32_t used = 0;
    int32_t usedBefore = 0;
    // The number returned falls to 0 when everything is freed, while the one written through the
    // pointer does not, so it is remembered here for comparison.
    EXPECT_EQ(DS_CountLists(&usedBefore), 1);
    EXPECT_EQ(DS_CountGrids(&used), 1);
    DS_FreeAll();
    EXPECT_EQ(DS_CountLists(&used), 0);
    EXPECT_EQ(used, usedBefore) << "the used count stays";
    EXPECT_EQ(DS_CountMaps(&used), 0);
    EXPECT_EQ(DS_CountStacks(&used), 0);
    EXPECT_EQ(DS_CountGrids(&used), 0);
    EXPECT_EQ(g_asyncLoadMapId, -1);
    EXPECT_EQ(DS_ListCreate(), 0) << "handles start again at the lowest slot";
}

}  // namespace nested_structures_test
