// The hunters of every family against the real player at full night, in a shipped room of their
// area: the player stands still on open floor level with the hunter, several cells away, and the
// hunter, sweeping its sight, sees it, keeps it in sight all the way (its parallel rays, as far
// apart as they are, cannot pass above and below the player's detection volume), runs at it
// across the floor and hurts it from within its reach, at the slowest and at the fastest of the
// chase speeds. The room's other creatures and hazards are taken out when the player stands, so
// that only the hunter of the case acts. A family that stands in the room as it is laid out (or
// that the room's villagers turn into at full night) is met there; the families that only other
// things release (the flesh-bound police and witch of a fox spawner, the walker of a villager
// killed at half night, franken woken from a sick franken) are released where a room that holds
// their source has it release them (the police and the walker onto a free cell of such a room).
// Where the walls across a room leave no open floor level with any of them, several cells off,
// one is let in onto a free cell of the room that has such floor.
#include "game/monsters/HunterStage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace hunter_chase_test
{

using namespace huntertest;
using gametest::Frame;
using gametest::GameResult;
using gametest::GameRun;

struct Level
{
    const char* difficulty;
    double chaseSpeed;
};
constexpr Level kLevels[] = {{"veryVery_easy", 0.77}, {"hard", 1.3}};

struct Family
{
    const char* name;
    const char* room;
    Obj type;
    Obj from;           // what releases it where it stands in the room (none: it is there)
    double farthest;    // the farthest the player stands from it (its sight or its wake-up range)
    double reach;       // the farthest from the player it hurts from
    bool hurts = true;  // else it only runs at the player (the archer's bow never hurts)
};

void PrintTo(const Family& family, std::ostream* out)
{
    *out << family.name;
}

constexpr Obj kThere{-1};
constexpr Obj kFreeCell{-2};  // released onto a free cell near the room's middle

// Where a player stands level with a hunter at (hx, hy) looking along `heading`: some cells away
// on the side it looks to first (else on the other), inside the room's walls, on open floor and
// with no wall between them (`ahead`: on that side only). How far apart and the player's x, or 0.
std::pair<double, double> LevelSpot(double hx, double hy, double heading, double farthest,
                                    bool ahead = false)
{
    const double width = global["room_width"_v].get().real();
    const double first = std::cos(heading * M_PI / 180) < 0 ? -1 : 1;
    for (const double side : {first, -first})
    {
        if (ahead && side != first)
        {
            break;
        }
        for (const double apart : {720.0, 960.0, 600.0, 840.0, 480.0, 1080.0})
        {
            const double x = hx + side * apart;
            // No wall between them at the body's height nor at the feet.
            if (apart <= farthest && x >= 160 && x <= width - 160 && OpenFloor(x, hy) &&
                collision_line(hx, hy - 40, x, hy - 40, obj_wall, false, true) == Value(noone) &&
                collision_line(hx, hy - 10, x, hy - 10, obj_wall, false, true) == Value(noone))
            {
                return {apart, x};
            }
        }
    }
    return {0, 0};
}

// A free cell's middle nearest the room's middle with open floor level with it some cells away
// ahead of a new hunter, which looks right (the walls across the room part it into stretches
// narrower than the room), for a released hunter.
Value ReleaseOnFreeCell(Obj type, double farthest)
{
    const double width = global["room_width"_v].get().real();
    for (double d = 0; d < width / 2; d += 64)
    {
        for (const double dx : {d, -d})
        {
            for (const double y : {544.0, 608.0, 480.0, 672.0, 416.0, 736.0, 800.0, 864.0})
            {
                const double x = std::floor((width / 2 + dx) / 64) * 64 + 32;
                if (OpenFloor(x, y) && OpenFloor(x, y - 64) &&
                    LevelSpot(x, y, 0, farthest, true).first != 0)
                {
                    return instance_create_layer(x, y, "Instances_obj", type);
                }
            }
        }
    }
    return noone;
}

// The hunter released where the room's `nth` instance of `from` (nearest the room's middle row
// first), as its layout places it, releases one: 90 pixels below a fox spawner that releases its
// type, on the spot of a villager killed at half night or of a sick franken woken. What stands
// there gives way to it.
Value Release(const char* room, Obj type, Obj from, size_t nth)
{
    const bool spawner = from.index == obj_foxSpowner.index;
    std::vector<const RoomPlacedInstance*> sources;
    for (const RoomPlacement& placement : RoomPlacements())
    {
        for (const RoomPlacedInstance& i : placement.instances)
        {
            if (std::string_view(placement.room) == room && i.placed &&
                IsRoomObjectOf(i.object, from.index) &&
                (!spawner ||
                 EntryNumber(i, "obj_npc_index", obj_npc_foxPolice.index) == type.index))
            {
                sources.push_back(&i);
            }
        }
    }
    std::stable_sort(sources.begin(), sources.end(), [](const auto* a, const auto* b) {
        return std::abs(a->y - 540) < std::abs(b->y - 540);
    });
    if (nth >= sources.size())
    {
        return noone;
    }
    const RoomPlacedInstance& source = *sources[nth];
    if (instance_exists(Value(static_cast<double>(source.id))).truthy())
    {
        call(BuiltinFn<"instance_destroy">(), Value(static_cast<double>(source.id)), false);
    }
    return instance_create_layer(source.x, source.y + (spawner ? 90 : 0), "Instances_obj", type);
}

// The player stood level with the hunter (LevelSpot). Returns how far apart, or 0.
double StandLevelWith(const Value& hunter, double farthest)
{
    const double heading = of(hunter)["search_direction"_v].exists()
                               ? of(hunter)["search_direction"_v].get().real()
                               : 0;
    const auto [apart, x] = LevelSpot(Num(hunter, "x"_v), Num(hunter, "y"_v), heading, farthest);
    if (apart != 0)
    {
        for (Inst p : with(obj_player))
        {
            p["x"_v] = x;
            p["y"_v] = Num(hunter, "y"_v);
        }
    }
    return apart;
}

class HunterChase : public testing::TestWithParam<Family>
{};

TEST_P(HunterChase, TheHunterSeesRunsAtAndHurtsALevelPlayerAcrossOpenFloor)
{
    const Family& c = GetParam();
    constexpr int kNight = 10;   // the night has come
    constexpr int kLimit = 700;  // frames from the player's standing to the hurt
    constexpr int kOut = 300;    // the latest frame by which the hunter is out
    for (const Level& level : kLevels)
    {
        SCOPED_TRACE(level.difficulty);
        bool found = false, sawIt = false;
        double apart = 0, hpBefore = 0, hitFrom = 0;
        int hitFrame = 0, stoodAt = 0;
        std::string trace, hunterAt;
        Value hunter = noone;
        GameRun run;
        run.tableRoom(c.room, {{c.room, "obj_game_manager"}}).smallWindow().noPixels();
        run.frames(kOut + kLimit);
        run.at(1, [&](Frame&) {
            global["difficulty"_v] = level.difficulty;
            global["chase_speed"_v] = level.chaseSpeed;
            for (Inst manager : with(obj_light_manager))
            {
                manager["shadow_alpha"_v] = 1;
                manager["target_shadow_alpha"_v] = 1;
            }
        });
        run.every([&](Frame& f) {
            // The software renderer takes most of a drawn frame's time: after the first frames
            // every fourth is drawn.
            call(BuiltinFn<"draw_enable_drawevent">(), f.number() < 10 || f.number() % 4 == 3);
            if (f.number() < kNight || hitFrame != 0 || !instance_exists(obj_player).truthy())
            {
                return;
            }
            const Value player = instance_find(obj_player, 0);
            if (stoodAt == 0)
            {
                if (c.from.index == kFreeCell.index)
                {
                    hunter = ReleaseOnFreeCell(c.type, c.farthest);
                }
                else if (c.from.index != kThere.index)
                {
                    hunter = Release(c.room, c.type, c.from, 0);
                }
                else if (instance_exists(c.type).truthy())
                {
                    // The first of the room's own with open floor level with it.
                    hunter = instance_find(c.type, 0);
                    for (Inst i : with(c.type))
                    {
                        if (LevelSpot(i["x"_v].get().real(), i["y"_v].get().real(), 0, c.farthest)
                                .first != 0)
                        {
                            hunter = i["id"_v].get();
                            break;
                        }
                    }
                }
                if (!instance_exists(hunter).truthy())
                {
                    if (f.number() > kOut)
                    {
                        f.end();
                    }
                    return;
                }
                found = true;
                TakeOutAllBut(hunter);
                apart = StandLevelWith(hunter, c.farthest);
                // A released hunter with no open floor level with it: the next source's.
                for (size_t nth = 1; apart == 0 && c.from.index >= 0; ++nth)
                {
                    instance_destroy(hunter, false);
                    hunter = Release(c.room, c.type, c.from, nth);
                    if (!instance_exists(hunter).truthy())
                    {
                        break;
                    }
                    TakeOutAllBut(hunter);
                    apart = StandLevelWith(hunter, c.farthest);
                }
                // None where the room has them (the walls across the room part it into stretches
                // narrower than the hunter's sight): one let in onto a free cell.
                if (apart == 0)
                {
                    if (instance_exists(hunter).truthy())
                    {
                        instance_destroy(hunter, false);
                    }
                    hunter = ReleaseOnFreeCell(c.type, c.farthest);
                    TakeOutAllBut(hunter);
                    apart =
                        instance_exists(hunter).truthy() ? StandLevelWith(hunter, c.farthest) : 0;
                }
                hunterAt =
                    std::to_string(Num(hunter, "x"_v)) + ", " + std::to_string(Num(hunter, "y"_v));
                hpBefore = Num(player, "hp"_v);
                stoodAt = f.number();
                if (apart == 0)
                {
                    f.end();
                }
                return;
            }
            if (f.number() - stoodAt > kLimit)
            {
                f.end();
                return;
            }
            const bool out = instance_exists(hunter).truthy();
            if (f.number() % 10 == 0 && out)
            {
                trace += std::to_string(f.number()) + " " + of(hunter)["state"_v].get().text() +
                         " h " + std::to_string(Num(hunter, "x"_v)) + "," +
                         std::to_string(Num(hunter, "y"_v)) + " p " +
                         std::to_string(Num(player, "x"_v)) + "," +
                         std::to_string(Num(player, "y"_v)) + "\n";
            }
            sawIt = sawIt || (out && (of(hunter)["state"_v].get() == Value("chase") ||
                                      of(hunter)["state"_v].get() == Value("attack")));
            if (Num(player, "hp"_v) < hpBefore)
            {
                hitFrame = f.number() - stoodAt;
                hitFrom = out ? std::hypot(Num(hunter, "x"_v) - Num(player, "x"_v),
                                           Num(hunter, "y"_v) - Num(player, "y"_v))
                              : 0;
                f.end();
            }
        });
        const GameResult result = run.start();
        EXPECT_TRUE(result.ranClean()) << result.printed << result.errors;
        EXPECT_TRUE(found) << "no such hunter in the room";
        EXPECT_NE(apart, 0) << "no open floor level with the hunter at " << hunterAt;
        if (!found || apart == 0)
        {
            continue;
        }
        EXPECT_TRUE(sawIt) << "the hunter never ran at the player\n" << trace;
        if (!c.hurts)
        {
            EXPECT_EQ(hitFrame, 0) << "hurt by something else";
            continue;
        }
        EXPECT_NE(hitFrame, 0) << "the player, " << apart << " away, was not hurt in " << kLimit
                               << " frames\n"
                               << trace;
        EXPECT_LT(hitFrom, c.reach) << "hurt from farther than the hunter reaches";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Families, HunterChase,
    testing::Values(
        Family{"fox_biter", "map_foxPolice_3_1", obj_npc_foxBiter, kThere, 1080, 300},
        Family{"fox_police", "map_market_1_1", obj_npc_foxPolice, obj_foxSpowner, 1080, 300},
        Family{"fox_witch", "map_market_3", obj_npc_foxWitch, obj_foxSpowner, 1080, 1300},
        Family{"rabbit_monster", "map_market_3", obj_npc_rabbit_monster, kThere, 1080, 300},
        // The village's rabbits stand on its top row, where a walker released on one stands off
        // its chase: it is released onto a free cell.
        Family{"rabbit_walker", "map_rabbitVill_5", obj_npc_rabbitWalker, kFreeCell, 1080, 300},
        Family{"rabbit_archer", "map_rabbitVill_4", obj_npc_rabbitArcher, kThere, 600, 0, false},
        Family{"teeth_monster", "map_rabbitVill_4_3", obj_npc_monster_teeth, kThere, 1080, 300},
        Family{"cat_biter", "map_heartLake_9_1", obj_npc_catBiter, kThere, 600, 300},
        Family{"franken", "map_foxPolice_5_3", obj_npc_franken, obj_npc_franken_sick, 600, 300},
        Family{"fish_monster", "map_heartLake_3", obj_npc_fishMonster, kThere, 1080, 300},
        Family{"ship_undertaker", "map_market_hospital_2_4", obj_npc_shipUndertaker, kThere, 1080,
               1300}),
    [](const testing::TestParamInfo<Family>& info) { return std::string(info.param.name); });

}  // namespace hunter_chase_test
