// The rabbit archer through the running game: a player seen within 600 pixels is run at, one seen
// farther (up to its reach of 900) is shot at from where it stands, one beyond is not seen; a
// weapon's box of 3 ends it, leaving one meat and a bleed.
#include "game/monsters/MonsterStage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rabbitarcher_test
{

using namespace monstertest;

TEST(RabbitArcher, RunsAtANearPlayerShootsAtAFarOneAndDiesIntoMeat)
{
    constexpr double kArcherX = 400, kY = 540;
    constexpr int kHit = 6, kFrames = 8;
    struct Case
    {
        double distance;
        const char* state;  // in its first Step; nullptr: neither chase nor attack
    };
    const Case cases[] = {{500, "chase"}, {800, "attack"}, {1300, nullptr}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.distance);
        Value archer;
        std::vector<std::string> state;
        bool gone = false, bled = false;
        int meat = -1;
        Player player;
        GameRun run;
        Stage(run, {.grids = true}, [&] {
            player.make(kArcherX + c.distance, kY);
            archer = instance_create_layer(kArcherX, kY, "Instances_obj", obj_npc_rabbitArcher);
        });
        run.at(
            kHit,
            [&](Frame&) { HitBox(of(archer)["x"_v].get().real(), kY - 100, 40, 40, 3, "enemy"); },
            When::BeginStep);
        run.every([&](Frame& f) {
            if (f.number() >= 1 && f.number() < kHit)
            {
                state.push_back(of(archer)["state"_v].get().text());
            }
        });
        run.at(kHit, [&](Frame&) {
            gone = !instance_exists(archer).truthy();
            meat = instance_number(obj_item_meat).toInt();
            bled = instance_number(obj_effect_npcBleed).toInt() > 0;
        });
        run.frames(kFrames);
        const GameResult result = run.start();
        ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
        ASSERT_EQ(state.size(), static_cast<size_t>(kHit - 1));
        if (c.state != nullptr)
        {
            EXPECT_EQ(state[0], c.state);
        }
        else
        {
            for (const std::string& s : state)
            {
                EXPECT_NE(s, "chase");
                EXPECT_NE(s, "attack");
            }
        }
        EXPECT_TRUE(gone);
        EXPECT_EQ(meat, 1);
        EXPECT_TRUE(bled);
    }
}

}  // namespace rabbitarcher_test
