// One full frame of a game through the runner against a plain GPU loop drawing the same
// picture, in the same run. The game, written by wadgen and started with
// `runner -game FILE` headless: an 800 x 600 room with 10,000 instances of one 32 x 32 sprite
// from one texture page, moving and bouncing off the room's edges. A frame is the step (the
// motion and the instances' Step events), the room draw (into the application surface through
// the layer walk, then the composite) and the present. The reference draws the same 10,000
// textured quads at the instances' positions straight through the GPU layer (one mapped dynamic
// buffer, one draw) and presents them, since a frame that is not presented is not seen (the
// runner's batch sends fewer: it leaves out the sprites that later opaque ones cover wholly). One
// frame of each is read back and compared before anything is timed; then the two alternate.
// BM_RoomDrawTranslucent draws the same scene with a sprite whose three outer rings of pixels
// fade out in alpha (64, 128 and 192 from the edge in, solid inside), as soft-edged game sprites
// are: no quad hides another, so every one is blended.
// Counters: frame_ms (the runner's fastest frame), direct_ms (the direct loop's fastest),
// room_over_direct (the one over the other), and the median frames frame_median_ms and
// direct_median_ms.
// With ROOMDRAW_PARTNER set to a command (roomdraw_vs_love.sh sets LÖVE drawing the same scene),
// that program takes turns with the timed loop: one frame of its own after each iteration, timed
// by itself and read back through a pipe, so that both sides meet the same moments of a busy
// machine; the command gets the word "opaque" or "translucent" after it, the sprite to draw.
// Counters: love_ms and love_median_ms (its fastest and median frame) and room_over_love (the
// runner's median frame over the partner's).
#include "Entry/RunnerMain.h"
#include "Files/Code/GameFunctionTable.h"
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Graphics/TexturePageEntry.h"
#include "Files/Graphics_API/WinMetro/FramePresent.h"
#include "Files/Graphics_API/WinMetro/GraphicsContext.h"
#include "Files/Graphics_API/WinMetro/GraphicsDevice.h"
#include "Files/Graphics_API/WinMetro/TexturesM.h"
#include "Files/Instance/CInstance.h"
#include "Files/Layer/RoomLayers.h"
#include "Files/Room/CGameRoom.h"
#include "Files/Run/FrameStep.h"
#include "Files/Run/FrameTick.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Host/Gpu/Gpu.h"
#include "wadgen/ChunkObjt.h"
#include "wadgen/ChunkRoom.h"
#include "wadgen/ChunkSprt.h"
#include "wadgen/ChunkTxtr.h"
#include "wadgen/Code.h"
#include "wadgen/DataFile.h"
#include "wadgen/GameHeader.h"

#include "Interleaved.h"
#include "Partner.h"
#include "QuadPipeline.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

using namespace runner;
using namespace runner::host;

