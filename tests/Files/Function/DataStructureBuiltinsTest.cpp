// The ds_* built-ins through the built-in table: registration, handles and their errors, neutral
// results, nesting built-ins, and the checked and release-mode grid cells.
#include "Files/Code/BuiltinFunction.h"
#include "Files/Code/RefDynamicArrayOfRValue.h"
#include "Files/Function/Function_Data_Structures.h"
#include "Files/Support/DSTestSupport.h"
#include "Platform/MemoryManager.h"
#include "Support/BuiltinCall.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace data_structure_builtins_test
{

using namespace dstest;

namespace
{

// Fixture that drives the ds_* functions by name through test::CallBuiltin. Say is for calls that
// must succeed, Raised for calls whose message matters, and Create for making a structure and
// keeping its handle.
class DSBuiltins : public DataStructures
{
protected:
    void SetUp() override
    {
        DataStructures::SetUp();
        // The table is freed before InitDSFunctions fills it, because
        // RegisterEveryFamilyInItsPlace relies on ds_set_precision landing at index 0 and on an
        // exact total.
        FreeBuiltinFunctions();
        InitDSFunctions();
    }
    void TearDown() override
    {
        DataStructures::TearDown();
        FreeBuiltinFunctions();
    }

    // The result of the call as Describe spells it; the call must raise nothing.
    static std::string Say(const char* name, std::vector<RValue> args)
    {
        std::string error;
        RValue result = test::CallBuiltin(name, std::move(args), &error);
        EXPECT_EQ(error, "") << name;
        // Describe spells the kind as well as the number: a real 1 gives "1", a boolean gives
        // "bool 1", and a missing value gives "undefined". The text is taken before FreeValue
        // releases the result it was read from.
        std::string text = Describe(result);
        FreeValue(&result);
        return text;
    }
    // The message the call raises ("" for none).
    static std::string Raised(const char* name, std::vector<RValue> args)
    {
        std::string error;
        // The result is freed unread, so a test that needs both the message and the value has to
        // use CallBuiltin itself, as the map-to-array test does.
        RValue result = test::CallBuiltin(name, std::move(args), &error);
        FreeValue(&result);
        return error;
    }
    // Handles come back as reals; the cast gives an int32 that later calls wrap again with Real or
    // Int32. The default empty args suit the families created without arguments, while grids need
    // a width and a height.
    static int32_t Create(const char* name, std::vector<RValue> args = {})
    {
        std::string error;
        RValue result = test::CallBuiltin(name, std::move(args), &error);
        return static_cast<int32_t>(result.real);
    }
};

// One message serves the six families. It is also what ds_list_add and ds_stack_push raise when
// they get a live handle but no value to store.
const std::string kBadHandle = "Data structure with index does not exist.";

}  // namespace

// Positions are absolute, so a function added or dropped in one family shifts the families after
// it. The starts follow from the sizes: stack 2, queue 2 + 11 = 13, list 13 + 12 = 25, map 25 + 23
// = 48, priority 48 + 32 = 80, grid 80 + 16 = 96.
TEST_F(DSBuiltins, RegisterEveryFamilyInItsPlace)
{
    struct Case
    {
        int index;
        const char* name;
        // -1 marks a function called with a varying number of arguments: ds_stack_push and
        // ds_list_add take several values, and ds_map_keys_to_array works with or without an
        // array.
        int argc;
    };
    // ds_set_precision, ds_exists, 11 stack, 12 queue, 23 list, 32 map (the last four the
    // secure ones), 16 priority, 40 grid.
    const Case cases[] = {
        {0, "ds_set_precision", 1},
        {1, "ds_exists", 2},
        {2, "ds_stack_create", 0},
        {8, "ds_stack_push", -1},
        {13, "ds_queue_create", 0},
        {25, "ds_list_create", 0},
        {31, "ds_list_add", -1},
        {47, "ds_list_set_pre", 3},
        {48, "ds_map_create", 0},
        {65, "ds_map_keys_to_array", -1},
        {75, "ds_map_read", 2},
        {76, "ds_map_secure_save", 2},
        {77, "ds_map_secure_load", 1},
        {78, "ds_map_secure_load_buffer", 1},
        {79, "ds_map_secure_save_buffer", 2},
        {80, "ds_priority_create", 0},
        {96, "ds_grid_create", 2},
        {117, "ds_grid_get", 3},
        {135, "ds_grid_sort", 3},
    };
    // Grid starts at 96 and holds 40 entries, so the table must end at 136. This catches an extra
    // or missing registration after the last index in the table above.
    EXPECT_EQ(GetBuiltinFunctionCount(), 136);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        BuiltinFunctionRecord* record = nullptr;
        BuiltinFunction function = nullptr;
        int argc = 0;
        GetBuiltinRecord(c.index, &record, &function, &argc);
        // Fatal on purpose: GetBuiltinName on the next line needs a record, and a lookup that
        // finds nothing would leave the null set above.
        ASSERT_NE(record, nullptr);
        EXPECT_STREQ(GetBuiltinName(record), c.name);
        EXPECT_EQ(argc, c.argc);
    }
}

