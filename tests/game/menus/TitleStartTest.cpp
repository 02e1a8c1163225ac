// The game as a player starts it: the data file of `wadgen title` begins in map_title, whose
// game manager, checkpoint guard, camera manager and depth sorter come first; the start menu
// stands in the lobby.
#include "game/GameFixture.h"
#include "wadgen/GameLooks.h"

#include "Files/Room/CGameRoom.h"
#include "Files/Room/RoomTable.h"
#include "game/core/Table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace title_start_test
{

using namespace game;
using gametest::Frame;
using gametest::GameResult;
using gametest::GameRun;

// The first room of the file is the title, and of the game's instances its creation list makes
// the game manager first, then the checkpoint guard, the camera manager and the depth sorter.
TEST(TitleStart, TheFileStartsInTheTitleWithItsManagersMadeFirst)
{
    GameRun run;
    run.titleStart().frames(1);
    std::string room;
    std::vector<int32_t> made;  // the object types of the creation list, the game's own
    run.at(1, [&](Frame&) {
        room = room_get_name(global["room"_v]).text();
        const runner::CGameRoom* title = runner::Room_Get(global["room"_v].get().toInt());
        if (title == nullptr || title->instanceEntries == nullptr)
        {
            return;
        }
        for (const runner::RoomInstanceEntry& entry : *title->instanceEntries)
        {
            const auto table = ObjectTable();
            if (std::any_of(table.begin(), table.end(),
                            [&](const ObjectDecl& o) { return o.index == entry.objectIndex; }))
            {
                made.push_back(entry.objectIndex);
            }
        }
    });
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    EXPECT_EQ(room, "map_title");
    const std::vector<int32_t> first = {obj_game_manager.index, obj_room_noCheckpoint.index,
                                        obj_camera_manager.index, obj_depth_sorter.index};
    ASSERT_GT(made.size(), first.size());
    made.resize(first.size());
    EXPECT_EQ(made, first);
}

// The title as the data file lays it out: its managers and a press of any key, with no script
// error and no save slot written.
TEST(TitleStart, TheTitleHoldsTheManagersAndWaitsForAKey)
{
    GameRun run;
    run.titleStart();
    run.frames(3);
    std::string seen;
    run.at(3, [&](Frame&) {
        seen = room_get_name(global["room"_v]).text() + " " +
               std::to_string(instance_number(obj_game_manager).toInt()) + " " +
               std::to_string(instance_number(obj_camera_manager).toInt()) + " " +
               room_get_name(of(demo_title)["target_room"_v]).text();
    });
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    EXPECT_EQ(seen, "map_title 1 1 map_demoLanguageSelect");
    EXPECT_EQ(result.saveFiles.count("save_1"), 0u);
}

// A room that holds the game manager off its start, started on its own with the manager as
// `wadgen room` starts it (the manager's first room, so no Room Start of an earlier room has
// cleared the flower counts): the player's heal controller, made in its sixth step on the easy
// level, finds the counts at 0, and the room runs with no script error.
TEST(TitleStart, ARoomWithoutCheckpointStartedOnItsOwnStartsItsFlowerCountsAtZero)
{
    GameRun run;
    run.tableRoom("map_demoLanguageSelect", {{"map_demoLanguageSelect", "obj_game_manager"}})
        .smallWindow()
        .frames(20);
    std::string seen;
    run.at(20, [&](Frame&) {
        seen = std::to_string(instance_number(obj_player_heal).toInt()) + " " +
               string(global["nightFlower"_v].get()).text() + " " +
               string(global["bloodFlower"_v].get()).text();
    });
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    EXPECT_EQ(seen, "1 0 0");
}

// The title by night: the game's name and the prompt stand in the title's light in the middle of
// the window, every letter's pixel brighter than every pixel between the letters, and the
// window's corners lie in the full night.
TEST(TitleStart, TheTitleShowsTheGamesNameInItsLight)
{
    const std::vector<uint8_t> picture = wadgen::gameTitlePicture();
    const int left = 960 - wadgen::kGameTitleWidth / 2;
    const int top = 540 - wadgen::kGameTitleHeight / 2;
    const auto brightness = [](uint32_t pixel) {
        return std::max({pixel & 0xFF, (pixel >> 8) & 0xFF, (pixel >> 16) & 0xFF});
    };
    uint32_t darkestInk = 255;
    uint32_t brightestGap = 0;
    uint32_t brightestCorner = 0;
    int inked = 0;
    GameRun run;
    run.titleStart();
    run.frames(8);
    run.at(
        8,
        [&](Frame& f) {
            for (int y = 0; y < wadgen::kGameTitleHeight; y += 3)
            {
                for (int x = 0; x < wadgen::kGameTitleWidth; x += 3)
                {
                    const bool ink =
                        picture[(static_cast<size_t>(y) * wadgen::kGameTitleWidth + x) * 4 + 3] !=
                        0;
                    const uint32_t level = brightness(f.screenPixel(left + x, top + y));
                    if (ink)
                    {
                        darkestInk = std::min(darkestInk, level);
                        ++inked;
                    }
                    else
                    {
                        brightestGap = std::max(brightestGap, level);
                    }
                }
            }
            for (const auto& [x, y] : {std::pair{4, 4}, {1915, 4}, {4, 1075}, {1915, 1075}})
            {
                brightestCorner = std::max(brightestCorner, brightness(f.screenPixel(x, y)));
            }
        },
        gametest::When::DrawGuiEnd);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    EXPECT_GT(inked, 1000);
    EXPECT_GT(darkestInk, brightestGap + 40) << darkestInk << " " << brightestGap;
    EXPECT_LT(brightestCorner, 8u);
}

// The title's light shines around the point it stands on, the middle of the name: it lights the
// night as far to the left of the name as to the right, as far above as below, and between the
// name and the prompt its glow tints the night in the light's own colour, 0xFF4C5E (blue 255,
// green 76, red 94 in the engine's blue-green-red order) at 0.47 of the light's strength (1, or
// 0.8 to 0.82 in a flickering step).
TEST(TitleStart, TheTitlesLightStandsOnTheNameInItsOwnColour)
{
    struct Rgb
    {
        double r = 0, g = 0, b = 0;
    };
    const auto rgb = [](uint32_t pixel) {
        return Rgb{static_cast<double>(pixel & 0xFF), static_cast<double>((pixel >> 8) & 0xFF),
                   static_cast<double>((pixel >> 16) & 0xFF)};
    };
    Rgb left, right, above, below, between;
    GameRun run;
    run.titleStart();
    run.frames(8);
    run.at(
        8,
        [&](Frame& f) {
            left = rgb(f.screenPixel(960 - 600, 540));
            right = rgb(f.screenPixel(960 + 600, 540));
            above = rgb(f.screenPixel(960, 540 - 250));
            below = rgb(f.screenPixel(960, 540 + 250));
            between = rgb(f.screenPixel(960, 600));
        },
        gametest::When::DrawGuiEnd);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    for (const Rgb& side : {left, right, above, below})
    {
        EXPECT_GT(side.b, 20) << "a side of the name lies in the night";
    }
    EXPECT_NEAR(left.b, right.b, 12);
    EXPECT_NEAR(above.b, below.b, 12);
    EXPECT_GE(between.b, 0.47 * 0.8 * 0.8 * 255 - 4);
    EXPECT_LE(between.b, 0.47 * 255 + 4);
    EXPECT_NEAR(between.r / between.b, 94.0 / 255.0, 0.05);
    EXPECT_NEAR(between.g / between.b, 76.0 / 255.0, 0.05);
}

}  // namespace title_start_test
