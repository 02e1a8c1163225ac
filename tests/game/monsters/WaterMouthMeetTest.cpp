// The water mouth of the lake's pool, met at full night in its room as the shipped data file lays
// it out, by the real player walking with the keys from the floor beside the pool (where the test
// puts it, the pool lying on the room's way): a player who stands beside the pool, or wades
// into it crouching, leaves no water tracker and is not heard; one who wades into it upright leaves
// trackers at its feet, and the mouth hears them, swims to the spot and bites the player there.
// The room's other creatures are taken out, so that the bite is the mouth's.
#include "game/monsters/HunterStage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace watermouth_meet_test
{

std::string Text(const game::Value& mouth)
{
    using namespace game;
    return instance_exists(mouth).truthy() ? of(mouth)["state"_v].get().text() : "(gone)";
}

using namespace huntertest;
using gametest::Frame;
using gametest::GameResult;
using gametest::GameRun;

constexpr const char* kRoom = "map_heartLake_2";
constexpr int kCrouch = 162;   // the left Ctrl key, the crouch key of the game's bindings
constexpr int kStart = 10;     // the night has come and the mouth has risen
constexpr int kWalk = 90;      // frames of the walk to the spot
constexpr int kStay = 150;     // frames the player stays there
constexpr int kRest = 40;      // frames between two visits
constexpr double kAway = 160;  // the walk starts this far left of the pool

struct Visit
{
    const char* name;
    double into;  // how far past the pool's left edge the player walks (< 0: it stops short)
    bool crouch;
    bool heard;
};

TEST(WaterMouthMeet, ItHearsAndBitesOnlyAPlayerWhoWadesUpright)
{
    const Visit visits[] = {
        {"beside the pool", -70, false, false},
        {"wading crouched", 40, true, false},
        {"wading upright", 40, false, true},
    };
    struct Seen
    {
        int trackers = 0;
        bool chased = false;
        bool hurt = false;
        bool inPool = false;
        std::string trace;
    };
    std::vector<Seen> seen(std::size(visits));
    Value mouth = noone, pool = noone;
    size_t next = 0;
    int startedAt = 0, restUntil = 0;
    double hpBefore = 0, left = 0, middleY = 0;
    bool walking = false;
    GameRun run;
    run.tableRoom(kRoom, {{kRoom, "obj_game_manager"}}).smallWindow();
    run.frames(kStart + static_cast<int>(std::size(visits)) * (kWalk + kStay + kRest) + 10);
    run.at(1, [&](Frame&) {
        global["difficulty"_v] = "normal";
        FullNight();
    });
    run.every([&](Frame& f) {
        call(BuiltinFn<"draw_enable_drawevent">(), f.number() < 10 || f.number() % 4 == 3);
        if (f.number() < kStart || !instance_exists(obj_player).truthy())
        {
            return;
        }
        const Value player = instance_find(obj_player, 0);
        if (f.number() == kStart)
        {
            if (!instance_exists(obj_npc_waterMouth).truthy())
            {
                f.end();
                return;
            }
            mouth = instance_find(obj_npc_waterMouth, 0);
            pool = instance_nearest(Num(mouth, "x"_v), Num(mouth, "y"_v), obj_water_slowCollition);
            TakeOutAllBut(mouth);
            left = Num(pool, "bbox_left"_v);
            middleY = (Num(pool, "bbox_top"_v) + Num(pool, "bbox_bottom"_v)) / 2 + 10;
            return;
        }
        if (next == std::size(visits))
        {
            f.end();
            return;
        }
        const Visit& v = visits[next];
        Seen& s = seen[next];
        if (startedAt == 0)
        {
            // The last visit's trackers gone and the mouth back home.
            if (f.number() < restUntil)
            {
                return;
            }
            // From open floor left of the pool, level with its middle, walking right.
            of(player)["x"_v] = left - kAway;
            of(player)["y"_v] = middleY;
            hpBefore = Num(player, "hp"_v);
            call(BuiltinFn<"keyboard_key_press">(), 'D');
            if (v.crouch)
            {
                call(BuiltinFn<"keyboard_key_press">(), kCrouch);
            }
            walking = true;
            startedAt = f.number();
            return;
        }
        if (walking && (Num(player, "x"_v) >= left + v.into || f.number() - startedAt > kWalk))
        {
            call(BuiltinFn<"keyboard_key_release">(), 'D');
            walking = false;
        }
        if (f.number() % 10 == 0)
        {
            s.trace +=
                std::to_string(f.number() - startedAt) + " player " +
                std::to_string(Num(player, "x"_v)) + "," + std::to_string(Num(player, "y"_v)) +
                " " + of(player)["move_state"_v].get().text() + " mouth " +
                std::to_string(Num(mouth, "x"_v)) + "," + std::to_string(Num(mouth, "y"_v)) + " " +
                Text(mouth) + " trackers " +
                std::to_string(instance_number(obj_npc_fishMonster_waterTracker).toInt()) + "\n";
        }
        s.trackers += instance_number(obj_npc_fishMonster_waterTracker).toInt() > 0 ? 1 : 0;
        s.chased = s.chased || (instance_exists(mouth).truthy() &&
                                (of(mouth)["state"_v].get() == Value("chase") ||
                                 of(mouth)["state"_v].get() == Value("attack")));
        s.hurt = s.hurt || Num(player, "hp"_v) < hpBefore;
        // The player's feet in the pool.
        const double px = Num(player, "x"_v), py = Num(player, "y"_v);
        s.inPool = s.inPool || (px > Num(pool, "bbox_left"_v) && px < Num(pool, "bbox_right"_v) &&
                                py > Num(pool, "bbox_top"_v) && py < Num(pool, "bbox_bottom"_v));
        if (f.number() - startedAt >= kWalk + kStay || s.hurt)
        {
            call(BuiltinFn<"keyboard_key_release">(), kCrouch);
            call(BuiltinFn<"keyboard_key_release">(), 'D');
            ++next;
            startedAt = 0;
            restUntil = f.number() + kRest;
        }
    });
    const GameResult result = run.start();
    EXPECT_TRUE(result.ranClean()) << result.printed << result.errors;
    ASSERT_NE(mouth, Value(noone)) << "no water mouth in " << kRoom << " at night";
    for (size_t i = 0; i < std::size(visits); ++i)
    {
        SCOPED_TRACE(visits[i].name);
        const Seen& s = seen[i];
        EXPECT_EQ(s.inPool, visits[i].into > 0) << "in the pool\n" << s.trace;
        EXPECT_EQ(s.trackers > 0, visits[i].heard) << "trackers at the player's feet";
        EXPECT_EQ(s.chased, visits[i].heard) << "the mouth swam at the player\n" << s.trace;
        EXPECT_EQ(s.hurt, visits[i].heard) << "bitten";
    }
}

}  // namespace watermouth_meet_test
