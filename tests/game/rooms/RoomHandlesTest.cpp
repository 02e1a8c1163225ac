// The handles that their owners lift 100 pixels above themselves (a lever's, a blood flower's, a
// night flower's, and the flower that a bud opens into) show inside the room as the shipped data
// file lays it out: the prompt of a handle in reach, 46 pixels around it, clear of the 64 pixels
// high edge walls, so that a player sees it and reaches it.
#include "game/GameFixture.h"
#include "game/GameSweep.h"
#include "game/core/RoomEntry.h"
#include "game/core/Table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace room_handles_test
{

using namespace game;
using gametest::Frame;
using gametest::GameResult;
using gametest::GameRun;

constexpr double kWall = 64;
constexpr double kPrompt = 46;
constexpr double kLift = 100;
constexpr int kFramesPerRoom = 3;

const Obj kOwners[] = {obj_lever, obj_lever_stupid, obj_bloodFlower, obj_nightFlower,
                       obj_nightFlower_dead};

// The rooms that place an owner.
std::vector<const RoomPlacement*> OwnersRooms()
{
    std::vector<const RoomPlacement*> rooms;
    for (const RoomPlacement& room : RoomPlacements())
    {
        if (std::any_of(room.instances.begin(), room.instances.end(),
                        [](const RoomPlacedInstance& i) {
                            return std::any_of(std::begin(kOwners), std::end(kOwners),
                                               [&](Obj o) { return i.object == o.index; });
                        }))
        {
            rooms.push_back(&room);
        }
    }
    return rooms;
}

// Each room is entered from the test room in turn and looked at in its third frame, once its
// handles have followed their owners; drawing stays off but for the rooms' first frames.
TEST(RoomHandles, EveryLiftedHandleShowsInsideTheRoom)
{
    const std::vector<const RoomPlacement*> rooms = OwnersRooms();
    ASSERT_GE(rooms.size(), 20u);
    std::vector<std::string> faults;
    int seen = 0;
    std::vector<int32_t> indices;
    for (const RoomPlacement* room : rooms)
    {
        const auto table = RoomTable();
        const auto decl = std::find_if(table.begin(), table.end(), [&](const RoomDecl& r) {
            return std::string_view(r.name) == room->room;
        });
        ASSERT_NE(decl, table.end()) << room->room;
        indices.push_back(decl->index);
    }
    GameRun run;
    run.place(obj_game_manager, 960, 540).smallWindow().noPixels();
    gametest::EnterInTurn(run, indices, kFramesPerRoom, [&](size_t at) {
        const RoomPlacement& room = *rooms[at];
        const double width = global["room_width"_v].get().real();
        const double height = global["room_height"_v].get().real();
        const auto check = [&](const char* what, double x, double y) {
            ++seen;
            if (x - kPrompt < kWall || x + kPrompt > width - kWall || y - kPrompt < kWall ||
                y + kPrompt > height - kWall)
            {
                faults.push_back(std::string(room.room) + ": " + what + " at " +
                                 std::to_string(static_cast<int>(x)) + "," +
                                 std::to_string(static_cast<int>(y)));
            }
        };
        for (const Obj owner : {obj_lever, obj_bloodFlower, obj_nightFlower})
        {
            for (Inst i : with(owner))
            {
                const Value handle = i["handle_id"_v];
                ASSERT_TRUE(instance_exists(handle).truthy()) << room.room;
                check("a handle", of(handle)["x"_v].get().real(), of(handle)["y"_v].get().real());
            }
        }
        for (Inst bud : with(obj_nightFlower_dead))
        {
            check("a bud's handle to be", bud["x"_v].get().real(), bud["y"_v].get().real() - kLift);
        }
    });
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    EXPECT_GE(seen, 40);
    std::string list;
    for (const std::string& fault : faults)
    {
        list += fault + "\n";
    }
    EXPECT_TRUE(faults.empty()) << list;
}

}  // namespace room_handles_test
