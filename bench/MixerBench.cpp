// The mixer's cost: 256 playing voices (mono and stereo, 16-bit and float, half of them at rates
// other than the device's, so resampled) mixed into one second of 48 kHz stereo 16-bit output in
// the null device's blocks of 1600 frames. The counter core_fraction is the processor time spent
// per second of audio produced, at the fastest of the seconds mixed (the goal is below 0.05). The
// mixer runs on the calling thread, so the thread's processor clock measures it; one block is
// checked to carry sound before timing.
#include "Files/Sound/VKOpenAL/ALCdevice.h"
#include "Files/Sound/VKOpenAL/ALu.h"
#include "Files/Sound/VKOpenAL/VKOpenAL.h"

#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <vector>

using namespace runner;

namespace
{

constexpr int kVoices = 256;
constexpr int kBlock = 1600;
constexpr int kDeviceRate = 48000;

double ThreadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

struct Voices
{
    std::vector<std::vector<int16_t>> pcm16;
    std::vector<std::vector<float>> pcmFloat;
};

void MixerBlocks(benchmark::State& state)
{
    ALCdevice_struct device;
    device.format = AL_FORMAT_STEREO16;
    device.frequency = kDeviceRate;
    InitPanning(&device);
    auto context = alcCreateContext(&device);
    alcMakeContextCurrent(context.get());

    // Every other voice plays at the device rate; the rest at 22050, 44100 and 32000 Hz.
    const int rates[] = {kDeviceRate, 22050, kDeviceRate, 44100, kDeviceRate, 32000};
    Voices voices;
    for (int v = 0; v < kVoices; ++v)
    {
        const int rate = rates[v % 6];
        const int channels = (v / 6) % 2 == 0 ? 1 : 2;
        const bool floats = v % 5 == 0;
        const int frames = rate;  // one second, looping
        ALuint buffer = 0, source = 0;
        alGenBuffers(1, &buffer);
        if (floats)
        {
            auto& samples = voices.pcmFloat.emplace_back(static_cast<size_t>(frames * channels));
            for (size_t i = 0; i < samples.size(); ++i)
            {
                samples[i] = 0.2f * std::sin(static_cast<float>(i) * 0.01f * (v + 1));
            }
            alBufferData(buffer, channels == 1 ? AL_FORMAT_MONO_FLOAT32 : AL_FORMAT_STEREO_FLOAT32,
                         samples.data(), static_cast<int32_t>(samples.size() * 4), rate);
        }
        else
        {
            auto& samples = voices.pcm16.emplace_back(static_cast<size_t>(frames * channels));
            for (size_t i = 0; i < samples.size(); ++i)
            {
                samples[i] = static_cast<int16_t>(
                    6000.0f * std::sin(static_cast<float>(i) * 0.01f * (v + 1)));
            }
            alBufferData(buffer, channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16,
                         samples.data(), static_cast<int32_t>(samples.size() * 2), rate);
        }
        alGenSources(1, &source);
        alSourcei(source, AL_BUFFER, buffer);
        alSourcei(source, AL_LOOPING, 1);
        alSourcef(source, AL_GAIN, 0.5f);
        alSource3f(source, AL_POSITION, std::cos(v * 0.7f) * 3.0f, 0.0f, std::sin(v * 0.7f) * 3.0f);
        alSourcePlay(source);
    }

    std::vector<int16_t> out(static_cast<size_t>(kBlock) * 2);
    MixData(&device, std::as_writable_bytes(std::span(out)), true);
    AdvanceSources(&device, kBlock);
    bool sounding = false;
    for (int16_t s : out)
    {
        sounding = sounding || s != 0;
    }
    if (!sounding)
    {
        state.SkipWithError("the mixed block is silent");
        return;
    }

    // Each iteration is one second of audio; the figure is the fastest of them.
    double best = 0.0;
    for (auto _ : state)
    {
        const double start = ThreadSeconds();
        for (int b = 0; b < kDeviceRate / kBlock; ++b)
        {
            MixData(&device, std::as_writable_bytes(std::span(out)), true);
            AdvanceSources(&device, kBlock);
        }
        benchmark::DoNotOptimize(out.data());
        const double cpu = ThreadSeconds() - start;
        best = best == 0.0 ? cpu : std::min(best, cpu);
    }
    state.counters["core_fraction"] = best;
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(std::move(context));
}

}  // namespace

BENCHMARK(MixerBlocks)->Iterations(30)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
