// Skeleton drawing read from the vertex batch: the triangles a draw sends (positions, colours,
// texture coordinates), temporary skeletons at a time, clipping, bounding-box lines, and the
// slots found under a point.
#include "Files/Animation/SkeletonInstance.h"
#include "Files/Animation/SkeletonRuntime.h"
#include "Files/Animation/SkeletonSprite.h"
#include "Files/Code/RValue.h"
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Graphics/TexturePageEntry.h"
#include "Files/Graphics_API/WinMetro/VertexBatch.h"
#include "Files/Run/GameHeader.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Files/Support/Support_DS_Handles.h"
#include "Files/Support/Support_Data_Structures.h"
#include "Files/Variable/GameClock.h"
#include "wadgen/ChunkTxtr.h"
#include "wadgen/SkeletonPayload.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace skeleton_draw_test
{

using namespace runner;

namespace
{

struct Drawn
{
    int type = 0;
    int count = 0;
    std::vector<Vertex24> vertices;
};
std::vector<Drawn> g_drawn;

void Observe(int type, uint32_t format, const CTexture*, std::span<const std::byte> bytes,
             int count)
{
    Drawn d;
    d.type = type;
    d.count = count;
    if (format == kVertexFormat24)
    {
        d.vertices.resize(static_cast<size_t>(count));
        std::memcpy(d.vertices.data(), bytes.data(), static_cast<size_t>(count) * sizeof(Vertex24));
    }
    g_drawn.push_back(d);
}

// The triangle vertices drawn since the last call.
std::vector<Vertex24> Triangles()
{
    VertexBatch_Flush();
    std::vector<Vertex24> all;
    for (const Drawn& d : g_drawn)
    {
        if (d.type == 4)
        {
            all.insert(all.end(), d.vertices.begin(), d.vertices.end());
        }
    }
    g_drawn.clear();
    return all;
}

struct Extent
{
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
};
Extent ExtentOf(const std::vector<Vertex24>& vertices)
{
    Extent e;
    for (const Vertex24& v : vertices)
    {
        e.minX = std::min(e.minX, v.x);
        e.minY = std::min(e.minY, v.y);
        e.maxX = std::max(e.maxX, v.x);
        e.maxY = std::max(e.maxY, v.y);
    }
    return e;
}

wadgen::SkeletonPage WhitePage()
{
    return {8, 8, wadgen::makePngImage(8, 8, std::vector<uint8_t>(8 * 8 * 4, 0xFF))};
}

class SkeletonDraw : public testing::Test
{
protected:
    void SetUp() override
    {
        Sprite_Init();
        GR_Texture_FreeAll();
        TexturePage_ClearAll();
        savedVersion2_ = g_version2;
        savedFps_ = g_gameClock.GetFPS();
        g_version2 = true;
        g_gameClock.SetFPS(60, 0);
        g_drawn.clear();
        VertexBatch_SetObserver(Observe);
    }
    void TearDown() override
    {
        VertexBatch_Flush();
        VertexBatch_SetObserver(nullptr);
        g_version2 = savedVersion2_;
        g_gameClock.SetFPS(savedFps_, 0);
        Sprite_Shutdown();
    }

    void Load(CSkeletonSprite& sprite, const std::string& json, const std::string& atlas)
    {
        sprite.LoadFromPayload(wadgen::makeSkeletonPayload(2, {json, atlas, {WhitePage()}}));
        ASSERT_TRUE(sprite.IsValid()) << sprite.GetErrorText();
    }

private:
    bool savedVersion2_ = false;
    double savedFps_ = 30;
};

// One 4 x 4 region on a bone that slides from x 10 at 0 s to x 310 at 3 s.
const char* const kSliding = R"({
  "bones": [{"name": "root"}, {"name": "arm", "parent": "root"}],
  "slots": [{"name": "body", "bone": "arm", "attachment": "body"}],
  "skins": [{"name": "default", "attachments": {"body": {"body": {"width": 4, "height": 4}}}}],
  "animations": [{"name": "slide", "bones": {"arm": {"translate": [
      {"time": 0, "x": 10, "y": 0}, {"time": 3, "x": 310, "y": 0}]}}}]
})";
const char* const kOneRegionAtlas = "page a.png 8 8\nregion body 0 0 4 4\n";

