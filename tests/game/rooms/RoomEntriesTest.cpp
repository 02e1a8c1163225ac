// Room creation entries as the runner runs them: the order of the PreCreate event, the override,
// the Create event and the creation code; a kept persistent room entered again runs none, any
// other room runs them each time; the rows of the function table lie room after room in the
// order of their number; every id an entry links to is a placed instance of its room, unless it
// is another room's, which links nothing; the game-over exit copies `saved_room` once.
#include "game/GameFixture.h"
#include "game/core/Table.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>
#include <string>

namespace room_entries_test
{

using namespace game;
using gametest::Frame;
using gametest::GameResult;
using gametest::GameRun;
using gametest::When;

int32_t CodeOf(const char* name)
{
    const std::vector<RowDecl>& rows = GameRows();
    for (size_t i = 0; i < rows.size(); ++i)
    {
        if (std::strcmp(rows[i].name, name) == 0)
        {
            return static_cast<int32_t>(i);
        }
    }
    ADD_FAILURE() << name << " is no row";
    return -1;
}

const RoomPlacement* PlacementOf(const char* room)
{
    for (const RoomPlacement& p : RoomPlacements())
    {
        if (std::strcmp(p.room, room) == 0)
        {
            return &p;
        }
    }
    return nullptr;
}

// The id of the instance that carries override n of a room.
int32_t IdOfEntry(const char* room, int32_t n)
{
    const RoomPlacement* p = PlacementOf(room);
    if (p != nullptr)
    {
        for (const RoomPlacedInstance& i : p->instances)
        {
            if (i.entry == n)
            {
                return i.id;
            }
        }
    }
    ADD_FAILURE() << room << " places no instance for entry " << n;
    return -1;
}

TEST(RoomEntries, PreCreateThenOverrideThenCreateThenCreationCode)
{
    // Four entries of the game stand in for the four steps; each writes some of three variables:
    //   PreCreate event  max_light_strangth 0.3
    //   override         light_scale 2, max_light_strangth 0.6
    //   Create event     light_scale 3, light_color 0xFFFF7F7E
    //   creation code    light_color 0xFFCCA14B
    // so each variable ends with the value of the later of the two steps that write it.
    wadgen::GameObjectType actor;
    actor.index = gametest::TestObjectIndex();
    actor.name = "obj_test_entry_order";
    actor.events = {{14, 0, CodeOf("kfl_RoomCC_map_foxPolice_1_28_PreCreate")},
                    {0, 0, CodeOf("kfl_RoomCC_map_foxPolice_5_2_12_PreCreate")}};
    wadgen::GameRoom room;
    room.name = "room_entry_order";
    wadgen::GamePlacedInstance placed;
    placed.object = actor.index;
    placed.preCreationCode = CodeOf("kfl_RoomCC_map_foxPolice_5_1_37_PreCreate");
    placed.creationCode = CodeOf("kfl_RoomCC_map_foxPolice_2_1_3_PreCreate");
    room.instances = {placed};

    Value strength;
    Value scale;
    Value colour;
    GameRun run;
    run.object(actor).room(room);
    run.at(
        1,
        [&](Frame&) {
            const Obj type{actor.index};
            strength = of(type)["max_light_strangth"_v];
            scale = of(type)["light_scale"_v];
            colour = of(type)["light_color"_v];
        },
        When::BeginStep);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    EXPECT_EQ(strength.real(), 0.6) << "the override comes after the PreCreate event";
    EXPECT_EQ(scale.real(), 3) << "the Create event comes after the override";
    EXPECT_EQ(colour.toInt64(), 0xFFCCA14B) << "the creation code comes after the Create event";
}

TEST(RoomEntries, AKeptPersistentRoomEnteredAgainRunsNoneAndAnyOtherRoomRunsThemAgain)
{
    // A persistent room of the test's whose light manager carries the override of map_title's
    // entry 0, and map_title itself: each is entered, its level changed, left and entered again.
    wadgen::GameRoom kept;
    kept.name = "room_kept";
    kept.persistent = true;
    wadgen::GamePlacedInstance manager;
    manager.object = obj_light_manager.index;
    manager.preCreationCode = CodeOf("kfl_RoomCC_map_title_0_PreCreate");
    kept.instances = {manager};

    std::vector<std::string> seen;
    const auto look = [&](const char* where) {
        seen.push_back(std::string(where) + " " +
                       std::to_string(instance_number(obj_light_manager).toInt()) + " " +
                       of(obj_light_manager)["shadow_alpha"_v].get().text());
        of(obj_light_manager)["shadow_alpha"_v] = 0.25;
    };
    GameRun run;
    run.place(obj_game_manager).addRoom(kept).frames(8);
    run.at(1, [](Frame&) { room_goto(asset_get_index("room_kept")); });
    run.at(
        2, [&](Frame&) { look("kept"); }, When::BeginStep);
    run.at(2, [](Frame&) { room_goto(map_title); });
    run.at(
        3, [&](Frame&) { look("title"); }, When::BeginStep);
    run.at(3, [](Frame&) { room_goto(asset_get_index("room_kept")); });
    run.at(
        4, [&](Frame&) { look("kept"); }, When::BeginStep);
    run.at(4, [](Frame&) { room_goto(map_title); });
    run.at(
        5, [&](Frame&) { look("title"); }, When::BeginStep);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    const std::vector<std::string> expected = {"kept 1 1", "title 1 1", "kept 1 0.25", "title 1 1"};
    EXPECT_EQ(seen, expected);
}

TEST(RoomEntries, EachRoomsRowsLieTogetherInTheOrderOfTheirNumber)
{
    // The row of entry n is the row of the room's first entry plus n.
    std::set<std::string> done;
    std::string room;
    int32_t first = -1;
    const std::vector<RowDecl>& rows = GameRows();
    for (size_t i = 0; i < rows.size(); ++i)
    {
        if (rows[i].kind != RowKind::RoomEntry)
        {
            continue;
        }
        if (rows[i].room != room)
        {
            EXPECT_TRUE(done.insert(rows[i].room).second)
                << rows[i].room << "'s rows are split by another room's";
            room = rows[i].room;
            first = static_cast<int32_t>(i);
        }
        EXPECT_EQ(static_cast<int32_t>(i) - first, rows[i].entry) << rows[i].name;
    }
    EXPECT_FALSE(done.empty());
}

TEST(RoomEntries, EveryLinkedIdIsAPlacedInstanceOfItsRoomUnlessItIsAnothersOnce)
{
    std::map<int32_t, std::string> placedIn;
    for (const RoomPlacement& p : RoomPlacements())
    {
        for (const RoomPlacedInstance& i : p.instances)
        {
            const auto [at, fresh] = placedIn.emplace(i.id, p.room);
            EXPECT_TRUE(fresh) << "id " << i.id << " is placed in " << at->second << " and "
                               << p.room;
        }
    }
    for (const RowDecl& row : GameRows())
    {
        if (row.roomEntry == nullptr)
        {
            continue;
        }
        for (uint32_t a = 0; a < row.roomEntry->count; ++a)
        {
            const RoomAssign& assign = row.roomEntry->assigns[a];
            if (assign.form != RoomValueForm::Real || assign.number < 100000 ||
                !IsRoomLinkVariable(assign.var.name()))
            {
                continue;
            }
            const auto at = placedIn.find(static_cast<int32_t>(assign.number));
            EXPECT_NE(at, placedIn.end())
                << row.name << " links " << assign.number << ", which no room places";
        }
    }
}

TEST(RoomEntries, AnIdOfAnotherRoomsInstanceLinksNothing)
{
    // The candles of the fifth lobby, the gates of 7_1, 7_2 and 7_3 and the lamps of map_makeFlesh
    // name ids of other rooms' instances.
    struct Case
    {
        RoomId room;
        int32_t id;
        bool there;
    };
    const Case cases[] = {
        {map_humanHouse_5_loby_firstKill, 101967, false},
        {map_humanHouse_5_loby_firstKill, 101968, false},
        {map_humanHouse_5_loby_firstKill, 102149, true},
        {map_humanHouse_3_loby_firstKill, 101967, true},
        {map_foxPolice_7_1, 100347, false},
        {map_foxPolice_7_1, 100368, false},
        {map_foxPolice_2, 100347, true},
        {map_foxPolice_2, 100368, true},
        {map_foxPolice_7_2, 100347, false},
        {map_foxPolice_7_3, 100369, false},
        {map_makeFlesh, 105055, false},
        {map_needSoul, 105055, true},
    };
    std::vector<std::string> seen;
    GameRun run;
    run.place(obj_game_manager).frames(static_cast<int>(2 * std::size(cases) + 1));
    for (size_t k = 0; k < std::size(cases); ++k)
    {
        const Case& c = cases[k];
        run.at(static_cast<int>(2 * k + 1), [&c](Frame&) { room_goto(c.room); });
        run.at(static_cast<int>(2 * k + 2), [&c, &seen](Frame&) {
            seen.push_back(std::to_string(c.room.index) + " " + std::to_string(c.id) + " " +
                           (instance_exists(c.id).truthy() ? "there" : "none"));
        });
    }
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    std::vector<std::string> expected;
    for (const Case& c : cases)
    {
        expected.push_back(std::to_string(c.room.index) + " " + std::to_string(c.id) + " " +
                           (c.there ? "there" : "none"));
    }
    EXPECT_EQ(seen, expected);
}

TEST(RoomEntries, TheGameOverExitTakesTheSavedRoomThatTheGlobalHoldsWhenTheRoomStarts)
{
    const int32_t door = IdOfEntry("map_gameOver", 4);
    std::vector<double> seen;
    GameRun run;
    run.place(obj_game_manager).frames(3);
    run.at(1, [](Frame&) {
        global["saved_room"_v] = 12;
        room_goto(map_gameOver);
    });
    run.at(
        2,
        [&](Frame&) {
            seen.push_back(of(Value(door))["target_room"_v].get().real());
            global["saved_room"_v] = 30;
        },
        When::BeginStep);
    run.at(3, [&](Frame&) { seen.push_back(of(Value(door))["target_room"_v].get().real()); });
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    EXPECT_EQ(seen, (std::vector<double>{12, 12}));
}

TEST(RoomEntries, ALinkTargetStartsOffAndShowsItsStateWhiteWhileOffAndRedWhileOn)
{
    // The instance placed under a linked id: switches write its activate, its Step shows it.
    std::vector<std::string> seen;
    const auto look = [&](const char* when) {
        seen.push_back(std::string(when) + " " + of(dummyActivate)["activate"_v].get().text() +
                       " " + of(dummyActivate)["image_blend"_v].get().text());
    };
    GameRun run;
    run.place(obj_game_manager, 960, 540).place(dummyActivate, 200, 200).frames(3);
    run.at(
        1, [&](Frame&) { look("created"); }, When::BeginStep);
    run.at(1, [&](Frame&) {
        look("stepped");
        of(dummyActivate)["activate"_v] = true;
    });
    run.at(2, [&](Frame&) {
        look("switched on");
        of(dummyActivate)["activate"_v] = false;
    });
    run.at(3, [&](Frame&) { look("switched off"); });
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    const std::vector<std::string> expected = {"created 0 16777215", "stepped 0 16777215",
                                               "switched on 1 255", "switched off 0 16777215"};
    EXPECT_EQ(seen, expected);
}

}  // namespace room_entries_test
