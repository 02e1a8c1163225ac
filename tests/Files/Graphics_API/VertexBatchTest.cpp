// The shared vertex batch: which requests merge into one draw and which flush, the ring of
// dynamic buffers, and pixel-exact draws through the built-in shaders with fog and alpha test.
#include "GraphicsTestSupport.h"
#include "Support/FreshProcess.h"

#include <bit>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace vertex_batch_test
{

using namespace gfxtest;

namespace
{

// Asks the batch for room and fills it with opaque black vertices far left of the view, so that
// nothing shows but every run reaches the device.
void request(int type, CTexture* texture, uint32_t format, int count)
{
    auto* p = static_cast<std::byte*>(VertexBatch_Alloc(type, texture, format, count));
    std::memset(p, 0, static_cast<size_t>(count) * format);
    const size_t position = format == kVertexFormat24 ? offsetof(Vertex24, x) : 0;
    const size_t colour = format == kVertexFormat16   ? offsetof(Vertex16, colour)
                          : format == kVertexFormat24 ? offsetof(Vertex24, colour)
                                                      : offsetof(Vertex36, colour);
    constexpr float kFarLeft = -10000;
    constexpr uint32_t kOpaqueBlack = 0xFF000000;
    for (int i = 0; i < count; ++i, p += format)
    {
        std::memcpy(p + position, &kFarLeft, sizeof kFarLeft);
        std::memcpy(p + colour, &kOpaqueBlack, sizeof kOpaqueBlack);
    }
}

}  // namespace

// The staging memory grows and is never shrunk while the process lives: the cases that overflow
// its first 64 KiB run in a process of their own.
TEST_F(GraphicsTest, BatchMergesOnlyEqualRunsAndDrawsFansAsLists)
{
    EXPECT_IN_FRESH_PROCESS({
        const uint32_t white = kWhite;
        CTexture* a =
            GR_Texture_GetCTexture(GR_Texture_CreateFromPixels(1, 1, std::span(&white, 1)));
        CTexture* b =
            GR_Texture_GetCTexture(GR_Texture_CreateFromPixels(1, 1, std::span(&white, 1)));
        ASSERT_NE(a, nullptr);
        ASSERT_NE(b, nullptr);
        struct Step
        {
            int type;
            CTexture* texture;
            uint32_t format;
            int count;
            std::vector<int> masks;  // colour write masks set, in order, before the request
        };
        struct Case
        {
            const char* name;
            std::vector<Step> steps;
            int draws;
            int vertices;
        };
        const Case cases[] = {
            {"same list, texture and format", {{4, a, 24, 6, {}}, {4, a, 24, 6, {}}}, 1, 12},
            {"line lists", {{2, nullptr, 16, 2, {}}, {2, nullptr, 16, 4, {}}}, 1, 6},
            {"strips never merge", {{5, a, 24, 4, {}}, {5, a, 24, 4, {}}}, 2, 8},
            {"line strips never merge", {{3, nullptr, 16, 3, {}}, {3, nullptr, 16, 3, {}}}, 2, 6},
            {"fan of 5 is 9 list vertices", {{6, a, 24, 5, {}}}, 1, 9},
            {"fans never merge", {{6, a, 24, 4, {}}, {6, a, 24, 4, {}}}, 2, 12},
            {"other texture", {{4, a, 24, 6, {}}, {4, b, 24, 6, {}}}, 2, 12},
            {"other format", {{4, nullptr, 16, 3, {}}, {4, nullptr, 36, 3, {}}}, 2, 6},
            {"other type", {{4, nullptr, 16, 3, {}}, {2, nullptr, 16, 2, {}}}, 2, 5},
            {"state change between", {{4, a, 24, 3, {}}, {4, a, 24, 3, {7}}}, 2, 6},
            {"state changed and set back", {{4, a, 24, 3, {}}, {4, a, 24, 3, {7, 15}}}, 1, 6},
            // 2000 x 36 bytes overflow the staging memory of 64 KiB: two draws, and it grows...
            {"overflow", {{4, nullptr, 36, 1000, {}}, {4, nullptr, 36, 1000, {}}}, 2, 2000},
            // ...so that the same run fits next time.
            {"after growing", {{4, nullptr, 36, 1000, {}}, {4, nullptr, 36, 1000, {}}}, 1, 2000},
        };
        // Staging memory large enough for every case, so that no request overflows it.
        request(4, nullptr, kVertexFormat36, 1024);
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.name);
            VertexBatch_Flush();
            VertexBatch_EndFrame();
            for (const Step& s : c.steps)
            {
                for (int mask : s.masks)
                {
                    GetRenderStateCache().SetRenderState(24, mask);
                }
                request(s.type, s.texture, s.format, s.count);
            }
            GetRenderStateCache().SetRenderState(24, 15);
            VertexBatch_Flush();
            const VertexBatchStats stats = VertexBatch_GetStats();
            EXPECT_EQ(stats.draws, c.draws);
            EXPECT_EQ(stats.verticesDrawn, c.vertices);
            EXPECT_EQ(stats.allocations, static_cast<int>(c.steps.size()));
        }
    });
}

