// The test game through the real program entry, as `runner -game FILE` starts it: a window on
// the offscreen video driver, frame after frame through the real frame tick, until the game's
// own logic ends it.
#include "Entry/ProgramEntry.h"
#include "Files/Code/GarbageCollector.h"
#include "Files/Run/EventPasses.h"
#include "Files/Run/FrameStep.h"
#include "Files/Run/FrameTick.h"
#include "Files/Run/GameData.h"
#include "FrameTestGame.h"
#include "Support/RunGameFile.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace frame_entry_test
{

using namespace frametest;
using namespace runner;

TEST(FrameEntry, TheRunnerRunsFramesUntilTheGameEndsItselfAndExitsWithZero)
{
    g_frameTickHooks = FrameTickHooks{};
    g_frameStepHooks = FrameStepHooks{};
    g_pendingRoom = -1;
    ResetRecorder();
    g_endAtStep = 3;
    // Every step collects everything: the room's instances must survive as collector roots, or
    // they would leave their object types' lists and get no more events.
    g_frameStepHooks.gcCollect = [](int) { GCCollectAll(); };

    const wadgen::Bytes bytes = FrameGame();
    ASSERT_FALSE(bytes.empty());
    std::string printed;
    const int code = runtest::RunGameFile(bytes, "frames.win", &FillTable, &printed);

    EXPECT_EQ(code, 0) << printed;
    EXPECT_NE(printed.find("Entering main loop.\n"), std::string::npos) << printed;
    EXPECT_EQ(g_steps, 3) << "three steps, the third ending the game";
    ASSERT_GE(g_calls.size(), 2u);
    EXPECT_EQ(g_calls.front(), "create 100001");
    EXPECT_EQ(g_calls.back(), "gameend 100001") << "the game was finished after the loop";
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "beginstep 100001"), 3);
    EXPECT_TRUE(GameData().block.empty()) << "shut down";
    EXPECT_FALSE(GetEntryGlobals().running);

    g_frameTickHooks = FrameTickHooks{};
    g_frameStepHooks = FrameStepHooks{};
    g_eventPassHooks = EventPassHooks{};
    g_pendingRoom = -1;
}

}  // namespace frame_entry_test
