// The dangers of the rooms as a player meets them on the way, at night: every room that holds a
// danger (a saw, a thorn flower, a hunter or a villager that hunts at night) is played from its
// spawn to its first exit by a careless player, who walks straight along the way and never waits,
// and by a careful one, who waits for a saw's gap, keeps out of the hunters' reach, hides in cover
// and runs from what it outruns.
// - The careless player is threatened in every danger room (a blow aimed at the player passes
//   within kNear of its hit band, a danger chases it from nearer than kChasedNear, or it loses a
//   heart) and hurt in most of them; a room that does not threaten it fails, unless
//   kUnthreatening lists it with what it lacks (and one listed that threatens fails too, to be
//   taken off the list). A room whose night walk stops short of its exit untouched (the night from
//   the first frame may ask for other items on the way) is walked in its own light, as a player
//   meets it, and judged by that walk; one whose walk still stops short of its exit unhurt, for
//   want of a way there, is told and not judged: its dangers may lie past that spot.
// - The careful player passes each danger room through its exit without a heart lost, to a saw
//   or to the room's hunters (a rabbit monster that wakes at night in a hospital ward among the
//   saws, a franken asleep till the flowers wake it), unless kCarefulGaps lists the room with the
//   reason.
#include "game/GameFixture.h"
#include "game/PlayerWalk.h"
#include "game/RoomDangerKinds.h"
#include "game/RoomWalk.h"
#include "game/core/Creatures.h"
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
    {"map_market_4",
     "its only dangers are the open thorn flowers along its floor, which stood on the spawn's line "
     "a cell from it and stand beyond the spawn's two columns now, off the way to its exit"},
};

