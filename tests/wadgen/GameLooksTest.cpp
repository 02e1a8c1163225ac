// The placeholder looks of the game's families: each in a colour and shape of its own, its label
// written inside its box, a two-frame look's frames told apart, and text measured as it is drawn.
#include "wadgen/GameLooks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace game_looks_test
{

using namespace wadgen;

struct Family
{
    const char* sprite;
    int width, height;
    bool labelled;
};
const Family kFamilies[] = {
    {"spr_nightDoor_128x128x2", 128, 128, true},        // exit gate
    {"spr_room_exit_128x128", 128, 128, true},          // room exit
    {"spr_nightDoor_newGame_128x128", 128, 128, true},  // gate to a new game
    {"spr_magicDoor_128x64", 128, 64, true},            // door
    {"spr_lever_48x96", 48, 96, true},                  // lever
    {"spr_floorButton_64x64x2", 64, 64, true},          // switch
    {"spr_chest_64x64x2", 64, 64, true},                // chest
    {"spr_item_key_64x64", 64, 64, true},               // key
    {"spr_390", 16, 16, true},                          // night flower
    {"spr_item_64x64", 64, 64, true},                   // item
    {"spr_npc_saw_hitBox", 64, 64, false},              // hazard
    {"spr_prop_64x64", 64, 64, true},                   // prop
    {"spr_wall_64x64", 64, 64, false},                  // wall
    {"spr_candle_24x130", 24, 130, true},               // candle
    {"spr_bloodFlower_64x128", 64, 128, true},          // blood flower
    {"spr_thornFlower_128x128x2", 128, 128, true},      // thorn flower
};

std::vector<uint8_t> Paint(const GameLook& look, int frame, int width, int height)
{
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4, 0x55);
    paintGameLook(look, frame, width, height, rgba.data());
    return rgba;
}

// Pixels in pure black or white: the label's ink (no labelled family is black or white itself).
int Ink(const std::vector<uint8_t>& rgba)
{
    int ink = 0;
    for (size_t i = 0; i < rgba.size(); i += 4)
    {
        const bool black = rgba[i] == 0 && rgba[i + 1] == 0 && rgba[i + 2] == 0;
        const bool white = rgba[i] == 255 && rgba[i + 1] == 255 && rgba[i + 2] == 255;
        ink += rgba[i + 3] == 255 && (black || white) ? 1 : 0;
    }
    return ink;
}

TEST(GameLooks, EachFamilyHasAColourAndShapeOfItsOwnAndItsLabelInsideItsBox)
{
    std::set<std::pair<uint32_t, int>> seen;
    for (const Family& f : kFamilies)
    {
        SCOPED_TRACE(f.sprite);
        const GameLook* look = findGameLook(f.sprite);
        ASSERT_NE(look, nullptr);
        EXPECT_TRUE(seen.emplace(look->colour, static_cast<int>(look->shape)).second)
            << "another family looks the same";
        const std::vector<uint8_t> picture = Paint(*look, 0, f.width, f.height);
        if (f.labelled)
        {
            ASSERT_NE(look->labels[0], nullptr);
            EXPECT_LE(gameTextWidth(look->labels[0], 1), f.width - 4);
            // At least the strokes of one glyph.
            EXPECT_GE(Ink(picture), 10);
        }
        else
        {
            EXPECT_EQ(look->labels[0], nullptr);
        }
    }
    EXPECT_EQ(findGameLook("spr_no_such_sprite"), nullptr);
}

TEST(GameLooks, TheShutAndOpenFramesDiffer)
{
    for (const char* sprite : {"spr_nightDoor_128x128x2", "spr_chest_64x64x2", "spr_75"})
    {
        SCOPED_TRACE(sprite);
        const GameLook* look = findGameLook(sprite);
        ASSERT_NE(look, nullptr);
        EXPECT_NE(Paint(*look, 0, 64, 64), Paint(*look, 1, 64, 64));
    }
}

// The picture mirrored left to right.
std::vector<uint8_t> Mirror(const std::vector<uint8_t>& rgba, int width, int height)
{
    std::vector<uint8_t> out(rgba.size());
    for (int y = 0; y < height; ++y)
    {
        for (int x = 0; x < width; ++x)
        {
            std::copy_n(rgba.begin() + (static_cast<std::ptrdiff_t>(y) * width + x) * 4, 4,
                        out.begin() + (static_cast<std::ptrdiff_t>(y) * width + width - 1 - x) * 4);
        }
    }
    return out;
}

