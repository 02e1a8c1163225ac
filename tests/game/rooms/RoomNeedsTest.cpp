// Every playing room as the shipped data file lays it out, from the spawn and from the spot beside
// each exit where a player arriving by it stands: with the room's pieces used in turn on its
// walking grid (Needs), the player gets what the room asks for there (beside an exit, where a
// player does arrive by it), and the room holds no more night flowers than its largest count asks
// for; and the real player standing still there, drawn (every Draw event runs, no pixel is
// written: nothing here reads one), with its own hit rule, keeps its hearts for 90 frames. Each
// spot runs in a game of its own; the spots of an area run in turn in a child process.
#include "game/GameFixture.h"
#include "game/GameSweep.h"
#include "game/RoomWalk.h"
#include "game/core/Table.h"
#include "game/rooms/RoomChainModel.h"
#include "game/rooms/RoomGroups.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace room_needs_test
{

using namespace game;
using gametest::Frame;
using gametest::GameResult;
using gametest::GameRun;
using gametest::When;
namespace fs = std::filesystem;

constexpr int kStill = 90;  // frames the player stands still

using roomtest::Spot;
using roomtest::Spots;

double Num(Inst i, Var var)
{
    return i[var].get().real();
}

// The night flowers the room holds: the open flowers, the buds in a room that comes to full night,
// and the night buttons, loose or in a wood box or a chest.
int NightFlowersHeld()
{
    bool fullNight = false;
    for (Inst m : with(obj_light_manager))
    {
        fullNight = fullNight || Num(m, "target_shadow_alpha"_v) >= 1;
    }
    int held = instance_number(obj_nightFlower).toInt() + instance_number(obj_nightButton).toInt() +
               (fullNight ? instance_number(obj_nightFlower_dead).toInt() : 0);
    const double button = Value(obj_nightButton).real();
    for (Inst box : with(obj_woodBox))
    {
        held += Num(box, "item_obj_index"_v) == button ? 1 : 0;
    }
    for (Inst chest : with(obj_chest))
    {
        held += Num(chest, "item_name"_v) == button ? 1 : 0;
    }
    return held;
}

// What the room's gates, key doors and locked doors ask for and what a player gets of it from its
// spot, with the room's pieces used in turn on the walking grid (RoomChainModel.h): from the spawn
// and from every spot a player arrives at, the exits with the night flowers their gates ask for;
// from the spawn besides, as many night flowers as the night gate or blue key door that asks for
// the most (and the room holds no more), as many blood flowers as the flower chest or red key door
// that asks for the most, and every locked door opened with the items it takes. Beside an exit by
// which no player comes back, the night flowers of the gates behind the key doors are those that
// the player brings from the room's first part. Empty when every need is met.
std::string Needs(bool fromSpawn, bool arrived)
{
    const roomchain::Chain chain = roomchain::Chain::Read();
    const roomchain::Outcome played = chain.Played();
    std::string fault;
    if (arrived && chain.HasExits() && !played.exitReached)
    {
        fault += "the exits are not reached with the room's pieces used (" +
                 std::to_string(played.nightFlowers) + " night flowers taken)\n";
    }
    if (!fromSpawn)
    {
        return fault;
    }
    int nightAsked = 0;
    int redAsked = 0;
    for (Inst gate : with(obj_nightDoor))
    {
        nightAsked = std::max(nightAsked, static_cast<int>(Num(gate, "key_numb"_v)));
    }
    for (Inst door : with(obj_magicDoor_parent))
    {
        // Blue keys are night flowers, any other colour blood flowers.
        int& asked = door["key_type"_v].get() == Value("blue") ? nightAsked : redAsked;
        asked = std::max(asked, static_cast<int>(Num(door, "key_numb"_v)));
    }
    if (played.nightFlowers < nightAsked)
    {
        fault += "night flowers: " + std::to_string(nightAsked) + " asked, " +
                 std::to_string(played.nightFlowers) + " reached\n";
    }
    // No count spends the night flowers: the room holds no more than its largest count, so that
    // the night buttons of its wood boxes and chests are among those a player needs.
    const int nightHeld = NightFlowersHeld();
    if (nightHeld > nightAsked)
    {
        fault += "night flowers: " + std::to_string(nightHeld) + " held, " +
                 std::to_string(nightAsked) + " asked\n";
    }
    if (played.bloodFlowers < redAsked)
    {
        fault += "blood flowers: " + std::to_string(redAsked) + " asked, " +
                 std::to_string(played.bloodFlowers) + " reached\n";
    }
    for (Inst door : with(obj_door_parent))
    {
        const std::string opened = "house door " + door["id"_v].get().text();
        if (door["lock"_v].get().truthy() &&
            std::find(played.used.begin(), played.used.end(), opened) == played.used.end())
        {
            fault += "the locked door " + door["id"_v].get().text() + " is not opened: it takes " +
                     door["item_change_limit"_v].get().text() + " of object type " +
                     door["input_item"_v].get().text() + "\n";
        }
    }
    return fault;
}

std::string StandStill(const Spot& spot, const fs::path& output)
{
    std::string fault;
    double hp = -1;
    double lowest = -1;
    int hurtAt = 0;
    std::string hurtBy = "no hit box seen";
    const auto arrival = roomwalk::ArrivalSpot(spot.room.name, spot.from);
    GameRun run;
    roomwalk::StartIn(spot.room, &run);
    run.noPixels().frames(kStill + 1).option("-output").option(output.string());
    run.at(
        1,
        [&](Frame&) {
            if (spot.from >= 0 && arrival && instance_exists(obj_player).truthy())
            {
                // Where the entrance stands a player who comes from that room.
                for (Inst p : with(obj_player))
                {
                    p["x"_v] = arrival->first;
                    p["y"_v] = arrival->second;
                }
            }
        },
        When::BeginStep);
    run.at(1, [&](Frame& f) {
        if (!instance_exists(obj_player).truthy() || !global["nomal_grid"_v].exists())
        {
            fault += "no player or no walking grid\n";
            f.end();
            return;
        }
        fault += Needs(spot.from < 0, spot.arrived);
        hp = lowest = of(obj_player)["hp"_v].get().real();
    });
    run.every([&](Frame& f) {
        if (f.number() < 2 || hp < 0)
        {
            return;
        }
        const double now =
            instance_exists(obj_player).truthy() ? of(obj_player)["hp"_v].get().real() : 0;
        if (now < lowest)
        {
            lowest = now;
            if (hurtAt == 0)
            {
                hurtAt = f.number();
            }
        }
    });
    // What hurt: the hit box nearest the player in the frame before the hit.
    const auto lookForHitBoxes = [&](Frame& f) {
        if ((hurtAt != 0 && hurtAt != f.number()) || !instance_exists(obj_player).truthy())
        {
            return;
        }
        const Value box =
            instance_nearest(of(obj_player)["x"_v], of(obj_player)["y"_v], obj_damage_collision);
        if (box != Value(noone))
        {
            hurtBy = object_get_name(of(box)["object_index"_v]).text() + " at " +
                     of(box)["x"_v].get().text() + ", " + of(box)["y"_v].get().text();
        }
    };
    run.every(lookForHitBoxes, When::BeginStep);
    run.every(lookForHitBoxes, When::EndStep);
    const GameResult result = run.start();
    if (lowest < hp)
    {
        fault += "the player standing still loses hearts from frame " + std::to_string(hurtAt) +
                 ": " + std::to_string(hp) + " -> " + std::to_string(lowest) +
                 ", nearest hit box: " + hurtBy + "\n";
    }
    if (!result.ranClean())
    {
        fault += "a script error, exit code " + std::to_string(result.exitCode) + "\n";
    }
    return fault.empty() ? roomwalk::kClean : fault;
}

// A test per area of the game.
class RoomNeeds : public testing::TestWithParam<std::string>
{};

// The spots where the layout does not yet keep a still player safe, each with what reaches it.
// A listed spot must still fail as it says; one that passes fails the test until it is taken off.
struct StillGap
{
    const char* room;
    int32_t from;  // -1: the spawn
    const char* reason;
};
constexpr std::array<StillGap, 0> kStillGaps{};

std::vector<RoomDecl> RoomsOfSpots()
{
    std::vector<RoomDecl> rooms;
    for (const Spot& spot : Spots())
    {
        if (rooms.empty() || rooms.back().index != spot.room.index)
        {
            rooms.push_back(spot.room);
        }
    }
    return rooms;
}

TEST_P(RoomNeeds, TheWayHoldsWhatTheRoomAsksForAndAStillPlayerKeepsItsHearts)
{
    std::vector<Spot> spots = Spots();
    std::erase_if(spots,
                  [&](const Spot& spot) { return gametest::AreaOf(spot.room.name) != GetParam(); });
    const std::vector<std::string> reports = gametest::RunEachApart(
        "needs_" + GetParam(), spots.size(),
        [&](size_t i, const fs::path& output) { return StandStill(spots[i], output); });
    for (size_t i = 0; i < spots.size(); ++i)
    {
        const Spot& spot = spots[i];
        const std::string& report = reports[i];
        SCOPED_TRACE(testing::PrintToString(spot));
        const auto gap =
            std::find_if(std::begin(kStillGaps), std::end(kStillGaps), [&](const StillGap& g) {
                return std::string_view(g.room) == spot.room.name && g.from == spot.from;
            });
        if (gap == std::end(kStillGaps))
        {
            EXPECT_EQ(report, roomwalk::kClean);
            continue;
        }
        EXPECT_NE(report, roomwalk::kClean)
            << spot.room.name << " is safe now: take it off the list of gaps";
        EXPECT_NE(report.find("the player standing still loses hearts"), std::string::npos)
            << gap->reason << ", but the report says:\n"
            << report;
    }
}

INSTANTIATE_TEST_SUITE_P(Rooms, RoomNeeds, testing::ValuesIn(gametest::AreasOf(RoomsOfSpots())),
                         gametest::AreaName);

}  // namespace room_needs_test
