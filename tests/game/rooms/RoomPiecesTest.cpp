// The pieces of every room as the shipped data file places them stand apart: no two within a
// box (64 x 64) of each other, and none on the leaves of a house door (which open 120 pixels to
// each side of it), so that no piece covers another's handle or blocks a doorway. A saw's body
// (its look, about its origin) keeps off the walls of its lane, 120 pixels to each side.
// The wall pieces that the rule lays out stand on the navigation grids' cells.
#include "game/core/Creatures.h"
#include "game/core/Objects.h"
#include "game/core/RoomEntry.h"
#include "game/core/RoomLayout.h"
#include "game/core/RoomLinks.h"
#include "game/core/Table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace room_pieces_test
{

using namespace game;

constexpr int32_t kBox = 64;
constexpr int32_t kLeafReach = 120 + kBox;

// The kit's managers, HUD and the player stand where the kit puts them, not among the pieces;
// a plain link target shows nothing and holds no handle.
bool IsPiece(const RoomPlacedInstance& i)
{
    for (const Obj kit :
         {obj_game_manager, obj_room_noCheckpoint, obj_camera_manager, obj_depth_sorter, obj_player,
          obj_player_hand, obj_gui_manager, obj_gui_playerHp, obj_gui_staminaBar,
          obj_gui_inven_creater, obj_gui_mousePointer, obj_grid_manager, dummyActivate})
    {
        if (i.object == kit.index)
        {
            return false;
        }
    }
    return i.placed && i.xscale == 1 && i.yscale == 1;
}

std::string Name(int32_t object)
{
    const ObjectDecl* decl = FindObject(object);
    return decl != nullptr ? decl->name : std::to_string(object);
}

TEST(RoomPieces, NoPieceStandsOnAnotherOrOnADoorsLeaves)
{
    // Half the width of a saw trap's body: its look, which the walls it meets stop.
    const int32_t sawBodyHalf = RoomLookOf(obj_npc_sawTrap.index).right;
    ASSERT_GT(sawBodyHalf, 0);
    for (const RoomPlacement& room : RoomPlacements())
    {
        for (size_t a = 0; a < room.instances.size(); ++a)
        {
            const RoomPlacedInstance& first = room.instances[a];
            for (size_t b = a + 1; b < room.instances.size(); ++b)
            {
                const RoomPlacedInstance& second = room.instances[b];
                // A light has no body and no handle.
                const auto either = [&](Obj type) {
                    return first.object == type.index || second.object == type.index;
                };
                // Two walls may join (the box over a doorway hangs into the one above it).
                const bool walls = first.object == obj_wall_unbreakable.index &&
                                   second.object == obj_wall_unbreakable.index;
                if (!IsPiece(first) || !IsPiece(second) || either(obj_light_preset) || walls)
                {
                    continue;
                }
                if (either(obj_npc_sawTrap) && either(obj_wall_unbreakable))
                {
                    const RoomPlacedInstance& saw =
                        first.object == obj_npc_sawTrap.index ? first : second;
                    const RoomPlacedInstance& wall = &saw == &first ? second : first;
                    EXPECT_FALSE(
                        saw.x + sawBodyHalf > wall.x && saw.x - sawBodyHalf < wall.x + kBox &&
                        saw.y + sawBodyHalf > wall.y && saw.y - sawBodyHalf < wall.y + kBox)
                        << room.room << ": the saw " << saw.id << " at " << saw.x << ", " << saw.y
                        << " starts in the wall at " << wall.x << ", " << wall.y;
                    continue;
                }
                const bool door = IsRoomObjectOf(first.object, obj_door_parent.index) ||
                                  IsRoomObjectOf(second.object, obj_door_parent.index);
                const int32_t reach = door ? kLeafReach : kBox;
                EXPECT_FALSE(std::abs(first.x - second.x) < reach &&
                             std::abs(first.y - second.y) < kBox)
                    << room.room << ": " << Name(first.object) << " " << first.id << " at "
                    << first.x << ", " << first.y << " and " << Name(second.object) << " "
                    << second.id << " at " << second.x << ", " << second.y;
            }
        }
    }
}

// A pickable item stands out of the reach of every handle that opens a text (a text trigger's, a
// sign's): a player whose hand (200 pixels from its origin) reaches the one cannot reach the
// other too, where the E press meant for the text would take the item.
TEST(RoomPieces, NoPickableItemStandsWithinReachOfAHandleThatOpensAText)
{
    constexpr double kHandRange = stats::obj_player.hand;
    int pairs = 0;
    for (const RoomPlacement& room : RoomPlacements())
    {
        for (const RoomPlacedInstance& item : room.instances)
        {
            if (!item.placed || !IsRoomObjectOf(item.object, obj_item_parent.index))
            {
                continue;
            }
            for (const RoomPlacedInstance& text : room.instances)
            {
                if (!text.placed || !IsRoomObjectOf(text.object, obj_contextHandle_parent.index))
                {
                    continue;
                }
                ++pairs;
                EXPECT_GT(std::hypot(item.x - text.x, item.y - text.y), 2 * kHandRange)
                    << room.room << ": " << Name(item.object) << " " << item.id << " at " << item.x
                    << ", " << item.y << " and " << Name(text.object) << " " << text.id << " at "
                    << text.x << ", " << text.y;
            }
        }
    }
    EXPECT_GT(pairs, 20);
}

// A wall piece of a room laid out by the rule whose box hangs from its origin (a key door, a
// chest, a flesh wall) covers whole cells of the navigation grids, which block every cell a wall
// meets: standing off the cells' edges it blocked cells beside it, where a player standing
// against it stood on a blocked cell and a hunter aimed beside the player.
TEST(RoomPieces, TheRulesWallPiecesCoverWholeCellsOfTheGrids)
{
    std::string faults;
    int32_t pieces = 0;
    for (const RoomPlacement& placement : RoomPlacements())
    {
        if (FindRoomLayout(placement.room) != nullptr)
        {
            continue;
        }
        for (const RoomPlacedInstance& i : placement.instances)
        {
            const RoomLook look = RoomLookOf(i.object);
            if (!i.placed || !IsRoomObjectOf(i.object, obj_wall.index) || look.empty() ||
                look.left != 0 || look.top != 0)
            {
                continue;
            }
            ++pieces;
            if (i.x % kBox != 0 || i.y % kBox != 0)
            {
                faults += std::string(placement.room) + ": " + FindObject(i.object)->name + " at " +
                          std::to_string(i.x) + "," + std::to_string(i.y) + "\n";
            }
        }
    }
    EXPECT_GT(pieces, 0);
    EXPECT_EQ(faults, "");
}

// A lever that brings the night (it drives a darkness adder) in a room whose house doors take
// what its rabbit villagers trade stands past every house door: at full night the villagers turn
// monsters and trade no more, so a player who tries the lever before the trades were made could
// not open the doors.
TEST(RoomPieces, ALeverThatBringsTheNightStandsPastTheHouseDoorsThatTheTradesOpen)
{
    int levers = 0;
    for (const RoomPlacement& room : RoomPlacements())
    {
        const auto placed = [&](Obj type) {
            std::vector<const RoomPlacedInstance*> found;
            for (const RoomPlacedInstance& i : room.instances)
            {
                if (i.placed && IsRoomObjectOf(i.object, type.index))
                {
                    found.push_back(&i);
                }
            }
            return found;
        };
        const std::vector<const RoomPlacedInstance*> doors = placed(obj_door_parent);
        const std::vector<const RoomPlacedInstance*> rabbits = placed(obj_npc_rabbit);
        const bool trades = std::any_of(rabbits.begin(), rabbits.end(), [&](const auto* r) {
            return RoomAssignOf(GameRows(), *r, "input_item") != nullptr;
        });
        if (doors.empty() || !trades)
        {
            continue;
        }
        for (const RoomPlacedInstance* lever : placed(obj_lever))
        {
            bool night = false;
            for (const char* slot :
                 {"activate_inst_0", "activate_inst_1", "activate_inst_2", "activate_inst_3"})
            {
                const RoomAssign* link = RoomAssignOf(GameRows(), *lever, slot);
                for (const RoomPlacedInstance* adder : placed(obj_shadowAdd))
                {
                    night = night || (link != nullptr && link->form == RoomValueForm::Real &&
                                      adder->id == static_cast<int32_t>(link->number));
                }
            }
            if (!night)
            {
                continue;
            }
            ++levers;
            for (const RoomPlacedInstance* door : doors)
            {
                EXPECT_GT(lever->x, door->x)
                    << room.room << ": the lever " << lever->id << " at " << lever->x
                    << " brings the night before the house door " << door->id << " at " << door->x;
            }
        }
    }
    EXPECT_GT(levers, 0);
}

}  // namespace room_pieces_test
