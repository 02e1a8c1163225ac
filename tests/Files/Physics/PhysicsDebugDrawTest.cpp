// The world's debug picture as the vertex batch receives it (read through the batch's observer,
// without a device): which script flags draw what, the colours the library's colours become,
// and the transform's two axes.
#include "Files/Graphics/DrawShapes.h"
#include "Files/Graphics/DrawState.h"
#include "Files/Graphics_API/WinMetro/VertexBatch.h"
#include "Files/Physics/PhysicsWorld_Class.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <vector>

namespace runner::physics_debug_draw_test
{
namespace
{

struct DrawnRun
{
    int type;
    std::vector<Vertex16> vertices;
};

std::vector<DrawnRun> g_runs;

void Record(int type, uint32_t format, const CTexture*, std::span<const std::byte> bytes, int count)
{
    DrawnRun run{type, {}};
    for (int i = 0; i < count && format == kVertexFormat16; ++i)
    {
        Vertex16 v{};
        std::memcpy(&v, bytes.data() + i * sizeof v, sizeof v);
        run.vertices.push_back(v);
    }
    g_runs.push_back(run);
}

class PhysicsDebugDraw : public testing::Test
{
protected:
    void SetUp() override
    {
        g_drawState = DrawState();
        Graphics_InitCirclePrecision();
        VertexBatch_Flush();
        g_runs.clear();
        VertexBatch_SetObserver(&Record);
        // One static box 2 x 2 m at (5, 5) m.
        b2BodyDef def;
        def.position.Set(5, 5);
        b2PolygonShape box;
        box.SetAsBox(1, 1);
        world.World()->CreateBody(&def)->CreateFixture(&box, 0);
    }
    void TearDown() override
    {
        VertexBatch_SetObserver(nullptr);
        g_drawState = DrawState();
    }

    // Primitive types of what was drawn since the last call (2 lines, 4 triangles).
    std::set<int> Types()
    {
        VertexBatch_Flush();
        std::set<int> types;
        for (const DrawnRun& run : g_runs)
        {
            types.insert(run.type);
        }
        g_runs.clear();
        return types;
    }

    CPhysicsWorld world{0.1f, 60};
};

TEST_F(PhysicsDebugDraw, ScriptFlagsPickWhatTheLibraryDraws)
{
    world.DrawDebug(128);
    EXPECT_TRUE(Types().empty()) << "no script flag that draws anything";
    world.DrawDebug(8);
    EXPECT_EQ(Types(), std::set<int>{2}) << "the bounding box: lines only";
    world.DrawDebug(1);
    EXPECT_EQ(Types(), std::set<int>{4}) << "the shape: filled triangles";
    world.DrawDebug(4);
    EXPECT_EQ(Types(), std::set<int>{2}) << "the centre of mass: two axis lines";
}

TEST_F(PhysicsDebugDraw, ColoursRunToFullIntensityAndTheTransformDrawsItsAxes)
{
    struct Case
    {
        b2Color colour;
        uint32_t expected;  // 0xBBGGRR
    };
    const Case cases[] = {
        {{1, 1, 1}, 0xFFFFFF},     {{0, 0, 0}, 0x000000},  {{0.5f, 0.9f, 0.5f}, 0x80E680},
        {{1, 0, 0.25f}, 0x4000FF}, {{2, -1, 1}, 0xFF00FF},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.colour.r << ' ' << c.colour.g << ' ' << c.colour.b);
        EXPECT_EQ(PhysicsDebugColour(c.colour), c.expected);
    }

    // An unrotated transform at (1, 1) m at 0.1 m a pixel: red from (10, 10) to (14, 10), then
    // blue to (10, 14); each line is drawn at the primitives' pixel offset.
    CPhysicsDebugRender render(&world.scale);
    render.DrawTransform(b2Transform(b2Vec2(1, 1), b2Rot(0)));
    VertexBatch_Flush();
    std::vector<Vertex16> lines;
    for (const DrawnRun& run : g_runs)
    {
        ASSERT_EQ(run.type, 2);
        lines.insert(lines.end(), run.vertices.begin(), run.vertices.end());
    }
    ASSERT_EQ(lines.size(), 4u);
    const float ox = kPrimitiveOffsetX;
    const float oy = kPrimitiveOffsetY;
    const float expected[4][2] = {{10, 10}, {14, 10}, {10, 10}, {10, 14}};
    for (size_t i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_NEAR(lines[i].x, expected[i][0] + ox, 1e-4);
        EXPECT_NEAR(lines[i].y, expected[i][1] + oy, 1e-4);
        EXPECT_EQ(lines[i].colour, i < 2 ? 0xFF0000FFu : 0xFFFF0000u);
    }
    EXPECT_EQ(Graphics_DrawGetColour() & 0xFFFFFF, 0xFF0000u) << "blue stays the draw colour";
}

}  // namespace
}  // namespace runner::physics_debug_draw_test
