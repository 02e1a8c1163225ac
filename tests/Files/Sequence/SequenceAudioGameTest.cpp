// An audio track through the runner's own start-up and frame loop: a wadgen game with a sound
// of its data file and a sequence element whose audio track holds one key; the sound plays
// while the head is inside the key, and stops once the head leaves it.
#include "../Sprite/SpriteGame.h"
#include "Support/BuiltinCall.h"
#include "wadgen/AudioPayloads.h"
#include "wadgen/ChunkOptn.h"
#include "wadgen/ChunkSeqn.h"
#include "wadgen/ChunkSond.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sequence_audio_game_test
{

using namespace runner;
using runner::test::CallBuiltin;
using runner::test::Real;
using wadgen::SeqField;

namespace
{

constexpr int kSteps = 14;
std::vector<std::string> g_log;
int g_step = 0;
NameIdSlot g_slots[1] = {{"kfl_seqaudio_Step", 100000}};

void Listen(VKObjectBase*, VKObjectBase*)
{
    ++g_step;
    std::string error;
    RValue playing = CallBuiltin("audio_is_playing", {Real(0)}, &error);
    g_log.push_back(std::to_string(g_step) + (playing.real == 1 ? " playing" : " silent") + error);
    if (g_step == kSteps)
    {
        g_pendingRoom = -100;
    }
}

}  // namespace

TEST(SequenceAudioGame, AnAudioTrackPlaysItsSoundWhileTheHeadIsInsideItsKey)
{
    g_log.clear();
    g_step = 0;
    spritegame::Game game;
    wadgen::ObjectType listener;
    listener.name = "obj_listener";
    listener.events = {{kEventStep, 0, 0}};
    game.objects = {listener};
    game.rows = {{"kfl_seqaudio_Step", AsGameFunction(&Listen), &g_slots[0]}};
    game.room.width = 16;
    game.room.height = 16;
    wadgen::RoomInstance placed;
    placed.id = 100000;
    game.room.instances = {placed};
    wadgen::RoomLayer instances;
    instances.name = "Instances";
    instances.instanceIds = {100000};
    wadgen::RoomLayer assets;
    assets.name = "Assets";
    assets.type = wadgen::kRoomLayerAssets;
    assets.sequences = {wadgen::RoomLayerAsset{}};
    game.room.layers = {instances, assets};
    game.more = [](wadgen::DataFile& f) {
        wadgen::OptionsChunk options;
        options.bits |= wadgen::kOptnAudioEngine;
        wadgen::addOptionsChunk(f, options);
        // Two seconds of tone, longer than the key lasts.
        const wadgen::Bytes wav =
            wadgen::MakeWav(wadgen::SineSamples(441.0, 0.5, 22050, 1, 44100), 22050, 1);
        wadgen::addSoundChunk(
            f, {wadgen::SoundEntry{"snd_tone", wadgen::kSoundWav, "tone", 1.0f, 0, 0}});
        wadgen::addAudioDataChunk(f, {wav});
        // Heads 1 to 9 lie in the key [0, 10): sound 0, no emitter of its own, played once.
        wadgen::SeqTrackData audio;
        audio.kind = "AudioTrack";
        audio.name = "tone";
        audio.keyframes = {
            {0, 10, false, false, {{0, {SeqField::Int(0), SeqField::Int(-1), SeqField::Int(1)}}}}};
        wadgen::SequenceData s;
        s.name = "seq_tone";
        s.playbackSpeed = 1;
        s.playbackSpeedType = 1;
        s.length = 30;
        s.tracks = {audio};
        wadgen::addSequenceChunk(f, {s});
    };
    std::string printed;
    ASSERT_EQ(spritegame::RunGame(game, &printed), 0) << printed;

    std::vector<std::string> want;
    for (int step = 1; step <= kSteps; ++step)
    {
        want.push_back(std::to_string(step) + (step < 10 ? " playing" : " silent"));
    }
    EXPECT_EQ(g_log, want) << printed;
}

}  // namespace sequence_audio_game_test