TEST_F(SkeletonDraw, DrawTimeTakesTheFrameOfTheTimeAtTheGameSpeed)
{
    CSkeletonSprite sprite;
    Load(sprite, kSliding, kOneRegionAtlas);
    struct Case
    {
        float time;
        float centre;  // the region's centre x, drawn at x 100
    };
    // 1.5 s at 60 frames a second is frame 90 of 180: halfway. At 0 s the first key still
    // applies, though the skeleton sits where it was made.
    const Case cases[] = {{1.5f, 100 + 160}, {0.0f, 100 + 10}, {3.0f, 100 + 10}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.time);
        sprite.DrawTime(nullptr, nullptr, c.time, 100, 50, 1, 1, 0, 0xFFFFFF, 1);
        const std::vector<Vertex24> v = Triangles();
        ASSERT_EQ(v.size(), 6u);
        const Extent e = ExtentOf(v);
        EXPECT_NEAR((e.minX + e.maxX) / 2, c.centre, 1e-3f);
        EXPECT_NEAR(e.maxX - e.minX, 4, 1e-3f);
        EXPECT_NEAR((e.minY + e.maxY) / 2, 50, 1e-3f);
    }
    // At the origin, unscaled, time 0: the first key is applied too.
    sprite.DrawTime(nullptr, nullptr, 0, 0, 0, 1, 1, 0, 0xFFFFFF, 1);
    const Extent e = ExtentOf(Triangles());
    EXPECT_NEAR((e.minX + e.maxX) / 2, 10, 1e-3f);
}

TEST_F(SkeletonDraw, SlotVerticesCarryTintSlotColourAndTheRegionsTextureCorners)
{
    CSkeletonSprite sprite;
    Load(sprite, R"({
      "bones": [{"name": "root"}],
      "slots": [{"name": "body", "bone": "root", "attachment": "body", "color": "FF8000FF"}],
      "skins": [{"name": "default", "attachments": {"body": {"body": {"width": 4, "height": 4}}}}]
    })",
         kOneRegionAtlas);
    // Drawn at (20, 30) with a 0x0080FF tint (red full, green half, blue none) and alpha 0.5.
    sprite.DrawAnimated(nullptr, nullptr, 0, 20, 30, 1, 1, 0, 0x0080FF, 0.5f, nullptr);
    const std::vector<Vertex24> v = Triangles();
    ASSERT_EQ(v.size(), 6u);
    for (const Vertex24& vertex : v)
    {
        // Red 1 x 1 -> 255; green 128/255 x 128/255 -> 64.25 -> 64; blue 0; alpha 0.5 -> 127.
        EXPECT_EQ(vertex.colour, 0x7F0040FFu);
        // The region's top-left texel corner sits at the quad's top left (y grows down).
        const bool left = vertex.x < 20;
        const bool top = vertex.y < 30;
        EXPECT_FLOAT_EQ(vertex.u, left ? 0.0f : 0.5f);
        EXPECT_FLOAT_EQ(vertex.v, top ? 0.0f : 0.5f);
    }
    const Extent e = ExtentOf(v);
    EXPECT_FLOAT_EQ(e.minX, 18);
    EXPECT_FLOAT_EQ(e.maxY, 32);
}