TEST_F(GraphicsTest, PendingVerticesDrawWithTheStateOfTheirRequest)
{
    // Red under colour writes on; the green request after writes were switched off must not
    // take the red vertices with it into the new state, nor show itself.
    rect16(0, 0, 8, 16, kRed);
    GetRenderStateCache().SetRenderState(24, 0);
    rect16(8, 0, 16, 16, kGreen);
    VertexBatch_Flush();
    GetRenderStateCache().SetRenderState(24, 15);
    expectRect(frame(), 0, 0, 8, 16, kRed, kBlack);
}

TEST_F(GraphicsTest, UnallocGivesBackTheTailOfTheLastRequest)
{
    VertexBatch_EndFrame();
    rect16(0, 0, 16, 16, kRed);
    VertexBatch_Unalloc(3);  // the second triangle
    VertexBatch_Flush();
    EXPECT_EQ(VertexBatch_GetStats().verticesDrawn, 3);
    const auto px = frame();
    EXPECT_EQ(at(px, 0, 0), kRed);
    EXPECT_EQ(at(px, 15, 15), kBlack);
}

TEST_F(GraphicsTest, UnknownCustomFormatUsesStrideOne)
{
    const uint32_t format = kCustomVertexFormatBit | 5;
    auto* first = static_cast<std::byte*>(VertexBatch_Alloc(4, nullptr, format, 3));
    auto* second = static_cast<std::byte*>(VertexBatch_Alloc(4, nullptr, format, 3));
    EXPECT_EQ(second - first, 3);
    VertexBatch_Flush();
    // Nothing reached the target: the format has no input layout.
    expectRect(frame(), 0, 0, 0, 0, kBlack, kBlack);
}

TEST_F(GraphicsTest, RingBuffersAreReusedOnlyInALaterFrame)
{
    // 16384 vertices of 36 bytes fill one buffer of the smallest size exactly.
    auto fill = [] {
        request(1, nullptr, kVertexFormat36, kVertexBatchMaxVerts);
        VertexBatch_Flush();
    };
    VertexBatch_EndFrame();
    const int before = VertexBatch_GetStats().ringBuffers;
    fill();
    fill();
    const int used = VertexBatch_GetStats().ringBuffers;
    EXPECT_GE(used, before + 1);
    EXPECT_GE(used, 2);
    VertexBatch_EndFrame();
    fill();
    fill();
    EXPECT_EQ(VertexBatch_GetStats().ringBuffers, used);
    // A run larger than any buffer gets one of its own size.
    request(1, nullptr, kVertexFormat36, 20000);
    VertexBatch_Flush();
    EXPECT_EQ(VertexBatch_GetStats().ringBuffers, used + 1);
    EXPECT_EQ(VertexBatch_GetStats().verticesDrawn, 2 * kVertexBatchMaxVerts + 20000);
}

