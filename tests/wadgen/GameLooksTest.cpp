// The placeholder looks of the game's families: each in a colour and shape of its own, its label
// written inside its box, a two-frame look's frames told apart, and text measured as it is drawn.
#include "wadgen/GameLooks.h"

#include "wadgen/GameMonsterRigs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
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
// label mirrored, which the rig shows while it faces left; a rig of no kind shows "!", which needs
// none.
TEST(GameLooks, ARigsLabelHasATwinWhenAMirrorTurnsIt)
{
    const GameRigPictures villager = gameRigPictures(kGameVillagerRig);
    EXPECT_TRUE(villager.labelNeedsTwin);
    EXPECT_EQ(villager.labelMirrored,
              Mirror(villager.label, villager.labelWidth, kGameRigLabelHeight));
    EXPECT_GE(Ink(villager.label), 10);
    EXPECT_EQ(Ink(villager.body), 0) << "the body carries no label";
    const GameRigPictures unknown = gameRigPictures("spr_no_rig");
    EXPECT_FALSE(unknown.labelNeedsTwin);
    EXPECT_GE(Ink(unknown.label), 5);
}

// The body a rig shows: its opaque pixels, as a mask of the picture.
std::vector<bool> Outline(const std::vector<uint8_t>& rgba)
{
    std::vector<bool> opaque;
    for (size_t i = 3; i < rgba.size(); i += 4)
    {
        opaque.push_back(rgba[i] != 0);
    }
    return opaque;
}

// Each creature kind shows its own name, and its family's outline, in a colour of its own among
// the kinds of that outline: a saw is a toothed blade apart from every body, the rabbit archer is
// a rabbit but not in a hunter's red, and the hunter families differ by outline.
TEST(GameLooks, EachCreatureKindHasItsOwnNameAndItsFamilysOutline)
{
    const struct
    {
        const char* rig;
        const char* name;
    } kinds[] = {
        {kGameSawTrapRig, "SAW"},          {kGameRabbitArcherRig, "ARCHER"},
        {kGameRabbitMonsterRig, "RABBIT"}, {kGameRabbitWalkerRig, "WALKER"},
        {kGameFishMonsterRig, "FISH"},     {kGameCatBiterRig, "CAT BITER"},
        {kGameFoxBiterRig, "FOX BITER"},   {kGameFoxPoliceRig, "POLICE"},
        {kGameCatGuardRig, "GUARD"},       {kGameFrankenRig, "FRANKEN"},
        {kGameTeethMonsterRig, "TEETH"},   {kGameShipUndertakerRig, "UNDERTAKER"},
        {kGameVillagerRig, "NPC"},         {kGameFleshMonsterRig, "FLESH"},
    };
    std::set<std::string> names;
    std::set<std::pair<uint32_t, int>> looks;
    for (const GameRigLook& r : gameRigLooks())
    {
        SCOPED_TRACE(r.rig);
        EXPECT_TRUE(names.insert(r.look.labels[0]).second) << "another kind has its name";
        EXPECT_TRUE(looks.emplace(r.look.colour, static_cast<int>(r.look.shape)).second)
            << "another kind looks the same";
    }
    std::map<std::string, GameLookShape> shapeOf;
    for (const auto& kind : kinds)
    {
        SCOPED_TRACE(kind.name);
        const auto row =
            std::find_if(gameRigLooks().begin(), gameRigLooks().end(),
                         [&](const GameRigLook& r) { return r.rig == std::string(kind.rig); });
        ASSERT_NE(row, gameRigLooks().end());
        EXPECT_STREQ(row->look.labels[0], kind.name);
        shapeOf[kind.name] = row->look.shape;
        // The label shows the name, its ink on a plate.
        const GameRigPictures p = gameRigPictures(kind.rig);
        EXPECT_EQ(p.labelWidth, gameTextWidth(kind.name, 1) + 2 * kGameRigLabelMargin);
        EXPECT_GE(Ink(p.label), 5);
        EXPECT_EQ(Ink(p.body), 0) << "the body carries no label";
    }
    const auto body = [](const char* rig) { return Outline(gameRigPictures(rig).body); };
    // The saw's blade is an outline of its own.
    for (const auto& kind : kinds)
    {
        if (kind.rig != std::string_view(kGameSawTrapRig))
        {
            EXPECT_NE(body(kGameSawTrapRig), body(kind.rig)) << kind.name;
        }
    }
    // The archer, harmless, is a rabbit but in no hunter rabbit's colour.
    EXPECT_EQ(body(kGameRabbitArcherRig), body(kGameRabbitMonsterRig));
    EXPECT_NE(gameRigPictures(kGameRabbitArcherRig).body,
              gameRigPictures(kGameRabbitMonsterRig).body);
    // The hunter families apart by their outlines.
    const std::vector<const char*> families = {
        kGameFishMonsterRig, kGameRabbitMonsterRig, kGameCatBiterRig,    kGameFoxBiterRig,
        kGameFrankenRig,     kGameTeethMonsterRig,  kGameFleshMonsterRig};
    for (size_t i = 0; i < families.size(); ++i)
    {
        for (size_t j = i + 1; j < families.size(); ++j)
        {
            EXPECT_NE(body(families[i]), body(families[j])) << families[i] << " " << families[j];
        }
    }
}

