// The inventory row through the running game: inven_item_add's stacking within 0..999, a new
// slot in the first free one (a weapon at slot 0, moving the selection on), a full row handing
// the selected item to a sack thrown along the hand's aim (or, without a player, keeping what it
// holds), removals, the pickup feedback, names that name no item; the lookups; and the row saved
// to a save slot file and read back, where only rooms' and items' names are taken.
#include "game/items/ItemStage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace inventory_test
{

using namespace game;
using frameworktest::CallAs;
using gametest::Frame;
using gametest::GameResult;
using gametest::GameRun;
using gametest::When;
using itemtest::Row;
using itemtest::SetRow;

// Compared with the sound number of entries in the run's list of played sounds; one match anywhere
// in the run is enough.
constexpr double kPickupSound = 65;
// The player stands away from the caller at (100, 200), so a sack's start position shows whether
// it left from the player or from the object that made the call.
constexpr double kPlayerX = 700;
constexpr double kPlayerY = 600;

using Slots = std::vector<std::string>;

// One call of inven_item_add on a prepared row: the row and selection before it, its two
// arguments, and what must be found right after it returns.
struct AddCase
{
    const char* what;
    // Picks the pass in which the case runs, as the cases without a player run together before one
    // is made.
    bool player;
    Slots before;
    double index;
    const char* name;
    double count;
    Slots after;
    // A new weapon raises the selection by one, but not past the last slot: 1 becomes 2 and 3
    // stays 3 in a row of four. Other additions and removals leave it alone.
    double indexAfter;
    // Holds only the part that differs between cases; the speed, angle and start position are
    // appended when the texts are compared.
    const char* sack;  // "name count" of the sack thrown, or nullptr
    // True expects exactly one burst and one audio trace from the call, false expects none of
    // either. A pickup that changes no count, such as 5 more on 999, still expects both.
    bool feedback;
};

// The calls run one after another inside the stage callback, which records a snapshot for each.
// The expectations are checked after the run has ended, so a failure can be reported under its
// case's name.
TEST(Inventory, AdditionsStackFillSwapAndRemove)
{
    // A weapon takes slot 0 and pushes items along only as far as the first free slot. With meat,
    // ball, free, key and index 1, a knife gives knife, meat, ball, key and index 2, still the
    // ball. If the free slot lies before the selection, the selected item does not move but the
    // index does: meat, free, ball, key with index 2 ends at index 3, now the key. In a full row
    // the selected slot is emptied into the sack first, so items after it stay put: the turnip
    // remains in slot 3.
    const AddCase cases[] = {
        {"stacks up to 999",
         true,
         {"obj_item_meat 1", "noone", "obj_item_carrot 998", "noone"},
         0,
         "obj_item_carrot",
         1,
         {"obj_item_meat 1", "noone", "obj_item_carrot 999", "noone"},
         0,
         nullptr,
         true},
        {"999 holds, and the pickup still shows",
         true,
         {"obj_item_carrot 999", "noone", "noone", "noone"},
         0,
         "obj_item_carrot",
         5,
         {"obj_item_carrot 999", "noone", "noone", "noone"},
         0,
         nullptr,
         true},
        {"every slot of the name stacks",
         true,
         {"obj_item_ball 2", "obj_item_ball 3", "noone", "noone"},
         0,
         "obj_item_ball",
         1,
         {"obj_item_ball 3", "obj_item_ball 4", "noone", "noone"},
         0,
         nullptr,
         true},
        {"a new item fills the first free slot in place",
         true,
         {"obj_item_meat 1", "noone", "noone", "obj_item_ball 1"},
         3,
         "obj_item_carrot",
         2,
         {"obj_item_meat 1", "obj_item_carrot 2", "noone", "obj_item_ball 1"},
         3,
         nullptr,
         true},
        {"a new count is held within 999",
         true,
         {"noone", "noone"},
         0,
         "obj_item_carrot",
         1200,
         {"obj_item_carrot 999", "noone"},
         0,
         nullptr,
         true},
        {"a weapon goes first and the selection follows its item",
         true,
         {"obj_item_meat 1", "obj_item_ball 1", "noone", "obj_item_key 1"},
         1,
         "obj_item_knife",
         1,
         {"obj_item_knife 1", "obj_item_meat 1", "obj_item_ball 1", "obj_item_key 1"},
         2,
         nullptr,
         true},
        {"a weapon with the last slot selected",
         true,
         {"obj_item_meat 1", "obj_item_ball 1", "noone", "obj_item_key 1"},
         3,
         "obj_item_hammer",
         1,
         {"obj_item_hammer 1", "obj_item_meat 1", "obj_item_ball 1", "obj_item_key 1"},
         3,
         nullptr,
         true},
        {"a weapon into an empty row",
         true,
         {"noone", "noone", "noone", "noone"},
         0,
         "obj_item_boomerang",
         1,
         {"obj_item_boomerang 1", "noone", "noone", "noone"},
         1,
         nullptr,
         true},
        {"a weapon moves the selection to the next item",
         true,
         {"obj_item_meat 1", "noone", "obj_item_ball 1", "obj_item_key 1"},
         2,
         "obj_item_arrow",
         4,
         {"obj_item_arrow 4", "obj_item_meat 1", "obj_item_ball 1", "obj_item_key 1"},
         3,
         nullptr,
         true},
        {"a full row sends the selected item off in a sack",
         true,
         {"obj_item_meat 1", "obj_item_ball 2", "obj_item_key 3", "obj_item_turnip 4"},
         2,
         "obj_item_carrot",
         1,
         {"obj_item_meat 1", "obj_item_ball 2", "obj_item_carrot 1", "obj_item_turnip 4"},
         2,
         "obj_item_key 3",
         true},
        {"a full row takes a weapon first",
         true,
         {"obj_item_meat 1", "obj_item_ball 2", "obj_item_key 3", "obj_item_turnip 4"},
         2,
         "obj_item_syringe_green",
         1,
         {"obj_item_syringe_green 1", "obj_item_meat 1", "obj_item_ball 2", "obj_item_turnip 4"},
         3,
         "obj_item_key 3",
         true},
        {"a removal leaves the count at 0, quietly",
         true,
         {"obj_item_meat 1", "noone"},
         0,
         "obj_item_meat",
         -1,
         {"obj_item_meat 0", "noone"},
         0,
         nullptr,
         false},
        {"a count never goes below 0",
         true,
         {"obj_item_meat 2", "noone"},
         0,
         "obj_item_meat",
         -5,
         {"obj_item_meat 0", "noone"},
         0,
         nullptr,
         false},
        {"a removal of an item not held fills a free slot with 0",
         true,
         {"obj_item_meat 1", "noone"},
         0,
         "obj_item_ball",
         -1,
         {"obj_item_meat 1", "obj_item_ball 0"},
         0,
         nullptr,
         false},
        {"no player: the row changes without feedback",
         false,
         {"noone", "noone"},
         0,
         "obj_item_meat",
         1,
         {"obj_item_meat 1", "noone"},
         0,
         nullptr,
         false},
        {"no player: a full row keeps its items",
         false,
         {"obj_item_meat 1", "obj_item_ball 2"},
         1,
         "obj_item_carrot",
         1,
         {"obj_item_meat 1", "obj_item_ball 2"},
         1,
         nullptr,
         false},
        {"no player: a full row keeps its items for a weapon too",
         false,
         {"obj_item_meat 1", "obj_item_ball 2"},
         0,
         "obj_item_knife",
         1,
         {"obj_item_meat 1", "obj_item_ball 2"},
         0,
         nullptr,
         false},
        {"a name that names no object type is not added",
         true,
         {"noone", "noone"},
         0,
         "obj_item_nothing",
         1,
         {"noone", "noone"},
         0,
         nullptr,
         false},
        {"an object type that is no item is not added",
         true,
         {"noone", "noone"},
         0,
         "obj_game_manager",
         1,
         {"noone", "noone"},
         0,
         nullptr,
         false},
    };
    // Plain copies of the state after one call, since the next case overwrites the row and the
    // globals.
    struct Seen
    {
        Slots row;
        double index = 0;
        // Each sack is flattened into one text, so a single comparison covers all six of its
        // values.
        std::vector<std::string> sacks;  // "name count speed angle x y"
        int bursts = 0;
        int traces = 0;
        bool sackActive = false;
        // Covers the map in item_noone, which must still exist and still be named "noone" after
        // each call, whatever was added or swapped out.
        bool freeMapKept = true;
    };
    // Filled in pass order, not in the order of the table, so the checking loop has to repeat the
    // same two passes to pair each entry with its case.
    std::vector<Seen> seen;
    // Read from the player once, just after it is made; the angle of each expected sack is
    // compared with it.
    double aim = 0;
    GameRun run;
    // Set in each test of this file that looks for a message in the console output.
    run.option("-debugoutput");
    itemtest::Stage(run, [&] {
        // The cases without a player first, then with one.
        for (const bool withPlayer : {false, true})
        {
            Value player = noone;
            Value caller = itemtest::MakeItem(obj_phone, 100, 200);
            // This player is not removed again, so the pass that makes it has to come second; in
            // the other order the cases without a player would find one.
            if (withPlayer)
            {
                player = playertest::MakePlayer(kPlayerX, kPlayerY);
                aim = of(player)["hand_direction"_v].get().real();
            }
            for (const AddCase& c : cases)
            {
                if (c.player != withPlayer)
                {
                    continue;
                }
                // Row and selection are both set for each case, so that no case builds on the
                // result of the one before.
                SetRow(c.before);
                global["inven_index"_v] = c.index;
                // Effects of earlier cases may still exist, so the counts are taken before the
                // call and only the difference is kept.
                const int bursts = instance_number(obj_effect_itemGet).toInt();
                const int traces = instance_number(obj_audio_trace).toInt();
                CallAs(caller, "inven_item_add"_v, c.name, c.count);
                Seen s;
                s.row = Row();
                s.index = global["inven_index"_v].get().real();
                for (Inst sack : with(obj_item_sack))
                {
                    // Numbers are turned into text by Value here and on the expected side alike,
                    // so both follow the same number format.
                    s.sacks.push_back(sack["item_name"_v].get().text() + " " +
                                      sack["item_numb"_v].get().text() + " " +
                                      sack["move_speed"_v].get().text() + " " +
                                      sack["move_angle"_v].get().text() + " " +
                                      sack["x"_v].get().text() + " " + sack["y"_v].get().text());
                    s.sackActive = s.sackActive || sack["activate"_v].get().truthy();
                    // Removed once read; otherwise the next case would list this sack as its own
                    // and fail on the number of sacks.
                    instance_destroy(sack["id"_v], false);
                }
                s.bursts = instance_number(obj_effect_itemGet).toInt() - bursts;
                s.traces = instance_number(obj_audio_trace).toInt() - traces;
                // The existence test comes first, so the name is looked up only in a map that is
                // still there.
                s.freeMapKept = ds_exists(global["item_noone"_v], 1).truthy() &&
                                ds_map_find_value(global["item_noone"_v], "name") == Value("noone");
                seen.push_back(s);
            }
        }
    });
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    // The printed text and the errors are searched together, so the message may arrive on either.
    // This shows that the unknown name was reported as well as left out of the row.
    EXPECT_NE((result.printed + result.errors).find("\"obj_item_nothing\" names no item"),
              std::string::npos)
        << result.printed << result.errors;
    bool pickupSound = false;
    // The sounds belong to the whole run, so this proves only that the pickup sound played at
    // least once; the trace counts tell case by case.
    for (const gametest::PlayedSound& s : result.sounds)
    {
        pickupSound = pickupSound || s.sound == kPickupSound;
    }
    EXPECT_TRUE(pickupSound);

    // Has to hold before the entries are read by index below, as a missing snapshot would lead
    // past the end of the vector.
    ASSERT_EQ(seen.size(), std::size(cases));
    size_t at = 0;
    for (const bool withPlayer : {false, true})
    {
        for (const AddCase& c : cases)
        {
            if (c.player != withPlayer)
            {
                continue;
            }
            SCOPED_TRACE(c.what);
            // Advances only for cases of the current pass, which keeps it in step with the order
            // in which the snapshots were pushed.
            const Seen& s = seen[at++];
            EXPECT_EQ(s.row, c.after);
            EXPECT_DOUBLE_EQ(s.index, c.indexAfter);
            if (c.sack != nullptr)
            {
                // Ends the test if no sack or several were thrown, so that reading the first one
                // below is valid.
                ASSERT_EQ(s.sacks.size(), 1u);
                // The full text is name, count, speed 35, the player's hand direction, then the
                // player's x and y.
                EXPECT_EQ(s.sacks[0], std::string(c.sack) + " 35 " + Value(aim).text() + " " +
                                          Value(kPlayerX).text() + " " + Value(kPlayerY).text());
            }
            else
            {
                EXPECT_TRUE(s.sacks.empty());
            }
            EXPECT_EQ(s.bursts, c.feedback ? 1 : 0);
            EXPECT_EQ(s.traces, c.feedback ? 1 : 0);
            EXPECT_FALSE(s.sackActive);
            EXPECT_TRUE(s.freeMapKept);
        }
    }
}

// The name stands in two slots with different counts, which tells the last match from the first:
// slot 0 would answer 2, slot 2 answers 7.
TEST(Inventory, LookupsAnswerFromTheLastSlotOfTheName)
{
    struct Seen
    {
        double mapIsLast = 0, numb = 0, absentNumb = 0, absentMap = 0;
        std::string name1, name4, name9;
    };
    Seen s;
    GameRun run;
    itemtest::Stage(run, [&] {
        SetRow({"obj_item_ball 2", "obj_item_meat 5", "obj_item_ball 7", "noone"});
        const Value list = global["item_list"_v];
        const Value caller = itemtest::MakeItem(obj_phone, 0, 0);
        // The map is compared with the list's entry 2 while the game runs, and only the outcome, 1
        // or 0, is carried out of the callback.
        s.mapIsLast =
            CallAs(caller, "inven_item_get_map"_v, "obj_item_ball") == ds_list_find_value(list, 2)
                ? 1
                : 0;
        s.numb = CallAs(caller, "inven_item_get_numb"_v, "obj_item_ball").real();
        // An item not in the row counts as 0, while asking for its map gives -1, so a caller must
        // test the map before using it.
        s.absentNumb = CallAs(caller, "inven_item_get_numb"_v, "obj_item_key").real();
        s.absentMap = CallAs(caller, "inven_item_get_map"_v, "obj_item_key").real();
        s.name1 = CallAs(caller, "inven_item_get_name"_v, 1).text();
        // The row has slots 0 to 3, so 4 is the first index past its end and 9 lies well beyond;
        // both answer "noone" like a free slot.
        s.name4 = CallAs(caller, "inven_item_get_name"_v, 4).text();
        s.name9 = CallAs(caller, "inven_item_get_name"_v, 9).text();
    });
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    EXPECT_DOUBLE_EQ(s.mapIsLast, 1);
    EXPECT_DOUBLE_EQ(s.numb, 7);
    EXPECT_DOUBLE_EQ(s.absentNumb, 0);
    EXPECT_DOUBLE_EQ(s.absentMap, -1);
    EXPECT_EQ(s.name1, "obj_item_meat");
    EXPECT_EQ(s.name4, "noone");
    EXPECT_EQ(s.name9, "noone");
}

// The row of five slots (a backpack taken) is saved, the game starts afresh with four, and the
// load brings all five back; the death's inventory-only write leaves the progress as it was.
TEST(Inventory, TheRowSavedToASlotLoadsBackEqual)
{
    // The free slot in the middle shows that positions are kept and the row is not closed up, and
    // 999 is the highest count a slot holds.
    const Slots saved = {"obj_item_knife 1", "obj_item_carrot 12", "noone", "obj_item_key 3",
                         "obj_item_meat 999"};
    Slots loaded;
    Slots afterEdit;
    // The start values differ from the expected ones, so the checks fail if the callback never
    // gets to set them.
    double slots = 0, jumpLevel = 0, loadedJump = 0, room = -1;
    bool emptyKept = false;
    GameRun run;
    itemtest::Stage(run, [&] {
        SetRow(saved);
        global["jump_level"_v] = 2;
        global["playTime"_v] = 480;
        global["saved_room"_v] = map_market_2;
        call_method(global["ini_save_write"_v], "save_1");
        // A new start: four free slots, no dash.
        SetRow({"noone", "noone", "noone", "noone"});
        // Everything checked later is changed between saving and loading; otherwise the old
        // globals would satisfy the expectations without any load.
        global["jump_level"_v] = 0;
        global["saved_room"_v] = map_title;
        call_method(global["ini_save_load"_v], "save_1");
        loaded = Row();
        slots = global["inven_max"_v].get().real();
        loadedJump = global["jump_level"_v].get().real();
        room = global["saved_room"_v].get().real();
        emptyKept = ds_exists(global["item_noone"_v], 1).truthy();

        // The death writes only the inventory: the progress stays.
        global["jump_level"_v] = 5;
        SetRow({"obj_item_ball 1", "noone", "noone", "noone"});
        // The file holds jump level 2 from the full save while the global is 5. Loading after this
        // write must give 2 again, and the row must come back with four slots, so the row's size
        // is rewritten along with its items.
        call_method(global["ini_save_write_invenOnly"_v], "save_1");
        call_method(global["ini_save_load"_v], "save_1");
        jumpLevel = global["jump_level"_v].get().real();
        afterEdit = Row();
    });
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    EXPECT_EQ(loaded, saved);
    EXPECT_DOUBLE_EQ(slots, 5);
    EXPECT_DOUBLE_EQ(loadedJump, 2);
    // In the game the saved room is an index, while the file holds its name, as the search for
    // "map_market_2" below checks.
    EXPECT_DOUBLE_EQ(room, map_market_2.index);
    EXPECT_TRUE(emptyKept);
    EXPECT_DOUBLE_EQ(jumpLevel, 2);
    EXPECT_EQ(afterEdit, (Slots{"obj_item_ball 1", "noone", "noone", "noone"}));
    ASSERT_EQ(result.saveFiles.count("save_1"), 1u);
    const std::string& file = result.saveFiles.at("save_1");
    EXPECT_NE(file.find("map_market_2"), std::string::npos) << file;
}

// A save file edited by hand: a slot that names no object type loads as a free slot (with a line
// on the console), and keys the file lacks take their defaults.
TEST(Inventory, ASlotNamingNoObjectTypeLoadsFree)
{
    Slots loaded;
    double slots = 0, room = -1;
    GameRun run;
    run.option("-debugoutput");
    // Three slots are declared but only two described: slot 0 names nothing known, slot 1 is
    // valid, and slot 2 has no keys and takes the default. The room's name is unknown too.
    run.saveFile("save_2",
                 "[inven]\ninven_size=\"3\"\nindex_name_0=\"obj_item_bogus\"\n"
                 "index_numb_0=\"4\"\nindex_name_1=\"obj_item_ball\"\n"
                 "index_numb_1=\"2\"\n[state]\nsaved_room=\"map_nowhere\"\n");
    itemtest::Stage(run, [&] {
        SetRow({"noone", "noone", "noone", "noone"});
        call_method(global["ini_save_load"_v], "save_2");
        loaded = Row();
        slots = global["inven_max"_v].get().real();
        room = global["saved_room"_v].get().real();
    });
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    // The count 4 of the refused slot is dropped with its name, and the ball stays in slot 1
    // instead of moving up.
    EXPECT_EQ(loaded, (Slots{"noone", "obj_item_ball 2", "noone"}));
    EXPECT_DOUBLE_EQ(slots, 3);
    EXPECT_DOUBLE_EQ(room, map_humanHouse_myRoom_1.index);
    EXPECT_NE((result.printed + result.errors).find("obj_item_bogus"), std::string::npos)
        << result.printed << result.errors;
}

// Counts in a save slot edited by hand are whole numbers in range or their defaults (4 slots, 0
// items), and the row is as long as the slot loaded last, after a longer one too.
TEST(Inventory, SavedCountsAreWholeNumbersInRange)
{
    // Size and count are kept as text, because the way a number is written is part of what is
    // tested.
    struct Case
    {
        const char* size;
        const char* count;
        double slots;
        std::string first;
    };
    // Sizes run from 1 to 64 and counts from 0 to 999: 64 and 999 are taken, while 65, 0, 1000 and
    // -1 fall back. The value decides, not the spelling: "3.0" is 3 and "1e2" is 100, but "2.5" is
    // not whole and is replaced by the default, not rounded. A refused count leaves the ball in
    // its slot with 0; the slot does not become free.
    const Case cases[] = {
        {"64", "7", 64, "obj_item_ball 7"},   {"3", "3.0", 3, "obj_item_ball 3"},
        {"2.5", "2.5", 4, "obj_item_ball 0"}, {"6", "999", 6, "obj_item_ball 999"},
        {"65", "1000", 4, "obj_item_ball 0"}, {"0", "-1", 4, "obj_item_ball 0"},
        {"1", "1e2", 1, "obj_item_ball 100"},
    };
    std::vector<double> slots;
    std::vector<Slots> loaded;
    GameRun run;
    run.titleStart();
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        run.saveFile("edited_" + std::to_string(i),
                     std::string("[inven]\ninven_size=\"") + cases[i].size +
                         "\"\nindex_name_0=\"obj_item_ball\"\nindex_numb_0=\"" + cases[i].count +
                         "\"\n[state]\nsaved_room=\"map_market_2\"\n");
    }
    run.at(2, [&](Frame&) {
        // The files are loaded in table order within one frame, so the row of 64 is followed
        // directly by one of 3, and slots left over from the longer row would show in the length.
        for (size_t i = 0; i < std::size(cases); ++i)
        {
            call_method(global["ini_save_load"_v], "edited_" + std::to_string(i));
            slots.push_back(global["inven_max"_v].get().real());
            // Copied at once, as the next load replaces the row.
            loaded.push_back(Row());
        }
    });
    run.frames(2);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    ASSERT_EQ(loaded.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        SCOPED_TRACE(cases[i].size);
        EXPECT_DOUBLE_EQ(slots[i], cases[i].slots);
        // Also guards the access to the first slot below, which needs a row that is not empty.
        ASSERT_EQ(loaded[i].size(), static_cast<size_t>(cases[i].slots));
        EXPECT_EQ(loaded[i][0], cases[i].first);
        // Only slot 0 is described in each file, so the others must be free: 63 of 64 for the
        // first case, none for the size of 1.
        EXPECT_EQ(std::count(loaded[i].begin(), loaded[i].end(), "noone"),
                  static_cast<long>(cases[i].slots) - 1);
    }
}