TEST_F(GraphicsTest, FlatAndTexturedQuadsGiveExactPixels)
{
    // Flat, format 16, in the top-left quarter.
    rect16(0, 0, 8, 8, 0xFF336699);
    // Textured, format 24: a 4x4 texture on a 4x4 pixel square at (8, 8).
    std::vector<uint32_t> texels(16);
    for (uint32_t i = 0; i < 16; ++i)
    {
        texels[i] = 0xFF000000 | (i * 16) | (255 - i * 16) << 8 | (i * 5) << 16;
    }
    CTexture* t = GR_Texture_GetCTexture(GR_Texture_CreateFromPixels(4, 4, texels));
    ASSERT_NE(t, nullptr);
    rect24(t, 8, 8, 12, 12, kWhite);
    // Format 36, unlit, with the white texture of start-up: the vertex colour alone.
    auto* v =
        static_cast<Vertex36*>(VertexBatch_Alloc(5, GR_Texture_GetCTexture(0), kVertexFormat36, 4));
    const uint32_t c = 0xFF00C0FF;
    v[0] = {12, 12, 0, 0, 0, -1, c, 0, 0};
    v[1] = {16, 12, 0, 0, 0, -1, c, 1, 0};
    v[2] = {12, 16, 0, 0, 0, -1, c, 0, 1};
    v[3] = {16, 16, 0, 0, 0, -1, c, 1, 1};
    VertexBatch_Flush();

    const auto px = frame();
    for (int y = 0; y < 16; ++y)
    {
        for (int x = 0; x < 16; ++x)
        {
            uint32_t expected = kBlack;
            if (x < 8 && y < 8)
            {
                expected = 0xFF336699;
            }
            else if (x >= 8 && x < 12 && y >= 8 && y < 12)
            {
                expected = texels[static_cast<size_t>(y - 8) * 4 + (x - 8)];
            }
            else if (x >= 12 && y >= 12)
            {
                expected = c;
            }
            ASSERT_EQ(at(px, x, y), expected) << x << "," << y;
        }
    }
}

// One run of one texture holds quads in opaque white, in a tint and at half alpha: the run's
// draw keeps each quad's own colour, wherever in the run the coloured vertices stand, and a run
// all in white gives the texels as they are.
TEST_F(GraphicsTest, ARunKeepsTheColourOfEachOfItsQuads)
{
    const uint32_t texels[4] = {0xFF4080C0, 0xFFFFFFFF, 0xFF102030, 0xFF808080};
    CTexture* t = GR_Texture_GetCTexture(GR_Texture_CreateFromPixels(2, 2, texels));
    ASSERT_NE(t, nullptr);
    constexpr uint32_t kGreenOnly = 0xFF00FF00;
    constexpr uint32_t kHalfWhite = 0x80FFFFFF;
    // The staging memory starts small and grows when a run outgrows it: made large enough first,
    // so that each case's three quads make one run.
    request(4, t, kVertexFormat24, 18);
    VertexBatch_Flush();
    struct Case
    {
        const char* name;
        uint32_t colours[3];  // of the quads at x 0, 4 and 8, in the order they are drawn
    };
    for (const Case& c :
         {Case{"white", {kWhite, kWhite, kWhite}}, Case{"tint last", {kWhite, kWhite, kGreenOnly}},
          Case{"tint first", {kGreenOnly, kWhite, kWhite}},
          Case{"half alpha between", {kWhite, kHalfWhite, kWhite}}})
    {
        SCOPED_TRACE(c.name);
        rect16(0, 0, 16, 16, kBlack);
        VertexBatch_Flush();
        const int drawsBefore = VertexBatch_GetStats().draws;
        for (int q = 0; q < 3; ++q)
        {
            rect24(t, static_cast<float>(q * 4), 0, static_cast<float>(q * 4 + 2), 2, c.colours[q]);
        }
        VertexBatch_Flush();
        EXPECT_EQ(VertexBatch_GetStats().draws, drawsBefore + 1);
        const auto px = frame();
        for (int q = 0; q < 3; ++q)
        {
            for (int i = 0; i < 4; ++i)
            {
                const uint32_t texel = texels[i];
                uint32_t expected = texel;
                if (c.colours[q] == kGreenOnly)
                {
                    expected = texel & 0xFF00FF00;
                }
                else if (c.colours[q] == kHalfWhite)
                {
                    // Half of the texel over black, within a step of rounding per channel.
                    const uint32_t got = at(px, q * 4 + i % 2, i / 2);
                    for (int shift : {0, 8, 16})
                    {
                        const int want = static_cast<int>((texel >> shift) & 0xFF) * 128 / 255;
                        EXPECT_NEAR(static_cast<int>((got >> shift) & 0xFF), want, 1)
                            << q << "," << i;
                    }
                    continue;
                }
                EXPECT_EQ(at(px, q * 4 + i % 2, i / 2), expected) << std::hex << q << "," << i;
            }
        }
    }
}

