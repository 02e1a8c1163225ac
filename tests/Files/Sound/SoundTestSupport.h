// Fixtures of the audio tests: a current context on a device record that no thread mixes, and
// a capture of the debug console's lines.
#pragma once

#include "Files/Sound/VKOpenAL/ALCdevice.h"
#include "Files/Sound/VKOpenAL/ALu.h"
#include "Files/Sound/VKOpenAL/VKOpenAL.h"
#include "Platform/Console.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace soundtest
{

// The debug console's lines while the capture lives.
class LogCapture
{
public:
    LogCapture()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "soundlog-XXXXXX").string();
        const int fd = ::mkstemp(pattern.data());
        if (fd >= 0)
        {
            ::close(fd);
        }
        path_ = pattern;
        runner::ConsoleSettings& settings = runner::GetConsoleSettings();
        saved_ = settings;
        settings.debugOutput = true;
        settings.debugOutputFile = path_;
    }
    ~LogCapture()
    {
        runner::GetConsoleSettings() = saved_;
        std::filesystem::remove(path_);
    }
    std::string Text() const
    {
        std::ifstream in(path_, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

private:
    std::string path_;
    runner::ConsoleSettings saved_;
};

// A current context on a device record of the given format whose panning is built; nothing
// mixes it but the test.
class ContextTest : public testing::Test
{
protected:
    explicit ContextTest(runner::ALenum format = runner::AL_FORMAT_STEREO_FLOAT32,
                         int frequency = 48000)
    {
        device_.format = format;
        device_.frequency = frequency;
        runner::InitPanning(&device_);
    }
    void SetUp() override
    {
        context_ = runner::alcCreateContext(&device_);
        runner::alcMakeContextCurrent(context_.get());
        runner::alGetError();
    }
    void TearDown() override
    {
        runner::alcMakeContextCurrent(nullptr);
        runner::alcDestroyContext(std::move(context_));
    }

    runner::ALuint NewSource()
    {
        runner::ALuint name = 0;
        runner::alGenSources(1, &name);
        return name;
    }
    // A buffer over the test's own sample memory, which must outlive it.
    runner::ALuint NewBuffer(runner::ALenum format, const void* data, int32_t bytes,
                             int32_t frequency)
    {
        runner::ALuint name = 0;
        runner::alGenBuffers(1, &name);
        runner::alBufferData(name, format, data, bytes, frequency);
        return name;
    }
    runner::ALSourceRecord& Record(runner::ALuint name) { return *context_->FindSource(name); }

    runner::ALCdevice_struct device_;
    std::unique_ptr<runner::ALCcontext> context_;
};

}  // namespace soundtest
