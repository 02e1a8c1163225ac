// The shrines through the running game, used by a player standing at them: a use makes the meat or
// skull shrine bleed once and show its bled sprite; the climax comes in the 120th drawn frame
// counting the frame of the use, with one more night flower, the teeth explosion, its sound and
// activate; after it the skull shrine's use opens a text box with its story key. The text shrine
// bursts when made, opens its text on use and counts one blood flower once the box is closed.
#include "game/framework/ScriptActors.h"
#include "game/world/FlowersStage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

namespace flowers_shrine_test
{

using namespace game;
using frameworktest::Num;
using gametest::Frame;
using gametest::GameResult;
using gametest::GameRun;
using gametest::When;

int Count(Obj type)
{
    return instance_number(type).toInt();
}

bool Heard(const GameResult& result, int32_t sound, int frame)
{
    return std::any_of(result.sounds.begin(), result.sounds.end(),
                       [&](const auto& s) { return s.sound == sound && s.frame == frame; });
}

// Used in frames 2 and 3; its count moved to 117 before frame 3's Draw, so that frame 5's Draw is
// the 120th; used again in frame 6 (the meat shrine with a text box open, which keeps it from
// changing the room).
TEST(FlowersShrine, AUsedShrineBleedsOnceAndReachesItsClimaxInTheHundredTwentiethFrame)
{
    struct Case
    {
        const char* name;
        Obj type;
        double sprite;
        int32_t climaxSound;
        const char* openedAfter;
        bool boxOpenAfter;  // a text box is open at the use after the climax
    };
    const Case cases[] = {
        {"meat shrine", obj_humanHouse_shrine_meat, 601, 58, "", true},
        {"skull shrine", obj_humanHouse_shrine_skull, 87, 52, "text_1", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Value shrine;
        std::map<int, double> night, sprite;
        std::map<int, bool> on;
        std::map<int, int> glitches, teeth;
        std::string opened = "?";
        double startRoom = -1, endRoom = -2;
        GameRun run;
        run.frames(6);
        flowerstest::UseIn(run, {2, 3, 6});
        run.at(
            1,
            [&](Frame&) {
                flowerstest::MakeUser(800, 700);
                global["sfx_vol"_v] = 1;
                global["nightFlower"_v] = 0;
                global["contextBox_counter"_v] = 0;
                shrine = instance_create_layer(800, 700, "Instances_obj", c.type);
                startRoom = global["room"_v].get().real();
            },
            When::BeginStep);
        run.every(
            [&](Frame& f) {
                const int n = f.number();
                if (n == 3)
                {
                    of(shrine)["cut_timer"_v] = 117;
                }
                if (n == 6 && c.boxOpenAfter)
                {
                    instance_create_layer(0, 0, "Instances_gui", obj_gui_textBox);
                }
            },
            When::BeginStep);
        run.every(
            [&](Frame& f) {
                night[f.number()] = global["nightFlower"_v].get().real();
                sprite[f.number()] = Num(shrine, "sprite_index"_v);
                on[f.number()] = of(shrine)["activate"_v].get().truthy();
                glitches[f.number()] = Count(obj_effect_bloodGlitch);
                teeth[f.number()] = Count(obj_effect_teethExplode);
                if (f.number() == 6)
                {
                    opened = flowerstest::OpenedTexts(c.type);
                    endRoom = global["room"_v].get().real();
                }
            },
            When::DrawGuiEnd);
        const GameResult result = run.start();
        ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
        EXPECT_EQ(glitches[1], 0);
        EXPECT_EQ(glitches[2], 1);
        EXPECT_EQ(glitches[3], 1);
        EXPECT_DOUBLE_EQ(sprite[2], c.sprite);
        EXPECT_TRUE(Heard(result, 72, 2));
        EXPECT_TRUE(Heard(result, 28, 2));
        EXPECT_DOUBLE_EQ(night[4], 0);
        EXPECT_FALSE(on[4]);
        EXPECT_EQ(teeth[4], 0);
        EXPECT_DOUBLE_EQ(night[5], 1);
        EXPECT_TRUE(on[5]);
        EXPECT_EQ(teeth[5], 1);
        EXPECT_TRUE(Heard(result, c.climaxSound, 5));
        EXPECT_DOUBLE_EQ(night[6], 1);
        EXPECT_EQ(opened, c.openedAfter);
        // The meat shrine's use with a box open stays in the room.
        EXPECT_DOUBLE_EQ(endRoom, startRoom);
    }
}

// Made in frame 1, used in frames 2 and 4, its box closed in frame 3.
TEST(FlowersShrine, TheTextShrineCountsOneBloodFlowerOnceItsBoxIsClosed)
{
    Value shrine;
    std::map<int, double> blood;
    int teeth = 0;
    std::string opened;
    GameRun run;
    run.frames(4);
    flowerstest::UseIn(run, {2, 4});
    run.at(
        1,
        [&](Frame&) {
            flowerstest::MakeUser(800, 700);
            global["sfx_vol"_v] = 1;
            global["bloodFlower"_v] = 0;
            global["contextBox_counter"_v] = 0;
            shrine =
                instance_create_layer(800, 700, "Instances_obj", obj_humanHouse_shrine_meat_text);
            teeth = Count(obj_effect_teethExplode);
        },
        When::BeginStep);
    run.every(
        [&](Frame& f) {
            if (f.number() == 3)
            {
                instance_destroy(instance_find(obj_gui_textBox, 0));
            }
        },
        When::BeginStep);
    run.every(
        [&](Frame& f) {
            blood[f.number()] = global["bloodFlower"_v].get().real();
            if (f.number() == 2)
            {
                opened = flowerstest::OpenedTexts(obj_humanHouse_shrine_meat_text);
            }
        },
        When::DrawGuiEnd);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    EXPECT_EQ(teeth, 1);
    EXPECT_TRUE(Heard(result, 52, 1));
    EXPECT_EQ(opened, "text_1");
    EXPECT_DOUBLE_EQ(blood[2], 0);
    EXPECT_DOUBLE_EQ(blood[3], 1);
    EXPECT_DOUBLE_EQ(blood[4], 1);
}

}  // namespace flowers_shrine_test
