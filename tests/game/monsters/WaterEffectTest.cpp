// The fish monsters' water effect through the running game: placed in a room it streams for as
// long as it stands; once destroy_activate is set its streams stop and the effect base ends it 60
// steps later with its particle system.
#include "game/monsters/MonsterStage.h"

#include <gtest/gtest.h>

namespace watereffect_test
{

using namespace monstertest;

TEST(FishWaterEffect, StreamsUntilItsOwnerStopsItThenEnds60StepsLater)
{
    struct Case
    {
        int stopAt;  // the frame whose End Step sets destroy_activate; 0: never
        int goneAt;  // 0: still there at the end
    };
    const Case cases[] = {{0, 0}, {100, 161}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.stopAt);
        Value effect, system;
        int goneAt = 0;
        bool systemLeft = true, streaming = false;
        GameRun run;
        run.atStart([] { SetGlobals(); });
        run.place(obj_npc_effect_fishMonster_water_ef, 800, 500);
        run.at(
            1,
            [&](Frame&) {
                effect = instance_find(obj_npc_effect_fishMonster_water_ef, 0);
                system = of(effect)["effect_part_system"_v];
            },
            When::BeginStep);
        run.at(50, [&](Frame&) { streaming = of(effect)["stream_mode"_v] == Value(true); });
        if (c.stopAt > 0)
        {
            run.at(c.stopAt, [&](Frame&) { of(effect)["destroy_activate"_v] = true; });
        }
        run.every([&](Frame& f) {
            if (f.number() >= 1 && goneAt == 0 && !instance_exists(effect).truthy())
            {
                goneAt = f.number();
                systemLeft = part_system_exists(system).truthy();
            }
        });
        run.frames(200);
        const GameResult result = run.start();
        EXPECT_TRUE(result.ranClean()) << result.printed << result.errors;
        EXPECT_TRUE(streaming);
        EXPECT_EQ(goneAt, c.goneAt);
        if (c.goneAt > 0)
        {
            EXPECT_FALSE(systemLeft);
        }
    }
}

}  // namespace watereffect_test