namespace
{

constexpr int kRoomWidth = 800;
constexpr int kRoomHeight = 600;
constexpr int kSpriteSize = 32;
constexpr uint32_t kRoomColour = 0x402010;  // 0xBBGGRR

// The instances' events: each one gets a speed of 1 or 2 pixels a step in each direction and
// turns back at the room's edges.
void MoverCreate(VKObjectBase* self, VKObjectBase*)
{
    auto* i = static_cast<CInstance*>(self);
    const int n = i->id;
    i->SetHSpeed(n % 2 == 0 ? 1.0f : -2.0f);
    i->SetVSpeed(n % 3 == 0 ? 2.0f : -1.0f);
}

void MoverStep(VKObjectBase* self, VKObjectBase*)
{
    auto* i = static_cast<CInstance*>(self);
    if ((i->x <= 0 && i->hspeed < 0) || (i->x >= kRoomWidth - kSpriteSize && i->hspeed > 0))
    {
        i->SetHSpeed(-i->hspeed);
    }
    if ((i->y <= 0 && i->vspeed < 0) || (i->y >= kRoomHeight - kSpriteSize && i->vspeed > 0))
    {
        i->SetVSpeed(-i->vspeed);
    }
}

NameIdSlot g_slots[2] = {{"kfl_mover_Create", 100000}, {"kfl_mover_Step", 100001}};
GameFunctionRow g_rows[2] = {{"kfl_mover_Create", AsGameFunction(&MoverCreate), &g_slots[0]},
                             {"kfl_mover_Step", AsGameFunction(&MoverStep), &g_slots[1]}};

void FillTable(GameFunctionTable& table)
{
    table = GameFunctionTable{};
    table.codeCount = 2;
    table.rows = g_rows;
}

// The alpha of the sprite's texel (x, y): its three outer rings of pixels fade out towards the
// edge, the inside is solid.
uint8_t SpriteAlpha(int x, int y, bool translucent)
{
    constexpr uint8_t kRings[3] = {64, 128, 192};
    const int ring = std::min({x, y, kSpriteSize - 1 - x, kSpriteSize - 1 - y});
    return translucent && ring < 3 ? kRings[ring] : 255;
}

wadgen::Bytes BuildGame(int count, bool translucent)
{
    constexpr uint8_t kFormat = 17;
    wadgen::DataFile f;
    wadgen::GameHeader header;
    header.formatVersion = kFormat;
    header.majorVersion = 2;
    header.gameName = "roomdraw";
    header.roomOrder = {0};
    header.windowWidth = kRoomWidth;
    header.windowHeight = kRoomHeight;
    wadgen::addGameHeader(f, header);
    wadgen::CodeProgram program;
    for (const GameFunctionRow& row : g_rows)
    {
        wadgen::CodeEntry entry;
        entry.name = row.name;
        entry.bytecode.resize(16);
        program.code.push_back(entry);
    }
    wadgen::addCodeChunks(f, program, kFormat);

    // One texture page of one 32 x 32 sprite whose texels all differ from their neighbours.
    const std::vector<wadgen::Label> labels = wadgen::newTexturePageLabels(f, 1);
    wadgen::SpriteData sprite;
    sprite.name = "spr_mover";
    sprite.width = sprite.height = kSpriteSize;
    sprite.bboxRight = sprite.bboxBottom = kSpriteSize - 1;
    sprite.frames = {labels[0]};
    wadgen::addSpriteChunk(f, {sprite}, true);
    wadgen::ObjectType mover;
    mover.name = "obj_mover";
    mover.sprite = 0;
    mover.events = {{0, 0, 0}, {3, 0, 1}};  // Create, Step
    wadgen::addObjectsChunk(f, {mover}, kFormat);

    wadgen::Room room;
    room.width = kRoomWidth;
    room.height = kRoomHeight;
    room.backgroundColour = kRoomColour;
    wadgen::RoomLayer layer;
    layer.name = "Instances";
    layer.id = 1;
    for (int i = 0; i < count; ++i)
    {
        wadgen::RoomInstance instance;
        instance.x = (i * 37) % (kRoomWidth - kSpriteSize);
        instance.y = (i * 53) % (kRoomHeight - kSpriteSize);
        instance.id = 100001 + i;
        room.instances.push_back(instance);
        layer.instanceIds.push_back(instance.id);
    }
    room.layers = {layer};
    wadgen::addRoomChunk(f, {room}, kFormat);
    wadgen::addTexturePageItemChunk(f,
                                    {{0, 0, kSpriteSize, kSpriteSize, 0, 0, kSpriteSize,
                                      kSpriteSize, kSpriteSize, kSpriteSize, 0}},
                                    labels);
    std::vector<uint8_t> texels;
    for (int y = 0; y < kSpriteSize; ++y)
    {
        for (int x = 0; x < kSpriteSize; ++x)
        {
            texels.insert(texels.end(),
                          {static_cast<uint8_t>(x * 8), static_cast<uint8_t>(y * 8),
                           static_cast<uint8_t>((x + y) * 4), SpriteAlpha(x, y, translucent)});
        }
    }
    wadgen::addTexturePageChunk(f, {{0, 0, wadgen::makeRawImage(kSpriteSize, kSpriteSize, texels)}},
                                true);
    f.addStringChunk();
    const wadgen::Built built = f.build();
    if (!built.ok())
    {
        std::fprintf(stderr, "bench: %s\n", built.error.c_str());
        std::abort();
    }
    return built.bytes;
}

const char* kVertex = R"(#version 330 core
in vec2 inPosition;
in vec2 inTexCoord;
out vec2 texCoord;
void main()
{
    gl_Position = vec4(inPosition.x / 400.0 - 1.0, 1.0 - inPosition.y / 300.0, 0.5, 1.0);
    texCoord = inTexCoord;
}
)";