// A save slot whose names are those of other assets, loaded in the game as a player starts it:
// a room name that is an object type's, a sprite's or no asset's resumes in the room a new game
// starts in, and a slot named after an object type that is no item, a sprite, a sound or a room
// loads free; an item's name and the room's name of the slot are kept.
TEST(Inventory, SavedNamesOfOtherAssetsLoadAsTheDefaults)
{
    struct RoomCase
    {
        const char* saved;
        double room;
    };
    // The last entry is a real room and has to be kept, which shows that the fallback is not
    // simply applied to each file.
    const RoomCase rooms[] = {
        {"obj_game_manager", map_humanHouse_myRoom_1.index},
        {"spr_gui_compass_flower_on_32x32", map_humanHouse_myRoom_1.index},
        {"map_nowhere", map_humanHouse_myRoom_1.index},
        {"map_market_2", map_market_2.index},
    };
    // The valid item stands last, so a load that stopped at the first refused name would miss it.
    // obj_item_parent is refused as well, although it is an object type.
    const Slots savedSlots = {"obj_game_manager", "spr_gui_compass_flower_on_32x32",
                              "obj_player",       "map_market_2",
                              "obj_item_parent",  "obj_item_key"};
    const Slots loadedSlots = {"noone", "noone", "noone", "noone", "noone", "obj_item_key 3"};
    std::vector<double> loadedRooms;
    std::vector<Slots> loaded;
    std::string spriteKind;
    GameRun run;
    run.titleStart().option("-debugoutput");
    for (size_t i = 0; i < std::size(rooms); ++i)
    {
        // Each file gets the same slots and differs only in its room, so a refused room must not
        // affect how the row loads, nor the other way round.
        std::string file = "[inven]\ninven_size=\"" + std::to_string(savedSlots.size()) + "\"\n";
        for (size_t slot = 0; slot < savedSlots.size(); ++slot)
        {
            file += "index_name_" + std::to_string(slot) + "=\"" + savedSlots[slot] +
                    "\"\nindex_numb_" + std::to_string(slot) + "=\"3\"\n";
        }
        file += "[state]\nsaved_room=\"" + std::string(rooms[i].saved) + "\"\n";
        run.saveFile("edited_" + std::to_string(i), file);
    }
    run.at(2, [&](Frame&) {
        spriteKind = asset_get_type("spr_gui_compass_flower_on_32x32").text();
        for (size_t i = 0; i < std::size(rooms); ++i)
        {
            call_method(global["ini_save_load"_v], "edited_" + std::to_string(i));
            loadedRooms.push_back(global["saved_room"_v].get().real());
            loaded.push_back(Row());
        }
    });
    run.frames(2);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    // Makes sure that the sprite's name is known to the running game as an asset of the expected
    // kind; if it were not, its cases would only repeat the one with an unknown name.
    ASSERT_EQ(spriteKind, "1");
    ASSERT_EQ(loadedRooms.size(), std::size(rooms));
    for (size_t i = 0; i < std::size(rooms); ++i)
    {
        EXPECT_DOUBLE_EQ(loadedRooms[i], rooms[i].room) << rooms[i].saved;
        EXPECT_EQ(loaded[i], loadedSlots) << rooms[i].saved;
    }
    // The end of the message is matched too, so the line must also say what became of the slot,
    // not just mention the name.
    EXPECT_NE((result.printed + result.errors).find("\"obj_game_manager\"); it is left free"),
              std::string::npos)
        << result.printed << result.errors;
}

}  // namespace inventory_test