// A run in opaque white over a red target: texels of alpha 255 cover it, a transparent texel
// leaves it red, also when it was written into a texture that was opaque before, and so does a
// draw of an opaque texture at half alpha.
TEST_F(GraphicsTest, TransparentTexelsAndAlphaStillBlendOverTheTarget)
{
    constexpr uint32_t kRed = 0xFF0000FF;
    constexpr uint32_t kClear = 0x00FFFFFF;
    const uint32_t opaque[4] = {0xFF4080C0, 0xFFFFFFFF, 0xFF102030, 0xFF808080};
    const uint32_t holed[4] = {0xFF4080C0, kClear, 0xFF102030, 0xFF808080};
    CTexture* solid = GR_Texture_GetCTexture(GR_Texture_CreateFromPixels(2, 2, opaque));
    CTexture* withHole = GR_Texture_GetCTexture(GR_Texture_CreateFromPixels(2, 2, holed));
    CTexture* holedLater = GR_Texture_GetCTexture(GR_Texture_CreateFromPixels(2, 2, opaque));
    ASSERT_TRUE(solid != nullptr && withHole != nullptr && holedLater != nullptr);
    // Drawn once while opaque, then a transparent texel is written into it.
    rect24(holedLater, 0, 0, 2, 2, kWhite);
    VertexBatch_Flush();
    GR_D3D_WriteTextureRegion(std::span<const uint32_t>(&kClear, 1), holedLater, 1, 0, 1, 1);
    struct Case
    {
        const char* name;
        CTexture* texture;
        uint32_t colour;
        uint32_t second;  // the pixel of texel 1
    };
    for (const Case& c : {Case{"opaque", solid, kWhite, 0xFFFFFFFF},
                          Case{"transparent texel", withHole, kWhite, kRed},
                          Case{"written transparent", holedLater, kWhite, kRed},
                          Case{"half alpha", solid, 0x80FFFFFF, 0}})
    {
        SCOPED_TRACE(c.name);
        rect16(0, 0, 16, 16, kRed);
        rect24(c.texture, 0, 0, 2, 2, c.colour);
        VertexBatch_Flush();
        const auto px = frame();
        if (c.colour == kWhite)
        {
            EXPECT_EQ(at(px, 0, 0), opaque[0]) << std::hex << at(px, 0, 0);
            EXPECT_EQ(at(px, 1, 0), c.second) << std::hex << at(px, 1, 0);
        }
        else
        {
            // Half of white over red: red stays full, green and blue are about half.
            const uint32_t p = at(px, 1, 0);
            EXPECT_EQ(p & 0xFF, 0xFFu) << std::hex << p;
            EXPECT_NEAR(static_cast<int>((p >> 8) & 0xFF), 128, 1) << std::hex << p;
        }
    }
}

// Quads of one opaque texture in opaque white drawn over each other in one run: the quads that
// later ones cover wholly never reach the device, and the picture is the one of drawing every
// quad on its own. A tint, half alpha, a transparent texel, a blend that adds or a depth test
// keep every quad.
TEST_F(GraphicsTest, QuadsHiddenInAnOpaqueRunAreLeftOut)
{
    const uint32_t opaque[4] = {0xFF4080C0, 0xFFFFFFFF, 0xFF102030, 0xFF808080};
    const uint32_t holed[4] = {0xFF4080C0, 0x00FFFFFF, 0xFF102030, 0xFF808080};
    CTexture* solid = GR_Texture_GetCTexture(GR_Texture_CreateFromPixels(2, 2, opaque));
    CTexture* withHole = GR_Texture_GetCTexture(GR_Texture_CreateFromPixels(2, 2, holed));
    ASSERT_TRUE(solid != nullptr && withHole != nullptr);
    // The first quad lies under the third; the second and fourth stay in sight.
    constexpr float kQuads[4][4] = {{0, 0, 4, 4}, {2, 2, 6, 6}, {0, 0, 4, 4}, {8, 0, 12, 4}};
    // Over a red target, with the render state set for the quads alone.
    auto drawQuads = [&](CTexture* texture, uint32_t colour, int state, int value, bool each) {
        rect16(0, 0, 16, 16, kRed);
        VertexBatch_Flush();
        if (state >= 0)
        {
            GetRenderStateCache().SetRenderState(state, value);
        }
        const int drawsBefore = VertexBatch_GetStats().draws;
        const int verticesBefore = VertexBatch_GetStats().verticesDrawn;
        for (const auto& q : kQuads)
        {
            rect24(texture, q[0], q[1], q[2], q[3], colour);
            if (each)
            {
                VertexBatch_Flush();
            }
        }
        VertexBatch_Flush();
        EXPECT_EQ(VertexBatch_GetStats().draws - drawsBefore, each ? 4 : 1);
        if (state >= 0)
        {
            GetRenderStateCache().SetRenderState(state,
                                                 kRenderStateDefaults[static_cast<size_t>(state)]);
        }
        return VertexBatch_GetStats().verticesDrawn - verticesBefore;
    };
    struct Case
    {
        const char* name;
        CTexture* texture;
        uint32_t colour;
        int state;  // a render state set for the case, or -1
        int value;
        int vertices;  // sent to the device for the run
    };
    for (const Case& c :
         {Case{"opaque", solid, kWhite, -1, 0, 18}, Case{"tinted", solid, 0xFF00FF00, -1, 0, 24},
          Case{"half alpha", solid, 0x80FFFFFF, -1, 0, 24},
          Case{"transparent texel", withHole, kWhite, -1, 0, 24},
          Case{"adding blend", solid, kWhite, kRsDestBlend, 2, 24},
          Case{"depth test", solid, kWhite, kRsZTestEnable, 1, 24}})
    {
        SCOPED_TRACE(c.name);
        drawQuads(c.texture, c.colour, c.state, c.value, true);
        const auto oneByOne = frame();
        EXPECT_EQ(drawQuads(c.texture, c.colour, c.state, c.value, false), c.vertices);
        EXPECT_EQ(frame(), oneByOne);
    }
}

