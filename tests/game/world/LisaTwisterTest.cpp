// The turning marker of the scenes' walking character through the running game: Lisa meeting a
// twister walks on in the twister's move_angle; one that does not meet it keeps its own.
#include "game/GameFixture.h"

#include <gtest/gtest.h>

namespace lisa_twister_test
{

using namespace game;
using gametest::Frame;
using gametest::GameResult;
using gametest::GameRun;
using gametest::When;

constexpr double kBoxSprite = 872;  // the data file's 64 x 64 box, from its top left

TEST(LisaTwister, LisaMeetingItTakesItsHeading)
{
    Value met, apart;
    double metAngle = -1, apartAngle = -1;
    GameRun run;
    run.frames(3);
    run.at(
        1,
        [&](Frame&) {
            const Value twister =
                instance_create_layer(500, 500, "Instances_obj", obj_Lisa_twister);
            of(twister)["move_angle"_v] = 270;
            for (Value* lisa : {&met, &apart})
            {
                *lisa =
                    instance_create_layer(lisa == &met ? 520 : 900, 500, "Instances_obj", obj_Lisa);
                of(*lisa)["mask_index"_v] = kBoxSprite;
                of(*lisa)["move_angle"_v] = 180;
            }
        },
        When::BeginStep);
    run.at(2, [&](Frame&) {
        metAngle = of(met)["move_angle"_v].get().real();
        apartAngle = of(apart)["move_angle"_v].get().real();
    });
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    EXPECT_EQ(metAngle, 270);
    EXPECT_EQ(apartAngle, 180);
}

}  // namespace lisa_twister_test
