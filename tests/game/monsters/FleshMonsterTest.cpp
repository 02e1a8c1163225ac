// The flesh monsters and their spawner through the running game: a small and a big one leap at a
// player within their range once their spawn delay is over and slam their own landing box and
// sound; one just out of range idles; the big one bursts into three small ones flung out at 0,
// 120 and 240 degrees; a small one dies into meat and shrugs off boxes meant for the player; a
// spawner bursts after its hit points run out and releases the type its room data names at the end
// of its burst, while the ends of its idle passes change nothing.
#include "game/core/Table.h"
#include "game/monsters/MonsterStage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace fleshmonster_test
{

using namespace monstertest;

// A hit box of the standard kind over (x, y), 60 x 600, for whom target names.
Value HitBox(double x, double y, double damage, const char* target)
{
    return monstertest::HitBox(x, y, 60, 600, damage, target);
}

int32_t CodeOf(const char* name)
{
    const std::vector<RowDecl>& rows = GameRows();
    for (size_t i = 0; i < rows.size(); ++i)
    {
        if (std::strcmp(rows[i].name, name) == 0)
        {
            return static_cast<int32_t>(i);
        }
    }
    ADD_FAILURE() << name << " is no row";
    return -1;
}

TEST(FleshMonster, LeapsAtAPlayerWithinItsRangeOnceItsSpawnDelayIsOver)
{
    constexpr double kPlayerX = 1250, kPlayerY = 540;
    struct Case
    {
        const char* name;
        Obj type;
        double dx, dy;  // from the player
        bool leaps;
        double heading;  // of the take-off
        double sound;    // of the landing
        double boxXscale, boxYscale;
    };
    const Case cases[] = {
        {"small at its range of 900", obj_npc_fleshMonster_small, 0, 900, true, 90, 115, 3, 1.5},
        {"big at its range of 1200", obj_npc_fleshMonster_big, -1200, 0, true, 0, 86, 4, 2},
        {"small half a pixel out", obj_npc_fleshMonster_small, 0, -900.5, false, 0, 0, 0, 0},
    };
    struct Seen
    {
        Value id;
        std::vector<std::string> animation;
        std::vector<double> x, y, angle;
        bool boxSeen = false;
        double boxXscale = 0, boxYscale = 0, boxDamage = 0;
        std::string boxTarget;
    };
    std::vector<Seen> seen(std::size(cases));
    Player player;
    GameRun run;
    Stage(run, {}, [&] {
        player.make(kPlayerX, kPlayerY);
        for (size_t i = 0; i < std::size(cases); ++i)
        {
            seen[i].id = instance_create_layer(kPlayerX + cases[i].dx, kPlayerY + cases[i].dy,
                                               "Instances_obj", cases[i].type);
        }
    });
    run.every([&](Frame& f) {
        if (f.number() < 1)
        {
            return;
        }
        for (size_t i = 0; i < std::size(cases); ++i)
        {
            Seen& s = seen[i];
            s.animation.push_back(Animation(s.id));
            s.x.push_back(of(s.id)["x"_v].get().real());
            s.y.push_back(of(s.id)["y"_v].get().real());
            s.angle.push_back(of(s.id)["move_angle"_v].get().real());
        }
        // A landing box is made where its monster lands, which may coast on a little.
        for (Inst box : with(obj_npc_fleshMonster_attack))
        {
            for (size_t i = 0; i < std::size(cases); ++i)
            {
                Seen& s = seen[i];
                const double d = std::hypot(box["x"_v].get().real() - s.x.back(),
                                            box["y"_v].get().real() - s.y.back());
                if (!s.boxSeen && d < 40)
                {
                    s.boxSeen = true;
                    s.boxXscale = box["image_xscale"_v].get().real();
                    s.boxYscale = box["image_yscale"_v].get().real();
                    s.boxDamage = box["damage"_v].get().real();
                    s.boxTarget = box["damage_target"_v].get().text();
                }
            }
        }
    });
    run.frames(160);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;

    for (size_t i = 0; i < std::size(cases); ++i)
    {
        SCOPED_TRACE(cases[i].name);
        const Case& c = cases[i];
        const Seen& s = seen[i];
        ASSERT_EQ(s.animation.size(), 160u);
        // Its own first Step is the frame it was made in: 91 Steps of delay, a leap in the 92nd.
        for (size_t f = 0; f < 91; ++f)
        {
            ASSERT_NE(s.animation[f], "jump") << "step " << f + 1;
            ASSERT_DOUBLE_EQ(s.x[f], s.x[0]) << "step " << f + 1;
            ASSERT_DOUBLE_EQ(s.y[f], s.y[0]) << "step " << f + 1;
        }
        if (!c.leaps)
        {
            EXPECT_EQ(s.animation[0], "idle");
            EXPECT_EQ(s.animation.back(), "idle");
            EXPECT_DOUBLE_EQ(s.y.back(), s.y[0]);
            EXPECT_FALSE(s.boxSeen);
            continue;
        }
        EXPECT_EQ(s.animation[91], "jump");
        // The take-off heads at the player; the monster then comes closer.
        size_t moved = 91;
        while (moved < s.x.size() && s.x[moved] == s.x[0] && s.y[moved] == s.y[0])
        {
            ++moved;
        }
        ASSERT_LT(moved, s.x.size()) << "it never took off";
        EXPECT_NEAR(s.angle[moved], c.heading, 1e-6);
        const double before = std::hypot(c.dx, c.dy);
        const double after = std::hypot(s.x.back() - kPlayerX, s.y.back() - kPlayerY);
        EXPECT_LT(after, before - 100);
        // Its landing slams its own box, aimed at the player, and plays its own sound.
        EXPECT_TRUE(s.boxSeen);
        EXPECT_DOUBLE_EQ(s.boxXscale, c.boxXscale);
        EXPECT_DOUBLE_EQ(s.boxYscale, c.boxYscale);
        EXPECT_DOUBLE_EQ(s.boxDamage, 1);
        EXPECT_EQ(s.boxTarget, "player");
        int landings = 0;
        for (const gametest::PlayedSound& p : result.sounds)
        {
            landings += p.sound == c.sound ? 1 : 0;
        }
        EXPECT_GE(landings, 1);
    }
}

// A big one struck down by a weapon's box: three small ones at its place, flung out at 0, 120 and
// 240 degrees at speed 120, braked by 20 a step until they rest 300 pixels out (100, 80, 60, 40,
// 20), each with 2 hit points and a spawn delay of its own. A box meant for the player passes
// through a small one; a weapon's box of 2 kills it, leaving one meat.
TEST(FleshMonster, TheBigOneBurstsIntoThreeSmallOnes)
{
    constexpr double kX = 960, kY = 540;
    Value big;
    struct Small
    {
        Value id;
        double angle = -1, friction = -1, hp = -1, range = -1;
        double x0 = 0, y0 = 0;  // where the big one burst (it was knocked on by the blow)
        std::vector<double> distance;
        bool canLeap = true;
    };
    std::vector<Small> smalls;
    int smallCount = -1, meatAfterBurst = -1;
    double playerBoxHp = -1;
    bool playerBoxLeft = false;
    int smallsAfterKill = -1, meatAfterKill = -1;
    GameRun run;
    Stage(run, {},
          [&] { big = instance_create_layer(kX, kY, "Instances_obj", obj_npc_fleshMonster_big); });
    // The body bone is where the last drawn pose put it: from the third Step on.
    run.at(
        4, [&](Frame&) { HitBox(kX, kY, 4, "enemy"); }, When::BeginStep);
    run.at(4, [&](Frame&) {
        smallCount = instance_number(obj_npc_fleshMonster_small).toInt();
        meatAfterBurst = instance_number(obj_item_meat).toInt();
        for (Inst self : with(obj_npc_fleshMonster_small))
        {
            Small s;
            s.id = self["id"_v];
            s.angle = self["move_angle"_v].get().real();
            s.friction = self["move_friction"_v].get().real();
            s.hp = self["hp"_v].get().real();
            s.range = self["detect_range"_v].get().real();
            s.x0 = self["x"_v].get().real();
            s.y0 = self["y"_v].get().real();
            smalls.push_back(s);
        }
    });
    run.every([&](Frame& f) {
        if (f.number() < 5 || f.number() > 14)
        {
            return;
        }
        for (Small& s : smalls)
        {
            s.distance.push_back(
                point_distance(s.x0, s.y0, of(s.id)["x"_v], of(s.id)["y"_v]).real());
            s.canLeap = s.canLeap && of(s.id)["attack_start"_v].get().truthy();
        }
    });
    // Boxes on two of the small ones where they rest.
    run.at(
        15,
        [&](Frame&) {
            if (smalls.size() < 2)
            {
                return;
            }
            HitBox(of(smalls[0].id)["x"_v].get().real(), of(smalls[0].id)["y"_v].get().real(), 2,
                   "player");
            HitBox(of(smalls[1].id)["x"_v].get().real(), of(smalls[1].id)["y"_v].get().real(), 2,
                   "enemy");
        },
        When::BeginStep);
    run.at(15, [&](Frame&) {
        if (smalls.size() < 2)
        {
            return;
        }
        playerBoxHp = of(smalls[0].id)["hp"_v].get().real();
        playerBoxLeft = instance_number(obj_damage_collision).toInt() == 1;
        smallsAfterKill = instance_number(obj_npc_fleshMonster_small).toInt();
        meatAfterKill = instance_number(obj_item_meat).toInt();
    });
    run.frames(15);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;

    EXPECT_EQ(smallCount, 3);
    EXPECT_EQ(meatAfterBurst, 0);
    ASSERT_EQ(smalls.size(), 3u);
    std::vector<double> angles;
    for (const Small& s : smalls)
    {
        angles.push_back(s.angle);
    }
    std::sort(angles.begin(), angles.end());
    EXPECT_EQ(angles, (std::vector<double>{0, 120, 240}));
    for (const Small& s : smalls)
    {
        SCOPED_TRACE(s.angle);
        EXPECT_DOUBLE_EQ(s.friction, 20);
        EXPECT_DOUBLE_EQ(s.hp, 2);
        EXPECT_DOUBLE_EQ(s.range, 900);
        ASSERT_FALSE(s.distance.empty());
        EXPECT_NEAR(s.distance.back(), 300, 1e-3);
        // Each step moves less than the last: 100, 80, 60, 40, 20.
        double last = 0;
        std::vector<double> moves;
        for (double d : s.distance)
        {
            if (d - last > 1e-9)
            {
                moves.push_back(d - last);
            }
            last = d;
        }
        const std::vector<double> expected{100, 80, 60, 40, 20};
        ASSERT_EQ(moves.size(), expected.size());
        for (size_t i = 0; i < moves.size(); ++i)
        {
            EXPECT_NEAR(moves[i], expected[i], 1e-3);
        }
        EXPECT_FALSE(s.canLeap);
    }
    EXPECT_DOUBLE_EQ(playerBoxHp, 2);
    EXPECT_TRUE(playerBoxLeft);
    EXPECT_EQ(smallsAfterKill, 2);
    EXPECT_EQ(meatAfterKill, 1);
}

// Spawners placed with the room data of the game's rooms (and one with none): each takes the
// bite of a monster's box of 3, bleeds and bursts, its hp bar gone the next step; ended (here by
// other code, as the end of its burst ends it), it leaves the flesh effect and the type its data
// names where it stood.
TEST(FleshSpawner, BurstsAndReleasesTheTypeItsRoomDataNames)
{
    struct Case
    {
        const char* name;
        const char* entry;  // nullptr: no room data
        Obj released;
    };
    const Case cases[] = {
        {"no data", nullptr, obj_npc_fleshMonster_small},
        {"small", "kfl_RoomCC_map_foxPolice_4_7_PreCreate", obj_npc_fleshMonster_small},
        {"big", "kfl_RoomCC_map_foxPolice_4_9_PreCreate", obj_npc_fleshMonster_big},
        {"saw human", "kfl_RoomCC_map_foxPolice_5_1_28_PreCreate", obj_npc_sawHuman},
    };
    constexpr double kY = 700;
    const auto xOf = [](size_t i) { return 300.0 + 400.0 * i; };
    wadgen::GameRoom room;
    room.name = "room_flesh_spawners";
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        wadgen::GamePlacedInstance placed;
        placed.object = obj_npc_fleshMonster_spowner.index;
        placed.x = static_cast<int32_t>(xOf(i));
        placed.y = static_cast<int32_t>(kY);
        if (cases[i].entry != nullptr)
        {
            placed.preCreationCode = CodeOf(cases[i].entry);
        }
        room.instances.push_back(placed);
    }
    struct Seen
    {
        Value id;
        std::string animationAfterHit;
        double hpAfterHit = -1;
        bool bled = false;
        int goneAt = 0;
        bool barGoneNextStep = false;
        Value bar;
        int released = -1;
        bool releasedInPlace = false;
        bool burstEffect = false;
    };
    std::vector<Seen> seen(std::size(cases));
    GameRun run;
    run.room(room);
    run.atStart([] { SetGlobals(); });
    run.at(
        1,
        [&](Frame&) {
            for (Inst self : with(obj_npc_fleshMonster_spowner))
            {
                const size_t i =
                    static_cast<size_t>(std::lround((self["x"_v].get().real() - 300) / 400));
                seen[i].id = self["id"_v];
                seen[i].bar = self["hpBar_id"_v];
                HitBox(xOf(i), kY - 100, 3, "player");
            }
        },
        When::BeginStep);
    run.at(1, [&](Frame&) {
        for (Seen& s : seen)
        {
            s.animationAfterHit = Animation(s.id);
            s.hpAfterHit = of(s.id)["hp"_v].get().real();
        }
        // One bleed per spawner, each 150 above its own.
        for (Inst bleed : with(obj_effect_npcBleed))
        {
            for (size_t i = 0; i < std::size(cases); ++i)
            {
                seen[i].bled = seen[i].bled ||
                               (bleed["x"_v] == Value(xOf(i)) && bleed["y"_v] == Value(kY - 150));
            }
        }
    });
    run.at(2, [&](Frame&) {
        for (Seen& s : seen)
        {
            s.barGoneNextStep = !instance_exists(s.bar).truthy();
        }
    });
    run.at(
        3,
        [&](Frame&) {
            for (Seen& s : seen)
            {
                instance_destroy(s.id);
            }
        },
        When::BeginStep);
    run.every([&](Frame& f) {
        if (f.number() < 2)
        {
            return;
        }
        for (size_t i = 0; i < std::size(cases); ++i)
        {
            Seen& s = seen[i];
            if (s.goneAt != 0 || instance_exists(s.id).truthy())
            {
                continue;
            }
            s.goneAt = f.number();
            s.released = 0;
            for (Inst self : with(cases[i].released))
            {
                if (self["x"_v] == Value(xOf(i)) && self["y"_v] == Value(kY))
                {
                    ++s.released;
                }
            }
            s.releasedInPlace = s.released == 1;
            for (Inst effect : with(obj_effect_meetBreak))
            {
                s.burstEffect =
                    s.burstEffect || (effect["x"_v] == Value(xOf(i)) && effect["y"_v] == Value(kY));
            }
        }
    });
    run.frames(3);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        SCOPED_TRACE(cases[i].name);
        const Seen& s = seen[i];
        EXPECT_EQ(s.animationAfterHit, "explode");
        EXPECT_DOUBLE_EQ(s.hpAfterHit, 0);
        EXPECT_TRUE(s.bled);
        EXPECT_TRUE(s.barGoneNextStep);
        EXPECT_EQ(s.goneAt, 3);
        EXPECT_TRUE(s.releasedInPlace) << s.released;
        EXPECT_TRUE(s.burstEffect);
    }
}