TEST_F(SkeletonDraw, ClippingCutsTheSlotsUpToItsEndSlot)
{
    // A clip covering x >= 0 (in bone space) ends at slot "middle": "middle" is cut in half,
    // "after" is whole.
    const char* json = R"({
      "bones": [{"name": "root"}],
      "slots": [{"name": "clip", "bone": "root", "attachment": "clip"},
                {"name": "middle", "bone": "root", "attachment": "body"},
                {"name": "after", "bone": "root", "attachment": "body"}],
      "skins": [{"name": "default", "attachments": {
        "clip": {"clip": {"type": "clipping", "end": "middle",
                          "vertices": [0, -10, 10, -10, 10, 10, 0, 10]}},
        "middle": {"body": {"width": 4, "height": 4}},
        "after": {"body": {"width": 4, "height": 4, "y": 20}}}}]
    })";
    CSkeletonSprite sprite;
    Load(sprite, json, kOneRegionAtlas);
    sprite.DrawAnimated(nullptr, nullptr, 0, 0, 0, 1, 1, 0, 0xFFFFFF, 1, nullptr);
    const std::vector<Vertex24> v = Triangles();
    std::vector<Vertex24> middle, after;
    for (const Vertex24& vertex : v)
    {
        (vertex.y < -10 ? after : middle).push_back(vertex);
    }
    ASSERT_FALSE(middle.empty());
    EXPECT_EQ(after.size(), 6u);
    const Extent m = ExtentOf(middle);
    EXPECT_NEAR(m.minX, 0, 1e-4f);
    EXPECT_NEAR(m.maxX, 2, 1e-4f);
    const Extent a = ExtentOf(after);
    EXPECT_NEAR(a.minX, -2, 1e-4f);
    EXPECT_NEAR(a.maxX, 2, 1e-4f);
    // The texture follows the cut: the left edge of the clipped part is the region's middle.
    for (const Vertex24& vertex : middle)
    {
        if (std::fabs(vertex.x) < 1e-4f)
        {
            EXPECT_NEAR(vertex.u, 0.25f, 1e-4f);
        }
    }
}

const char* const kTwoBoxes = R"({
  "bones": [{"name": "root"}],
  "slots": [{"name": "back", "bone": "root", "attachment": "body"},
            {"name": "front", "bone": "root", "attachment": "body"},
            {"name": "hit", "bone": "root", "attachment": "hit"}],
  "skins": [{"name": "default", "attachments": {
    "back": {"body": {"width": 4, "height": 4}},
    "front": {"body": {"width": 4, "height": 4, "x": 3}},
    "hit": {"hit": {"type": "boundingbox", "vertices": [0, 0, 0, -6, 6, 0]}}}}],
  "animations": [{"name": "idle"}]
})";

TEST_F(SkeletonDraw, CollisionDrawingShowsTheExtentAndEveryBoxEdgeAsLines)
{
    CSkeletonSprite sprite;
    Load(sprite, kTwoBoxes, kOneRegionAtlas);
    sprite.DrawCollision(nullptr, 0, 10, 10, 1, 1, 0, nullptr);
    VertexBatch_Flush();
    // The extent's four sides and the triangle's three edges; no slot geometry.
    int lineVertices = 0;
    for (const Drawn& d : g_drawn)
    {
        EXPECT_EQ(d.type, 2);
        lineVertices += d.count;
    }
    g_drawn.clear();
    EXPECT_EQ(lineVertices, 14);
    // A rig without boxes draws the extent alone (all zero).
    CSkeletonSprite plain;
    Load(plain, kSliding, kOneRegionAtlas);
    plain.DrawCollision(nullptr, 0, 10, 10, 1, 1, 0, nullptr);
    VertexBatch_Flush();
    lineVertices = 0;
    for (const Drawn& d : g_drawn)
    {
        lineVertices += d.count;
    }
    g_drawn.clear();
    EXPECT_EQ(lineVertices, 8);
}

TEST_F(SkeletonDraw, SlotsUnderAPointAreListedTopmostFirst)
{
    CSkeletonSprite sprite;
    Load(sprite, kTwoBoxes, kOneRegionAtlas);
    const int32_t list = DS_ListCreate();
    auto names = [&] {
        std::vector<std::string> out;
        CDS_List* l = DS_ListGetChecked(list);
        for (int i = 0; i < l->Size(); ++i)
        {
            out.emplace_back(GetValueString(l->GetItem(i)));
        }
        return out;
    };
    struct Case
    {
        float px, py;
        std::vector<std::string> slots;
    };
    // Drawn at (50, 50): back covers 48..52, front 51..55, the box the triangle (50, 50),
    // (50, 56), (56, 50).
    const Case cases[] = {
        {51.5f, 49.0f, {"front", "back"}},
        {49.0f, 49.0f, {"back"}},
        {54.0f, 51.0f, {"hit", "front"}},
        {58.0f, 58.0f, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.px << "," << c.py);
        sprite.FindSlotsAtPoint(nullptr, nullptr, nullptr, 0, 50, 50, 1, 1, 0, c.px, c.py, list);
        EXPECT_EQ(names(), c.slots);
    }
    DS_DestroyList(list);
}

}  // namespace

}  // namespace skeleton_draw_test
