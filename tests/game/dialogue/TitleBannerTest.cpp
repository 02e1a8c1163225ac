// The title banner through the running game: its defaults, the script that puts it up, its
// opening by a sixteenth per drawn frame and its end: 479 frames with the usual limit of 300,
// 137 with a limit of 0.
#include "game/GameFixture.h"
#include "game/dialogue/DialogueStage.h"

#include <gtest/gtest.h>

#include <string>

namespace title_banner_test
{

using namespace game;
using namespace dialoguetest;
using frameworktest::CallAs;
using frameworktest::Num;
using gametest::Frame;
using gametest::GameResult;
using gametest::GameRun;
using gametest::When;

TEST(TitleBanner, ItOpensThenClosesAfterItsLimitAndRemovesItself)
{
    Value usual;
    Value quick;
    std::string defaults;
    double afterFirst[2] = {};
    int gone[2] = {0, 0};
    GameRun run = StoryRun();
    run.frames(480);
    run.at(1, [&](Frame&) {
        const Value caller = instance_create_layer(100, 100, "Instances_obj", obj_phone);
        const Value plain = instance_create_layer(0, 0, "Instances_gui", obj_gui_titleBox_main);
        for (const char* name :
             {"box_x", "box_y", "box_y_scale", "box_y_target_scale", "text_to_draw", "timer",
              "timer_limit", "box_alpha", "box_target_alpha"})
        {
            defaults += variable_instance_get(plain, name).text() + " ";
        }
        instance_destroy(plain);
        usual = CallAs(caller, "gui_titleBox_create"_v, 216, "The Test Room");
        quick = CallAs(caller, "gui_titleBox_create"_v, 216, "Quick");
        of(quick)["timer_limit"_v] = 0;
        defaults +=
            of(usual)["box_y"_v].get().text() + " " + of(usual)["text_to_draw"_v].get().text();
    });
    run.at(
        1,
        [&](Frame&) {
            afterFirst[0] = Num(usual, "box_alpha"_v);
            afterFirst[1] = Num(quick, "box_y_scale"_v);
        },
        When::DrawGuiEnd);
    run.every(
        [&](Frame& f) {
            const Value banners[] = {usual, quick};
            for (int i = 0; i < 2; ++i)
            {
                if (gone[i] == 0 && !instance_exists(banners[i]).truthy())
                {
                    gone[i] = f.number();
                }
            }
        },
        When::DrawGuiEnd);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    EXPECT_EQ(defaults, "960 162 0 1 . 0 300 0 1 216 The Test Room");
    EXPECT_NEAR(afterFirst[0], 0.0625, 1e-12);
    EXPECT_NEAR(afterFirst[1], 0.0625, 1e-12);
    // Drawn first in frame 1, so its n-th drawn frame is frame n.
    EXPECT_EQ(gone[0], 479);
    EXPECT_EQ(gone[1], 137);
}

}  // namespace title_banner_test
