// The trigger boxes that show a key guide or bring the night stand where a player passes, in the
// rooms as the shipped data file lays them out: the "move" guide shows to a player who has just
// started in room 83 or the language select and goes once it walks off, and a player who walks
// from room 35's spawn towards its exit brings its night.
#include "game/GameFixture.h"
#include "game/RoomWalk.h"
#include "game/core/Table.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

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

// The language select's gates are labelled with their languages over their pictures and clear of
// them: each label's bright text lies in the strip above the top of its gate's picture, where
// the picture's own label ("OPEN") does not reach.
TEST(RoomGuides, TheLanguageGatesLabelsStandAboveTheirPictures)
{
    constexpr int kFrame = 30;
    constexpr int kStrip = 64;  // how far above a picture's top its label is looked for
    std::vector<int> bright;
    GameRun run;
    roomwalk::StartIn(RoomOf("map_demoLanguageSelect"), &run);
    run.frames(kFrame);
    run.at(
        kFrame,
        [&](Frame& f) {
            // The room's point (x, y) on the application surface (1920 x 1080), through the
            // rectangle the camera shows.
            const auto camera = of(obj_camera_manager);
            const double left0 = camera["view_x_start"_v].get().real();
            const double top0 = camera["view_y_start"_v].get().real();
            const double across = 1920 / (camera["view_x_end"_v].get().real() - left0);
            const double down = 1080 / (camera["view_y_end"_v].get().real() - top0);
            for (Inst gate : with(obj_demo_nightDoor_languageSelect))
            {
                const double left =
                    gate["x"_v].get().real() - gate["sprite_xoffset"_v].get().real();
                const double top = gate["y"_v].get().real() - gate["sprite_yoffset"_v].get().real();
                const double width = gate["sprite_width"_v].get().real();
                int count = 0;
                for (double y = top - kStrip; y < top; y += 1 / down)
                {
                    for (double x = left - width / 2; x < left + width * 1.5; x += 1 / across)
                    {
                        const uint32_t p = f.surfacePixel(static_cast<int>((x - left0) * across),
                                                          static_cast<int>((y - top0) * down));
                        const bool white =
                            (p & 0xFF) > 200 && ((p >> 8) & 0xFF) > 200 && ((p >> 16) & 0xFF) > 200;
                        count += white ? 1 : 0;
                    }
                }
                bright.push_back(count);
            }
        },
        gametest::When::DrawGuiEnd);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.errors;
    ASSERT_EQ(bright.size(), 2u) << "two gates";
    for (const int count : bright)
    {
        // At least the strokes of a few letters of "-English-" or "-한국어-".
        EXPECT_GE(count, 40);
    }
}

}  // namespace room_guides_test