// A twin shows the look's shape mirrored and its label as it is: what an instance that faces left
// shows in place of the look, so that its label reads right. A label that a mirror leaves as it
// is ("!"), and a look without one, need no twin; every other labelled family does.
TEST(GameLooks, ATwinMirrorsTheShapeAndKeepsTheLabelReadingRight)
{
    GameLook striped{"", 0xFF802020, GameLookShape::Stripes, {"AB", nullptr}};
    GameLook bare = striped;
    bare.labels[0] = nullptr;
    constexpr int kWidth = 48, kHeight = 24;
    std::vector<uint8_t> twin(static_cast<size_t>(kWidth) * kHeight * 4, 0x55);
    paintGameLook(striped, 0, kWidth, kHeight, twin.data(), true);
    const std::vector<uint8_t> plain = Paint(striped, 0, kWidth, kHeight);
    const std::vector<uint8_t> shape = Mirror(Paint(bare, 0, kWidth, kHeight), kWidth, kHeight);
    const std::vector<uint8_t> unlabelled = Paint(bare, 0, kWidth, kHeight);
    int ink = 0;
    for (size_t i = 0; i < plain.size(); i += 4)
    {
        const bool label =
            !std::equal(plain.begin() + i, plain.begin() + i + 4, unlabelled.begin() + i);
        ink += label ? 1 : 0;
        // The label's ink where the look has it; elsewhere the shape mirrored.
        const std::vector<uint8_t>& expected = label ? plain : shape;
        EXPECT_TRUE(std::equal(twin.begin() + i, twin.begin() + i + 4, expected.begin() + i))
            << "pixel " << i / 4;
    }
    EXPECT_GE(ink, 10);
    EXPECT_TRUE(gameLookNeedsTwin(striped, kWidth, kHeight, 1));

    const GameLook* door = findGameLook("spr_houseDoor_leaf");
    ASSERT_NE(door, nullptr);
    EXPECT_TRUE(gameLookNeedsTwin(*door, 120, 20, 1));
    GameLook bang = striped;
    bang.shape = GameLookShape::Box;
    bang.labels[0] = "!";
    EXPECT_FALSE(gameLookNeedsTwin(bang, 64, 64, 1));
    const GameLook* wall = findGameLook("spr_wall_64x64");
    ASSERT_NE(wall, nullptr);
    EXPECT_FALSE(gameLookNeedsTwin(*wall, 64, 64, 1));
}

// A creature's rig carries its label apart from its body: a villager's "NPC" with its twin, the
// label mirrored, which the rig shows while it faces left; the monsters' "!" needs none.
TEST(GameLooks, ARigsLabelHasATwinWhenAMirrorTurnsIt)
{
    const GameRigPictures villager = gameRigPictures(true);
    EXPECT_TRUE(villager.labelNeedsTwin);
    EXPECT_EQ(villager.labelMirrored,
              Mirror(villager.label, villager.labelWidth, kGameRigLabelHeight));
    EXPECT_GE(Ink(villager.label), 10);
    EXPECT_EQ(Ink(villager.body), 0) << "the body carries no label";
    const GameRigPictures monster = gameRigPictures(false);
    EXPECT_FALSE(monster.labelNeedsTwin);
    EXPECT_GE(Ink(monster.label), 5);
}

