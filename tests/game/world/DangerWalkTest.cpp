// The dangers of the rooms as a player meets them on the way, in the light each room has as the
// player brings it (its own darkness, and the night that its own pieces bring, as they bring
// it: with nothing left on the way but the exit, both players pull the levers in reach that
// bring the night and open nothing, and go on to the exit in that night): every room that holds a
// danger (a saw, a thorn flower that opens at the blood flowers the room holds, a hunter, or a
// villager that hunts at night or the corn teeth in a room that comes to night) is played from its
// spawn to its first exit by a careless player, who walks straight along the way and never waits,
// and by a careful one, who knows only what the screen shows, waits for a saw's gap, keeps out of
// the hunters' reach, hides in cover and runs from what it outruns.
// - The careless player, walking along the floor, is threatened in every danger room (a blow
//   aimed at the player passes within kNear of its hit band, a danger that sees it, no wall
//   between, chases it from nearer than kChasedNear, or it loses a heart) and hurt in four of
//   five of them at least. A hunter that sweeps its sight or wanders on its own clock may miss a
//   player who happens by at one moment, so each room is walked by a careless player setting out
//   at once and by one setting out kLateStart frames later: the room counts as the first walk met
//   it, or as the second where the first was untouched. A room that threatens neither, its walk
//   stopped short of the exit or not, fails unless kUnthreatening lists it with what it lacks (and
//   one listed that threatens fails too, to be taken off the list).
// - The careful player passes each danger room through its exit without a heart lost, to a saw
//   or to the room's hunters (a rabbit monster that wakes at night in a hospital ward among the
//   saws, a franken asleep till the flowers wake it), unless kCarefulGaps lists the room with the
//   reason.
// - A heart lost in the first kSafeFrames frames in the room fails the room for either player:
//   the danger stands on the arrival.
#include "game/GameFixture.h"
#include "game/RoomDangerKinds.h"
#include "game/RoomWalk.h"
#include "game/core/Creatures.h"
#include "game/core/RoomEntry.h"
#include "game/core/RoomLinks.h"
#include "game/core/Table.h"
#include "game/walk/Walker.h"
#include "wadgen/GameMonsterRigs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace danger_walk_test
{

using namespace game;
namespace fs = std::filesystem;

// The danger rooms whose dangers do not meet a player on the way yet, in the room's own light, with
// what they lack.
const std::map<std::string, std::string> kUnthreatening = {};

// How long the second careless player stands at the spawn before it sets out: half a second, an
// eighth of a fox biter's sweep, which turns round once in 240 frames.
constexpr int kLateStart = 30;

// The danger rooms that a careful player, knowing what the screen shows, does not pass in their own
// light yet, with the reason.
const std::map<std::string, std::string> kCarefulGaps = {};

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
            if (!gametest::IsRoomDanger(placement, i))
            {
                continue;
            }
            for (const Obj type : gametest::kRoomDangers)
            {
                if (IsRoomObjectOf(i.object, type.index))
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

// A saw's blow (the saw's box scaled as the saw trap's row says, kept `rise` above its foot and
// made about the foot) meets the hit band.
constexpr double kSawBoxHalf = wadgen::kGameSawSide / 2.0;  // the saw's box, about its middle
bool SawMeets()
{
    const Value player = instance_find(obj_player, 0);
    const double x = of(player)["x"_v].get().real();
    const double y = of(player)["y"_v].get().real();
    const Band& band = stats::obj_player.hit;
    const Blow& blow = blows::obj_npc_sawTrap;
    const double blowHalf = std::ceil(kSawBoxHalf * blow.xscale);
    const double blowLow = kSawBoxHalf * blow.yscale;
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

// A danger that chases the player from nearer than kChasedNear and sees it, no wall between
// their bodies (kBodyRise above the feet): most chase in their "chase" state, a franken leaps
// after the player in its "attack", a saw human runs at it in its "run".
constexpr double kChasedNear = 600;
constexpr double kBodyRise = 40;
bool Chases(Obj type, const Value& id)
{
    const char* chasing = type.index == obj_npc_sawHuman.index  ? "run"
                          : type.index == obj_npc_franken.index ? "attack"
                                                                : "chase";
    return variable_instance_exists(id, "state").truthy() &&
           variable_instance_get(id, "state") == Value(chasing);
}
bool ChasedInSight(roomwalk::Point player, roomwalk::Point danger)
{
    return std::hypot(danger.x - player.x, danger.y - player.y) < kChasedNear &&
           roomwalk::ClearLine({player.x, player.y - kBodyRise}, {danger.x, danger.y - kBodyRise});
}
bool ChasedNear()
{
    const Value player = instance_find(obj_player, 0);
    const roomwalk::Point me{of(player)["x"_v].get().real(), of(player)["y"_v].get().real()};
    for (const Obj type : gametest::kRoomDangers)
    {
        for (Inst danger : with(type))
        {
            if (Chases(type, danger["id"_v].get()) &&
                ChasedInSight(me, {danger["x"_v].get().real(), danger["y"_v].get().real()}))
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

// What the room's dangers did to a player walking it at the pace, in the room's own light, and
// how its walk ended ("clean" when through its exit, or what stopped it: what hurt it on the first
// heart lost, told kOnArrival first when that was in its first kSafeFrames frames). Each room is
// one play apart. The player stands still at the spawn for its first `stands` frames.
std::pair<Met, std::string> Walk(const RoomDecl& room, const roomwalk::PaceMaker& pace,
                                 int stands = 0)
{
    const roomwalk::Exit exit = roomwalk::WalkableExits(room.name).front();
    const std::string verdict = roomwalk::RunApart(
        std::string("danger_") + room.name + (stands > 0 ? "_" + std::to_string(stands) : ""),
        [&](const fs::path& output) -> std::string {
            const auto play = [&] {
                Met met = Met::Untouched;
                std::string hurtBy;
                int frames = 0;
                double hp = -1;
                const std::string played = roomwalk::PlayExitAtPace(
                    room, -1, exit, output, pace, roomwalk::Light::Room,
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
                    roomwalk::Use::Night);
                return std::pair{met,
                                 met >= Met::Hurt && played == roomwalk::kClean ? hurtBy : played};
            };
            const auto [met, played] = play();
            return std::to_string(static_cast<int>(met)) + played;
        });
    // The walk's own verdict, without the runner's output that follows anything but "clean".
    const std::string walk = verdict.substr(1);
    return {static_cast<Met>(verdict.at(0) - '0'),
            walk.rfind(roomwalk::kClean, 0) == 0 ? roomwalk::kClean : walk};
}

TEST(DangerWalk, ACarelessPlayerIsThreatenedInEveryDangerRoomInItsOwnLightAndHurtInMost)
{
    const std::vector<DangerRoom> rooms = DangerRooms();
    ASSERT_FALSE(rooms.empty());
    int hurt = 0;
    std::ostringstream said;  // told once the rooms are played (each play forks the test)
    for (const DangerRoom& r : rooms)
    {
        // Both walks are played for every room: each play forks the test, whose plays must not
        // hang on what an earlier one found.
        const auto atOnce = Walk(*r.room, roomwalk::CarelessPace);
        const auto late = Walk(*r.room, roomwalk::CarelessPace, kLateStart);
        for (const auto& [met, walk] : {atOnce, late})
        {
            EXPECT_NE(walk.rfind(kOnArrival, 0), 0u) << r.room->name << ": " << walk;
        }
        const bool missed = atOnce.first == Met::Untouched;
        if (missed)
        {
            said << r.room->name << ": untouched setting out at once ("
                 << atOnce.second.substr(0, atOnce.second.find('\n')) << ")\n";
        }
        const auto& [met, walk] = missed ? late : atOnce;
        const bool onArrival = walk.rfind(kOnArrival, 0) == 0;
        said << r.room->name << ": "
             << (onArrival                ? "hurt on arrival"
                 : met >= Met::Hurt       ? "hurt"
                 : met == Met::Threatened ? "threatened"
                                          : "untouched")
             << " (" << walk.substr(0, walk.find('\n')) << ")\n";
        hurt += met >= Met::Hurt && !onArrival ? 1 : 0;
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
    for (const auto& [room, reason] : kUnthreatening)
    {
        said << room << " is not threatening yet: " << reason << "\n";
    }
    std::cout << said.str() << "the careless player was hurt in " << hurt << " of the "
              << rooms.size() << " danger rooms\n";
    EXPECT_GE(5 * hurt, 4 * static_cast<int>(rooms.size()));
}

// The careful player passes every danger room in its own light, from its spawn through its exit,
// without a heart lost, knowing only what the screen shows: it waits for a saw's gap, keeps out of
// the hunters' reach, hides in cover and runs from what it outruns (a rabbit monster, a franken
// the flowers wake). A room it does not pass fails unless kCarefulGaps lists it with the reason
// (and one listed that it passes fails too, to be taken off the list); even there, it keeps its
// hearts kSafeFrames frames after it arrives, and in a saw room it is never struck by a saw.
TEST(DangerWalk, ACarefulPlayerPassesEveryDangerRoomInItsOwnLightUnhurt)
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
        const auto [met, walk] = Walk(*r.room, roomwalk::CarefulPace);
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
    for (const auto& [room, reason] : kCarefulGaps)
    {
        said << room << " is not passed yet: " << reason << "\n";
    }
    std::cout << said.str() << "the careful player passed " << passed << " of the " << rooms.size()
              << " danger rooms\n";
    EXPECT_GT(saws, 0);
    EXPECT_GT(sleepers, 0);
}

// A wall of the room standing upright with open ground beside it, 700 pixels to its left and 300
// to its right, at its middle's height, the one nearest the player: its left, its right and that
// height. Looked for outside any loop over the walls, in whose own wall no line test there would
// count.
std::optional<std::array<double, 3>> UprightWall()
{
    const Value player = instance_find(obj_player, 0);
    const double px = of(player)["x"_v].get().real();
    const double py = of(player)["y"_v].get().real();
    const auto open = [](double left, double right, double y) {
        return collision_rectangle(left, y - 4, right, y + 4, obj_wall, false, true) ==
               Value(noone);
    };
    std::vector<std::array<double, 4>> walls;
    for (Inst w : with(obj_wall))
    {
        walls.push_back({w["bbox_left"_v].get().real(), w["bbox_right"_v].get().real(),
                         w["bbox_top"_v].get().real(), w["bbox_bottom"_v].get().real()});
    }
    std::optional<std::array<double, 3>> nearest;
    double nearestFar = 0;
    for (const auto& [left, right, top, bottom] : walls)
    {
        const double body = (top + bottom) / 2;
        const double far = std::hypot(left - px, body - py);
        if (bottom - top >= 3 * (right - left) && open(left - 700, left - 2, body) &&
            open(right + 2, right + 300, body) && (!nearest || far < nearestFar))
        {
            nearest = std::array<double, 3>{left, right, body};
            nearestFar = far;
        }
    }
    return nearest;
}

// A hunter's chase threatens the player only when the hunter sees it: nearer than kChasedNear,
// with no wall between their bodies. Played on a wall of map_rabbitVill_4 as the data file lays it
// out (the room whose archer chased the player from behind a wall), the two stood on either side
// of it or together in the open beside it.
TEST(DangerWalk, AChaseThreatensOnlyInSightAndReach)
{
    const RoomDecl* room = roomwalk::RoomNamed("map_rabbitVill_4");
    ASSERT_NE(room, nullptr);
    const std::string verdict = roomwalk::RunApart("danger_sight", [&](const fs::path& out) {
        std::string said;
        gametest::GameRun run;
        roomwalk::StartIn(*room, &run);
        run.frames(2).option("-output").option(out.string());
        run.at(2, [&](gametest::Frame&) {
            const std::optional<std::array<double, 3>> found = UprightWall();
            if (!found)
            {
                said = "no upright wall with open ground beside it";
                return;
            }
            const auto [left, right, body] = *found;
            const double feet = body + kBodyRise;
            struct Case
            {
                const char* what;
                roomwalk::Point player, hunter;
                bool chased;
            };
            const Case cases[] = {
                {"across the wall", {left - 150, feet}, {right + 150, feet}, false},
                {"in the open, near", {left - 50, feet}, {left - 450, feet}, true},
                {"in the open, beyond its reach", {left - 20, feet}, {left - 690, feet}, false},
            };
            for (const Case& c : cases)
            {
                if (ChasedInSight(c.player, c.hunter) != c.chased)
                {
                    said += std::string(c.what) + ": " + (c.chased ? "not " : "") +
                            "counted as a chase in sight; ";
                }
            }
        });
        const gametest::GameResult result = run.start();
        return !result.ranClean() ? "the game did not run clean"
               : said.empty()     ? std::string(roomwalk::kClean)
                                  : said;
    });
    EXPECT_EQ(verdict.substr(0, verdict.find('\n')), roomwalk::kClean) << verdict;
}

// The careful walker knows a creature only when the screen shows it: inside the camera's view
// with no wall between it and the player, and, once it has gone out of sight, where it was last
// seen. Played on the upright wall of map_rabbitVill_4 as the data file lays it out, the player
// stood on the wall's left (and the camera given a second to come to it), and a rabbit villager of
// the room's stood beside the player, across the wall, and past the view's edge.
TEST(DangerWalk, TheScreenShowsACreatureOnlyInTheViewAndInSight)
{
    const RoomDecl* room = roomwalk::RoomNamed("map_rabbitVill_4");
    ASSERT_NE(room, nullptr);
    constexpr int kSettled = 60;
    const std::string verdict = roomwalk::RunApart("danger_screen", [&](const fs::path& out) {
        std::string said;
        std::optional<std::array<double, 3>> wall;
        roomwalk::Screen screen({obj_npc_rabbit});
        double rabbit = -1;
        gametest::GameRun run;
        roomwalk::StartIn(*room, &run);
        run.frames(kSettled + 4).option("-output").option(out.string());
        run.at(2, [&](gametest::Frame&) {
            wall = UprightWall();
            if (!wall)
            {
                said = "no upright wall with open ground beside it";
                return;
            }
            for (Inst p : with(obj_player))
            {
                p["x"_v] = (*wall)[0] - 150;
                p["y"_v] = (*wall)[2] + kBodyRise;
            }
        });
        struct Case
        {
            const char* where;
            double dx;  // from the wall's left or, past the view, from its right edge
            bool pastTheView;
            bool seen;
        };
        const Case cases[] = {
            {"beside the player", -300, false, true},
            {"across the wall", 150, false, false},
            {"past the view's edge", 200, true, false},
        };
        for (size_t i = 0; i < std::size(cases); ++i)
        {
            run.at(kSettled + static_cast<int>(i), [&, c = cases[i], i](gametest::Frame& f) {
                if (!wall)
                {
                    return;
                }
                if (rabbit < 0 || !instance_exists(Value(rabbit)).truthy())
                {
                    if (i > 0 || !instance_exists(obj_npc_rabbit).truthy())
                    {
                        said += std::string(c.where) + ": no rabbit villager to stand there; ";

                        return;
                    }
                    rabbit = instance_find(obj_npc_rabbit, 0).real();
                }
                const double x = c.pastTheView ? screen.Viewed().right + c.dx
                                 : c.dx < 0    ? (*wall)[0] + c.dx
                                               : (*wall)[1] + c.dx;
                of(Value(rabbit))["x"_v] = x;
                of(Value(rabbit))["y"_v] = (*wall)[2] + kBodyRise;
                screen.See(f.number());
                const bool seen = screen.InSight(rabbit) != nullptr;
                if (seen != c.seen)
                {
                    said += std::string(c.where) + ": " + (seen ? "seen" : "not seen") + "; ";
                }
                // Once seen, it is remembered where it was last seen.
                const auto remembered = screen.Remembered(obj_npc_rabbit);
                if (i > 0 && (remembered.empty() || remembered.front().id != rabbit ||
                              std::abs(remembered.front().at.x - (*wall)[0] + 300) > 1))
                {
                    said += std::string(c.where) + ": not remembered where it was seen; ";
                }
            });
        }
        const gametest::GameResult result = run.start();
        return !result.ranClean() ? "the game did not run clean"
               : said.empty()     ? std::string(roomwalk::kClean)
                                  : said;
    });
    EXPECT_EQ(verdict.substr(0, verdict.find('\n')), roomwalk::kClean) << verdict;
}

// A fox biter's light shows the way its sight looks, and the screen shows a light in the view over
// the walls. Played in map_foxPolice_3_1 as the data file lays it out, the player stood at the
// spawn's height before the wall of the biter's part (the camera given a second to come to it):
// the biter beyond the wall is out of sight, its light in view, pointing as the biter looks.
TEST(DangerWalk, TheScreenShowsAFoxBitersLightOverTheWallsPointingTheWayItLooks)
{
    const RoomDecl* room = roomwalk::RoomNamed("map_foxPolice_3_1");
    ASSERT_NE(room, nullptr);
    constexpr int kSettled = 60;
    constexpr double kLightAbove = stats::obj_npc_foxBiter.light;  // above the biter's feet
    const std::string verdict = roomwalk::RunApart("danger_light", [&](const fs::path& out) {
        std::string said = "no look";
        roomwalk::Screen screen({obj_npc_foxBiter});
        gametest::GameRun run;
        roomwalk::StartIn(*room, &run);
        run.frames(kSettled + 2).option("-output").option(out.string());
        run.every([&](gametest::Frame& f) {
            if (!instance_exists(obj_npc_foxBiter).truthy())
            {
                return;
            }
            const auto biter = of(obj_npc_foxBiter);
            const double bx = biter["x"_v].get().real();
            // The wall between the part before the biter's and the biter's, nearest it on its left.
            double wall = -1;
            for (Inst w : with(obj_wall_unbreakable))
            {
                const double right = w["bbox_right"_v].get().real();
                if (w["bbox_bottom"_v].get().real() - w["bbox_top"_v].get().real() > 400 &&
                    right < bx && right > wall)
                {
                    wall = w["bbox_left"_v].get().real();
                }
            }
            for (Inst p : with(obj_player))
            {
                p["x"_v] = wall - 150;
            }
            screen.See(f.number());
            if (f.number() < kSettled)
            {
                return;
            }
            const double by = biter["y"_v].get().real();
            said.clear();
            if (screen.InSight(biter["id"_v].get().real()) != nullptr)
            {
                said += "the biter is seen across the wall; ";
            }
            bool shown = false;
            for (const roomwalk::Shown& light : screen.LightsInView(obj_npc_foxPolice_light))
            {
                shown = shown ||
                        (std::hypot(light.at.x - bx, light.at.y - (by - kLightAbove)) < 30 &&
                         std::abs(std::remainder(
                             light.angle - biter["search_direction"_v].get().real(), 360.0)) < 2);
            }
            if (!shown)
            {
                said += "no light in view above the biter, pointing the way it looks; ";
            }
        });
        const gametest::GameResult result = run.start();
        return !result.ranClean() ? "the game did not run clean"
               : said.empty()     ? std::string(roomwalk::kClean)
                                  : said;
    });
    EXPECT_EQ(verdict.substr(0, verdict.find('\n')), roomwalk::kClean) << verdict;
}

// What the screen shows of a franken is all the careful walker tells its chase by: one that leaps
// after the player shows its leaps ("jump_thorn"), one that wanders its run. Played as the careful
// player plays map_foxPolice_8_2 in its own light, where the flowers it picks wake the frankens
// that then leap after it: each frame a franken in sight has kept its state a few frames, the
// animation the screen shows is that state's.
TEST(DangerWalk, TheScreenShowsAFrankenLeapingAfterThePlayerByItsLeaps)
{
    const RoomDecl* room = roomwalk::RoomNamed("map_foxPolice_8_2");
    ASSERT_NE(room, nullptr);
    constexpr int kSettled = 3;  // frames of a state before its animation is drawn
    const auto play = [&](const fs::path& out) -> std::string {
        roomwalk::Screen screen({obj_npc_franken});
        std::map<double, std::pair<std::string, int>> states;  // each one's state, and since
        int leaping = 0;  // frames a franken was seen leaping after the player
        std::string said;
        int frame = 0;
        const std::string played = roomwalk::PlayExitAtPace(
            *room, -1, roomwalk::WalkableExits(room->name).front(), out, roomwalk::CarefulPace,
            roomwalk::Light::Room,
            [&] {
                screen.See(++frame);
                for (const roomwalk::Shown& f : screen.Of(obj_npc_franken))
                {
                    const std::string state = variable_instance_get(Value(f.id), "state").text();
                    auto& [was, since] = states[f.id];
                    since = state == was ? since : frame;
                    was = state;
                    const char* shows = state == "attack"   ? "jump_thorn"
                                        : state == "wander" ? "run"
                                                            : nullptr;
                    if (shows == nullptr || frame - since < kSettled)
                    {
                        continue;
                    }
                    leaping += state == "attack" ? 1 : 0;
                    if (f.animation != shows && said.empty())
                    {
                        said = "frame " + std::to_string(frame) + ": a franken in its " + state +
                               " shows " + f.animation;
                    }
                }
                return said.empty() ? roomwalk::Watch::Walk : roomwalk::Watch::End;
            },
            roomwalk::Use::Needed);
        return !said.empty()                ? said
               : played != roomwalk::kClean ? played
               : leaping == 0               ? std::string("no franken seen leaping")
                                            : std::string(roomwalk::kClean);
    };
    const std::string verdict = roomwalk::RunApart("danger_franken_leaps", play);
    EXPECT_EQ(verdict.substr(0, verdict.find('\n')), roomwalk::kClean) << verdict;
}

// A sound fades as the mixer's linear distance model has it: full at the reference distance,
// louder nearer, nothing from the maximum on; the distance comes back from any loudness above
// nothing.
TEST(Hearing, ALoudnessFadesAlongTheFalloffAndGivesItsDistanceBack)
{
    const roomwalk::Falloff falloff{800, 2200, 1};
    struct Case
    {
        double distance;
        double loudness;
    };
    for (const Case c :
         {Case{0, 1 + 800.0 / 1400}, Case{800, 1}, Case{1500, 0.5}, Case{2200, 0}, Case{5000, 0}})
    {
        SCOPED_TRACE(c.distance);
        EXPECT_NEAR(falloff.Loudness(c.distance), c.loudness, 1e-9);
        if (c.loudness > 0)
        {
            EXPECT_NEAR(falloff.DistanceOf(c.loudness), c.distance, 1e-9);
        }
    }
    EXPECT_NEAR((roomwalk::Falloff{800, 2200, 2}.Loudness(1500)), 0, 1e-9);
}

// The careful walker hears a cat biter out of sight by the way its steps and calls come from and
// their loudness, and reckons it where they sounded: played in map_heartLake_9_1 at night, the
// room where the world walk meets one, each cat biter heard is reckoned near the emitter it last
// sounded on (within the player's own step between its listener and its feet), and only within
// earshot.
TEST(DangerWalk, TheCarefulWalkerHearsACatBiterOutOfSightWhereItLastSounded)
{
    const RoomDecl* room = roomwalk::RoomNamed("map_heartLake_9_1");
    ASSERT_NE(room, nullptr);
    const std::vector<roomwalk::Exit> exits = roomwalk::WalkableExits("map_heartLake_9_1");
    ASSERT_FALSE(exits.empty());
    constexpr int kFrames = 900;
    constexpr double kSlack = 2 * stats::obj_player.run;
    const roomwalk::Falloff falloff{stats::obj_npc_catBiter.loud, stats::obj_npc_catBiter.silent,
                                    1};
    const std::string verdict = roomwalk::RunApart("danger_hearing", [&](const fs::path& out) {
        roomwalk::Screen ears({obj_npc_catBiter});
        int frame = 0;
        int heard = 0;
        std::string said;
        const std::string played =
            roomwalk::PlayExit(*room, -1, exits.front(), out, roomwalk::Light::Night, [&] {
                ears.See(++frame);
                const Value player = instance_find(obj_player, 0);
                const roomwalk::Point me{of(player)["x"_v].get().real(),
                                         of(player)["y"_v].get().real()};
                for (const roomwalk::Point at : ears.Heard(obj_npc_catBiter, falloff, 1e9))
                {
                    ++heard;
                    double nearest = 1e9;
                    double far = 0;
                    for (Inst cat : with(obj_npc_catBiter))
                    {
                        const Value emitter = cat["sfx_footSteps_emitter"_v].get();
                        const roomwalk::Point sounded{
                            call(BuiltinFn<"audio_emitter_get_x">(), emitter).real(),
                            call(BuiltinFn<"audio_emitter_get_y">(), emitter).real()};
                        const double off = std::hypot(at.x - sounded.x, at.y - sounded.y);
                        if (off < nearest)
                        {
                            nearest = off;
                            far = std::hypot(me.x - sounded.x, me.y - sounded.y);
                        }
                    }
                    if ((nearest > kSlack || far >= falloff.maximum) && said.empty())
                    {
                        said = "frame " + std::to_string(frame) + ": heard " +
                               std::to_string(std::lround(nearest)) + " off where it sounded, " +
                               std::to_string(std::lround(far)) + " away";
                    }
                }
                return frame >= kFrames ? roomwalk::Watch::End : roomwalk::Watch::Walk;
            });
        if (heard == 0)
        {
            said = "no cat biter heard in " + std::to_string(kFrames) + " frames";
        }
        // The walk may end in a bite: what is looked at here is what was heard on the way.
        if (played.find("a script error") != std::string::npos)
        {
            return played;
        }
        return said.empty() ? std::string(roomwalk::kClean) : said;
    });
    EXPECT_EQ(verdict.substr(0, verdict.find('\n')), roomwalk::kClean) << verdict;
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
        const auto [met, walk] = Walk(*room, roomwalk::CarefulPace, stands);
        const std::string said = walk.substr(0, walk.find('\n'));
        EXPECT_LT(met, Met::Hurt) << "set out after " << stands << " frames: " << said;
        EXPECT_EQ(said, roomwalk::kClean) << "set out after " << stands << " frames";
    }
}

// A danger that hurts no one in the room as a player plays it makes no danger room. A villager that
// turns only at night (a fish, a rabbit villager) and the corn teeth are dangers only where the
// room comes to night: map_heartLake_2's levers bring it there, while map_heartLake_3 and
// map_heartLake_6_1 stay by day, map_foxPolice_7_6 at 0.7, short of the full night at which its
// rabbit villager would turn, and map_rabbitVill_5 at 0.4, where the corn teeth is dead corn. A
// thorn flower is one only where the room holds the blood flowers it opens at: map_heartLake_4_1's
// are open from the start, map_market_0's open at one and the room holds it. The rabbit archer,
// whose bow never hurts, is none: map_rabbitVill_4 holds no other danger. None of the rooms that
// are no danger rooms holds another danger.
TEST(DangerWalk, ADangerMakesADangerRoomOnlyWhereItHurtsInTheRoomAsItIsPlayed)
{
    const std::vector<DangerRoom> rooms = DangerRooms();
    const auto listed = [&](const char* name) {
        return std::any_of(rooms.begin(), rooms.end(),
                           [&](const DangerRoom& r) { return std::string(r.room->name) == name; });
    };
    const std::pair<const char*, bool> cases[] = {
        {"map_heartLake_2", true},    {"map_heartLake_3", false},  {"map_heartLake_6_1", false},
        {"map_foxPolice_7_6", false}, {"map_rabbitVill_5", false}, {"map_heartLake_4_1", true},
        {"map_market_0", true},       {"map_rabbitVill_4", false},
    };
    for (const auto& [name, danger] : cases)
    {
        EXPECT_EQ(listed(name), danger) << name;
    }
}

// The night as the room's own pieces bring it: map_heartLake_2 is by day, and each of its two
// levers puts out a toggle flower that darkens it by a half. A careless player that opens the fish
// house door by day (unlocked with the keys the room holds) and then, with nothing left on the way
// but the exit, pulls both levers, goes
// on to the exit at full night, past the fish villagers turned fish monsters, and meets them or
// the water mouth on the way; one that pulls no lever walks the room by day to its exit, untouched.
TEST(DangerWalk, TheLakesLeversBringItsNightAndItsFishMonstersToAPlayerOnTheWayToTheExit)
{
    const RoomDecl* room = roomwalk::RoomNamed("map_heartLake_2");
    ASSERT_NE(room, nullptr);
    struct Case
    {
        roomwalk::Use use;
        bool night;
    };
    for (const Case c : {Case{roomwalk::Use::Night, true}, Case{roomwalk::Use::Needed, false}})
    {
        SCOPED_TRACE(c.night ? "the levers pulled" : "no lever pulled");
        const std::string verdict = roomwalk::RunApart(
            std::string("danger_lake_levers_") + (c.night ? "night" : "day"),
            [&](const fs::path& out) {
                bool night = false;
                bool monsters = false;
                bool openByDay = false;
                Met met = Met::Untouched;
                double hp = -1;
                const std::string played = roomwalk::PlayExitAtPace(
                    *room, -1, roomwalk::WalkableExits(room->name).front(), out,
                    roomwalk::CarelessPace, roomwalk::Light::Room,
                    [&] {
                        if (!instance_exists(obj_player).truthy())
                        {
                            return roomwalk::Watch::Walk;
                        }
                        // At full night within the runner's comparison tolerance.
                        night = night || of(obj_light_manager)["shadow_alpha"_v].get() >= Value(1);
                        monsters = monsters || instance_exists(obj_npc_fishMonster).truthy();
                        openByDay =
                            openByDay ||
                            (!night && instance_exists(obj_fishHouse_door_controller).truthy() &&
                             of(obj_fishHouse_door_controller)["lock"_v].get() == Value(false));
                        const double now = of(obj_player)["hp"_v].get().real();
                        met = hp >= 0 && now < hp ? Met::Hurt
                              : met == Met::Untouched && (BlowNear() || ChasedNear())
                                  ? Met::Threatened
                                  : met;
                        hp = now;
                        return met == Met::Hurt ? roomwalk::Watch::End : roomwalk::Watch::Walk;
                    },
                    c.use);
                return std::string(night ? "night" : "day") + (monsters ? ", fish monsters" : "") +
                       (openByDay ? ", the door unlocked by day" : "") +
                       (met == Met::Untouched ? ", untouched" : ", met") + ": " + played;
            });
        const std::string said = verdict.substr(0, verdict.find('\n'));
        if (c.night)
        {
            EXPECT_EQ(said.rfind("night, fish monsters, the door unlocked by day, met: ", 0), 0u)
                << verdict;
        }
        else
        {
            EXPECT_EQ(said, "day, the door unlocked by day, untouched: clean") << verdict;
        }
    }
}

// As a player meets it in the room's own light: in map_heartLake_7_2 three cat guards, angry in
// its darkness, chase the careful player from the night flower that the key doors ask for (they
// notice it within 620 pixels through walls and run faster than it does); each that catches up
// stops and slashes 14 steps later, and the player steps out of the slash's box meanwhile. It picks
// the flower and passes the key doors (x 2496) with every heart it came with, slashed at on the
// way.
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
            roomwalk::Light::Room,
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

namespace danger_walk_test
{

// As a player meets it: in map_foxPolice_5_2 the two blood flowers that open the tree walls wake
// the sick franken standing above them, which leaps after a player within 700 pixels of it and
// comes through the tree wall's upper doorway, across the way up to the night flower. The careful
// walker, from the spawn with the keys, sees it gain on it and runs on into the grass past the tree
// wall, crouched: hidden within the franken's sight, it is lost (the franken stops chasing), and
// the walker goes on to the night gate with every heart.
TEST(DangerWalk, TheCarefulPlayerHidesFromTheWokenFrankenInTheGrassPastTheTreeWall)
{
    const RoomDecl* room = roomwalk::RoomNamed("map_foxPolice_5_2");
    ASSERT_NE(room, nullptr);
    const std::string verdict =
        roomwalk::RunApart("danger_franken_cover", [&](const fs::path& out) {
            double hp = -1;
            bool lost = false;
            bool chasing = false;
            int lostIt = 0;  // the times the franken stopped chasing the player hidden in its sight
            const std::string played = roomwalk::PlayExitAtPace(
                *room, -1, roomwalk::WalkableExits(room->name).front(), out, roomwalk::CarefulPace,
                roomwalk::Light::Room,
                [&] {
                    if (!instance_exists(obj_player).truthy())
                    {
                        return roomwalk::Watch::Walk;
                    }
                    const Value player = instance_find(obj_player, 0);
                    const double now = of(player)["hp"_v].get().real();
                    lost = lost || (hp >= 0 && now < hp);
                    hp = now;
                    const bool hidden = of(player)["detection_scale"_v].get().real() <= 0;
                    const double x = of(player)["x"_v].get().real();
                    const double y = of(player)["y"_v].get().real();
                    for (Inst franken : with(obj_npc_franken))
                    {
                        const bool attacks = franken["state"_v].get() == Value("attack");
                        const double far = std::hypot(franken["x"_v].get().real() - x,
                                                      franken["y"_v].get().real() - y);
                        lostIt +=
                            chasing && !attacks && hidden && far <= stats::obj_npc_franken.near;
                        chasing = attacks;
                    }
                    return lost ? roomwalk::Watch::End : roomwalk::Watch::Walk;
                },
                roomwalk::Use::Needed);
            return lost ? std::string("a heart lost\n")
                        : std::to_string(lostIt) + " lost it\n" + played;
        });
    ASSERT_NE(verdict.find(" lost it\n"), std::string::npos) << verdict;
    EXPECT_GT(std::stoi(verdict), 0) << "the franken never lost the hidden player\n" << verdict;
    const std::string walk = verdict.substr(verdict.find('\n') + 1);
    EXPECT_EQ(walk.substr(0, walk.find('\n')), roomwalk::kClean) << verdict;
}

}  // namespace danger_walk_test
