// The demo that scripts/run starts is heard: run by the real program entry on wadgen's "demo"
// recipe over SDL's disk driver, it loops its chord from the start and blips as balls bounce.
#include "DiskOutput.h"
#include "Entry/RunnerMain.h"
#include "Entry/TempFolder.h"
#include "Files/Function/GameFlow.h"
#include "Files/Run/FrameStep.h"
#include "Files/Run/FrameTick.h"
#include "Files/Sound/VKOpenAL/ALCdevice.h"
#include "wadgen/Recipes.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace demo_sound_game_test
{

using namespace runner;
using namespace diskout;

namespace
{

struct DemoRun
{
    int ticks = 0;
    int chordPlaying = 0;
    int bouncePlaying = 0;
} g_demo;

constexpr int kTicks = 120;

}  // namespace

TEST(DemoSoundGame, TheDemoLoopsItsChordAndBlipsAtEachBounce)
{
    g_demo = DemoRun{};
    const wadgen::Recipe* recipe = wadgen::findRecipe("demo");
    ASSERT_NE(recipe, nullptr);
    const wadgen::Built built = recipe->build();
    ASSERT_TRUE(built.ok()) << built.error;
    entrytest::TempFolder folder;
    const std::string path = (folder.path() / "demo.win").string();
    {
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(built.bytes.data()),
                  static_cast<std::streamsize>(built.bytes.size()));
    }
    const size_t before = OutputSize();
    g_frameTickHooks.audioTick = [] {
        ++g_demo.ticks;
        // Sound 0 is the chord, sound 1 the bounce: is any voice of each playing.
        g_demo.chordPlaying += Call("audio_is_playing", {Num(0)}) != 0.0 ? 1 : 0;
        g_demo.bouncePlaying += Call("audio_is_playing", {Num(1)}) != 0.0 ? 1 : 0;
        if (g_demo.ticks == kTicks)
        {
            g_pendingRoom = kPendingGameEnd;
        }
    };
    std::string program = "runner", option = "-game";
    char* argv[] = {program.data(), option.data(), const_cast<char*>(path.c_str())};
    testing::internal::CaptureStdout();
    const int code = RunnerMain(3, argv);
    const std::string printed = testing::internal::GetCapturedStdout();
    g_frameTickHooks = FrameTickHooks{};
    g_pendingRoom = -1;

    EXPECT_EQ(code, 0) << printed;
    EXPECT_EQ(g_demo.ticks, kTicks);
    // The chord plays from the first frame to the last.
    EXPECT_EQ(g_demo.chordPlaying, kTicks);
    // In two seconds balls hit the walls: each bounce's blip plays for a tenth of a second.
    EXPECT_GT(g_demo.bouncePlaying, 0);
    // And it reaches the output: the stream is not silence.
    const std::vector<float> left = LeftChannel(before);
    ASSERT_FALSE(left.empty());
    EXPECT_GT(Peak(left, 0, left.size()), 0.05f);
}

}  // namespace demo_sound_game_test