// A candle's flame burns at the top of its look, 130 (or 60) above its origin, and the prompt of a
// lever's, a blood flower's or a night flower's handle (100 above the origin) reaches 46 above
// the handle: one placed so high that its flame or its prompt would show in the room's 64 high
// top wall stands lower; what stands low enough, and every other type, keeps its place.
TEST(GameLooks, ACandleStandsWithItsFlameAndALeverWithItsHandleBelowTheTopWall)
{
    struct Case
    {
        const char* object;
        int y, stands;
    };
    const Case cases[] = {
        {"obj_humanHouse_candle_1", 120, 194},
        {"obj_humanHouse_candle_1", 194, 194},
        {"obj_humanHouse_candle_1", 600, 600},
        {"obj_humanHouse_candle_3", 100, 124},
        {"obj_lever", 120, 210},
        {"obj_lever_stupid", 120, 210},
        {"obj_lever", 360, 360},
        {"obj_bloodFlower", 120, 210},
        {"obj_nightFlower", 120, 210},
        {"obj_nightFlower_dead", 150, 210},
        {"obj_wall", 0, 0},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(gameLookBelowTopWall(c.object, c.y, 64), c.stands) << c.object << " " << c.y;
    }
    EXPECT_EQ(gameLookStanding("obj_humanHouse_candle_1"), 130);
    EXPECT_EQ(gameLookStanding("obj_wall"), 0);
}

// The lights' shapes shine around the point they are drawn at: a soft disc, opaque in its middle
// and clear at its rim and corners, about its centre; a cone from the middle of its left edge,
// opaque along its axis and clear off it.
TEST(GameLooks, ALightShinesAroundItsOrigin)
{
    const auto alpha = [](const std::vector<uint8_t>& rgba, int width, int x, int y) {
        return rgba[(static_cast<size_t>(y) * width + x) * 4 + 3];
    };
    const GameLook* disc = findGameLook("spr_light");
    ASSERT_NE(disc, nullptr);
    ASSERT_GT(disc->width, 0);
    const GameLookPoint middle = gameLookOrigin(*disc, disc->width, disc->height);
    EXPECT_EQ(middle.x, disc->width / 2);
    EXPECT_EQ(middle.y, disc->height / 2);
    const std::vector<uint8_t> glow = Paint(*disc, 0, disc->width, disc->height);
    EXPECT_EQ(alpha(glow, disc->width, middle.x, middle.y), 255);
    EXPECT_EQ(alpha(glow, disc->width, middle.x + disc->width / 5, middle.y), 255);
    EXPECT_EQ(alpha(glow, disc->width, 0, 0), 0);
    EXPECT_EQ(alpha(glow, disc->width, disc->width - 1, middle.y), 0);

    const GameLook* cone = findGameLook("163");
    ASSERT_NE(cone, nullptr);
    const GameLookPoint apex = gameLookOrigin(*cone, cone->width, cone->height);
    EXPECT_EQ(apex.x, 0);
    EXPECT_EQ(apex.y, cone->height / 2);
    const std::vector<uint8_t> beam = Paint(*cone, 0, cone->width, cone->height);
    EXPECT_EQ(alpha(beam, cone->width, cone->width / 3, apex.y), 255);
    EXPECT_EQ(alpha(beam, cone->width, cone->width / 3, 0), 0);
    EXPECT_EQ(alpha(beam, cone->width, cone->width - 1, apex.y), 0);
}

TEST(GameLooks, TextIsDrawnAsWideAndHighAsMeasuredAndClippedToTheImage)
{
    struct Case
    {
        const char* text;
        int scale;
    };
    const Case cases[] = {{"A", 1}, {"EXIT", 2}, {"night flowers", 3}, {"42", 4}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        const int width = gameTextWidth(c.text, c.scale) + 20;
        const int height = gameTextHeight(c.scale) + 20;
        std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4, 0);
        drawGameText(c.text, 10, 10, c.scale, 0xFFFFFFFF, width, height, rgba.data());
        int left = width, right = -1, top = height, bottom = -1;
        for (int y = 0; y < height; ++y)
        {
            for (int x = 0; x < width; ++x)
            {
                if (rgba[(static_cast<size_t>(y) * width + x) * 4 + 3] != 0)
                {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
            }
        }
        EXPECT_EQ(left, 10);
        EXPECT_EQ(right, 10 + gameTextWidth(c.text, c.scale) - 1);
        EXPECT_EQ(top, 10);
        EXPECT_EQ(bottom, 10 + gameTextHeight(c.scale) - 1);
    }
    // Text that runs past the image writes nothing outside it.
    std::vector<uint8_t> small(8 * 8 * 4 + 4, 0);
    drawGameText("WWWW", -3, -3, 2, 0xFFFFFFFF, 8, 8, small.data());
    EXPECT_EQ(small[8 * 8 * 4], 0);
}

}  // namespace game_looks_test