// The danger rooms that a careful player does not pass at night yet, with the reason.
const std::map<std::string, std::string> kCarefulGaps = {
    {"map_foxPolice_8_1",
     "at full night from its first frame its four traders hunt as rabbit monsters and chase the "
     "player from the first part on, with the frankens that its second night flower wakes; the "
     "gate's third flower is the night button of the chest behind the key door, whose blood "
     "flower and button the player stops at, and the chasers, a little slower than a run, catch "
     "up there as its stamina runs out (in the room's own light it passes: the traders stay "
     "villagers)"},
    {"map_heartLake_6",
     "two fish monsters that chase the walker together down from the top of the room catch up with "
     "it on the floor about x 2600, where it waits out of a third one's reach, and the bite of one "
     "comes over it as it dashes out (frame 1238)"},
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
constexpr double kSawSpriteHalf = 32;  // the data file's saw sprite, 64 x 64 about its middle
bool SawMeets()
{
    const Value player = instance_find(obj_player, 0);
    const double x = of(player)["x"_v].get().real();
    const double y = of(player)["y"_v].get().real();
    const Band& band = stats::obj_player.hit;
    const Blow& blow = blows::obj_npc_sawTrap;
    const double blowHalf = std::ceil(kSawSpriteHalf * blow.xscale);
    const double blowLow = kSawSpriteHalf * blow.yscale;
    const double blowHigh = blow.rise + blowLow;
    for (Inst saw : with(obj_npc_sawTrap))
    {
        const double sx = saw["x"_v].get().real();
        const double sy = saw["y"_v].get().real();
        if (std::abs(sx - x) < band.half + blowHalf + kNear / 4 && y - band.top < sy + blowLow &&
            y - band.low > sy - blowHigh)
        {
            return true;
        }
    }
    return false;
}

// A danger that chases the player, near enough to see it (a hunter runs at what it has seen):
// most chase in their "chase" state; a saw human runs ("run") only at a player within its reach.
constexpr double kChasedNear = 600;
bool Chases(Obj type, const Value& id, double distance)
{
    const bool saw = type.index == obj_npc_sawHuman.index;
    return variable_instance_exists(id, "state").truthy() &&
           variable_instance_get(id, "state") == Value(saw ? "run" : "chase") &&
           (saw || distance < kChasedNear);
}
bool ChasedNear()
{
    const Value player = instance_find(obj_player, 0);
    const double x = of(player)["x"_v].get().real();
    const double y = of(player)["y"_v].get().real();
    for (const Obj type : gametest::kRoomDangers)
    {
        for (Inst danger : with(type))
        {
            if (Chases(type, danger["id"_v].get(),
                       std::hypot(danger["x"_v].get().real() - x, danger["y"_v].get().real() - y)))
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
    const Band& band = stats::obj_player.hit;
    for (Inst hit : with(obj_damage_collision))
    {
        const Value target = hit["damage_target"_v].get();
        if ((target == Value("player") || target == Value("all")) &&
            collision_rectangle(x - band.half - kNear, y - band.top - kNear, x + band.half + kNear,
                                y - band.low + kNear, hit["id"_v].get(), true,
                                false) != Value(noone))
        {
            return true;
        }
    }
    return false;
}

// What a heart lost in the first kSafeFrames frames in the room is told with.
const std::string kOnArrival = "on arrival: ";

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

// When a night walk that stops short of the exit gives way to a walk in the room's own light.
enum class Fallback
{
    None,
    Untouched,  // the walk stopped short with no danger met
    Unhurt,     // the walk stopped short with no heart lost
};

// What the room's dangers did to a player walking it at the pace, at night, and how its walk
// ended ("clean" when through its exit, or what stopped it: "hurt" on the first heart lost). A
// night walk that stops short of the exit as `fallback` says (the night from the first frame may
// ask for other items on the way) gives way to a walk in the room's own light, as a player meets
// it, in the same process: each room is one play apart, whatever it comes to. The player stands
// still at the spawn for its first `stands` frames.
std::pair<Met, std::string> Walk(const RoomDecl& room, const roomwalk::PaceMaker& pace,
                                 Fallback fallback = Fallback::None, int stands = 0)
{
    const roomwalk::Exit exit = roomwalk::WalkableExits(room.name).front();
    const std::string verdict = roomwalk::RunApart(
        std::string("danger_") + room.name + (stands > 0 ? "_" + std::to_string(stands) : ""),
        [&](const fs::path& output) -> std::string {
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
                            hurtBy = (frames <= roomwalk::kSafeFrames ? kOnArrival : "") +
                                     HurtBy(frames);
                            return roomwalk::Watch::End;
                        }
                        hp = now;
                        if (met == Met::Untouched && (BlowNear() || ChasedNear()))
                        {
                            met = Met::Threatened;
                        }
                        return frames <= stands ? roomwalk::Watch::Stand : roomwalk::Watch::Walk;
                    },
                    roomwalk::Use::Needed);
                return std::pair{met,
                                 met >= Met::Hurt && played == roomwalk::kClean ? hurtBy : played};
            };
            auto [met, played] = play(roomwalk::Light::Night);
            if (played != roomwalk::kClean &&
                ((fallback == Fallback::Untouched && met == Met::Untouched) ||
                 (fallback == Fallback::Unhurt && met < Met::Hurt)))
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
        const auto [met, walk] = Walk(*r.room, roomwalk::CarelessPace, Fallback::Untouched);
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

// The careful player passes every danger room at night, from its spawn through its exit, without
// a heart lost: it waits for a saw's gap, keeps out of the hunters' reach, hides in cover and runs
// from what it outruns (a rabbit monster, a franken the flowers wake). A room whose night walk
// stops short of its exit unhurt (the night from the first frame may ask for other items on the
// way) is judged by a walk in its own light. A room it does not pass fails unless kCarefulGaps
// lists it with the reason (and one listed that it passes fails too, to be taken off the list);
// even there, it keeps its hearts kSafeFrames frames after it arrives, and in a saw room it is
// never struck by a saw.
TEST(DangerWalk, ACarefulPlayerPassesEveryDangerRoomAtNightUnhurt)
{
    int saws = 0;
    int sleepers = 0;
    int passed = 0;
    const std::vector<DangerRoom> rooms = DangerRooms();
    std::ostringstream said;
    for (const DangerRoom& r : rooms)
    {
        saws += r.saws ? 1 : 0;
        sleepers += r.sleeperAlone ? 1 : 0;
        const auto [met, walk] = Walk(*r.room, roomwalk::CarefulPace, Fallback::Unhurt);
        const bool passes = met < Met::Hurt && walk == roomwalk::kClean;
        passed += passes ? 1 : 0;
        said << r.room->name << ": "
             << (met == Met::HurtBySaw ? "hurt by a saw"
                 : met == Met::Hurt    ? "hurt"
                                       : "unhurt")
             << ", " << walk.substr(0, walk.find('\n')) << "\n";
        if (r.saws)
        {
            EXPECT_NE(met, Met::HurtBySaw) << r.room->name << ": " << walk;
        }
        EXPECT_NE(walk.rfind(kOnArrival, 0), 0u) << r.room->name << ": " << walk;
        const auto listed = kCarefulGaps.find(r.room->name);
        if (listed == kCarefulGaps.end())
        {
            EXPECT_TRUE(passes) << r.room->name << ": " << walk;
        }
        else if (passes)
        {
            ADD_FAILURE() << r.room->name
                          << " lets a careful player pass now: take it off the list";
        }
    }
    std::cout << said.str() << "the careful player passed " << passed << " of the " << rooms.size()
              << " danger rooms\n";
    EXPECT_GT(saws, 0);
    EXPECT_GT(sleepers, 0);
}

// A careful player times a saw's gap whenever it sets out: in map_market_hospital_2 the saw
// beside the wall of the lever's ward runs straight up and down its lane (x 2280, y 270 to 954),
// past the wall's edge, and a player that stands at the spawn a while before it goes meets it
// elsewhere on that run, yet is never struck.
TEST(DangerWalk, ACarefulPlayerThatSetsOutLateStillTimesTheSawsOnItsWay)
{
    const RoomDecl* room = roomwalk::RoomNamed("map_market_hospital_2");
    ASSERT_NE(room, nullptr);
    for (const int stands : {60, 90, 120})
    {
        const auto [met, walk] = Walk(*room, roomwalk::CarefulPace, Fallback::None, stands);
        const std::string said = walk.substr(0, walk.find('\n'));
        EXPECT_LT(met, Met::Hurt) << "set out after " << stands << " frames: " << said;
        EXPECT_EQ(said, roomwalk::kClean) << "set out after " << stands << " frames";
    }
}

// As a player meets it at night: in map_heartLake_7_2 three cat guards, angry at full darkness,
// chase the careful player from the night flower that the key doors ask for (they notice it
// within 620 pixels through walls and run faster than it does); each that catches up stops and
// slashes 14 steps later, and the player steps out of the slash's box meanwhile. It picks the
// flower and passes the key doors (x 2496) with every heart it came with, slashed at on the way.
TEST(DangerWalk, TheCarefulPlayerStepsOutOfTheCatGuardsSlashesOnTheWayThroughTheKeyDoors)
{
    const RoomDecl* room = roomwalk::RoomNamed("map_heartLake_7_2");
    ASSERT_NE(room, nullptr);
    constexpr double kPastTheDoors = 2560;
    const std::string verdict = roomwalk::RunApart("danger_cat_slash", [&](const fs::path& out) {
        double hp = -1;
        int slashes = 0;
        bool lost = false;
        bool past = false;
        const std::string played = roomwalk::PlayExitAtPace(
            *room, -1, roomwalk::WalkableExits(room->name).front(), out, roomwalk::CarefulPace,
            roomwalk::Light::Night,
            [&] {
                if (!instance_exists(obj_player).truthy())
                {
                    return roomwalk::Watch::Walk;
                }
                const double now = of(obj_player)["hp"_v].get().real();
                lost = lost || (hp >= 0 && now < hp);
                hp = now;
                slashes += instance_exists(obj_npc_catGuard_attack).truthy() ? 1 : 0;
                past = of(obj_player)["x"_v].get().real() > kPastTheDoors;
                return lost || past ? roomwalk::Watch::End : roomwalk::Watch::Walk;
            },
            roomwalk::Use::Needed);
        return lost    ? std::string("a heart lost")
               : !past ? "not past the key doors: " + played
                       : std::to_string(slashes) + " slashes";
    });
    const std::string walk = verdict.substr(0, verdict.find('\n'));
    ASSERT_NE(walk.find(" slashes"), std::string::npos) << verdict;
    EXPECT_GT(std::stoi(walk), 0) << "no guard slashed at the player";
}

}  // namespace danger_walk_test
