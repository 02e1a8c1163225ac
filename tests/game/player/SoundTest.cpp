// The player's sounds heard through the runner's mixer: footsteps raised by the "event_footSteps"
// keys of its skeleton's running animation (dry or wading, at loudness / 10 x the sound-effect
// volume) with noise traces growing with the loudness, and the heartbeat at the last hit point,
// every 30 steps and 0.05 quieter each beat, never on a level of one hit point.
#include "game/player/PlayerStage.h"
#include "wadgen/GameSkeletons.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace sound_test
{

using namespace game;
using frameworktest::MakeBox;
using gametest::Frame;
using gametest::GameResult;
using gametest::GameRun;
using gametest::PlayedSound;
using playertest::Num;

constexpr double kNear = 0.001;
constexpr double kSfxVol = 0.5;

// The loudness of the running animation's footstep keys, largest first.
std::vector<int> RunLoudness()
{
    std::vector<int> out;
    for (const wadgen::GameFootstep& f : wadgen::kGameFootsteps)
    {
        if (std::string(f.animation) == "run")
        {
            out.push_back(f.loudness);
        }
    }
    std::sort(out.rbegin(), out.rend());
    return out;
}

TEST(PlayerSound, FootstepsFromSkeletonEvents)
{
    struct Case
    {
        bool water;
        std::set<int32_t> sounds;
    };
    const Case cases[] = {
        {false, {34, 108, 114}},
        {true, {32, 7, 123}},
    };
    const std::vector<int> loudness = RunLoudness();
    ASSERT_EQ(loudness.size(), 2u);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.water ? "wading" : "dry");
        std::set<double> traceScales;
        std::map<int, std::map<int32_t, double>> assetGains;  // frame -> sound -> gain
        GameRun run;
        playertest::Stage(run, {"normal", kSfxVol}, [&] {
            instance_create_layer(0, 0, "Instances_obj", obj_depth_sorter);
            playertest::MakePlayer(300, 500);
            if (c.water)
            {
                MakeBox(obj_water_slowCollition, 0, 300, 1920, 400);
            }
        });
        // Standing in frames 1 to 20 (no footsteps while idle), then running right.
        run.key(playertest::kRight, 21).frames(60).every([&](Frame&) {
            for (Inst trace : with(obj_audio_trace))
            {
                traceScales.insert(trace["image_xscale"_v].get().real());
            }
        });
        // The footsteps come in the Draw: the gains they set are there once the frame is drawn.
        run.every(
            [&](Frame& f) {
                for (const int32_t sound : c.sounds)
                {
                    assetGains[f.number()][sound] = audio_sound_get_gain(sound).real();
                }
            },
            gametest::When::DrawGuiEnd);
        const GameResult result = run.start();
        ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
        std::vector<float> gains;
        for (const PlayedSound& s : result.sounds)
        {
            SCOPED_TRACE(s.sound);
            EXPECT_GE(s.frame, 21);
            EXPECT_EQ(c.sounds.count(s.sound), 1u);
            // The gain is set on the sound asset; the voice keeps its own 1.
            EXPECT_FLOAT_EQ(s.gain, 1);
            gains.push_back(static_cast<float>(assetGains[s.frame][s.sound]));
        }
        // Two loops of the animation: four steps, loud and soft in turn.
        ASSERT_GE(gains.size(), 4u);
        std::sort(gains.rbegin(), gains.rend());
        EXPECT_NEAR(gains.front(), loudness[0] / 10.0 * kSfxVol, kNear);
        EXPECT_NEAR(gains.back(), loudness[1] / 10.0 * kSfxVol, kNear);
        // A trace of size loudness / 2, drawn at half that.
        EXPECT_EQ(traceScales, (std::set<double>{loudness[1] / 4.0, loudness[0] / 4.0}));
    }
}

TEST(PlayerSound, HeartbeatAtTheLastHitPoint)
{
    struct Case
    {
        const char* difficulty;
        double sfxVol;
        std::vector<int> frames;  // of the beats
        std::vector<double> gains;
    };
    const Case cases[] = {
        {"normal", 1, {30, 60}, {1, 0.95}},
        {"easy", 0.5, {30, 60}, {0.5, 0.45}},
        {"hard", 1, {}, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.difficulty);
        Value player;
        double count = -1;
        GameRun run;
        playertest::Stage(run, {c.difficulty, c.sfxVol}, [&] {
            player = playertest::MakePlayer(300, 500);
            of(player)["hp"_v] = 1;
        });
        run.frames(62).at(62, [&](Frame&) { count = Num(player, "heartBeat_numb"_v); });
        const GameResult result = run.start();
        ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
        std::vector<int> frames;
        std::vector<double> gains;
        for (const PlayedSound& s : result.sounds)
        {
            if (s.sound == 29)
            {
                frames.push_back(s.frame);
                gains.push_back(s.gain);
            }
        }
        EXPECT_EQ(frames, c.frames);
        ASSERT_EQ(gains.size(), c.gains.size());
        for (size_t i = 0; i < gains.size(); ++i)
        {
            EXPECT_NEAR(gains[i], c.gains[i], kNear);
        }
        EXPECT_DOUBLE_EQ(count, static_cast<double>(c.frames.size()));
    }
}

}  // namespace sound_test
