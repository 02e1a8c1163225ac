// The game manager's Room Start and Room End through the running game: the checkpoint save and
// the rooms that save nothing, the lobby's reset, the monster speed from the difficulty, the
// inventory backup, the music's stop request at a room change, and no map left behind by any
// number of room changes.
#include "game/GameFixture.h"
#include "game/menus/sc_option.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace game_manager_room_test
{

using namespace game;
using gametest::Frame;
using gametest::GameResult;
using gametest::GameRun;
using gametest::When;

// Tracks are stood in for by a code-less scenery type (the manager writes their fields).
constexpr Obj kTrack = obj_phone;
constexpr int kLobby = 49;
constexpr int kMyRoom = 83;  // a checkpoint

// A run that starts in a room that saves nothing.
GameRun ManagerRun()
{
    wadgen::GameRoom r;
    r.name = "map_endingCredits";
    GameRun run;
    run.room(r).place(obj_game_manager);
    return run;
}

// An INI file as section.key -> value (quotes taken off).
std::map<std::string, std::string> ReadIni(const std::string& text)
{
    std::map<std::string, std::string> values;
    std::istringstream in(text);
    std::string line, section;
    while (std::getline(in, line))
    {
        while (!line.empty() && (line.back() == '\r' || line.back() == ' '))
        {
            line.pop_back();
        }
        if (line.size() > 1 && line.front() == '[' && line.back() == ']')
        {
            section = line.substr(1, line.size() - 2);
            continue;
        }
        const size_t eq = line.find('=');
        if (eq == std::string::npos)
        {
            continue;
        }
        std::string value = line.substr(eq + 1);
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        {
            value = value.substr(1, value.size() - 2);
        }
        values[section + "." + line.substr(0, eq)] = value;
    }
    return values;
}

Value MakeSlot(const char* name, double numb)
{
    const Value slot = ds_map_create();
    ds_map_set(slot, "name", name);
    ds_map_set(slot, "numb", numb);
    return slot;
}

// The inventory becomes these slots (item_noone for a null name); returns their maps. The maps
// of the slots it replaces are freed, as the game frees a slot it empties.
std::vector<Value> SetSlots(const std::vector<std::pair<const char*, double>>& slots)
{
    const Value list = global["item_list"_v];
    for (int i = 0; i < ds_list_size(list).toInt(); ++i)
    {
        const Value old = ds_list_find_value(list, i);
        if (old != global["item_noone"_v])
        {
            ds_map_destroy(old);
        }
    }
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

// A list of slots as "A3 C2 -", "-" for the shared empty slot.
std::string Slots(Var listVar)
{
    const Value list = global[listVar];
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

// The maps that exist among the first indices a game of this size uses.
int MapsInUse()
{
    int count = 0;
    for (int i = 0; i < 2000; ++i)
    {
        count += ds_exists(i, 1).truthy() ? 1 : 0;
    }
    return count;
}

// Entering a checkpoint saves the inventory and the progress into the slot in use, and clears the
// room's flower counters.
TEST(GameManagerRoom, ACheckpointRoomSavesTheGame)
{
    double savedRoom = -1;
    GameRun run = ManagerRun();
    run.frames(2);
    run.at(1, [](Frame&) {
        global["save_name"_v] = "save_2";
        SetSlots({{"lamp", 2}, {nullptr, 0}, {"key", 1}, {nullptr, 0}});
        global["jump_level"_v] = 2;
        global["playTime"_v] = 1234;
        global["difficulty"_v] = "hard";
        global["nightFlower"_v] = 3;
        global["bloodFlower"_v] = 2;
        room_goto(kMyRoom);
    });
    std::string flowers;
    run.at(2, [&](Frame&) {
        savedRoom = global["saved_room"_v].get().real();
        flowers = global["nightFlower"_v].get().text() + " " + global["bloodFlower"_v].get().text();
    });
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    EXPECT_EQ(savedRoom, kMyRoom);
    // The flower counters are per room.
    EXPECT_EQ(flowers, "0 0");
    // The first room saves nothing; the checkpoint writes the slot in use.
    EXPECT_EQ(result.saveFiles.count("save_1"), 0u);
    ASSERT_EQ(result.saveFiles.count("save_2"), 1u);
    const std::map<std::string, std::string> ini = ReadIni(result.saveFiles.at("save_2"));
    const std::map<std::string, std::string> expected = {
        {"inven.inven_size", "4"},    {"inven.index_name_0", "lamp"},
        {"inven.index_numb_0", "2"},  {"inven.index_name_1", "noone"},
        {"inven.index_numb_1", "1"},  {"inven.index_name_2", "key"},
        {"inven.index_numb_2", "1"},  {"inven.index_name_3", "noone"},
        {"inven.index_numb_3", "1"},  {"state.saved_room", "map_humanHouse_myRoom_1"},
        {"state.jump_level", "2"},    {"state.playTime", "1234"},
        {"state.difficulty", "hard"},
    };
    for (const auto& [key, value] : expected)
    {
        SCOPED_TRACE(key);
        ASSERT_EQ(ini.count(key), 1u) << result.saveFiles.at("save_2");
        if (value.find_first_not_of("0123456789") == std::string::npos)
        {
            EXPECT_DOUBLE_EQ(std::stod(ini.at(key)), std::stod(value));
        }
        else
        {
            EXPECT_EQ(ini.at(key), value);
        }
    }
}

// A game that no slot holds (a new game begun over a saved one, till the player chooses a slot):
// a checkpoint keeps its room for the game over to return to, and neither it nor a death, which
// writes the emptied inventory, writes a file.
TEST(GameManagerRoom, AGameThatNoSlotHoldsWritesNoFile)
{
    double savedRoom = -1;
    GameRun run = ManagerRun();
    run.frames(2);
    run.at(1, [](Frame&) {
        global["save_name"_v] = kNoSlot;
        room_goto(kMyRoom);
    });
    run.at(2, [&](Frame&) {
        savedRoom = global["saved_room"_v].get().real();
        call_method(global["ini_save_write_invenOnly"_v], global["save_name"_v]);
    });
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    EXPECT_EQ(savedRoom, kMyRoom);
    EXPECT_TRUE(result.saveFiles.empty()) << result.saveFiles.begin()->first;
}

// Rooms 56, 49, 60, 14, 47 and 86 are no checkpoints: entering them writes nothing and leaves
// saved_room as it was.
TEST(GameManagerRoom, RoomsThatAreNoCheckpointSaveNothing)
{
    const int rooms[] = {56, 49, 60, 47, 86};
    std::vector<double> seen;
    GameRun run = ManagerRun();
    const int frames = 1 + static_cast<int>(std::size(rooms));
    run.frames(frames);
    run.every([&](Frame& f) {
        seen.push_back(global["saved_room"_v].get().real());
        if (f.number() <= static_cast<int>(std::size(rooms)))
        {
            room_goto(rooms[f.number() - 1]);
        }
    });
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    EXPECT_EQ(seen, std::vector<double>(frames, kMyRoom));
    // No checkpoint: the game-over room's dead body alone writes the slot's emptied inventory.
    for (const auto& [name, text] : result.saveFiles)
    {
        const std::map<std::string, std::string> ini = ReadIni(text);
        EXPECT_EQ(name, "save_1");
        EXPECT_EQ(ini.count("state.saved_room"), 0u) << text;
        EXPECT_EQ(ini.count("inven.inven_size"), 1u) << text;
    }
}

// Entering the lobby empties every slot (each becomes the shared empty slot, every other map is
// freed), saves nothing and resets the progress; the backup taken as the lobby starts keeps the
// inventory and slot count from before.
TEST(GameManagerRoom, TheLobbyEmptiesTheInventoryAndResetsProgress)
{
    std::string seen;
    std::vector<Value> maps;
    GameRun run = ManagerRun();
    run.frames(2);
    run.at(1, [&](Frame&) {
        maps = SetSlots({{"lamp", 2}, {nullptr, 0}, {"key", 1}, {"noone", 1}});
        global["inven_index"_v] = 2;
        global["inven_max"_v] = 3;
        global["jump_level"_v] = 3;
        global["playTime"_v] = 500;
        room_goto(kLobby);
    });
    run.at(2, [&](Frame&) {
        seen = Slots("item_list"_v) + " | " + Slots("item_list_backup"_v) + " |";
        for (const Var v :
             {"inven_index"_v, "inven_max"_v, "jump_level"_v, "playTime"_v, "inven_max_backup"_v})
        {
            seen += " " + global[v].get().text();
        }
    });
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    EXPECT_EQ(seen, "- - - - | lamp2 noone1 key1 | 0 4 0 0 3");
    EXPECT_TRUE(result.saveFiles.empty());
}

// Every Room Start sets the monster speed from the difficulty; a name outside the five keeps it.
TEST(GameManagerRoom, SetsTheChaseSpeedFromTheDifficulty)
{
    struct Case
    {
        const char* difficulty;  // nullptr: undefined
        double speed;
    };
    const Case cases[] = {
        {"veryVery_easy", 0.77}, {"very_easy", 0.85}, {"hard", 1.3},   {"unknown", 1.3},
        {"easy", 1.0},           {"hard", 1.3},       {"normal", 1.0}, {"Hard", 1.0},
        {"veryVery_easy", 0.77}, {nullptr, 0.77},     {"", 0.77},
    };
    std::vector<double> seen;
    GameRun run = ManagerRun();
    const int frames = 1 + static_cast<int>(std::size(cases));
    run.frames(frames);
    run.every([&](Frame& f) {
        if (f.number() > 1)
        {
            seen.push_back(global["chase_speed"_v].get().real());
        }
        if (f.number() <= static_cast<int>(std::size(cases)))
        {
            const char* d = cases[f.number() - 1].difficulty;
            global["difficulty"_v] = d != nullptr ? Value(d) : undefined;
            room_restart();
        }
    });
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    ASSERT_EQ(seen.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        SCOPED_TRACE(cases[i].difficulty != nullptr ? cases[i].difficulty : "undefined");
        EXPECT_DOUBLE_EQ(seen[i], cases[i].speed);
    }
}

// The backup is a copy of the inventory as the room starts: equal in content, no map shared.
TEST(GameManagerRoom, TheBackupCopiesTheInventoryAtEveryRoomStart)
{
    std::vector<std::string> seen;
    GameRun run = ManagerRun();
    run.frames(3);
    run.at(1, [](Frame&) {
        SetSlots({{"lamp", 2}, {"key", 3}, {nullptr, 0}, {nullptr, 0}});
        room_restart();
    });
    run.every([&](Frame& f) {
        if (f.number() == 1)
        {
            return;
        }
        const Value list = global["item_list"_v];
        const Value backup = global["item_list_backup"_v];
        std::string s = Slots("item_list_backup"_v) + " |";
        for (int i = 0; i < ds_list_size(backup).toInt(); ++i)
        {
            s += ds_list_find_index(list, ds_list_find_value(backup, i)) == Value(-1) ? " own"
                                                                                      : " shared";
        }
        seen.push_back(s);
        if (f.number() < 3)
        {
            room_restart();
        }
    });
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    const std::vector<std::string> expected = {
        "lamp2 key3 noone1 noone1 | own own own own",
        "lamp2 key3 noone1 noone1 | own own own own",
    };
    EXPECT_EQ(seen, expected);
}

// Restarts, level restarts and room changes leave no map behind: the count of maps settles and
// stays.
TEST(GameManagerRoom, NoMapOutlivesItsSlotAcrossRoomChanges)
{
    std::vector<int> maps;
    int changes = 0;
    GameRun run = ManagerRun();
    run.frames(24);
    run.at(1, [](Frame&) {
        SetSlots({{"lamp", 2}, {"key", 3}, {"stone", 1}, {nullptr, 0}});
        room_restart();
    });
    run.every([&](Frame& f) {
        if (f.number() == 1)
        {
            return;
        }
        maps.push_back(MapsInUse());
        // Every way the game changes rooms, in turn: a restart, a level restart (served by the
        // next step, whose room then restarts at once), a checkpoint room and back.
        switch (changes++ % 4)
        {
            case 0:
                room_restart();
                break;
            case 1:
                global["level_restart"_v] = true;
                break;
            case 2:
                room_goto(kMyRoom);
                break;
            default:
                room_goto(14);
                break;
        }
    });
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    ASSERT_GT(maps.size(), 12u);
    // The shared empty slot, four backup copies and the three item slots; once a level restart
    // has put a copy of the empty slot in place of the shared one, one more.
    EXPECT_EQ(maps.front(), 8);
    const std::vector<int> settled(maps.begin() + 4, maps.end());
    EXPECT_EQ(settled, std::vector<int>(settled.size(), 9)) << ::testing::PrintToString(maps);
}

// The lobby frees every slot map it drops, however often it is entered.
TEST(GameManagerRoom, TheLobbyLeavesNoMapBehind)
{
    std::vector<int> maps;
    GameRun run = ManagerRun();
    run.frames(8);
    run.every([&](Frame& f) {
        maps.push_back(MapsInUse());
        SetSlots({{"lamp", 2}, {"key", 3}, {nullptr, 0}, {nullptr, 0}});
        // A room change in the last frame would give the run one more.
        if (f.number() < 8)
        {
            room_goto(f.number() % 2 == 1 ? kLobby : 14);
        }
    });
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    // The shared empty slot and the four backup copies, and in the other room the two items.
    const std::vector<int> expected = {5, 5, 7, 5, 7, 5, 7, 5};
    EXPECT_EQ(maps, expected);
}

// Room End asks the music list to stop: the tracks that live on into the next room are told to
// fade out there, with the manager's fade-out duration, in its first step.
TEST(GameManagerRoom, RoomEndStopsTheMusicInTheNextRoom)
{
    std::vector<std::string> seen;
    Value track;
    GameRun run = ManagerRun();
    run.frames(3);
    const auto fields = [&] {
        return std::string(of(track)["bgm_start"_v].get().truthy() ? "s" : "-") +
               (of(track)["bgm_destroy"_v].get().truthy() ? "d" : "-") +
               of(track)["bgm_target_vol"_v].get().text() + "/" +
               of(track)["bgm_gain_duration"_v].get().text() + " " +
               of(obj_game_manager)["bgm_stop_all"_v].get().text();
    };
    run.at(1, [&](Frame&) {
        track = instance_create_layer(0, 0, "Instances_obj", kTrack);
        of(track)["persistent"_v] = true;
        of(track)["bgm_start"_v] = false;
        of(track)["bgm_destroy"_v] = false;
        of(track)["bgm_target_vol"_v] = 1;
        of(track)["bgm_gain_duration"_v] = 0;
        of(track)["bgm_cross_fade"_v] = false;
        ds_list_add(of(obj_game_manager)["bgm_list"_v], track);
        of(obj_game_manager)["bgm_fadeOut_duration"_v] = 90;
    });
    run.at(
        2, [&](Frame&) { seen.push_back(fields()); }, When::BeginStep);
    run.at(2, [&](Frame&) {
        seen.push_back(fields());
        room_goto(kMyRoom);
    });
    run.at(
        3, [&](Frame&) { seen.push_back(fields()); }, When::BeginStep);
    run.at(3, [&](Frame&) { seen.push_back(fields()); });
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    const std::vector<std::string> expected = {
        "--1/0 0",   // listed after the manager's step
        "s-1/0 0",   // alone in the list: told to start
        "s-1/0 1",   // the room ended: the request waits for the next step
        "sd0/90 0",  // served in the new room's first step
    };
    EXPECT_EQ(seen, expected);
}

}  // namespace game_manager_room_test
