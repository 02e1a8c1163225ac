// The debug overlay as a started game meets it: a wadgen data file run by the real program entry
// on the offscreen window with the audio engine on. Game code turns the overlay on with
// show_debug_overlay, reads fps_real each step while its steps take longer than the room's
// frame time (so no frame waits), and later switches to the audio debug view with audio_debug;
// the frames it reads back hold the timing bar, then the audio view's text.
#include "Files/Code/BuiltinVariableTable.h"
#include "Files/Code/RValue.h"
#include "Files/Code/SlotAccess.h"
#include "Files/Code/ValueTestSupport.h"
#include "Files/Debug/DebugOverlay.h"
#include "Files/Graphics/BuiltinImages.h"
#include "Files/Graphics_API/WinMetro/GraphicsDevice.h"
#include "Files/Graphics_API/WinMetro/Viewport.h"
#include "Files/Image/ImageContainer.h"
#include "Files/Room/RoomStart.h"
#include "Files/Run/FrameStep.h"
#include "Files/Run/FrameTick.h"
#include "Support/BuiltinCall.h"
#include "Support/SoundGame.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>
#include <vector>

namespace debug_overlay_game_test
{

using namespace runner;
using runner::test::Real;

namespace
{

constexpr int kSteps = 12;
constexpr int kBarFrameStep = 3;    // reads the frame drawn at step 2
constexpr int kAudioOnStep = 5;     // audio_debug(true)
constexpr int kAudioFrameStep = 7;  // reads the frame drawn at step 6
constexpr int kHeight = 140;
// Each step is much longer than a frame at 60 per second, and than the present of the software
// device, so the game's work sets the frame rate. fps_real may be this share of the rate the steps
// measure below it: the rates it reads at the steps are those of the frames before.
#if defined(RUNNER_SANITIZE)
constexpr int kBusyMicroseconds = 600000;
constexpr double kFpsRealTolerance = 0.2;
#else
constexpr int kBusyMicroseconds = 250000;
constexpr double kFpsRealTolerance = 0.1;
#endif
int g_width = 0;  // the window's base width, the bar's full width

int g_steps = 0;
std::vector<double> g_stepTimes;  // seconds, steady clock, at the start of each step
std::vector<double> g_fpsReal;    // fps_real as each step reads it
std::vector<uint32_t> g_barFrame;
std::vector<uint32_t> g_audioFrame;
std::string g_error;

double Seconds()
{
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void Call(const char* name, double argument)
{
    RValue result = test::CallBuiltin(name, {Real(argument)}, &g_error);
    FreeValue(&result);
}

void OnCreate(VKObjectBase*, VKObjectBase*)
{
    Call("show_debug_overlay", 1);
}

void OnStep(VKObjectBase* self, VKObjectBase*)
{
    ++g_steps;
    g_stepTimes.push_back(Seconds());
    RValue fps{};
    SetUndefined(&fps);
    GetBuiltinVariable(self, FindBuiltinVariable("fps_real"), kNoArrayIndex, &fps);
    g_fpsReal.push_back(fps.real);
    FreeValue(&fps);

    if (g_steps == kBarFrameStep)
    {
        g_width = GR_Window_GetBaseWidth();
        g_barFrame = GR_D3D_ReadBackBufferRegion(0, 0, g_width, kHeight);
    }
    if (g_steps == kAudioOnStep)
    {
        Call("audio_debug", 1);
    }
    if (g_steps == kAudioFrameStep)
    {
        g_audioFrame = GR_D3D_ReadBackBufferRegion(0, 0, g_width, kHeight);
    }
    if (g_steps >= kSteps)
    {
        g_pendingRoom = kPendingRoomGameEnd;
        return;
    }
    const double until = Seconds() + kBusyMicroseconds / 1e6;
    while (Seconds() < until)
    {}
}

uint32_t At(const std::vector<uint32_t>& pixels, int x, int y)
{
    return pixels[static_cast<size_t>(y) * g_width + x];
}

// White text over the room's grey (0xC0C0C0) background.
bool Bright(uint32_t pixel)
{
    return (pixel & 0xFF) > 0xE8 && (pixel >> 8 & 0xFF) > 0xE8 && (pixel >> 16 & 0xFF) > 0xE8;
}

}  // namespace

TEST(DebugOverlayGame, ShownOverlayDrawsTheBarMeasuresFpsRealAndShowsTheAudioView)
{
    g_frameTickHooks = FrameTickHooks{};
    g_frameStepHooks = FrameStepHooks{};
    g_pendingRoom = -1;
    g_steps = 0;
    g_stepTimes.clear();
    g_fpsReal.clear();
    g_barFrame.clear();
    g_audioFrame.clear();

    const soundgame::Outcome outcome = soundgame::RunSoundGame(&OnCreate, &OnStep);
    EXPECT_EQ(outcome.exitCode, 0) << outcome.debugLog;
    EXPECT_EQ(g_error, "");
    ASSERT_EQ(g_steps, kSteps) << outcome.debugLog;

    // fps_real read at a step is the rate of the frame before it, measured from the start of
    // that frame's scene to its overlay draw; with no frame wait it is the frame rate the game
    // runs at. Compare the mean over the later frames with the rate measured by the steps.
    const int first = 4;
    const int last = kSteps - 1;
    const double measured = (last - first) / (g_stepTimes[last] - g_stepTimes[first]);
    double sum = 0.0;
    for (int i = first + 1; i <= last; ++i)
    {
        sum += g_fpsReal[static_cast<size_t>(i)];
    }
    const double fpsReal = sum / (last - first);
    EXPECT_GT(measured, 1.0);
    EXPECT_LT(measured, 4.5) << "the steps set the rate";
    // The span fps_real measures holds the busy step and lies within the frame, however busy
    // the machine is: its rate is at most one busy step's and at least the frames' own (less a
    // little, as the rates read at the steps are those of the frames before).
    EXPECT_LE(fpsReal, 1e6 / kBusyMicroseconds)
        << "fps_real " << fpsReal << ", measured " << measured;
    EXPECT_GE(fpsReal, measured * (1.0 - kFpsRealTolerance))
        << "fps_real " << fpsReal << ", measured " << measured;

    // The timing bar of step 2's frame: rows 10 to 20 from the left edge, its "Update" span
    // (0xFF0000FF) the busy step's share of the bar's 66.7 ms, which it overflows. The quarter
    // ticks are white lines from row 8. (The room's 640 x 480 image is drawn into the larger
    // window unscaled: only that part is drawn afresh each frame, so only it is looked at.)
    ASSERT_GT(g_width, 600);
    ASSERT_EQ(g_barFrame.size(), static_cast<size_t>(g_width) * kHeight);
    for (const int x : {50, 300, 550})
    {
        for (int y = 10; y < 20; ++y)
        {
            EXPECT_EQ(At(g_barFrame, x, y), 0xFF0000FFu) << x << "," << y;
        }
        EXPECT_NE(At(g_barFrame, x, 21), 0xFF0000FFu) << "below the bar";
    }
    const int tick = g_width / 4 * 2;
    EXPECT_TRUE(At(g_barFrame, tick, 9) == 0xFFFFFFFF || At(g_barFrame, tick - 1, 9) == 0xFFFFFFFF)
        << "the tick of the second frame";
    EXPECT_NE(At(g_barFrame, tick + 5, 9), 0xFFFFFFFFu);
    int bright = 0;
    for (int y = 0; y < 14; ++y)
    {
        for (int x = 0; x < 40; ++x)
        {
            bright += Bright(At(g_barFrame, x, y));
        }
    }
    EXPECT_GT(bright, 30) << "the frame-rate line";

    // audio_debug replaced the flags word: no bar; "Audio Debug!" at (10, 100) in white, its
    // first glyph the font's 'A'.
    ASSERT_EQ(g_audioFrame.size(), static_cast<size_t>(g_width) * kHeight);
    int barLeft = 0;
    for (int x = 0; x < 600; ++x)
    {
        barLeft += At(g_audioFrame, x, 17) == 0xFF0000FF;
    }
    EXPECT_EQ(barLeft, 0);
    ASSERT_TRUE(BuiltinImages_Init(BuiltinImages_DefaultTable()).ok());
    const auto font = ImageContainer_Decode(*BuiltinImages_GetImage(kBuiltinImageFont));
    ASSERT_TRUE(font.ok());
    const auto a = *BuiltinImages_FontGlyph('A');
    int ink = 0;
    for (int dy = 0; dy < a.height; ++dy)
    {
        for (int dx = 0; dx < a.width; ++dx)
        {
            const bool inked =
                font->pixels[(static_cast<size_t>(a.y + dy) * font->width + a.x + dx) * 4 + 3] ==
                255;
            ink += inked;
            EXPECT_EQ(Bright(At(g_audioFrame, 10 + dx, 100 + dy)), inked) << dx << "," << dy;
        }
    }
    EXPECT_GT(ink, 20);
    // "Active Sources" one line (15 pixels) lower.
    int second = 0;
    for (int y = 115; y < 128; ++y)
    {
        for (int x = 10; x < 150; ++x)
        {
            second += Bright(At(g_audioFrame, x, y));
        }
    }
    EXPECT_GT(second, 100);

    DebugOverlay_Flags() = 0;
    g_frameTickHooks = FrameTickHooks{};
    g_frameStepHooks = FrameStepHooks{};
    g_pendingRoom = -1;
}

namespace
{

int32_t g_flagsSeen = -1;

void NoCreate(VKObjectBase*, VKObjectBase*)
{}

void ReadFlagsAndEnd(VKObjectBase*, VKObjectBase*)
{
    g_flagsSeen = DebugOverlay_Flags();
    g_pendingRoom = kPendingRoomGameEnd;
}

}  // namespace

// "-audiodebug" on the command line starts the game with the audio debug view on, and
// show_debug_overlay then adds the timing bar to the same flags word.
TEST(DebugOverlayGame, AudioDebugOptionStartsWithTheAudioView)
{
    g_frameTickHooks = FrameTickHooks{};
    g_frameStepHooks = FrameStepHooks{};
    g_pendingRoom = -1;
    g_flagsSeen = -1;
    const soundgame::Outcome outcome =
        soundgame::RunSoundGame(&NoCreate, &ReadFlagsAndEnd, {"-audiodebug"});
    EXPECT_EQ(outcome.exitCode, 0) << outcome.debugLog;
    EXPECT_EQ(g_flagsSeen, kDebugOverlayAudio);

    g_flagsSeen = -1;
    const soundgame::Outcome plain = soundgame::RunSoundGame(&OnCreate, &ReadFlagsAndEnd);
    EXPECT_EQ(plain.exitCode, 0) << plain.debugLog;
    EXPECT_EQ(g_flagsSeen, kDebugOverlayTimingBar) << "a run without the option starts at 0";

    DebugOverlay_Flags() = 0;
    g_frameTickHooks = FrameTickHooks{};
    g_frameStepHooks = FrameStepHooks{};
    g_pendingRoom = -1;
}

}  // namespace debug_overlay_game_test