// What a run draws at alpha 0 under a blend that adds nothing of such a source leaves every
// channel of the target as it was: those triangles never reach the device, and the picture, alpha
// included, is the one the device gives when it draws them (with depth writes on, which keep
// them). A triangle with one vertex above alpha 0, a blend that takes from the source's colour
// and blending off keep theirs.
TEST_F(GraphicsTest, WhatARunDrawsAtAlphaZeroWhereNoPixelChangesIsLeftOut)
{
    constexpr uint32_t kClearWhite = 0x00FFFFFF;
    const uint32_t texels[4] = {0xFF4080C0, 0xFFFFFFFF, 0x80102030, 0x00808080};
    CTexture* t = GR_Texture_GetCTexture(GR_Texture_CreateFromPixels(2, 2, texels));
    ASSERT_NE(t, nullptr);
    auto fan = [](uint32_t colour) {
        auto* v = static_cast<Vertex16*>(VertexBatch_Alloc(6, nullptr, kVertexFormat16, 5));
        v[0] = {8, 8, 0, colour};
        v[1] = {0, 0, 0, colour};
        v[2] = {16, 0, 0, colour};
        v[3] = {16, 16, 0, colour};
        v[4] = {0, 16, 0, colour};
    };
    auto lines = [](uint32_t colour) {
        auto* v = static_cast<Vertex16*>(VertexBatch_Alloc(2, nullptr, kVertexFormat16, 4));
        v[0] = {0, 3.5f, 0, colour};
        v[1] = {16, 3.5f, 0, colour};
        v[2] = {3.5f, 0, 0, colour};
        v[3] = {3.5f, 16, 0, colour};
    };
    struct Case
    {
        const char* name;
        std::function<void()> draw;
        std::vector<std::pair<int, int>> states;  // render states set for the run
        int sent;                                 // vertices the device gets
        bool keeps;                               // whether the picture stays as it was
    };
    const Case cases[] = {
        {"flat quads",
         [] {
             rect16(2, 2, 10, 10, kClearWhite);
             rect16(6, 6, 14, 14, 0x00000000);
         },
         {},
         0,
         true},
        {"textured quad", [&] { rect24(t, 0, 0, 16, 16, kClearWhite); }, {}, 0, true},
        {"adding blend",
         [&] { rect24(t, 0, 0, 16, 16, kClearWhite); },
         {{kRsDestBlend, 2}},
         0,
         true},
        {"fan", [&] { fan(kClearWhite); }, {}, 0, true},
        {"lines", [&] { lines(kClearWhite); }, {}, 0, true},
        {"depth test without writes",
         [] { rect16(0, 0, 16, 16, kClearWhite); },
         {{kRsZTestEnable, 1}, {kRsZFunc, 8}, {kRsZWriteEnable, 0}},
         0,
         true},
        {"between visible quads",
         [] {
             rect16(0, 0, 8, 8, kRed);
             rect16(2, 2, 14, 14, kClearWhite);
             rect16(8, 8, 16, 16, 0x80FF0000);
         },
         {},
         12,
         false},
        {"one vertex above alpha 0",
         [] {
             auto* v = static_cast<Vertex16*>(VertexBatch_Alloc(4, nullptr, kVertexFormat16, 3));
             v[0] = {0, 0, 0, kClearWhite};
             v[1] = {16, 0, 0, kClearWhite};
             v[2] = {0, 16, 0, 0x01FFFFFF};
         },
         {},
         3,
         false},
        {"lines with one above alpha 0",
         [&] {
             lines(kClearWhite);
             lines(0x40FFFFFF);
         },
         {},
         8,
         false},
        {"subtracting blend",
         [] { rect16(0, 0, 16, 16, kClearWhite); },
         {{kRsSrcBlend, 1}, {kRsDestBlend, 4}},
         6,
         false},
        {"blending off",
         [] { rect16(0, 0, 16, 16, kClearWhite); },
         {{kRsBlendEnable, 0}},
         6,
         false},
    };
    // Two rectangles of their own alpha below, laid with blending off.
    auto picture = [&] {
        GetRenderStateCache().SetRenderState(kRsBlendEnable, 0);
        rect16(0, 0, 16, 16, 0x80336699);
        rect16(4, 4, 12, 12, 0xC0C08040);
        VertexBatch_Flush();
        GetRenderStateCache().SetRenderState(kRsBlendEnable, 1);
        VertexBatch_Flush();
    };
    // Draws the case's run over the picture, also with depth writes on; returns the vertices sent.
    auto run = [&](const Case& c, bool depthWrites) {
        picture();
        auto states = c.states;
        if (depthWrites)
        {
            states.insert(states.end(), {{kRsZTestEnable, 1}, {kRsZFunc, 8}, {kRsZWriteEnable, 1}});
        }
        for (const auto& [state, value] : states)
        {
            GetRenderStateCache().SetRenderState(state, value);
        }
        const int before = VertexBatch_GetStats().verticesDrawn;
        c.draw();
        VertexBatch_Flush();
        const int sent = VertexBatch_GetStats().verticesDrawn - before;
        for (const auto& [state, value] : states)
        {
            GetRenderStateCache().SetRenderState(state,
                                                 kRenderStateDefaults[static_cast<size_t>(state)]);
        }
        VertexBatch_Flush();
        return sent;
    };
    // The texture reaches the device at its first draw.
    rect24(t, 0, 0, 16, 16, kWhite);
    VertexBatch_Flush();
    picture();
    const auto under = frame();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(run(c, false), c.sent);
        const auto cut = frame();
        EXPECT_GT(run(c, true), 0);
        const auto drawn = frame();
        EXPECT_EQ(cut, drawn);
        EXPECT_EQ(cut == under, c.keeps);
    }
}

