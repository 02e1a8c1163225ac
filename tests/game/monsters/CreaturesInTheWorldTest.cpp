// The creature families that the data file places itself, met where it places them: at full
// night in its room, each is there (the water mouth risen from its placeholder in the middle of
// its pool) and hurts the real player standing beside it, but for the rabbit archer, whose bow
// never hurts: it runs at the player; the fox screamer leaps at the player who walks within its
// reach. And the cover it places: a player crouching in the grass of the police station's lower
// floor is never noticed by the fox biter there, while the same player standing in it is chased
// and hurt, and the biter chasing it loses it once it crouches there again.
#include "game/GameFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace creatures_in_the_world_test
{

using namespace game;
using gametest::Frame;
using gametest::GameResult;
using gametest::GameRun;

constexpr int kCrouch = 162;  // the left Ctrl key, the crouch key of the game's bindings

double Num(const Value& id, Var var)
{
    return instance_exists(id).truthy() ? of(id)[var].get().real() : -1e9;
}

void Night()
{
    for (Inst manager : with(obj_light_manager))
    {
        manager["shadow_alpha"_v] = 1;
        manager["target_shadow_alpha"_v] = 1;
    }
}

void PutPlayer(double x, double y)
{
    for (Inst p : with(obj_player))
    {
        p["x"_v] = x;
        p["y"_v] = y;
    }
}

TEST(CreaturesInTheWorld, EachPlacedFamilyIsMetInItsRoomAndHurtsThePlayer)
{
    struct Case
    {
        const char* room;
        Obj type;
        double dx;   // where the player stands, across from the creature
        bool hurts;  // else it only runs at the player (the archer's bow never hurts)
        bool inPool = false;
    };
    const Case cases[] = {
        {"map_rabbitVill_4", obj_npc_rabbitArcher, -400, false},
        {"map_rabbitVill_4_3", obj_npc_monster_teeth, -240, true},
        {"map_rabbitVill_5", obj_npc_corn_teeth, -150, true},
        {"map_heartLake_5", obj_npc_thornSnail, -150, true},
        {"map_heartLake_2", obj_npc_waterMouth, 0, true, true},
        {"map_market_hospital_2_4", obj_npc_shipUndertaker, -100, true},
    };
    constexpr int kOut = 200;    // the latest frame by which the creature is there
    constexpr int kLimit = 600;  // frames from the player's standing to the hurt
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.room);
        bool found = false, ranAt = false;
        Value creature = noone;
        int stoodAt = 0, hurtAfter = 0;
        double hpBefore = 0, offPoolMiddle = -1;
        GameRun run;
        run.tableRoom(c.room, {{c.room, "obj_game_manager"}}).smallWindow().noPixels();
        run.frames(kOut + kLimit);
        run.at(1, [&](Frame&) {
            global["difficulty"_v] = "normal";
            Night();
        });
        run.every([&](Frame& f) {
            // The software renderer takes most of a drawn frame's time: after the first frames
            // every fourth is drawn.
            call(BuiltinFn<"draw_enable_drawevent">(), f.number() < 10 || f.number() % 4 == 3);
            if (f.number() < 2 || hurtAfter != 0 || !instance_exists(obj_player).truthy())
            {
                return;
            }
            if (stoodAt == 0)
            {
                if (!instance_exists(c.type).truthy())
                {
                    return;
                }
                found = true;
                creature = instance_find(c.type, 0);
                const Value pool = instance_nearest(Num(creature, "x"_v), Num(creature, "y"_v),
                                                    obj_water_slowCollition);
                if (c.inPool && instance_exists(pool).truthy())
                {
                    offPoolMiddle = std::hypot(
                        Num(creature, "x"_v) -
                            (Num(pool, "bbox_left"_v) + Num(pool, "bbox_right"_v) + 1) / 2,
                        Num(creature, "y"_v) -
                            (Num(pool, "bbox_top"_v) + Num(pool, "bbox_bottom"_v) + 1) / 2);
                }
                PutPlayer(Num(creature, "x"_v) + c.dx, Num(creature, "y"_v));
                hpBefore = Num(instance_find(obj_player, 0), "hp"_v);
                stoodAt = f.number();
                return;
            }
            ranAt =
                ranAt || (instance_exists(creature).truthy() && of(creature)["state"_v].exists() &&
                          of(creature)["state"_v].get() == Value("chase"));
            if (!c.hurts && ranAt)
            {
                f.end();
            }
            if (Num(instance_find(obj_player, 0), "hp"_v) < hpBefore)
            {
                hurtAfter = f.number() - stoodAt;
                f.end();
            }
            else if (f.number() - stoodAt > kLimit)
            {
                f.end();
            }
        });
        const GameResult result = run.start();
        EXPECT_TRUE(result.ranClean()) << result.printed << result.errors;
        EXPECT_TRUE(found) << "the room holds none at night";
        if (c.inPool)
        {
            EXPECT_GE(offPoolMiddle, 0) << "no pool in the room";
            EXPECT_LT(offPoolMiddle, 2) << "it stands off its pool's middle";
        }
        if (c.hurts)
        {
            EXPECT_NE(hurtAfter, 0) << "the player was not hurt in " << kLimit << " frames";
        }
        else
        {
            EXPECT_TRUE(ranAt) << "it never ran at the player";
            EXPECT_EQ(hurtAfter, 0);
        }
    }
}

