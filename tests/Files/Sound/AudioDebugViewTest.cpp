// The audio debug views as the overlay draws them: the texts are read back from the glyph quads
// the vertex batch receives (each quad's texture cell names its character), so the tests see
// the words of each line in the colour they were drawn in.
#include "Files/Debug/DebugOverlay.h"
#include "Files/Graphics/BuiltinImages.h"
#include "Files/Graphics_API/WinMetro/VertexBatch.h"
#include "Files/Sound/Audio_Main.h"
#include "Files/Sound/Audio_Ogg.h"
#include "SoundTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <span>
#include <string>
#include <vector>

namespace audio_debug_view_test
{

using namespace runner;

namespace
{

struct Quad
{
    float x0, x1, y;
    uint32_t colour;
    char character;
};
std::vector<Quad> g_quads;
std::vector<Vertex16> g_rects;

char CharacterAt(float u, float v)
{
    static const std::map<std::pair<int, int>, char> cells = [] {
        std::map<std::pair<int, int>, char> m;
        for (int code = '!'; code < 127; ++code)
        {
            const auto g = *BuiltinImages_FontGlyph(code);
            m[{g.x, g.y}] = static_cast<char>(code);
        }
        return m;
    }();
    const auto it = cells.find(
        {static_cast<int>(std::lround(u * 256.0f)), static_cast<int>(std::lround(v * 128.0f))});
    return it != cells.end() ? it->second : '?';
}

void Observe(int type, uint32_t format, const CTexture*, std::span<const std::byte> bytes, int)
{
    if (format == kVertexFormat24 && type == 4)
    {
        const auto* v = reinterpret_cast<const Vertex24*>(bytes.data());
        for (size_t i = 0; i + 6 <= bytes.size() / sizeof(Vertex24); i += 6)
        {
            g_quads.push_back(
                {v[i].x, v[i + 1].x, v[i].y, v[i].colour, CharacterAt(v[i].u, v[i].v)});
        }
    }
    if (format == kVertexFormat16 && type == 5)
    {
        const auto* v = reinterpret_cast<const Vertex16*>(bytes.data());
        g_rects.push_back(v[1]);  // the top-left corner
    }
}

// The words drawn in a colour, in drawing order; a gap between glyphs starts a new word.
std::vector<std::string> Words(uint32_t colour)
{
    std::vector<std::string> words;
    const Quad* previous = nullptr;
    for (const Quad& q : g_quads)
    {
        if (q.colour != colour)
        {
            continue;
        }
        if (previous == nullptr || previous->y != q.y || previous->x1 != q.x0)
        {
            words.emplace_back();
        }
        words.back() += q.character;
        previous = &q;
    }
    return words;
}

class AudioDebugView : public soundtest::ContextTest
{
protected:
    void SetUp() override
    {
        ContextTest::SetUp();
        ASSERT_TRUE(BuiltinImages_Init(BuiltinImages_DefaultTable()).ok());
        VertexBatch_Flush();
        g_quads.clear();
        g_rects.clear();
        VertexBatch_SetObserver(&Observe);
    }
    void TearDown() override
    {
        VertexBatch_SetObserver(nullptr);
        ContextTest::TearDown();
    }
    static void Draw(void (*view)(const AudioDebugPen&))
    {
        view(DebugOverlay_AudioPen());
        VertexBatch_Flush();
    }
};

}  // namespace

TEST_F(AudioDebugView, NoSourcePlayedShowsOnlyTheTwoHeadings)
{
    NewSource();  // never played: no row
    Draw(&Audio_DrawDebug);
    EXPECT_EQ(Words(0xFFFFFFFF),
              (std::vector<std::string>{"Audio", "Debug!", "Active", "Sources"}));
    ASSERT_FALSE(g_quads.empty());
    EXPECT_EQ(g_quads.back().y, 100.0f + 15.0f) << "the second heading one line lower";
}

TEST_F(AudioDebugView, ASourceWithoutAnActiveVoiceShowsNoBufferAndItsQueue)
{
    static int16_t samples[400] = {};
    NewSource();  // 1: stays initial
    const ALuint playing = NewSource();
    const ALuint paused = NewSource();
    const ALuint buffer = NewBuffer(AL_FORMAT_MONO16, samples, sizeof samples, 22050);
    alSourceQueueBuffers(playing, 1, &buffer);
    alSourcePlay(playing);
    alSourcePlay(paused);
    alSourcePause(paused);
    Draw(&Audio_DrawDebug);

    // The playing source's row in white, the paused one's in 0xFF00FFFF; with no voice in the
    // voice table neither is bound: -1 and "none" for the buffer.
    EXPECT_EQ(Words(0xFFFFFFFF), (std::vector<std::string>{"Audio", "Debug!", "Active", "Sources",
                                                           std::to_string(playing), "-1", "0", "1",
                                                           "65536", "none", "00000000"}));
    EXPECT_EQ(Words(0xFF00FFFF), (std::vector<std::string>{std::to_string(paused), "-1", "0", "0",
                                                           "65536", "none", "00000000"}));
    // The queue: one 100-pixel box in the row's colour with the buffer's name 40 pixels in, in
    // blue with a black outline.
    EXPECT_EQ(Words(0xFFFF0000), (std::vector<std::string>{std::to_string(buffer)}));
    ASSERT_FALSE(g_rects.empty());
    const Vertex16& box = g_rects.front();
    EXPECT_EQ(box.colour, 0xFFFFFFFFu);
    EXPECT_EQ(box.y, 100.0f + 30.0f);
    const auto blue = std::find_if(g_quads.begin(), g_quads.end(),
                                   [](const Quad& q) { return q.colour == 0xFFFF0000; });
    ASSERT_NE(blue, g_quads.end());
    EXPECT_EQ(blue->x0, box.x + 40.0f);
    // Columns: name at 10, the buffer at 10 + w3 + 10 where w3 is the width of "MMM".
    const float w3 = static_cast<float>(DebugOverlay_TextWidth("MMM", -1));
    const auto minus = std::find_if(g_quads.begin(), g_quads.end(), [](const Quad& q) {
        return q.character == '-' && q.colour == 0xFFFFFFFF;
    });
    ASSERT_NE(minus, g_quads.end());
    EXPECT_EQ(minus->x0, 10.0f + w3 + 10.0f);
}

TEST_F(AudioDebugView, SyncViewOfAnIndexWithoutASetShowsOnlyTheCount)
{
    OggAudio().SetDebugSyncGroup(3);
    Draw(&Audio_DrawSyncDebug);
    EXPECT_EQ(Words(0xFFFFFFFF), (std::vector<std::string>{"Audio", "Sync", "Count", "0"}));
    g_quads.clear();
    OggAudio().SetDebugSyncGroup(-1);
    Draw(&Audio_DrawSyncDebug);
    EXPECT_TRUE(g_quads.empty()) << "group -1 draws nothing";
}

}  // namespace audio_debug_view_test