// A run of a texture with a translucent border (soft-edged sprites): a quad that the opaque
// middles of later quads cover never reaches the device, and the picture is the one of drawing
// every quad on its own; a quad only under their borders stays.
TEST_F(GraphicsTest, QuadsUnderTheOpaqueMiddleOfLaterQuadsAreLeftOut)
{
    // 8 x 8 texels, the outer ring at half alpha; linear filtering (the default) reads the ring
    // up to a texel inside it.
    std::vector<uint32_t> texels(64);
    for (int y = 0; y < 8; ++y)
    {
        for (int x = 0; x < 8; ++x)
        {
            const bool ring = x == 0 || y == 0 || x == 7 || y == 7;
            texels[static_cast<size_t>(y) * 8 + x] =
                (ring ? 0x80000000u : 0xFF000000u) | static_cast<uint32_t>(x * 30 << 8 | y * 30);
        }
    }
    CTexture* soft = GR_Texture_GetCTexture(GR_Texture_CreateFromPixels(8, 8, texels));
    ASSERT_NE(soft, nullptr);
    // The first quad (the texture at half size) lies under the second's middle, pixels 2 to 5;
    // the third lies partly under the border of the last and stays.
    constexpr float kQuads[3][4] = {{2, 2, 6, 6}, {0, 0, 8, 8}, {1, 9, 7, 15}};
    constexpr float kLast[4] = {0, 8, 8, 16};
    auto drawQuads = [&](bool each) {
        rect16(0, 0, 16, 16, kRed);
        VertexBatch_Flush();
        const int verticesBefore = VertexBatch_GetStats().verticesDrawn;
        for (const auto& q : kQuads)
        {
            rect24(soft, q[0], q[1], q[2], q[3], kWhite);
            if (each)
            {
                VertexBatch_Flush();
            }
        }
        rect24(soft, kLast[0], kLast[1], kLast[2], kLast[3], kWhite);
        VertexBatch_Flush();
        return VertexBatch_GetStats().verticesDrawn - verticesBefore;
    };
    EXPECT_EQ(drawQuads(true), 24);
    const auto oneByOne = frame();
    EXPECT_EQ(drawQuads(false), 18);
    EXPECT_EQ(frame(), oneByOne);
    // The border blends over the target; the middle shows the texel alone.
    EXPECT_NE(at(oneByOne, 0, 0), texels[0]);
    EXPECT_EQ(at(oneByOne, 3, 3) >> 24, 0xFFu);
}

