// Skeletons posed and drawn against their quads drawn directly, in the same run: 200 records of
// a 20-bone rig (a chain, one 8 x 8 region per bone, every bone turning) are posed at a new
// frame and drawn slot by slot; the reference hands the very triangles one such draw produced
// straight to the vertex batch. One frame of each is read back and compared before anything is
// timed.
#include "Files/Animation/SkeletonInstance.h"
#include "Files/Animation/SkeletonRuntime.h"
#include "Files/Animation/SkeletonSprite.h"
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Graphics_API/WinMetro/FramePresent.h"
#include "Files/Graphics_API/WinMetro/GraphicsContext.h"
#include "Files/Graphics_API/WinMetro/GraphicsDevice.h"
#include "Files/Graphics_API/WinMetro/VertexBatch.h"
#include "Files/Graphics_API/WinMetro/Viewport.h"
#include "Files/Run/GameHeader.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Host/Window/Window.h"
#include "wadgen/ChunkTxtr.h"
#include "wadgen/SkeletonPayload.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

using namespace runner;

namespace
{

// The window, the device and the compared read-back all use this one size, so the pixel check
// covers the whole target.
constexpr int kSize = 256;
// Slots and rotate timelines are made one per bone, so raising this adds posing and drawing work
// together.
constexpr int kBones = 20;

// A chain of kBones bones 10 pixels apart, each showing an 8 x 8 region of a 16 x 16 page; one
// animation turns every bone by 20 degrees over a second.
wadgen::SkeletonRig ChainRig()
{
    // b0 stands outside the loop's append because the root has no parent; the other bones each
    // name the one before them.
    std::string bones = R"([{"name": "b0"})";
    std::string slots = "[";
    std::string skin;
    std::string timelines;
    for (int i = 0; i < kBones; ++i)
    {
        const std::string b = "b" + std::to_string(i);
        // The separators go in front of each entry but the first, which keeps the joined JSON free
        // of trailing commas. For i = 1 the bone b1 gets parent b0.
        if (i > 0)
        {
            bones += R"(, {"name": ")" + b + R"(", "parent": "b)" + std::to_string(i - 1) +
                     R"(", "x": 10, "rotation": 5})";
            slots += ", ";
            skin += ", ";
            timelines += ", ";
        }
        // The attachment name must match the atlas region "r" below, since Spine looks a region up
        // by the attachment's name when no path is given.
        slots += R"({"name": "s)" + std::to_string(i) + R"(", "bone": ")" + b +
                 R"(", "attachment": "r"})";
        skin += R"("s)" + std::to_string(i) + R"(": {"r": {"width": 8, "height": 8}})";
        timelines += "\"" + b + R"(": {"rotate": [{"time": 0}, {"time": 1, "angle": 20}]})";
    }
    std::string json = R"({"bones": )" + bones + R"(], "slots": )" + slots +
                       R"(], "skins": [{"name": "default", "attachments": {)" + skin +
                       R"(}}], "animations": [{"name": "wave", "bones": {)" + timelines + "}}]}";
    std::vector<uint8_t> page;
    for (int i = 0; i < 16 * 16; ++i)
    {
        // The product wraps at 32 bits and the shift leaves 24, one byte each for red, green and
        // blue. Varied texels let a wrong texture coordinate show in the pixel comparison.
        const uint32_t c = uint32_t(i * 37) * 2654435761u >> 8;
        page.insert(page.end(), {uint8_t(c), uint8_t(c >> 8), uint8_t(c >> 16), 255});
    }
    return {json,
            "page p.png 16 16\nregion r 0 0 8 8\n",
            {{16, 16, wadgen::makePngImage(16, 16, page)}}};
}

// The vertex bytes are an owned copy, while the texture is only borrowed and must outlive the
// replay.
struct Run
{
    int type = 0;
    uint32_t format = 0;
    const CTexture* texture = nullptr;
    int count = 0;
    std::vector<std::byte> bytes;
};
// The observer is a plain function with no context argument, so its destination is passed through
// this global; null means nothing is recorded.
std::vector<Run>* g_capture = nullptr;

void Capture(int type, uint32_t format, const CTexture* texture, std::span<const std::byte> bytes,
             int count)
{
    if (g_capture != nullptr)
    {
        g_capture->push_back({type, format, texture, count, {bytes.begin(), bytes.end()}});
    }
}

// The records are built on the sprite's address, so the sprite has to outlive them.
struct Scene
{
    CSkeletonSprite* sprite = nullptr;
    std::vector<std::unique_ptr<CSkeletonInstance>> records;
    std::vector<Run> quads;  // the triangles of one draw
};

// Lays the records out in rows of 20, 12 pixels apart, with 24 between rows. Record 45 lands at x
// = 60, y = 48 and is posed 3 frames ahead (45 % 7), so neighbours differ in pose.
void PoseAndDraw(Scene& scene, float frame)
{
    // Spine keeps this axis setting globally and reads it when bone transforms are computed, so it
    // is set before the first pose.
    spBone_setYDown(1);
    for (size_t i = 0; i < scene.records.size(); ++i)
    {
        CSkeletonInstance& record = *scene.records[i];
        const auto x = static_cast<float>(i % 20 * 12);
        const auto y = static_cast<float>(i / 20 * 24);
        record.Pose(frame + static_cast<float>(i % 7), x, y, 1, 1, 0, nullptr, nullptr);
        Skeleton_DrawSlots(*scene.sprite, record.GetSkeleton(), 0xFFFFFF, 1);
    }
}

