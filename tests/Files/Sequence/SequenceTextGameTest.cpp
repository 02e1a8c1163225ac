// Text tracks drawn by the room draw through the runner's own start-up and frame loop: the
// key's text in its font at the element's place, and wrapped text that overflows its frame by
// more than two pixels clipped to the frame. The back buffer is read in the Draw GUI event of
// the first frame.
#include "../Sprite/SpriteGame.h"
#include "Files/Graphics_API/WinMetro/VertexBatch.h"
#include "Files/Graphics_API/WinMetro/Viewport.h"
#include "wadgen/ChunkSeqn.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace sequence_text_game_test
{

using namespace runner;
using wadgen::SeqField;

namespace
{

constexpr uint32_t kRed = 0xFF0000FF;
constexpr uint32_t kGrey = 0xFF808080;
constexpr int kWidth = 16;
constexpr int kHeight = 8;

std::vector<uint32_t> g_pixels;
NameIdSlot g_slots[1] = {{"kfl_seqtext_DrawGUI", 100000}};

void ReadBackAndEnd(VKObjectBase*, VKObjectBase*)
{
    VertexBatch_Flush();
    g_pixels = GR_D3D_ReadBackBufferRegion(0, 0, kWidth, kHeight);
    g_pendingRoom = -100;
}

// A room showing one sequence element at (2, 1) whose text track shows "AA" in a font whose
// 'A' is a red 3 x 5 block with an advance of 4; the frame is frameWidth wide and 20 high.
std::vector<uint32_t> DrawText(bool wrap, float frameWidth)
{
    g_pixels.clear();
    spritegame::Game game;
    // Two clear texels around the glyph: its quad reaches half a texel past it.
    game.pageWidth = 8;
    game.pageHeight = 9;
    game.page.assign(8 * 9 * 4, 0);
    for (int y = 2; y < 7; ++y)
    {
        for (int x = 2; x < 5; ++x)
        {
            uint8_t* t = &game.page[(static_cast<size_t>(y) * 8 + x) * 4];
            t[0] = 255;
            t[3] = 255;
        }
    }
    game.items = {{0, 0, 8, 9, 0, 0, 8, 9, 8, 9, 0}};
    wadgen::FontData font;
    font.name = "fnt_blocks";
    font.typeface = "Blocks";
    // Lines start at their top: the ascender fills the line.
    font.ascender = 5;
    font.glyphs.push_back({'A', 2, 2, 3, 5, 4, 0, {}});
    game.fonts = {font};
    game.fontPages = {0};
    wadgen::ObjectType reader;
    reader.name = "obj_reader";
    reader.events = {{kEventDraw, 64, 0}};
    game.objects = {reader};
    game.rows = {{"kfl_seqtext_DrawGUI", AsGameFunction(&ReadBackAndEnd), &g_slots[0]}};
    game.room.width = kWidth;
    game.room.height = kHeight;
    game.room.backgroundColour = 0x808080;
    wadgen::RoomInstance placed;
    placed.id = 100000;
    game.room.instances = {placed};
    wadgen::RoomLayer instances;
    instances.name = "Instances";
    instances.id = 1;
    instances.depth = -100;
    instances.instanceIds = {100000};
    wadgen::RoomLayer assets;
    assets.name = "Assets";
    assets.id = 2;
    assets.type = wadgen::kRoomLayerAssets;
    wadgen::RoomLayerAsset element;
    element.x = 2;
    element.y = 1;
    assets.sequences = {element};
    game.room.layers = {instances, assets};
    game.more = [wrap, frameWidth](wadgen::DataFile& f) {
        wadgen::SeqTrackData frame;
        frame.kind = "RealTrack";
        frame.name = "frameSize";
        frame.builtin = 20;
        auto value = [](float v) {
            return std::vector<SeqField>{SeqField::Float(v), SeqField::Int(0), SeqField::Int(-1)};
        };
        frame.keyframes = {{0, 30, false, false, {{0, value(frameWidth)}, {1, value(20)}}}};
        wadgen::SeqTrackData text;
        text.kind = "TextTrack";
        text.name = "caption";
        text.children = {frame};
        text.keyframes = {{0,
                           30,
                           false,
                           false,
                           {{0,
                             {SeqField::Text("AA"), SeqField::Int(wrap ? 1 : 0), SeqField::Int(0),
                              SeqField::Int(0)}}}}};
        wadgen::SequenceData s;
        s.name = "seq_caption";
        s.length = 30;
        s.tracks = {text};
        wadgen::addSequenceChunk(f, {s});
    };
    std::string printed;
    EXPECT_EQ(spritegame::RunGame(game, &printed), 0) << printed;
    return g_pixels;
}

}  // namespace

TEST(SequenceTextGame, TextIsClippedToItsFrameOnlyWhenWrappedTextOverflowsByMoreThanTwo)
{
    struct Case
    {
        bool wrap;
        float frameWidth;
        std::set<int> columns;  // red columns from the element's x
    };
    // "AA" lays out 8 wide: a frame of 6 leaves it 2 over (drawn whole); one of 4 clips it to
    // the frame plus one pixel; unwrapped text is never clipped.
    const Case cases[] = {
        {true, 6, {0, 1, 2, 4, 5, 6}},
        {true, 4, {0, 1, 2, 4}},
        {false, 4, {0, 1, 2, 4, 5, 6}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "wrap " << c.wrap << " frame " << c.frameWidth);
        const std::vector<uint32_t> pixels = DrawText(c.wrap, c.frameWidth);
        ASSERT_EQ(pixels.size(), size_t(kWidth * kHeight));
        for (int y = 0; y < kHeight; ++y)
        {
            for (int x = 0; x < kWidth; ++x)
            {
                const bool red = y >= 1 && y < 6 && c.columns.count(x - 2) != 0;
                EXPECT_EQ(pixels[static_cast<size_t>(y * kWidth + x)], red ? kRed : kGrey)
                    << x << "," << y;
            }
        }
    }
}

}  // namespace sequence_text_game_test
