// Tiled draws over areas far larger than their tiles stop at a bound on the quads of one call,
// whatever the shape of the area. The quads are counted in the vertex batch's requests, without a
// device: each whole-texture tile is a fan of its own, entry tiles go out in chunks of the
// batch's largest request.
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Graphics/TexturePageEntry.h"
#include "Files/Graphics/TexturedQuads.h"
#include "Files/Graphics_API/WinMetro/VertexBatch.h"
#include "Files/Graphics_API/WinMetro/Viewport.h"

#include <gtest/gtest.h>

#include <vector>

namespace tiled_draw_bound_test
{

using namespace runner;

namespace
{

class TiledDrawBound : public testing::Test
{
protected:
    void SetUp() override
    {
        GR_Texture_FreeAll();
        TexturePage_ClearAll();
        const std::vector<uint32_t> pixel(1, 0xFFFFFFFF);
        page = GR_Texture_CreateFromPixels(1, 1, pixel);
        TexturePageEntry e{};
        e.sourceWidth = e.sourceHeight = 1;
        e.targetWidth = e.targetHeight = 1;
        e.originalWidth = e.originalHeight = 1;
        e.texture = static_cast<int16_t>(page);
        entry = TexturePage_Register(e);
    }
    void TearDown() override
    {
        VertexBatch_Flush();
        TexturePage_ClearAll();
        GR_Texture_FreeAll();
    }

    static int Requests(auto draw)
    {
        VertexBatch_Flush();
        const int before = VertexBatch_GetStats().allocations;
        EXPECT_TRUE(draw());
        return VertexBatch_GetStats().allocations - before;
    }

    int page = -1;
    TexturePageEntry* entry = nullptr;
};

}  // namespace

TEST_F(TiledDrawBound, WholeTextureTilesStopAtTheBound)
{
    struct Case
    {
        const char* what;
        bool horizontal;
        bool vertical;
        float width;
        float height;
        int64_t quads;
    };
    const Case cases[] = {
        {"a small area is tiled whole", true, true, 20, 30, 20 * 30},
        {"a square area of a million tiles", true, true, 1000, 1000, kTiledDrawMaxQuads},
        {"a long row", true, false, 1e7f, 1, kTiledDrawMaxQuads},
        {"a tall column", false, true, 1, 1e7f, kTiledDrawMaxQuads},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const int requests = Requests([&] {
            return GR_Texture_DrawTiled(page, 0, 0, 0, 0, 1, 1, c.horizontal, c.vertical, 0, 0,
                                        c.width, c.height, 0xFFFFFF, 1);
        });
        EXPECT_EQ(requests, c.quads);
    }
}

TEST_F(TiledDrawBound, EntryTilesOverAHugeViewStopAtTheBound)
{
    // A view of 1000 x 1000 tiles (and a border of them): far more than the bound.
    GR_SetViewCullRect(0, 0, 1000, 1000, 0);
    const int requests = Requests([&] {
        return GR_Texture_DrawEntryTiled(entry, 0, 0, 0, 0, 1, 1, true, true, 0, 0, 0, 0, 0xFFFFFF,
                                         1);
    });
    // Chunks of the largest request that is a whole number of quads.
    const int64_t perChunk = VertexBatch_GetMaxVerts() / 6;
    EXPECT_EQ(requests, (kTiledDrawMaxQuads + perChunk - 1) / perChunk);
}

}  // namespace tiled_draw_bound_test
