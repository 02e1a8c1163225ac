// DebugOverlay: the diagnostic layer drawn on top of every frame, and the per-frame bookkeeping
// that measures the frame rate "fps_real" reports.
//
// The device draws the overlay at the end of each scene (DebugOverlay_FillServices puts its
// set-up and draw in the device's wiring). The draw closes the frame's markers (FrameMarkers.h),
// turns the length of "Total" into the frame rate and, as the flags word asks, draws the timing
// bar and the frames-per-second line, the panel with its menu, and the audio debug views.
// Everything is drawn in window pixels with the built-in bitmap font and plain quads through the
// shared vertex batch.
//
// The flags word: 1 panel, 2 timing bar and frame-rate line, 8 menu, 16 audio debug view,
// 32 audio sync-group view. "-debug" sets the word to 2 and "-audiodebug" adds 16 at start-up;
// show_debug_overlay switches 2; audio_debug and audio_sync_group_debug replace the whole word.
// Taps of mouse button 1 in two fixed sequences of cells of a 10 x 10 grid over the window show
// the panel and then the menu.
//
// Main thread only.
#pragma once

#include "Platform/ServiceCheck.h"

#include <cstdint>
#include <string>

namespace runner
{

struct AudioDebugPen;

constexpr int32_t kDebugOverlayPanel = 1;
constexpr int32_t kDebugOverlayTimingBar = 2;
constexpr int32_t kDebugOverlayMenu = 8;
constexpr int32_t kDebugOverlayAudio = 16;
constexpr int32_t kDebugOverlayAudioSync = 32;

// The full width of the timing bar: four frames at 60 per second.
constexpr float kDebugOverlayBarMicroseconds = 66666.664f;

// The flags word (0 at start).
int32_t& DebugOverlay_Flags();

// At graphics start-up: empties the frame markers, makes the font texture and computes the line
// height. No frame is open afterwards.
void DebugOverlay_Init();
// Closes the frame, measures the frame rate, handles the taps and draws what the flags ask.
void DebugOverlay_Draw();
// Puts DebugOverlay_Init and DebugOverlay_Draw in the graphics device's wiring (start-up).
void DebugOverlay_FillServices();

// What the panel shows of the loaded game: "<name> v<major>.<minor>", empty before a game header
// is read. Wiring: the game data fills it at start-up (GameData_FillServices) and
// DebugOverlay_MissingServices checks it; empty (a test of the overlay alone): no game line.
#define DEBUG_OVERLAY_SERVICES_ENTRIES(WIRING, SEAM) WIRING(gameTitle, std::string (*)())
struct DebugOverlayServices
{
    DEBUG_OVERLAY_SERVICES_ENTRIES(SERVICE_MEMBER, SERVICE_MEMBER)
};
extern DebugOverlayServices g_debugOverlayServices;
// "the debug overlay's services lack: ..." for the empty entries; empty when none is.
std::string DebugOverlay_MissingServices();

// The render set-up of the draw and its restore, for other code that draws in window pixels.
void DebugOverlay_Begin2D();
void DebugOverlay_End2D();

// Drawing operations, used by the overlay's own views and the audio debug views. Colours are
// vertex colour words (alpha in the top byte, red in the low byte). Each text operation returns
// the width it drew in pixels.
void DebugOverlay_FillRect(float x, float y, float width, float height, uint32_t colour);
int DebugOverlay_DrawText(float x, float y, float scaleX, float scaleY, uint32_t colour,
                          const char* text, int maxCharacters);
int DebugOverlay_Print(float x, float y, uint32_t colour, const char* format, ...)
    __attribute__((format(printf, 4, 5)));
int DebugOverlay_PrintCentred(float y, float width, uint32_t colour, const char* format, ...)
    __attribute__((format(printf, 4, 5)));
int DebugOverlay_PrintOutlined(float x, float y, uint32_t outline, uint32_t colour,
                               const char* format, ...) __attribute__((format(printf, 5, 6)));
// The width of at most maxCharacters characters (-1: the whole text).
int DebugOverlay_TextWidth(const char* text, int maxCharacters);
// The line height of the overlay's text (the height of '@' plus 2).
int DebugOverlay_LineHeight();
// The rectangle and text operations above, as the audio debug views take them.
AudioDebugPen DebugOverlay_AudioPen();

// The frame rate of the last drawn frame ("fps_real"), and the drawn-frame counter.
float DebugOverlay_GetFpsReal();
int64_t DebugOverlay_DrawnFrames();

// The two tap sequences, as {column, row, tolerance} entries of the 10 x 10 grid.
struct DebugOverlayTap
{
    int column = 0;
    int row = 0;
    int tolerance = 0;
};
constexpr int kDebugOverlayPanelTaps = 7;
constexpr int kDebugOverlayMenuTaps = 8;
extern const DebugOverlayTap kDebugOverlayPanelSequence[kDebugOverlayPanelTaps];
extern const DebugOverlayTap kDebugOverlayMenuSequence[kDebugOverlayMenuTaps];

}  // namespace runner