// The fox screamer of the station's dark hall, met by a player who walks in from the spawn with
// the movement keys: it waits while the player is farther than 800 pixels, leaps once the player
// comes within them, closing an eighth of what is left of the way every step of its glide, and
// lands on the player, who loses a heart and is thrown back from the landing.
TEST(CreaturesInTheWorld, TheFoxScreamerLeapsAtAPlayerWhoWalksWithinItsReach)
{
    constexpr const char* kRoom = "map_foxPolice_7_4";
    constexpr double kReach = 800;
    constexpr double kWalk = 13;  // at most a player's step
    constexpr int kLimit = 900;
    enum class Leg
    {
        Up,
        Right,
        Standing,
    };
    Leg leg = Leg::Up;
    bool found = false, landedOnIt = false;
    double firstLeapAt = -1, hpBefore = 0, hpAfter = 0, hurtFrom = 0, thrown = 0;
    double hurtX = 0, landingX = 0;
    int glideSteps = 0, badGlides = 0, stoodAt = 0, hurtAt = 0;
    double lastX = 0, lastY = 0;
    bool lastGliding = false;
    std::string glideFault;
    GameRun run;
    run.tableRoom(kRoom, {{kRoom, "obj_game_manager"}}).smallWindow().noPixels();
    run.frames(kLimit);
    run.at(1, [&](Frame&) { global["difficulty"_v] = "normal"; });
    const auto hold = [](int key, bool down) {
        call(down ? BuiltinFn<"keyboard_key_press">() : BuiltinFn<"keyboard_key_release">(), key);
    };
    run.every([&](Frame& f) {
        // The software renderer takes most of a drawn frame's time: after the first frames every
        // fourth is drawn.
        call(BuiltinFn<"draw_enable_drawevent">(), f.number() < 10 || f.number() % 4 == 3);
        if (f.number() < 2 || !instance_exists(obj_player).truthy())
        {
            return;
        }
        if (!instance_exists(obj_npc_foxScreamer).truthy())
        {
            f.end();
            return;
        }
        found = true;
        const Value player = instance_find(obj_player, 0);
        const Value screamer = instance_find(obj_npc_foxScreamer, 0);
        const double px = Num(player, "x"_v), py = Num(player, "y"_v);
        const double sx = Num(screamer, "x"_v), sy = Num(screamer, "y"_v);
        const double distance = std::hypot(px - sx, py - sy);
        const bool leaping = of(screamer)["state"_v].get() == Value("attack");
        if (leaping && firstLeapAt < 0)
        {
            firstLeapAt = distance;
        }
        // The glide: what is left of the way to the aim shrinks by an eighth every step.
        const bool gliding = of(screamer)["move_chase"_v].get() == Value(true);
        if (gliding && lastGliding)
        {
            const double tx = Num(screamer, "target_x"_v), ty = Num(screamer, "target_y"_v);
            ++glideSteps;
            if (std::fabs((tx - sx) - (tx - lastX) * 7 / 8) > 0.01 ||
                std::fabs((ty - sy) - (ty - lastY) * 7 / 8) > 0.01)
            {
                ++badGlides;
                glideFault = "from " + std::to_string(lastX) + "," + std::to_string(lastY) +
                             " to " + std::to_string(sx) + "," + std::to_string(sy);
            }
        }
        lastGliding = gliding;
        lastX = sx;
        lastY = sy;
        switch (leg)
        {
            case Leg::Up:  // off the bottom row, level with the screamer
                hold('W', py > sy);
                if (py <= sy)
                {
                    leg = Leg::Right;
                }
                break;
            case Leg::Right:
                hold('D', distance > kReach - 40);
                hold(' ', distance > kReach - 40);
                if (distance <= kReach - 40)
                {
                    leg = Leg::Standing;
                    stoodAt = f.number();
                    hpBefore = Num(player, "hp"_v);
                }
                break;
            case Leg::Standing:
                if (hurtAt == 0 && Num(player, "hp"_v) < hpBefore)
                {
                    hurtAt = f.number();
                    hpAfter = Num(player, "hp"_v);
                    hurtFrom = std::fabs(px - sx);
                    hurtX = px;
                    landingX = sx;
                    landedOnIt = hurtFrom < 150;
                }
                if (hurtAt != 0 && f.number() == hurtAt + 10)
                {
                    thrown = (px - hurtX) * (hurtX < landingX ? -1 : 1);
                    f.end();
                }
                break;
        }
        if (leg != Leg::Standing && f.number() > kLimit - 200)
        {
            f.end();
        }
    });
    const GameResult result = run.start();
    EXPECT_TRUE(result.ranClean()) << result.printed << result.errors;
    ASSERT_TRUE(found) << "the room holds no fox screamer";
    EXPECT_NE(stoodAt, 0) << "the player never came within the screamer's reach";
    EXPECT_GE(firstLeapAt, 0) << "it never leapt";
    EXPECT_LE(firstLeapAt, kReach + kWalk) << "it leapt at a player farther than " << kReach;
    EXPECT_GE(glideSteps, 10) << "no glide seen";
    EXPECT_EQ(badGlides, 0) << glideFault;
    ASSERT_NE(hurtAt, 0) << "the standing player was not hurt";
    EXPECT_EQ(hpAfter, hpBefore - 1) << "one heart a hit";
    EXPECT_TRUE(landedOnIt) << "hurt " << hurtFrom << " away from the screamer";
    EXPECT_GT(thrown, 20) << "the player was not thrown back from the landing";
}

