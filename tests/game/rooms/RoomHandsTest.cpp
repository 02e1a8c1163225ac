// One thing to a hand, and all of it in the room: in every table room that holds a player, as the
// shipped data file lays it out and the running game makes it,
// - no two handles of pieces that stay where they stand (items, sacks, levers, doors, flowers,
//   buttons, hearts, texts, signs) lie within a player's hand's reach (200) of each other, where
//   the E meant for the one would take the other, or every item in reach of the hand;
// - nothing is drawn above the top wall or past the edge walls: no sprite's box, no lamp's glow
//   or cone where it hangs (the light fades out as far as it reaches), no row of a lamp top's
//   lights (six, 70 apart, from 120 above it), no icon that a sack raises 200 above itself, no row
//   of keys 100 above a key door or night gate;
// - a player arriving by each exit stands on the floor: its mask (40 x 20 above its feet) on no
//   wall and its body (200 tall) below the top wall.
// The rooms are entered in turn in one run, each looked at in its third frame; nothing is drawn.
#include "game/GameFixture.h"
#include "game/GameSweep.h"
#include "game/RoomWalk.h"
#include "game/core/Creatures.h"
#include "game/core/Table.h"
#include "game/rooms/RoomGroups.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace room_hands_test
{

using namespace game;
using gametest::Frame;
using gametest::GameResult;
using gametest::GameRun;

constexpr int kFramesPerRoom = 3;
constexpr double kHandReach = stats::obj_player.hand;
constexpr double kWall = 64;
constexpr double kBodyHeight = 200;
constexpr double kKeyRowAbove = 100 + 32;  // the row of keys and half a key's icon
constexpr double kSackIconAbove = 200 + 32;
constexpr double kLampTopRowAbove = 120 + 70 * 6 + 8;
constexpr double kAll = -3;  // every instance, as `with` takes it

// The lamps, which hang their glows and cones above themselves.
const Obj kLamps[] = {obj_foxPolice_lampTop_day,      obj_foxPolice_lamp_day,
                      obj_foxPolice_lamp_night,       obj_rabbitHouse_lampPost_day,
                      obj_rabbitHouse_lampPost_night, obj_petStore_lampPost_day,
                      obj_petStore_lampPost_night,    obj_humanHospital_lamp,
                      obj_rabbitHouse_lantern_1,      obj_rabbitHouse_lantern_1_night};

// The pieces that stay where they stand, whose handles must keep apart.
const Obj kStill[] = {obj_item_parent,       obj_lever,
                      obj_lever_stupid,      obj_door_parent,
                      obj_nightFlower,       obj_nightButton,
                      obj_bloodFlower,       obj_heart,
                      obj_protectedFlower,   obj_contextHandle_parent,
                      obj_sign_stone_parent, obj_rabbitHouse_bookShelf_1,
                      obj_carrot_inSoil,     obj_npc_humanDoor};

double Num(const Value& id, Var var)
{
    return of(id)[var].get().real();
}

bool IsA(const Value& id, Obj type)
{
    const Value object = of(id)["object_index"_v].get();
    return object == Value(type) || object_is_ancestor(object, type).truthy();
}

std::string Named(const Value& id)
{
    return object_get_name(of(id)["object_index"_v].get()).text() + " " +
           std::to_string(static_cast<int64_t>(id.real()));
}

std::string At(double x, double y)
{
    return std::to_string(std::lround(x)) + "," + std::to_string(std::lround(y));
}

// What the room running now holds of each fault, one line each.
std::vector<std::string> Faults(const RoomDecl& room)
{
    std::vector<std::string> faults;
    const double width = global["room_width"_v].get().real();
    const double height = global["room_height"_v].get().real();
    const double right = std::floor(width / kWall) * kWall - kWall;
    const double bottom = std::floor(height / kWall) * kWall - kWall;
    const auto outside = [&](double l, double t, double r, double b) {
        return l < kWall || t < kWall || r > right || b > bottom;
    };
    // Handles.
    struct Handle
    {
        Value owner;
        double x, y;
    };
    std::vector<Handle> handles;
    for (Inst h : with(obj_item_handle))
    {
        const Value owner = h["target_id"_v].get();
        if (!instance_exists(owner).truthy())
        {
            continue;
        }
        for (const Obj still : kStill)
        {
            if (IsA(owner, still))
            {
                handles.push_back({owner, h["x"_v].get().real(), h["y"_v].get().real()});
                break;
            }
        }
    }
    for (size_t a = 0; a < handles.size(); ++a)
    {
        for (size_t b = a + 1; b < handles.size(); ++b)
        {
            const double d = std::hypot(handles[a].x - handles[b].x, handles[a].y - handles[b].y);
            if (handles[a].owner != handles[b].owner && d < kHandReach)
            {
                faults.push_back("the handles of " + Named(handles[a].owner) + " and " +
                                 Named(handles[b].owner) + " are " +
                                 std::to_string(std::lround(d)) + " apart at " +
                                 At(handles[a].x, handles[a].y));
            }
        }
    }
    // What is drawn.
    for (Inst i : with(Value(kAll)))
    {
        const Value id = i["id"_v].get();
        // A light's and an effect's glow is light in the dark, which fades out as far as it
        // reaches: where it hangs counts (below).
        if (!i["visible"_v].get().truthy() || i["sprite_index"_v].get().real() < 0 ||
            IsA(id, obj_wall) || IsA(id, obj_light) || IsA(id, obj_light_glow) ||
            IsA(id, obj_light_glow_standard) || IsA(id, obj_toggleFlower_light) ||
            IsA(id, obj_effect_parent) || IsA(id, obj_player) ||
            layer_get_name(i["layer"_v].get()).text() == "Instances_gui")
        {
            continue;
        }
        const double l = Num(id, "bbox_left"_v), t = Num(id, "bbox_top"_v);
        const double r = Num(id, "bbox_right"_v), b = Num(id, "bbox_bottom"_v);
        if (r > l && b > t && outside(l, t, r, b))
        {
            faults.push_back(Named(id) + " is drawn out of the walls, from " + At(l, t) + " to " +
                             At(r, b));
        }
    }
    const auto above = [&](Obj type, double rise, const char* what) {
        for (Inst i : with(type))
        {
            const double x = i["x"_v].get().real();
            const double y = i["y"_v].get().real() - rise;
            if (outside(x, y, x, y))
            {
                faults.push_back(Named(i["id"_v].get()) + ": " + what + " at " + At(x, y));
            }
        }
    };
    // The lamps' glows and the cones they cast, where each hangs.
    for (const Obj lamp : kLamps)
    {
        for (Inst i : with(lamp))
        {
            for (const Var glow : {"mainGlow"_v, "rayGlow"_v})
            {
                const Value preset = variable_instance_exists(i["id"_v].get(), glow.name())
                                         ? i[glow].get()
                                         : Value(noone);
                if (instance_exists(preset).truthy() &&
                    outside(Num(preset, "x"_v), Num(preset, "y"_v), Num(preset, "x"_v),
                            Num(preset, "y"_v)))
                {
                    faults.push_back(Named(i["id"_v].get()) + ": its " + glow.name() +
                                     " hangs at " + At(Num(preset, "x"_v), Num(preset, "y"_v)));
                }
            }
        }
    }
    above(obj_foxPolice_lampTop_day, kLampTopRowAbove, "its row of lights reaches");
    above(obj_item_sack, kSackIconAbove, "its icon rises");
    above(obj_magicDoor_parent, kKeyRowAbove, "its row of keys shows");
    above(obj_nightDoor, kKeyRowAbove, "its row of keys shows");
    // Arrivals.
    for (const roomwalk::Exit& exit : roomwalk::WalkableExits(room.name))
    {
        const auto spot = roomwalk::ArrivalSpot(room.name, exit.target);
        if (!spot)
        {
            continue;
        }
        const double x = spot->first;
        const double y = spot->second;
        if (collision_rectangle(x - 20, y - 20, x + 20, y, obj_wall, false, true) != Value(noone) ||
            y - kBodyHeight < kWall)
        {
            faults.push_back("the arrival from room " + std::to_string(exit.target) + " at " +
                             At(x, y) + " stands off the floor");
        }
    }
    return faults;
}

TEST(RoomHands, NoTwoHandlesWithinReachNothingOutOfTheWallsAndArrivalsOnTheFloor)
{
    const std::vector<RoomDecl> rooms = roomtest::PlayerRooms();
    ASSERT_GE(rooms.size(), 80u);
    std::vector<std::string> faults;
    GameRun run;
    run.place(obj_game_manager, 960, 540).smallWindow();
    run.at(1, [](Frame&) { call(BuiltinFn<"draw_enable_drawevent">(), false); });
    gametest::EnterInTurn(run, rooms, kFramesPerRoom, [&](size_t at) {
        for (const std::string& fault : Faults(rooms[at]))
        {
            faults.push_back(std::string(rooms[at].name) + ": " + fault);
        }
    });
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    std::string list;
    for (const std::string& fault : faults)
    {
        list += fault + "\n";
    }
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults:\n" << list;
}

}  // namespace room_hands_test
