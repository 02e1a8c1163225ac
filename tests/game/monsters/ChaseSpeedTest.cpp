// A fox biter chasing the player along a row of the grid runs 22 x chase_speed pixels a step on
// every difficulty, fraction and all (16.94, 18.7, 22, 22, 28.6 from "veryVery_easy" to "hard"),
// although it plans its route anew from where it stands on every step. It chases the real player,
// who stands still at the row's end.
#include "game/monsters/MonsterStage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace chase_speed_test
{

using namespace monstertest;

TEST(ChaseSpeed, TheFractionOfTheDifficultysSpeedIsKeptFromStepToStep)
{
    struct Case
    {
        const char* difficulty;
        double chaseSpeed;  // what the game manager sets for it
        double step;
    };
    const Case cases[] = {
        {"veryVery_easy", 0.77, 16.94},
        {"very_easy", 0.85, 18.7},
        {"easy", 1.0, 22},
        {"normal", 1.0, 22},
        {"hard", 1.3, 28.6},
    };
    constexpr double kRow = 9 * 64 + 32;
    constexpr double kStart = 4 * 64 + 32;
    constexpr double kGoal = 18 * 64 + 32;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.difficulty);
        std::vector<double> steps;
        double last = 0;
        std::string lastState;
        GameRun run;
        run.place(obj_npc_foxBiter, kStart, kRow);
        Stage(run, {.difficulty = c.difficulty, .chaseSpeed = c.chaseSpeed, .grids = true},
              [&] { playertest::MakeGamePlayer(kGoal, kRow); });
        run.every([&](Frame&) {
            const double x = of(obj_npc_foxBiter)["x"_v].get().real();
            const std::string state = of(obj_npc_foxBiter)["state"_v].get().text();
            if (state == "chase" && lastState == "chase" && x < kGoal - 100)
            {
                steps.push_back(x - last);
            }
            last = x;
            lastState = state;
        });
        run.frames(30);
        const GameResult result = run.start();
        ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
        ASSERT_GE(steps.size(), 10u);
        for (size_t i = 0; i < steps.size(); ++i)
        {
            // The path keeps its points as floats.
            EXPECT_NEAR(steps[i], c.step, 0.001) << "step " << i;
        }
    }
}

}  // namespace chase_speed_test
