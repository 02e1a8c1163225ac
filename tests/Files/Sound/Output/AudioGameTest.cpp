// Games that record, stream, unload audio groups, change rooms or restart while a sound plays,
// and start from damaged sound data, each run by the runner's own start-up and frame loop over
// SDL's disk driver (whose capture device reads a file): what the game gets back (results,
// asynchronous events, the log) and what comes out of the output stream.
#include "DiskOutput.h"
#include "Entry/TempFolder.h"
#include "Files/Function/GameFlow.h"
#include "Files/Sound/Audio_Group.h"
#include "Files/Sound/Audio_Main.h"
#include "Files/Sound/VKOpenAL/ALCdevice.h"
#include "Files/Support/LoadSave.h"
#include "Files/Support/Support_DS_Handles.h"
#include "Files/Support/Support_Data_Structures.h"
#include "Files/Variable/Variable_Instance.h"
#include "Platform/MemoryManager.h"
#include "Platform/Thread.h"
#include "Support/ProcessMemory.h"
#include "Support/SoundGame.h"
#include "wadgen/AudioPayloads.h"
#include "wadgen/ChunkSond.h"
#include "wadgen/ContainerReader.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <malloc.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <new>
#include <string>
#include <vector>

namespace audio_game_test
{

using namespace runner;
using namespace diskout;

namespace
{

// The keys of the event's async_load map: numbers and texts.
struct AsyncMap
{
    std::map<std::string, double> numbers;
    std::map<std::string, std::string> texts;
};

AsyncMap ReadAsyncMap()
{
    AsyncMap out;
    const CDS_Map* map = DS_MapGet(g_asyncLoadMapId);
    if (map == nullptr)
    {
        return out;
    }
    for (const DSMapEntry* e = map->FindFirst(); e != nullptr; e = map->FindNext(&e->key))
    {
        const std::string key = GetValueString(&e->key);
        if (GetValueKind(&e->value) == kKindString)
        {
            out.texts[key] = GetValueString(&e->value);
        }
        else if (GetValueKind(&e->value) == kKindReal)
        {
            out.numbers[key] = e->value.real;
        }
    }
    return out;
}

bool Has(const std::string& log, const std::string& text)
{
    return log.find(text) != std::string::npos;
}

int DeviceRate()
{
    ALCdevice_struct* device = AudioDevice();
    return device != nullptr ? device->frequency : 48000;
}

// The frame index of a byte offset of the output file (float stereo frames).
size_t FrameAt(size_t byteOffset)
{
    return byteOffset / 8;
}

wadgen::Bytes Wav(double frequency, int frames)
{
    return wadgen::MakeWav(wadgen::SineSamples(frequency, 0.5, 22050, 1, frames), 22050, 1);
}

wadgen::Bytes Ogg(double frequency, int frames)
{
    std::string error;
    wadgen::Bytes ogg =
        wadgen::EncodeOgg(wadgen::SineSamples(frequency, 0.5, 22050, 1, frames), 22050, 1, &error);
    EXPECT_FALSE(ogg.empty()) << error;
    return ogg;
}

void PutU32(wadgen::Bytes& bytes, size_t at, uint32_t value)
{
    ASSERT_LE(at + 4, bytes.size());
    for (int i = 0; i < 4; ++i)
    {
        bytes[at + i] = static_cast<std::byte>(value >> (8 * i));
    }
}

// ---- Recording ------------------------------------------------------------------------------

// The disk driver's capture device reads the ".in" file: a counting pattern 1..2000 that is
// never 0, so every sample the game gets can be checked against the one before it.
int16_t Pattern(int i)
{
    return static_cast<int16_t>(i % 2000 + 1);
}

struct RecordingRun
{
    int steps = 0;
    double count = -1, infoMap = -1, infoPastEnd = 0, recorder = -2, again = 0;
    AsyncMap info;
    double stopped = -2, stoppedAgain = 0;
    int stopStep = -1;
    struct Delivery
    {
        int step = 0;
        AsyncMap map;
        double bufferSize = 0;
    };
    std::vector<Delivery> deliveries;
    std::vector<int16_t> samples;
    double lastBufferGone = -1;
    int stallStep = -1;
} g_rec;

TEST(AudioGame, ARecorderDeliversTheCapturedSamplesInBuffersOncePerFrame)
{
    {
        std::ofstream in(g_outputFile + ".in", std::ios::binary);
        for (int i = 0; i < 16000 * 12; ++i)
        {
            const int16_t sample = Pattern(i);
            in.write(reinterpret_cast<const char*>(&sample), 2);
        }
    }
    g_rec = RecordingRun{};
    soundgame::Extras extras;
    extras.async = +[](VKObjectBase*, VKObjectBase*) {
        const AsyncMap map = ReadAsyncMap();
        if (!map.numbers.contains("channel_index"))
        {
            return;  // the audio system's status event
        }
        RecordingRun::Delivery delivery{g_rec.steps, map, 0};
        const double id = map.numbers.contains("buffer_id") ? map.numbers.at("buffer_id") : -1;
        delivery.bufferSize = Call("buffer_get_size", {Num(id)});
        // A recording buffer is a fast buffer, which is read byte by byte (buffer_u8).
        for (int at = 0; at + 1 < static_cast<int>(delivery.bufferSize); at += 2)
        {
            const int low = static_cast<int>(Call("buffer_peek", {Num(id), Num(at), Num(1)}));
            const int high = static_cast<int>(Call("buffer_peek", {Num(id), Num(at + 1), Num(1)}));
            g_rec.samples.push_back(static_cast<int16_t>(low | (high << 8)));
        }
        g_rec.deliveries.push_back(delivery);
    };
    const soundgame::Outcome outcome = soundgame::RunSoundGame(
        +[](VKObjectBase*, VKObjectBase*) {
            g_rec.count = Call("audio_get_recorder_count");
            g_rec.infoMap = Call("audio_get_recorder_info", {Num(0)});
            if (const CDS_Map* map = DS_MapGet(static_cast<int32_t>(g_rec.infoMap)))
            {
                for (const DSMapEntry* e = map->FindFirst(); e != nullptr;
                     e = map->FindNext(&e->key))
                {
                    const std::string key = GetValueString(&e->key);
                    if (GetValueKind(&e->value) == kKindString)
                    {
                        g_rec.info.texts[key] = GetValueString(&e->value);
                    }
                    else
                    {
                        g_rec.info.numbers[key] = e->value.real;
                    }
                }
            }
            g_rec.infoPastEnd = Call("audio_get_recorder_info", {Num(g_rec.count)});
            g_rec.recorder = Call("audio_start_recording", {Num(0)});
            g_rec.again = Call("audio_start_recording", {Num(0)});
        },
        +[](VKObjectBase*, VKObjectBase*) {
            ++g_rec.steps;
            // After a few deliveries the game stalls for three seconds, longer than the capture
            // ring holds (32000 samples): the ring fills and drops what does not fit.
            if (g_rec.stallStep < 0 && g_rec.deliveries.size() == 4)
            {
                g_rec.stallStep = g_rec.steps;
                Thread::Sleep(3000);
            }
            // The recorder stops once it has delivered enough, one delivery after the stall at
            // least (frames of a slow build carry so many samples that four may be enough).
            const bool deliveredAfterStall =
                !g_rec.deliveries.empty() && g_rec.deliveries.back().step > g_rec.stallStep;
            if (g_rec.stopStep < 0 && g_rec.stallStep >= 0 &&
                ((g_rec.samples.size() >= 48000 && deliveredAfterStall) || g_rec.steps == 900))
            {
                g_rec.stopStep = g_rec.steps;
                g_rec.stopped = Call("audio_stop_recording", {Num(g_rec.recorder)});
                g_rec.stoppedAgain = Call("audio_stop_recording", {Num(g_rec.recorder)});
            }
            // Half a second more: nothing arrives from a stopped recorder.
            if (g_rec.stopStep >= 0 && g_rec.steps == g_rec.stopStep + 30)
            {
                if (!g_rec.deliveries.empty())
                {
                    g_rec.lastBufferGone =
                        Call("buffer_exists",
                             {Num(g_rec.deliveries.back().map.numbers.at("buffer_id"))});
                }
                g_pendingRoom = kPendingGameEnd;
            }
        },
        {}, extras);
    g_pendingRoom = -1;
    ASSERT_EQ(outcome.exitCode, 0) << outcome.debugLog;

    // The disk driver offers one capture device; its record describes the recorder's format.
    ASSERT_GE(g_rec.count, 1.0) << outcome.debugLog;
    EXPECT_GE(g_rec.infoMap, 0.0);
    EXPECT_FALSE(g_rec.info.texts["name"].empty());
    EXPECT_EQ(g_rec.info.numbers["index"], 0.0);
    EXPECT_EQ(g_rec.info.numbers["data_format"], 4.0);
    EXPECT_EQ(g_rec.info.numbers["sample_rate"], 16000.0);
    EXPECT_EQ(g_rec.info.numbers["channels"], 0.0);
    EXPECT_EQ(g_rec.infoPastEnd, -1.0);
    EXPECT_TRUE(Has(outcome.debugLog, "audio_get_recorder_info: device " +
                                          std::to_string(static_cast<int>(g_rec.count)) +
                                          " no longer attached\n"))
        << outcome.debugLog;

    EXPECT_EQ(g_rec.recorder, 0.0) << outcome.debugLog;
    EXPECT_EQ(g_rec.again, -1.0);
    EXPECT_TRUE(Has(outcome.debugLog, "audio_start_recording: device 0 already recording\n"));

    // Each delivery: more than a tenth of a second of samples, at most one a frame, its length
    // in the map and in the buffer, named by the recorder.
    ASSERT_GE(g_rec.samples.size(), 48000u) << "the recorder delivered too little";
    ASSERT_GE(g_rec.stallStep, 0);
    for (size_t i = 0; i < g_rec.deliveries.size(); ++i)
    {
        const RecordingRun::Delivery& d = g_rec.deliveries[i];
        EXPECT_EQ(d.map.numbers.at("channel_index"), 0.0) << i;
        EXPECT_EQ(d.map.numbers.at("data_len"), d.bufferSize) << i;
        EXPECT_GT(d.bufferSize, 3200.0) << i;
        if (i > 0)
        {
            EXPECT_GT(d.step, g_rec.deliveries[i - 1].step) << "two deliveries in one frame";
        }
        EXPECT_LE(d.step, g_rec.stopStep) << "a delivery after the recorder stopped";
    }
    // Each buffer is freed once its event has run, so the next delivery takes the same id.
    for (const RecordingRun::Delivery& d : g_rec.deliveries)
    {
        EXPECT_EQ(d.map.numbers.at("buffer_id"), g_rec.deliveries[0].map.numbers.at("buffer_id"));
    }
    EXPECT_EQ(g_rec.lastBufferGone, 0.0) << "the last recording buffer outlived its event";

    // Stopping closes the recorder: a second stop finds none.
    EXPECT_EQ(g_rec.stopped, 0.0);
    EXPECT_EQ(g_rec.stoppedAgain, -1.0);
    EXPECT_TRUE(
        Has(outcome.debugLog, "audio_stop_recording : recorder 0 is not currently recording\n"));

    // The delivery after the stall is the full ring.
    const auto afterStall =
        std::find_if(g_rec.deliveries.begin(), g_rec.deliveries.end(),
                     [](const RecordingRun::Delivery& d) { return d.step > g_rec.stallStep; });
    ASSERT_NE(afterStall, g_rec.deliveries.end());
    EXPECT_GE(afterStall->bufferSize, 2.0 * 31000);
    EXPECT_GE(g_rec.deliveries.size(), 6u);

    // After any silence from before the first packet, every sample is a whole sample of the
    // pattern, also after the ring overflowed, and each follows the one before across the
    // deliveries: the ring's overflow breaks the run once (unless it dropped a whole number of
    // patterns), and a stall of a loaded machine at start may once more, but a delivery that
    // lost or repeated samples would break it at every delivery.
    size_t first = 0;
    while (first < g_rec.samples.size() && g_rec.samples[first] == 0)
    {
        ++first;
    }
    ASSERT_LT(first + 40000, g_rec.samples.size());
    int breaks = 0;
    for (size_t i = first + 1; i < g_rec.samples.size(); ++i)
    {
        ASSERT_TRUE(g_rec.samples[i] >= 1 && g_rec.samples[i] <= 2000)
            << "sample " << i << " is " << g_rec.samples[i];
        breaks += g_rec.samples[i] != g_rec.samples[i - 1] % 2000 + 1 ? 1 : 0;
    }
    EXPECT_LE(breaks, 2);
}

// ---- Streams --------------------------------------------------------------------------------

struct StreamRun
{
    int steps = 0;
    double missing = 0, stream = -1, type = -2, exists = -1, length = -1, voice = -1;
    double destroyed = 0, existsAfterDestroy = -1, destroyedAgain = 0, badId = 0;
    int destroyStep = -1, freedStep = -1;
    double playingAfterDestroy = -1, second = -1, reused = -1;
    size_t destroyAt = 0;
} g_stream;

soundgame::Extras StreamFiles(wadgen::Bytes ogg)
{
    soundgame::Extras extras;
    extras.files = {{"music.ogg", std::move(ogg)}};
    return extras;
}

TEST(AudioGame, AStreamOfAnOggFileBesideTheGamePlaysAndItsSlotIsFreedAfterDestroy)
{
    g_stream = StreamRun{};
    const size_t before = OutputSize();
    const soundgame::Outcome outcome = soundgame::RunSoundGame(
        +[](VKObjectBase*, VKObjectBase*) {
            g_stream.missing = Call("audio_create_stream", {Text("missing.ogg")});
            g_stream.stream = Call("audio_create_stream", {Text("music.ogg")});
            g_stream.type = Call("audio_get_type", {Num(g_stream.stream)});
            g_stream.exists = Call("audio_exists", {Num(g_stream.stream)});
            g_stream.length = Call("audio_sound_length", {Num(g_stream.stream)});
            g_stream.badId = Call("audio_destroy_stream", {Num(5)});
            g_stream.voice = Call("audio_play_sound", {Num(g_stream.stream), Num(0), Num(0)});
        },
        +[](VKObjectBase*, VKObjectBase*) {
            ++g_stream.steps;
            if (g_stream.destroyStep < 0 &&
                (Call("audio_is_playing", {Num(g_stream.voice)}) == 0.0 || g_stream.steps == 600))
            {
                g_stream.destroyStep = g_stream.steps;
                g_stream.destroyed = Call("audio_destroy_stream", {Num(g_stream.stream)});
                // The record keeps its slot until the Ogg engine's next update.
                g_stream.existsAfterDestroy = Call("audio_exists", {Num(g_stream.stream)});
            }
            else if (g_stream.destroyStep >= 0 && g_stream.freedStep < 0 &&
                     (Call("audio_exists", {Num(g_stream.stream)}) == 0.0 ||
                      g_stream.steps == g_stream.destroyStep + 300))
            {
                g_stream.freedStep = g_stream.steps;
                g_stream.destroyedAgain = Call("audio_destroy_stream", {Num(g_stream.stream)});
                g_stream.reused = Call("audio_create_stream", {Text("music.ogg")});
                g_pendingRoom = kPendingGameEnd;
            }
        },
        {}, StreamFiles(Ogg(882.0, 11025)));
    g_pendingRoom = -1;
    ASSERT_EQ(outcome.exitCode, 0) << outcome.debugLog;
    EXPECT_EQ(g_stream.missing, -1.0);
    EXPECT_TRUE(Has(outcome.debugLog, "audio_create_stream : could not file file 'missing.ogg'\n"))
        << outcome.debugLog;
    EXPECT_EQ(g_stream.stream, 300000.0);
    EXPECT_TRUE(Has(outcome.debugLog, "create stream 300000\n"));
    EXPECT_EQ(g_stream.type, 1.0);
    EXPECT_EQ(g_stream.exists, 1.0);
    EXPECT_NEAR(g_stream.length, 0.5, 0.01);
    EXPECT_EQ(g_stream.badId, -1.0);
    EXPECT_TRUE(Has(outcome.debugLog, "audio_destroy_stream : Invalid stream id: 5\n"));
    EXPECT_GE(g_stream.voice, 400001.0);
    EXPECT_LT(g_stream.destroyStep, 600) << "the stream never ended";

    // The stream came out at its frequency and level (a lossy 882 Hz tone peaks a little above
    // the level it was made with).
    const int rate = DeviceRate();
    const std::vector<float> left = LeftChannel(before);
    EXPECT_NEAR(MedianFrequency(left, 0, left.size(), rate), 882.0, 882.0 * 0.03);
    EXPECT_NEAR(Peak(left, 0, left.size()), 0.5f / std::sqrt(2.0f), 0.06f);

    EXPECT_EQ(g_stream.destroyed, 1.0);
    EXPECT_EQ(g_stream.existsAfterDestroy, 1.0);
    ASSERT_LT(g_stream.freedStep, g_stream.destroyStep + 300) << "the destroyed stream stayed";
    // Once freed, the id names nothing and the slot is the next stream's.
    EXPECT_EQ(g_stream.destroyedAgain, -1.0);
    EXPECT_EQ(g_stream.reused, 300000.0);
}

TEST(AudioGame, DestroyingAPlayingStreamSilencesItAtOnceAndFreesItOnceItsChannelStops)
{
    g_stream = StreamRun{};
    const size_t before = OutputSize();
    const soundgame::Outcome outcome = soundgame::RunSoundGame(
        +[](VKObjectBase*, VKObjectBase*) {
            g_stream.stream = Call("audio_create_stream", {Text("music.ogg")});
            g_stream.voice = Call("audio_play_sound", {Num(g_stream.stream), Num(0), Num(1)});
        },
        +[](VKObjectBase*, VKObjectBase*) {
            ++g_stream.steps;
            // Half a second of sound first (on the device's clock, which a slow frame loop
            // does not slow down).
            if (g_stream.destroyStep < 0 && g_stream.steps >= 30 &&
                (OutputSize() > static_cast<size_t>(DeviceRate()) * 8 / 2 || g_stream.steps == 600))
            {
                g_stream.destroyStep = g_stream.steps;
                g_stream.destroyAt = OutputSize();
                g_stream.destroyed = Call("audio_destroy_stream", {Num(g_stream.stream)});
                g_stream.playingAfterDestroy = Call("audio_is_playing", {Num(g_stream.voice)});
                // Its slot is still held: a new stream takes the next one.
                g_stream.second = Call("audio_create_stream", {Text("music.ogg")});
            }
            else if (g_stream.destroyStep >= 0 && g_stream.freedStep < 0 &&
                     (Call("audio_exists", {Num(g_stream.stream)}) == 0.0 ||
                      g_stream.steps == g_stream.destroyStep + 300))
            {
                g_stream.freedStep = g_stream.steps;
            }
            // A second of quiet after the destroy, measured on the output.
            if (g_stream.freedStep >= 0 &&
                (OutputSize() > g_stream.destroyAt + static_cast<size_t>(DeviceRate()) * 8 ||
                 g_stream.steps == g_stream.freedStep + 600))
            {
                g_pendingRoom = kPendingGameEnd;
            }
        },
        {}, StreamFiles(Ogg(441.0, 44100)));
    g_pendingRoom = -1;
    ASSERT_EQ(outcome.exitCode, 0) << outcome.debugLog;
    EXPECT_EQ(g_stream.destroyed, 1.0);
    EXPECT_EQ(g_stream.playingAfterDestroy, 0.0);
    EXPECT_EQ(g_stream.second, 300001.0);
    EXPECT_LT(g_stream.freedStep, g_stream.destroyStep + 300) << "the destroyed stream stayed";

    const int rate = DeviceRate();
    const std::vector<float> left = LeftChannel(before);
    const size_t destroyFrame = FrameAt(g_stream.destroyAt - before);
    ASSERT_GT(left.size(), destroyFrame + rate / 2) << "too little output after the destroy";
    // Sound before the destroy, none from a quarter second after it.
    EXPECT_GT(Peak(left, 0, destroyFrame), 0.3f);
    EXPECT_LT(Peak(left, destroyFrame + rate / 4, left.size()), 0.01f);
}

wadgen::Bytes g_saveAreaOgg;

TEST(AudioGame, AStreamOfAFileInTheSaveAreaAndBesideTheGamePlaysTheSaveAreaCopy)
{
    // The game's save area in a folder of the test's own.
    entrytest::TempFolder home;
    const char* savedXdg = std::getenv("XDG_DATA_HOME");
    const std::string restore = savedXdg != nullptr ? savedXdg : "";
    ::setenv("XDG_DATA_HOME", home.path().c_str(), 1);
    g_saveAreaOgg = Ogg(882.0, 11025);
    g_stream = StreamRun{};
    const size_t before = OutputSize();
    const soundgame::Outcome outcome = soundgame::RunSoundGame(
        +[](VKObjectBase*, VKObjectBase*) {
            // What the game wrote earlier: the save area's "music.ogg".
            const std::filesystem::path saved = SaveLocation_Resolve("music.ogg");
            std::filesystem::create_directories(saved.parent_path());
            std::ofstream out(saved, std::ios::binary);
            out.write(reinterpret_cast<const char*>(g_saveAreaOgg.data()),
                      static_cast<std::streamsize>(g_saveAreaOgg.size()));
            out.close();
            g_stream.stream = Call("audio_create_stream", {Text("music.ogg")});
            g_stream.voice = Call("audio_play_sound", {Num(g_stream.stream), Num(0), Num(0)});
        },
        +[](VKObjectBase*, VKObjectBase*) {
            if (Call("audio_is_playing", {Num(g_stream.voice)}) == 0.0 || ++g_stream.steps == 600)
            {
                g_pendingRoom = kPendingGameEnd;
            }
        },
        {}, StreamFiles(Ogg(441.0, 11025)));
    g_pendingRoom = -1;
    if (restore.empty())
    {
        ::unsetenv("XDG_DATA_HOME");
    }
    else
    {
        ::setenv("XDG_DATA_HOME", restore.c_str(), 1);
    }
    ASSERT_EQ(outcome.exitCode, 0) << outcome.debugLog;
    EXPECT_EQ(g_stream.stream, 300000.0);
    EXPECT_LT(g_stream.steps, 600) << "the stream never ended";
    // The save area's 882 Hz, not the program folder's 441 Hz.
    const std::vector<float> left = LeftChannel(before);
    EXPECT_NEAR(MedianFrequency(left, 0, left.size(), DeviceRate()), 882.0, 882.0 * 0.03);
}

// ---- Audio groups ---------------------------------------------------------------------------

wadgen::Bytes LongTone()
{
    return Wav(441.0, 11025);
}

soundgame::Extras MusicGroup(std::vector<std::pair<std::string, wadgen::Bytes>> files)
{
    soundgame::Extras extras;
    extras.chunks = [](wadgen::DataFile& f) {
        wadgen::addSoundChunk(
            f, {wadgen::SoundEntry{"snd_base", wadgen::kSoundWav, "", 1, 0, 0},
                wadgen::SoundEntry{"snd_music", wadgen::kSoundWav, "", 1, 1, 0},
                wadgen::SoundEntry{"snd_stem", wadgen::kSoundCompressed, "", 1, 1, 1}});
        wadgen::addAudioGroupChunk(f, {"audiogroup_default", "grp_music"});
        wadgen::addAudioDataChunk(f, {LongTone()});
    };
    extras.files = std::move(files);
    return extras;
}

struct GroupRun
{
    int steps = 0;
    int loadedEvents = 0;
    int lastEventStep = -1;
    double wav = -1, ogg = -1;
    int unloadStep = -1, unloadedStep = -1, reloadStep = -1;
    size_t playAt = 0, unloadAt = 0, reloadAt = 0;
    double unload = -1, playingAfterUnload = -1, unloadAgain = -1, loadWhileUnloading = -1;
    double loadedWhileUnloading = -1, voicesActiveWhenUnloaded = -1, playUnloaded = 0;
    double reload = -1, replay = -1, replaying = -1;
} g_group;

// Active voices of the group's two sounds.
int GroupVoicesActive()
{
    int active = 0;
    for (auto& voice : Audio_Voices())
    {
        active += voice->active.load() && (voice->soundId == 1 || voice->soundId == 2) ? 1 : 0;
    }
    return active;
}

TEST(AudioGame, UnloadingAGroupWhileItsSoundsPlayStopsThemAndFreesItOnceTheyAreSilent)
{
    g_group = GroupRun{};
    soundgame::Extras extras = MusicGroup(
        {{"audiogroup1.dat", wadgen::makeAudioGroupFile({LongTone(), Ogg(882.0, 11025)})}});
    extras.async = +[](VKObjectBase*, VKObjectBase*) {
        const AsyncMap map = ReadAsyncMap();
        if (map.texts.contains("type") && map.texts.at("type") == "audiogroup_load")
        {
            ++g_group.loadedEvents;
            g_group.lastEventStep = g_group.steps;
        }
    };
    const size_t before = OutputSize();
    const soundgame::Outcome outcome = soundgame::RunSoundGame(
        +[](VKObjectBase*, VKObjectBase*) { Call("audio_group_load", {Num(1)}); },
        +[](VKObjectBase*, VKObjectBase*) {
            ++g_group.steps;
            GroupRun& g = g_group;
            if (g.loadedEvents == 1 && g.wav < 0)
            {
                g.wav = Call("audio_play_sound", {Num(1), Num(0), Num(1)});
                g.ogg = Call("audio_play_sound", {Num(2), Num(0), Num(1)});
                g.playAt = OutputSize();
            }
            else if (g.wav >= 0 && g.unloadStep < 0 &&
                     (OutputSize() > g.playAt + static_cast<size_t>(DeviceRate()) * 8 / 2 ||
                      g.steps == 600))
            {
                g.unloadStep = g.steps;
                g.unloadAt = OutputSize();
                g.unload = Call("audio_group_unload", {Num(1)});
                g.playingAfterUnload =
                    Call("audio_is_playing", {Num(g.wav)}) + Call("audio_is_playing", {Num(g.ogg)});
                g.unloadAgain = Call("audio_group_unload", {Num(1)});
                g.loadWhileUnloading = Call("audio_group_load", {Num(1)});
                g.loadedWhileUnloading = Call("audio_group_is_loaded", {Num(1)});
            }
            else if (g.unloadStep >= 0 && g.unloadedStep < 0 &&
                     (AudioGroups()[1]->state == kAudioGroupUnloaded ||
                      g.steps == g.unloadStep + 300))
            {
                g.unloadedStep = g.steps;
                g.voicesActiveWhenUnloaded = GroupVoicesActive();
                g.playUnloaded = Call("audio_play_sound", {Num(1), Num(0), Num(0)});
            }
            else if (g.unloadedStep >= 0 && g.reloadStep < 0 &&
                     (OutputSize() > g.unloadAt + static_cast<size_t>(DeviceRate()) * 8 ||
                      g.steps == g.unloadedStep + 600))
            {
                // A second of quiet, then the group loads again and plays.
                g.reloadStep = g.steps;
                g.reloadAt = OutputSize();
                g.reload = Call("audio_group_load", {Num(1)});
            }
            else if (g.reloadStep >= 0 && g.loadedEvents == 2 && g.replay < 0)
            {
                g.replay = Call("audio_play_sound", {Num(1), Num(0), Num(0)});
                g.replaying = Call("audio_is_playing", {Num(g.replay)});
            }
            if (g.replay >= 0 || (g.reloadStep >= 0 && g.steps == g.reloadStep + 300))
            {
                g_pendingRoom = kPendingGameEnd;
            }
        },
        {}, extras);
    g_pendingRoom = -1;
    ASSERT_EQ(outcome.exitCode, 0) << outcome.debugLog;
    const GroupRun& g = g_group;
    ASSERT_GE(g.wav, 400001.0) << outcome.debugLog;
    EXPECT_GE(g.ogg, 400001.0);
    EXPECT_EQ(g.unload, 1.0);
    // The group's voices stop softly: no longer playing at once.
    EXPECT_EQ(g.playingAfterUnload, 0.0);
    // Unloading is refused while it runs, and so is a load; the group is not loaded.
    EXPECT_EQ(g.unloadAgain, 0.0);
    EXPECT_EQ(g.loadWhileUnloading, 0.0);
    EXPECT_EQ(g.loadedWhileUnloading, 0.0);
    // The data went in a frame in which none of the group's voices was active any more.
    ASSERT_LT(g.unloadedStep, g.unloadStep + 300) << "the group never unloaded";
    EXPECT_GT(g.unloadedStep, g.unloadStep);
    EXPECT_EQ(g.voicesActiveWhenUnloaded, 0.0);
    EXPECT_EQ(g.playUnloaded, -1.0);
    EXPECT_TRUE(Has(outcome.debugLog, "snd_music: Audio Group 1 is not loaded\n"));
    // The group loads again from its file, and its sound plays.
    EXPECT_EQ(g.reload, 1.0);
    EXPECT_EQ(g.loadedEvents, 2);
    EXPECT_GE(g.replay, 400001.0);
    EXPECT_EQ(g.replaying, 1.0);
    const size_t unloading = outcome.debugLog.find("Audio group 1 -> Unloading...\n");
    ASSERT_NE(unloading, std::string::npos) << outcome.debugLog;
    const size_t unloaded = outcome.debugLog.find("Audio group 1 -> Unloaded\n", unloading);
    ASSERT_NE(unloaded, std::string::npos) << outcome.debugLog;
    EXPECT_NE(outcome.debugLog.find("Audio group 1 -> Loaded\n", unloaded), std::string::npos);

    // Both sounds played, and went quiet within a quarter second of the unload.
    const int rate = DeviceRate();
    const std::vector<float> left = LeftChannel(before);
    const size_t unloadFrame = FrameAt(g.unloadAt - before);
    const size_t reloadFrame = FrameAt(g.reloadAt - before);
    ASSERT_GT(reloadFrame, unloadFrame + rate / 2);
    EXPECT_GT(Peak(left, 0, unloadFrame), 0.5f);  // two tones of 0.35 each
    EXPECT_LT(Peak(left, unloadFrame + rate / 4, reloadFrame), 0.01f);
}

struct GroupErrorRun
{
    int steps = 0;
    int groupEvents = 0;
    double load = -1, progress = -1, loadAgain = -1, loadedAtEnd = -1;
    double base = -1, basePlaying = -1, music = 0, musicPlaying = -1;
} g_groupError;

TEST(AudioGame, AMissingOrDamagedGroupFileFailsTheLoadWithItsMessageAndTheGameGoesOn)
{
    const wadgen::Bytes good = wadgen::makeAudioGroupFile({LongTone()});
    auto damaged = [&](auto change) {
        wadgen::Bytes bytes = good;
        change(bytes);
        return bytes;
    };
    struct Case
    {
        const char* what;
        std::optional<wadgen::Bytes> file;
        const char* message;
        bool loads;  // the header is sound: the group loads, the damaged sound has no data
    };
    const std::vector<Case> cases = {
        {"missing", std::nullopt, "Failed to load audiogroup1.dat\n", false},
        {"bad tag", damaged([](wadgen::Bytes& b) { b[8] = std::byte{'X'}; }),
         "Format error loading audiogroup1.dat\n", false},
        {"zero length", damaged([](wadgen::Bytes& b) { PutU32(b, 12, 0); }),
         "Format error loading audiogroup1.dat\n", false},
        {"cut in its header", wadgen::Bytes(good.begin(), good.begin() + 14),
         "Format error loading audiogroup1.dat\n", false},
        {"unreadable list", damaged([](wadgen::Bytes& b) { PutU32(b, 16, 0x40000000u); }),
         "Format error loading audiogroup1.dat\n", false},
        {"wave entry past the end",
         damaged([](wadgen::Bytes& b) { PutU32(b, wadgen::test::u32At(b, 20), 0x7FFFFFF0u); }),
         "Audio_WAVs: the wave entry of sound snd_music lies outside the file\n", true},
        {"wave cut short", damaged([](wadgen::Bytes& b) { b.resize(b.size() - 100); }),
         "Audio_WAVs: the wave entry of sound snd_music lies outside the file\n", true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        g_groupError = GroupErrorRun{};
        std::vector<std::pair<std::string, wadgen::Bytes>> files;
        if (c.file)
        {
            files.emplace_back("audiogroup1.dat", *c.file);
        }
        soundgame::Extras extras = MusicGroup(files);
        extras.async = +[](VKObjectBase*, VKObjectBase*) {
            const AsyncMap map = ReadAsyncMap();
            if (map.texts.contains("type") && map.texts.at("type") == "audiogroup_load")
            {
                ++g_groupError.groupEvents;
                g_groupError.music = Call("audio_play_sound", {Num(1), Num(0), Num(0)});
                g_groupError.musicPlaying = Call("audio_is_playing", {Num(g_groupError.music)});
            }
        };
        const soundgame::Outcome outcome = soundgame::RunSoundGame(
            +[](VKObjectBase*, VKObjectBase*) {
                g_groupError.load = Call("audio_group_load", {Num(1)});
                g_groupError.progress = Call("audio_group_load_progress", {Num(1)});
                g_groupError.loadAgain = Call("audio_group_load", {Num(1)});
                g_groupError.base = Call("audio_play_sound", {Num(0), Num(0), Num(0)});
                g_groupError.basePlaying = Call("audio_is_playing", {Num(g_groupError.base)});
            },
            +[](VKObjectBase*, VKObjectBase*) {
                // Half a second, long after a load thread of one sound has ended.
                if (++g_groupError.steps == 30)
                {
                    g_groupError.loadedAtEnd = Call("audio_group_is_loaded", {Num(1)});
                    g_pendingRoom = kPendingGameEnd;
                }
            },
            {}, extras);
        g_pendingRoom = -1;
        EXPECT_EQ(outcome.exitCode, 0) << outcome.debugLog;
        EXPECT_TRUE(Has(outcome.debugLog, c.message)) << outcome.debugLog;
        // The default group plays on.
        EXPECT_GE(g_groupError.base, 400001.0);
        EXPECT_EQ(g_groupError.basePlaying, 1.0);
        if (c.loads)
        {
            EXPECT_EQ(g_groupError.load, 1.0);
            EXPECT_EQ(g_groupError.groupEvents, 1);
            EXPECT_EQ(g_groupError.loadedAtEnd, 1.0);
            // Its sound without data gives a voice that never plays.
            EXPECT_GE(g_groupError.music, 400001.0);
            EXPECT_EQ(g_groupError.musicPlaying, 0.0);
        }
        else
        {
            // Refused at once, the group stays unloaded and can be asked again; no event.
            EXPECT_EQ(g_groupError.load, 0.0);
            EXPECT_EQ(g_groupError.progress, 0.0);
            EXPECT_EQ(g_groupError.loadAgain, 0.0);
            EXPECT_EQ(g_groupError.groupEvents, 0);
            EXPECT_EQ(g_groupError.loadedAtEnd, 0.0);
            const size_t firstMessage = outcome.debugLog.find(c.message);
            EXPECT_NE(outcome.debugLog.find(c.message, firstMessage + 1), std::string::npos)
                << "the second load was not tried again";
            EXPECT_FALSE(Has(outcome.debugLog, "Audio group 1 -> Loading...\n"));
        }
    }
}

// A sound of a group too large for the memory left fails alone, on the load thread: the group
// loads and answers with its event, that sound's voice does not play, the log says why, and the
// memory is the game's again. The game runs in a child process under an address-space limit set
// in its first step, with room for the group file but not for a copy of its large sound.
struct GroupMemoryRun
{
    int steps = 0;
    int groupEvents = 0;
    double load = -1, music = -1, musicPlaying = -1, stem = -1, stemPlaying = -1;
    bool memoryAfter = false;
} g_groupMemory;

TEST(AudioGame, ASoundTooLargeForTheMemoryLeftFailsAloneAndTheGroupLoads)
{
#if defined(RUNNER_SANITIZE)
    GTEST_SKIP() << "the sanitizer's shadow memory does not fit under an address-space limit";
#endif
    constexpr size_t kLarge = size_t{64} << 20;
    entrytest::TempFolder folder;
    const std::filesystem::path said = folder.path() / "said.txt";
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0)
    {
        const int fd = ::open(said.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(fd, 1);
        ::dup2(fd, 2);
        soundgame::Extras extras = MusicGroup(
            {{"audiogroup1.dat",
              wadgen::makeAudioGroupFile({LongTone(), wadgen::Bytes(kLarge, std::byte{7})})}});
        extras.async = +[](VKObjectBase*, VKObjectBase*) {
            const AsyncMap map = ReadAsyncMap();
            if (map.texts.contains("type") && map.texts.at("type") == "audiogroup_load")
            {
                ++g_groupMemory.groupEvents;
                g_groupMemory.music = Call("audio_play_sound", {Num(1), Num(0), Num(0)});
                g_groupMemory.musicPlaying = Call("audio_is_playing", {Num(g_groupMemory.music)});
                g_groupMemory.stem = Call("audio_play_sound", {Num(2), Num(0), Num(0)});
            }
        };
        const soundgame::Outcome outcome = soundgame::RunSoundGame(
            +[](VKObjectBase*, VKObjectBase*) {
                // Room for the group file read here and the load thread, not for a second copy.
                // Every thread allocates from the arenas the game has by then: a thread that
                // made its first allocation after the limit would reserve an arena of its own
                // (64 MB of address space), leaving room for the file or not as it first ran.
                mallopt(M_ARENA_MAX, 1);
                if (!testmemory::LimitAddressSpace(kLarge + (rlim_t{40} << 20)))
                {
                    std::_Exit(2);
                }
                g_groupMemory.load = Call("audio_group_load", {Num(1)});
            },
            +[](VKObjectBase*, VKObjectBase*) {
                // A second, long after a load thread of two sounds has ended.
                if (++g_groupMemory.steps == 60)
                {
                    g_groupMemory.stemPlaying = Call("audio_is_playing", {Num(g_groupMemory.stem)});
                    char* after = new (std::nothrow) char[kLarge / 4];
                    g_groupMemory.memoryAfter = after != nullptr;
                    delete[] after;
                    g_pendingRoom = kPendingGameEnd;
                }
            },
            {}, extras);
        const GroupMemoryRun& g = g_groupMemory;
        std::fprintf(stderr,
                     "%s\nexit %d, load %g, events %d, music %g playing %g, stem %g playing %g, "
                     "memory after %d\n",
                     outcome.debugLog.c_str(), outcome.exitCode, g.load, g.groupEvents, g.music,
                     g.musicPlaying, g.stem, g.stemPlaying, g.memoryAfter);
        const bool ok = outcome.exitCode == 0 && g.load == 1.0 && g.groupEvents == 1 &&
                        g.music >= 400001.0 && g.musicPlaying == 1.0 && g.stem >= 400001.0 &&
                        g.stemPlaying == 0.0 && g.memoryAfter &&
                        Has(outcome.debugLog, "Audio group 1 -> Loaded\n");
        std::fflush(nullptr);
        std::_Exit(ok ? 0 : 1);
    }
    int status = -1;
    while (child > 0 && waitpid(child, &status, 0) < 0 && errno == EINTR)
    {}
    std::ifstream in(said);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status) << "\n" << text;
    EXPECT_EQ(WEXITSTATUS(status), 0) << text;
    EXPECT_TRUE(Has(text,
                    "Audio: sound snd_stem: Memory allocation failed: Attempting to "
                    "allocate " +
                        std::to_string(kLarge) + " bytes\n"))
        << text;
}

struct SyncRun
{
    int steps = 0;
    double syncGroup = -1, stream = -1, stems = 0, destroyed = -1, unload = -1;
    int playStep = -1, releaseStep = -1, freedStep = -1;
    int streamGoneEarly = 0, groupGoneEarly = 0;
    double playingBeforeRelease = 0;
} g_sync;

TEST(AudioGame, SoundsASyncGroupHoldsKeepTheirDataUntilTheSyncGroupIsDestroyed)
{
    // A sync group decodes its stems straight from their sounds' data: a destroyed stream and an
    // unloading group must keep that data while the sync group can still play them.
    g_sync = SyncRun{};
    soundgame::Extras extras = MusicGroup(
        {{"audiogroup1.dat", wadgen::makeAudioGroupFile({LongTone(), Ogg(882.0, 44100)})},
         {"music.ogg", Ogg(441.0, 44100)}});
    extras.async = +[](VKObjectBase*, VKObjectBase*) {
        const AsyncMap map = ReadAsyncMap();
        if (!map.texts.contains("type") || map.texts.at("type") != "audiogroup_load" ||
            g_sync.syncGroup >= 0)
        {
            return;
        }
        g_sync.syncGroup = Call("audio_create_sync_group", {Num(1)});
        g_sync.stream = Call("audio_create_stream", {Text("music.ogg")});
        g_sync.stems =
            (Call("audio_play_in_sync_group", {Num(g_sync.syncGroup), Num(2), Num(0), Num(0)}) >= 0
                 ? 1
                 : 0) +
            (Call("audio_play_in_sync_group",
                  {Num(g_sync.syncGroup), Num(g_sync.stream), Num(0), Num(0)}) >= 0
                 ? 1
                 : 0);
        Call("audio_start_sync_group", {Num(g_sync.syncGroup)});
        g_sync.playStep = g_sync.steps;
    };
    const soundgame::Outcome outcome = soundgame::RunSoundGame(
        +[](VKObjectBase*, VKObjectBase*) { Call("audio_group_load", {Num(1)}); },
        +[](VKObjectBase*, VKObjectBase*) {
            SyncRun& g = g_sync;
            ++g.steps;
            if (g.playStep < 0)
            {
                if (g.steps == 600)
                {
                    g_pendingRoom = kPendingGameEnd;
                }
                return;
            }
            if (g.steps == g.playStep + 20)
            {
                g.destroyed = Call("audio_destroy_stream", {Num(g.stream)});
                g.unload = Call("audio_group_unload", {Num(1)});
            }
            else if (g.steps > g.playStep + 20 && g.releaseStep < 0)
            {
                // Half a second with the sync group alive: both stay.
                g.streamGoneEarly += Call("audio_exists", {Num(g.stream)}) == 0.0 ? 1 : 0;
                g.groupGoneEarly += AudioGroups()[1]->state != kAudioGroupUnloading ? 1 : 0;
                if (g.steps == g.playStep + 50)
                {
                    g.playingBeforeRelease =
                        Call("audio_sync_group_is_playing", {Num(g.syncGroup)});
                    g.releaseStep = g.steps;
                    Call("audio_destroy_sync_group", {Num(g.syncGroup)});
                }
            }
            else if (g.releaseStep >= 0 && ((Call("audio_exists", {Num(g.stream)}) == 0.0 &&
                                             AudioGroups()[1]->state == kAudioGroupUnloaded) ||
                                            g.steps == g.releaseStep + 300))
            {
                g.freedStep = g.steps;
                g_pendingRoom = kPendingGameEnd;
            }
        },
        {}, extras);
    g_pendingRoom = -1;
    ASSERT_EQ(outcome.exitCode, 0) << outcome.debugLog;
    ASSERT_GE(g_sync.playStep, 0) << outcome.debugLog;
    EXPECT_EQ(g_sync.stems, 2.0) << outcome.debugLog;
    EXPECT_EQ(g_sync.destroyed, 1.0);
    EXPECT_EQ(g_sync.unload, 1.0);
    EXPECT_EQ(g_sync.playingBeforeRelease, 1.0);
    EXPECT_EQ(g_sync.streamGoneEarly, 0) << "the stream was freed under its sync group";
    EXPECT_EQ(g_sync.groupGoneEarly, 0) << "the group's data went under its sync group";
    EXPECT_LT(g_sync.freedStep, g_sync.releaseStep + 300)
        << "stream and group were not freed after the sync group went";
}

// ---- Damaged sound data ---------------------------------------------------------------------

struct DamageRun
{
    int steps = 0;
    double good = -1, goodPlaying = -1, victim = -2, victimExists = -1;
    int victimPlayingSteps = 0;
} g_damage;

// Where a chunk's data starts in a built file.
size_t ChunkStart(const wadgen::Bytes& bytes, const char* tag)
{
    const auto chunks = wadgen::test::readContainer(bytes);
    EXPECT_TRUE(chunks.has_value());
    const auto* chunk = chunks ? wadgen::test::findChunk(*chunks, tag) : nullptr;
    EXPECT_NE(chunk, nullptr) << tag;
    return chunk != nullptr ? chunk->start : 0;
}

TEST(AudioGame, DamagedSoundDataIsRefusedWithAMessageAndTheGamePlaysOn)
{
    const wadgen::Bytes wav = Wav(441.0, 4410);
    const wadgen::Bytes ogg = Ogg(441.0, 4410);
    // A second of noise, which fills more than one audio page, cut a little way into its last
    // page: the pages before it are whole.
    std::vector<int16_t> noise(22050);
    uint32_t seed = 12345;
    for (int16_t& sample : noise)
    {
        seed = seed * 1664525u + 1013904223u;
        sample = static_cast<int16_t>(static_cast<int32_t>(seed >> 16) % 16000 - 8000);
    }
    std::string oggError;
    const wadgen::Bytes longOgg = wadgen::EncodeOgg(noise, 22050, 1, &oggError);
    const auto half = [&longOgg] {
        size_t last = 0;
        int pages = 0;
        for (size_t i = 0; i + 4 <= longOgg.size(); ++i)
        {
            if (std::memcmp(longOgg.data() + i, "OggS", 4) == 0)
            {
                last = i;
                ++pages;
            }
        }
        EXPECT_GE(pages, 4) << "two header pages and more than one audio page";
        return wadgen::Bytes(longOgg.begin(), longOgg.begin() + static_cast<long>(last + 40));
    };
    enum Victim
    {
        kMissing,  // no sound with the id: -1
        kSilent,   // a voice id that never plays
        kEnds,     // a voice that ends on its own
        kPartial,  // a voice that plays what is there, and ends on its own
    };
    struct Case
    {
        const char* what;
        uint32_t kind;
        wadgen::Bytes payload;
        int32_t waveIndex;
        void (*damage)(wadgen::Bytes&);
        const char* message;
        Victim victim;
        bool goodPlays;
    };
    const std::vector<Case> cases = {
        {"sound entry past the end", wadgen::kSoundWav, wav, 1,
         [](wadgen::Bytes& b) { PutU32(b, ChunkStart(b, "SOND") + 8, 0x7FFFFFF0u); },
         "Audio_Load: sound 1 lies outside the file\n", kMissing, true},
        {"bad sound name", wadgen::kSoundWav, wav, 1,
         [](wadgen::Bytes& b) {
             PutU32(b, wadgen::test::u32At(b, ChunkStart(b, "SOND") + 8), 0x7FFFFFF0u);
         },
         "Audio_Load: sound 1 has a bad name offset\n", kMissing, true},
        {"sound count too big", wadgen::kSoundWav, wav, 1,
         [](wadgen::Bytes& b) { PutU32(b, ChunkStart(b, "SOND"), 0x40000000u); },
         "Audio_Load: bad sound count\n", kMissing, false},
        {"wave index out of the list", wadgen::kSoundWav, wav, 7, nullptr,
         "Audio_WAVs: sound snd_victim has a bad wave index 7\n", kSilent, true},
        {"wave entry past the end", wadgen::kSoundWav, wav, 1,
         [](wadgen::Bytes& b) {
             PutU32(b, wadgen::test::u32At(b, ChunkStart(b, "AUDO") + 8), 0x7FFFFFF0u);
         },
         "Audio_WAVs: the wave entry of sound snd_victim lies outside the file\n", kSilent, true},
        {"audio count too big", wadgen::kSoundWav, wav, 1,
         [](wadgen::Bytes& b) { PutU32(b, ChunkStart(b, "AUDO"), 0x40000000u); },
         "Audio_WAVs: bad audio count\n", kSilent, false},
        {"WAV cut short", wadgen::kSoundWav, wadgen::Bytes(wav.begin(), wav.begin() + 100), 1,
         nullptr, "Audio: the WAV data of sound snd_victim is refused\n", kSilent, true},
        {"not a WAV", wadgen::kSoundWav, ogg, 1, nullptr,
         "Audio: the WAV data of sound snd_victim is refused\n", kSilent, true},
        {"Ogg decoded at load cut in its headers", wadgen::kSoundDecompressOnLoad,
         wadgen::Bytes(ogg.begin(), ogg.begin() + 60), 1, nullptr,
         "Audio: the Ogg data of sound snd_victim could not be decoded\n", kSilent, true},
        {"Ogg decoded at load cut in its last page", wadgen::kSoundDecompressOnLoad, half(), 1,
         nullptr, "Decoding ogg snd_victim ...\n", kPartial, true},
        {"Ogg decoded while playing cut in its headers", wadgen::kSoundCompressed,
         wadgen::Bytes(ogg.begin(), ogg.begin() + 60), 1, nullptr, "ov_open_callbacks error", kEnds,
         true},
        {"Ogg decoded while playing cut in its last page", wadgen::kSoundCompressed, half(), 1,
         nullptr, "Audio_WAVs()\n", kPartial, true},
        {"Ogg decoded while playing with no bytes",
         wadgen::kSoundCompressed,
         {},
         1,
         nullptr,
         "ov_open_callbacks error",
         kEnds,
         true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        g_damage = DamageRun{};
        soundgame::Extras extras;
        const wadgen::Bytes goodWave = wav;
        extras.chunks = [&c, goodWave](wadgen::DataFile& f) {
            wadgen::addSoundChunk(
                f, {wadgen::SoundEntry{"snd_good", wadgen::kSoundWav, "", 1, 0, 0},
                    wadgen::SoundEntry{"snd_victim", c.kind, "", 1, 0, c.waveIndex}});
            wadgen::addAudioDataChunk(f, {goodWave, c.payload});
        };
        if (c.damage != nullptr)
        {
            extras.damage = c.damage;
        }
        // The sanitizers of an instrumented build report to standard error: a damaged sound
        // must leave no report of undefined behaviour there.
        testing::internal::CaptureStderr();
        const soundgame::Outcome outcome = soundgame::RunSoundGame(
            +[](VKObjectBase*, VKObjectBase*) {
                g_damage.good = Call("audio_play_sound", {Num(0), Num(0), Num(0)});
                g_damage.goodPlaying = Call("audio_is_playing", {Num(g_damage.good)});
                g_damage.victim = Call("audio_play_sound", {Num(1), Num(0), Num(0)});
                g_damage.victimExists = Call("audio_exists", {Num(1)});
            },
            +[](VKObjectBase*, VKObjectBase*) {
                ++g_damage.steps;
                const bool playing = Call("audio_is_playing", {Num(g_damage.victim)}) != 0.0;
                g_damage.victimPlayingSteps += playing ? 1 : 0;
                // The game ends once the victim has stopped (a quarter second at least), or
                // after ten seconds.
                if ((!playing && g_damage.steps >= 15) || g_damage.steps == 600)
                {
                    g_pendingRoom = kPendingGameEnd;
                }
            },
            {}, extras);
        const std::string errors = testing::internal::GetCapturedStderr();
        g_pendingRoom = -1;
        EXPECT_EQ(outcome.exitCode, 0) << outcome.debugLog;
        EXPECT_FALSE(Has(errors, "runtime error")) << errors;
        EXPECT_TRUE(Has(outcome.debugLog, c.message)) << outcome.debugLog;
        EXPECT_LT(g_damage.steps, 600) << "the damaged sound never ended";
        if (c.goodPlays)
        {
            EXPECT_EQ(g_damage.goodPlaying, 1.0);
        }
        switch (c.victim)
        {
            case kMissing:
                EXPECT_EQ(g_damage.victim, -1.0);
                EXPECT_EQ(g_damage.victimExists, 0.0);
                EXPECT_TRUE(Has(outcome.debugLog, "Error: no sound exists for soundid 1\n"));
                break;
            case kSilent:
                EXPECT_GE(g_damage.victim, 400001.0);
                EXPECT_EQ(g_damage.victimPlayingSteps, 0);
                break;
            case kEnds:
                EXPECT_GE(g_damage.victim, 400001.0);
                break;
            case kPartial:
                EXPECT_GE(g_damage.victim, 400001.0);
                EXPECT_GT(g_damage.victimPlayingSteps, 0) << outcome.debugLog;
                break;
        }
    }
}

// ---- Rooms ----------------------------------------------------------------------------------

struct RoomRun
{
    int creates = 0;
    int steps = 0;
    int roomSteps = 0;
    double voice = -1;
    int notPlaying = 0;
    double positionBefore = -1, positionAfter = -1;
    size_t playAt = 0, changeAt = 0;
    int changeStep = -1;
} g_room;

TEST(AudioGame, ASoundKeepsPlayingWithoutAGapWhenTheRoomChanges)
{
    g_room = RoomRun{};
    soundgame::Extras extras;
    extras.rooms = 2;
    extras.chunks = [](wadgen::DataFile& f) {
        wadgen::addSoundChunk(f, {wadgen::SoundEntry{"snd_loop", wadgen::kSoundWav, "", 1, 0, 0}});
        wadgen::addAudioDataChunk(f, {LongTone()});
    };
    const size_t before = OutputSize();
    const soundgame::Outcome outcome = soundgame::RunSoundGame(
        +[](VKObjectBase*, VKObjectBase*) {
            // Room 1's instance is created anew; only the first room starts the sound.
            if (++g_room.creates == 1)
            {
                g_room.voice = Call("audio_play_sound", {Num(0), Num(0), Num(1)});
                g_room.playAt = OutputSize();
            }
        },
        +[](VKObjectBase*, VKObjectBase*) {
            ++g_room.steps;
            if (g_room.creates == 1 && g_room.changeStep < 0 && g_room.steps >= 10 &&
                (OutputSize() > g_room.playAt + static_cast<size_t>(DeviceRate()) * 8 / 2 ||
                 g_room.steps == 600))
            {
                g_room.changeStep = g_room.steps;
                g_room.changeAt = OutputSize();
                g_room.positionBefore = Call("audio_sound_get_track_position", {Num(g_room.voice)});
                Call("room_goto", {Num(1)});
                return;
            }
            if (g_room.creates < 2)
            {
                return;
            }
            ++g_room.roomSteps;
            g_room.notPlaying += Call("audio_is_playing", {Num(g_room.voice)}) == 0.0 ? 1 : 0;
            if (OutputSize() > g_room.changeAt + static_cast<size_t>(DeviceRate()) * 8 ||
                g_room.roomSteps == 600)
            {
                g_room.positionAfter = Call("audio_sound_get_track_position", {Num(g_room.voice)});
                g_pendingRoom = kPendingGameEnd;
            }
        },
        {}, extras);
    g_pendingRoom = -1;
    ASSERT_EQ(outcome.exitCode, 0) << outcome.debugLog;
    ASSERT_EQ(g_room.creates, 2) << "the second room never started";
    EXPECT_GE(g_room.voice, 400001.0);
    EXPECT_GT(g_room.roomSteps, 0);
    EXPECT_EQ(g_room.notPlaying, 0) << "the voice stopped in the second room";
    // The looping voice is still the same and its position still moves.
    EXPECT_GE(g_room.positionBefore, 0.0);
    EXPECT_GE(g_room.positionAfter, 0.0);
    EXPECT_NE(g_room.positionAfter, g_room.positionBefore);

    // Around the change: the tone at its frequency with no gap, a quarter second on each side.
    const int rate = DeviceRate();
    const std::vector<float> left = LeftChannel(before);
    const size_t changeFrame = FrameAt(g_room.changeAt - before);
    ASSERT_GT(changeFrame, static_cast<size_t>(rate / 4));
    ASSERT_GT(left.size(), changeFrame + rate / 2);
    EXPECT_NEAR(MedianFrequency(left, changeFrame - rate / 4, changeFrame + rate / 2, rate), 441.0,
                441.0 * 0.03);
    // Every tenth of a second sounds at the tone's level.
    for (size_t at = changeFrame - rate / 4; at + rate / 10 <= changeFrame + rate / 2;
         at += rate / 10)
    {
        EXPECT_NEAR(Peak(left, at, at + rate / 10), 0.5f / std::sqrt(2.0f), 0.03f)
            << "at " << (static_cast<double>(at) - static_cast<double>(changeFrame)) / rate
            << " s from the room change";
    }
}

struct RestartRun
{
    int creates = 0;
    int steps = 0;
    double wav = -1, ogg = -1, wavPlayingAfter = -1;
    int restartSteps = 0, oggStoppedAfter = -1;
    size_t playAt = 0, restartAt = 0;
} g_restart;

TEST(AudioGame, RestartingTheGameStopsEverySoundAtOnce)
{
    g_restart = RestartRun{};
    soundgame::Extras extras;
    extras.chunks = [](wadgen::DataFile& f) {
        wadgen::addSoundChunk(
            f, {wadgen::SoundEntry{"snd_loop", wadgen::kSoundWav, "", 1, 0, 0},
                wadgen::SoundEntry{"snd_ogg", wadgen::kSoundCompressed, "", 1, 0, 1}});
        wadgen::addAudioDataChunk(f, {LongTone(), Ogg(882.0, 11025)});
    };
    const size_t before = OutputSize();
    const soundgame::Outcome outcome = soundgame::RunSoundGame(
        +[](VKObjectBase*, VKObjectBase*) {
            // The restarted game creates its instance anew; only the first start plays.
            if (++g_restart.creates == 1)
            {
                g_restart.wav = Call("audio_play_sound", {Num(0), Num(0), Num(1)});
                g_restart.ogg = Call("audio_play_sound", {Num(1), Num(0), Num(1)});
                g_restart.playAt = OutputSize();
            }
        },
        +[](VKObjectBase*, VKObjectBase*) {
            RestartRun& g = g_restart;
            ++g.steps;
            if (g.creates == 1 && g.restartAt == 0 &&
                (OutputSize() > g.playAt + static_cast<size_t>(DeviceRate()) * 8 / 2 ||
                 g.steps == 600))
            {
                g.restartAt = OutputSize();
                Call("game_restart");
                return;
            }
            if (g.creates < 2)
            {
                return;
            }
            // The WAV voice is released by the stop; the Ogg engine releases its voice at its
            // next update.
            if (++g.restartSteps == 1)
            {
                g.wavPlayingAfter = Call("audio_is_playing", {Num(g.wav)});
            }
            if (g.oggStoppedAfter < 0 && Call("audio_is_playing", {Num(g.ogg)}) == 0.0)
            {
                g.oggStoppedAfter = g.restartSteps;
            }
            // A second of output after the restart.
            if (OutputSize() > g.restartAt + static_cast<size_t>(DeviceRate()) * 8 ||
                g.steps == 1200)
            {
                g_pendingRoom = kPendingGameEnd;
            }
        },
        {}, extras);
    g_pendingRoom = -1;
    ASSERT_EQ(outcome.exitCode, 0) << outcome.debugLog;
    ASSERT_EQ(g_restart.creates, 2) << "the game never restarted";
    EXPECT_GE(g_restart.wav, 400001.0);
    EXPECT_GE(g_restart.ogg, 400001.0);
    EXPECT_EQ(g_restart.wavPlayingAfter, 0.0);
    EXPECT_GE(g_restart.oggStoppedAfter, 1) << "the Ogg voice was never released";

    const int rate = DeviceRate();
    const std::vector<float> left = LeftChannel(before);
    const size_t restartFrame = FrameAt(g_restart.restartAt - before);
    ASSERT_GT(left.size(), restartFrame + rate / 2) << "too little output after the restart";
    EXPECT_GT(Peak(left, 0, restartFrame), 0.3f);
    EXPECT_LT(Peak(left, restartFrame + rate / 4, left.size()), 0.01f);
}

}  // namespace

}  // namespace audio_game_test