const char* kFragment = R"(#version 330 core
uniform sampler2D page;
in vec2 texCoord;
out vec4 outColour;
void main()
{
    outColour = texture(page, texCoord);
}
)";

// The direct loop: the set-up made once, then one frame per call.
class DirectLoop
{
public:
    explicit DirectLoop(GpuDevice& gpu, size_t quads)
        : gpu_(gpu),
          quads_(quads),
          pipeline_(gpu, kVertex, kFragment, "page",
                    BufferDesc{quads * 6 * sizeof(bench::QuadVertex), BufferKind::Vertex,
                               BufferUsage::Dynamic})
    {}
    bool ok() const { return pipeline_.ok(); }

    // The instances of the room's layers, in the order the layer walk draws them.
    void Frame(TextureHandle page)
    {
        gpu_.clearColour(0, {(kRoomColour & 0xFF) / 255.0f, ((kRoomColour >> 8) & 0xFF) / 255.0f,
                             ((kRoomColour >> 16) & 0xFF) / 255.0f, 1.0f});
        auto mapped = gpu_.mapBuffer(pipeline_.buffer(), 0, quads_ * 6 * sizeof(bench::QuadVertex),
                                     WriteMode::Discard);
        size_t drawn = 0;
        if (mapped)
        {
            auto* v = reinterpret_cast<bench::QuadVertex*>(mapped->data());
            for (const CRoomLayer* layer = g_runningRoom->layers.last; layer != nullptr;
                 layer = layer->prev)
            {
                for (const CLayerElement* e = layer->firstElement; e != nullptr && drawn < quads_;
                     e = e->next)
                {
                    if (e->type != kLayerElementInstance)
                    {
                        continue;
                    }
                    const CInstance* i = static_cast<const CLayerInstanceElement*>(e)->instance;
                    if (i == nullptr)
                    {
                        continue;
                    }
                    const float x0 = i->x;
                    const float y0 = i->y;
                    const float x1 = x0 + kSpriteSize;
                    const float y1 = y0 + kSpriteSize;
                    bench::QuadVertex* q = v + drawn * 6;
                    q[0] = {x0, y0, 0, 0};
                    q[1] = {x1, y0, 1, 0};
                    q[2] = {x0, y1, 0, 1};
                    q[3] = {x1, y0, 1, 0};
                    q[4] = {x1, y1, 1, 1};
                    q[5] = {x0, y1, 0, 1};
                    ++drawn;
                }
            }
            gpu_.unmapBuffer(pipeline_.buffer());
        }
        // Sprites are alpha-blended and drawn without a depth test, as the room draws them.
        pipeline_.Bind(page);
        (void)gpu_.draw(Topology::TriangleList, static_cast<uint32_t>(drawn * 6), 0);
    }

    // Shows the frame in the window, as the runner's present does (no vertical sync here).
    void Present() { (void)gpu_.present(0); }

private:
    GpuDevice& gpu_;
    size_t quads_;
    bench::QuadPipeline pipeline_;
};

// One frame as the frame tick makes it: the step with the room draw, then the present.
void RunnerFrame()
{
    GR_BeginFrame();
    FrameStep(FrameTick_Now());
    GR_EndFrame(true);
}

std::vector<uint8_t> WholeFrame(GpuDevice& gpu)
{
    auto pixels = gpu.readPixels(GR_D3D_TextureHandle(GR_D3D_GetBackBufferTexture()),
                                 Box{0, 0, kRoomWidth, kRoomHeight});
    return pixels ? *pixels : std::vector<uint8_t>{};
}

// Waits for the GPU by reading one pixel of the frame back.
void Finish(GpuDevice& gpu)
{
    bench::WaitForGpu(gpu, GR_D3D_TextureHandle(GR_D3D_GetBackBufferTexture()));
}

benchmark::State* g_state = nullptr;
bool g_translucent = false;
int g_ticks = 0;

