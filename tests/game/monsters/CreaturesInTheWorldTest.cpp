// The creature families that the data file places itself, met where it places them: at full
// night in its room, each is there (the water mouth risen from its placeholder in its pool) and
// hurts the real player standing beside it, but for the rabbit archer, whose bow never hurts:
// it runs at the player. And the cover it places: a player crouching in the
// grass of the police station's lower floor is never noticed by the fox biter there, while the
// same player standing in it is chased and hurt.
#include "game/GameFixture.h"

#include <gtest/gtest.h>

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
    };
    const Case cases[] = {
        {"map_rabbitVill_4", obj_npc_rabbitArcher, -400, false},
        {"map_rabbitVill_4_3", obj_npc_monster_teeth, -240, true},
        {"map_rabbitVill_5", obj_npc_corn_teeth, -150, true},
        {"map_heartLake_5", obj_npc_thornSnail, -150, true},
        {"map_heartLake_2", obj_npc_waterMouth, 0, true},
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
        double hpBefore = 0;
        GameRun run;
        run.tableRoom(c.room, {{c.room, "obj_game_manager"}}).smallWindow();
        run.frames(kOut + kLimit);
        run.at(1, [&](Frame&) {
            global["difficulty"_v] = "normal";
            Night();
        });
        run.every([&](Frame& f) {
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
            .smallWindow();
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

}  // namespace creatures_in_the_world_test