// The frame is ignored: the same captured triangles go out every time. The parameter is there to
// fit the function pointer Render takes.
void DrawQuads(Scene& scene, float)
{
    for (const Run& run : scene.quads)
    {
        void* to =
            VertexBatch_Alloc(run.type, const_cast<CTexture*>(run.texture), run.format, run.count);
        std::memcpy(to, run.bytes.data(), run.bytes.size());
    }
}

// Clears first, so that two calls can be compared pixel for pixel, and flushes before the
// read-back so that staged vertices are in the picture.
std::vector<uint32_t> Render(void (*draw)(Scene&, float), Scene& scene, float frame)
{
    GR_BeginFrame();
    GR_D3D_Clear(0xFF000000, 1.0f, 0, kClearColour | kClearDepthStencil);
    draw(scene, frame);
    VertexBatch_Flush();
    std::vector<uint32_t> pixels = GR_D3D_ReadBackBufferRegion(0, 0, kSize, kSize);
    GR_D3D_EndScene();
    return pixels;
}

// Reading a pixel back makes the CPU wait for the drawing, so the device's work falls inside the
// measured span.
void Finish()
{
    benchmark::DoNotOptimize(GR_D3D_ReadBackBufferRegion(0, 0, 1, 1));
}

void BM_SkeletonPoseAndDraw(benchmark::State& state)
{
    // The final 0 keeps a driver already chosen in the environment. It has to be set before the
    // window is made.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    auto window = host::makeWindow(host::WindowDesc{kSize, kSize, "bench", host::kWindowHidden});
    // The device starts the texture table with itself, as start-up wires it.
    GR_Texture_FillDeviceHooks();
    if (!window || !GR_D3D_Init(window->get(), kSize, kSize, 0) || GR_GetDevice() == nullptr)
    {
        state.SkipWithError("graphics start-up failed");
        return;
    }
    Sprite_Init();
    g_version2 = true;
    {
        // The inner block ends the scene and the sprite before the shutdown calls that follow it.
        CSkeletonSprite sprite;
        sprite.LoadFromPayload(wadgen::makeSkeletonPayload(2, ChainRig()));
        if (!sprite.IsValid())
        {
            state.SkipWithError("the rig did not load");
            return;
        }
        Scene scene;
        scene.sprite = &sprite;
        for (int i = 0; i < state.range(0); ++i)
        {
            scene.records.push_back(std::make_unique<CSkeletonInstance>(&sprite));
        }
        // The reference's triangles are those of a draw at frame 10.
        VertexBatch_Flush();
        // Recording covers this one frame. Were it still on during the comparison, the replay
        // could append to the very vector it is walking.
        g_capture = &scene.quads;
        VertexBatch_SetObserver(Capture);
        const std::vector<uint32_t> posed = Render(PoseAndDraw, scene, 10);
        VertexBatch_SetObserver(nullptr);
        g_capture = nullptr;
        // The empty check matters because two blank frames would compare equal. After the skip the
        // timed loop runs no iterations, and control still reaches the clean-up.
        if (scene.quads.empty() || posed != Render(DrawQuads, scene, 10))
        {
            state.SkipWithError("the two paths draw different pixels");
        }
        using Clock = std::chrono::steady_clock;
        Clock::duration skeletonTime{};
        Clock::duration quadTime{};
        float frame = 10;
        for (auto _ : state)
        {
            // Advanced before the clock starts, so each iteration poses at a frame of its own, the
            // first at 11.
            frame += 1;
            const auto t0 = Clock::now();
            GR_BeginFrame();
            PoseAndDraw(scene, frame);
            GR_D3D_EndScene();
            Finish();
            const auto t1 = Clock::now();
            // The same begin, end and wait surround both halves, so the ratio differs only by what
            // is drawn between them.
            GR_BeginFrame();
            DrawQuads(scene, frame);
            GR_D3D_EndScene();
            Finish();
            const auto t2 = Clock::now();
            skeletonTime += t1 - t0;
            quadTime += t2 - t1;
        }
        const double s = std::chrono::duration<double>(skeletonTime).count();
        const double q = std::chrono::duration<double>(quadTime).count();
        // Zero stands for no measurement, as after a skip. 30 ms of skeletons against 10 ms of
        // quads gives 3.
        state.counters["skeleton_over_quads"] = q > 0 ? s / q : 0.0;
        state.counters["skeletons_per_s"] =
            s > 0 ? static_cast<double>(state.iterations()) * state.range(0) / s : 0.0;
        scene.records.clear();
    }
    Sprite_Shutdown();
    GR_Texture_FreeAll();
    GR_Shutdown();
}

}  // namespace

BENCHMARK(BM_SkeletonPoseAndDraw)->Arg(200)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