// The three lists get 0, 1 and 2. Destroying 1 opens a gap that the next create fills, and the one
// after that goes to the end as 3. The map gets 0 although list 0 is live, since each family
// numbers its own slots.
TEST_F(DSBuiltins, HandlesReuseTheLowestFreeSlotPerFamily)
{
    const int32_t a = Create("ds_list_create");
    const int32_t b = Create("ds_list_create");
    const int32_t c = Create("ds_list_create");
    EXPECT_EQ(Create("ds_map_create"), 0) << "families count apart";
    Say("ds_list_destroy", {Real(b)});
    EXPECT_EQ(Create("ds_list_create"), b);
    EXPECT_EQ(Create("ds_list_create"), c + 1);
    EXPECT_EQ(a, 0);

    // A handle is truncated: 2.9 is list 2.
    Say("ds_list_add", {Real(2.9), Real(5)});
    // List c was created empty and nothing else was added to it, so a size of 1 can come only from
    // the add made through 2.9.
    EXPECT_EQ(Say("ds_list_size", {Real(c)}), "1");
}

TEST_F(DSBuiltins, ExistsNeverRaises)
{
    const int32_t list = Create("ds_list_create");
    const int32_t grid = Create("ds_grid_create", {Real(1), Real(1)});
    struct Case
    {
        double handle;
        double type;
        const char* answer;
    };
    // The type picks the table and the handle the slot: 1 is map, 2 list, 5 grid. The list is live
    // as type 2, but the same number asked for as type 1 finds nothing, since this test makes no
    // map. Negative and far too large handles answer 0 as well; Say checks that no message was
    // raised.
    const Case cases[] = {
        {double(list), 2, "1"}, {double(grid), 5, "1"}, {double(list), 7, "0"},
        {-1, 1, "0"},           {double(list), 1, "0"}, {1000, 2, "0"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.handle << " type " << c.type);
        EXPECT_EQ(Say("ds_exists", {Real(c.handle), Real(c.type)}), c.answer);
    }
    Say("ds_list_destroy", {Real(list)});
    EXPECT_EQ(Say("ds_exists", {Real(list), Real(2)}), "0");
}

