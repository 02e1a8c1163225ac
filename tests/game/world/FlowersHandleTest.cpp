// The handles of the flowers and hearts through the running game, used by a player standing at
// the owner: a use of a blood or night flower's handle picks it in that frame's Draw; a protected
// heart's opens a text box with its story key when no text box was shown lately and its key is not
// "noone".
#include "game/world/FlowersStage.h"

#include <gtest/gtest.h>

#include <string>

namespace flowers_handle_test
{

using namespace game;
using gametest::Frame;
using gametest::GameResult;
using gametest::GameRun;
using gametest::When;

// The owner is made in frame 1 and its handle used in frame 2; what is left after frame 2's Draw.
TEST(FlowersHandle, AUseOfTheHandlePicksOrOpensAsTheOwnerSays)
{
    struct Case
    {
        const char* name;
        Obj type;
        bool permanent;   // hearts: protect_permanent
        double counter;   // contextBox_counter
        const char* key;  // hearts: context_id
        bool gone;
        const char* opened;
    };
    const Case cases[] = {
        {"blood flower", obj_bloodFlower, true, 0, "text_1", true, ""},
        {"night flower", obj_nightFlower, true, 0, "text_1", true, ""},
        {"protected heart", obj_heart, true, 0, "text_1", false, "text_1"},
        {"protected heart, a box lately", obj_heart, true, 5, "text_1", false, ""},
        {"protected heart with no text", obj_heart, true, 0, "noone", false, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Value owner;
        bool before = false, after = true;
        std::string opened = "?";
        GameRun run;
        run.frames(2);
        flowerstest::UseIn(run, {2});
        run.at(
            1,
            [&](Frame&) {
                flowerstest::MakeUser(600, 700);
                global["sfx_vol"_v] = 1;
                global["bloodFlower"_v] = 0;
                global["nightFlower"_v] = 0;
                global["contextBox_counter"_v] = c.counter;
                owner = instance_create_layer(600, 700, "Instances_obj", c.type);
                if (c.type == obj_heart)
                {
                    of(owner)["protect_permanent"_v] = c.permanent;
                    of(owner)["context_id"_v] = c.key;
                }
            },
            When::BeginStep);
        run.at(
            2, [&](Frame&) { before = instance_exists(owner).truthy(); }, When::BeginStep);
        run.at(
            2,
            [&](Frame&) {
                after = instance_exists(owner).truthy();
                opened = flowerstest::OpenedTexts(c.type);
            },
            When::DrawGuiEnd);
        const GameResult result = run.start();
        ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
        EXPECT_TRUE(before);
        EXPECT_EQ(after, !c.gone);
        EXPECT_EQ(opened, c.opened);
    }
}

}  // namespace flowers_handle_test
