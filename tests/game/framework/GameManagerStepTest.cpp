// The game manager's Step through the running game: the wheel sampled for the inventory, the
// rules by which the music list tells its tracks to start and to fade out, used-up inventory
// slots and the digit keys, the dialogue cool-down, the in-game menu on Escape, level restarts
// and the volume clamp.
#include "game/GameFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game_manager_step_test
{

using namespace game;
using gametest::Frame;
using gametest::GameResult;
using gametest::GameRun;
using gametest::When;

constexpr int kEscape = 27;

// Music tracks are stood in for by a code-less scenery type: the manager's side of the contract
// is the fields it writes on the instances its list holds.
constexpr Obj kTrack = obj_phone;

// A run in a room that is no checkpoint, with the manager at (100, 200).
GameRun ManagerRun(const char* room = "map_endingCredits")
{
    wadgen::GameRoom r;
    r.name = room;
    GameRun run;
    run.room(r).place(obj_game_manager, 100, 200);
    return run;
}

// ---- Inventory helpers ------------------------------------------------------------------------

Value MakeSlot(const char* name, double numb)
{
    const Value slot = ds_map_create();
    ds_map_set(slot, "name", name);
    ds_map_set(slot, "numb", numb);
    return slot;
}

// The inventory becomes these slots (item_noone for a null name).
std::vector<Value> SetSlots(const std::vector<std::pair<const char*, double>>& slots)
{
    const Value list = global["item_list"_v];
    ds_list_clear(list);
    std::vector<Value> maps;
    for (const auto& [name, numb] : slots)
    {
        const Value slot = name != nullptr ? MakeSlot(name, numb) : Value(global["item_noone"_v]);
        ds_list_add(list, slot);
        maps.push_back(slot);
    }
    return maps;
}

// The inventory as "A3 C2 -", "-" for the shared empty slot.
std::string Slots(const Value& list)
{
    const Value empty = global["item_noone"_v];
    std::string s;
    for (int i = 0; i < ds_list_size(list).toInt(); ++i)
    {
        const Value slot = ds_list_find_value(list, i);
        s += (i > 0 ? " " : "") + (slot == empty ? std::string("-")
                                                 : ds_map_find_value(slot, "name").text() +
                                                       ds_map_find_value(slot, "numb").text());
    }
    return s;
}

std::string Slots()
{
    return Slots(global["item_list"_v]);
}

bool MapExists(const Value& map)
{
    return ds_exists(map, 1).truthy();
}

// ---- Tests ------------------------------------------------------------------------------------

TEST(GameManagerStep, SamplesTheWheelEveryStep)
{
    std::vector<std::string> seen;
    GameRun run = ManagerRun();
    run.frames(4).wheel(2, true).wheel(3, false);
    run.every([&](Frame& f) {
        seen.push_back(std::to_string(f.number()) + ":" +
                       global["input_invenIndexAdd"_v].get().text() +
                       global["input_invenIndexDecrease"_v].get().text());
    });
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    const std::vector<std::string> expected = {"1:00", "2:10", "3:01", "4:00"};
    EXPECT_EQ(seen, expected);
}

// With one track it is told to start; with two the first fades out and the second starts only
// when it cross-fades; with three or more the first two fade out and the rest wait.
TEST(GameManagerStep, TellsTheTracksOfTheMusicListWhenToStartAndToFadeOut)
{
    struct Case
    {
        std::vector<bool> crossFade;  // one per track, in list order
        const char* fields;           // per track: start, destroy, target volume
    };
    const Case cases[] = {
        {{false}, "s-1"},
        {{true}, "s-1"},
        {{false, false}, "-d0 --1"},
        {{false, true}, "-d0 s-1"},
        {{true, false}, "-d0 --1"},
        {{false, true, true}, "-d0 -d0 --1"},
        {{true, true, true, true}, "-d0 -d0 --1 --1"},
    };
    std::vector<std::string> seen;
    std::vector<Value> tracks;
    GameRun run = ManagerRun();
    run.frames(static_cast<int>(std::size(cases)));
    run.every(
        [&](Frame& f) {
            const Case& c = cases[f.number() - 1];
            const Value list = of(obj_game_manager)["bgm_list"_v];
            for (const bool crossFade : c.crossFade)
            {
                const Value track = instance_create_layer(0, 0, "Instances_obj", kTrack);
                of(track)["bgm_start"_v] = false;
                of(track)["bgm_destroy"_v] = false;
                of(track)["bgm_target_vol"_v] = 1;
                of(track)["bgm_cross_fade"_v] = crossFade;
                ds_list_add(list, track);
                tracks.push_back(track);
            }
        },
        When::BeginStep);
    run.every([&](Frame&) {
        std::string s;
        for (const Value& track : tracks)
        {
            s += (s.empty() ? "" : " ") +
                 std::string(of(track)["bgm_start"_v].get().truthy() ? "s" : "-") +
                 (of(track)["bgm_destroy"_v].get().truthy() ? "d" : "-") +
                 of(track)["bgm_target_vol"_v].get().text();
            instance_destroy(track);
        }
        seen.push_back(s);
        tracks.clear();
        ds_list_clear(of(obj_game_manager)["bgm_list"_v]);
    });
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    ASSERT_EQ(seen.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(seen[i], cases[i].fields);
    }
}

// Only the head of the list is examined: a finished track behind a live head stays listed; once
// the head is gone, every finished track at the head goes in the same step.
TEST(GameManagerStep, RemovesFinishedTracksFromTheHeadOfTheList)
{
    std::vector<std::string> seen;
    Value a, b, c;
    GameRun run = ManagerRun();
    run.frames(3);
    const auto listed = [&] {
        const Value list = of(obj_game_manager)["bgm_list"_v];
        std::string s;
        for (int i = 0; i < ds_list_size(list).toInt(); ++i)
        {
            const Value t = ds_list_find_value(list, i);
            s += t == a ? "a" : t == b ? "b" : t == c ? "c" : "?";
        }
        return s;
    };
    run.at(1, [&](Frame&) {
        const Value list = of(obj_game_manager)["bgm_list"_v];
        for (Value* t : {&a, &b, &c})
        {
            *t = instance_create_layer(0, 0, "Instances_obj", kTrack);
            of(*t)["bgm_cross_fade"_v] = false;
            ds_list_add(list, *t);
        }
        instance_destroy(b);
    });
    run.at(2, [&](Frame&) {
        seen.push_back(listed());
        instance_destroy(a);
    });
    run.at(3, [&](Frame&) { seen.push_back(listed()); });
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    const std::vector<std::string> expected = {"abc", "c"};
    EXPECT_EQ(seen, expected);
}

// A stop-all request fades out every listed track with the manager's fade-out duration, once.
TEST(GameManagerStep, ServesAStopAllRequestOnce)
{
    std::string seen;
    std::vector<Value> tracks;
    GameRun run = ManagerRun();
    run.frames(3);
    run.at(
        2,
        [&](Frame&) {
            const Value list = of(obj_game_manager)["bgm_list"_v];
            for (int i = 0; i < 3; ++i)
            {
                const Value track = instance_create_layer(0, 0, "Instances_obj", kTrack);
                of(track)["bgm_cross_fade"_v] = false;
                of(track)["bgm_destroy"_v] = false;
                of(track)["bgm_target_vol"_v] = 1;
                of(track)["bgm_gain_duration"_v] = 0;
                ds_list_add(list, track);
                tracks.push_back(track);
            }
            of(obj_game_manager)["bgm_fadeOut_duration"_v] = 45;
            of(obj_game_manager)["bgm_stop_all"_v] = true;
        },
        When::BeginStep);
    run.at(2, [&](Frame&) {
        for (const Value& track : tracks)
        {
            seen += std::string(of(track)["bgm_destroy"_v].get().truthy() ? "d" : "-") +
                    of(track)["bgm_target_vol"_v].get().text() + "/" +
                    of(track)["bgm_gain_duration"_v].get().text() + " ";
            // The next step must not serve the request again.
            of(track)["bgm_gain_duration"_v] = 0;
        }
        seen += of(obj_game_manager)["bgm_stop_all"_v].get().text();
    });
    run.at(3, [&](Frame&) {
        seen += " |";
        for (const Value& track : tracks)
        {
            seen += " " + of(track)["bgm_gain_duration"_v].get().text();
        }
    });
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    EXPECT_EQ(seen, "d0/45 d0/45 d0/45 0 | 0 0 0");
}

// A used-up item (count at most 0) leaves its slot: its map is destroyed and an empty slot joins
// the end of the list. An empty slot is never removed, whatever its count.
TEST(GameManagerStep, RemovesUsedUpSlots)
{
    struct Case
    {
        std::vector<std::pair<const char*, double>> slots;
        const char* after;
        std::vector<bool> mapsLeft;  // per slot made
    };
    const Case cases[] = {
        {{{"A", 3}, {"B", 0}, {"C", 2}, {"D", 1}}, "A3 C2 D1 -", {true, false, true, true}},
        {{{"A", 0}, {"B", -1}, {"C", 0.5}, {nullptr, 0}},
         "C0.50 - - -",
         {false, false, true, true}},
        // Within the comparison epsilon of 0 counts as 0.
        {{{"A", 0.000001}, {nullptr, 0}}, "- -", {false, true}},
        {{{"noone", 0}, {"B", 0}}, "noone0 -", {true, false}},
        {{{"A", 1}, {"B", 1}, {"C", 1}, {"D", 0}}, "A1 B1 C1 -", {true, true, true, false}},
    };
    std::vector<std::string> seen;
    std::vector<Value> maps;
    GameRun run = ManagerRun();
    run.frames(static_cast<int>(std::size(cases)));
    run.every([&](Frame& f) { maps = SetSlots(cases[f.number() - 1].slots); }, When::BeginStep);
    run.every([&](Frame&) {
        std::string s = Slots() + " |";
        for (const Value& m : maps)
        {
            s += MapExists(m) ? " 1" : " 0";
        }
        seen.push_back(s);
    });
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    ASSERT_EQ(seen.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        SCOPED_TRACE(i);
        std::string expected = std::string(cases[i].after) + " |";
        for (const bool left : cases[i].mapsLeft)
        {
            expected += left ? " 1" : " 0";
        }
        EXPECT_EQ(seen[i], expected);
    }
}

// The digit keys select a slot: "n" selects slot n - 1 as the pass over the slots reaches it. In
// a step in which a slot is removed, the pass that removed it tests the digit of the pass before
// it again, the last slot's digit is not tested, and "0" is tested only when slot 0 was removed
// (selecting -1).
TEST(GameManagerStep, DigitKeysSelectASlotAsThePassReachesIt)
{
    struct Case
    {
        std::vector<int> digits;  // pressed together
        std::vector<std::pair<const char*, double>> slots;
        double index;  // inven_index after the step; 9 when unchanged
    };
    using Slots4 = std::vector<std::pair<const char*, double>>;
    const Slots4 full = {{"A", 1}, {"B", 1}, {"C", 1}, {"D", 1}};
    const Slots4 slot0UsedUp = {{"A", 0}, {"B", 1}, {"C", 1}, {"D", 1}};
    const Slots4 slot1UsedUp = {{"A", 1}, {"B", 0}, {"C", 1}, {"D", 1}};
    const Case cases[] = {
        {{'3'}, full, 2},
        {{'1'}, full, 0},
        {{'4'}, full, 3},
        {{'5'}, full, 9},
        {{'1', '3'}, full, 2},
        {{'3', '4', '2'}, full, 3},
        {{'0'}, full, 9},
        {{'0'}, slot0UsedUp, -1},
        {{'4'}, slot1UsedUp, 9},
        {{'1'}, slot1UsedUp, 0},
        {{'3'}, slot1UsedUp, 2},
        {{'3'}, {{"A", 1}, {nullptr, 0}, {nullptr, 0}}, 2},
        {{'3'}, {{"A", 1}, {nullptr, 0}}, 9},
    };
    std::vector<double> seen;
    GameRun run = ManagerRun();
    // Case i runs in frame 2 + 2i with its keys down; they go up in the frame after.
    const int frames = 2 + 2 * static_cast<int>(std::size(cases));
    run.frames(frames);
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        const int frame = 2 + 2 * static_cast<int>(i);
        for (const int digit : cases[i].digits)
        {
            run.key(digit, frame, frame + 1);
        }
        run.at(
            frame,
            [&, i](Frame&) {
                SetSlots(cases[i].slots);
                global["inven_index"_v] = 9;
            },
            When::BeginStep);
        run.at(frame, [&](Frame&) { seen.push_back(global["inven_index"_v].get().real()); });
    }
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    ASSERT_EQ(seen.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(seen[i], cases[i].index);
    }
}

