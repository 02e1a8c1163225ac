// The saw trap through the running game: twenty traps shuttle between two walls at 9 pixels a
// step, each makes its hit box in its 9th Step and keeps it 105 pixels above itself, each plays
// one looping saw voice, and destroying them leaves no box, no trap, no emitter and no voice of
// theirs.
#include "game/monsters/MonsterStage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace sawtrap_test
{

using namespace monstertest;

TEST(SawTrap, TwentyTrapsShuttleBetweenWallsWithOneLoopingVoiceEach)
{
    constexpr int kTraps = 20;
    constexpr double kSawSound = 109;
    // The corridor: the left wall's right side and the right wall's left side.
    constexpr double kLeft = 300, kRight = 700;
    // A trap's body is 100 pixels wide around its origin.
    constexpr double kHalf = 50;
    constexpr int kDestroyHalf = 70, kDestroyRest = 74, kFrames = 76;

    struct Trap
    {
        Value id;
        std::vector<double> x;
        std::vector<double> boxX, boxY;  // NaN while it has no box
        std::vector<double> y;
        Value voice;
        Value emitter;
        bool emitterAfterOwnEnd = true;
        bool playingBeforeEnd = false;
        bool playingAfterOthersEnded = false;
        bool playingAfterOwnEnd = true;
    };
    std::vector<Trap> traps(kTraps);
    int boxesAfter = -1, trapsAfter = -1;
    bool sawPlayingAfter = true;

    GameRun run;
    for (int i = 0; i < kTraps; ++i)
    {
        run.place(obj_npc_sawTrap, static_cast<int32_t>(400 + 10 * i), 200 + 40 * i);
    }
    run.atStart([&] {
        SetGlobals();
        MakeBox(obj_wall_unbreakable, kLeft - 50, 540, 100, 1080);
        MakeBox(obj_wall_unbreakable, kRight + 50, 540, 100, 1080);
    });
    run.at(
        1,
        [&](Frame&) {
            // Row i of the room is trap i.
            for (Inst self : with(obj_npc_sawTrap))
            {
                const int i = static_cast<int>(std::lround((self["y"_v].get().real() - 200) / 40));
                traps[i].id = self["id"_v];
            }
        },
        When::BeginStep);
    run.every([&](Frame& f) {
        if (f.number() < 1 || f.number() > kDestroyHalf)
        {
            return;
        }
        for (Trap& t : traps)
        {
            t.x.push_back(of(t.id)["x"_v].get().real());
            t.y.push_back(of(t.id)["y"_v].get().real());
            const Value box = of(t.id)["hitBox_id"_v];
            const bool there = box != Value(noone) && instance_exists(box).truthy();
            t.boxX.push_back(there ? of(box)["x"_v].get().real() : NAN);
            t.boxY.push_back(there ? of(box)["y"_v].get().real() : NAN);
            t.voice = of(t.id)["sfx_voice"_v];
            t.emitter = of(t.id)["sfx_emitter"_v];
        }
    });
    run.at(kDestroyHalf, [&](Frame&) {
        for (Trap& t : traps)
        {
            t.playingBeforeEnd = audio_is_playing(t.voice).truthy();
        }
        for (int i = 0; i < kTraps / 2; ++i)
        {
            instance_destroy(traps[i].id);
        }
    });
    run.at(kDestroyHalf + 1, [&](Frame&) {
        for (Trap& t : traps)
        {
            t.playingAfterOthersEnded = audio_is_playing(t.voice).truthy();
        }
    });
    run.at(kDestroyRest, [&](Frame&) {
        for (int i = kTraps / 2; i < kTraps; ++i)
        {
            instance_destroy(traps[i].id);
        }
    });
    run.at(kDestroyRest + 1, [&](Frame&) {
        for (Trap& t : traps)
        {
            t.playingAfterOwnEnd = audio_is_playing(t.voice).truthy();
            t.emitterAfterOwnEnd = audio_emitter_exists(t.emitter).truthy();
        }
        boxesAfter = instance_number(obj_thornFlower_attack).toInt();
        trapsAfter = instance_number(obj_npc_sawTrap).toInt();
        sawPlayingAfter = audio_is_playing(kSawSound).truthy();
    });
    run.frames(kFrames);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;

    for (int i = 0; i < kTraps; ++i)
    {
        SCOPED_TRACE(i);
        const Trap& t = traps[i];
        ASSERT_EQ(t.x.size(), static_cast<size_t>(kDestroyHalf));
        // Each step moves 9 pixels, or not at all where the move would meet a wall.
        int stops = 0;
        double minX = t.x[0], maxX = t.x[0];
        double previous = 400 + 10 * i;
        for (size_t s = 0; s < t.x.size(); ++s)
        {
            const double dx = std::abs(t.x[s] - previous);
            EXPECT_TRUE(dx == 0 || std::abs(dx - 9) < 1e-9) << "step " << s + 1 << ": " << dx;
            stops += dx == 0 ? 1 : 0;
            previous = t.x[s];
            minX = std::min(minX, t.x[s]);
            maxX = std::max(maxX, t.x[s]);
            EXPECT_DOUBLE_EQ(t.y[s], 200 + 40 * i);
        }
        // It reached each wall, stopping short of it by less than a step, and turned back.
        EXPECT_GE(stops, 2);
        EXPECT_GE(minX - kHalf, kLeft - 1);
        EXPECT_LT(minX - kHalf, kLeft + 9);
        EXPECT_LE(maxX + kHalf, kRight + 1);
        EXPECT_GT(maxX + kHalf, kRight - 9);
        // The first box comes in the 9th Step at the trap, and from the 10th sits 105 above it.
        EXPECT_TRUE(std::isnan(t.boxX[7]));
        EXPECT_DOUBLE_EQ(t.boxX[8], t.x[8]);
        EXPECT_DOUBLE_EQ(t.boxY[8], t.y[8]);
        for (size_t s = 9; s < t.x.size(); ++s)
        {
            EXPECT_DOUBLE_EQ(t.boxX[s], t.x[s]) << "step " << s + 1;
            EXPECT_DOUBLE_EQ(t.boxY[s], t.y[s] - 105) << "step " << s + 1;
        }
        // Its own loop plays to its end and stops with it, and only with it.
        EXPECT_TRUE(t.playingBeforeEnd);
        EXPECT_EQ(t.playingAfterOthersEnded, i >= kTraps / 2);
        EXPECT_FALSE(t.playingAfterOwnEnd);
        EXPECT_FALSE(t.emitterAfterOwnEnd);
    }
    // One voice per trap in the whole run: the loop never starts again.
    int voices = 0;
    for (const gametest::PlayedSound& s : result.sounds)
    {
        voices += s.sound == kSawSound ? 1 : 0;
    }
    EXPECT_EQ(voices, kTraps);
    EXPECT_EQ(trapsAfter, 0);
    EXPECT_EQ(boxesAfter, 0);
    EXPECT_FALSE(sawPlayingAfter);
}

}  // namespace sawtrap_test