// Two kinds of bad handle are told apart. One that was valid and has been destroyed is ignored by
// lists and maps but raises in the other four families; one past the end of the table, 5000,
// raises in all six.
TEST_F(DSBuiltins, OnlyListsAndMapsForgiveDestroyingADestroyedHandle)
{
    struct Case
    {
        const char* create;
        const char* destroy;
        bool raises;
    };
    const Case cases[] = {
        {"ds_list_create", "ds_list_destroy", false},
        {"ds_map_create", "ds_map_destroy", false},
        {"ds_stack_create", "ds_stack_destroy", true},
        {"ds_queue_create", "ds_queue_destroy", true},
        {"ds_priority_create", "ds_priority_destroy", true},
        {"ds_grid_create", "ds_grid_destroy", true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.destroy);
        // A grid cannot be created without its two sizes, so it is the one case that passes
        // arguments.
        const int32_t handle = std::string(c.create) == "ds_grid_create"
                                   ? Create(c.create, {Real(2), Real(2)})
                                   : Create(c.create);
        EXPECT_EQ(Raised(c.destroy, {Real(handle)}), "");
        EXPECT_EQ(Raised(c.destroy, {Real(handle)}), c.raises ? kBadHandle : "");
        EXPECT_EQ(Raised(c.destroy, {Real(5000)}), kBadHandle) << "out of range";
    }
}

// With g_errorSuppressed set, a bad handle yields a fallback value and no message. The fallback is
// not uniform: a list's size falls back to 0, while a map's or a priority queue's falls back to
// undefined.
TEST_F(DSBuiltins, SuppressedErrorsLeaveTheNeutralResults)
{
    struct Case
    {
        const char* name;
        const char* neutral;
    };
    const Case cases[] = {
        {"ds_list_size", "0"},
        {"ds_list_empty", "undefined"},
        {"ds_list_mark_as_list", "-1"},
        {"ds_map_size", "undefined"},
        {"ds_map_add", "0"},
        {"ds_grid_width", "0"},
        {"ds_grid_height", "0"},
        {"ds_grid_get", "undefined"},
        {"ds_priority_size", "undefined"},
        {"ds_priority_delete_min", "0"},
        {"ds_stack_pop", "undefined"},
        {"ds_queue_head", "undefined"},
    };
    g_errorSuppressed = true;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Reset in each round; otherwise the flag left by the previous case would satisfy the
        // check below even if this call raised nothing.
        g_errorPending = false;
        // No structure is created in this test, so 77 is a dead handle in each family. The same
        // four arguments go to every function, whatever number it takes.
        EXPECT_EQ(Say(c.name, {Real(77), Real(0), Real(0), Real(0)}), c.neutral);
        EXPECT_TRUE(g_errorPending) << "the error was raised";
    }
    // The flag is a global that outlives the test body, so it is switched back by hand.
    g_errorSuppressed = false;
}

TEST_F(DSBuiltins, ListBuiltinsSetMarkAndStripNestingMarks)
{
    const int32_t list = Create("ds_list_create");
    const int32_t inner = Create("ds_list_create");
    // The list now holds inner at 0, 1.4 at 1 and 3 at 2. Position 3 is therefore the first one
    // past the end, and position 0 is a plain number until it is marked.
    Say("ds_list_add", {Real(list), Real(inner), Real(1.4), Real(3)});
    EXPECT_EQ(Raised("ds_list_add", {Real(list)}), kBadHandle) << "no value to add";

    EXPECT_EQ(Say("ds_list_mark_as_list", {Real(list), Real(3)}), "-1") << "past the end";
    EXPECT_EQ(Say("ds_list_mark_as_list", {Real(list), Real(0)}), std::to_string(inner));
    EXPECT_EQ(Say("ds_list_is_list", {Real(list), Real(0)}), "bool 1");
    EXPECT_EQ(Say("ds_list_is_map", {Real(list), Real(0)}), "bool 0");
    // A position past the end gives undefined, which a caller can tell apart from the "bool 0" of
    // an existing element that is not a map.
    EXPECT_EQ(Say("ds_list_is_map", {Real(list), Real(9)}), "undefined");
    EXPECT_EQ(Say("ds_list_find_value", {Real(list), Real(0)}), std::to_string(inner))
        << "handed out without the mark";

    const int32_t numbers = Create("ds_list_create");
    Say("ds_list_add", {Real(numbers), Real(3), Real(1.4)});
    EXPECT_EQ(Say("ds_list_find_index", {Real(numbers), Real(1)}), "-1");
    // The sign of the precision does not matter: -0.5 acts as a tolerance of 0.5. Looking for 1,
    // the element 1.4 is 0.4 away and now matches at index 1, while 3 is 2 away and still does
    // not.
    Say("ds_set_precision", {Real(-0.5)});
    EXPECT_EQ(Say("ds_list_find_index", {Real(numbers), Real(1)}), "1");

    DebugLog log;
    // The same mistake is reported in two ways: ds_list_set writes a line to the debug log and
    // raises nothing, while ds_list_set_post raises an error with different wording.
    Say("ds_list_set", {Real(list), Real(-1), Real(8)});
    EXPECT_EQ(log.Text(), "LIST " + std::to_string(list) + " index is negative (-1)\n");
    EXPECT_EQ(Raised("ds_list_set_post", {Real(list), Real(-1), Real(8)}),
              "DS_LIST index is negative (-1)\n");
    // The post form returns the value that was there, 3, and leaves 8 in its place.
    EXPECT_EQ(Say("ds_list_set_post", {Real(list), Real(2), Real(8)}), "3");
    // The pre form returns the value just written. Writing position 5 of a three-element list
    // grows it to positions 0 to 5, hence the size of 6.
    EXPECT_EQ(Say("ds_list_set_pre", {Real(list), Real(5), Real(9)}), "9");
    EXPECT_EQ(Say("ds_list_size", {Real(list)}), "6");

    // The writes above went to positions 2 and 5 and those at -1 were refused, so position 0 still
    // carries its mark. Clearing therefore destroys inner too.
    Say("ds_list_clear", {Real(list)});
    EXPECT_EQ(Say("ds_exists", {Real(inner), Real(2)}), "0") << "the marked list went with it";
}

