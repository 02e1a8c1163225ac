// The way out of a room in the shipped data file: the first room's exit shows by day and by
// night, drawn over the darkness, and only for a jump that the player's walking into its trigger
// box takes.
#include "game/GameFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

namespace room_jumps_test
{

using namespace game;
using gametest::Frame;
using gametest::GameResult;
using gametest::GameRun;
using gametest::When;

// A pixel in the exit outline's blue (0xAABBGGRR 0xFFFFB040).
bool ExitBlue(uint32_t pixel)
{
    const int r = static_cast<int>(pixel & 0xFF);
    const int g = static_cast<int>((pixel >> 8) & 0xFF);
    const int b = static_cast<int>((pixel >> 16) & 0xFF);
    return std::abs(r - 0x40) <= 24 && std::abs(g - 0xB0) <= 24 && b >= 0xE0;
}

TEST(RoomExit, TheFirstRoomsExitShowsByDayAndByNight)
{
    constexpr const char* kRoom = "map_humanHouse_myRoom_1";
    constexpr int kFrames = 12;
    struct Case
    {
        double darkness;
        bool switched;  // the jump keeps its trigger box
        bool shown;
    };
    const Case cases[] = {
        {0, true, true},
        {1, true, true},
        {1, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE("darkness " + std::to_string(c.darkness) +
                     (c.switched ? " with its trigger box" : " without"));
        int blue = 0;
        int jumps = 0;
        GameRun run;
        run.tableRoom(kRoom, {{kRoom, "obj_game_manager"}}).frames(kFrames);
        run.atStart([] {
            global["nightFlower"_v] = 0;
            global["bloodFlower"_v] = 0;
        });
        run.every(
            [&](Frame& f) {
                of(obj_light_manager)["shadow_alpha"_v] = c.darkness;
                of(obj_light_manager)["target_shadow_alpha"_v] = c.darkness;
                // The camera looks at the exit, a tenth of the way back towards the player by
                // the time it draws.
                const Target jump = of(obj_map_jumper);
                of(obj_camera_manager)["x"_v] = jump["x"_v].get();
                of(obj_camera_manager)["y"_v] = jump["y"_v].get();
                if (f.number() == 1)
                {
                    jumps = instance_number(obj_map_jumper).toInt();
                    for (Inst jump : with(obj_map_jumper))
                    {
                        if (!c.switched)
                        {
                            jump["triger_inst"_v] = noone;
                        }
                    }
                }
            },
            When::BeginStep);
        run.at(
            kFrames,
            [&](Frame& f) {
                for (int y = 0; y < 1080; y += 4)
                {
                    for (int x = 0; x < 1920; x += 4)
                    {
                        blue += ExitBlue(f.screenPixel(x, y)) ? 1 : 0;
                    }
                }
            },
            When::DrawGuiEnd);
        const GameResult result = run.start();
        ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
        EXPECT_GE(jumps, 1);
        if (c.shown)
        {
            // The outline's band, 12 pixels wide around 128 x 128, sampled every 4th pixel.
            EXPECT_GT(blue, 60);
        }
        else
        {
            EXPECT_EQ(blue, 0);
        }
    }
}

}  // namespace room_jumps_test
