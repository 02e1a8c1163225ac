// The trigger boxes that show a key guide or bring the night stand where a player passes, in the
// rooms as the shipped data file lays them out: the "move" guide shows to a player who has just
// started in room 83 or the language select and goes once it walks off, and a player who walks
// from room 35's spawn towards its exit brings its night.
#include "game/GameFixture.h"
#include "game/RoomWalk.h"
#include "game/core/Table.h"

#include <gtest/gtest.h>

#include <string_view>

namespace room_guides_test
{

using namespace game;
using gametest::Frame;
using gametest::GameResult;
using gametest::GameRun;

constexpr int kRight = 'D';

RoomDecl RoomOf(const char* name)
{
    for (const RoomDecl& room : RoomTable())
    {
        if (std::string_view(room.name) == name)
        {
            return room;
        }
    }
    return {-1, name};
}

bool MoveGuideShows()
{
    for (Inst guide : with(obj_gui_tuto_keyGuide))
    {
        if (guide["text_key_id"_v].get() == Value("move") && guide["activate"_v].get().truthy())
        {
            return true;
        }
    }
    return false;
}

TEST(RoomGuides, TheMoveGuideShowsAtTheStartAndGoesOnceThePlayerWalks)
{
    constexpr int kWalk = 40;
    for (const char* room : {"map_humanHouse_myRoom_1", "map_demoLanguageSelect"})
    {
        SCOPED_TRACE(room);
        bool atStart = false, afterWalk = true;
        GameRun run;
        roomwalk::StartIn(RoomOf(room), &run);
        run.noPixels();
        run.frames(kWalk + 4);
        run.at(2, [&](Frame&) { atStart = MoveGuideShows(); });
        // Up, off the box and clear of either gate of the language select.
        run.key('W', 3, 3 + kWalk);
        run.at(kWalk + 4, [&](Frame&) { afterWalk = MoveGuideShows(); });
        const GameResult result = run.start();
        ASSERT_TRUE(result.ranClean()) << result.errors;
        EXPECT_TRUE(atStart);
        EXPECT_FALSE(afterWalk);
    }
}

TEST(RoomGuides, WalkingFromTheSpawnTowardsTheExitBringsTheNight)
{
    constexpr int kWalk = 90;
    constexpr const char* kRoom = "map_humanHouse_myRoom_2";
    double before = -1, after = -1;
    GameRun run;
    roomwalk::StartIn(RoomOf(kRoom), &run);
    run.noPixels();
    run.frames(kWalk + 4);
    run.at(2,
           [&](Frame&) { before = of(obj_light_manager)["target_shadow_alpha"_v].get().real(); });
    run.key(kRight, 3, 3 + kWalk);
    run.at(kWalk + 4,
           [&](Frame&) { after = of(obj_light_manager)["target_shadow_alpha"_v].get().real(); });
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.errors;
    EXPECT_LT(before, 1);
    EXPECT_GE(after, 1);
}

}  // namespace room_guides_test