// The setters treat a growth that cannot be made as a silent no-op: no error, the size still 2 and
// the old elements in place.
TEST_F(DSBuiltins, ListSetsAtPositionsTheListCannotGrowToLeaveItAsItWas)
{
    const int32_t list = Create("ds_list_create");
    Say("ds_list_add", {Real(list), Real(1), Real(2)});
    // Growth past what memory allows fails as a growth the process cannot make would.
    const int64_t ceiling = runner::MemoryManager::GetBytesInUse() + (int64_t{1} << 20);
    // 2147483647 is the largest int32, so the length it needs, position + 1, no longer fits one.
    // The next two lie 16 and 17 below it. One million fits easily as a number, but at eight bytes
    // or more per element it exceeds the 1 MiB of headroom.
    const double positions[] = {2147483647.0, 2147483631.0, 2147483630.0, 1000000.0};
    const char* const names[] = {"ds_list_set", "ds_list_set_post", "ds_list_set_pre"};
    for (const double position : positions)
    {
        for (const char* name : names)
        {
            SCOPED_TRACE(std::string(name) + " at " + std::to_string(position));
            // The ceiling surrounds the tested call alone. It goes back to 0 before the checks, so
            // that the test's own later allocations cannot fail because of it.
            runner::MemoryManager::SetCeiling(ceiling);
            const std::string error = Raised(name, {Real(list), Real(position), Real(7)});
            runner::MemoryManager::SetCeiling(0);
            EXPECT_EQ(error, "");
            EXPECT_EQ(Say("ds_list_size", {Real(list)}), "2");
            EXPECT_EQ(Say("ds_list_find_value", {Real(list), Real(1)}), "2");
        }
    }
    Say("ds_list_set", {Real(list), Real(40), Real(7)});
    EXPECT_EQ(Say("ds_list_size", {Real(list)}), "41") << "a growth that fits still happens";
    EXPECT_EQ(Say("ds_list_find_value", {Real(list), Real(40)}), "7");
}

