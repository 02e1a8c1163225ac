// Text drawing on the hot path, each against its reference in the same run:
// - a paragraph of 10,000 glyphs per frame through GR_Text_Draw (line split, glyph and kerning
//   lookups, the glyph cache) against the very glyph quads it produces, captured once from the
//   vertex batch and handed back to the batch directly; one frame of each is read back and
//   compared before anything is timed;
// - a text of more distinct characters than the glyph cache holds, so that glyphs are rendered
//   again all the time, against a text of the same length whose glyphs stay in the cache.
// - font_add of the game's CJK collection (about 44,000 glyphs; DejaVu Sans when it is not
//   installed) and the first text drawn with it, against the same with every glyph record read
//   at font_add, as the set-up did before records were read on first use; the two first frames
//   are compared before anything is timed.
// The font is DejaVu Sans added from the system fonts, as font_add finds it.
#include "Files/Font/Font_Class.h"
#include "Files/Font/Font_Main.h"
#include "Files/Font/GlyphCache.h"
#include "Files/Font/Text.h"
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Graphics_API/WinMetro/FramePresent.h"
#include "Files/Graphics_API/WinMetro/GraphicsContext.h"
#include "Files/Graphics_API/WinMetro/GraphicsDevice.h"
#include "Files/Graphics_API/WinMetro/VertexBatch.h"
#include "Files/Graphics_API/WinMetro/Viewport.h"
#include "Files/Variable/GameGlobals.h"
#include "Host/Window/Window.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using namespace runner;

