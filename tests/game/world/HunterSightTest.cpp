// The hunters of the rooms as the shipped data file lays them out, and the dangers that meet a
// player on the way to the exit.
// - Every hunter, and in a room that its darkness target, darkness adders or switched-off toggle
//   flowers bring to night every villager that hunts then, stands where its sight crosses the way
//   along the floor, the line y 840 from the spawn to the exits: a fish monster sees 360 pixels
//   about it, a rabbit monster notices a player within 620 pixels of its eye, 200 above its feet,
//   a cat biter's rays reach 600 along its heading, a fox biter's 1300 as they sweep round. Beside
//   each, on the floor of the bottom row within a cell of its column, stands cover (grass, flesh
//   grass, a grass crab) that a crouching player hides in.
// - Played through the runner's start-up and frame loop in the room's own light by a careless
//   player who walks straight to the exit: in map_foxPolice_5_1 the corpses that its first night
//   flower raises as saw humans lie ahead of that player, and one comes within 150 pixels of it
//   or takes a heart; in map_heartLake_5 the thorn snail, among the lake's fish villagers, takes
//   that player passing it for its nearest prey and leaps at it.
#include "game/GameFixture.h"
#include "game/RoomDangerKinds.h"
#include "game/RoomWalk.h"
#include "game/core/Creatures.h"
#include "game/core/RoomEntry.h"
#include "game/core/RoomLinks.h"
#include "game/core/Table.h"
#include "game/walk/Walker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace hunter_sight_test
{

using namespace game;
namespace fs = std::filesystem;

constexpr double kWayLine = 840;
constexpr int32_t kCell = 240;
constexpr int32_t kBottomRow = 3;

struct Sight
{
    Obj type;
    double reach;    // how far from its eye it sees or notices a player
    double eye;      // how far above its feet it looks from
    bool nightOnly;  // a villager, that hunts once its room turns to night
};
const Sight kSights[] = {
    {obj_npc_fishMonster, stats::obj_npc_fishMonster.sight, 0, false},
    {obj_npc_rabbit_monster, stats::obj_npc_rabbit_monster.near, stats::obj_npc_rabbit_monster.eye,
     false},
    {obj_npc_catBiter, stats::obj_npc_catBiter.near, 0, false},
    {obj_npc_foxBiter, stats::obj_npc_foxBiter.sight, 0, false},
    {obj_npc_fish, stats::obj_npc_fishMonster.sight, 0, true},
    {obj_npc_rabbit, stats::obj_npc_rabbit_monster.near, stats::obj_npc_rabbit_monster.eye, true},
    {obj_npc_rabbit_worker, stats::obj_npc_rabbit_monster.near, stats::obj_npc_rabbit_monster.eye,
     true},
    {obj_npc_rabbit_crusher, stats::obj_npc_rabbit_monster.near, stats::obj_npc_rabbit_monster.eye,
     true},
};
const Obj kCover[] = {obj_grass_1, obj_grass_flesh_1, obj_npc_grassCrab};

TEST(HunterSight, EveryHuntersSightCrossesTheWayWithCoverOnTheFloorBesideIt)
{
    int32_t hunters = 0;
    for (const RoomPlacement& placement : RoomPlacements())
    {
        if (!roomwalk::PlacesPlayer(placement.room) ||
            roomwalk::WalkableExits(placement.room).empty())
        {
            continue;
        }
        const bool night = gametest::RoomDarkness(placement) >= 1;
        std::vector<const RoomPlacedInstance*> cover;
        for (const RoomPlacedInstance& i : placement.instances)
        {
            for (const Obj type : kCover)
            {
                if (i.placed && IsRoomObjectOf(i.object, type.index) && i.y / kCell == kBottomRow)
                {
                    cover.push_back(&i);
                }
            }
        }
        for (const RoomPlacedInstance& i : placement.instances)
        {
            const auto sight =
                std::find_if(std::begin(kSights), std::end(kSights),
                             [&](const Sight& s) { return i.object == s.type.index; });
            if (!i.placed || sight == std::end(kSights) || (sight->nightOnly && !night))
            {
                continue;
            }
            ++hunters;
            SCOPED_TRACE(std::string(placement.room) + ": " + FindObject(i.object)->name + " at " +
                         std::to_string(i.x) + ", " + std::to_string(i.y));
            EXPECT_LE(std::abs(kWayLine - (i.y - sight->eye)), sight->reach)
                << "its sight does not reach the way";
            EXPECT_TRUE(std::any_of(cover.begin(), cover.end(), [&](const auto* c) {
                return std::abs(c->x / kCell - i.x / kCell) <= 1;
            })) << "no cover on the floor beside it";
        }
    }
    EXPECT_GT(hunters, 0);
}

// What a careless player (or one at `pace`, using `use`) met on its way to the exit of `room`,
// played in the room's own light: `met` watches each frame and says when it has met what the test
// looks for.
std::string MeetOnTheWay(const char* room, const std::function<bool()>& met,
                         const roomwalk::PaceMaker& pace = roomwalk::CarelessPace,
                         roomwalk::Use use = roomwalk::Use::Needed)
{
    const RoomDecl* decl = roomwalk::RoomNamed(room);
    if (decl == nullptr)
    {
        return "no room";
    }
    const roomwalk::Exit exit = roomwalk::WalkableExits(room).front();
    return roomwalk::RunApart(std::string("meet_") + room, [&](const fs::path& output) {
        bool seen = false;
        const std::string played = roomwalk::PlayExitAtPace(
            *decl, -1, exit, output, pace, roomwalk::Light::Room,
            [&] {
                if (!instance_exists(obj_player).truthy())
                {
                    return roomwalk::Watch::Walk;
                }
                seen = seen || met();
                return seen ? roomwalk::Watch::End : roomwalk::Watch::Walk;
            },
            use);
        return seen ? std::string(roomwalk::kClean) : "not met: " + played;
    });
}

double PlayerX()
{
    return of(instance_find(obj_player, 0))["x"_v].get().real();
}
double PlayerY()
{
    return of(instance_find(obj_player, 0))["y"_v].get().real();
}

TEST(HunterSight, TheSawHumansReachACarelessPlayerWalkingToTheExit)
{
    double hp = -1;
    const std::string verdict = MeetOnTheWay("map_foxPolice_5_1", [&] {
        const double now = of(instance_find(obj_player, 0))["hp"_v].get().real();
        const bool hurt = hp >= 0 && now < hp;
        hp = now;
        for (Inst saw : with(obj_npc_sawHuman))
        {
            if (std::hypot(saw["x"_v].get().real() - PlayerX(),
                           saw["y"_v].get().real() - PlayerY()) <= 150)
            {
                return true;
            }
        }
        return hurt && instance_exists(obj_npc_sawHuman).truthy();
    });
    EXPECT_EQ(verdict, roomwalk::kClean);
}

// The thorn flowers that bloom at a count of blood flowers open in their rooms: the rooms hold the
// blood flowers before the thorns on the way, and a player who brings the room's dangers, as the
// danger walk's do, and keeps off the thorns on its way to the exit picks them and then finds a
// thorn of that count open on the floor of the way ahead of it. (A careless player is killed in
// map_foxPolice_7_1 by its thorns open from the start.)
TEST(HunterSight, TheThornsOpenOnceTheirBloodFlowersArePickedAheadOfAPlayer)
{
    for (const char* room : {"map_market_0", "map_foxPolice_7_1"})
    {
        SCOPED_TRACE(room);
        const std::string verdict = MeetOnTheWay(
            room,
            [&] {
                for (Inst thorn : with(obj_thornFlower))
                {
                    const double bloom = thorn["bloomNumb"_v].get().real();
                    const double y = thorn["y"_v].get().real();
                    if (bloom >= 1 && thorn["image_index"_v].get().real() >= 1 &&
                        thorn["x"_v].get().real() > PlayerX() &&
                        y > kBottomRow * kCell - kCell / 2 && y < (kBottomRow + 1) * kCell &&
                        global["bloodFlower"_v].get().real() >= bloom)
                    {
                        return true;
                    }
                }
                return false;
            },
            roomwalk::CarefulPace, roomwalk::Use::Night);
        EXPECT_EQ(verdict.substr(0, verdict.find('\n')), roomwalk::kClean) << verdict;
    }
}

// The snail chooses its prey as each pass of its animation ends and leaps at it: a leap at the
// player is a choice, within the 300 pixels of a leap, of the player's distance (within what a
// step of either may change), the player nearer than every fish.
TEST(HunterSight, TheThornSnailLeapsAtACarelessPlayerPassingIt)
{
    std::string trace;
    int frame = 0;
    double lastChoice = 9999;
    const std::string verdict = MeetOnTheWay("map_heartLake_5", [&] {
        ++frame;
        const Value snail = instance_find(obj_npc_thornSnail, 0);
        if (!instance_exists(snail).truthy())
        {
            return false;
        }
        const double sx = of(snail)["x"_v].get().real(), sy = of(snail)["y"_v].get().real();
        const double toPlayer = std::hypot(PlayerX() - sx, PlayerY() - sy);
        double toFish = 1e9;
        for (Inst fish : with(obj_npc_fish))
        {
            toFish = std::min(
                toFish, std::hypot(fish["x"_v].get().real() - sx, fish["y"_v].get().real() - sy));
        }
        std::string animation;
        for ([[maybe_unused]] Inst self : with(snail))
        {
            animation = skeleton_animation_get().text();
        }
        const double chosen = of(snail)["to_target_dist"_v].get().real();
        if (frame % 10 == 0)
        {
            trace += std::to_string(frame) + " " + animation + " snail " +
                     std::to_string(std::lround(sx)) + "," + std::to_string(std::lround(sy)) +
                     " player " + std::to_string(std::lround(PlayerX())) + "," +
                     std::to_string(std::lround(PlayerY())) + " fish " +
                     std::to_string(std::lround(toFish)) + " chosen " +
                     std::to_string(std::lround(chosen)) + "\n";
        }
        const bool choice = chosen != lastChoice;
        lastChoice = chosen;
        constexpr double kStep = 20;
        return choice && animation == "attack" && chosen <= 300 && toPlayer < toFish &&
               std::abs(chosen - toPlayer) <= kStep;
    });
    EXPECT_EQ(verdict, roomwalk::kClean) << trace;
}

}  // namespace hunter_sight_test
