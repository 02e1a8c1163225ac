// The floor a player walks, in the rooms as the shipped data file lays them out, played through the
// runner by the real player with the keys:
// - a player who holds D along the floor from the spawn, as it stands there, along the bottom wall
//   or along the top of the floor of the way, passes through every open doorway of a wall of doors
//   without stepping up or down, and through a house door's step by going up
//   through its open doorway once and down past its lower wall once; the doors are opened as their
//   pieces open them (a lever's or a sign's switch off on a toggle door, a key door gone at its
//   count, a house door's handle), the room's other pieces stand where they are and the player
//   goes round those on the way (up past one, back down to the line), and it is kept invincible,
//   so that what stops it is the walls alone;
// - map_rabbitVill_3_1, whose key doors open on the night flowers along its floor, is passed by
//   holding D and tapping E, with nothing handed to the player;
// - from the spawn (carried in, and after a Load Game) and from each arrival a player who walks on
//   (D, and A from an arrival, into the room) leaves its first two cells, however long it takes,
//   with its hearts;
// - in the rooms whose open thorn flowers stood by the spawn, a player who walks into the thorns
//   and dies comes back from the game over at the spawn and walks on from it unhurt.
#include "game/GameFixture.h"
#include "game/GameSweep.h"
#include "game/RoomWalk.h"
#include "game/core/RoomEntry.h"
#include "game/core/Table.h"
#include "game/menus/MenuStage.h"
#include "game/rooms/RoomGroups.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace room_floor_test
{

using namespace game;
using gametest::Frame;
using gametest::GameResult;
using gametest::GameRun;
using gametest::When;
namespace fs = std::filesystem;

constexpr int32_t kRight = 'D';
constexpr int32_t kLeft = 'A';
constexpr int32_t kUp = 'W';
constexpr int32_t kDown = 'S';
constexpr int32_t kUse = 'E';
constexpr int32_t kAnyKey = 'K';  // the game over's body waits for any key
constexpr int kDyingFrames = 90;  // before which the body takes no key
constexpr double kCell = 240;     // a cell of the layouts
constexpr int kInvincible = 20;   // steps of invincibility, renewed every frame

// The keys the test holds, pressed and let go between frames as a player's hands do.
class Keys
{
public:
    void Hold(int32_t key, bool down)
    {
        if (down == (held_.count(key) != 0))
        {
            return;
        }
        call(down ? BuiltinFn<"keyboard_key_press">() : BuiltinFn<"keyboard_key_release">(), key);
        down ? static_cast<void>(held_.insert(key)) : static_cast<void>(held_.erase(key));
    }

private:
    std::set<int32_t> held_;
};

double Num(const Value& id, Var var)
{
    return instance_exists(id).truthy() ? of(id)[var].get().real() : 0;
}

double PlayerX()
{
    return Num(of(obj_player)["id"_v].get(), "x"_v);
}

double PlayerY()
{
    return Num(of(obj_player)["id"_v].get(), "y"_v);
}

std::string At(double x, double y)
{
    return std::to_string(static_cast<int>(x)) + ", " + std::to_string(static_cast<int>(y));
}

// What stands where the player stopped: the wall nearest it (its box) and whether its moves are
// locked.
std::string WhatStops()
{
    const Value me = of(obj_player)["id"_v].get();
    const Value wall = instance_nearest(Num(me, "x"_v), Num(me, "y"_v), obj_wall);
    std::string what = of(obj_player)["move_lock"_v].get().truthy() ? "moves locked; " : "";
    if (wall != Value(noone))
    {
        what += object_get_name(of(wall)["object_index"_v]).text() + " from " +
                At(Num(wall, "bbox_left"_v), Num(wall, "bbox_top"_v)) + " to " +
                At(Num(wall, "bbox_right"_v), Num(wall, "bbox_bottom"_v));
    }
    return what;
}

using roomtest::RuleRooms;

// Opens every door of the room's gates as its pieces do: the toggle doors' switch off (what a
// lever or an AND gate of signs writes; unless `toggles` is false), the key doors gone (as at their
// count), the house doors' handle used. The room's other pieces stand as they are.
void OpenTheDoors(bool toggles = true)
{
    for (const Obj controller : {obj_toggleDoor_h_controller, obj_toggleDoor_v_controller})
    {
        for (Inst door : with(controller))
        {
            if (toggles)
            {
                door["activate"_v] = false;
            }
        }
    }
    for (Inst door : with(obj_door_parent))
    {
        door["lock"_v] = false;
        door["isDoorOpen"_v] = true;
    }
    std::vector<Value> opened;
    for (Inst wall : with(obj_magicDoor_parent))
    {
        if (wall["object_index"_v].get() != Value(obj_chest))
        {
            opened.push_back(wall["id"_v].get());
        }
    }
    for (const Value& door : opened)
    {
        instance_destroy(door);
    }
}

// The wall just ahead of the player's mask (which a wall stops 27 pixels from its origin),
// walking right (dir 1) or left (dir -1); noone when none.
Value WallAhead(double dir)
{
    const double x = PlayerX(), y = PlayerY();
    const double near = x + dir * 16, far = x + dir * 34;
    return collision_rectangle(std::min(near, far), y - 20, std::max(near, far), y, obj_wall, false,
                               true);
}

// Whether the wall is a piece that stands on the way (a box, a stone, a stove, a chest, a flesh
// wall, a saw lane's post), rather than the rule's walls or a door of a gate (its leaf, its body, a
// key door).
bool IsAPiece(const Value& wall)
{
    if (wall == Value(noone))
    {
        return false;
    }
    const Value type = of(wall)["object_index"_v].get();
    // A saw's lane along the floor has a post at either end, a wall box on the bottom wall: a
    // player steps up past it, as past a piece.
    const bool post = type == Value(obj_wall_unbreakable) && Num(wall, "bbox_top"_v) == 896 &&
                      Num(wall, "bbox_bottom"_v) - Num(wall, "bbox_top"_v) < 64;
    if (post)
    {
        return true;
    }
    if (type == Value(obj_wall_unbreakable) || type == Value(obj_toggleDoor_h) ||
        type == Value(obj_toggleDoor_v) ||
        (object_is_ancestor(type, obj_magicDoor_parent).truthy() && type != Value(obj_chest)))
    {
        return false;
    }
    for (Inst door : with(obj_door_parent))
    {
        if (door["door_left"_v].get() == of(wall)["id"_v].get() ||
            door["door_right"_v].get() == of(wall)["id"_v].get())
        {
            return false;
        }
    }
    return true;
}

bool APieceStops()
{
    return IsAPiece(WallAhead(1));
}

// Whether a closed toggle door's body stands just ahead of the player, walking right.
bool AToggleDoorStops()
{
    const Value wall = WallAhead(1);
    if (wall == Value(noone))
    {
        return false;
    }
    const Value type = of(wall)["object_index"_v].get();
    return type == Value(obj_toggleDoor_h) || type == Value(obj_toggleDoor_v);
}

// The house door whose step the player at (x, y) stands against, walking right: one whose doorway
// lies above the player and ends within a body's width to its right.
std::optional<std::pair<double, double>> HouseStepAt(double x, double y)
{
    for (Inst door : with(obj_door_parent))
    {
        const double dx = door["x"_v].get().real();
        const double dy = door["y"_v].get().real();
        if (dy < y && x > dx - 120 && x < dx + 120)
        {
            return std::pair{dx, dy};
        }
    }
    return std::nullopt;
}

// The line a player walks the floor on: the way's middle line, where it stands at the spawn, along
// the bottom wall, holding S as well, or along the top of the floor of the way (the bottom row of
// cells, from y 720), holding W whenever its feet fall below that line and D.
enum class Lane
{
    Middle,
    BottomWall,
    TopOfFloor,
};
// The player lets W go once its feet are this high (its step carries it on to about y 731, its
// mask, 20 high, 7 pixels below the wall over a key door's doorway at y 704), and holds it again
// once they fall a few pixels below.
constexpr double kFloorTop = 740;
constexpr double kFloorTopBand = 4;
constexpr std::array<Lane, 3> kLanes{Lane::Middle, Lane::BottomWall, Lane::TopOfFloor};
constexpr std::array<const char*, 3> kLaneNames{", on the middle line", ", along the bottom wall",
                                                ", along the top of the floor"};

// Holds D from the spawn along the floor with the doors open: "clean" when the player reaches the
// cell left of the room's last column (or leaves the room by an exit there) having held W or S only
// to go up through a house door's doorway and down past its step, once each a door, and round the
// pieces that stand on the way (up past one and back down to the lane); along the bottom wall it
// first goes down to it, and holds S the while; along the top of the floor it first goes up to it,
// and holds W whenever it has fallen below it. With `togglesShut` the toggle doors stay as the
// room has them, and "clean" is a closed one's body stopping the player.
std::string WalkTheFloor(const RoomDecl& room, Lane lane, const fs::path& output,
                         bool togglesShut = false)
{
    constexpr int kStuck = 30;  // frames without a step to the right
    std::string fault;
    Keys keys;
    double line = 0;
    double goal = 0;
    double lastX = 0;
    double lastY = 0;
    int still = 0;
    int ups = 0, downs = 0, houses = 0, rounds = 0;
    double roundFrom = 0;  // where the player met the piece it goes round
    enum class Step
    {
        ToTheLane,  // down to the bottom wall
        Along,
        Up,     // through a house door's doorway
        Over,   // over its lower wall
        Down,   // back to the line
        Round,  // up and on past a piece on the way
    } step = lane == Lane::Middle ? Step::Along : Step::ToTheLane;
    std::optional<std::pair<double, double>> house;
    bool done = false;
    bool held = false;  // by a closed toggle door
    GameRun run;
    roomwalk::StartIn(room, &run);
    run.noPixels().option("-output").option(output.string());
    run.frames(3200);
    run.at(1, [&](Frame& f) {
        if (!instance_exists(obj_player).truthy())
        {
            fault = "no player";
            f.end();
            return;
        }
        line = PlayerY();
        lastX = PlayerX();
        lastY = line;
        goal = global["room_width"_v].get().real() - 2 * kCell;
        houses = instance_number(obj_door_parent).toInt();
        OpenTheDoors(!togglesShut);
    });
    run.every([&](Frame& f) {
        if (f.number() < 2 || done)
        {
            return;
        }
        if (global["room"_v].get().toInt() != room.index || !instance_exists(obj_player).truthy())
        {
            done = true;  // through an exit
            f.end();
            return;
        }
        OpenTheDoors(!togglesShut);
        for (Inst p : with(obj_player))
        {
            p["hp_invin_timer"_v] = kInvincible;
        }
        const double x = PlayerX();
        const double y = PlayerY();
        if (x >= goal)
        {
            done = true;
            f.end();
            return;
        }
        if (step == Step::ToTheLane && lane == Lane::BottomWall)
        {
            // Down till the bottom wall stops the player.
            if (y <= lastY + 0.5 && f.number() > 10)
            {
                line = y;
                step = Step::Along;
            }
            lastY = y;
            keys.Hold(kDown, true);
            return;
        }
        if (step == Step::ToTheLane)
        {
            // Up to the top of the floor.
            if (y <= kFloorTop)
            {
                line = kFloorTop;
                step = Step::Along;
            }
            lastY = y;
            keys.Hold(kUp, y > kFloorTop);
            return;
        }
        const bool onward = x > lastX + 0.5 ||
                            ((step == Step::Up || step == Step::Round) && y < lastY - 0.5) ||
                            (step == Step::Down && y > lastY + 0.5);
        still = onward ? 0 : still + 1;
        lastX = std::max(lastX, x);
        lastY = y;
        switch (step)
        {
            case Step::ToTheLane:
                break;
            case Step::Along:
                if (togglesShut && still >= 3 && AToggleDoorStops())
                {
                    held = true;
                    done = true;
                    f.end();
                    return;
                }
                if (still >= 3 && (house = HouseStepAt(x, y)))
                {
                    step = Step::Up;
                    ++ups;
                    still = 0;
                }
                else if (still >= 3 && APieceStops())
                {
                    step = Step::Round;
                    ++rounds;
                    roundFrom = x;
                    still = 0;
                }
                break;
            case Step::Round:
                // Past the piece, a cell on from where it stopped the player.
                if (x > roundFrom + kCell / 2)
                {
                    step = Step::Down;
                    ++downs;
                }
                break;
            case Step::Up:
                if (y <= house->second - 40)
                {
                    step = Step::Over;
                }
                break;
            case Step::Over:
                // Past the lower wall, two boxes wide from the right leaf's end.
                if (x > house->first + 120 + 128 + 24)
                {
                    step = Step::Down;
                    ++downs;
                }
                break;
            case Step::Down:
                if (y >= line)
                {
                    step = Step::Along;
                }
                break;
        }
        keys.Hold(kRight, true);
        keys.Hold(kUp, step == Step::Up || step == Step::Round ||
                           (lane == Lane::TopOfFloor && step == Step::Along &&
                            y > kFloorTop + kFloorTopBand));
        keys.Hold(kDown, step == Step::Down || (lane == Lane::BottomWall && step == Step::Along));
        if (still >= kStuck)
        {
            fault = "the player stopped at " + At(x, y) + " walking along the floor (" +
                    WhatStops() + ")";
            done = true;
            f.end();
        }
    });
    const GameResult result = run.start();
    if (!result.ranClean())
    {
        fault += "\na script error, exit code " + std::to_string(result.exitCode);
    }
    if (fault.empty() && !done)
    {
        fault = "the frames ran out short of the room's last cells, at " + At(lastX, lastY);
    }
    if (fault.empty() && togglesShut)
    {
        return held ? roomwalk::kClean : "no closed toggle door held the player";
    }
    if (fault.empty() && (ups > houses || downs > houses + rounds))
    {
        fault = std::to_string(ups) + " goes up and " + std::to_string(downs) + " down for " +
                std::to_string(houses) + " house doors and " + std::to_string(rounds) +
                " pieces gone round";
    }
    return fault.empty() ? roomwalk::kClean : fault;
}

class RoomFloor : public testing::TestWithParam<std::string>
{};

// On the way's middle line, along the bottom wall (S and D held) and along the top of the floor
// of the way (W and D).
TEST_P(RoomFloor, APlayerHoldingDAlongTheFloorPassesEveryOpenDoorway)
{
    std::vector<RoomDecl> rooms = gametest::RoomsOf(RuleRooms(), GetParam());
    const std::vector<std::string> reports = gametest::RunEachApart(
        "floor_" + GetParam(), kLanes.size() * rooms.size(), [&](size_t i, const fs::path& output) {
            return WalkTheFloor(rooms[i / kLanes.size()], kLanes[i % kLanes.size()], output);
        });
    for (size_t i = 0; i < reports.size(); ++i)
    {
        EXPECT_EQ(reports[i], roomwalk::kClean)
            << rooms[i / kLanes.size()].name << kLaneNames[i % kLanes.size()];
    }
}

INSTANTIATE_TEST_SUITE_P(Rooms, RoomFloor, testing::ValuesIn(gametest::AreasOf(RuleRooms())),
                         gametest::AreaName);

// The rooms with a wall of toggle doors: a controller that the layout stands in a doorway along the
// floor, the vertical kind, a link target that no entry names.
std::vector<RoomDecl> RoomsWithToggleWalls()
{
    std::vector<RoomDecl> rooms;
    for (const RoomDecl& room : RuleRooms())
    {
        for (const RoomPlacement& p : RoomPlacements())
        {
            if (std::string(p.room) == room.name &&
                std::any_of(p.instances.begin(), p.instances.end(), [](const auto& i) {
                    return i.placed && i.entry < 0 && i.object == obj_toggleDoor_v_controller.index;
                }))
            {
                rooms.push_back(room);
            }
        }
    }
    return rooms;
}

// With the room's other doors open and its toggle doors shut as the room starts, a player walking
// any of the lanes is held at the first wall of toggle doors: the closed door leaves no slit.
TEST(RoomFloorPlay, AClosedToggleDoorHoldsAPlayerOnEveryLane)
{
    const std::vector<RoomDecl> rooms = RoomsWithToggleWalls();
    ASSERT_FALSE(rooms.empty());
    const std::vector<std::string> reports = gametest::RunEachApart(
        "floor_shut", kLanes.size() * rooms.size(), [&](size_t i, const fs::path& output) {
            return WalkTheFloor(rooms[i / kLanes.size()], kLanes[i % kLanes.size()], output, true);
        });
    for (size_t i = 0; i < reports.size(); ++i)
    {
        EXPECT_EQ(reports[i], roomwalk::kClean)
            << rooms[i / kLanes.size()].name << kLaneNames[i % kLanes.size()];
    }
}

// map_rabbitVill_3_1: its key doors ask for 2, 3 and 4 night flowers and its exit's gate for 1;
// the flowers stand along the floor. A player who holds D and taps E passes it.
TEST(RoomFloorPlay, HoldingDAndPickingTheFlowersPassesRabbitVillageThreeOne)
{
    const RoomDecl* room = roomwalk::RoomNamed("map_rabbitVill_3_1");
    ASSERT_NE(room, nullptr);
    const std::string report = roomwalk::RunApart("floor_rabbitVill_3_1", [&](const fs::path& out) {
        std::string fault;
        int left = 0;
        double flowers = 0;
        double x = 0, y = 0;
        GameRun run;
        roomwalk::StartIn(*room, &run);
        run.noPixels().option("-output").option(out.string());
        run.frames(1600);
        run.key(kRight, 2);
        for (int f = 4; f < 1600; f += 8)
        {
            run.key(kUse, f, f + 2);
        }
        run.every([&](Frame& f) {
            if (left != 0)
            {
                return;
            }
            if (global["room"_v].get().toInt() != room->index)
            {
                left = f.number();
                f.end();
                return;
            }
            flowers = global["nightFlower"_v].get().real();
            x = PlayerX();
            y = PlayerY();
        });
        const GameResult result = run.start();
        if (!result.ranClean())
        {
            fault += "a script error, exit code " + std::to_string(result.exitCode) + "\n";
        }
        if (left == 0)
        {
            fault += "the player is still in the room at " + At(x, y) + " with " +
                     std::to_string(static_cast<int>(flowers)) + " night flowers\n";
        }
        return fault.empty() ? std::string(roomwalk::kClean) : fault;
    });
    EXPECT_EQ(report, roomwalk::kClean);
}

using roomtest::PlayingRooms;
using roomtest::Spot;
using roomtest::Spots;

// How the player comes into the room: carried in by the game manager, or by Load Game of a slot
// saved in the room, from the title through the start menu.
enum class Come
{
    In,
    Loaded,
};

// The frames of a Load Game from a later start: the title's key, the start menu's Game Start,
// the slot's load.
constexpr int kTitleKey = 2;
constexpr int kGameStartClick = 14;
constexpr int kSlotClick = kGameStartClick + 12;

// The player enters at the spot and, once it stands in the room, holds `key` until it is out of
// the cell it stood in and the next, or has left the room, or stands against the room's walls
// (its edge, or a gate's wall or door behind an arrival): the hearts it lost on the way, or the
// piece that held it, or "clean". The frames are bound far beyond a walk's (two cells take about
// 70).
std::string WalkOn(const Spot& spot, int32_t key, Come come, const fs::path& output)
{
    constexpr int kFrames = 1500;
    std::string fault;
    Keys keys;
    double hp = -1;
    double startX = 0;
    double lastX = 0;
    int held = 0;  // frames without a step on
    constexpr int kHeld = 120;
    int began = 0;
    bool done = false;
    GameRun run;
    if (come == Come::Loaded)
    {
        const std::string slot =
            "[state]\ndifficulty=\"normal\"\nplayTime=\"0\"\njump_level=\"1\"\n"
            "saved_room=\"" +
            std::string(spot.room.name) + "\"\n[inven]\ninven_size=\"4\"\n";
        run.titleStart().saveFile("option", "[option]\nlanguage=\"en\"\n").saveFile("save_2", slot);
        run.smallWindow();
        run.key(kAnyKey, kTitleKey, kTitleKey + 2);
        menutest::ClickWidget(run, kGameStartClick, 0, menutest::kStartMenu);
        menutest::ClickWidget(run, kSlotClick, 3, menutest::kSaveSlot);  // slot 2's load
    }
    else
    {
        roomwalk::StartIn(spot.room, &run);
        if (spot.from >= 0)
        {
            run.atStart([from = spot.from] { global["room_left"_v] = from; });
        }
    }
    run.noPixels().frames(kFrames).option("-output").option(output.string());
    run.every([&](Frame& f) {
        if (done)
        {
            return;
        }
        const bool inRoom = global["room"_v].get().toInt() == spot.room.index &&
                            instance_exists(obj_player).truthy();
        if (began == 0)
        {
            if (inRoom)
            {
                began = f.number();
                hp = of(obj_player)["hp"_v].get().real();
                startX = PlayerX();
                lastX = startX;
                keys.Hold(key, true);
            }
            return;
        }
        if (!inRoom)
        {
            done = true;
            f.end();
            return;
        }
        const double now = of(obj_player)["hp"_v].get().real();
        if (now < hp)
        {
            fault = "a heart lost " + std::to_string(f.number() - began) + " frames in, at " +
                    At(PlayerX(), PlayerY()) + " (" + std::to_string(hp) + " -> " +
                    std::to_string(now) + ")";
            done = true;
            f.end();
            return;
        }
        const double x = PlayerX();
        const double dir = key == kRight ? 1 : -1;
        const double startColumn = std::floor(startX / kCell);
        if (dir * (std::floor(x / kCell) - startColumn) >= 2)
        {
            done = true;  // out of the two cells
            f.end();
            return;
        }
        held = dir * (x - lastX) > 0.5 ? 0 : held + 1;
        lastX = std::max(dir * x, dir * lastX) * dir;
        if (held >= kHeld || f.number() == kFrames - 1)
        {
            // Held: by the room's walls (its edge, a gate's wall or door that it walks into), the
            // walk's end; by a piece, a fault.
            const Value wall = WallAhead(dir);
            if (IsAPiece(wall) || wall == Value(noone))
            {
                fault =
                    "the player is held at " + At(x, PlayerY()) + " (" +
                    (wall == Value(noone) ? WhatStops()
                                          : object_get_name(of(wall)["object_index"_v]).text()) +
                    ")";
            }
            done = true;
            f.end();
        }
    });
    const GameResult result = run.start();
    if (!result.ranClean())
    {
        fault += "\na script error, exit code " + std::to_string(result.exitCode);
    }
    if (began == 0)
    {
        fault += "\nthe player never stood in the room";
    }
    return fault.empty() ? roomwalk::kClean : fault;
}

class RoomEntering : public testing::TestWithParam<std::string>
{};

TEST_P(RoomEntering, APlayerWhoWalksOnFromTheSpawnOrAnArrivalLeavesItsFirstTwoCellsWithItsHearts)
{
    std::vector<Spot> spots = Spots();
    std::erase_if(spots,
                  [&](const Spot& spot) { return gametest::AreaOf(spot.room.name) != GetParam(); });
    // From the spawn to the right, carried in and after a Load Game; from an arrival to the
    // right, into its exit, and to the left, into the room.
    struct Walk
    {
        Spot spot;
        int32_t key;
        Come come;
    };
    std::vector<Walk> walks;
    for (const Spot& spot : spots)
    {
        walks.push_back({spot, kRight, Come::In});
        if (spot.from >= 0)
        {
            walks.push_back({spot, kLeft, Come::In});
        }
        else
        {
            walks.push_back({spot, kRight, Come::Loaded});
        }
    }
    const std::vector<std::string> reports = gametest::RunEachApart(
        "entering_" + GetParam(), walks.size(), [&](size_t i, const fs::path& output) {
            return WalkOn(walks[i].spot, walks[i].key, walks[i].come, output);
        });
    for (size_t i = 0; i < walks.size(); ++i)
    {
        EXPECT_EQ(reports[i], roomwalk::kClean)
            << testing::PrintToString(walks[i].spot) << ", holding "
            << static_cast<char>(walks[i].key)
            << (walks[i].come == Come::Loaded ? ", after a Load Game" : "");
    }
}

INSTANTIATE_TEST_SUITE_P(Rooms, RoomEntering, testing::ValuesIn(gametest::AreasOf(PlayingRooms())),
                         gametest::AreaName);

// Rooms whose open thorn flowers stood by the spawn, on its line (in map_market_2 and
// map_heartLake_6 they stand along the top row now): a player who holds D from the spawn walks
// into them and dies (a thorn costs 2 hearts), comes back through the game over at the spawn with
// the 2 hearts of a normal player, and walks two cells on from it unhurt.
TEST(RoomFloorPlay, APlayerKilledByAThornComesBackAndWalksOnFromTheSpawn)
{
    constexpr std::array<const char*, 3> kRooms{"map_market_4", "map_foxPolice_7_2",
                                                "map_heartLake_4_1"};
    const std::vector<std::string> reports = gametest::RunEachApart(
        "thorn_return", kRooms.size(), [&](size_t i, const fs::path& output) {
            const RoomDecl* room = roomwalk::RoomNamed(kRooms[i]);
            if (room == nullptr)
            {
                return std::string("no such room");
            }
            std::string fault;
            Keys keys;
            int died = 0;     // the frame the game over came
            int back = 0;     // the frame the player stood in the room again
            int bodyKey = 0;  // the frame the body was given a key
            double hp = -1;   // the hearts the player came back with
            double startX = 0;
            std::string thorn;  // what hurt the player first
            bool walkedOn = false;
            GameRun run;
            roomwalk::StartIn(*room, &run);
            run.noPixels().option("-output").option(output.string());
            run.frames(1400);
            // A normal player's: the player made at the game over's return takes its hearts by it.
            run.at(1, [](Frame&) { global["difficulty"_v] = "normal"; });
            run.every([&](Frame& f) {
                if (f.number() < 2 || walkedOn || !fault.empty())
                {
                    return;
                }
                const int now = global["room"_v].get().toInt();
                if (died == 0)
                {
                    if (now == map_gameOver.index)
                    {
                        died = f.number();
                        keys.Hold(kRight, false);
                        return;
                    }
                    keys.Hold(kRight, true);
                    if (thorn.empty() && instance_exists(obj_player).truthy() &&
                        of(obj_player)["hp_invin_timer"_v].get().real() > 0)
                    {
                        const Value near = instance_nearest(of(obj_player)["x"_v],
                                                            of(obj_player)["y"_v], obj_thornFlower);
                        thorn = near != Value(noone)
                                    ? "a thorn flower at " + At(Num(near, "x"_v), Num(near, "y"_v))
                                    : "no thorn flower";
                    }
                    return;
                }
                if (back == 0)
                {
                    if (now == room->index && instance_exists(obj_player).truthy())
                    {
                        back = f.number();
                        hp = of(obj_player)["hp"_v].get().real();
                        startX = PlayerX();
                        return;
                    }
                    // The body waits for a key, then the new player walks right into the gate.
                    if (instance_exists(obj_player_dead).truthy() &&
                        of(obj_player_dead)["timer"_v].get().real() > kDyingFrames && bodyKey == 0)
                    {
                        bodyKey = f.number();
                        keys.Hold(kAnyKey, true);
                    }
                    else if (bodyKey != 0 && f.number() == bodyKey + 1)
                    {
                        keys.Hold(kAnyKey, false);
                    }
                    else if (bodyKey != 0 && f.number() > bodyKey + 20)
                    {
                        keys.Hold(kRight, true);
                    }
                    return;
                }
                keys.Hold(kRight, true);
                if (!instance_exists(obj_player).truthy() || now != room->index ||
                    of(obj_player)["hp"_v].get().real() < hp)
                {
                    fault = "hurt again " + std::to_string(f.number() - back) +
                            " frames after coming back";
                    return;
                }
                walkedOn = std::abs(PlayerX() - startX) >= 2 * kCell;
            });
            const GameResult result = run.start();
            if (!result.ranClean())
            {
                fault += "\na script error, exit code " + std::to_string(result.exitCode);
            }
            if (died == 0)
            {
                fault += "\nthe player holding D from the spawn did not die";
            }
            else if (back == 0)
            {
                fault += "\nthe player did not come back from the game over";
            }
            else if (hp != 2)
            {
                fault += "\nthe player came back with " + std::to_string(hp) + " hearts";
            }
            if (died != 0 && thorn.rfind("a thorn flower", 0) != 0)
            {
                fault += "\nwhat hurt the player first: " + thorn;
            }
            if (back != 0 && fault.empty() && !walkedOn)
            {
                fault = "the player did not walk two cells on from the spawn";
            }
            return fault.empty() ? std::string(roomwalk::kClean) : fault;
        });
    for (size_t i = 0; i < kRooms.size(); ++i)
    {
        EXPECT_EQ(reports[i], roomwalk::kClean) << kRooms[i];
    }
}

// A toggle door switched shut while a player stands in its doorway waits until the player has left
// it: map_market_1_1's first wall, its vertical door along the floor (the player's feet at the top
// of the floor of the way, along the middle line and by the bottom wall) and its horizontal doors
// above (the player's feet on the doorway's floor), the player in the middle of the doorway and
// at either side of it.
TEST(RoomFloorPlay, AToggleDoorSwitchedShutNeverClosesOnAPlayerInItsDoorway)
{
    const RoomDecl* room = roomwalk::RoomNamed("map_market_1_1");
    ASSERT_NE(room, nullptr);
    const std::string report = roomwalk::RunApart("floor_shut_on", [&](const fs::path& out) {
        struct Spot
        {
            double dx;  // the player's x from the wall's left
            double feet;
        };
        std::vector<std::pair<Value, Spot>> cases;  // the controller, where the player stands
        std::string fault;
        size_t at = 0;
        int from = 0;
        GameRun run;
        roomwalk::StartIn(*room, &run);
        run.noPixels().option("-output").option(out.string());
        run.frames(400);
        run.at(2, [&](Frame&) {
            // The first wall of toggle doors: its vertical door's x.
            double wall = 1e9;
            for (Inst v : with(obj_toggleDoor_v_controller))
            {
                wall = std::min(wall, v["x"_v].get().real());
            }
            for (const Obj kind : {obj_toggleDoor_v_controller, obj_toggleDoor_h_controller})
            {
                for (Inst d : with(kind))
                {
                    if (d["x"_v].get().real() != wall)
                    {
                        continue;
                    }
                    const double y = d["y"_v].get().real();
                    const std::vector<double> feet =
                        kind == obj_toggleDoor_v_controller
                            ? std::vector<double>{y + 28, y + 136, y + 254}
                            : std::vector<double>{y + 63};
                    for (const double f : feet)
                    {
                        for (const double dx : {12.0, 32.0, 52.0})
                        {
                            cases.push_back({d["id"_v].get(), {dx, f}});
                        }
                    }
                }
            }
            if (cases.empty())
            {
                fault = "no wall of toggle doors";
            }
        });
        run.every([&](Frame& f) {
            if (f.number() < 3 || !fault.empty() || at >= cases.size())
            {
                if (f.number() >= 3)
                {
                    f.end();
                }
                return;
            }
            const auto& [door, spot] = cases[at];
            auto d = of(door);
            const int step = f.number() - from;
            if (from == 0 || step == 0)
            {
                // Open, the player into the doorway, then the door switched shut.
                from = f.number();
                d["activate"_v] = false;
                return;
            }
            if (step > 3 && step <= 10 && instance_exists(d["door_id"_v].get()).truthy())
            {
                fault += "the door at " + At(d["x"_v].get().real(), d["y"_v].get().real()) +
                         " closed on the player at " + At(PlayerX(), PlayerY()) + "\n";
            }
            for (Inst p : with(obj_player))
            {
                p["x"_v] = d["x"_v].get().real() + (step < 10 ? spot.dx : -200);
                p["y"_v] = step < 10 ? spot.feet : 840;
                p["hp_invin_timer"_v] = kInvincible;
            }
            if (step == 3)
            {
                d["activate"_v] = true;
            }
            if (step == 13)
            {
                if (!instance_exists(d["door_id"_v].get()).truthy())
                {
                    fault += "the door at " + At(d["x"_v].get().real(), d["y"_v].get().real()) +
                             " stayed open once the player had left\n";
                }
                ++at;
                from = f.number() + 1;
            }
        });
        const GameResult result = run.start();
        if (!result.ranClean())
        {
            fault += "a script error, exit code " + std::to_string(result.exitCode) + "\n";
        }
        if (fault.empty() && at < cases.size())
        {
            fault = "the frames ran out at case " + std::to_string(at);
        }
        return fault.empty() ? std::string(roomwalk::kClean) : fault;
    });
    EXPECT_EQ(report, roomwalk::kClean);
}

}  // namespace room_floor_test