// The return values follow different rules. ds_map_add answers 1 for a new key, and 0 for an
// existing one whose old value it keeps. ds_map_replace answers 1 when the key existed, and 0 when
// it had to insert it, which is why key 7 exists further down.
TEST_F(DSBuiltins, MapBuiltinsAnswerWhetherTheyAddedOrReplaced)
{
    const int32_t map = Create("ds_map_create");
    const int32_t list = Create("ds_list_create");
    Held key("k");
    EXPECT_EQ(Say("ds_map_find_first", {Real(map)}), "undefined");
    EXPECT_EQ(Say("ds_map_add", {Real(map), *key.get(), Real(1)}), "1");
    EXPECT_EQ(Say("ds_map_add", {Real(map), *key.get(), Real(2)}), "0");
    EXPECT_EQ(Say("ds_map_find_value", {Real(map), *key.get()}), "1");
    EXPECT_EQ(Say("ds_map_replace", {Real(map), *key.get(), Real(3)}), "1");
    EXPECT_EQ(Say("ds_map_replace", {Real(map), Real(7), Real(4)}), "0");
    EXPECT_EQ(Say("ds_map_set_post", {Real(map), Real(8), Real(5)}), "5") << "a new key";
    // For an existing key the post form returns the old value, 5, and stores 6. For a new key, as
    // on the line before, there is no old value and it returns the one just stored.
    EXPECT_EQ(Say("ds_map_set_post", {Real(map), Real(8), Real(6)}), "5");
    EXPECT_EQ(Say("ds_map_set_pre", {Real(map), Real(8), Real(9)}), "9");
    EXPECT_EQ(Say("ds_map_exists", {Real(map), Real(7)}), "1");

    Held nested("nested");
    EXPECT_EQ(Raised("ds_map_add_list", {Real(map), *nested.get(), Int32(list)}),
              "Invalid list index for value")
        << "an int32 is not a plain number";
    // ds_map_replace_list accepts the int32 that ds_map_add_list refused. The answer 0, for a new
    // key, also shows that the refused add left no entry behind.
    EXPECT_EQ(Say("ds_map_replace_list", {Real(map), *nested.get(), Int32(list)}), "0");
    EXPECT_EQ(Say("ds_map_is_list", {Real(map), *nested.get()}), "bool 1");
    EXPECT_EQ(Raised("ds_map_replace_map", {Real(map), *nested.get(), Real(map)}),
              "Unable to use same map for replace");
    EXPECT_EQ(Raised("ds_map_replace_map", {Real(map), *nested.get(), Real(40)}),
              "Invalid map index for value");
    Held self("self");
    // Adding a map to itself is allowed although replacing with itself is refused, so the map now
    // contains its own handle.
    EXPECT_EQ(Say("ds_map_add_map", {Real(map), *self.get(), Real(map)}), "1");
    EXPECT_EQ(Say("ds_map_is_map", {Real(map), *self.get()}), "bool 1");
    EXPECT_EQ(Say("ds_map_is_map", {Real(map), Real(1234)}), "undefined");

    // Destroying walks into the nested structures. The entry under "self" points back at the map
    // being destroyed, so this call also checks that the walk ends.
    Say("ds_map_destroy", {Real(map)});
    EXPECT_EQ(Say("ds_exists", {Real(map), Real(1)}), "0");
    EXPECT_EQ(Say("ds_exists", {Real(list), Real(2)}), "0") << "the nested list went too";
}