TEST(CreaturesInTheWorld, APlayerCrouchingInTheGrassIsNotNoticedByTheHunterBesideIt)
{
    struct Case
    {
        const char* name;
        bool crouch;
        bool noticed;
    };
    const Case cases[] = {
        {"standing in the grass", false, true},
        {"crouching in the grass", true, false},
    };
    constexpr int kStand = 5;
    constexpr int kFrames = 500;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        bool grass = false, hidden = false, chased = false, hurt = false;
        double hpBefore = 0;
        GameRun run;
        run.tableRoom("map_foxPolice_3_1", {{"map_foxPolice_3_1", "obj_game_manager"}})
            .smallWindow()
            .noPixels();
        run.frames(kFrames);
        run.at(1, [&](Frame&) {
            global["difficulty"_v] = "normal";
            Night();
        });
        run.at(kStand, [&](Frame&) {
            grass = instance_exists(obj_grass_1).truthy();
            if (!grass)
            {
                return;
            }
            const Value cover = instance_find(obj_grass_1, 0);
            PutPlayer((Num(cover, "bbox_left"_v) + Num(cover, "bbox_right"_v)) / 2,
                      (Num(cover, "bbox_top"_v) + Num(cover, "bbox_bottom"_v)) / 2);
            hpBefore = Num(instance_find(obj_player, 0), "hp"_v);
        });
        if (c.crouch)
        {
            run.key(kCrouch, 2);
        }
        run.every([&](Frame& f) {
            call(BuiltinFn<"draw_enable_drawevent">(), f.number() < 10 || f.number() % 4 == 3);
            if (f.number() <= kStand + 5 || !grass || !instance_exists(obj_player).truthy())
            {
                return;
            }
            const Value player = instance_find(obj_player, 0);
            hidden = hidden || !instance_exists(of(player)["player_collision_id"_v]).truthy();
            chased = chased || of(obj_npc_foxBiter)["state"_v].get() == Value("chase");
            hurt = hurt || Num(player, "hp"_v) < hpBefore;
        });
        const GameResult result = run.start();
        EXPECT_TRUE(result.ranClean()) << result.printed << result.errors;
        ASSERT_TRUE(grass) << "the room holds no grass";
        EXPECT_EQ(hidden, c.crouch);
        EXPECT_EQ(chased, c.noticed);
        EXPECT_EQ(hurt, c.noticed);
    }
}