namespace
{

constexpr int kSize = 512;
constexpr int kGlyphs = 10000;

// One run of vertices the batch was given, as it was staged.
struct Run
{
    int primitiveType = 0;
    uint32_t vertexFormat = 0;
    const CTexture* texture = nullptr;
    int count = 0;
    std::vector<std::byte> bytes;
};
std::vector<Run>* g_capture = nullptr;

void Capture(int primitiveType, uint32_t vertexFormat, const CTexture* texture,
             std::span<const std::byte> vertices, int count)
{
    if (g_capture != nullptr)
    {
        g_capture->push_back(
            {primitiveType, vertexFormat, texture, count, {vertices.begin(), vertices.end()}});
    }
}

// Lines of words, kGlyphs characters in all (spaces and line breaks included).
std::string Paragraph()
{
    const char* const words[] = {"Lorem",  "ipsum", "dolor", "sit",   "amet,",  "consectetur",
                                 "AVATAR", "WAVE",  "To",    "quick", "jumps.", "Typography"};
    std::string out;
    size_t line = 0;
    for (size_t i = 0; out.size() < kGlyphs; ++i)
    {
        const std::string word = words[i % std::size(words)];
        if (line + word.size() > 70)
        {
            out += '\n';
            line = 0;
        }
        else if (line > 0)
        {
            out += ' ';
            ++line;
        }
        out += word;
        line += word.size();
    }
    out.resize(kGlyphs);
    return out;
}

// A text of n characters cycling through count distinct letters from U+00C0 on (UTF-8).
std::string Cycling(int n, int count)
{
    std::string out;
    for (int i = 0; i < n; ++i)
    {
        const uint32_t c = 0xC0u + static_cast<uint32_t>(i % count);
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

void DrawText(const std::string& text)
{
    GR_Text_Draw(4, 4, text.c_str(), -1, kSize - 8);
}

void Replay(const std::vector<Run>& runs)
{
    for (const Run& r : runs)
    {
        void* to = VertexBatch_Alloc(r.primitiveType, const_cast<CTexture*>(r.texture),
                                     r.vertexFormat, r.count);
        std::memcpy(to, r.bytes.data(), r.bytes.size());
    }
}

template <typename Draw>
std::vector<uint32_t> Render(Draw draw)
{
    GR_BeginFrame();
    GR_D3D_Clear(0xFF000000, 1.0f, 0, kClearColour | kClearDepthStencil);
    draw();
    VertexBatch_Flush();
    std::vector<uint32_t> pixels = GR_D3D_ReadBackBufferRegion(0, 0, kSize, kSize);
    GR_D3D_EndScene();
    return pixels;
}

// Waits for the device by reading one pixel of the frame back.
void Finish()
{
    benchmark::DoNotOptimize(GR_D3D_ReadBackBufferRegion(0, 0, 1, 1));
}

using WindowResult = decltype(host::makeWindow(std::declval<const host::WindowDesc&>()));

// Opens the window and the device and adds the font as the current one, with the glyph cache's
// requested page size; false (the benchmark skipped) when any of it fails.
bool StartUp(benchmark::State& state, std::optional<WindowResult>* window, int pageSize)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    window->emplace(host::makeWindow(host::WindowDesc{kSize, kSize, "bench", host::kWindowHidden}));
    // The device starts the texture table with itself, as start-up wires it.
    GR_Texture_FillDeviceHooks();
    if (!**window || !GR_D3D_Init((**window)->get(), kSize, kSize, 0) || GR_GetDevice() == nullptr)
    {
        state.SkipWithError("graphics start-up failed");
        return false;
    }
    Font_Init();
    g_gameGlobals.fontTexturePageSize = pageSize;
    const int32_t font = Font_AddFromFile("DejaVuSans.ttf", 10, false, false, 32, 0x2FF);
    if (font < 0)
    {
        state.SkipWithError("DejaVuSans.ttf was not found among the system fonts");
        return false;
    }
    GR_Text_SetFont(font);
    return true;
}

void ShutDown()
{
    GR_Text_ResetState();
    Font_Shutdown();
    GR_Texture_FreeAll();
    GR_Shutdown();
}

void BM_TextDrawAgainstItsQuads(benchmark::State& state)
{
    std::optional<WindowResult> window;
    if (!StartUp(state, &window, 1024))
    {
        return;
    }
    const std::string text = Paragraph();
    // Warm the cache, then capture the quads of one frame.
    Render([&] { DrawText(text); });
    std::vector<Run> runs;
    g_capture = &runs;
    VertexBatch_SetObserver(Capture);
    const std::vector<uint32_t> byText = Render([&] { DrawText(text); });
    VertexBatch_SetObserver(nullptr);
    g_capture = nullptr;
    if (runs.empty() || byText != Render([&] { Replay(runs); }))
    {
        state.SkipWithError("the two paths draw different pixels");
    }
    using Clock = std::chrono::steady_clock;
    Clock::duration textTime{};
    Clock::duration quadTime{};
    for (auto _ : state)
    {
        const auto t0 = Clock::now();
        GR_BeginFrame();
        DrawText(text);
        GR_D3D_EndScene();
        Finish();
        const auto t1 = Clock::now();
        GR_BeginFrame();
        Replay(runs);
        GR_D3D_EndScene();
        Finish();
        const auto t2 = Clock::now();
        textTime += t1 - t0;
        quadTime += t2 - t1;
    }
    const double t = std::chrono::duration<double>(textTime).count();
    const double q = std::chrono::duration<double>(quadTime).count();
    state.counters["text_over_quads"] = q > 0 ? t / q : 0.0;
    state.counters["glyphs_per_s"] =
        t > 0 ? static_cast<double>(state.iterations()) * kGlyphs / t : 0.0;
    ShutDown();
}

void BM_TextCacheThrashAgainstWarm(benchmark::State& state)
{
    // A small page: a few dozen cells.
    std::optional<WindowResult> window;
    if (!StartUp(state, &window, 128))
    {
        return;
    }
    const int32_t cells = GR_Text_UseCurrentFont()->cache->cellCount;
    constexpr int kLength = 2000;
    const std::string thrash = Cycling(kLength, cells + 1);
    const std::string warm = Cycling(kLength, cells / 2);
    Render([&] { DrawText(warm); });
    using Clock = std::chrono::steady_clock;
    Clock::duration thrashTime{};
    Clock::duration warmTime{};
    for (auto _ : state)
    {
        const auto t0 = Clock::now();
        GR_BeginFrame();
        DrawText(thrash);
        GR_D3D_EndScene();
        Finish();
        const auto t1 = Clock::now();
        GR_BeginFrame();
        DrawText(warm);
        GR_D3D_EndScene();
        Finish();
        const auto t2 = Clock::now();
        thrashTime += t1 - t0;
        warmTime += t2 - t1;
    }
    const double t = std::chrono::duration<double>(thrashTime).count();
    const double w = std::chrono::duration<double>(warmTime).count();
    state.counters["thrash_over_warm"] = w > 0 ? t / w : 0.0;
    state.counters["cells"] = cells;
    ShutDown();
}

// The game's CJK face, else DejaVu Sans; null when neither is installed.
const char* LargeFace()
{
    for (const char* name : {"NotoSansCJK-Regular.ttc", "DejaVuSans.ttf"})
    {
        if (FindSystemFont(name))
        {
            return name;
        }
    }
    return nullptr;
}

// Adds the face as the game does, reads every record at once when asked, and draws the first
// text with it. The font index, or -1.
int32_t AddAndDraw(const char* face, bool readEveryRecord, const std::string& text)
{
    const int32_t font = Font_AddFromFile(face, 30, false, false, 32, 127);
    if (font < 0)
    {
        return -1;
    }
    if (readEveryRecord)
    {
        CFontKF* f = Font_Get(font);
        for (size_t i = 0; i < f->GlyphCount(); ++i)
        {
            benchmark::DoNotOptimize(f->GlyphAt(i).shift);
        }
    }
    GR_Text_SetFont(font);
    DrawText(text);
    return font;
}

void DropFont(int32_t font)
{
    GR_Text_SetFont(-1);
    Font_Delete(font);
}

void BM_FontAddAndFirstTextAgainstEveryRecordRead(benchmark::State& state)
{
    std::optional<WindowResult> window;
    if (!StartUp(state, &window, 1024))
    {
        return;
    }
    const char* face = LargeFace();
    if (face == nullptr)
    {
        state.SkipWithError("no large face among the system fonts");
        ShutDown();
        return;
    }
    const std::string text =
        "\xea\xb2\x8c\xec\x9e\x84 \xec\x8b\x9c\xec\x9e\x91 Game Start\n"
        "\xe3\x82\xb2\xe3\x83\xbc\xe3\x83\xa0 AVATAR 1234";
    int32_t font = -1;
    const std::vector<uint32_t> lazy = Render([&] { font = AddAndDraw(face, false, text); });
    DropFont(font);
    const std::vector<uint32_t> eager = Render([&] { font = AddAndDraw(face, true, text); });
    DropFont(font);
    if (font < 0 || lazy != eager)
    {
        state.SkipWithError("the first text differs when every record is read at font_add");
    }
    using Clock = std::chrono::steady_clock;
    Clock::duration lazyTime{};
    Clock::duration eagerTime{};
    for (auto _ : state)
    {
        const auto t0 = Clock::now();
        GR_BeginFrame();
        font = AddAndDraw(face, false, text);
        GR_D3D_EndScene();
        Finish();
        const auto t1 = Clock::now();
        DropFont(font);
        const auto t2 = Clock::now();
        GR_BeginFrame();
        font = AddAndDraw(face, true, text);
        GR_D3D_EndScene();
        Finish();
        const auto t3 = Clock::now();
        DropFont(font);
        lazyTime += t1 - t0;
        eagerTime += t3 - t2;
    }
    const double l = std::chrono::duration<double>(lazyTime).count();
    const double e = std::chrono::duration<double>(eagerTime).count();
    const double n = static_cast<double>(state.iterations());
    state.counters["first_text_ms"] = n > 0 ? l * 1000 / n : 0.0;
    state.counters["every_record_ms"] = n > 0 ? e * 1000 / n : 0.0;
    state.counters["every_record_over_first_text"] = l > 0 ? e / l : 0.0;
    state.SetLabel(face);
    ShutDown();
}

}  // namespace

BENCHMARK(BM_TextDrawAgainstItsQuads)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextCacheThrashAgainstWarm)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FontAddAndFirstTextAgainstEveryRecordRead)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

BENCHMARK_MAIN();
