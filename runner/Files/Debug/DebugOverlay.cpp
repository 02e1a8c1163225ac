/*
 * Draws the debug overlay over the game's frame: a timing bar with the frame rate, a panel opened
 * by a sequence of taps, and the audio displays. DebugOverlay_Draw runs the pass: it closes the
 * frame's markers, works out the rate, handles taps, then draws what the flags ask for between
 * DebugOverlay_Begin2D and DebugOverlay_End2D. That pair swaps the game's viewport, view and
 * projection for window pixels and back, so text and rectangles belong inside it. Flags, tap
 * position, font and saved states share one file-wide object, and DebugOverlay_Init must make the
 * font before text is drawn.
 */
#include "Files/Debug/DebugOverlay.h"

#include "Files/Debug/DebugLink.h"
#include "Files/Graphics/BuiltinImages.h"
#include "Files/Graphics_API/WinMetro/DeviceMatrices.h"
#include "Files/Graphics_API/WinMetro/FrameMarkers.h"
#include "Files/Graphics_API/WinMetro/GraphicsContext.h"
#include "Files/Graphics_API/WinMetro/GraphicsDevice.h"
#include "Files/Graphics_API/WinMetro/Matrix.h"
#include "Files/Graphics_API/WinMetro/RenderStateCache.h"
#include "Files/Graphics_API/WinMetro/RenderTargets.h"
#include "Files/Graphics_API/WinMetro/TexturesM.h"
#include "Files/Graphics_API/WinMetro/VertexBatch.h"
#include "Files/Graphics_API/WinMetro/Viewport.h"
#include "Files/IO/IO_Main.h"
#include "Files/Room/CGameRoom.h"
#include "Files/Sound/Audio_Main.h"

#include "Platform/ServiceCheck.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

