// What a player reads on the request bubbles of map_rabbitVill_4's traders and on the inventory
// row, on the shipped data file: the wanted item's icon and its name lie whole inside the bubble,
// and the bubble shows below the room's top wall inside the view.
#include "game/GameFixture.h"
#include "game/core/Table.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace request_bubble_test
{

using namespace game;
using gametest::Frame;
using gametest::GameResult;
using gametest::GameRun;
using gametest::When;

constexpr uint32_t kBlack = 0xFF000000;
// The room's edge wall, and the traders' bubble anchor above them.
constexpr double kTopWall = 64;
constexpr double kBubbleAbove = 400;
// The icon: 64 x 64 from the anchor; its name on the band across rows 21 to 40 of it.
constexpr int kIcon = 64;
constexpr int kBandTop = 21;
constexpr int kBandBottom = 40;

int Sum(uint32_t p)
{
    return static_cast<int>((p & 0xFF) + ((p >> 8) & 0xFF) + ((p >> 16) & 0xFF));
}

struct TraderSeen
{
    double x = 0, y = 0, unfold = 0;
    double viewTop = 0, viewLeft = 0, viewRight = 0;
    int labelInk = 0;     // black letters on the icon's band
    int bandRows = 0;     // rows of the band that end inside the bubble on both sides
    int iconRows = 0;     // icon rows with the bubble light left and right of the icon
    int topRowLight = 0;  // the bubble's light in a row just inside its top
};

// The player walks up (W and D, from where the room's entry from map_rabbitVill_3 leaves one in
// the traders' part) to the traders, who ask for carrots; each trader's bubble, unfolded, holds
// the carrot's icon and name, under the top wall and inside the view.
TEST(RequestBubble, ATradersBubbleHoldsTheWantedItemWholeBelowTheTopWallInTheView)
{
    std::vector<TraderSeen> seen;
    double playerY = 0;
    GameRun run;
    run.tableRoom("map_rabbitVill_4", {{"map_rabbitVill_4", "obj_game_manager"}});
    run.at(
        2,
        [&](Frame&) {
            // Between the two traders, lower in their part of the room.
            of(obj_player)["x"_v] = 3000;
            of(obj_player)["y"_v] = 900;
        },
        When::BeginStep);
    run.key('W', 4, 24);
    run.frames(70);
    run.at(
        70,
        [&](Frame& f) {
            const Target camera = of(obj_camera_manager);
            const double zoom = camera["zoom"_v].get().real();
            const double vx = camera["view_x_start"_v].get().real();
            const double vy = camera["view_y_start"_v].get().real();
            const auto px = [&](double rx, double ry) {
                return f.surfacePixel(static_cast<int>((rx - vx) / zoom),
                                      static_cast<int>((ry - vy) / zoom));
            };
            for (Inst r : with(obj_npc_rabbit))
            {
                if (r["input_item"_v].get() != Value(obj_item_carrot))
                {
                    continue;
                }
                TraderSeen s;
                s.x = r["x"_v].get().real();
                s.y = r["y"_v].get().real() - kBubbleAbove + r["bubble_draw_y_add"_v].get().real();
                s.unfold = r["bubble_draw_scale_add"_v].get().real();
                s.viewTop = vy;
                s.viewLeft = vx;
                s.viewRight = vx + 1920 * zoom;
                for (int row = kBandTop + 3; row <= kBandBottom - 3; ++row)
                {
                    for (int col = 2; col < kIcon - 2; ++col)
                    {
                        s.labelInk += px(s.x + col, s.y + row) == kBlack ? 1 : 0;
                    }
                    s.bandRows += Sum(px(s.x - 6, s.y + row)) > 600 &&
                                          Sum(px(s.x + kIcon + 4, s.y + row)) > 600
                                      ? 1
                                      : 0;
                }
                for (int row = 0; row < kIcon; row += 4)
                {
                    s.iconRows += Sum(px(s.x - 6, s.y + row)) > 600 &&
                                          Sum(px(s.x + kIcon + 4, s.y + row)) > 600
                                      ? 1
                                      : 0;
                }
                for (int col = -20; col <= 60; col += 4)
                {
                    s.topRowLight += Sum(px(s.x + col, s.y - 12)) > 600 ? 1 : 0;
                }
                seen.push_back(s);
            }
            playerY = of(obj_player)["y"_v].get().real();
        },
        When::DrawGuiEnd);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    EXPECT_LT(playerY, 800) << "walked up";
    ASSERT_EQ(seen.size(), 2u) << "the room's two traders who want carrots";
    for (const TraderSeen& s : seen)
    {
        SCOPED_TRACE("trader at " + std::to_string(s.x));
        EXPECT_GT(s.unfold, 0.95) << "unfolded";
        // The bubble's body reaches 20 above its anchor.
        EXPECT_GE(s.y - 20, kTopWall) << "below the top wall";
        EXPECT_GE(s.y - 20, s.viewTop) << "inside the view";
        EXPECT_GE(s.x - 38, s.viewLeft);
        EXPECT_LE(s.x + 72, s.viewRight);
        EXPECT_GE(s.labelInk, 40) << "CARROT in black on the icon's band";
        EXPECT_EQ(s.bandRows, kBandBottom - kBandTop - 5) << "the band ends inside the bubble";
        EXPECT_EQ(s.iconRows, kIcon / 4) << "the icon inside the bubble, from its top to its foot";
        EXPECT_GE(s.topRowLight, 18) << "the bubble's top shows, not the wall";
    }
}

}  // namespace request_bubble_test