TEST_F(DSBuiltins, MapToArrayAppendsToTheGivenArrayInIterationOrder)
{
    const int32_t map = Create("ds_map_create");
    EXPECT_EQ(Say("ds_map_keys_to_array", {Real(map)}), "undefined") << "empty, no array";
    EXPECT_EQ(Raised("ds_map_keys_to_array", {Real(map), Real(3)}), "expected array got number\n");

    // The keys go in as 1, 2, 0 but come out as 2, 1, 0, so the result cannot be mistaken for
    // insertion or ascending order. Values are ten times their keys, which lets the two arrays
    // below be matched up.
    for (double k : {1.0, 2.0, 0.0})
    {
        Say("ds_map_add", {Real(map), Real(k), Real(10 * k)});
    }
    RefDynamicArrayOfRValue* given = CreateArrayObject();
    given->Grow(2);
    RValue array = Array(given);
    std::string error;
    RValue keys = test::CallBuiltin("ds_map_keys_to_array", {Real(map), array}, &error);
    EXPECT_EQ(error, "");
    // Fatal, because keys.arr is meaningful only when the result is an array.
    ASSERT_EQ(GetValueKind(&keys), kKindArray);
    EXPECT_EQ(keys.arr, given) << "the same array, not a copy";
    // Buckets 6 (2), 22 (1), 150 (0), after the two elements it had.
    EXPECT_EQ(test::ArrayOf(keys), (std::vector<double>{0, 0, 2, 1, 0}));
    // Without an array argument a new one is made, so there are no leading zeros: 20, 10, 0 line
    // up with the keys 2, 1, 0.
    RValue values = test::CallBuiltin("ds_map_values_to_array", {Real(map)}, &error);
    EXPECT_EQ(test::ArrayOf(values), (std::vector<double>{20, 10, 0}));
    FreeValue(&keys);
    FreeValue(&values);
    FreeValue(&array);
}

TEST_F(DSBuiltins, StackQueueAndPriorityBuiltins)
{
    const int32_t stack = Create("ds_stack_create");
    Say("ds_stack_push", {Real(stack), Real(1), Real(2), Real(3)});
    EXPECT_EQ(Raised("ds_stack_push", {Real(stack)}), kBadHandle);
    std::vector<std::string> popped;
    // Four pops on three values: the last one meets an empty stack and must give undefined without
    // an error, which Say checks.
    for (int i = 0; i < 4; ++i)
    {
        popped.push_back(Say("ds_stack_pop", {Real(stack)}));
    }
    EXPECT_EQ(popped, (std::vector<std::string>{"3", "2", "1", "undefined"}));

    const int32_t queue = Create("ds_queue_create");
    // The queue differs from the stack here: with no value to add, ds_stack_push raises the
    // bad-handle message and ds_queue_enqueue does nothing.
    EXPECT_EQ(Raised("ds_queue_enqueue", {Real(queue)}), "") << "nothing to add, no error";
    Say("ds_queue_enqueue", {Real(queue), Real(1), Real(2), Real(3)});
    EXPECT_EQ(Say("ds_queue_head", {Real(queue)}), "1");
    EXPECT_EQ(Say("ds_queue_tail", {Real(queue)}), "3");
    EXPECT_EQ(Say("ds_queue_dequeue", {Real(queue)}), "1");
    EXPECT_EQ(Say("ds_queue_size", {Real(queue)}), "2");

    const int32_t priority = Create("ds_priority_create");
    // On an empty priority queue deleting gives the number 0 but finding gives undefined.
    EXPECT_EQ(Say("ds_priority_delete_min", {Real(priority)}), "0");
    EXPECT_EQ(Say("ds_priority_find_min", {Real(priority)}), "undefined");
    Say("ds_priority_add", {Real(priority), Real(10), Real(2)});
    Say("ds_priority_add", {Real(priority), Real(20), Real(2)});
    Say("ds_priority_add", {Real(priority), Real(30), Real(1)});
    // 10 and 20 share priority 2, and the one added first is returned. Raising 20 to priority 9
    // afterwards makes it the clear maximum, so ds_priority_delete_max takes it and leaves 10
    // alone.
    EXPECT_EQ(Say("ds_priority_find_max", {Real(priority)}), "10");
    EXPECT_EQ(Say("ds_priority_delete_min", {Real(priority)}), "30");
    Say("ds_priority_change_priority", {Real(priority), Real(20), Real(9)});
    EXPECT_EQ(Say("ds_priority_find_priority", {Real(priority), Real(20)}), "9");
    EXPECT_EQ(Say("ds_priority_delete_max", {Real(priority)}), "20");
    EXPECT_EQ(Say("ds_priority_size", {Real(priority)}), "1");
}

