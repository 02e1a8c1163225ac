// What a player reads on the request bubbles of map_rabbitVill_4's traders and on the inventory
// row, on the shipped data file: the wanted item's icon, its shadow and its name lie whole inside
// the bubble, inside the view; a slot holding several of an item shows the item's name clear of
// the count under it, selected or not.
#include "Files/Image/PngDecode.h"
#include "game/core/Table.h"
#include "game/items/ItemStage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace request_bubble_test
{

using namespace game;
using gametest::Frame;
using gametest::GameResult;
using gametest::GameRun;
using gametest::When;

constexpr int kDark = 200;  // the sum of a pixel's channels below which it reads as dark
// The traders' bubble anchor above them.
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
    int labelInk = 0;    // dark letters on the icon's band
    int labelLight = 0;  // and the band's light about them
    int bandRows = 0;    // rows of the band that end inside the bubble on both sides
    int iconRows = 0;    // icon rows with the bubble light left and right of the icon
    int footLight = 0;   // the bubble's light under the icon's shadow, left of it
};

// The player, put below and between the room's two traders, who ask for carrots, walks up (W) to
// them; each trader's bubble, unfolded, holds the carrot's icon, its shadow and its name, inside
// the view.
TEST(RequestBubble, ATradersBubbleHoldsTheWantedItemWholeInTheView)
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
                        // A room's lamp light over the bubble tints the black letters.
                        const int ink = Sum(px(s.x + col, s.y + row));
                        s.labelInk += ink < kDark ? 1 : 0;
                        s.labelLight += ink > 600 ? 1 : 0;
                    }
                    s.bandRows += Sum(px(s.x - 6, s.y + row)) > 600 &&
                                          Sum(px(s.x + kIcon + 4, s.y + row)) > 600
                                      ? 1
                                      : 0;
                }
                // From its second row: its first meets the top wall's foot where a trader stands
                // in the second row of cells.
                for (int row = 4; row < kIcon; row += 4)
                {
                    s.iconRows += Sum(px(s.x - 6, s.y + row)) > 600 &&
                                          Sum(px(s.x + kIcon + 4, s.y + row)) > 600
                                      ? 1
                                      : 0;
                }
                for (int col = -24; col <= -8; col += 4)
                {
                    s.footLight += Sum(px(s.x + col, s.y + kIcon + 8)) > 600 ? 1 : 0;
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
        EXPECT_GE(s.y - 20, s.viewTop) << "inside the view";
        EXPECT_GE(s.x - 38, s.viewLeft);
        EXPECT_LE(s.x + 72, s.viewRight);
        EXPECT_GE(s.labelInk, 40) << "CARROT in dark letters on the icon's band";
        EXPECT_GE(s.labelLight, 4 * s.labelInk) << "on the band's light";
        // The bubble's light is read against a threshold, and a row on its edge may fall in the
        // dim of the room's lamps: a row less is a bubble still whole; a clipped one loses many.
        EXPECT_GE(s.bandRows, kBandBottom - kBandTop - 6) << "the band ends inside the bubble";
        EXPECT_GE(s.iconRows, kIcon / 4 - 2)
            << "the icon inside the bubble, from its top to its foot";
        EXPECT_GE(s.footLight, 4) << "the bubble's body reaches below the icon's shadow";
    }
}

struct Slot
{
    double x = 0, y = 0, scale = 0;
};

// Two slots holding turnips and carrots, the first selected, as the row shows them on the screen:
// each shows the item's name in black on its band, and the count's white letters start below the
// band.
TEST(RequestBubble, AnInventorySlotShowsTheItemsNameClearOfItsCount)
{
    std::vector<Slot> slots(2);
    GameRun run;
    run.tableRoom("map_rabbitVill_4", {{"map_rabbitVill_4", "obj_game_manager"}});
    run.at(
        2,
        [&](Frame&) {
            // Among the traders, away from the room's entry and its talk.
            of(obj_player)["x"_v] = 3000;
            of(obj_player)["y"_v] = 600;
            itemtest::SetRow({"obj_item_turnip 3", "obj_item_carrot 12", "noone", "noone"});
            global["inven_index"_v] = 0;
        },
        When::BeginStep);
    run.frames(80);
    run.at(
        80,
        [&](Frame& f) {
            for (Inst w : with(obj_gui_inven_slot))
            {
                const auto slot = static_cast<size_t>(w["slot_index"_v].get().toInt());
                if (slot < slots.size())
                {
                    slots[slot] = {w["x"_v].get().real(), w["y"_v].get().real(),
                                   w["now_slot_scale"_v].get().real()};
                }
            }
            f.screenSave("row.png");
        },
        When::DrawGuiEnd);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    ASSERT_EQ(result.saveFiles.count("row.png"), 1u);
    const std::string& png = result.saveFiles.at("row.png");
    const auto shot = runner::PNG_Decode(
        std::span<const std::byte>(reinterpret_cast<const std::byte*>(png.data()), png.size()));
    ASSERT_TRUE(shot);
    // The GUI's 1920 x 1080 as the window shows it.
    const double shown = shot->width / 1920.0;
    // A pixel of a slot's icon at the icon's own row and column.
    const auto px = [&](const Slot& slot, double ix, double iy) {
        const int x = static_cast<int>((slot.x + ix * slot.scale) * shown);
        const int y = static_cast<int>((slot.y + iy * slot.scale) * shown);
        const size_t at = (static_cast<size_t>(y) * shot->width + x) * 4;
        return shot->pixels[at] + shot->pixels[at + 1] + shot->pixels[at + 2];
    };
    // The band's rows, read on the selected icon: light at both ends of the icon, past its disc.
    double bandTop = 1000, bandBottom = -1;
    for (double row = 0; row < kIcon; row += 0.5)
    {
        if (px(slots[0], 1.5, row) > 600 && px(slots[0], kIcon - 1.5, row) > 600)
        {
            bandTop = std::min(bandTop, row);
            bandBottom = std::max(bandBottom, row);
        }
    }
    EXPECT_GT(bandBottom - bandTop, 10) << "the band across the icon";
    for (size_t i = 0; i < slots.size(); ++i)
    {
        const Slot& slot = slots[i];
        SCOPED_TRACE(i == 0 ? "selected" : "unselected");
        EXPECT_DOUBLE_EQ(std::round(slot.scale * 10) / 10, i == 0 ? 1.0 : 0.8);
        int labelInk = 0;
        for (double row = bandTop + 3; row <= bandBottom - 3; row += 1)
        {
            for (double col = 4; col < kIcon - 4; col += 1)
            {
                labelInk += px(slot, col, row) < 40 ? 1 : 0;
            }
        }
        // The count's white: the selected icon is white on its band and ring, so read it from
        // the band's foot on; the unselected one is tinted dark all over.
        double countTop = 1000;
        for (double row = i == 0 ? bandBottom + 1 : 0; row < 100 && countTop == 1000; row += 0.5)
        {
            for (double col = 10; col < 70; col += 0.5)
            {
                countTop = px(slot, col, row) > 700 ? row : countTop;
            }
        }
        EXPECT_GE(labelInk, 25) << "the name in black on the band";
        EXPECT_GT(countTop, bandBottom) << "the count starts below the band";
        EXPECT_LT(countTop, 100) << "the count shows";
    }
}

}  // namespace request_bubble_test