// A run that outgrows the staging memory is drawn in parts, but an opaque one grows the memory
// and stays one draw, so that its hidden quads are found over all of it.
TEST_F(GraphicsTest, AnOpaqueRunOutgrowingTheStagingMemoryStaysOneDraw)
{
    EXPECT_IN_FRESH_PROCESS({
        const uint32_t opaque[4] = {0xFF4080C0, 0xFFFFFFFF, 0xFF102030, 0xFF808080};
        CTexture* t = GR_Texture_GetCTexture(GR_Texture_CreateFromPixels(2, 2, opaque));
        ASSERT_NE(t, nullptr);
        rect24(t, 0, 0, 2, 2, kWhite);
        VertexBatch_Flush();
        struct Case
        {
            const char* name;
            uint32_t colour;
            int quads;  // more than the staging memory held before the case
            bool oneDraw;
        };
        // 1000 quads of 144 bytes overflow the first 64 KiB; the memory then grows in steps to
        // hold them, and 4000 overflow it again.
        for (const Case& c :
             {Case{"tinted", 0xFF00FF00, 1000, false}, Case{"opaque", kWhite, 4000, true}})
        {
            SCOPED_TRACE(c.name);
            VertexBatch_EndFrame();
            for (int q = 0; q < c.quads; ++q)
            {
                const float x = static_cast<float>(q % 13);
                rect24(t, x, 0, x + 3, 3, c.colour);
            }
            VertexBatch_Flush();
            EXPECT_EQ(VertexBatch_GetStats().draws == 1, c.oneDraw) << VertexBatch_GetStats().draws;
        }
    });
}

TEST_F(GraphicsTest, TextureFilteringFollowsTheCachedSamplerStates)
{
    // Two texels, black and white, stretched over the 16 pixels of a row.
    const uint32_t texels[2] = {kBlack, kWhite};
    CTexture* t = GR_Texture_GetCTexture(GR_Texture_CreateFromPixels(2, 1, texels));
    ASSERT_NE(t, nullptr);
    struct Case
    {
        bool linear;
        bool graded;  // a pixel between the texel centres is neither black nor white
    };
    for (const Case c : {Case{false, false}, Case{true, true}, Case{false, false}})
    {
        SCOPED_TRACE(c.linear ? "linear" : "point");
        GR_SetTextureInterpolation(c.linear);
        rect24(t, 0, 0, 16, 16, kWhite);
        VertexBatch_Flush();
        // The stage holds a texture, so its sampler was made from the cache's values.
        EXPECT_TRUE(GR_D3D_IsStageTextureBound(kBatchTextureStage));
        const auto filter = StateManager_GetDescs().samplers[kBatchTextureStage].filter;
        EXPECT_EQ((filter & host::d3d11::kFilterMagLinear) != 0, c.linear);
        const uint32_t mid = at(frame(), 6, 8);
        EXPECT_EQ(mid != kBlack && mid != kWhite, c.graded) << std::hex << mid;
        EXPECT_EQ(at(frame(), 0, 8), kBlack);
        EXPECT_EQ(at(frame(), 15, 8), kWhite);
    }
    // The frame start empties every stage again.
    GR_D3D_ResetTextureStages();
    EXPECT_FALSE(GR_D3D_IsStageTextureBound(kBatchTextureStage));
}

