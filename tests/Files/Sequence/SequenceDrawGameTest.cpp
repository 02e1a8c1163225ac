// Sequence elements drawn by the room draw through the runner's own start-up and frame loop:
// a graphic track placed by its element and a position track, and a clip mask whose subject
// shows only where its mask drew; the back buffer is read in the Draw GUI event of the first
// frame.
#include "../Sprite/SpriteGame.h"
#include "Files/Graphics_API/WinMetro/VertexBatch.h"
#include "Files/Graphics_API/WinMetro/Viewport.h"
#include "wadgen/ChunkSeqn.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace runner;
using wadgen::SeqField;

namespace
{

constexpr uint32_t kRed = 0xFF0000FF;
constexpr uint32_t kGrey = 0xFF808080;
constexpr int kWidth = 12;
constexpr int kHeight = 6;

std::vector<uint32_t> g_pixels;
NameIdSlot g_slots[1] = {{"kfl_seqdraw_DrawGUI", 100000}};

void ReadBackAndEnd(VKObjectBase*, VKObjectBase*)
{
    VertexBatch_Flush();
    g_pixels = GR_D3D_ReadBackBufferRegion(0, 0, kWidth, kHeight);
    g_pendingRoom = -100;
}

wadgen::SeqTrackData Graphic(int32_t sprite, float x, float y, const char* kind = "GraphicTrack")
{
    wadgen::SeqTrackData position;
    position.kind = "RealTrack";
    position.name = "position";
    position.builtin = 14;
    auto key = [](float v) {
        return std::vector<SeqField>{SeqField::Float(v), SeqField::Int(0), SeqField::Int(-1)};
    };
    position.keyframes = {{0, 30, false, false, {{0, key(x)}, {1, key(y)}}}};
    wadgen::SeqTrackData graphic;
    graphic.kind = kind;
    graphic.children = {position};
    graphic.keyframes = {{0, 30, false, false, {{0, {SeqField::Int(sprite)}}}}};
    return graphic;
}

// A game whose room shows one sequence element at (4, 1) on an assets layer; sprite 0 is a red
// 2 x 2 square, sprite 1 a white one.
std::vector<uint32_t> DrawFirstFrame(std::vector<wadgen::SeqTrackData> tracks)
{
    g_pixels.clear();
    spritegame::Game game;
    wadgen::ObjectType reader;
    reader.name = "obj_reader";
    reader.events = {{kEventDraw, 64, 0}};
    game.objects = {reader};
    game.rows = {{"kfl_seqdraw_DrawGUI", AsGameFunction(&ReadBackAndEnd), &g_slots[0]}};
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
    element.x = 4;
    element.y = 1;
    assets.sequences = {element};
    game.room.layers = {instances, assets};
    game.pageWidth = 4;
    game.pageHeight = 2;
    for (int y = 0; y < 2; ++y)
    {
        for (int x = 0; x < 4; ++x)
        {
            game.page.insert(game.page.end(),
                             x < 2 ? std::initializer_list<uint8_t>{255, 0, 0, 255}
                                   : std::initializer_list<uint8_t>{255, 255, 255, 255});
        }
    }
    game.items = {{0, 0, 2, 2, 0, 0, 2, 2, 2, 2, 0}, {2, 0, 2, 2, 0, 0, 2, 2, 2, 2, 0}};
    wadgen::SpriteData red;
    red.name = "spr_red";
    red.width = red.height = 2;
    wadgen::SpriteData white = red;
    white.name = "spr_white";
    game.sprites = {red, white};
    game.frames = {{0}, {1}};
    game.more = [tracks](wadgen::DataFile& f) {
        wadgen::SequenceData s;
        s.name = "seq_shown";
        s.length = 30;
        s.tracks = tracks;
        wadgen::addSequenceChunk(f, {s});
    };
    std::string printed;
    EXPECT_EQ(spritegame::RunGame(game, &printed), 0) << printed;
    return g_pixels;
}

std::vector<int> RedAt(const std::vector<uint32_t>& pixels)
{
    std::vector<int> at;
    for (size_t i = 0; i < pixels.size(); ++i)
    {
        if (pixels[i] == kRed)
        {
            at.push_back(static_cast<int>(i));
        }
        else
        {
            EXPECT_EQ(pixels[i], kGrey) << i;
        }
    }
    return at;
}

int At(int x, int y)
{
    return y * kWidth + x;
}

}  // namespace

TEST(SequenceDrawGame, AGraphicTrackDrawsItsSpriteWhereElementAndPositionPutIt)
{
    const std::vector<uint32_t> pixels = DrawFirstFrame({Graphic(0, 3, 2)});
    ASSERT_EQ(pixels.size(), size_t(kWidth * kHeight));
    EXPECT_EQ(RedAt(pixels), (std::vector<int>{At(7, 3), At(8, 3), At(7, 4), At(8, 4)}));
}

TEST(SequenceDrawGame, AClipMaskShowsItsSubjectOnlyWhereItsMaskDrew)
{
    // The mask: the white square at (4, 1) .. (5, 2); the subject: the red square one pixel
    // right of it, so only its left column lies inside the mask.
    wadgen::SeqTrackData mask;
    mask.kind = "ClipMask_Mask";
    mask.children = {Graphic(1, 0, 0)};
    wadgen::SeqTrackData subject;
    subject.kind = "ClipMask_Subject";
    subject.children = {Graphic(0, 1, 0)};
    wadgen::SeqTrackData clip;
    clip.kind = "ClipMaskTrack";
    clip.children = {subject, mask};
    const std::vector<uint32_t> pixels = DrawFirstFrame({clip});
    ASSERT_EQ(pixels.size(), size_t(kWidth * kHeight));
    EXPECT_EQ(RedAt(pixels), (std::vector<int>{At(5, 1), At(5, 2)}));
}
