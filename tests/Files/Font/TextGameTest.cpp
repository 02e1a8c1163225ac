// Text through the runner's own start-up and frame loop: a wadgen game with a font whose glyphs
// are solid rectangles on a texture page, and an object whose event draws text with the
// built-ins; the pixels are read back from the frame.
#include "../Sprite/SpriteGame.h"
#include "Files/Code/StringRef.h"
#include "Files/Code/VariableNames.h"
#include "Files/Graphics/DrawState.h"
#include "Files/Graphics_API/WinMetro/VertexBatch.h"
#include "Files/Graphics_API/WinMetro/Viewport.h"
#include "Files/Instance/CInstance.h"
#include "Files/Instance/InstanceOf.h"
#include "Files/Object/CGameObject.h"
#include "Files/Room/RoomStart.h"
#include "Support/BuiltinCall.h"

#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <string>
#include <vector>

namespace text_game_test
{

using namespace runner;

namespace
{

constexpr int32_t kEventDrawType = 8;
constexpr int32_t kDrawGUI = 64;
constexpr uint32_t kRed = 0xFF0000FF;
constexpr uint32_t kGreen = 0xFF00FF00;

std::vector<uint32_t> g_pixels;
double g_width = -1;
int g_draws = 0;
NameIdSlot g_slots[1] = {{"kfl_writer_Step", 100000}};

using runner::test::Real;

using runner::test::StringValue;

// The call owns the string arguments it is given and frees them.
RValue Call(const char* name, std::vector<RValue> args, CInstance* self)
{
    std::string error;
    RValue result = runner::test::CallBuiltin(name, args, &error, self);
    EXPECT_EQ(error, "") << name;
    for (RValue& arg : args)
    {
        if (GetValueKind(&arg) == kKindString)
        {
            FreeValue(&arg);
        }
    }
    return result;
}

// A 32 x 8 page: 'A' a red 3 x 5 block at (2, 1), 'B' a green 2 x 5 block at (8, 1), 'C' a
// white 3 x 5 block at (13, 1); the digits, '.' and '-' are one white 1 x 5 column at (19, 1)
// with an advance of 2. Beside them, two 2 x 2 sprite frames: red at (25, 1), green at (29, 1).
// Every other texel is transparent; glyphs keep two clear texels around them, since their quads
// reach half a texel past their one-texel border.
spritegame::Game TextGame()
{
    spritegame::Game game;
    game.pageWidth = 32;
    game.pageHeight = 8;
    game.page.assign(32 * 8 * 4, 0);
    auto fill = [&](int x0, int y0, int w, int h, uint8_t r, uint8_t g, uint8_t b) {
        for (int y = y0; y < y0 + h; ++y)
        {
            for (int x = x0; x < x0 + w; ++x)
            {
                uint8_t* t = &game.page[(static_cast<size_t>(y) * 32 + x) * 4];
                t[0] = r;
                t[1] = g;
                t[2] = b;
                t[3] = 255;
            }
        }
    };
    fill(2, 1, 3, 5, 255, 0, 0);
    fill(8, 1, 2, 5, 0, 255, 0);
    fill(13, 1, 3, 5, 255, 255, 255);
    fill(19, 1, 1, 5, 255, 255, 255);
    fill(25, 1, 2, 2, 255, 0, 0);
    fill(29, 1, 2, 2, 0, 255, 0);
    game.items = {{0, 0, 32, 8, 0, 0, 32, 8, 32, 8, 0},
                  {25, 1, 2, 2, 0, 0, 2, 2, 2, 2, 0},
                  {29, 1, 2, 2, 0, 0, 2, 2, 2, 2, 0}};
    wadgen::SpriteData frames;
    frames.name = "spr_frames";
    frames.width = frames.height = 2;
    game.sprites = {frames};
    game.frames = {{1, 2}};
    wadgen::FontData font;
    font.name = "fnt_blocks";
    font.typeface = "Blocks";
    for (char c : std::string("-.0123456789"))
    {
        font.glyphs.push_back({static_cast<uint16_t>(c), 19, 1, 1, 5, 2, 0, {}});
    }
    font.glyphs.push_back({'A', 2, 1, 3, 5, 4, 0, {}});
    font.glyphs.push_back({'B', 8, 1, 2, 5, 3, 0, {{'A', -1}}});
    font.glyphs.push_back({'C', 13, 1, 3, 5, 4, 0, {}});
    game.fonts = {font};
    game.fontPages = {0};
    wadgen::ObjectType writer;
    writer.name = "obj_writer";
    writer.events = {{kEventStep, 0, 0}};
    game.objects = {writer};
    game.room.name = "room0";
    game.room.width = 32;
    game.room.height = 32;
    game.room.instances = {wadgen::RoomInstance{}};
    return game;
}

}  // namespace

TEST(TextGame, DrawTextPutsEachGlyphInItsColumnsWithKerning)
{
    g_pixels.clear();
    g_draws = 0;
    spritegame::Game game = TextGame();
    game.rows = {{"kfl_writer_Step", AsGameFunction(+[](VKObjectBase* self, VKObjectBase*) {
                      ++g_draws;
                      CInstance* me = InstanceOf(self);
                      Call("draw_set_font", {Real(0)}, me);
                      Call("draw_set_colour", {Real(0xFFFFFF)}, me);
                      // The pair {A, -1} on B pulls B one pixel towards A; B then A is not kerned.
                      Call("draw_text", {Real(10), Real(4), StringValue("AB")}, me);
                      Call("draw_text", {Real(10), Real(12), StringValue("BA")}, me);
                      g_width = Call("string_width", {StringValue("AB")}, me).real;
                      VertexBatch_Flush();
                      g_pixels = GR_D3D_ReadBackBufferRegion(8, 3, 10, 16);
                      g_pendingRoom = -100;
                  }),
                  &g_slots[0]}};
    std::string printed;
    EXPECT_EQ(spritegame::RunGame(game, &printed), 0) << printed;
    EXPECT_EQ(g_draws, 1);
    // The width ignores kerning: 4 + 3.
    EXPECT_EQ(g_width, 7);
    ASSERT_EQ(g_pixels.size(), 160u);
    auto at = [](int x, int y) { return g_pixels[static_cast<size_t>(y - 3) * 10 + (x - 8)]; };
    struct Row
    {
        int y;
        const char* columns;  // x = 8 .. 17: r red, g green, . neither
    };
    const Row rows[] = {
        {3, ".........."},  {4, "..rrrgg..."},  {8, "..rrrgg..."},  {9, ".........."},
        {11, ".........."}, {12, "..gg.rrr.."}, {16, "..gg.rrr.."}, {17, ".........."},
    };
    for (const Row& row : rows)
    {
        for (int i = 0; i < 10; ++i)
        {
            SCOPED_TRACE(testing::Message() << "x " << 8 + i << " y " << row.y);
            const uint32_t p = at(8 + i, row.y);
            const char want = row.columns[i];
            if (want == 'r')
            {
                EXPECT_EQ(p, kRed);
            }
            else if (want == 'g')
            {
                EXPECT_EQ(p, kGreen);
            }
            else
            {
                EXPECT_NE(p, kRed);
                EXPECT_NE(p, kGreen);
            }
        }
    }
}

namespace
{

constexpr uint32_t kBlue = 0xFFFF0000;
constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kGrey = 0xFF808080;

// The text of each case of the number table below, drawn one per row band from (30, 2).
const double kNumbers[] = {2.5, 12, 3.14159, 7.0, -0.5};

struct Info
{
    double chunkAscender = -1, chunkSize = -1, chunkSprite = -2, chunkBold = -1;
    std::string chunkName;
    double bChar = -1, bX = -1, bW = -1, bShift = -1;
    std::vector<double> bKerning;
    double spriteFontSprite = -2, spriteA = -1, spriteB = -1;
    bool spriteAHasX = true;
};
Info g_info;

// A property of a struct by name, through the slot the struct's writer used ("x" and "y" are
// also the names of built-in variables).
const RValue* Property(VKObjectBase* o, const char* name)
{
    const RValue* v = o != nullptr ? o->FindProperty(FindOrAddVariableId(name)) : nullptr;
    return v != nullptr && GetValueKind(v) != kKindUndefined ? v : nullptr;
}

double Member(VKObjectBase* o, const char* name)
{
    const RValue* v = Property(o, name);
    return v != nullptr && (GetValueKind(v) == kKindReal || GetValueKind(v) == kKindBool) ? v->real
                                                                                          : -999;
}

VKObjectBase* Struct(VKObjectBase* o, const char* name)
{
    const RValue* v = Property(o, name);
    return v != nullptr && GetValueKind(v) == kKindObject ? v->obj : nullptr;
}

void DrawEveryForm(VKObjectBase* self, VKObjectBase*)
{
    CInstance* me = InstanceOf(self);
    Call("draw_set_font", {Real(0)}, me);
    Call("draw_set_colour", {Real(0xFFFFFF)}, me);
    // Centred: "AB" is 7 wide and starts 3 pixels left of x.
    Call("draw_set_halign", {Real(1)}, me);
    Call("draw_text", {Real(20), Real(2), StringValue("AB")}, me);
    Call("draw_set_halign", {Real(0)}, me);
    // Three lines 15 apart, middle alignment: the block starts 22 pixels above y.
    Call("draw_set_valign", {Real(1)}, me);
    Call("draw_text_ext", {Real(50), Real(40), StringValue("A\nA\nA"), Real(15), Real(-1)}, me);
    Call("draw_set_valign", {Real(0)}, me);
    // Four corner colours: one green glyph; then red on the left merging into blue on the
    // right across "CC".
    Call("draw_text_colour",
         {Real(2), Real(10), StringValue("C"), Real(0x00FF00), Real(0x00FF00), Real(0x00FF00),
          Real(0x00FF00), Real(1)},
         me);
    Call("draw_text_colour",
         {Real(8), Real(10), StringValue("CC"), Real(0x0000FF), Real(0xFF0000), Real(0xFF0000),
          Real(0x0000FF), Real(1)},
         me);
    // A quarter turn: the line runs up the screen from (10, 40).
    Call("draw_text_transformed",
         {Real(10), Real(40), StringValue("AB"), Real(1), Real(1), Real(90)}, me);
    // Numbers as the runner writes them.
    for (size_t i = 0; i < std::size(kNumbers); ++i)
    {
        Call("draw_text", {Real(30), Real(2 + 8 * static_cast<double>(i)), Real(kNumbers[i])}, me);
    }
    // A sprite font: 'a' is frame 0, 'b' frame 1.
    RValue font = Call("font_add_sprite", {Real(0), Real('a'), Real(0), Real(0)}, me);
    Call("draw_set_font", {font}, me);
    Call("draw_text", {Real(2), Real(56), StringValue("aba")}, me);

    RValue chunk = Call("font_get_info", {Real(0)}, me);
    VKObjectBase* c = GetValueKind(&chunk) == kKindObject ? chunk.obj : nullptr;
    g_info.chunkAscender = Member(c, "ascender");
    g_info.chunkSize = Member(c, "size");
    g_info.chunkSprite = Member(c, "spriteIndex");
    g_info.chunkBold = Member(c, "bold");
    if (const RValue* name = Property(c, "name");
        name != nullptr && GetValueKind(name) == kKindString)
    {
        g_info.chunkName = name->str->text;
    }
    VKObjectBase* b = Struct(Struct(c, "glyphs"), "B");
    g_info.bChar = Member(b, "char");
    g_info.bX = Member(b, "x");
    g_info.bW = Member(b, "w");
    g_info.bShift = Member(b, "shift");
    if (const RValue* k = Property(b, "kerning"))
    {
        g_info.bKerning = runner::test::ArrayOf(*k);
    }
    FreeValue(&chunk);
    RValue sprite = Call("font_get_info", {font}, me);
    VKObjectBase* sf = GetValueKind(&sprite) == kKindObject ? sprite.obj : nullptr;
    g_info.spriteFontSprite = Member(sf, "spriteIndex");
    VKObjectBase* a = Struct(Struct(sf, "glyphs"), "a");
    g_info.spriteA = Member(a, "char");
    g_info.spriteAHasX = a == nullptr || Property(a, "x") != nullptr;
    g_info.spriteB = Member(Struct(Struct(sf, "glyphs"), "b"), "char");
    FreeValue(&sprite);

    VertexBatch_Flush();
    g_pixels = GR_D3D_ReadBackBufferRegion(0, 0, 64, 64);
    g_pendingRoom = -100;
}

}  // namespace

TEST(TextGame, EveryDrawingFormPutsItsGlyphsWhereAPlayerSeesThem)
{
    g_pixels.clear();
    g_info = Info{};
    spritegame::Game game = TextGame();
    game.room.width = game.room.height = 64;
    game.room.backgroundColour = 0x808080;
    game.objects[0].events = {{kEventDrawType, kDrawGUI, 0}};
    game.rows = {{"kfl_writer_Step", AsGameFunction(DrawEveryForm), &g_slots[0]}};
    std::string printed;
    EXPECT_EQ(spritegame::RunGame(game, &printed), 0) << printed;
    ASSERT_EQ(g_pixels.size(), 64u * 64u) << printed;
    auto at = [](int x, int y) { return g_pixels[static_cast<size_t>(y) * 64 + x]; };
    // Rectangles of one colour each.
    struct Block
    {
        const char* what;
        int x0, y0, x1, y1;  // inclusive
        uint32_t colour;
    };
    const Block blocks[] = {
        {"centred A", 17, 2, 19, 6, kRed},
        {"centred B", 20, 2, 21, 6, kGreen},
        {"left of the centred text", 16, 2, 16, 6, kGrey},
        {"middle line 1", 50, 18, 52, 22, kRed},
        {"middle line 2", 50, 33, 52, 37, kRed},
        {"middle line 3", 50, 48, 52, 52, kRed},
        {"above the middle block", 50, 17, 52, 17, kGrey},
        {"one-colour C", 2, 10, 4, 14, kGreen},
        {"turned A", 10, 37, 14, 39, kRed},
        {"turned B, kerned", 10, 35, 14, 36, kGreen},
        {"below the turned line", 10, 40, 14, 40, kGrey},
        {"sprite font a", 2, 56, 3, 57, kRed},
        {"sprite font b", 4, 56, 5, 57, kGreen},
        {"sprite font a again", 6, 56, 7, 57, kRed},
        {"after the sprite font", 8, 56, 9, 57, kGrey},
    };
    for (const Block& b : blocks)
    {
        for (int y = b.y0; y <= b.y1; ++y)
        {
            for (int x = b.x0; x <= b.x1; ++x)
            {
                SCOPED_TRACE(testing::Message() << b.what << " at " << x << "," << y);
                EXPECT_EQ(at(x, y), b.colour);
            }
        }
    }
    // The merged corners: the left glyph leans red, the right one blue.
    for (int y = 10; y <= 14; ++y)
    {
        SCOPED_TRACE(y);
        const uint32_t left = at(9, y);
        const uint32_t right = at(13, y);
        EXPECT_GT(left & 0xFF, (left >> 16) & 0xFF);
        EXPECT_GT((right >> 16) & 0xFF, right & 0xFF);
        EXPECT_EQ((left >> 8) & 0xFF, 0u);
        EXPECT_EQ(at(11, y), kGrey) << "the gap between the glyphs";
    }
    // Numbers: one white column per character, two pixels apart.
    const char* const texts[] = {"2.50", "12", "3.14", "7", "-0.50"};
    for (size_t i = 0; i < std::size(texts); ++i)
    {
        SCOPED_TRACE(texts[i]);
        const int y = 4 + 8 * static_cast<int>(i);
        const int n = static_cast<int>(std::strlen(texts[i]));
        for (int x = 30; x < 30 + 14; ++x)
        {
            const bool lit = x % 2 == 0 && (x - 30) / 2 < n;
            EXPECT_EQ(at(x, y), lit ? kWhite : kGrey) << x;
        }
    }
    // font_get_info of the chunk font and of the sprite font.
    EXPECT_EQ(g_info.chunkName, "Blocks") << "the typeface";
    EXPECT_EQ(g_info.chunkAscender, 0);
    EXPECT_EQ(g_info.chunkSize, 12);
    EXPECT_EQ(g_info.chunkSprite, -1);
    EXPECT_EQ(g_info.chunkBold, 0);
    EXPECT_EQ(g_info.bChar, 'B');
    EXPECT_EQ(g_info.bX, 8);
    EXPECT_EQ(g_info.bW, 2);
    EXPECT_EQ(g_info.bShift, 3);
    EXPECT_EQ(g_info.bKerning, (std::vector<double>{'A', -1}));
    EXPECT_EQ(g_info.spriteFontSprite, 0);
    EXPECT_EQ(g_info.spriteA, 0);
    EXPECT_EQ(g_info.spriteB, 1);
    EXPECT_FALSE(g_info.spriteAHasX) << "sprite-font glyphs hold only their frame";
}

namespace
{

NameIdSlot g_restartSlots[1] = {{"kfl_restarter_Step", 100000}};
std::vector<double> g_coloursSeen;

}  // namespace

// A new-format game draws in white until its code says otherwise, and a restart gives it white
// again, not the black of the runner's start: text and shapes that use the default colour stay
// visible after game_restart.
TEST(TextGame, ARestartedNewFormatGameDrawsInWhiteAgain)
{
    g_coloursSeen.clear();
    spritegame::Game game;
    wadgen::ObjectType restarter;
    restarter.name = "obj_restarter";
    restarter.events = {{kEventStep, 0, 0}};
    game.objects = {restarter};
    game.room.width = game.room.height = 8;
    game.room.instances = {wadgen::RoomInstance{}};
    game.rows = {{"kfl_restarter_Step", AsGameFunction(+[](VKObjectBase* self, VKObjectBase*) {
                      CInstance* instance = InstanceOf(self);
                      RValue colour = Call("draw_get_colour", {}, instance);
                      g_coloursSeen.push_back(colour.real);
                      RValue alpha = Call("draw_get_alpha", {}, instance);
                      g_coloursSeen.push_back(alpha.real);
                      if (g_coloursSeen.size() == 2)
                      {
                          // The game's code changes the colour, then restarts.
                          Call("draw_set_colour", {Real(0x0000FF)}, instance);
                          Call("game_restart", {}, instance);
                      }
                      else
                      {
                          g_pendingRoom = -100;
                      }
                  }),
                  &g_restartSlots[0]}};
    std::string printed;
    EXPECT_EQ(spritegame::RunGame(game, &printed), 0) << printed;
    EXPECT_EQ(g_coloursSeen, (std::vector<double>{0xFFFFFF, 1, 0xFFFFFF, 1})) << printed;
}

}  // namespace text_game_test