// Runs inside the runner's frame tick once the room has run a few frames: the timed loop.
void Measure()
{
    benchmark::State& state = *g_state;
    GpuDevice* gpu = GR_GetDevice();
    const CSprite* sprite = Sprite_Get(0);
    const TexturePageEntry* entry = sprite != nullptr ? sprite->GetFrameEntry(0) : nullptr;
    CTexture* page = entry != nullptr ? GR_Texture_GetCTexture(entry->texture) : nullptr;
    if (gpu == nullptr || page == nullptr || g_runningRoom == nullptr)
    {
        state.SkipWithError("the game did not start with its sprite");
        return;
    }
    DirectLoop direct(*gpu, static_cast<size_t>(state.range(0)));
    if (!direct.ok())
    {
        state.SkipWithError("direct set-up failed");
        return;
    }
    const TextureHandle pageHandle = GR_D3D_TextureHandle(page);

    // One frame each way first: the same pixels, and instances on them.
    RunnerFrame();
    const std::vector<uint8_t> viaRunner = WholeFrame(*gpu);
    direct.Frame(pageHandle);
    const std::vector<uint8_t> viaDirect = WholeFrame(*gpu);
    bool drawn = false;
    for (size_t p = 0; p + 3 < viaRunner.size() && !drawn; p += 4)
    {
        drawn = viaRunner[p] != (kRoomColour & 0xFF) || viaRunner[p + 2] != (kRoomColour >> 16);
    }
    if (viaRunner.size() != static_cast<size_t>(kRoomWidth) * kRoomHeight * 4 || !drawn ||
        viaRunner != viaDirect)
    {
        state.SkipWithError("the room draw and the direct loop draw different pixels");
        return;
    }

    // The partner settles with frames of its own first.
    std::optional<bench::Partner> partner;
    std::vector<double> partnerFrames;
    if (const char* command = std::getenv("ROOMDRAW_PARTNER"); command != nullptr && *command)
    {
        partner.emplace(
            (std::string(command) + (g_translucent ? " translucent" : " opaque")).c_str());
        constexpr int kSettle = 30;
        for (int i = 0; i < kSettle; ++i)
        {
            if (partner->Turn() < 0)
            {
                state.SkipWithError("the partner program did not draw its frames");
                return;
            }
        }
    }

    // The two frames alternate, their order swapped every iteration; each side's figure is its
    // fastest frame. The partner draws its frame after each pair.
    bench::Interleaved timing(1);
    for (auto _ : state)
    {
        timing.Slice(
            [&] {
                RunnerFrame();
                Finish(*gpu);
            },
            [&] {
                direct.Frame(pageHandle);
                direct.Present();
                Finish(*gpu);
            });
        if (partner)
        {
            const double ms = partner->Turn();
            if (ms < 0)
            {
                state.SkipWithError("the partner program stopped drawing");
                break;
            }
            partnerFrames.push_back(ms);
        }
    }
    timing.Report(state, "frame", "direct", "room_over_direct", 1e3, "_ms");
    timing.ReportMedians(state, "frame", "direct", 1e3, "_ms");
    if (!partnerFrames.empty())
    {
        const double median = bench::Median(partnerFrames);
        state.counters["love_ms"] = *std::min_element(partnerFrames.begin(), partnerFrames.end());
        state.counters["love_median_ms"] = median;
        state.counters["room_over_love"] = median > 0 ? timing.FirstMedian() * 1e3 / median : 0.0;
    }
}

void RunRoomDraw(benchmark::State& state, bool translucent)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("roomdraw-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "roomdraw.win").string();
    {
        const wadgen::Bytes bytes = BuildGame(static_cast<int>(state.range(0)), translucent);
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    }
    g_state = &state;
    g_translucent = translucent;
    g_ticks = 0;
    // The timed loop runs at the start of the third tick, when the instances have moved; the
    // game ends after that tick.
    g_frameTickHooks.audioTick = [] {
        if (++g_ticks == 3)
        {
            Measure();
            g_pendingRoom = -100;
        }
    };
    std::string program = "runner", option = "-game";
    char* argv[] = {program.data(), option.data(), const_cast<char*>(path.c_str())};
    const int code = RunnerMain(3, argv, &FillTable);
    g_frameTickHooks = FrameTickHooks{};
    g_state = nullptr;
    std::filesystem::remove_all(folder);
    if (code != 0 || g_ticks < 3)
    {
        state.SkipWithError("the game did not run");
    }
}

}  // namespace

void BM_RoomDraw(benchmark::State& state)
{
    RunRoomDraw(state, false);
}

void BM_RoomDrawTranslucent(benchmark::State& state)
{
    RunRoomDraw(state, true);
}

BENCHMARK(BM_RoomDraw)->Arg(10000)->Iterations(120)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RoomDrawTranslucent)->Arg(10000)->Iterations(120)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