TEST_F(DSBuiltins, GridCellsAreCheckedUntilReleaseModeBindsTheSilentForms)
{
    const int32_t grid = Create("ds_grid_create", {Real(3), Real(2)});
    EXPECT_EQ(Say("ds_grid_width", {Real(grid)}), "3");
    EXPECT_EQ(Say("ds_grid_height", {Real(grid)}), "2");
    const std::string g = std::to_string(grid);
    {
        DebugLog log;
        // In a 3 by 2 grid x runs from 0 to 2 and y from 0 to 1. The three calls miss by x too
        // large, y negative and y too large. Each writes one log line without raising an error,
        // which is why Say accepts them.
        Say("ds_grid_set", {Real(grid), Real(3), Real(0), Real(1)});
        EXPECT_EQ(Say("ds_grid_get", {Real(grid), Real(0), Real(-1)}), "undefined");
        EXPECT_EQ(Say("ds_grid_set_pre", {Real(grid), Real(0), Real(9), Real(1)}), "undefined");
        EXPECT_EQ(log.Text(),
                  "Grid " + g + ", index out of bounds writing [3,0] - size is [3,2]\n" + "Grid " +
                      g + ", index out of bounds reading [0,-1] - size is " + "[3,2]\nGrid " + g +
                      ", index out of bounds writing [0,9] - size is [3,2]\n");
    }
    Say("ds_grid_set", {Real(grid), Real(1), Real(1), Real(5)});
    EXPECT_EQ(Say("ds_grid_set_post", {Real(grid), Real(1), Real(1), Real(7)}), "5");
    EXPECT_EQ(Say("ds_grid_get", {Real(grid), Real(1), Real(1)}), "7");
    EXPECT_EQ(Say("ds_grid_set_pre", {Real(grid), Real(1), Real(1), Real(8)}), "8");

    const int32_t square = Create("ds_grid_create", {Real(3), Real(3)});
    // The corners come in any order and may lie outside. From (5,5) and (-2,1) the region becomes
    // x 0 to 2 and y 1 to 2, six cells of 4, hence the sum of 24. Row 0 stays 0, so 1 is found
    // nowhere (-1) and 4 is first met at y 1.
    Say("ds_grid_set_region", {Real(square), Real(5), Real(5), Real(-2), Real(1), Real(4)});
    EXPECT_EQ(Say("ds_grid_get_sum", {Real(square), Real(0), Real(0), Real(2), Real(2)}), "24");
    EXPECT_EQ(Say("ds_grid_value_x", {Real(square), Real(0), Real(0), Real(2), Real(2), Real(1)}),
              "-1");
    EXPECT_EQ(
        Say("ds_grid_value_exists", {Real(square), Real(0), Real(0), Real(2), Real(2), Real(1)}),
        "0");
    EXPECT_EQ(Say("ds_grid_value_y", {Real(square), Real(0), Real(0), Real(2), Real(2), Real(4)}),
              "1");

    // From here the names ds_grid_set and ds_grid_get reach forms that report nothing: a dead
    // handle raises no error and a bad cell writes no log line. Valid cells still work, and the 8
    // stored in checked mode is read back.
    DS_SelectGridAccess(false);
    {
        DebugLog log;
        EXPECT_EQ(Raised("ds_grid_set", {Real(grid + 50), Real(0), Real(0), Real(1)}), "");
        Say("ds_grid_set", {Real(grid), Real(3), Real(0), Real(1)});
        EXPECT_EQ(Say("ds_grid_get", {Real(grid), Real(-1), Real(0)}), "undefined");
        EXPECT_EQ(Say("ds_grid_get", {Real(grid), Real(1), Real(1)}), "8");
        EXPECT_EQ(log.Text(), "");
    }
    // The choice is not tied to the grid or the fixture, so the checked forms are bound again
    // here; the last line proves that a dead handle raises once more.
    DS_SelectGridAccess(true);
    EXPECT_EQ(Raised("ds_grid_get", {Real(grid + 50), Real(0), Real(0)}), kBadHandle);
}

}  // namespace data_structure_builtins_test
