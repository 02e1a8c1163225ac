// The GUI frame and the cursor: the cursor sprite follows the pointer in GUI space above every
// other GUI drawing and starts its glow where the mouse is; the GUI frame draws its sprite at the
// left edge plus a fifth of the right edge and the top edge plus a fifth of the bottom edge of
// the application surface's rectangle; the pixel drawer shows its sprite in the GUI only.
#include "game/GameFixture.h"
#include "game/player/HudStage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hud_cursor_test
{

using namespace game;
using gametest::Frame;
using gametest::GameResult;
using gametest::GameRun;
using gametest::When;
using hudtest::NewGameGlobals;
using hudtest::SpriteColour;

constexpr double kCursorSprite = 474;
// A box of another colour than the cursor's.
constexpr double kUnderSprite = 0;

// The test's room with a layer in front of the game's: the fixture's observer stands on it, so
// its Draw GUI End reads the screen after the cursor's.
wadgen::GameRoom FrontObserverRoom()
{
    wadgen::GameRoom room;
    room.name = "room_test";
    room.layers.push_back({"Instances_observer", -1000});
    for (const wadgen::GameLayer& layer : wadgen::gameInstanceLayers())
    {
        room.layers.push_back(layer);
    }
    return room;
}

TEST(HudCursor, TheCursorFollowsThePointerAboveTheGuiAndStartsItsGlowAtTheMouse)
{
    struct Move
    {
        int frame, x, y;
    };
    const Move moves[] = {{3, 500, 300}, {4, 1000, 700}, {5, 1890, 1050}, {6, 0, 0}};
    std::vector<std::string> seen;
    uint32_t cursor = 0;
    uint32_t background = 0;
    std::string glow;
    GameRun run;
    run.room(FrontObserverRoom()).frames(6);
    run.mouse(2, 400, 200);
    for (const Move& m : moves)
    {
        run.mouse(m.frame, m.x, m.y);
    }
    run.at(
        1,
        [&](Frame&) {
            NewGameGlobals();
            // A GUI drawing under the cursor's first place.
            const Value under = instance_create_layer(500, 300, "Instances_gui", obj_gui_pixelDraw);
            of(under)["sprite_index"_v] = kUnderSprite;
            of(under)["image_xscale"_v] = 4;
            of(under)["image_yscale"_v] = 4;
        },
        When::BeginStep);
    run.at(
        1,
        [&](Frame& f) {
            background = f.screenPixel(1000, 500);
            cursor = SpriteColour(f, kCursorSprite, 0);
        },
        When::DrawGuiEnd);
    run.at(2, [&](Frame&) {
        const Value pointer = instance_create_layer(0, 0, "Instances_gui", obj_gui_mousePointer);
        for (Inst g : with(obj_effect_mousePointerGlow))
        {
            glow += g["x"_v].get().text() + " " + g["y"_v].get().text() + " " +
                    std::to_string(g["layer"_v].get() == of(pointer)["layer"_v].get()) + ";";
        }
    });
    run.every(
        [&](Frame& f) {
            for (const Move& m : moves)
            {
                if (m.frame == f.number())
                {
                    const int half = sprite_get_width(kCursorSprite).toInt() / 2;
                    const bool at = f.screenPixel(m.x + half, m.y + half) == cursor;
                    // The room's own drawing holds no cursor.
                    const bool inRoom = f.surfacePixel(m.x + half, m.y + half) != background;
                    // Where it was a frame before, nothing is left.
                    const bool left =
                        m.frame > 3 && f.screenPixel(moves[&m - moves - 1].x + half,
                                                     moves[&m - moves - 1].y + half) == cursor;
                    seen.push_back(std::to_string(at) + std::to_string(inRoom) +
                                   std::to_string(left));
                }
            }
        },
        When::DrawGuiEnd);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    ASSERT_NE(cursor, background);
    EXPECT_EQ(glow, "400 200 1;");
    EXPECT_EQ(seen, (std::vector<std::string>{"100", "100", "100", "100"}));
}

TEST(HudGuiFrame, TheFrameSpriteSitsAFifthOfTheWayIntoTheApplicationSurface)
{
    std::string rectangle;
    uint32_t atPoint = 0;
    uint32_t sprite = 0;
    uint32_t drawn = 0;
    uint32_t inRoom = 0;
    uint32_t background = 0;
    uint32_t pixelSprite = 0;
    GameRun run;
    run.frames(2);
    run.at(
        1,
        [&](Frame&) {
            NewGameGlobals();
            instance_create_layer(0, 0, "Instances_gui", obj_gui_manager);
            instance_create_layer(700, 400, "Instances_gui", obj_gui_pixelDraw);
        },
        When::BeginStep);
    run.at(
        2,
        [&](Frame& f) {
            for (Inst m : with(obj_gui_manager))
            {
                rectangle = m["app_left"_v].get().text() + " " + m["app_top"_v].get().text() + " " +
                            m["app_right"_v].get().text() + " " + m["app_bottom"_v].get().text();
            }
            background = f.screenPixel(1000, 500);
            // With the surface filling the 1920 x 1080 window: at (384, 216).
            atPoint = f.screenPixel(384 + 8, 216 + 8);
            drawn = f.screenPixel(700 + 8, 400 + 8);
            inRoom = f.surfacePixel(700 + 8, 400 + 8);
            sprite = SpriteColour(f, of(obj_gui_manager)["sprite_index"_v].get().real(), 0);
            pixelSprite = SpriteColour(f, of(obj_gui_pixelDraw)["sprite_index"_v].get().real(), 0);
        },
        When::DrawGuiEnd);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    EXPECT_EQ(rectangle, "0 0 1920 1080");
    EXPECT_EQ(atPoint, sprite);
    EXPECT_NE(sprite, background);
    EXPECT_EQ(drawn, pixelSprite);
    EXPECT_EQ(inRoom, background);
}

}  // namespace hud_cursor_test
