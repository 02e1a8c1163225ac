// The texts that built-ins make of game code's number arguments are released every frame: through
// the game as a player starts it, what the scratch text area holds is nothing again at the start
// of every frame's steps, and a heavy user of such texts does not grow the process.
#include "Files/Code/BuiltinArgs.h"
#include "Support/ProcessMemory.h"
#include "game/GameFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace scratch_text_test
{

using namespace game;
using gametest::Frame;
using gametest::GameResult;
using gametest::GameRun;
using gametest::When;

// The title for a second: the scratch text is empty as each frame's steps begin, though every
// frame uses some (a text kept over a frame's end would be there at the next frame's start).
TEST(ScratchText, TheTitleReleasesItEveryFrame)
{
    constexpr int kFrames = 60;
    std::vector<int64_t> held;
    int64_t usedMost = 0;
    GameRun run;
    run.titleStart().smallWindow().frames(kFrames);
    run.every([&](Frame&) { held.push_back(runner::ScratchTextInUse()); }, When::BeginStep);
    run.every([&](Frame&) { usedMost = std::max(usedMost, runner::ScratchTextInUse()); });
    // A number the game's code turns into a text, as its labels and counters do.
    run.every([&](Frame&) { string_length(12345); }, When::EndStep);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    ASSERT_EQ(held.size(), static_cast<size_t>(kFrames));
    EXPECT_GT(usedMost, 0);
    for (size_t i = 1; i < held.size(); ++i)
    {
        ASSERT_EQ(held[i], 0) << "frame " << i + 1;
    }
}

// 50,000 texts a frame for 120 frames: the process holds no more at the end than once its first
// frames have settled, beyond the allocator's slack (kept, the texts would take some 0.8 MB a
// frame).
TEST(ScratchText, AHeavyUserOfTextsDoesNotGrowTheProcess)
{
    constexpr int kFrames = 120;
    constexpr int kSettled = 30;
    constexpr int kCalls = 50000;
    constexpr int64_t kSlack = 8 * 1024 * 1024;
    int64_t settled = -1;
    int64_t last = -1;
    GameRun run;
    run.titleStart().smallWindow().frames(kFrames);
    run.every([&](Frame& f) {
        for (int i = 0; i < kCalls; ++i)
        {
            ord(i);
        }
        if (f.number() == kSettled)
        {
            settled = testmemory::ResidentBytes();
        }
        if (f.number() == kFrames)
        {
            last = testmemory::ResidentBytes();
        }
    });
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    ASSERT_GT(settled, 0);
    EXPECT_LT(last - settled, kSlack);
}

}  // namespace scratch_text_test
