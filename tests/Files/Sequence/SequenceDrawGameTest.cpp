// Sequence elements drawn by the room draw through the runner's own start-up and frame loop:
// a graphic track placed by its element and a position track, a clip mask whose subject
// shows only where its mask drew, clip masks nested inside a subject, and a clip mask whose
// keys move it; the back buffer is read in the Draw GUI event of the frames asked for.
#include "../Sprite/SpriteGame.h"
#include "Files/Graphics_API/WinMetro/VertexBatch.h"
#include "Files/Graphics_API/WinMetro/Viewport.h"
#include "wadgen/ChunkSeqn.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace sequence_draw_game_test
{

using namespace runner;
using wadgen::SeqField;

namespace
{

constexpr uint32_t kRed = 0xFF0000FF;
constexpr uint32_t kGrey = 0xFF808080;
constexpr int kWidth = 12;
constexpr int kHeight = 6;

constexpr uint32_t kWhite = 0xFFFFFFFF;

std::vector<std::vector<uint32_t>> g_pixels;
std::vector<int> g_readFrames;
int g_frame = 0;
NameIdSlot g_slots[1] = {{"kfl_seqdraw_DrawGUI", 100000}};

// Reads the back buffer in the frames asked for and ends the game after the last of them.
void ReadBackAndEnd(VKObjectBase*, VKObjectBase*)
{
    ++g_frame;
    if (std::find(g_readFrames.begin(), g_readFrames.end(), g_frame) == g_readFrames.end())
    {
        return;
    }
    VertexBatch_Flush();
    g_pixels.push_back(GR_D3D_ReadBackBufferRegion(0, 0, kWidth, kHeight));
    if (g_frame == g_readFrames.back())
    {
        g_pendingRoom = -100;
    }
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
// 2 x 2 square, sprite 1 a white one. The sequence's head moves one frame per game frame, so
// the head is n in frame n. Gives the pixels of each frame of `frames` (ascending).
std::vector<std::vector<uint32_t>> DrawFrames(std::vector<wadgen::SeqTrackData> tracks,
                                              std::vector<int> frames)
{
    g_pixels.clear();
    g_readFrames = std::move(frames);
    g_frame = 0;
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
        s.playbackSpeed = 1;
        s.playbackSpeedType = 1;
        s.length = 30;
        s.tracks = tracks;
        wadgen::addSequenceChunk(f, {s});
    };
    std::string printed;
    EXPECT_EQ(spritegame::RunGame(game, &printed), 0) << printed;
    EXPECT_EQ(g_pixels.size(), g_readFrames.size());
    return g_pixels;
}

std::vector<uint32_t> DrawFirstFrame(std::vector<wadgen::SeqTrackData> tracks)
{
    std::vector<std::vector<uint32_t>> pixels = DrawFrames(std::move(tracks), {1});
    return pixels.empty() ? std::vector<uint32_t>{} : pixels[0];
}

// The pixels of one colour; every other pixel must be the grey background or `also`.
std::vector<int> ColourAt(const std::vector<uint32_t>& pixels, uint32_t colour,
                          uint32_t also = kGrey)
{
    std::vector<int> at;
    for (size_t i = 0; i < pixels.size(); ++i)
    {
        if (pixels[i] == colour)
        {
            at.push_back(static_cast<int>(i));
        }
        else if (pixels[i] != also)
        {
            EXPECT_EQ(pixels[i], kGrey) << i;
        }
    }
    return at;
}

std::vector<int> RedAt(const std::vector<uint32_t>& pixels)
{
    return ColourAt(pixels, kRed);
}

wadgen::SeqTrackData Clip(wadgen::SeqTrackData maskContent,
                          std::vector<wadgen::SeqTrackData> subjectContent)
{
    wadgen::SeqTrackData mask;
    mask.kind = "ClipMask_Mask";
    mask.children = {std::move(maskContent)};
    wadgen::SeqTrackData subject;
    subject.kind = "ClipMask_Subject";
    subject.children = std::move(subjectContent);
    wadgen::SeqTrackData clip;
    clip.kind = "ClipMaskTrack";
    clip.children = {subject, mask};
    return clip;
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

TEST(SequenceDrawGame, NestedClipMasksShowEachSubjectOnlyWhereEveryEnclosingMaskDrew)
{
    // Element-relative places; the element is at (4, 1). The outer mask covers (4, 1) .. (5, 2).
    // Its subject: an inner clip whose mask covers (5, 2) .. (6, 3) and whose white subject
    // covers (4, 2) .. (5, 3), so only (5, 2) lies inside both masks and (5, 3) inside the
    // inner one alone; and two red squares, one drawn before the inner clip and one after it,
    // of which only (4, 1) and (5, 1) lie inside the outer mask. A red square after the outer
    // clip at (10, 4) .. (11, 5) shows whole once every clip has ended.
    const wadgen::SeqTrackData inner = Clip(Graphic(1, 1, 1), {Graphic(1, 0, 1)});
    const wadgen::SeqTrackData outer =
        Clip(Graphic(1, 0, 0), {Graphic(0, -1, -1), inner, Graphic(0, 1, -1)});
    const std::vector<uint32_t> pixels = DrawFirstFrame({outer, Graphic(0, 6, 3)});
    ASSERT_EQ(pixels.size(), size_t(kWidth * kHeight));
    EXPECT_EQ(ColourAt(pixels, kWhite, kRed), (std::vector<int>{At(5, 2)}));
    EXPECT_EQ(ColourAt(pixels, kRed, kWhite),
              (std::vector<int>{At(4, 1), At(5, 1), At(10, 4), At(11, 4), At(10, 5), At(11, 5)}));
}

TEST(SequenceDrawGame, AClipMaskFollowsItsKeysFromFrameToFrame)
{
    // The mask's position keys put it at x 0 for heads 0 .. 4 and at x 2 from head 5 on; the
    // red subject spans (4, 1) .. (7, 2) as two squares side by side, so the visible part
    // moves two pixels right between frame 1 and frame 7.
    wadgen::SeqTrackData mask = Graphic(1, 0, 0);
    auto key = [](float v) {
        return std::vector<SeqField>{SeqField::Float(v), SeqField::Int(0), SeqField::Int(-1)};
    };
    mask.children[0].keyframes = {{0, 5, false, false, {{0, key(0)}, {1, key(0)}}},
                                  {5, 25, false, false, {{0, key(2)}, {1, key(0)}}}};
    const std::vector<std::vector<uint32_t>> frames =
        DrawFrames({Clip(mask, {Graphic(0, 0, 0), Graphic(0, 2, 0)})}, {1, 7});
    ASSERT_EQ(frames.size(), size_t(2));
    EXPECT_EQ(RedAt(frames[0]), (std::vector<int>{At(4, 1), At(5, 1), At(4, 2), At(5, 2)}));
    EXPECT_EQ(RedAt(frames[1]), (std::vector<int>{At(6, 1), At(7, 1), At(6, 2), At(7, 2)}));
}

}  // namespace sequence_draw_game_test
