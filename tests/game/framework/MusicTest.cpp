// Music tracks through the running game: what audio_bgm_create and audio_bgm_stop_all leave, a
// track's gain and pitch easing as the sound plays them (times the music volume), the game
// manager's list starting, cross-fading and dropping tracks, the stop-all fade, a track whose
// sound stopped and tracks that outlive a room change.
#include "game/GameFixture.h"
#include "game/framework/MusicStage.h"
#include "game/framework/ScriptActors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace music_test
{

using namespace game;
using frameworktest::CallAs;
using frameworktest::MakeBox;
using frameworktest::Num;
using gametest::Frame;
using gametest::GameResult;
using gametest::When;
using musictest::MusicRun;
using musictest::Playing;
using musictest::SoundGain;
using musictest::SoundPitch;

// Tracks are started by a code-less scenery type standing in for the objects that play music.
constexpr Obj kCaller = obj_sign_metal;
constexpr int kSoundA = 10;
constexpr int kSoundB = 11;
constexpr int kSoundC = 12;

// A track made by kCaller on the given layer.
Value Track(double sound, double nowGain, double targetGain, double duration, double nowPitch,
            double targetPitch, bool crossFade, const char* layer = "Instances_obj")
{
    const Value caller = MakeBox(kCaller, 0, 0, 16, 16, layer);
    const Value track = CallAs(caller, "audio_bgm_create"_v, sound, nowGain, targetGain, duration,
                               nowPitch, targetPitch, crossFade);
    instance_destroy(caller, false);
    return track;
}

bool Exists(const Value& id)
{
    return instance_exists(id).truthy();
}

TEST(MusicScripts, CreateListsAnUnstartedTrackAndStopAllAsksTheManager)
{
    std::vector<std::string> seen;
    MusicRun music;
    music.run.at(
        1,
        [&](Frame&) {
            const Value list = of(obj_game_manager)["bgm_list"_v];
            const int before = ds_list_size(list).toInt();
            const Value a = Track(kSoundA, 0.25, 0.75, 32, 0.5, 2, true, "Instances_effect");
            const Value caller = MakeBox(kCaller, 0, 0);
            const Value b = CallAs(caller, "audio_bgm_create"_v, kSoundB, 0.5);
            seen.push_back("listed " + std::to_string(ds_list_size(list).toInt() - before) + " " +
                           std::to_string(ds_list_find_value(list, before) == a) + " " +
                           std::to_string(ds_list_find_value(list, before + 1) == b));
            seen.push_back("at " + of(a)["x"_v].get().text() + " " + of(a)["y"_v].get().text() +
                           " on the caller's layer " +
                           std::to_string(of(a)["layer"_v] == layer_get_id("Instances_effect")));
            std::string fields;
            for (const Var v : {"bgm_name"_v, "bgm_now_vol"_v, "bgm_target_vol"_v,
                                "bgm_gain_duration"_v, "bgm_now_pitch"_v, "bgm_target_pitch"_v,
                                "bgm_cross_fade"_v, "bgm_start"_v, "bgm_destroy"_v})
            {
                fields += of(a)[v].get().text() + " ";
            }
            seen.push_back(fields);
            // Arguments left out leave their fields undefined.
            seen.push_back(of(b)["bgm_now_vol"_v].get().text() + " " +
                           std::to_string(of(b)["bgm_target_vol"_v].get().isUndefined()) + " " +
                           std::to_string(of(b)["bgm_cross_fade"_v].get().isUndefined()));
            // A track made directly has the defaults of its Create.
            const Value bare = instance_create_layer(0, 0, "Instances_obj", obj_bgm_instance);
            fields.clear();
            for (const Var v : {"bgm_name"_v, "bgm_now_vol"_v, "bgm_target_vol"_v,
                                "bgm_gain_duration"_v, "bgm_destroy"_v, "bgm_cross_fade"_v,
                                "bgm_start"_v, "bgm_now_pitch"_v, "bgm_target_pitch"_v})
            {
                fields += of(bare)[v].get().text() + " ";
            }
            seen.push_back(fields);
            instance_destroy(bare, false);
            CallAs(caller, "audio_bgm_stop_all"_v, 5);
            seen.push_back("stop all " + of(obj_game_manager)["bgm_stop_all"_v].get().text() + " " +
                           of(obj_game_manager)["bgm_fadeOut_duration"_v].get().text());
        },
        When::BeginStep);
    const GameResult result = music.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    EXPECT_EQ(seen, (std::vector<std::string>{
                        "listed 2 1 1",
                        "at 0 0 on the caller's layer 1",
                        "10 0.25 0.75 32 0.50 2 1 0 0 ",
                        "0.50 1 1",
                        "-1 0 1 8 0 0 0 1 1 ",
                        "stop all 1 5",
                    }));
}

// In a room without the game manager there is no list: no track is made and nothing plays.
TEST(MusicScripts, WithoutTheGameManagerNothingIsMade)
{
    std::vector<std::string> seen;
    gametest::GameRun run;
    run.frames(3);
    run.at(1, [&](Frame&) {
        const Value caller = MakeBox(kCaller, 0, 0);
        const Value track = CallAs(caller, "audio_bgm_create"_v, kSoundA, 0, 1, 32, 1, 1, true);
        CallAs(caller, "audio_bgm_stop_all"_v, 1);
        seen.push_back(std::to_string(track == Value(noone)) + " " +
                       instance_number(obj_bgm_instance).text());
    });
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    EXPECT_EQ(seen, std::vector<std::string>{"1 0"});
    EXPECT_TRUE(result.sounds.empty());
}

TEST(MusicTrack, ItsGainEasesInTimesTheMusicVolume)
{
    // Now gain 0, target 1, gain duration 32: 0.0312, 0.0615 and 0.0909 in the first three eased
    // frames, times bgm_vol. The first frame plays at the sound asset's own gain.
    const double eased[] = {0.0312, 0.0615, 0.0909};
    for (const double volume : {1.0, 0.5, 0.0})
    {
        SCOPED_TRACE(volume);
        std::vector<double> gains;
        std::vector<double> pitches;
        std::vector<bool> playing;
        MusicRun music;
        music.run.frames(4);
        music.run.at(
            1,
            [&](Frame&) {
                global["bgm_vol"_v] = volume;
                audio_sound_gain(kSoundA, 0.7, 0);
                Track(kSoundA, 0, 1, 32, 1, 0.5, false);
            },
            When::BeginStep);
        music.run.every(
            [&](Frame&) {
                gains.push_back(SoundGain(kSoundA));
                pitches.push_back(SoundPitch(kSoundA));
                playing.push_back(Playing(kSoundA));
            },
            When::DrawGuiEnd);
        const GameResult result = music.start();
        ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
        ASSERT_EQ(gains.size(), 4u);
        EXPECT_EQ(playing, std::vector<bool>(4, true));
        EXPECT_NEAR(gains[0], 0.7, 1e-6);
        EXPECT_NEAR(pitches[0], 1, 1e-6);
        for (int i = 0; i < 3; ++i)
        {
            SCOPED_TRACE(i);
            EXPECT_NEAR(gains[i + 1], eased[i] * volume, 0.00006);
        }
        // The pitch moves a sixteenth of the way to its target each frame.
        EXPECT_NEAR(pitches[1], 0.96875, 1e-5);
        EXPECT_NEAR(pitches[2], 0.9394531, 1e-5);
        ASSERT_EQ(result.sounds.size(), 1u);
        EXPECT_EQ(result.sounds[0].sound, kSoundA);
        EXPECT_EQ(result.sounds[0].frame, 1);
    }
}

TEST(MusicTrack, AtFullGainItPlaysAtTheMusicVolume)
{
    double gain = -1;
    MusicRun music;
    music.run.frames(3);
    music.run.at(
        1,
        [&](Frame&) {
            global["bgm_vol"_v] = 0.5;
            Track(kSoundA, 1, 1, 32, 1, 1, false);
        },
        When::BeginStep);
    music.run.at(
        3, [&](Frame&) { gain = SoundGain(kSoundA); }, When::DrawGuiEnd);
    const GameResult result = music.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    EXPECT_NEAR(gain, 0.5, 1e-6);
}

// One, two and three tracks in the list: which ones are heard, together or one after the
// other, and which one is dropped unheard.
TEST(MusicList, TracksStartCrossFadeAndDrop)
{
    struct Case
    {
        const char* name;
        bool secondCrossFades;
        bool third;
        bool secondHeard, heardTogether, thirdHeard;
    };
    const Case cases[] = {
        {"a cross-fading second starts while the first fades", true, false, true, true, false},
        {"any other second waits until the first is gone", false, false, true, false, false},
        {"with a third waiting, the second is dropped unheard", true, true, false, false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Value a, b, cc;
        bool firstAloneAtFirst = true;
        bool heardTogether = false;
        bool secondHeard = false;
        bool thirdHeard = false;
        bool thirdBeforeFirstGone = false;
        bool firstGone = false;
        MusicRun music;
        music.run.frames(80);
        // The first plays alone for ten frames, fading out over a divisor of 4 once a newer
        // track waits.
        music.run.at(
            1, [&](Frame&) { a = Track(kSoundA, 1, 1, 4, 1, 1, false); }, When::BeginStep);
        music.run.at(
            10,
            [&](Frame&) {
                b = Track(kSoundB, 0, 1, 4, 1, 1, c.secondCrossFades);
                if (c.third)
                {
                    cc = Track(kSoundC, 0, 1, 4, 1, 1, true);
                }
            },
            When::BeginStep);
        music.run.every(
            [&](Frame& f) {
                const bool heardA = Playing(kSoundA);
                if (f.number() < 10)
                {
                    firstAloneAtFirst = firstAloneAtFirst && heardA && Exists(a);
                    return;
                }
                heardTogether = heardTogether || (heardA && Playing(kSoundB));
                secondHeard = secondHeard || Playing(kSoundB);
                thirdHeard = thirdHeard || Playing(kSoundC);
                thirdBeforeFirstGone = thirdBeforeFirstGone || (Playing(kSoundC) && Exists(a));
                firstGone = !Exists(a) && !heardA;
            },
            When::DrawGuiEnd);
        const GameResult result = music.start();
        ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
        EXPECT_TRUE(firstAloneAtFirst);
        EXPECT_TRUE(firstGone);
        EXPECT_EQ(secondHeard, c.secondHeard);
        EXPECT_EQ(heardTogether, c.heardTogether);
        EXPECT_EQ(thirdHeard, c.thirdHeard);
        EXPECT_FALSE(thirdBeforeFirstGone);
        int voicesOfB = 0;
        for (const gametest::PlayedSound& s : result.sounds)
        {
            voicesOfB += s.sound == kSoundB;
        }
        EXPECT_EQ(voicesOfB, c.secondHeard ? 1 : 0);
    }
}

TEST(MusicList, StopAllFadesEveryTrackWithItsDuration)
{
    struct Case
    {
        double duration;
        int endSteps;  // End Steps from the request to the last, in which the track ends
    };
    // From gain 1, divisor 8 leaves 0.875^n: below 0.00001 after 87 frames.
    const Case cases[] = {{1, 1}, {8, 87}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.duration);
        constexpr int kRequest = 20;
        Value a, b;
        std::vector<int> alive;  // frames from the request in which a track still existed
        std::vector<std::string> atRequest;
        MusicRun music;
        music.run.frames(kRequest + 100);
        // Two tracks heard together: the first fades very slowly for the cross-fading second.
        music.run.at(
            1, [&](Frame&) { a = Track(kSoundA, 1, 1, 100000, 1, 1, false); }, When::BeginStep);
        music.run.at(
            5, [&](Frame&) { b = Track(kSoundB, 1, 1, 8, 1, 1, true); }, When::BeginStep);
        music.run.at(
            kRequest,
            [&](Frame&) {
                atRequest.push_back(std::to_string(Playing(kSoundA)) +
                                    std::to_string(Playing(kSoundB)));
                CallAs(MakeBox(kCaller, 0, 0), "audio_bgm_stop_all"_v, c.duration);
            },
            When::BeginStep);
        music.run.every(
            [&](Frame& f) {
                if (f.number() < kRequest)
                {
                    return;
                }
                if (Exists(b) || Playing(kSoundB) || Exists(a) || Playing(kSoundA))
                {
                    alive.push_back(f.number() - kRequest + 1);
                }
                if (f.number() == kRequest)
                {
                    atRequest.push_back(
                        of(obj_game_manager)["bgm_stop_all"_v].get().text() + " " +
                        (Exists(b) ? of(b)["bgm_gain_duration"_v].get().text() : "gone"));
                }
            },
            When::DrawGuiEnd);
        const GameResult result = music.start();
        ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
        ASSERT_EQ(atRequest.size(), 2u);
        EXPECT_EQ(atRequest[0], "11");
        EXPECT_EQ(atRequest[1], c.duration == 1 ? "0 gone" : "0 8");
        // Alive in the End Steps before the last: 1 .. endSteps - 1.
        ASSERT_EQ(alive.size(), static_cast<size_t>(c.endSteps - 1));
        if (!alive.empty())
        {
            EXPECT_EQ(alive.back(), c.endSteps - 1);
        }
    }
}

// The track silenced by the duration-1 request: gain 0 applied, the sound stopped, the track
// gone, all in one End Step.
TEST(MusicList, StopAllOfDurationOneSilencesInOneEndStep)
{
    std::vector<std::string> seen;
    Value a;
    MusicRun music;
    music.run.frames(12);
    music.run.at(
        1, [&](Frame&) { a = Track(kSoundA, 1, 1, 8, 1, 1, false); }, When::BeginStep);
    music.run.at(
        10, [&](Frame&) { CallAs(MakeBox(kCaller, 0, 0), "audio_bgm_stop_all"_v, 1); },
        When::BeginStep);
    music.run.at(
        10,
        [&](Frame&) {
            seen.push_back(
                std::to_string(Exists(a)) + " " + std::to_string(Playing(kSoundA)) + " " +
                std::to_string(SoundGain(kSoundA)) + " " +
                std::to_string(ds_list_size(of(obj_game_manager)["bgm_list"_v]).toInt()));
        },
        When::DrawGuiEnd);
    music.run.at(
        12,
        [&](Frame&) {
            seen.push_back(
                std::to_string(ds_list_size(of(obj_game_manager)["bgm_list"_v]).toInt()));
        },
        When::DrawGuiEnd);
    const GameResult result = music.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    // The dead head leaves the list at the manager's next step.
    EXPECT_EQ(seen, (std::vector<std::string>{"0 0 0.000000 1", "0"}));
}

TEST(MusicTrack, ASoundStoppedFromOutsideRestartsLooping)
{
    std::vector<std::string> seen;
    MusicRun music;
    music.run.frames(8);
    music.run.at(
        1, [&](Frame&) { Track(kSoundA, 1, 1, 8, 1, 1, false); }, When::BeginStep);
    music.run.at(
        5, [&](Frame&) { audio_stop_sound(kSoundA); }, When::BeginStep);
    music.run.at(
        5,
        [&](Frame&) {
            for (const runner::SoundInstance* voice : musictest::VoicesOf(kSoundA))
            {
                if (voice->stopCountdown == 0)
                {
                    seen.push_back("looping " + std::to_string(voice->looping));
                }
            }
            seen.push_back("playing " + std::to_string(Playing(kSoundA)));
        },
        When::DrawGuiEnd);
    const GameResult result = music.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    EXPECT_EQ(seen, (std::vector<std::string>{"looping 1", "playing 1"}));
    ASSERT_EQ(result.sounds.size(), 2u);
    EXPECT_EQ(result.sounds[0].frame, 1);
    EXPECT_EQ(result.sounds[1].frame, 5);
}

// Tracks are persistent: the music of a room goes on into the next one, where a stop-all
// fades it out instead of leaving its looping sound without a track.
TEST(MusicTrack, TracksOutliveARoomChange)
{
    wadgen::GameRoom next;
    next.name = "room_next";
    std::vector<std::string> seen;
    Value a;
    MusicRun music;
    music.run.addRoom(next).frames(8);
    music.run.at(
        1, [&](Frame&) { a = Track(kSoundA, 1, 1, 8, 1, 1, false); }, When::BeginStep);
    music.run.at(
        3, [&](Frame&) { room_goto(asset_get_index("room_next")); }, When::BeginStep);
    // The first frame of the next room, before the game manager's first step there.
    music.run.at(
        4,
        [&](Frame&) {
            seen.push_back(musictest::CurrentRoomName() + " " + std::to_string(Exists(a)) + " " +
                           std::to_string(Playing(kSoundA)));
            CallAs(MakeBox(kCaller, 0, 0), "audio_bgm_stop_all"_v, 1);
        },
        When::BeginStep);
    music.run.at(
        4,
        [&](Frame&) {
            seen.push_back(std::to_string(Exists(a)) + " " + std::to_string(Playing(kSoundA)));
        },
        When::DrawGuiEnd);
    const GameResult result = music.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    EXPECT_EQ(seen, (std::vector<std::string>{"room_next 1 1", "0 0"}));
}

}  // namespace music_test
