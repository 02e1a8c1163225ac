// Lists, stacks, queues and priority queues as storage: growth, spare slots, edges of the index
// operations, queue compaction, priority ties, sort and shuffle.
#include "DSTestSupport.h"
#include "Platform/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

namespace list_storage_test
{

using namespace dstest;

namespace
{

// Only the first count slots are described; spare slots up to the capacity stay out of the
// comparison.
std::vector<std::string> Items(const CDS_List& list)
{
    return Describe(list.items, list.count);
}

void AddNumbers(CDS_List& list, std::initializer_list<double> numbers)
{
    for (double n : numbers)
    {
        const RValue v = Real(n);
        list.Add(&v);
    }
}

// Compares the index as well as all the words: two generators with equal words but different
// positions would give different draws.
bool SameState(const RandomState& a, const RandomState& b)
{
    return a.index == b.index && std::equal(std::begin(a.words), std::end(a.words), b.words);
}

}  // namespace

// Records the capacity each time it changes over 200 appends. The step is sixteen until an eighth
// of the capacity is more: 128 grows by 16 to 144, then 144 by 18 to 162, 162 by 20 to 182 and 182
// by 22 to 204, with the eighth rounded down.
TEST_F(DataStructures, ListAppendsGrowBySixteenThenByAnEighth)
{
    CDS_List list;
    std::vector<int> capacities;
    for (int i = 0; i < 200; ++i)
    {
        const RValue v = Real(i);
        list.Add(&v);
        if (capacities.empty() || capacities.back() != list.capacity)
        {
            capacities.push_back(list.capacity);
        }
    }
    EXPECT_EQ(capacities, (std::vector<int>{16, 32, 48, 64, 80, 96, 112, 128, 144, 162, 182, 204}));
    EXPECT_EQ(list.Size(), 200);
}

TEST_F(DataStructures, ListSetBeyondTheEndShowsWhatTheSpareSlotsHeld)
{
    // Never used storage reads as the number 0.
    CDS_List fresh;
    const RValue seven = Real(7);
    fresh.Set(5, &seven);
    EXPECT_EQ(fresh.Size(), 6);
    // The 22 slots are the six that index 5 needs and sixteen more.
    EXPECT_EQ(fresh.capacity, 22);
    EXPECT_EQ(Items(fresh), (std::vector<std::string>{"0", "0", "0", "0", "0", "7"}));

    // Slots emptied by Clear read as undefined; the out value gets the spare slot, not 7.
    CDS_List cleared;
    AddNumbers(cleared, {1, 2, 3, 4, 5, 6});
    cleared.Clear();
    // Starts as 99 so that an out value left unwritten would show up in the check below.
    RValue previous = Real(99);
    cleared.Set(5, &seven, &previous);
    EXPECT_EQ(Describe(previous), "undefined");
    EXPECT_EQ(Items(cleared), (std::vector<std::string>{"undefined", "undefined", "undefined",
                                                        "undefined", "undefined", "7"}));

    // A slot freed by Delete is the number 0 again.
    cleared.Delete(5);
    EXPECT_EQ(Describe(cleared.items[5]), "0");
    cleared.Set(5, &seven, &previous);
    EXPECT_EQ(Describe(previous), "0");

    // A negative index raises an error and leaves the list as it was; the size check after it
    // confirms that nothing was stored.
    const std::string error = ErrorOf([&] { fresh.Set(-1, &seven); });
    EXPECT_EQ(error, "DS_LIST index is negative (-1)\n");
    EXPECT_EQ(fresh.Size(), 6);
}

TEST_F(DataStructures, ListIndexOperationsIgnorePositionsOutsideTheirRange)
{
    struct Case
    {
        const char* operation;
        int index;
        std::vector<std::string> after;
    };
    // Insert accepts the positions 0 to 3 in a list of three, where 3 means appending. Replace and
    // delete need an existing item, so they stop at 2. The rows sit on both sides of each limit.
    const Case cases[] = {
        {"insert", 0, {"9", "1", "2", "3"}}, {"insert", 3, {"1", "2", "3", "9"}},
        {"insert", 4, {"1", "2", "3"}},      {"insert", -1, {"1", "2", "3"}},
        {"replace", 2, {"1", "2", "9"}},     {"replace", 3, {"1", "2", "3"}},
        {"replace", -1, {"1", "2", "3"}},    {"delete", 0, {"2", "3"}},
        {"delete", 2, {"1", "2"}},           {"delete", 3, {"1", "2", "3"}},
        {"delete", -1, {"1", "2", "3"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.operation << " " << c.index);
        // Each row gets a new list, so an earlier operation cannot shift the positions of a later
        // one.
        CDS_List list;
        AddNumbers(list, {1, 2, 3});
        const RValue nine = Real(9);
        const std::string op = c.operation;
        std::string error = ErrorOf([&] {
            if (op == "insert")
            {
                list.Insert(c.index, &nine);
            }
            else if (op == "replace")
            {
                list.Replace(c.index, &nine);
            }
            else
            {
                list.Delete(c.index);
            }
        });
        // Out of range positions are ignored silently here, unlike the negative index given to
        // Set, which raises an error.
        EXPECT_EQ(error, "");
        EXPECT_EQ(Items(list), c.after);
    }
}

TEST_F(DataStructures, ListFindUsesThePrecision)
{
    CDS_List list;
    AddNumbers(list, {3, 1.4, 1});
    Held one(Real(1));
    EXPECT_EQ(list.FindIndex(one.get()), 2);
    // A negative precision is stored as its absolute value. With 0.5 the search for 1 stops at
    // index 1, because 1.4 differs by 0.4, while 3 at index 0 differs by 2. With the finer
    // precision before, only the exact 1 at index 2 matched.
    DS_SetPrecision(-0.5);
    EXPECT_EQ(DS_Precision, 0.5);
    EXPECT_EQ(list.FindIndex(one.get()), 1) << "1.4 is within 0.5 of 1";
    Held text("3");
    EXPECT_EQ(list.FindIndex(text.get()), 0) << "a text that reads as a number";
    Held missing("x");
    EXPECT_EQ(list.FindIndex(missing.get()), -1);
}

// The text "10" is compared by its numeric value, so it lands between 5 and 12, but it stays a
// text in the sorted list. The second sort starts from the ascending result and must reverse it
// fully.
TEST_F(DataStructures, ListSortOrdersNumbersAndNumericTextsEitherWay)
{
    CDS_List list;
    AddNumbers(list, {5, -2, 12, 0.5});
    Held ten("10");
    list.Add(ten.get());
    list.Sort(true);
    EXPECT_EQ(Items(list), (std::vector<std::string>{"-2", "0.5", "5", "\"10\"", "12"}));
    list.Sort(false);
    EXPECT_EQ(Items(list), (std::vector<std::string>{"12", "\"10\"", "5", "0.5", "-2"}));
}

TEST_F(DataStructures, ListSortOfInconsistentDataKeepsEveryItem)
{
    // Texts that are no numbers compare as greater from either side, NaN equals nothing and the
    // precision makes equality non-transitive: no strict weak order, but every item survives.
    DS_SetPrecision(0.5);
    for (const bool ascending : {true, false})
    {
        SCOPED_TRACE(ascending);
        CDS_List list;
        std::vector<std::string> before;
        Held word("word");
        const RValue nan = Real(std::numeric_limits<double>::quiet_NaN());
        // Of the 600 items 120 are words, 68 are NaN and the other 412 are numbers, mixed so that
        // incomparable neighbours occur throughout the list.
        for (int i = 0; i < 600; ++i)
        {
            if (i % 5 == 0)
            {
                list.Add(word.get());
            }
            else if (i % 7 == 0)
            {
                list.Add(&nan);
            }
            else
            {
                // The values are multiples of 0.3 from 0 to 30. With the precision 0.5, 0 equals
                // 0.3 and 0.3 equals 0.6, but 0 does not equal 0.6, which is the non-transitive
                // case.
                const RValue v = Real((i * 37 % 101) * 0.3);
                list.Add(&v);
            }
        }
        before = Items(list);
        list.Sort(ascending);
        std::vector<std::string> after = Items(list);
        // The resulting order is not defined for such data, so both descriptions are sorted as
        // plain strings and compared; a lost or doubled item would make them differ.
        std::sort(before.begin(), before.end());
        std::sort(after.begin(), after.end());
        EXPECT_EQ(after, before);
    }
}

TEST_F(DataStructures, ListShuffleDrawsEightPairsPerItemInOrder)
{
    // One item: 16 draws and no change.
    Random_SetSeed(77);
    CDS_List one;
    AddNumbers(one, {4});
    one.Shuffle();
    EXPECT_EQ(Items(one), (std::vector<std::string>{"4"}));
    // Taken before the generator is seeded again, because the replay below overwrites the state.
    const RandomState afterShuffle = Random_GetState();
    Random_SetSeed(77);
    // One item times eight pairs times two draws per pair is 16. Replaying them from the same seed
    // must end in the same state, so one draw more or less in Shuffle would fail. Game results
    // that depend on later random numbers rely on this count.
    for (int i = 0; i < 16; ++i)
    {
        Random_Next();
    }
    EXPECT_TRUE(SameState(Random_GetState(), afterShuffle));

    // The same seed gives the same permutation; an empty list draws nothing.
    std::vector<std::string> orders[2];
    // Seeding inside the loop gives both rounds the same starting state; without it the second
    // would continue where the first stopped.
    for (auto& order : orders)
    {
        Random_SetSeed(5);
        CDS_List list;
        AddNumbers(list, {1, 2, 3, 4, 5, 6, 7, 8});
        list.Shuffle();
        order = Items(list);
    }
    EXPECT_EQ(orders[0], orders[1]);
    // The state is whatever the last shuffle left; only its staying unchanged matters.
    const RandomState before = Random_GetState();
    CDS_List empty;
    empty.Shuffle();
    EXPECT_TRUE(SameState(Random_GetState(), before));
}

TEST_F(DataStructures, StackPopsInReverseAndClearFreesItsStorage)
{
    CDS_Stack stack;
    for (double n : {1.0, 2.0, 3.0})
    {
        const RValue v = Real(n);
        stack.Push(&v);
    }
    EXPECT_EQ(Describe(*stack.Top()), "3");
    std::vector<std::string> popped;
    RValue out{};
    // Pop answers false once the stack is empty, which ends the loop; Top then gives null instead
    // of an item.
    while (stack.Pop(&out))
    {
        popped.push_back(Describe(out));
    }
    EXPECT_EQ(popped, (std::vector<std::string>{"3", "2", "1"}));
    EXPECT_EQ(stack.Top(), nullptr);
    // Something is pushed again so that Clear has an item and storage to release. It must drop
    // both, leaving capacity 0 and a null pointer.
    const RValue v = Real(1);
    stack.Push(&v);
    stack.Clear();
    EXPECT_EQ(stack.capacity, 0);
    EXPECT_EQ(stack.items, nullptr);
}

// Follows the reference count of one string. The test holds one reference, Push adds the stack's
// own to make 2, and Pop hands that one to the receiver without changing the count. The receiver
// must free it, which brings the count back to 1.
TEST_F(DataStructures, PoppedStringBelongsToTheReceiverAlone)
{
    CDS_Stack stack;
    Held text("held");
    stack.Push(text.get());
    EXPECT_EQ(text.get()->str->refCount, 2);
    RValue out{};
    ASSERT_TRUE(stack.Pop(&out));
    EXPECT_EQ(text.get()->str->refCount, 2) << "the receiver's and the test's";
    FreeValue(&out);
    EXPECT_EQ(text.get()->str->refCount, 1);
}

// Dequeue moves the head forward and leaves used slots behind it. The remaining items move to the
// front only when the head is above 16 and also above half the tail. With 20 items and 17 taken
// out, the three left move to slots 0 to 2, so the head becomes 0 and the tail 3. The other rows
// each fail one of the two conditions.
TEST_F(DataStructures, QueueCompactsOnlyWhenMostUsedSlotsLieBeforeTheHead)
{
    struct Case
    {
        int enqueued;
        int dequeued;
        int head;
        int tail;
    };
    const Case cases[] = {
        {20, 17, 0, 3},    // head 17 > 16 and > 10
        {40, 17, 17, 40},  // 17 <= 20
        {20, 16, 16, 20},  // 16 is not above 16
        {34, 17, 17, 34},  // 17 is not above 17
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.dequeued << " of " << c.enqueued);
        CDS_Queue queue;
        for (int i = 0; i < c.enqueued; ++i)
        {
            const RValue v = Real(i);
            queue.Enqueue(&v);
        }
        RValue out{};
        for (int i = 0; i < c.dequeued; ++i)
        {
            ASSERT_TRUE(queue.Dequeue(&out));
            // The items are numbered in the order they entered, so the value taken out equals the
            // loop index.
            EXPECT_EQ(out.real, i);
        }
        EXPECT_EQ(queue.head, c.head);
        EXPECT_EQ(queue.tail, c.tail);
        // The oldest item left carries the number of items taken out, and the newest the last
        // number put in, whether or not the items were moved.
        EXPECT_EQ(Describe(*queue.Head()), std::to_string(c.dequeued));
        EXPECT_EQ(Describe(*queue.Tail()), std::to_string(c.enqueued - 1));
        EXPECT_EQ(queue.Size(), c.enqueued - c.dequeued);
    }
}

TEST_F(DataStructures, PriorityTiesGoToTheLowestStoragePosition)
{
    CDS_Priority queue;
    const auto add = [&](double value, double priority) {
        const RValue v = Real(value);
        const RValue p = Real(priority);
        queue.Add(&v, &p);
    };
    // The values 101 and 102 share the highest priority at positions 1 and 2; the lower position
    // wins, so FindMax gives 101.
    add(100, 5);
    add(101, 7);
    add(102, 7);
    EXPECT_EQ(Describe(*queue.FindMax()), "101");
    const RValue first = Real(100);
    // Removing position 0 moves the last pair, 102, into it. The tie with 101 is now won by 102,
    // so deletion can change which of two equal priorities comes first.
    queue.DeleteValue(&first);
    EXPECT_EQ(Describe(queue.values[0]), "102") << "the last pair fills the hole";
    EXPECT_EQ(Describe(*queue.FindMax()), "102");

    CDS_Priority close;
    DS_SetPrecision(0.01);
    // The priorities 2.005 and 1.996 are 0.005 and 0.004 away from 2.0, both within 0.01. All
    // three count as equal, so the first is at once the maximum and the minimum.
    const RValue a = Real(1), pa = Real(2.0), b = Real(2), pb = Real(2.005), c = Real(3),
                 pc = Real(1.996);
    close.Add(&a, &pa);
    close.Add(&b, &pb);
    close.Add(&c, &pc);
    EXPECT_EQ(Describe(*close.FindMax()), "1") << "within the precision: the first wins";
    EXPECT_EQ(Describe(*close.FindMin()), "1");
    const RValue two = Real(2);
    // The lookup goes by value, and the stored priority comes back exactly, not rounded to the
    // precision.
    EXPECT_EQ(Describe(*close.FindPriority(&two)), "2.005");

    CDS_Priority empty;
    RValue out{};
    // Starts as undefined so that the 0 below proves DeleteMax wrote a result for the empty queue.
    SetUndefined(&out);
    empty.DeleteMax(&out);
    EXPECT_EQ(Describe(out), "0");
    EXPECT_EQ(empty.FindMax(), nullptr);
    EXPECT_EQ(empty.FindMin(), nullptr);
}

}  // namespace list_storage_test