// A spawner tied to an instance bursts at full health in the first Step that finds that instance
// gone, and not before; an untied one beside it idles on.
TEST(FleshSpawner, BurstsOnceTheInstanceItIsTiedToIsGone)
{
    Value tied, untied, link;
    std::vector<std::string> tiedAnimation, untiedAnimation;
    double tiedHp = -1;
    GameRun run;
    Stage(run, {}, [&] {
        link = MakeBox(obj_wall_unbreakable, 100, 100, 16, 16);
        tied = instance_create_layer(500, 700, "Instances_obj", obj_npc_fleshMonster_spowner);
        of(tied)["target_id"_v] = link;
        untied = instance_create_layer(1200, 700, "Instances_obj", obj_npc_fleshMonster_spowner);
    });
    run.at(
        4, [&](Frame&) { instance_destroy(link); }, When::BeginStep);
    run.every([&](Frame& f) {
        if (f.number() >= 1)
        {
            tiedAnimation.push_back(Animation(tied));
            untiedAnimation.push_back(Animation(untied));
            tiedHp = of(tied)["hp"_v].get().real();
        }
    });
    run.frames(6);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    ASSERT_EQ(tiedAnimation.size(), 6u);
    for (size_t f = 0; f < 6; ++f)
    {
        SCOPED_TRACE(f + 1);
        EXPECT_EQ(tiedAnimation[f], f + 1 < 4 ? "idle" : "explode");
        EXPECT_EQ(untiedAnimation[f], "idle");
    }
    EXPECT_DOUBLE_EQ(tiedHp, 3);
}

