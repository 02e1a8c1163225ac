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

// A player of the first room walks along its row to under the exit and then up (D, then W): the
// exit takes it as its body (140 high on its feet) comes to stand in the outline (128 x 128 about
// the jump), with more than 64 of its height in it, before its feet reach the outline's bottom
// edge.
struct ExitWalk
{
    double jumpX = 0, jumpY = 0, startY = 0, lastFeet = 0;
    int underAt = 0, takenAt = 0;
};

// Holds D from frame 2, and from `up` on (0: never) W in its place.
ExitWalk WalkToTheExit(int up)
{
    constexpr const char* kRoom = "map_humanHouse_myRoom_1";
    ExitWalk w;
    double room = -1;
    GameRun run;
    run.tableRoom(kRoom, {{kRoom, "obj_game_manager"}})
        .smallWindow()
        .frames(up == 0 ? 400 : up + 200);
    run.atStart([] {
        global["nightFlower"_v] = 0;
        global["bloodFlower"_v] = 0;
    });
    run.key('D', 2, up);
    if (up != 0)
    {
        run.key('W', up);
    }
    run.every(
        [&](Frame& f) {
            if (f.number() == 1)
            {
                room = global["room"_v].get().real();
                w.jumpX = of(obj_map_jumper)["x"_v].get().real();
                w.jumpY = of(obj_map_jumper)["y"_v].get().real();
                w.startY = of(obj_player)["y"_v].get().real();
            }
            if (global["room"_v].get().real() != room)
            {
                w.takenAt = f.number();
                f.end();
                return;
            }
            if (instance_exists(obj_player).truthy())
            {
                w.lastFeet = of(obj_player)["y"_v].get().real();
                if (w.underAt == 0 && of(obj_player)["x"_v].get().real() >= w.jumpX - 16)
                {
                    w.underAt = f.number();
                    if (up == 0)
                    {
                        f.end();
                    }
                }
            }
        },
        When::EndStep);
    const GameResult result = run.start();
    EXPECT_TRUE(result.ranClean()) << result.printed << result.errors;
    return w;
}

TEST(RoomExit, APlayerWhoseBodyStandsInTheOutlineIsTaken)
{
    constexpr int kBody = 140;
    constexpr int kHalfOutline = 64;
    const ExitWalk along = WalkToTheExit(0);
    ASSERT_NE(along.underAt, 0) << "the walk along the row reaches under the exit";
    EXPECT_LT(along.jumpY + kHalfOutline, along.startY - kBody / 2)
        << "the row runs below the outline";
    const ExitWalk w = WalkToTheExit(along.underAt + 1);
    ASSERT_NE(w.takenAt, 0) << "the exit never took the player";
    // Where the body's top was in the last frame in the room: more than 64 of it in the outline,
    // taken within a step or two (the player walks some 6 pixels a frame) of its reaching 64.
    const double top = w.lastFeet - kBody;
    const double inside = w.jumpY + kHalfOutline - top;
    EXPECT_GT(inside, 64) << "not before its body stood in the outline";
    EXPECT_LE(inside, 64 + 14) << "taken as its body stood in it, not only once its feet were";
}

}  // namespace room_jumps_test