// Losing a hunter in the police station's grass: the player waits crouching in the grass, hidden
// from the fox biter, stands up with the crouch key once the biter has wandered off, is seen and
// chased from afar, and crouches again: its detection volume is gone, the biter loses it (its
// chase ends where it stands, its bite takes the air) and, while the player stays down in the
// grass, never finds it again nor hurts it.
TEST(CreaturesInTheWorld, AHunterChasingThePlayerLosesItWhenItCrouchesInTheGrass)
{
    constexpr double kAway = 360;  // the biter this far off when the player stands up
    constexpr int kAfter = 300;    // frames the player stays down in the grass after the chase
    constexpr int kLimit = 2400;
    enum class Phase
    {
        Hiding,
        Standing,
        Down,
    };
    Phase phase = Phase::Hiding;
    bool grass = false, hiddenFirst = true, chasedAgain = false, hurt = false, hidden = false;
    bool lostIt = false;
    int downAt = 0;
    double hpBefore = 0, chasedFrom = 0;
    GameRun run;
    run.tableRoom("map_foxPolice_3_1", {{"map_foxPolice_3_1", "obj_game_manager"}})
        .smallWindow()
        .noPixels();
    run.frames(kLimit);
    run.at(1, [&](Frame&) {
        global["difficulty"_v] = "normal";
        Night();
    });
    run.at(3, [&](Frame&) {
        grass = instance_exists(obj_grass_1).truthy();
        if (grass)
        {
            // The grass farthest across from the biter on its side of the walls of toggle
            // doors (shut, they hide the player from it): out of its bite, which reaches down
            // and up the biter's column.
            const Value biter = instance_find(obj_npc_foxBiter, 0);
            const double bx = Num(biter, "x"_v);
            const auto walled = [&](const Value& g) {
                const double gx = Num(g, "x"_v);
                for (Inst wall : with(obj_toggleDoor_v_controller))
                {
                    const double wx = wall["x"_v].get().real();
                    if ((wx - gx) * (wx - bx) < 0)
                    {
                        return true;
                    }
                }
                return false;
            };
            Value cover = instance_find(obj_grass_1, 0);
            for (int32_t k = 1; k < instance_number(obj_grass_1).real(); ++k)
            {
                const Value other = instance_find(obj_grass_1, k);
                if (walled(cover) || (!walled(other) && std::abs(Num(other, "x"_v) - bx) >
                                                            std::abs(Num(cover, "x"_v) - bx)))
                {
                    cover = other;
                }
            }
            PutPlayer((Num(cover, "bbox_left"_v) + Num(cover, "bbox_right"_v)) / 2,
                      (Num(cover, "bbox_top"_v) + Num(cover, "bbox_bottom"_v)) / 2);
            hpBefore = Num(instance_find(obj_player, 0), "hp"_v);
        }
    });
    run.key(kCrouch, 2);  // held down from the first frame: the player waits hidden
    run.every([&](Frame& f) {
        call(BuiltinFn<"draw_enable_drawevent">(), f.number() < 10 || f.number() % 4 == 3);
        if (f.number() <= 10 || !grass || !instance_exists(obj_player).truthy() ||
            !instance_exists(obj_npc_foxBiter).truthy())
        {
            return;
        }
        const Value player = instance_find(obj_player, 0);
        const Value biter = instance_find(obj_npc_foxBiter, 0);
        const bool chasing = of(biter)["state"_v].get() == Value("chase");
        const double away = std::hypot(Num(biter, "x"_v) - Num(player, "x"_v),
                                       Num(biter, "y"_v) - Num(player, "y"_v));
        const bool volume = instance_exists(of(player)["player_collision_id"_v]).truthy();
        hurt = hurt || Num(player, "hp"_v) < hpBefore;
        switch (phase)
        {
            case Phase::Hiding:
                hiddenFirst = hiddenFirst && !volume && !chasing;
                if (away > kAway && !chasing)
                {
                    call(BuiltinFn<"keyboard_key_release">(), kCrouch);
                    phase = Phase::Standing;
                }
                break;
            case Phase::Standing:
                if (chasing)
                {
                    chasedFrom = away;
                    call(BuiltinFn<"keyboard_key_press">(), kCrouch);
                    phase = Phase::Down;
                    downAt = f.number();
                }
                break;
            case Phase::Down:
                if (f.number() > downAt + 2)
                {
                    hidden = !volume;
                    lostIt = lostIt || !chasing;
                    chasedAgain = chasedAgain || (lostIt && chasing);
                }
                if (f.number() > downAt + kAfter)
                {
                    f.end();
                }
                break;
        }
    });
    const GameResult result = run.start();
    EXPECT_TRUE(result.ranClean()) << result.printed << result.errors;
    ASSERT_TRUE(grass) << "the room holds no grass";
    EXPECT_TRUE(hiddenFirst) << "the crouching player was noticed in the grass";
    ASSERT_NE(downAt, 0) << "the biter never chased the standing player";
    EXPECT_GT(chasedFrom, 200) << "chased from too near to tell";
    EXPECT_TRUE(hidden) << "the player crouching in the grass kept its detection volume";
    EXPECT_TRUE(lostIt) << "the biter kept chasing the hidden player";
    EXPECT_FALSE(chasedAgain) << "the biter found the hidden player again";
    EXPECT_FALSE(hurt) << "the hidden player was hurt";
}

}  // namespace creatures_in_the_world_test
