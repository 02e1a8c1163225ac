// The dialogue box opened by a text trigger through the running game: the use of the trigger's
// handle opens it, it stays while the player is 349 pixels away and closes at 350, and for 20
// steps after its last draw no trigger opens another.
#include "game/GameFixture.h"
#include "game/dialogue/DialogueStage.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace context_box_test
{

using namespace game;
using namespace dialoguetest;
using gametest::Frame;
using gametest::GameResult;
using gametest::GameRun;
using gametest::When;

TEST(ContextBox, ItClosesWhenThePlayerWalksAwayAndHoldsBackTheNextFor20Steps)
{
    // A letter at (500, 500); the reader starts on it and presses E in frame 3.
    struct Move
    {
        int frame;
        double x;
    };
    const Move moves[] = {{10, 500 + 349}, {12, 500 + 350}, {14, 500}};
    std::map<int, bool> open;
    std::map<int, double> counter;
    std::map<int, Value> boxes;
    Value reader;
    Value letter;
    GameRun run = StoryRun();
    run.key(kInteractKey, 3, 4).key(kInteractKey, 30, 31).key(kInteractKey, 31, 32);
    run.frames(32);
    run.at(1, [&](Frame&) {
        letter = instance_create_layer(500, 500, "Instances_obj", obj_text_letter);
        reader = MakeReader(500, 500);
    });
    run.every(
        [&](Frame& f) {
            for (const Move& m : moves)
            {
                if (m.frame == f.number())
                {
                    MoveReader(reader, m.x, 500);
                }
            }
        },
        When::BeginStep);
    run.every(
        [&](Frame& f) {
            open[f.number()] = instance_exists(obj_gui_textBox).truthy();
            counter[f.number()] = Value(global["contextBox_counter"_v]).real();
            boxes[f.number()] = of(letter)["context_inst_id"_v].exists()
                                    ? Value(of(letter)["context_inst_id"_v])
                                    : Value(noone);
        },
        When::DrawGuiEnd);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    EXPECT_FALSE(open[2]);
    EXPECT_TRUE(open[3]);  // the handle reports the press and the letter opens its box
    EXPECT_EQ(counter[3], 20);
    EXPECT_TRUE(open[10]);  // 349 pixels away
    EXPECT_TRUE(open[11]);
    EXPECT_FALSE(open[12]);  // 350 pixels away
    // The last draw of the box held the counter at 20; each step lowers it by one, to 1 in frame
    // 30 and 0 in the step of frame 31.
    for (int k = 0; k < 19; ++k)
    {
        SCOPED_TRACE(12 + k);
        EXPECT_EQ(counter[12 + k], 19 - k);
    }
    // The press of frame 30, one step before the end of the cool-down, opens nothing; the press
    // of frame 31 opens a new box.
    EXPECT_FALSE(open[30]);
    EXPECT_TRUE(open[31]);
    EXPECT_NE(boxes[31], boxes[11]);
}

}  // namespace context_box_test