TEST_F(GraphicsTest, FogBlendsTowardsTheFogColourByViewDepth)
{
    // The default 2D view puts z = 0 at view depth 16000.
    struct Case
    {
        bool enabled;
        float start;
        float end;
        uint32_t expected;
    };
    const Case cases[] = {
        {false, 0.0f, 16000.0f, 0xFF0000FF},
        {true, 0.0f, 16000.0f, 0xFF00FF00},      // fully fogged
        {true, 20000.0f, 30000.0f, 0xFF0000FF},  // before the fog starts
        {true, 12000.0f, 28000.0f, 0xFF0040BF},  // a quarter: 255 x 0.75, 255 x 0.25
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.enabled << " " << c.start << ".." << c.end);
        GR_D3D_Clear(kBlack, 1.0f, 0, 7);
        GetRenderStateCache().SetRenderState(13, c.enabled ? 1 : 0);
        GetRenderStateCache().SetRenderState(15, 0x00FF00);
        GetRenderStateCache().SetRenderState(17, std::bit_cast<int>(c.start));
        GetRenderStateCache().SetRenderState(18, std::bit_cast<int>(c.end));
        rect16(0, 0, 16, 16, kRed);
        VertexBatch_Flush();
        const uint32_t got = at(frame(), 5, 5);
        // The quarter case may round either way in the last bit of each channel.
        EXPECT_NEAR(static_cast<int>(got & 0xFF), static_cast<int>(c.expected & 0xFF), 1);
        EXPECT_NEAR(static_cast<int>((got >> 8) & 0xFF), static_cast<int>((c.expected >> 8) & 0xFF),
                    1);
        EXPECT_EQ(got >> 16, c.expected >> 16);
    }
    GetRenderStateCache().SetRenderState(13, 0);
}

TEST_F(GraphicsTest, AlphaTestDiscardsPixelsAtOrBelowTheReference)
{
    struct Case
    {
        bool enabled;
        int reference;
        bool drawn;
    };
    const Case cases[] = {
        {false, 200, true},
        {true, 127, true},
        {true, 128, false},  // reference equal to the alpha is discarded
        {true, 0, true},
    };
    GetRenderStateCache().SetRenderState(12, 0);  // blending off: the exact vertex colour lands
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.enabled << " ref " << c.reference);
        GR_D3D_Clear(kBlack, 1.0f, 0, 7);
        GetRenderStateCache().SetRenderState(5, c.enabled ? 1 : 0);
        GetRenderStateCache().SetRenderState(10, c.reference);
        rect16(0, 0, 16, 16, 0x800000FF);
        VertexBatch_Flush();
        EXPECT_EQ(at(frame(), 3, 3), c.drawn ? 0x800000FFu : kBlack);
    }
    GetRenderStateCache().SetRenderState(5, 0);
}

TEST_F(GraphicsTest, FrozenVertexBufferDrawsThroughTheBuiltinShaders)
{
    DeviceVertexBuffer vb;
    vb.Create(kVertexFormat16, 4, 0);
    ASSERT_TRUE(vb.buffer);
    EXPECT_EQ(vb.size, 64);
    const Vertex16 quad[4] = {
        {0, 8, 0, kBlue}, {0, 16, 0, kBlue}, {16, 8, 0, kBlue}, {16, 16, 0, kBlue}};
    // More bytes than the buffer holds are cut to its size.
    std::vector<std::byte> bytes(128);
    std::memcpy(bytes.data(), quad, sizeof(quad));
    vb.Upload(bytes);
    GR_D3D_DrawVertexBuffer(5, 4, 0, kVertexFormat16, nullptr, vb);
    expectRect(frame(), 0, 8, 16, 16, kBlue, kBlack);
    vb.Release();
    EXPECT_FALSE(vb.buffer);
}

TEST_F(GraphicsTest, LightingSwitchesFormat36ToTheLitShader)
{
    // With every light slot empty and no ambient colour, lit vertices are black; alpha stays.
    struct Case
    {
        int lighting;
        uint32_t expected;
    };
    for (const Case& c : {Case{0, 0xFF2080FFu}, Case{1, kBlack}})
    {
        SCOPED_TRACE(c.lighting);
        GR_D3D_Clear(kBlue, 1.0f, 0, 7);
        GetRenderStateCache().SetRenderState(21, c.lighting);
        auto* v = static_cast<Vertex36*>(
            VertexBatch_Alloc(4, GR_Texture_GetCTexture(0), kVertexFormat36, 3));
        v[0] = {0, 0, 0, 0, 0, -1, 0xFF2080FF, 0, 0};
        v[1] = {32, 0, 0, 0, 0, -1, 0xFF2080FF, 1, 0};
        v[2] = {0, 32, 0, 0, 0, -1, 0xFF2080FF, 0, 1};
        VertexBatch_Flush();
        EXPECT_EQ(GR_GetBackBufferPixel(2, 2), c.expected);
    }
    GetRenderStateCache().SetRenderState(21, 0);
}

}  // namespace vertex_batch_test
