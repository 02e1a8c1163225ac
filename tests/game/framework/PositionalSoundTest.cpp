// Positional and one-shot sounds through the running game: the emitters that
// audio_npc_emitter_create gives instances (their place, their falloff radii, the linear
// distance model and what distance leaves of a sound played on them), and the placed sound
// object that plays once at the sound-effect volume set on the sound asset.
#include "game/GameFixture.h"
#include "game/framework/MusicStage.h"
#include "game/framework/ScriptActors.h"

#include "Files/Sound/Audio_Emitter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace positional_sound_test
{

using namespace game;
using frameworktest::CallAs;
using frameworktest::MakeBox;
using gametest::Frame;
using gametest::GameResult;
using gametest::When;
using musictest::MusicRun;
using musictest::SoundGain;

constexpr Obj kCreature = obj_sign_metal;
constexpr int kLoop = 20;
// The sound of obj_sound_play_once's PreCreate.
constexpr int kOneShot = 103;

TEST(NpcEmitter, EachCallerGetsItsOwnEmitterAtItsPlace)
{
    std::vector<std::string> seen;
    gametest::GameRun run;
    run.at(1, [&](Frame&) {
        audio_falloff_set_model(1);
        const Value a = MakeBox(kCreature, 120, 340);
        const Value b = MakeBox(kCreature, 900, 60);
        const Value ea = CallAs(a, "audio_npc_emitter_create"_v, 800, 3000);
        // The caller's position at the time of the call: moving later does not move it.
        of(b)["x"_v] = 910;
        const Value eb = CallAs(b, "audio_npc_emitter_create"_v, 10, 700);
        of(b)["x"_v] = 1500;
        seen.push_back(std::to_string(ea != eb) + " " +
                       std::to_string(audio_emitter_exists(ea).truthy()) +
                       std::to_string(audio_emitter_exists(eb).truthy()) + " model " +
                       std::to_string(runner::Audio_FalloffModel()));
        for (const Value& e : {ea, eb})
        {
            const runner::AudioEmitter* emitter = runner::Audio_GetEmitter(e.toInt());
            ASSERT_NE(emitter, nullptr);
            seen.push_back(std::to_string(static_cast<int>(emitter->x)) + " " +
                           std::to_string(static_cast<int>(emitter->y)) + " " +
                           std::to_string(static_cast<int>(emitter->z)) + " falloff " +
                           std::to_string(static_cast<int>(emitter->falloffReference)) + " " +
                           std::to_string(static_cast<int>(emitter->falloffMaximum)) + " " +
                           std::to_string(emitter->falloffFactor));
        }
    });
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    EXPECT_EQ(seen, (std::vector<std::string>{
                        "1 11 model 3",
                        "120 340 0 falloff 800 3000 1.000000",
                        "910 60 0 falloff 10 700 1.000000",
                    }));
}

// A sound played on an emitter with the listener at the origin: full loudness up to the
// reference distance, silence from the maximum on, linear between.
TEST(NpcEmitter, ItsSoundsFadeLinearlyBetweenTheTwoRadii)
{
    struct Case
    {
        double reference, maximum, distance;
        float heard;
    };
    const Case cases[] = {
        {800, 3000, 0, 1},      {800, 3000, 500, 1},     {800, 3000, 800, 1},
        {800, 3000, 1900, 0.5}, {800, 3000, 2450, 0.25}, {800, 3000, 3000, 0},
        {800, 3000, 4000, 0},   {10, 700, 10, 1},        {10, 700, 355, 0.5},
        {10, 700, 700, 0},      {500, 1500, 1000, 0.5},
    };
    std::vector<float> heard;
    gametest::GameRun run;
    run.frames(2);
    run.at(
        1,
        [&](Frame&) {
            audio_listener_position(0, 0, 0);
            int sound = kLoop;
            for (const Case& c : cases)
            {
                // Along x, or along y: only the distance counts.
                const bool alongX = sound % 2 == 0;
                const Value creature = instance_create_layer(
                    alongX ? c.distance : 0, alongX ? 0 : c.distance, "Instances_obj", kCreature);
                const Value emitter =
                    CallAs(creature, "audio_npc_emitter_create"_v, c.reference, c.maximum);
                audio_play_sound_on(emitter, sound, true, 0);
                ++sound;
            }
        },
        When::BeginStep);
    run.at(
        2,
        [&](Frame&) {
            int sound = kLoop;
            for (size_t i = 0; i < std::size(cases); ++i, ++sound)
            {
                const auto voices = musictest::VoicesOf(sound);
                heard.push_back(voices.size() == 1 ? musictest::DistanceGain(*voices[0]) : -1.0f);
            }
        },
        When::DrawGuiEnd);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    ASSERT_EQ(heard.size(), std::size(cases));
    for (size_t i = 0; i < heard.size(); ++i)
    {
        SCOPED_TRACE(testing::Message()
                     << cases[i].reference << " " << cases[i].maximum << " " << cases[i].distance);
        EXPECT_NEAR(heard[i], cases[i].heard, 1e-4);
    }
}

TEST(NpcEmitter, WithAudioSwitchedOffThereIsNoEmitter)
{
    std::vector<std::string> seen;
    gametest::GameRun run;
    run.option("-noaudio");
    run.at(1, [&](Frame&) {
        const Value e = CallAs(MakeBox(kCreature, 10, 10), "audio_npc_emitter_create"_v, 800, 3000);
        seen.push_back(std::to_string(e.isUndefined()));
    });
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    EXPECT_EQ(seen, std::vector<std::string>{"1"});
}

// Two one-shot objects with the same sound play it twice; the gain is the sound asset's, so
// both voices take the volume of the later one, and a later change of sfx_vol reaches the asset
// only with the next one-shot.
TEST(SoundPlayOnce, ItPlaysOnceAtTheSoundEffectVolumeOfTheAsset)
{
    std::vector<std::string> seen;
    std::vector<float> voiceGains;
    MusicRun music;
    music.run.frames(5);
    music.run.at(
        1,
        [&](Frame&) {
            global["sfx_vol"_v] = 0.3;
            const Value first = instance_create_layer(0, 0, "Instances_obj", obj_sound_play_once);
            global["sfx_vol"_v] = 0.7;
            instance_create_layer(0, 0, "Instances_obj", obj_sound_play_once);
            seen.push_back(std::to_string(instance_exists(first).truthy()) + " " +
                           instance_number(obj_sound_play_once).text());
            for (const runner::SoundInstance* voice : musictest::VoicesOf(kOneShot))
            {
                voiceGains.push_back(musictest::SourceGain(*voice));
            }
        },
        When::BeginStep);
    music.run.at(
        2, [&](Frame&) { global["sfx_vol"_v] = 0.2; }, When::BeginStep);
    music.run.at(
        3, [&](Frame&) { seen.push_back(std::to_string(SoundGain(kOneShot))); }, When::BeginStep);
    music.run.at(
        4,
        [&](Frame&) {
            instance_create_layer(0, 0, "Instances_obj", obj_sound_play_once);
            seen.push_back(std::to_string(SoundGain(kOneShot)));
        },
        When::BeginStep);
    const GameResult result = music.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    EXPECT_EQ(seen, (std::vector<std::string>{"0 0", "0.700000", "0.200000"}));
    ASSERT_EQ(voiceGains.size(), 2u);
    EXPECT_NEAR(voiceGains[0], 0.7, 1e-6);
    EXPECT_NEAR(voiceGains[1], 0.7, 1e-6);
    std::vector<int> frames;
    for (const gametest::PlayedSound& s : result.sounds)
    {
        EXPECT_EQ(s.sound, kOneShot);
        frames.push_back(s.frame);
    }
    EXPECT_EQ(frames, (std::vector<int>{1, 1, 4}));
}

}  // namespace positional_sound_test
