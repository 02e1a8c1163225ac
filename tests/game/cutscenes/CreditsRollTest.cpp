// The credits roll of the credits room through the running game, as the start menu's Credits
// enters it: the roll starts at the room's bottom edge, rises 1.5 each frame it is drawn, is 60
// times its number of lines long, and once it is further than its length and 700 above the top
// the game goes back to the lobby, where a key would also have taken it.
#include "game/GameFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace credits_roll_test
{

using namespace game;
using gametest::Frame;
using gametest::GameResult;
using gametest::GameRun;

TEST(CreditsRoll, RollsUpAndGoesBackToTheLobbyWhenItEnds)
{
    constexpr int kLimit = 4000;
    double roomHeight = 0, endtime = 0;
    // credit_y at each End Step in the credits room, before the frame's Draw.
    std::vector<double> rolls;
    int credits = -1, left = 0;
    GameRun run;
    // The roll moves in its Draw event: every frame is drawn, writing no pixel (none is read).
    run.tableRoom("map_endingCredits", {{"map_endingCredits", "obj_game_manager"}})
        .smallWindow()
        .noPixels();
    run.frames(kLimit);
    run.at(1, [&](Frame&) {
        credits = global["room"_v].get().toInt();
        roomHeight = global["room_height"_v].get().real();
        endtime = of(obj_endingCredits_cutscene)["endtime"_v].get().real();
    });
    run.every([&](Frame& f) {
        if (left != 0)
        {
            return;
        }
        if (global["room"_v].get().toInt() != credits)
        {
            left = f.number();
            EXPECT_EQ(global["room"_v].get().toInt(), map_humanHouse_loby_1.index);
            f.end();
            return;
        }
        rolls.push_back(of(obj_endingCredits_cutscene)["credit_y"_v].get().real());
    });
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    ASSERT_EQ(credits, map_endingCredits.index);
    ASSERT_GT(endtime, 0);
    EXPECT_EQ(std::fmod(endtime, 60), 0) << "the length is no whole number of lines";
    ASSERT_FALSE(rolls.empty());
    for (size_t i = 0; i < rolls.size(); ++i)
    {
        ASSERT_DOUBLE_EQ(rolls[i], roomHeight - 1.5 * static_cast<double>(i)) << "frame " << i + 1;
    }
    // The last Draw in the credits room took the roll below the end for the first time.
    ASSERT_NE(left, 0) << "the roll never ended";
    EXPECT_GE(rolls.back(), -endtime - 700);
    EXPECT_LT(rolls.back() - 1.5, -endtime - 700);
}

}  // namespace credits_roll_test