// The dialogue cool-down goes down by one per step while it is above 0.
TEST(GameManagerStep, CountsTheDialogueCoolDownDown)
{
    std::vector<std::string> seen;
    GameRun run = ManagerRun();
    run.frames(9);
    run.at(
        1, [](Frame&) { global["contextBox_counter"_v] = 3; }, When::BeginStep);
    run.at(
        6, [](Frame&) { global["contextBox_counter"_v] = 0.5; }, When::BeginStep);
    run.every([&](Frame&) { seen.push_back(global["contextBox_counter"_v].get().text()); });
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    const std::vector<std::string> expected = {"2",     "1",     "0",     "0",    "0",
                                               "-0.50", "-0.50", "-0.50", "-0.50"};
    EXPECT_EQ(seen, expected);
}

// Escape opens one in-game menu at the manager's place on "Instances_gui", unless the game says
// the GUI is busy or a menu screen is open.
TEST(GameManagerStep, EscapeOpensTheInGameMenu)
{
    struct Case
    {
        const char* name;
        Obj screen;  // a menu screen open during the step; no_parent for none
        bool guiActivate;
        int menus;  // obj_gui_menu_controller instances after the step
    };
    const Case cases[] = {
        {"nothing open", no_parent, false, 1},
        {"gui_activate", no_parent, true, 0},
        // The open menu closes itself on that Escape; the manager opens no second one.
        {"menu open", obj_gui_menu_controller, false, 0},
        {"options open", obj_gui_option_controller, false, 0},
        {"difficulty open", obj_gui_difficulty_controller, false, 0},
        {"key setting open", obj_gui_keySetting_controller, false, 0},
    };
    struct Seen
    {
        int menus = -1;
        std::string where;
    };
    std::vector<Seen> seen;
    GameRun run = ManagerRun();
    const int frames = 2 + 2 * static_cast<int>(std::size(cases));
    run.frames(frames);
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        const int frame = 2 + 2 * static_cast<int>(i);
        run.key(kEscape, frame, frame + 1);
        run.at(
            frame,
            [&, i](Frame&) {
                global["gui_activate"_v] = cases[i].guiActivate;
                if (cases[i].screen.index >= 0)
                {
                    instance_create_layer(0, 0, "Instances_gui", cases[i].screen);
                }
            },
            When::BeginStep);
        run.at(frame, [&, i](Frame&) {
            Seen s;
            s.menus = instance_number(obj_gui_menu_controller).toInt();
            if (s.menus == 1 && cases[i].screen.index < 0)
            {
                const Value menu = instance_find(obj_gui_menu_controller, 0);
                s.where = of(menu)["x"_v].get().text() + " " + of(menu)["y"_v].get().text() + " " +
                          call(BuiltinFn<"layer_get_name">(), of(menu)["layer"_v].get()).text();
            }
            seen.push_back(s);
            for (const Obj screen : {obj_gui_menu_controller, obj_gui_option_controller,
                                     obj_gui_difficulty_controller, obj_gui_keySetting_controller})
            {
                instance_destroy(screen);
            }
            global["gui_activate"_v] = false;
        });
    }
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    ASSERT_EQ(seen.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(seen[i].menus, cases[i].menus);
        if (cases[i].screen.index < 0 && cases[i].menus == 1)
        {
            EXPECT_EQ(seen[i].where, "100 200 Instances_gui");
        }
    }
}