// The pieces that share the table's one prop box each stand on a look of their own: what breaks
// cracked, the wood box a crate asking what it holds, the flesh veined, each with its label, and
// every one apart from the plain prop box of what never breaks.
TEST(GameLooks, EachPieceKindStandsOnItsOwnLook)
{
    const struct
    {
        const char* object;
        const char* label;
        GameLookShape shape;
    } kinds[] = {
        {"obj_woodBox", "BOX?", GameLookShape::Crate},
        {"obj_rabbitHouse_stone", "STONE", GameLookShape::Cracked},
        {"obj_rabbitHouse_chair_1", "CHAIR", GameLookShape::Cracked},
        {"obj_petStore_cookingTable_3", "TABLE", GameLookShape::Cracked},
        {"obj_humanHouse_clock", "CLOCK", GameLookShape::Cracked},
        {"obj_woodWall_horizontal", "WOOD", GameLookShape::Cracked},
        {"obj_urn_break", "URN", GameLookShape::Cracked},
        {"obj_fleshWall", "FLESH", GameLookShape::Flesh},
        {"obj_chest_flesh", "CHEST", GameLookShape::Box},
        {"obj_pot", "CAULDRON", GameLookShape::Box},
    };
    const GameLook* prop = findGameLook("spr_prop_64x64");
    ASSERT_NE(prop, nullptr);
    const std::vector<uint8_t> plain = Paint(*prop, 0, kGamePieceSize, kGamePieceSize);
    std::set<std::string> sprites;
    for (const GamePieceLook& piece : gamePieceLooks())
    {
        EXPECT_TRUE(sprites.insert(piece.look.sprite).second) << piece.object;
        EXPECT_EQ(findGameLook(piece.look.sprite), &piece.look) << piece.object;
    }
    std::vector<std::vector<uint8_t>> pictures;
    for (const auto& kind : kinds)
    {
        SCOPED_TRACE(kind.object);
        const auto row = std::find_if(
            gamePieceLooks().begin(), gamePieceLooks().end(),
            [&](const GamePieceLook& p) { return p.object == std::string(kind.object); });
        ASSERT_NE(row, gamePieceLooks().end());
        EXPECT_STREQ(row->look.labels[0], kind.label);
        EXPECT_EQ(row->look.shape, kind.shape);
        const std::vector<uint8_t> picture = Paint(row->look, 0, kGamePieceSize, kGamePieceSize);
        EXPECT_NE(picture, plain);
        EXPECT_GE(Ink(picture), 10);
        pictures.push_back(picture);
    }
    // The box, the stone, the furniture and the flesh each apart.
    for (size_t i = 0; i < 4; ++i)
    {
        for (size_t j = i + 1; j < pictures.size(); ++j)
        {
            EXPECT_NE(pictures[i], pictures[j]) << kinds[i].object << " " << kinds[j].object;
        }
    }
}

// A night gate's marks, one for each night flower it wants, show the night flower's name.
TEST(GameLooks, TheGatesMarksReadAsNightFlowers)
{
    const GameLook* mark = findGameLook("spr_75");
    const GameLook* flower = findGameLook("spr_nightFlower_64x128");
    ASSERT_NE(mark, nullptr);
    ASSERT_NE(flower, nullptr);
    EXPECT_STREQ(mark->labels[0], flower->labels[0]);
    EXPECT_EQ(mark->colour, flower->colour);
    EXPECT_NE(Paint(*mark, 0, 64, 64), Paint(*mark, 1, 64, 64)) << "unlit, then lit";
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
