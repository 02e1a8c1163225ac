// The input recorder over the real buffers and the save area: the recording's layout and frame
// sizes per flags, a round trip that repeats the random draws and the recorded input, and the
// console texts of its refusals.
#include "Files/Buffer/Buffer_Manager.h"
#include "Files/IO/IO_Main.h"
#include "Files/IO/IO_Recorder.h"
#include "Files/IO/SandboxFixture.h"
#include "Platform/Console.h"
#include "Platform/Random.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace input_recorder_test
{

using namespace runner;

namespace
{

// Drives the input recorder with real IO_Update calls, then inflates the saved file to check its
// layout or loads it again to check that playback repeats it. The fixture starts each test from an
// empty, already latched input state and turns debug output on, because the recorder reports
// refusals and progress as console lines that Printed captures. The console settings are put back
// afterwards, and the sandbox folder set up first is torn down last.
class InputRecorderTest : public filestest::SandboxTree
{
protected:
    void SetUp() override
    {
        SandboxTree::SetUp();
        InputRecorder().Reset();
        IO_Clear();
        IO_Update();  // the program's first latch has passed
        saved_ = GetConsoleSettings();
        GetConsoleSettings().debugOutput = true;
    }
    void TearDown() override
    {
        InputRecorder().Reset();
        IO_Clear();
        GetConsoleSettings() = saved_;
        Buffer_FreeAll();
        SandboxTree::TearDown();
    }

    // The inflated bytes of a recording in the save folder.
    std::vector<uint8_t> Inflated(const char* name)
    {
        std::ifstream in(save / name, std::ios::binary);
        const std::vector<uint8_t> packed((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
        // uncompress takes the capacity in size and returns the real length there. A recording
        // that inflates to more than 1 MiB would fail and come back empty; the largest one here is
        // 90 + 3 * 3932 = 11886 bytes.
        std::vector<uint8_t> out(1 << 20);
        uLongf size = out.size();
        // A missing, empty or damaged file gives an empty vector, which the caller's size check
        // catches before it indexes any bytes.
        if (packed.empty() ||
            uncompress(out.data(), &size, packed.data(), static_cast<uLong>(packed.size())) != Z_OK)
        {
            return {};
        }
        out.resize(size);
        return out;
    }

    // What the recorder printed while body ran.
    template <typename F>
    static std::string Printed(F body)
    {
        // Google Test allows one stdout capture at a time, so body must not call Printed itself.
        testing::internal::CaptureStdout();
        body();
        return testing::internal::GetCapturedStdout();
    }

    ConsoleSettings saved_;
};

// Reads a little-endian word without a bounds check, so b must hold at least at + 4 bytes. The top
// byte is made unsigned before the shift, because a value of 128 or more would not fit in a signed
// int.
int32_t I32(const std::vector<uint8_t>& b, size_t at)
{
    return static_cast<int32_t>(b[at] | b[at + 1] << 8 | b[at + 2] << 16 |
                                static_cast<uint32_t>(b[at + 3]) << 24);
}

// version, seed, index, 16 words, reserved, frame count, flags, the missing name 0x04 0x00.
constexpr size_t kHeaderSize = 4 * 22 + 2;

}  // namespace

TEST_F(InputRecorderTest, FramesHoldTheRecordedDevicesAndTheKeyboard)
{
    struct Case
    {
        int32_t flags;
        size_t frameBytes;
    };
    // Each flag adds its own block to a frame: 84 bytes for 1, 756 for 2 (840 - 84) and 3092 for
    // 4, which gives 3932 for 7. With no flags the frames are empty but still counted.
    for (const Case c : {Case{4, 3092}, Case{1, 84}, Case{3, 840}, Case{7, 3932}, Case{0, 0}})
    {
        SCOPED_TRACE(c.flags);
        CInputRecorder& r = InputRecorder();
        // The captured text is dropped; the call only keeps the recorder's lines out of the test
        // output.
        Printed([&] {
            r.StartRecording(c.flags);
            IO_Update();
            IO_Update();
            IO_Update();
            r.Save("rec.bin");
        });
        const std::vector<uint8_t> bytes = Inflated("rec.bin");
        ASSERT_EQ(bytes.size(), kHeaderSize + 3 * c.frameBytes);
        EXPECT_EQ(I32(bytes, 0), 20817);
        // Offsets follow the header order: version at 0, seed at 4, index at 8, the 16 words from
        // 12, the reserved word at 76, the count at 80, the flags at 84 and the name at 88.
        EXPECT_EQ(I32(bytes, 80), 3) << "the frame count is patched in";
        EXPECT_EQ(I32(bytes, 84), c.flags);
        EXPECT_EQ(bytes[88], 0x04) << "no name";
        EXPECT_EQ(bytes[89], 0);
        EXPECT_FALSE(r.recording());
    }
}

TEST_F(InputRecorderTest, PlaybackRepeatsTheRandomDrawsAndTheRecordedInput)
{
    CInputRecorder& r = InputRecorder();
    Random_SetSeed(1234);
    // One draw moves the generator off its start, so restoring the seed alone would not repeat the
    // numbers recorded below.
    Random_Next();
    std::vector<uint32_t> recorded;
    Printed([&] {
        r.StartRecording(kRecordKeyboard | kRecordMouseDevice0);
        for (int i = 0; i < 3; ++i)
        {
            recorded.push_back(Random_Next());
        }
        IO_OnKeyDown('R', false);
        IO_OnMouseMove(12, 34);
        IO_OnMouseButtonDown(kMouseButtonRight, 12, 34);
        IO_Update();  // R and the right button pressed
        IO_OnKeyUp('R');
        IO_Update();  // R released
        r.Save("run.rec");
    });

    // Another seed, cleared keys and a moved mouse make sure that the matches below come from the
    // recording and not from leftover state.
    Random_SetSeed(99);
    IO_Clear();
    IO_OnMouseMove(0, 0);
    IO_Update();
    std::string printed = Printed([&] { EXPECT_TRUE(r.Load("run.rec")); });
    EXPECT_EQ(printed, "Found input playback of 2 frames \n");
    // The draws are compared before StartPlayback, so it is Load that puts the random state back.
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(Random_Next(), recorded[i]) << i;
    }
    r.StartPlayback();
    EXPECT_TRUE(r.playing());
    IO_Update();
    EXPECT_TRUE(IO_KeyPressed('R')) << "the recorded frame replaces the real input";
    EXPECT_TRUE(IO_MouseButtonPressed(kMouseButtonRight, 0));
    EXPECT_EQ(IO_GetMouseX(0), 12);
    EXPECT_EQ(IO_GetMouseY(0), 34);
    IO_Update();
    EXPECT_TRUE(IO_KeyReleased('R'));
    EXPECT_FALSE(IO_KeyDown('R'));
    // The recording has two frames, so this third update finds none left and ends playback at byte
    // 90 + 2 * 3176 = 6442.
    printed = Printed([] { IO_Update(); });
    EXPECT_FALSE(r.playing());
    EXPECT_EQ(printed, "Ending playback as we have reached the end of the buffer " +
                           std::to_string(kHeaderSize + 2 * (84 + 3092)) + "\n");
}

TEST_F(InputRecorderTest, RefusalsAreConsoleLinesAndAFailedLoadDoesNotPlay)
{
    CInputRecorder& r = InputRecorder();
    // Six calls give four lines: the first StartRecording and the first Save succeed silently.
    // That Save also ends the recording, which is why the second Save and RecordFrame are refused.
    const std::string refusals = Printed([&] {
        r.StartRecording(4);
        r.StartRecording(4);
        r.StartPlayback();
        r.Save("a.rec");
        r.Save("a.rec");
        r.RecordFrame();
    });
    EXPECT_EQ(refusals,
              "Input already recording, can't record\n"
              "Input already recording, can't playback\n"
              "Unable to find RecordBuffer, can't save recording\n"
              "Not recording, can't record frame\n");

    // A stream of the wrong version.
    std::vector<uint8_t> raw(kHeaderSize, 0);
    // The low byte of the version word. The stream is still compressed properly, so it inflates
    // and is refused for its version alone.
    raw[0] = 7;
    std::vector<uint8_t> packed(256);
    uLongf size = packed.size();
    ASSERT_EQ(compress(packed.data(), &size, raw.data(), static_cast<uLong>(raw.size())), Z_OK);
    // The temporary stream closes at the end of the statement, so the file is complete before Load
    // opens it.
    std::ofstream(save / "old.rec", std::ios::binary)
        .write(reinterpret_cast<const char*>(packed.data()), static_cast<std::streamsize>(size));
    int32_t capacity = 0;
    const int32_t buffersBefore = Buffer_CountUsed(&capacity);
    std::string printed = Printed([&] { EXPECT_FALSE(r.Load("old.rec")); });
    EXPECT_EQ(printed, "Version mismatch in input playback 7 to 20817 \n");
    EXPECT_EQ(Buffer_CountUsed(&capacity), buffersBefore) << "a failed load frees what it made";

    printed = Printed([&] { EXPECT_FALSE(r.Load("missing.rec")); });
    EXPECT_EQ(printed, "Unable to load file unable to playback input missing.rec\n");
    EXPECT_FALSE(r.playing());
}

}  // namespace input_recorder_test
