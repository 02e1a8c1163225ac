// The dangers of the rooms as a player meets them on the way, at night: every room that holds a
// danger (a saw, a thorn flower, a hunter or a villager that hunts at night) is played from its
// spawn to its first exit by a careless player, who walks straight along the way and never waits,
// and the saw rooms and the sleeping frankens' rooms besides by a careful one, who waits for a
// saw's gap and runs from a franken.
// - The careless player is threatened in every danger room (a blow aimed at the player passes
//   within kNear of its hit band, a danger chases it from nearer than kChasedNear, or it loses a
//   heart) and hurt in most of them; a room that does not threaten it fails, unless
//   kUnthreatening lists it with what it lacks (and one listed that threatens fails too, to be
//   taken off the list). A room whose night walk stops short of its exit untouched (the night from
//   the first frame may ask for other items on the way) is walked in its own light, as a player
//   meets it, and judged by that walk; one whose walk still stops short of its exit unhurt, for
//   want of a way there, is told and not judged: its dangers may lie past that spot.
// - The careful player passes each saw room without a heart lost, to a saw or to the room's
//   hunters (a rabbit monster that wakes at night in a hospital ward among them), and each room
//   whose dangers are frankens, one asleep till the flowers wake it, unhurt.
#include "game/GameFixture.h"
#include "game/PlayerWalk.h"
#include "game/RoomDangerKinds.h"
#include "game/RoomWalk.h"
#include "game/core/RoomEntry.h"
#include "game/core/RoomLinks.h"
#include "game/core/Table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace danger_walk_test
{

using namespace game;
namespace fs = std::filesystem;

// The danger rooms whose dangers do not meet a player on the way yet, with what they lack.
const std::map<std::string, std::string> kUnthreatening = {
    {"map_foxPolice_5_1",
     "a night on the way: the darkness stays at 0.2 along the whole walk (the pieces that raise "
     "its target do not meet it), and the rabbits, which hunt only at night, let a player pass "
     "29 pixels off; at night from the first frame the walk comes by no key for the locked "
     "door"},
};

constexpr double kNear = 48;  // a blow this near the hit band threatens the player

struct DangerRoom
{
    const RoomDecl* room;
    bool saws;
    bool sleeperAlone = false;  // its dangers are frankens, one asleep till the flowers wake it
};

std::vector<DangerRoom> DangerRooms()
{
    std::vector<DangerRoom> rooms;
    for (const RoomPlacement& placement : RoomPlacements())
    {
        bool danger = false;
        bool saws = false;
        bool sleeper = false;
        bool othersThanFrankens = false;
        for (const RoomPlacedInstance& i : placement.instances)
        {
            sleeper = sleeper || (i.placed && i.object == obj_npc_franken_sick.index);
            for (const Obj type : gametest::kRoomDangers)
            {
                if (i.placed && IsRoomObjectOf(i.object, type.index))
                {
                    danger = true;
                    saws = saws || type.index == obj_npc_sawTrap.index;
                    othersThanFrankens =
                        othersThanFrankens || (type.index != obj_npc_franken.index &&
                                               type.index != obj_npc_franken_sick.index);
                }
            }
        }
        if (danger && roomwalk::PlacesPlayer(placement.room) &&
            !roomwalk::WalkableExits(placement.room).empty())
        {
            const auto room = std::find_if(
                RoomTable().begin(), RoomTable().end(),
                [&](const RoomDecl& r) { return std::string(r.name) == placement.room; });
            rooms.push_back({&*room, saws, sleeper && !othersThanFrankens});
        }
    }
    return rooms;
}

enum class Met
{
    Untouched,
    Threatened,
    Hurt,
    HurtBySaw,
};

// A saw's blow (115 x 128 kept 105 above its foot, made about the foot) meets the hit band.
bool SawMeets()
{
    const Value player = instance_find(obj_player, 0);
    const double x = of(player)["x"_v].get().real();
    const double y = of(player)["y"_v].get().real();
    for (Inst saw : with(obj_npc_sawTrap))
    {
        const double sx = saw["x"_v].get().real();
        const double sy = saw["y"_v].get().real();
        if (std::abs(sx - x) < 30 + 58 + kNear / 4 && y - 80 < sy + 64 && y - 10 > sy - 169)
        {
            return true;
        }
    }
    return false;
}

// A danger that chases the player, near enough to see it (a hunter runs at what it has seen).
constexpr double kChasedNear = 600;
bool ChasedNear()
{
    const Value player = instance_find(obj_player, 0);
    const double x = of(player)["x"_v].get().real();
    const double y = of(player)["y"_v].get().real();
    for (const Obj type : gametest::kRoomDangers)
    {
        for (Inst danger : with(type))
        {
            const Value id = danger["id"_v].get();
            if (variable_instance_exists(id, "state").truthy() &&
                variable_instance_get(id, "state") == Value("chase") &&
                std::hypot(danger["x"_v].get().real() - x, danger["y"_v].get().real() - y) <
                    kChasedNear)
            {
                return true;
            }
        }
    }
    return false;
}

// A blow aimed at the player near its hit band.
bool BlowNear()
{
    const Value player = instance_find(obj_player, 0);
    const double x = of(player)["x"_v].get().real();
    const double y = of(player)["y"_v].get().real();
    for (Inst hit : with(obj_damage_collision))
    {
        const Value target = hit["damage_target"_v].get();
        if ((target == Value("player") || target == Value("all")) &&
            collision_rectangle(x - 30 - kNear, y - 80 - kNear, x + 30 + kNear, y - 10 + kNear,
                                hit["id"_v].get(), true, false) != Value(noone))
        {
            return true;
        }
    }
    return false;
}

// What hurt the player: the dangers nearest it, and where it stands.
std::string HurtBy(int frame)
{
    const Value player = instance_find(obj_player, 0);
    const double x = of(player)["x"_v].get().real();
    const double y = of(player)["y"_v].get().real();
    std::string near = "hurt at " + std::to_string(std::lround(x)) + "," +
                       std::to_string(std::lround(y)) + " frame " + std::to_string(frame);
    for (Inst i : with(Value(-3)))
    {
        const double ix = i["x"_v].get().real();
        const double iy = i["y"_v].get().real();
        const std::string name = object_get_name(i["object_index"_v].get()).text();
        if (std::hypot(ix - x, iy - y) < 300 && name.rfind("obj_npc_", 0) == 0)
        {
            near += "; " + name + " at " + std::to_string(std::lround(ix)) + "," +
                    std::to_string(std::lround(iy));
        }
    }
    return near;
}

// What the room's dangers did to a player walking it at the pace, at night, and how its walk
// ended ("clean" when through its exit, or what stopped it: "hurt" on the first heart lost). With
// `asMet`, a night walk that stops short of the exit untouched (the night from the first frame
// may ask for other items on the way) gives way to a walk in the room's own light, as a player
// meets it, in the same process: each room is one play apart, whatever it comes to.
std::pair<Met, std::string> Walk(const RoomDecl& room, const roomwalk::PaceMaker& pace,
                                 bool asMet = false)
{
    const roomwalk::Exit exit = roomwalk::WalkableExits(room.name).front();
    const std::string verdict = roomwalk::RunApart(
        std::string("danger_") + room.name, [&](const fs::path& output) -> std::string {
            const auto play = [&](roomwalk::Light light) {
                Met met = Met::Untouched;
                std::string hurtBy;
                int frames = 0;
                double hp = -1;
                const std::string played = roomwalk::PlayExitAtPace(
                    room, -1, exit, output, pace, light,
                    [&] {
                        if (!instance_exists(obj_player).truthy())
                        {
                            return roomwalk::Watch::Walk;
                        }
                        ++frames;
                        const double now = of(obj_player)["hp"_v].get().real();
                        if (hp >= 0 && now < hp)
                        {
                            met = SawMeets() ? Met::HurtBySaw : Met::Hurt;
                            hurtBy = HurtBy(frames);
                            return roomwalk::Watch::End;
                        }
                        hp = now;
                        if (met == Met::Untouched && (BlowNear() || ChasedNear()))
                        {
                            met = Met::Threatened;
                        }
                        return roomwalk::Watch::Walk;
                    },
                    roomwalk::Use::Needed);
                return std::pair{met,
                                 met >= Met::Hurt && played == roomwalk::kClean ? hurtBy : played};
            };
            auto [met, played] = play(roomwalk::Light::Night);
            if (asMet && met == Met::Untouched && played != roomwalk::kClean)
            {
                std::tie(met, played) = play(roomwalk::Light::Room);
                played = played == roomwalk::kClean ? played : "in its own light: " + played;
            }
            return std::to_string(static_cast<int>(met)) + played;
        });
    // The walk's own verdict, without the runner's output that follows anything but "clean".
    const std::string walk = verdict.substr(1);
    return {static_cast<Met>(verdict.at(0) - '0'),
            walk.rfind(roomwalk::kClean, 0) == 0 ? roomwalk::kClean : walk};
}

TEST(DangerWalk, ACarelessPlayerIsThreatenedInEveryDangerRoomAndHurtInMost)
{
    const std::vector<DangerRoom> rooms = DangerRooms();
    ASSERT_FALSE(rooms.empty());
    int hurt = 0;
    int judged = 0;
    std::ostringstream said;  // told once the rooms are played (each play forks the test)
    for (const DangerRoom& r : rooms)
    {
        const auto [met, walk] = Walk(*r.room, roomwalk::CarelessPace, true);
        said << r.room->name << ": "
             << (met >= Met::Hurt         ? "hurt"
                 : met == Met::Threatened ? "threatened"
                                          : "untouched")
             << " (" << walk.substr(0, walk.find('\n')) << ")\n";
        if (met == Met::Untouched && walk != roomwalk::kClean)
        {
            continue;  // stopped short of the exit
        }
        ++judged;
        hurt += met >= Met::Hurt ? 1 : 0;
        const auto listed = kUnthreatening.find(r.room->name);
        if (listed == kUnthreatening.end())
        {
            EXPECT_NE(met, Met::Untouched)
                << r.room->name << ": no danger met a careless player on the way";
        }
        else if (met != Met::Untouched)
        {
            ADD_FAILURE() << r.room->name
                          << " threatens a careless player now: take it off the list";
        }
    }
    std::cout << said.str() << "the careless player was hurt in " << hurt << " of the " << judged
              << " danger rooms it walked through or was hurt in (of " << rooms.size() << ")\n";
    EXPECT_GT(2 * hurt, judged);
}

TEST(DangerWalk, ACarefulPlayerPassesEverySawRoomUnhurtByTheSaws)
{
    int saws = 0;
    std::ostringstream said;
    for (const DangerRoom& r : DangerRooms())
    {
        if (!r.saws)
        {
            continue;
        }
        ++saws;
        const auto [met, walk] = Walk(*r.room, roomwalk::CarefulPace);
        EXPECT_NE(met, Met::HurtBySaw) << r.room->name << ": " << walk;
        EXPECT_NE(met, Met::Hurt) << r.room->name << ": " << walk;
        if (met < Met::Hurt)
        {
            EXPECT_EQ(walk, roomwalk::kClean) << r.room->name;
        }
        said << r.room->name << ": "
             << (met == Met::HurtBySaw ? "hurt by a saw"
                 : met == Met::Hurt    ? "hurt by another danger"
                                       : "unhurt")
             << ", " << walk.substr(0, walk.find('\n')) << "\n";
    }
    std::cout << said.str();
    EXPECT_GT(saws, 0);
}

// A sleeping franken wakes beside the player who picks the flower of its count and leaps after
// it: the careful player runs on and passes unhurt each room whose dangers are frankens alone.
TEST(DangerWalk, ACarefulPlayerOutrunsTheFrankenThatTheFlowersWake)
{
    int rooms = 0;
    for (const DangerRoom& r : DangerRooms())
    {
        if (!r.sleeperAlone)
        {
            continue;
        }
        ++rooms;
        const auto [met, walk] = Walk(*r.room, roomwalk::CarefulPace);
        EXPECT_LT(met, Met::Hurt) << r.room->name << ": " << walk;
        EXPECT_EQ(walk, roomwalk::kClean) << r.room->name;
    }
    EXPECT_GT(rooms, 0);
}

}  // namespace danger_walk_test