// A spawner whose hit points a box of 3 takes plays its burst from that step on and ends itself at
// the burst's end, leaving the flesh effect and a small flesh monster where it stood; one beside it
// idles through pass after pass of its animation untouched.
TEST(FleshSpawner, EndsItselfAtTheEndOfItsBurst)
{
    constexpr double kY = 700, kHitX = 500, kIdleX = 1300;
    Value hit, idle;
    std::vector<std::string> hitAnimation, idleAnimation;
    std::vector<double> idleIndex;
    int goneAt = 0, released = -1, effects = -1;
    GameRun run;
    Stage(run, {}, [&] {
        hit = instance_create_layer(kHitX, kY, "Instances_obj", obj_npc_fleshMonster_spowner);
        idle = instance_create_layer(kIdleX, kY, "Instances_obj", obj_npc_fleshMonster_spowner);
        HitBox(kHitX, kY - 100, 3, "player");
    });
    run.every([&](Frame& f) {
        if (f.number() < 1)
        {
            return;
        }
        idleAnimation.push_back(Animation(idle));
        idleIndex.push_back(of(idle)["image_index"_v].get().real());
        if (goneAt != 0)
        {
            return;
        }
        if (instance_exists(hit).truthy())
        {
            hitAnimation.push_back(Animation(hit));
            return;
        }
        goneAt = f.number();
        released = 0;
        for (Inst self : with(obj_npc_fleshMonster_small))
        {
            released += self["x"_v] == Value(kHitX) && self["y"_v] == Value(kY) ? 1 : 0;
        }
        effects = 0;
        for (Inst self : with(obj_effect_meetBreak))
        {
            effects += self["x"_v] == Value(kHitX) && self["y"_v] == Value(kY) ? 1 : 0;
        }
    });
    run.frames(200);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    // The burst plays for some steps, and ends within a second.
    ASSERT_GT(goneAt, 2);
    EXPECT_LE(goneAt, 61);
    for (size_t f = 0; f < hitAnimation.size(); ++f)
    {
        EXPECT_EQ(hitAnimation[f], "explode") << "step " << f + 1;
    }
    EXPECT_EQ(released, 1);
    EXPECT_EQ(effects, 1);
    // The other wraps its image index at each end of its idle pass and stays.
    int wraps = 0;
    for (size_t f = 1; f < idleIndex.size(); ++f)
    {
        wraps += idleIndex[f] < idleIndex[f - 1] ? 1 : 0;
        EXPECT_EQ(idleAnimation[f], "idle") << "step " << f + 1;
    }
    EXPECT_GE(wraps, 2);
    EXPECT_EQ(idleAnimation.size(), 200u);
}

}  // namespace fleshmonster_test
