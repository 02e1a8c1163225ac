// Voices over a context that no device mixes (sources keep the state the engine gives them):
// the choice of a voice and stealing by priority, soft stops counted by the tick, gain fades,
// the pitch range, the channel count, emitters, the falloff models, buffer sounds and play
// queues with their events.
#include "Files/Buffer/Buffer_Manager.h"
#include "Files/Code/BuiltinFunction.h"
#include "Files/Code/RuntimeError.h"
#include "Files/Run/EventPasses.h"
#include "Files/Sound/Audio_BufferSound.h"
#include "Files/Sound/Audio_Emitter.h"
#include "Files/Sound/Audio_Main.h"
#include "Files/Sound/Audio_Sound.h"
#include "Files/Sound/Audio_Voice.h"
#include "Files/Support/Support_DS_Handles.h"
#include "Files/Support/Support_Data_Structures.h"
#include "Files/Variable/Variable_Instance.h"
#include "SoundTestSupport.h"
#include "Support/BuiltinCall.h"
#include "Support/FreshProcess.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace audio_voices_test
{

using namespace runner;

namespace
{

// The hook is a plain function pointer and can't carry the fixture, so the events are kept in a
// global that SetUp clears.
std::vector<std::map<std::string, double>> g_events;

// Copies the pairs of the current async map at the moment of the event, so a test can compare them
// after Async_Step has returned. Values are read as numbers, which fits the queue events tested
// here.
void RecordEvent(int32_t, int32_t number)
{
    std::map<std::string, double> fields{{"event", number}};
    if (const CDS_Map* map = DS_MapGet(g_asyncLoadMapId))
    {
        for (const DSMapEntry* e = map->FindFirst(); e != nullptr; e = map->FindNext(&e->key))
        {
            fields[GetValueString(&e->key)] = e->value.real;
        }
    }
    g_events.push_back(fields);
}

// Gives each test eight sources and a context without a mixer. Sources don't advance or run out by
// themselves, so a test that needs such a change makes it by hand.
class AudioVoices : public soundtest::ContextTest
{
protected:
    void SetUp() override
    {
        ContextTest::SetUp();
        Audio_SetNoAudio(false);
        Audio_SetEnabled(true);
        Audio_CreateListener();
        // Eight is a number the tests count on: AFullPoolStealsOnlyAStrictlyLowerPriority fills
        // the pool with exactly eight plays.
        Audio_CreateSources(8);
        samples_.assign(4800, 1000);
        g_events.clear();
        g_eventPassHooks.sequenceRoomEvent = &RecordEvent;
        // Suppressed for the tests in general;
        // ABufferSoundHoldsItsBufferAndStopsItsVoicesWhenFreed turns it off again to read an error
        // text.
        g_errorSuppressed = true;
    }
    void TearDown() override
    {
        // Events still waiting are delivered while the hook is set and the tables exist, so that
        // none reaches the next test.
        Async_Step();
        g_eventPassHooks = EventPassHooks{};
        // Buffer sounds and play queues hold references to buffers, so the sound side is shut down
        // before Buffer_FreeAll.
        Audio_Shutdown();
        Audio_SetEnabled(false);
        Buffer_FreeAll();
        g_errorSuppressed = false;
        ContextTest::TearDown();
    }

    // A new asset: uncompressed with a buffer, or marked compressed (played by the Ogg engine).
    int32_t AddSound(bool compressed = false)
    {
        auto sound = std::make_unique<CSound>();
        sound->name = "snd" + std::to_string(Audio_Sounds().size());
        if (compressed)
        {
            sound->compressed = true;
        }
        else
        {
            // The size is in bytes: 4800 samples make 9600 bytes, a tenth of a second at 48000 Hz.
            sound->bufferHandle =
                NewBuffer(AL_FORMAT_MONO16, samples_.data(), int32_t(samples_.size() * 2), 48000);
        }
        // The id of an asset is its index in the table, so the size after the push less one is the
        // new id.
        Audio_Sounds().push_back(std::move(sound));
        return int32_t(Audio_Sounds().size() - 1);
    }
    ALint State(const SoundInstance& voice)
    {
        ALint state = 0;
        alGetSourcei(Audio_VoiceSource(voice), AL_SOURCE_STATE, &state);
        return state;
    }
    // The gain the engine gave the voice's source (the mixer ramps towards it).
    float SourceGain(const SoundInstance& voice)
    {
        // The target is read because no mixer runs here to carry out the ramp.
        return Record(Audio_VoiceSource(voice)).targetGain;
    }
    // Finds a voice by its id. The reference is to a pool slot, and a later play can reuse that
    // slot under a new id. On a miss the test is marked as failed and voice 0 is returned, only
    // because a reference must be given; the pool must not be empty.
    SoundInstance& VoiceOf(int32_t id)
    {
        for (auto& voice : Audio_Voices())
        {
            if (voice->id == id)
            {
                return *voice;
            }
        }
        ADD_FAILURE() << "no voice " << id;
        return *Audio_Voices()[0];
    }
    int32_t Buffer(int32_t bytes)
    {
        const int32_t id = Buffer_Create(bytes, kBufferFixed, 1);
        // Nothing writes into the buffer, so all of it is marked as used to give the sounds their
        // bytes.
        Buffer_Get(id)->SetUsedSize(bytes);
        return id;
    }

    soundtest::LogCapture log_;
    std::vector<int16_t> samples_;
};

TEST_F(AudioVoices, AFullPoolStealsOnlyAStrictlyLowerPriority)
{
    const int32_t wav = AddSound();
    std::vector<int32_t> voices;
    for (int i = 0; i < 8; ++i)
    {
        // All voices loop, and slot 5 alone gets the lower priority -2.
        voices.push_back(Audio_PlaySoundSimple(wav, i == 5 ? -2.0 : 0.0, 1));
        ASSERT_GE(voices.back(), 400001);
    }
    EXPECT_EQ(voices[7], voices[0] + 7) << "each play takes the next id";
    struct Case
    {
        double priority;
        bool plays;
        int stolenSlot;
    };
    // Slot 5 has the lowest priority; once it is taken at 0, equal priorities fail and 1 takes
    // the lowest index of priority 0.
    const Case cases[] = {{-2.0, false, -1}, {0.0, true, 5}, {0.0, false, -1}, {1.0, true, 0}};
    // The rows build on each other and can't be reordered. -2 only equals slot 5 and fails; 0
    // beats it and takes slot 5; the second 0 finds nothing lower; 1 finds eight equal voices and
    // takes the first.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.priority);
        const int32_t id = Audio_PlaySoundSimple(wav, c.priority, 1);
        if (!c.plays)
        {
            EXPECT_EQ(id, -1);
            continue;
        }
        ASSERT_GE(id, 400001);
        EXPECT_EQ(VoiceOf(id).sourceSlot, c.stolenSlot);
        // The list still holds the ids of the first eight plays, so this asks whether the voice
        // that lost its slot has ended under its old id.
        EXPECT_FALSE(Audio_IsPlaying(voices[c.stolenSlot]));
    }
}

// The count of voice ids lives as long as the process: its first ids are checked in a process
// of their own.
TEST_F(AudioVoices, TheFirstVoicesOfTheProcessAre400001Up)
{
    // Elsewhere ids are only compared with 400001 as a lower bound or with each other, since
    // earlier tests may have used up some.
    EXPECT_IN_FRESH_PROCESS({
        const int32_t wav = AddSound();
        EXPECT_EQ(Audio_PlaySoundSimple(wav, 0.0, 1), 400001);
        EXPECT_EQ(Audio_PlaySoundSimple(wav, 0.0, 1), 400002);
    });
}

TEST_F(AudioVoices, AnUncompressedSoundNeverStealsAVoiceOfTheOggEngine)
{
    const int32_t wav = AddSound();
    for (int i = 0; i < 8; ++i)
    {
        ASSERT_GE(Audio_PlaySoundSimple(wav, 0.0, 1), 400001);
    }
    // Every voice is marked as played by the Ogg engine at the lowest priority.
    for (auto& voice : Audio_Voices())
    {
        // The marks are set by hand, so the Ogg engine need not play anything.
        voice->throughOgg = true;
        voice->priority = -5.0f;
    }
    // Priority 10 is well above -5, so the refusal comes from the mark alone. The compressed sound
    // below asks with the same priority and does get a voice.
    EXPECT_EQ(Audio_AllocVoice(wav, 10.0f), nullptr);
    const int32_t ogg = AddSound(true);
    EXPECT_NE(Audio_AllocVoice(ogg, 10.0f), nullptr);
}

TEST_F(AudioVoices, AMissingSoundFailsWithMinusOneAndAFinishedVoiceIsReused)
{
    EXPECT_EQ(Audio_PlaySoundSimple(0, 0.0, 0), -1);
    EXPECT_NE(log_.Text().find("Error: no sound exists for soundid 0\n"), std::string::npos);
    const int32_t wav = AddSound();
    const int32_t id = Audio_PlaySoundSimple(wav, 0.0, 0);
    ASSERT_GE(id, 400001);
    EXPECT_TRUE(Audio_IsPlaying(id));
    // Audio_IsPlaying takes both kinds of id: a voice id asks for that voice, an asset id for a
    // voice playing that asset.
    EXPECT_TRUE(Audio_IsPlaying(wav));
    // The source ran out on its own: the next play takes its voice.
    alSourceStop(Audio_VoiceSource(VoiceOf(id)));
    // The source was stopped behind the engine's back, so the answer has to come from the source's
    // state and not from a flag of the voice.
    EXPECT_FALSE(Audio_IsPlaying(id));
    const int32_t next = Audio_PlaySoundSimple(wav, 0.0, 0);
    // Slot 0 is taken again although slots 1 to 7 were never used: the search starts at the lowest
    // index.
    EXPECT_EQ(VoiceOf(next).sourceSlot, 0);
}

TEST_F(AudioVoices, ASoftStopIsSilentAtOnceAndReleasedInTheSecondTick)
{
    const int32_t wav = AddSound();
    const int32_t id = Audio_PlaySoundSimple(wav, 0.0, 1);
    // The reference is taken before the stop, so the voice can be watched through its release.
    SoundInstance& voice = VoiceOf(id);
    Audio_StopSound(id);
    EXPECT_FLOAT_EQ(SourceGain(voice), 0.0f);
    EXPECT_FALSE(Audio_IsPlaying(id));
    EXPECT_EQ(voice.priority, kSoftStopPriority);
    // The source still plays at target gain 0 after the first tick, which leaves the mixer time to
    // ramp down; cutting it at full gain could be heard as a click.
    Audio_Tick();
    EXPECT_TRUE(voice.active.load());
    EXPECT_EQ(State(voice), AL_PLAYING);
    Audio_Tick();
    EXPECT_FALSE(voice.active.load());
    EXPECT_EQ(State(voice), AL_STOPPED);
}

TEST_F(AudioVoices, AGainFadeIsLinearAndAZeroTimeCallCancelsIt)
{
    const int32_t wav = AddSound();
    const int32_t id = Audio_PlaySoundSimple(wav, 0.0, 1);
    SoundInstance& voice = VoiceOf(id);
    Audio_SoundGain(id, 0.5f, 1000);
    // The fade's own start is the base for the times below. They are passed to Audio_TickVoices
    // directly, so the result does not depend on how fast the test runs.
    const int64_t start = voice.fade.start;
    struct Case
    {
        int64_t at;
        float gain;
    };
    // Audio_SoundGain takes milliseconds and the tick takes microseconds. From 1 to 0.5 in 1000
    // ms, a quarter of the way at 250000 gives 1 - 0.5 * 0.25 = 0.875. Past the end the gain stays
    // at 0.5.
    const Case cases[] = {{250000, 0.875f}, {500000, 0.75f}, {1000000, 0.5f}, {1000001, 0.5f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.at);
        Audio_TickVoices(start + c.at);
        EXPECT_NEAR(Audio_SoundGetGain(id), c.gain, 1e-5);
        EXPECT_NEAR(SourceGain(voice), c.gain, 1e-5);
    }
    // An end of 0 means that no fade is running.
    EXPECT_EQ(voice.fade.end, 0);
    Audio_SoundGain(id, 0.9f, 1000);
    // The gain jumps to 0.2 without a tick, and the fade towards 0.9 must not go on from there.
    Audio_SoundGain(id, 0.2f, 0);
    EXPECT_EQ(voice.fade.end, 0);
    EXPECT_FLOAT_EQ(SourceGain(voice), 0.2f);

    // A sound's own fade moves every voice of it; below 0 is 0.
    Audio_SoundGain(wav, -3.0f, 0);
    EXPECT_FLOAT_EQ(Audio_SoundGetGain(wav), 0.0f);
    EXPECT_FLOAT_EQ(SourceGain(voice), 0.0f);
}

TEST_F(AudioVoices, PitchIsKeptBetween0_0039And256)
{
    const int32_t wav = AddSound();
    const int32_t id = Audio_PlaySoundSimple(wav, 0.0, 1);
    const std::pair<float, float> cases[] = {{0.0f, 0.0039f}, {1000.0f, 256.0f}, {2.0f, 2.0f}};
    for (const auto& [given, kept] : cases)
    {
        SCOPED_TRACE(given);
        Audio_SoundPitch(id, given);
        EXPECT_FLOAT_EQ(Audio_SoundGetPitch(id), kept);
        // The limits hold for the asset's pitch as well as for the voice's.
        Audio_SoundPitch(wav, given);
        EXPECT_FLOAT_EQ(Audio_SoundGetPitch(wav), kept);
    }
    // An id that names nothing answers with the neutral pitch 1, not with an error value.
    EXPECT_FLOAT_EQ(Audio_SoundGetPitch(12345), 1.0f);
}

TEST_F(AudioVoices, TheChannelCountIsAtLeastTwoAndAMultipleOfFour)
{
    // The count is rounded up: 5 gives 8 and 13 gives 16, while 8 stays 8. The row with 1 follows
    // one with 8, so the pool must also be able to shrink. Sources and voices keep the same count,
    // one voice for each source.
    const std::pair<int, size_t> cases[] = {{5, 8}, {8, 8}, {1, 4}, {7, 8}, {13, 16}};
    for (const auto& [asked, made] : cases)
    {
        SCOPED_TRACE(asked);
        Audio_SetChannelCount(asked);
        EXPECT_EQ(Audio_SourcePool().size(), made);
        EXPECT_EQ(Audio_Voices().size(), made);
    }
}

TEST_F(AudioVoices, AFreedEmitterIsReusedWithItsDefaultsAndKeepsItsValuesTillThen)
{
    EXPECT_EQ(Audio_CreateEmitter(), 0);
    EXPECT_EQ(Audio_CreateEmitter(), 1);
    Audio_SetEmitterGain(0, 0.25f);
    // A negative gain is ignored and not clamped to 0: the 0.25 set before is still read after the
    // free.
    Audio_SetEmitterGain(0, -1.0f);
    Audio_SetEmitterFalloff(0, 5.0f, 50.0f, 2.0f);
    Audio_FreeEmitter(0);
    EXPECT_FALSE(Audio_EmitterExists(0));
    EXPECT_FLOAT_EQ(Audio_EmitterGetGain(0), 0.25f);
    EXPECT_EQ(Audio_CreateEmitter(), 0);
    // Slot 0 had its gain and falloff changed above, so these values show that reuse resets it.
    const AudioEmitter& e = *Audio_GetEmitter(0);
    EXPECT_FLOAT_EQ(e.falloffReference, 100.0f);
    EXPECT_FLOAT_EQ(e.falloffMaximum, 100000.0f);
    EXPECT_FLOAT_EQ(e.falloffFactor, 1.0f);
    EXPECT_FLOAT_EQ(e.gain, 1.0f);
    EXPECT_FLOAT_EQ(e.pitch, 1.0f);
    // The table grows by eight slots.
    for (int i = 2; i < 9; ++i)
    {
        // Ids 0 and 1 are in use, so seven more emitters bring the count to nine. The ninth, id 8,
        // no longer fits in eight slots and makes the table grow to 16.
        EXPECT_EQ(Audio_CreateEmitter(), i);
    }
    EXPECT_EQ(Audio_Emitters().size(), 16u);
    EXPECT_EQ(Audio_CountEmitters(), 9);
    EXPECT_FLOAT_EQ(Audio_EmitterGetPitch(99), 1.0f);
    EXPECT_EQ(Audio_EmitterGetListenerMask(99), 1);
}

TEST_F(AudioVoices, AVoiceOnAnEmitterMovesWithItAtTheNextTick)
{
    const int32_t wav = AddSound();
    const int32_t emitter = Audio_CreateEmitter();
    Audio_SetEmitterPosition(emitter, 10.0f, 0.0f, 0.0f);
    // The model is set before the play, and the new source is then checked for it.
    Audio_SetFalloffModel(3);
    const int32_t id = Audio_PlaySound(emitter, wav, 1, 0.0);
    ASSERT_GE(id, 400001);
    // A reference to the live record, so the checks below see each later change without asking
    // again.
    const ALSourceRecord& source = Record(Audio_VoiceSource(VoiceOf(id)));
    EXPECT_FLOAT_EQ(source.position[0], 10.0f);
    EXPECT_EQ(source.distanceModel, AL_LINEAR_DISTANCE);
    EXPECT_FALSE(source.relative);
    Audio_SetEmitterPosition(emitter, -4.0f, 2.0f, 0.0f);
    // Setting the position changes only the emitter; the source keeps 10 until Audio_Tick copies
    // the new place to it.
    EXPECT_FLOAT_EQ(source.position[0], 10.0f);
    Audio_Tick();
    EXPECT_FLOAT_EQ(source.position[0], -4.0f);
    EXPECT_FLOAT_EQ(source.position[1], 2.0f);
    // Falloff acts at once; an unknown model id on an emitter: -1.
    EXPECT_EQ(Audio_PlaySound(99, wav, 0, 0.0), -1);
    Audio_SetEmitterFalloff(emitter, 7.0f, 70.0f, 0.5f);
    EXPECT_FLOAT_EQ(source.referenceDistance, 7.0f);
    EXPECT_FLOAT_EQ(source.maxDistance, 70.0f);
}

TEST_F(AudioVoices, FalloffModelsMapToTheLayerAndAnUnknownOneIsLogged)
{
    // The unknown models come last on purpose: the layer must still hold model 6 when the loop
    // ends, while Audio_CurrentDistanceModel answers -1.
    const std::pair<int32_t, ALenum> cases[] = {
        {0, AL_NONE},
        {1, AL_INVERSE_DISTANCE},
        {2, AL_INVERSE_DISTANCE_CLAMPED},
        {3, AL_LINEAR_DISTANCE},
        {4, AL_LINEAR_DISTANCE_CLAMPED},
        {5, AL_EXPONENT_DISTANCE},
        {6, AL_EXPONENT_DISTANCE_CLAMPED},
        {7, -1},
        {-1, -1},
    };
    for (const auto& [model, mapped] : cases)
    {
        SCOPED_TRACE(model);
        Audio_SetFalloffModel(model);
        EXPECT_EQ(Audio_CurrentDistanceModel(), mapped);
    }
    const std::string text = log_.Text();
    EXPECT_NE(text.find("Attempting to set audio falloff to unknown model\n"), std::string::npos);
    EXPECT_NE(text.find("Audio falloff is an unknown model\n"), std::string::npos);
    // The layer kept the last known model.
    EXPECT_EQ(context_->distanceModel, AL_EXPONENT_DISTANCE_CLAMPED);
}

TEST_F(AudioVoices, ABufferSoundsLengthFollowsItsBytesRateAndLayout)
{
    const int32_t buffer = Buffer(32000);
    struct Case
    {
        int32_t format, rate, offset, length, layout;
        float seconds;  // -1: refused
    };
    // Length is bytes over bytes per second: 32000 / (16000 * 2) is 1 s in mono and half of that
    // in stereo, while 3D counts as one channel. Rates are limited: 100000 becomes 48000, or 96000
    // bytes per second, and 10 becomes 1000, so 2000 bytes last 1 s. An offset of -5 counts as 0,
    // and a length of 0 takes the whole buffer. 16000 + 16001 is one byte too many.
    const Case cases[] = {
        {eBuffer_S16, 16000, 0, 0, kAudioMono, 1.0f},
        {eBuffer_S16, 16000, 0, 0, kAudioStereo, 0.5f},
        {eBuffer_U8, 16000, 0, 0, kAudio3D, 2.0f},
        {eBuffer_S16, 100000, 0, 0, kAudioMono, 32000.0f / 96000.0f},
        {eBuffer_S16, 10, 0, 2000, kAudioMono, 1.0f},
        {eBuffer_S16, 16000, -5, 16000, kAudioMono, 0.5f},
        {eBuffer_S16, 16000, 16000, 16001, kAudioMono, -1.0f},
        {eBuffer_F32, 16000, 0, 0, kAudioMono, -1.0f},
        {eBuffer_S16, 16000, 0, 0, 3, -1.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.format << " " << c.rate << " " << c.layout);
        const int32_t id =
            Audio_CreateBufferSound(buffer, c.format, c.rate, c.offset, c.length, c.layout);
        if (c.seconds < 0.0f)
        {
            EXPECT_EQ(id, -1);
            continue;
        }
        ASSERT_GE(id, 100000);
        EXPECT_NEAR(Audio_SoundLength(id), c.seconds, 1e-5);
        EXPECT_EQ(Audio_FreeBufferSound(id), 1);
        // The second free of the same id finds nothing and returns 0, so freeing twice does no
        // harm.
        EXPECT_EQ(Audio_FreeBufferSound(id), 0);
    }
    EXPECT_NE(log_.Text().find("audio_create_buffer_sound: not enough data in buffer to create "
                               "sound with offset 16000 length 16001"),
              std::string::npos);
    // No reference is left, neither by the freed sounds nor by the refused ones.
    EXPECT_EQ(Buffer_Get(buffer)->RefCount(), 0);
}

TEST_F(AudioVoices, ABufferSoundHoldsItsBufferAndStopsItsVoicesWhenFreed)
{
    const int32_t buffer = Buffer(32000);
    const int32_t id = Audio_CreateBufferSound(buffer, eBuffer_S16, 16000, 0, 0, kAudioMono);
    EXPECT_EQ(Buffer_Get(buffer)->RefCount(), 1);
    // The buffer's memory is what plays: buffer_resize refuses to move it.
    FreeBuiltinFunctions();
    // CallBuiltin finds the function by name, so the buffer functions are registered just for this
    // call.
    InitBufferFunctions();
    // SetUp suppresses errors; without this line the text checked below would not arrive.
    g_errorSuppressed = false;
    std::string error;
    runner::test::CallBuiltin("buffer_resize", {runner::test::Real(buffer), runner::test::Real(64)},
                              &error);
    EXPECT_EQ(error, "Cannot resize buffer, it's in use by 1 others");
    EXPECT_EQ(Buffer_Get(buffer)->Size(), 32000);
    FreeBuiltinFunctions();
    const int32_t voice = Audio_PlaySoundSimple(id, 0.0, 1);
    ASSERT_GE(voice, 400001);
    EXPECT_TRUE(Audio_IsPlaying(voice));
    // The voice still plays at this point. Freeing has to stop it before the reference goes, since
    // the voice reads the buffer's own memory.
    EXPECT_EQ(Audio_FreeBufferSound(id), 1);
    EXPECT_FALSE(Audio_IsPlaying(voice));
    EXPECT_EQ(Buffer_Get(buffer)->RefCount(), 0);
}

TEST_F(AudioVoices, AQueueReportsEachProcessedBufferAndTheRestWhenFreed)
{
    const int32_t queue = Audio_CreatePlayQueue(eBuffer_S16, 16000, kAudioMono);
    EXPECT_EQ(queue, 200000);
    const int32_t a = Buffer(3200), b = Buffer(3200), c = Buffer(3200);
    // The first queued buffer reserves a voice, and the later ones join it and return the same id.
    const int32_t voice = Audio_QueueSound(queue, a, 0, 0);
    ASSERT_GE(voice, 400001);
    EXPECT_EQ(Audio_QueueSound(queue, b, 0, 0), voice);
    EXPECT_EQ(Audio_QueueSound(queue, c, 0, 0), voice);
    // Playing the queue starts its voice under a new id; a second play while it plays fails.
    const int32_t playing = Audio_PlaySoundSimple(queue, 0.0, 0);
    ASSERT_GT(playing, voice);
    EXPECT_EQ(Audio_PlaySoundSimple(queue, 0.0, 0), -1);
    // The first buffer plays out.
    ALSourceRecord& source = Record(Audio_VoiceSource(VoiceOf(playing)));
    // No mixer runs, so the test leaves the marks a mixer would: one buffer done and the second
    // one current. Both are set before the tick that reads them.
    source.buffersProcessed = 1;
    source.currentBuffer = source.queueHead->queueNext;
    // The tick takes the finished buffer off the queue and posts its event; Async_Step then
    // delivers it to RecordEvent. Both calls are needed before g_events changes.
    Audio_Tick();
    Async_Step();
    ASSERT_EQ(g_events.size(), 1u);
    EXPECT_EQ(g_events[0],
              (std::map<std::string, double>{
                  {"event", 74}, {"queue_id", queue}, {"buffer_id", a}, {"queue_shutdown", 0}}));
    // The queue lets go of a buffer once it is played, so a could now be resized or freed.
    EXPECT_EQ(Buffer_Get(a)->RefCount(), 0);
    // Freeing reports the two buffers not yet played, in the order they were queued and with
    // queue_shutdown 1, which tells them from buffers that were played.
    EXPECT_EQ(Audio_FreePlayQueue(queue), 1);
    EXPECT_EQ(Audio_FreePlayQueue(queue), 0);
    Async_Step();
    ASSERT_EQ(g_events.size(), 3u);
    EXPECT_EQ(g_events[1]["buffer_id"], b);
    EXPECT_EQ(g_events[1]["queue_shutdown"], 1);
    EXPECT_EQ(g_events[2]["buffer_id"], c);
    EXPECT_EQ(g_events[2]["queue_shutdown"], 1);
    EXPECT_EQ(Buffer_Get(c)->RefCount(), 0);
}

TEST_F(AudioVoices, TheListenerAnswersForIndexZeroOnly)
{
    const int32_t info = Audio_GetListenerInfo(0);
    ASSERT_GE(info, 0);
    const CDS_Map* map = DS_MapGet(info);
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(Audio_GetListenerInfo(1), -1);
    EXPECT_EQ(Audio_GetListenerData(1), -1);
    // A negative gain is clamped to 0 here and passed on to the layer at once.
    Audio_SetMasterGain(0, -2.0f);
    EXPECT_FLOAT_EQ(Audio_GetMasterGain(0), 0.0f);
    EXPECT_FLOAT_EQ(context_->listenerGain, 0.0f);
    Audio_SetMasterGain(0, 0.5f);
    EXPECT_FLOAT_EQ(context_->listenerGain, 0.5f);
    // Index 1 answers 0, although listener 0 has 0.5 by now.
    EXPECT_FLOAT_EQ(Audio_GetMasterGain(1), 0.0f);
}

}  // namespace

}  // namespace audio_voices_test