namespace runner
{

// Any two opposite corners and the centre; the menu's taps go round the corners from the top
// right and end in the centre.
const DebugOverlayTap kDebugOverlayPanelSequence[kDebugOverlayPanelTaps] = {
    {0, 0, 1}, {9, 9, 1}, {0, 0, 1}, {9, 9, 1}, {0, 0, 1}, {9, 9, 1}, {5, 5, 1},
};
const DebugOverlayTap kDebugOverlayMenuSequence[kDebugOverlayMenuTaps] = {
    {9, 0, 1}, {9, 9, 1}, {0, 9, 1}, {0, 0, 1}, {9, 0, 1}, {9, 9, 1}, {0, 9, 1}, {5, 5, 1},
};

namespace
{

constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kBlack = 0xFF000000;
// The top byte is the alpha: 0xC0 is 192 of 255, a black that lets about a quarter of the game
// show through.
constexpr uint32_t kPanelColour = 0xC0000000;
constexpr int kPrimLineList = 2;
constexpr int kPrimTriangleList = 4;
constexpr int kPrimTriangleStrip = 5;
constexpr int kTabStop = 64;
// Formatted text is cut to 1023 characters, which leaves room for the terminator.
constexpr int kScratchSize = 1024;

// One quad a-b-c-d (clockwise) as the two triangles a-b-c and c-d-a of a triangle list.
template <typename Vertex>
void WriteQuad(Vertex* q, const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d)
{
    q[0] = a;
    q[1] = b;
    q[2] = c;
    q[3] = c;
    q[4] = d;
    q[5] = a;
}

// The saved members hold one set of values, valid from DebugOverlay_Begin2D to DebugOverlay_End2D,
// so the pair must not be nested.
struct OverlayState
{
    int32_t flags = 0;
    float fpsReal = 0.0f;
    // The rate of the draw before this one, which is the number the timing bar prints.
    float previousFps = 0.0f;
    int64_t drawnFrames = 0;
    CTexture* font = nullptr;
    int lineHeight = 15;
    // Shared by the panel's and the menu's sequences; it returns to 0 when a sequence completes or
    // a tap misses.
    int tapPosition = 0;
    // Saved by the render set-up for its restore.
    int32_t savedStates[4] = {};
    Matrix savedView = kMatrixIdentity;
    Matrix savedProjection = kMatrixIdentity;
    IntRect savedViewport;
};

OverlayState g;

// The order ties each id to the same index of savedStates, so both arrays must keep the same
// length.
constexpr int kSavedStateIds[4] = {kRsCullMode, kRsZTestEnable, kRsLighting, kRsFogEnable};

// The drawable size of the window (its back buffer).
int WindowWidth()
{
    // At least 1, because Pointer and DebugOverlay_Begin2D divide by the size.
    return std::max(1, GR_D3D_GetSwapChainWidth());
}
int WindowHeight()
{
    return std::max(1, GR_D3D_GetSwapChainHeight());
}
float BaseWidth()
{
    return static_cast<float>(GR_Window_GetBaseWidth());
}
float BaseHeight()
{
    return static_cast<float>(GR_Window_GetBaseHeight());
}

// The glyph of a character code; codes the font has no cell for advance like a space.
BuiltinFontGlyph GlyphOf(unsigned char code)
{
    if (const auto glyph = BuiltinImages_FontGlyph(code))
    {
        return *glyph;
    }
    // Dereferenced without a test: the built-in font must have a cell for the space.
    return *BuiltinImages_FontGlyph(' ');
}

bool FontTextureLive()
{
    if (g.font == nullptr)
    {
        return false;
    }
    // The pointer is only compared with the live textures and never followed, so it may be stale
    // when this is asked.
    const std::vector<CTexture*> all = GR_D3D_AllTextures();
    return std::find(all.begin(), all.end(), g.font) != all.end();
}

// A tap of the sequence at the shared position: advances it, or starts it over; true when the
// sequence completes. A tap outside the grid changes nothing.
template <size_t N>
bool FeedTap(const DebugOverlayTap (&sequence)[N], int px, int py)
{
    // The base size is cut into ten columns and ten rows: with a base width of 1280, x 1200 gives
    // 9.375 and so column 9, while x 1280 gives 10 and is refused below.
    const int column = static_cast<int>(static_cast<float>(px) / BaseWidth() * 10.0f);
    const int row = static_cast<int>(static_cast<float>(py) / BaseHeight() * 10.0f);
    // The pixel signs are tested as well because the cast cuts toward zero: x -5 would otherwise
    // land in column 0.
    if (px < 0 || py < 0 || column < 0 || column > 9 || row < 0 || row > 9)
    {
        return false;
    }
    // The two sequences differ in length, so a position of 7 from the eight-tap one would lie past
    // the end of the seven-tap one; the clamp keeps the index inside the table.
    const DebugOverlayTap& entry = sequence[std::min<size_t>(g.tapPosition, N - 1)];
    // A tolerance of 1 accepts the neighbouring cells too: the entry {9, 0, 1} takes columns 8 and
    // 9 in rows 0 and 1.
    if (std::abs(column - entry.column) <= entry.tolerance &&
        std::abs(row - entry.row) <= entry.tolerance)
    {
        if (++g.tapPosition >= static_cast<int>(N))
        {
            g.tapPosition = 0;
            return true;
        }
        return false;
    }
    // The tap that misses is not tried as a first tap, so the sequence begins again with the next
    // one.
    g.tapPosition = 0;
    return false;
}

// The pointer in room pixels (or view 0's port, or the window without a room).
void Pointer(int* px, int* py)
{
    // The values are 64-bit so that the products below cannot overflow before the division. Mouse
    // x 960 in a window 1920 wide with a room 640 wide gives 960 * 640 / 1920 = 320.
    const int64_t mx = IO_GetMouseX(0);
    const int64_t my = IO_GetMouseY(0);
    const int64_t ww = WindowWidth();
    const int64_t wh = WindowHeight();
    int64_t rw = ww;
    int64_t rh = wh;
    if (const CGameRoom* room = g_runningRoom)
    {
        rw = room->width;
        rh = room->height;
        // A visible view 0 replaces the room's size with its port's, since the port is then what
        // the window shows.
        if (room->viewsEnabled && room->views[0].visible)
        {
            rw = room->views[0].portWidth;
            rh = room->views[0].portHeight;
        }
    }
    *px = static_cast<int>(mx * rw / ww);
    *py = static_cast<int>(my * rh / wh);
}

void HandleTaps()
{
    if (!IO_MouseButtonReleased(1, 0))
    {
        return;
    }
    int px = 0;
    int py = 0;
    Pointer(&px, &py);
    const float w = BaseWidth();
    // While the panel is closed, taps go to its opening sequence alone. The return keeps the tap
    // that opens the panel from also counting for the menu or a button.
    if ((g.flags & kDebugOverlayPanel) == 0)
    {
        if (FeedTap(kDebugOverlayPanelSequence, px, py))
        {
            g.flags |= kDebugOverlayPanel;
        }
        return;
    }
    // The hit box of the "CLOSE" text that DrawPanel prints at w - 80, 80; the two must move
    // together. With a base width of 1280 it takes x 1201 to 1263.
    if (w - 80.0f < static_cast<float>(px) && static_cast<float>(px) < w - 16.0f && py >= 81 &&
        py <= 95)
    {
        // The menu goes with the panel, so a reopened panel needs the menu's taps again. The
        // timing bar and audio flags stay as they were.
        g.flags &= ~(kDebugOverlayPanel | kDebugOverlayMenu);
    }
    if ((g.flags & kDebugOverlayMenu) == 0)
    {
        if (FeedTap(kDebugOverlayMenuSequence, px, py))
        {
            g.flags |= kDebugOverlayMenu;
        }
    }
    else if (px >= 11 && px <= 73)
    {
        // The two bands lie over the "FPS" and "AUDIO" labels that DrawPanel prints at heights 10
        // and 30, and each tap there flips its flag.
        if (py >= 11 && py <= 25)
        {
            g.flags ^= kDebugOverlayTimingBar;
        }
        else if (py >= 31 && py <= 45)
        {
            g.flags ^= kDebugOverlayAudio;
        }
    }
}

void DrawTimingBar()
{
    const float w = BaseWidth();
    const FrameMarkerState& f = g_frameMarkers;
    // No vertices are requested for a frame without markers.
    if (f.markerCount > 0)
    {
        auto* v = static_cast<Vertex16*>(
            VertexBatch_Alloc(kPrimTriangleList, nullptr, kVertexFormat16, f.markerCount * 6));
        for (int i = 0; i < f.markerCount; ++i)
        {
            const FrameMarker& m = f.markers[i];
            // Time since the frame's start becomes a share of the width: a marker that starts at
            // half of kDebugOverlayBarMicroseconds begins at x 640 on a width of 1280. Nothing is
            // clamped, so a longer frame runs off the right edge.
            const float x0 =
                static_cast<float>(m.start - f.frameStart) / kDebugOverlayBarMicroseconds * w;
            const float x1 =
                static_cast<float>(m.end - f.frameStart) / kDebugOverlayBarMicroseconds * w;
            const Vertex16 a{x0, 10.0f, 0.5f, m.colour}, b{x1, 10.0f, 0.5f, m.colour},
                c{x1, 20.0f, 0.5f, m.colour}, d{x0, 20.0f, 0.5f, m.colour};
            WriteQuad(v + i * 6, a, b, c, d);
        }
    }
    // Ten vertices make the five tick lines, at the two ends and the three quarter points.
    auto* ticks =
        static_cast<Vertex16*>(VertexBatch_Alloc(kPrimLineList, nullptr, kVertexFormat16, 10));
    // The whole-number division can leave the last tick a little short of the edge: a width of
    // 1366 gives quarters of 341 and a last tick at 1364.
    const int quarter = static_cast<int>(w) / 4;
    for (int k = 0; k < 5; ++k)
    {
        const auto x = static_cast<float>(k * quarter);
        ticks[k * 2] = Vertex16{x, 8.0f, 0.4f, kWhite};
        ticks[k * 2 + 1] = Vertex16{x, 20.0f, 0.4f, kWhite};
    }
}

void DrawPanel()
{
    const float w = BaseWidth();
    auto* v =
        static_cast<Vertex16*>(VertexBatch_Alloc(kPrimTriangleStrip, nullptr, kVertexFormat16, 4));
    // Strip order is bottom left, top left, bottom right, top right; another order would fold the
    // two triangles over each other.
    v[0] = Vertex16{0.0f, 100.0f, 0.0f, kPanelColour};
    v[1] = Vertex16{0.0f, 0.0f, 0.0f, kPanelColour};
    v[2] = Vertex16{w, 100.0f, 0.0f, kPanelColour};
    v[3] = Vertex16{w, 0.0f, 0.0f, kPanelColour};
    // The title is optional: without the service, or with an empty answer, the line is left out.
    const std::string title = SERVICE_FILLED(g_debugOverlayServices, gameTitle)
                                  ? g_debugOverlayServices.gameTitle()
                                  : std::string();
    if (!title.empty())
    {
        DebugOverlay_PrintCentred(54.0f, w, kWhite, "Game : %s", title.c_str());
    }
    DebugOverlay_Print(w - 80.0f, 80.0f, kWhite, "CLOSE");
    if (g.flags & kDebugOverlayMenu)
    {
        DebugOverlay_Print(10.0f, 10.0f, kWhite, "FPS : %s",
                           (g.flags & kDebugOverlayTimingBar) ? "ON" : "OFF");
        DebugOverlay_Print(10.0f, 30.0f, kWhite, "AUDIO : %s",
                           (g.flags & kDebugOverlayAudio) ? "ON" : "OFF");
    }
}

// Uses up the caller's argument list; the caller starts and ends it.
int VPrint(float x, float y, uint32_t colour, const char* format, va_list args)
{
    char text[kScratchSize];
    std::vsnprintf(text, sizeof text, format, args);
    return DebugOverlay_DrawText(x, y, 1.0f, 1.0f, colour, text, kScratchSize);
}

}  // namespace

// A reference to the live flags, not a copy: taps change the same bits, and a caller's change
// shows at the next draw.
int32_t& DebugOverlay_Flags()
{
    return g.flags;
}

// May run again, for example after the textures were lost: the font is made anew only if its
// texture is no longer live, and the overlay's flags are kept.
void DebugOverlay_Init()
{
    FrameMarkers_Reset();
    g.tapPosition = 0;
    if (!FontTextureLive())
    {
        g.font = BuiltinImages_CreateTexture(kBuiltinImageFont);
    }
    const auto at = BuiltinImages_FontGlyph('@');
    // The line is the height of '@' plus 2 pixels of spacing; without that glyph it is 13 + 2 =
    // 15, the same as the starting value.
    g.lineHeight = (at ? at->height : 13) + 2;
}

void DebugOverlay_Draw()
{
    // Must come first, because the length of the frame is read from marker 0 just below.
    FrameMarkers_Close();
    const FrameMarkerState& f = g_frameMarkers;
    const FrameMarker& total = f.markers[0];
    // At least one microsecond, so the rate never divides by zero.
    const int64_t length = std::max<int64_t>(1, total.end - total.start);
    g.previousFps = g.fpsReal;
    // A frame of 16,667 microseconds gives 59.998, which the timing bar prints as 59 because it
    // drops the fraction.
    g.fpsReal = 1000000.0f / static_cast<float>(length);
    ++g.drawnFrames;

    // Taps are handled even when nothing is shown, since that is how the panel gets opened, and
    // before the flags are copied, so a change shows in this same frame.
    HandleTaps();

    const int32_t flags = g.flags;
    // The menu flag is not in the test because the menu is drawn only as part of the panel.
    if ((flags & (kDebugOverlayTimingBar | kDebugOverlayPanel | kDebugOverlayAudio |
                  kDebugOverlayAudioSync)) != 0 &&
        GR_GetDevice() != nullptr)
    {
        DebugOverlay_Begin2D();
        if (flags & kDebugOverlayTimingBar)
        {
            // The bar is left out while start-up waits for a debugger; the text line below is
            // still printed.
            if (!GetDebugLinkState().waiting)
            {
                DrawTimingBar();
            }
            DebugOverlay_PrintOutlined(0.0f, 0.0f, kBlack, kWhite, "%dfps\t\t(%d)(%d)",
                                       static_cast<int>(g.previousFps), f.textureBinds,
                                       f.batchFlushes);
        }
        // The depth test is off, so order decides what is on top: the panel's dark strip covers
        // the bar, and the audio displays cover both.
        if (flags & kDebugOverlayPanel)
        {
            DrawPanel();
        }
        if (flags & kDebugOverlayAudio)
        {
            Audio_DrawDebug(DebugOverlay_AudioPen());
        }
        if (flags & kDebugOverlayAudioSync)
        {
            Audio_DrawSyncDebug(DebugOverlay_AudioPen());
        }
        DebugOverlay_End2D();
    }
}

void DebugOverlay_Begin2D()
{
    // What the game queued is drawn under its own viewport and matrices; the overlay then covers
    // the whole window, whatever part of it the game's view last drew to.
    VertexBatch_Flush();
    // Everything to be put back is read before the first change below.
    g.savedViewport = GR_D3D_GetStoredViewport();
    RenderStateCache& cache = GetRenderStateCache();
    cache.PushState();
    for (int i = 0; i < 4; ++i)
    {
        g.savedStates[i] = cache.GetRenderState(kSavedStateIds[i]);
    }
    GR_D3D_GetMatrix(kMatrixView, g.savedView);
    GR_D3D_GetMatrix(kMatrixProjection, g.savedProjection);

    const int ww = WindowWidth();
    const int wh = WindowHeight();
    const auto fw = static_cast<float>(ww);
    const auto fh = static_cast<float>(wh);
    GR_D3D_SetViewport(0, 0, ww, wh);
    Matrix view = kMatrixIdentity;
    // Moves the middle of the window to the origin, with a tiny offset of one part in the window's
    // size. For 1280 by 720 the shift is about -640 and -360.
    view[12] = -static_cast<float>(ww / 2) - 1.0f / fw;
    view[13] = -static_cast<float>(wh / 2) + 1.0f / fh;
    // Puts the overlay's small depths, 0 to 0.7, near 16000, well inside the projection's range of
    // 1 to 32000.
    view[14] = 16000.0f;
    Matrix projection{};
    // The negative height turns the y axis over, so y grows downward from the window's top left
    // corner.
    Matrix_BuildOrtho(projection, fw, -fh, 1.0f, 32000.0f);
    GR_D3D_SetMatrices(&kMatrixIdentity, &view, &projection);
    // Set to 0 so that the game's culling, depth test, lighting and fog do not affect the overlay.
    for (const int id : kSavedStateIds)
    {
        cache.SetRenderState(id, 0);
    }
    cache.SetRenderState(kRsBlendEnable, 1);
    GR_D3D_SetTexture(0, g.font);
}

void DebugOverlay_End2D()
{
    // The queued overlay vertices must be drawn before the matrices and states change back, or
    // they would come out in the game's view.
    VertexBatch_Flush();
    RenderStateCache& cache = GetRenderStateCache();
    GR_D3D_SetTexture(0, nullptr);
    for (int i = 0; i < 4; ++i)
    {
        cache.SetRenderState(kSavedStateIds[i], g.savedStates[i]);
    }
    cache.SetRenderState(kRsBlendEnable, 1);
    GR_D3D_SetMatrices(&kMatrixIdentity, &g.savedView, &g.savedProjection);
    cache.PopState();
    const IntRect& v = g.savedViewport;
    GR_D3D_SetViewport(v.x, v.y, v.width, v.height);
}

// The coordinates are window pixels with y downward, which holds only inside DebugOverlay_Begin2D
// and DebugOverlay_End2D.
void DebugOverlay_FillRect(float x, float y, float width, float height, uint32_t colour)
{
    auto* v =
        static_cast<Vertex16*>(VertexBatch_Alloc(kPrimTriangleStrip, nullptr, kVertexFormat16, 4));
    v[0] = Vertex16{x, y + height, 0.0f, colour};
    v[1] = Vertex16{x, y, 0.0f, colour};
    v[2] = Vertex16{x + width, y + height, 0.0f, colour};
    v[3] = Vertex16{x + width, y, 0.0f, colour};
}

// Returns how far the pen moved from x, cut to a whole number. Null or empty text draws nothing
// and gives 0, and so does a negative limit, unlike in DebugOverlay_TextWidth.
int DebugOverlay_DrawText(float x, float y, float scaleX, float scaleY, uint32_t colour,
                          const char* text, int maxCharacters)
{
    if (text == nullptr)
    {
        return 0;
    }
    int count = 0;
    while (count < maxCharacters && text[count] != '\0')
    {
        ++count;
    }
    // The start is cut to whole pixels so that unscaled glyphs fall on the pixel grid.
    float pen = static_cast<float>(static_cast<int>(x));
    const auto line = static_cast<float>(static_cast<int>(y));
    if (count == 0)
    {
        return static_cast<int>(pen - x);
    }
    // Room for one quad per character; the batch takes at most a full request, so longer texts
    // go in pieces, and what spaces and tabs leave unused is given back.
    int written = 0;
    Vertex24* v = nullptr;
    int reserved = 0;
    constexpr float kTexW = 256.0f;
    constexpr float kTexH = 128.0f;
    for (int i = 0; i < count; ++i)
    {
        const auto code = static_cast<unsigned char>(text[i]);
        if (code == '\t')
        {
            const int p = static_cast<int>(pen);
            // Goes up to the next multiple of 64, counted from the window's left edge and not from
            // x: pen 70 moves to 128. A pen already at 128 stays there, so a second tab in a row
            // adds nothing.
            pen = static_cast<float>((p + kTabStop - 1) / kTabStop * kTabStop);
            continue;
        }
        const BuiltinFontGlyph glyph = GlyphOf(code);
        const float advance = static_cast<float>(glyph.width) * scaleX;
        // Spaces and codes outside this range only advance the pen and use no vertices.
        if (code >= 33 && code <= kBuiltinFontLastCode)
        {
            // Both counts start at 0, so the first visible character makes the first request and a
            // text of spaces makes none. If a request could hold 1000 quads, a text of 1023
            // visible characters would take one run of 1000 and one of 23.
            if (written == reserved)
            {
                // A new run of quads: what is left of the text, at most a full batch request.
                reserved = std::min(count - i, VertexBatch_GetMaxVerts() / 6);
                v = static_cast<Vertex24*>(
                    VertexBatch_Alloc(kPrimTriangleList, g.font, kVertexFormat24, reserved * 6));
                written = 0;
            }
            // Glyph cells are in texels of a 256 by 128 texture: a cell at x 64 starts at 0.25.
            const float u0 = static_cast<float>(glyph.x) / kTexW;
            const float v0 = static_cast<float>(glyph.y) / kTexH;
            const float u1 = static_cast<float>(glyph.x + glyph.width) / kTexW;
            const float v1 = static_cast<float>(glyph.y + glyph.height) / kTexH;
            const float x1 = pen + advance;
            const float y1 = line + static_cast<float>(glyph.height) * scaleY;
            const Vertex24 a{u0, v0, colour, pen, line, 0.7f}, b{u1, v0, colour, x1, line, 0.7f},
                c{u1, v1, colour, x1, y1, 0.7f}, d{u0, v1, colour, pen, y1, 0.7f};
            WriteQuad(v + written * 6, a, b, c, d);
            ++written;
        }
        pen += advance;
    }
    // Only the last run can be partly filled, as a new one starts when the one before is full. The
    // text "A B" reserves three quads, writes two and gives back six vertices.
    if (v != nullptr && written < reserved)
    {
        VertexBatch_Unalloc((reserved - written) * 6);
    }
    return static_cast<int>(pen - x);
}

int DebugOverlay_Print(float x, float y, uint32_t colour, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const int width = VPrint(x, y, colour, format, args);
    va_end(args);
    return width;
}

int DebugOverlay_PrintCentred(float y, float width, uint32_t colour, const char* format, ...)
{
    char text[kScratchSize];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    // The extra 1 rounds the odd pixel: a width of 1280 and a text 101 wide start at (1281 - 101)
    // / 2 = 590. The measure knows no tab stops, so text with tabs would not be centred.
    const float x =
        (width + 1.0f - static_cast<float>(DebugOverlay_TextWidth(text, kScratchSize))) / 2.0f;
    return DebugOverlay_DrawText(x, y, 1.0f, 1.0f, colour, text, kScratchSize);
}

int DebugOverlay_PrintOutlined(float x, float y, uint32_t outline, uint32_t colour,
                               const char* format, ...)
{
    char text[kScratchSize];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    // The four diagonal copies in the outline colour must come before the real text, which then
    // covers their middle.
    DebugOverlay_DrawText(x - 1.0f, y - 1.0f, 1.0f, 1.0f, outline, text, kScratchSize);
    DebugOverlay_DrawText(x + 1.0f, y - 1.0f, 1.0f, 1.0f, outline, text, kScratchSize);
    DebugOverlay_DrawText(x - 1.0f, y + 1.0f, 1.0f, 1.0f, outline, text, kScratchSize);
    DebugOverlay_DrawText(x + 1.0f, y + 1.0f, 1.0f, 1.0f, outline, text, kScratchSize);
    // The 2 stands for the outline's one pixel on each side.
    return DebugOverlay_DrawText(x, y, 1.0f, 1.0f, colour, text, kScratchSize) + 2;
}

// The width at scale 1. A negative limit measures up to the terminator, and null gives 0.
int DebugOverlay_TextWidth(const char* text, int maxCharacters)
{
    if (text == nullptr)
    {
        return 0;
    }
    int width = 0;
    for (int i = 0; text[i] != '\0' && (maxCharacters < 0 || i < maxCharacters); ++i)
    {
        width += GlyphOf(static_cast<unsigned char>(text[i])).width;
    }
    return width;
}

int DebugOverlay_LineHeight()
{
    return g.lineHeight;
}

float DebugOverlay_GetFpsReal()
{
    return g.fpsReal;
}

// Counts each DebugOverlay_Draw call, also those that show nothing.
int64_t DebugOverlay_DrawnFrames()
{
    return g.drawnFrames;
}

// Lets the audio code draw with the overlay's own functions. What it draws is placed correctly
// only between DebugOverlay_Begin2D and DebugOverlay_End2D, where DebugOverlay_Draw passes the pen
// on.
AudioDebugPen DebugOverlay_AudioPen()
{
    AudioDebugPen pen;
    pen.fillRect = &DebugOverlay_FillRect;
    pen.printOutlined = &DebugOverlay_PrintOutlined;
    pen.textWidth = &DebugOverlay_TextWidth;
    pen.lineHeight = &DebugOverlay_LineHeight;
    return pen;
}

DebugOverlayServices g_debugOverlayServices;

std::string DebugOverlay_MissingServices()
{
    ServiceCheck check("the debug overlay's");
    SERVICE_NEED_LIST(check, DEBUG_OVERLAY_SERVICES_ENTRIES, g_debugOverlayServices);
    return check.Line();
}

// Both hooks are set together because drawing text needs the font texture that the init hook
// makes.
void DebugOverlay_FillServices()
{
    g_deviceOverlayHooks.init = &DebugOverlay_Init;
    g_deviceOverlayHooks.draw = &DebugOverlay_Draw;
}

}  // namespace runner