TEST(GameManagerStep, EscapeOpensNoMenuInTheLobby)
{
    int menus = -1;
    GameRun run = ManagerRun("map_humanHouse_loby_1");
    run.frames(2).key(kEscape, 2);
    run.at(2, [&](Frame&) { menus = instance_number(obj_gui_menu_controller).toInt(); });
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    EXPECT_EQ(menus, 0);
}

// A level restart puts fresh copies of the backup (the inventory as the room started) in place of
// the inventory, with the backed-up slot count, and restarts the room in the same step.
TEST(GameManagerStep, ALevelRestartReturnsTheInventoryOfTheRoomStart)
{
    std::vector<std::string> seen;
    Value marker;
    GameRun run = ManagerRun();
    run.frames(3);
    run.at(1, [&](Frame&) {
        SetSlots({{"A", 2}, {"B", 5}, {nullptr, 0}, {nullptr, 0}});
        room_restart();
    });
    // Frame 2: the restarted room's backup holds A2 B5; the game then changes the inventory.
    run.at(
        2,
        [&](Frame&) {
            SetSlots({{"A", 1}, {"C", 7}, {nullptr, 0}});
            global["inven_max"_v] = 3;
            global["level_restart"_v] = true;
            marker = instance_create_layer(0, 0, "Instances_obj", kTrack);
        },
        When::BeginStep);
    // The room restarts within the step: the next thing the game runs is the restarted room.
    run.at(
        3,
        [&](Frame&) {
            const Value list = global["item_list"_v];
            const Value backup = global["item_list_backup"_v];
            std::string s = Slots() + " | " + Slots(backup) + " |";
            for (int i = 0; i < ds_list_size(list).toInt(); ++i)
            {
                const Value slot = ds_list_find_value(list, i);
                const bool fresh =
                    ds_list_find_index(backup, slot) == Value(-1) && slot != global["item_noone"_v];
                s += fresh ? " fresh" : " shared";
            }
            s += " | " + global["inven_max"_v].get().text() + " " +
                 global["level_restart"_v].get().text();
            s += " | " + std::to_string(instance_exists(marker).truthy());
            seen.push_back(s);
        },
        When::BeginStep);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    const std::vector<std::string> expected = {
        "A2 B5 noone1 noone1 | A2 B5 noone1 noone1 | fresh fresh fresh fresh | 4 0 | 0",
    };
    EXPECT_EQ(seen, expected);
}

TEST(GameManagerStep, KeepsTheVolumesBetweenZeroAndOne)
{
    struct Case
    {
        double sfx, bgm;
        const char* after;
    };
    const Case cases[] = {
        {1.2, -0.1, "1 0"},
        {0.5, 0.75, "0.50 0.75"},
        {-3, 7, "0 1"},
        {0, 1, "0 1"},
    };
    std::vector<std::string> seen;
    GameRun run = ManagerRun();
    run.frames(static_cast<int>(std::size(cases)));
    run.every(
        [&](Frame& f) {
            global["sfx_vol"_v] = cases[f.number() - 1].sfx;
            global["bgm_vol"_v] = cases[f.number() - 1].bgm;
        },
        When::BeginStep);
    run.every([&](Frame&) {
        seen.push_back(global["sfx_vol"_v].get().text() + " " + global["bgm_vol"_v].get().text());
    });
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    ASSERT_EQ(seen.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(seen[i], cases[i].after);
    }
}

}  // namespace game_manager_step_test
