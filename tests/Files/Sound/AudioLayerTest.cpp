/*
 * Drives the al* source, buffer and listener calls through a test context and checks error codes,
 * read-backs, stored records and computed gains. Most tests walk a table: set values through the
 * API, then look at the result through a getter, Record(), or context_. The gain, Doppler and pan
 * tests call the mixer's calculation functions directly, so they need no rendered samples. State
 * carries over inside a test: an error waits until alGetError reads it, and listener settings
 * belong to the context, so the order of calls and rows can matter.
 */
#include "SoundTestSupport.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace audio_layer_test
{

using namespace runner;

namespace
{

// Adds nothing to the base class, which supplies device_, context_, NewSource, NewBuffer and
// Record; it gives these tests their own suite name.
class AudioLayer : public soundtest::ContextTest
{};

TEST_F(AudioLayer, NewSourceHasTheDocumentedDefaults)
{
    // The expected name 1 holds only while this is the first source made in the context.
    const ALuint s = NewSource();
    EXPECT_EQ(s, 1);
    struct IntCase
    {
        ALenum param;
        ALint expected;
    };
    // AL_MAX_DISTANCE stands in both tables on purpose. The float 3.4028235e38 does not fit an
    // int, and converting it with a plain cast is undefined in C++, so the integer getter has to
    // saturate at 2147483647.
    const IntCase ints[] = {
        {AL_SOURCE_STATE, AL_INITIAL},
        {AL_DISTANCE_MODEL, AL_INVERSE_DISTANCE_CLAMPED},
        {AL_BUFFER, 0},
        {AL_BUFFERS_QUEUED, 0},
        {AL_BUFFERS_PROCESSED, 0},
        {AL_SOURCE_TYPE, AL_UNDETERMINED},
        {AL_LOOPING, 0},
        {AL_SOURCE_RELATIVE, 0},
        {AL_CONE_INNER_ANGLE, 360},
        {AL_MAX_DISTANCE, 2147483647},  // the largest float, read as an integer
    };
    for (const IntCase& c : ints)
    {
        SCOPED_TRACE(testing::Message() << std::hex << c.param);
        // No row expects -7, so a getter that returns without writing its output fails the
        // comparison.
        ALint value = -7;
        alGetSourcei(s, c.param, &value);
        EXPECT_EQ(value, c.expected);
    }
    struct FloatCase
    {
        ALenum param;
        float expected;
    };
    const FloatCase floats[] = {
        {AL_GAIN, 1.0f},
        {AL_PITCH, 1.0f},
        {AL_MAX_DISTANCE, 3.4028235e38f},
        {AL_MIN_GAIN, 0.0f},
        {AL_MAX_GAIN, 1.0f},
        {AL_CONE_OUTER_GAIN, 0.0f},
        {AL_ROLLOFF_FACTOR, 1.0f},
        {AL_DOPPLER_FACTOR, 1.0f},
        {AL_REFERENCE_DISTANCE, 1.0f},
        {AL_SEC_OFFSET, 0.0f},
        {AL_CONE_OUTER_ANGLE, 360.0f},
    };
    for (const FloatCase& c : floats)
    {
        SCOPED_TRACE(testing::Message() << std::hex << c.param);
        float value = -7.0f;
        alGetSourcef(s, c.param, &value);
        EXPECT_EQ(value, c.expected);
    }
    // An unread error stays pending, so this one check covers the getters of both loops.
    EXPECT_EQ(alGetError(), AL_NO_ERROR);
}

// Checks both halves of a setter: the error it raises and what is stored afterwards. A rejected
// value must leave the default in place, as with pitch -1, which still reads 1. Pitch 0 is
// accepted but raised to 0.001, so zero and negative input take different paths.
TEST_F(AudioLayer, SourceFloatParametersAreChecked)
{
    struct Case
    {
        ALenum param;
        float value;
        ALenum error;
        float readBack;
    };
    // Comparisons with NaN are false, so a range test written only as "value < 0" would let it
    // through. The AL_MAX_DISTANCE row demands that it is refused.
    const float nan = std::nanf("");
    const Case cases[] = {
        {AL_PITCH, 0.0f, AL_NO_ERROR, 0.001f},
        {AL_PITCH, -1.0f, AL_INVALID_VALUE, 1.0f},
        {AL_PITCH, 300.0f, AL_NO_ERROR, 300.0f},
        {AL_MIN_GAIN, 1.5f, AL_INVALID_VALUE, 0.0f},
        {AL_MAX_GAIN, 0.5f, AL_NO_ERROR, 0.5f},
        {AL_CONE_INNER_ANGLE, 361.0f, AL_INVALID_VALUE, 360.0f},
        {AL_CONE_OUTER_ANGLE, 90.0f, AL_NO_ERROR, 90.0f},
        {AL_CONE_OUTER_GAIN, 2.0f, AL_INVALID_VALUE, 0.0f},
        {AL_REFERENCE_DISTANCE, -1.0f, AL_INVALID_VALUE, 1.0f},
        {AL_ROLLOFF_FACTOR, 4.0f, AL_NO_ERROR, 4.0f},
        {AL_MAX_DISTANCE, nan, AL_INVALID_VALUE, 3.4028235e38f},
        {AL_DOPPLER_FACTOR, 1.5f, AL_INVALID_VALUE, 1.0f},
        {AL_BYTE_OFFSET, 12.0f, AL_NO_ERROR, 0.0f},
        // Gains read back the current gain, which the next mix pass sets.
        {AL_GAIN, 0.5f, AL_NO_ERROR, 1.0f},
        {AL_GAIN, -0.5f, AL_INVALID_VALUE, 1.0f},
        {AL_POSITION, 1.0f, AL_INVALID_ENUM, 0.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << std::hex << c.param << std::dec << ' ' << c.value);
        // A new source for each row keeps a value accepted in one row, such as pitch 300, out of
        // the read-back of the next.
        const ALuint s = NewSource();
        alSourcef(s, c.param, c.value);
        EXPECT_EQ(alGetError(), c.error);
        // The AL_POSITION row tests only the error, so its readBack is unused. An error raised by
        // the getter below would stay pending and show up in the next row's check.
        if (c.param != AL_POSITION)
        {
            float value = -7.0f;
            alGetSourcef(s, c.param, &value);
            EXPECT_FLOAT_EQ(value, c.readBack);
        }
    }
}

// Several rows break two rules at once to pin which one is reported. A null output wins over the
// unknown name 99, and a setter looks up the source before it judges the value, so pitch -1 on
// source 99 ends silently with no error.
TEST_F(AudioLayer, GetAndSetErrorsFollowTheirOrder)
{
    const ALuint s = NewSource();
    ALint value = 0;
    float real = 0.0f;
    struct Case
    {
        const char* what;
        // The lambdas must capture nothing to convert to a plain function pointer, which is why
        // the source and both outputs are passed as arguments.
        void (*call)(ALuint source, ALint* value, float* real);
        ALenum error;
    };
    const Case cases[] = {
        {"null out before an unknown name",
         [](ALuint, ALint*, float*) { alGetSourcei(99, AL_LOOPING, nullptr); }, AL_INVALID_VALUE},
        {"unknown name", [](ALuint, ALint* v, float*) { alGetSourcei(99, AL_LOOPING, v); },
         AL_INVALID_NAME},
        {"unknown float name", [](ALuint, ALint*, float* r) { alGetSourcef(99, AL_GAIN, r); },
         AL_INVALID_NAME},
        {"get of a set-only float",
         [](ALuint s, ALint*, float* r) { alGetSourcef(s, AL_LOOPING, r); }, AL_INVALID_ENUM},
        {"the gain read as an integer",
         [](ALuint s, ALint* v, float*) { alGetSourcei(s, AL_GAIN, v); }, AL_INVALID_ENUM},
        {"the pitch read as an integer",
         [](ALuint s, ALint* v, float*) { alGetSourcei(s, AL_PITCH, v); }, AL_INVALID_ENUM},
        {"looping 2", [](ALuint s, ALint*, float*) { alSourcei(s, AL_LOOPING, 2); },
         AL_INVALID_VALUE},
        {"relative -1", [](ALuint s, ALint*, float*) { alSourcei(s, AL_SOURCE_RELATIVE, -1); },
         AL_INVALID_VALUE},
        {"unknown int param", [](ALuint s, ALint*, float*) { alSourcei(s, AL_GAIN, 1); },
         AL_INVALID_ENUM},
        {"set on an unknown source changes nothing and raises nothing",
         [](ALuint, ALint*, float*) { alSourcef(99, AL_PITCH, -1.0f); }, AL_NO_ERROR},
        {"bad distance model", [](ALuint, ALint*, float*) { alDistanceModel(0xD007); },
         AL_INVALID_VALUE},
        {"distance model none", [](ALuint, ALint*, float*) { alDistanceModel(AL_NONE); },
         AL_NO_ERROR},
        {"listener gain below 0", [](ALuint, ALint*, float*) { alListenerf(AL_GAIN, -1.0f); },
         AL_INVALID_VALUE},
        {"listener unknown param",
         [](ALuint, ALint*, float*) { alListener3f(AL_DIRECTION, 0, 0, 0); }, AL_INVALID_ENUM},
        {"source 3f unknown param",
         [](ALuint s, ALint*, float*) { alSource3f(s, AL_GAIN, 0, 0, 0); }, AL_INVALID_ENUM},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        c.call(s, &value, &real);
        // Reading the error also clears it, so the AL_NO_ERROR rows do not inherit the failure of
        // the row before them.
        EXPECT_EQ(alGetError(), c.error);
    }
}

// A newer error replaces an unread older one, whereas standard OpenAL keeps the first. A
// successful call does not clear it either, so after a series of calls the code describes the
// latest failure, not necessarily the last call.
TEST_F(AudioLayer, LastErrorIsTheLatestAndReadingClearsIt)
{
    const ALuint s = NewSource();
    alSourcef(s, AL_PITCH, -1.0f);    // AL_INVALID_VALUE
    alSourcef(s, AL_POSITION, 1.0f);  // AL_INVALID_ENUM
    alSourcef(s, AL_PITCH, 2.0f);     // succeeds: the error stays
    EXPECT_EQ(alGetError(), AL_INVALID_ENUM);
    EXPECT_EQ(alGetError(), AL_NO_ERROR);
}

// Deleting a source retires its record for reuse without resetting it. Code that creates a source
// after a deletion therefore cannot count on defaults and has to set each parameter it depends on.
TEST_F(AudioLayer, DeletedSourceComesBackWithItsNameAndSettings)
{
    const ALuint a = NewSource();
    const ALuint b = NewSource();
    alSourcef(a, AL_PITCH, 2.0f);
    alSourcei(a, AL_LOOPING, 1);
    alDeleteSources(1, &a);
    ALint state = 0;
    alGetSourcei(a, AL_SOURCE_STATE, &state);
    EXPECT_EQ(alGetError(), AL_INVALID_NAME);  // gone from the source list
    const ALuint again = NewSource();
    EXPECT_EQ(again, a);
    float pitch = 0.0f;
    ALint looping = 0;
    alGetSourcef(again, AL_PITCH, &pitch);
    alGetSourcei(again, AL_LOOPING, &looping);
    EXPECT_EQ(pitch, 2.0f);
    EXPECT_EQ(looping, 1);
    // The one retired source has been handed out again, so the next request gets a fresh name,
    // following b.
    EXPECT_EQ(NewSource(), b + 1);
}

// The rows fix the order of the checks: buffer name, then format, then whole frames. With format
// 0x1234 and 3 bytes the format is reported; with stereo16 and 6 bytes the format passes, but 6 is
// no multiple of the 4-byte frame. Mono8 has 1-byte frames, so 3 bytes are fine.
TEST_F(AudioLayer, BufferDataChecksSizeFormatAndWholeFrames)
{
    std::vector<uint8_t> bytes(64);
    struct Case
    {
        const char* what;
        bool known;
        ALenum format;
        int32_t size;
        ALenum error;
    };
    const Case cases[] = {
        {"no such buffer, before the format", false, 0x1234, 4, AL_INVALID_VALUE},
        {"size 0", true, AL_FORMAT_MONO16, 0, AL_INVALID_VALUE},
        {"quad is not accepted", true, AL_FORMAT_QUAD16, 8, AL_INVALID_ENUM},
        {"unknown format before the frame check", true, 0x1234, 3, AL_INVALID_ENUM},
        {"odd bytes of mono16", true, AL_FORMAT_MONO16, 3, AL_INVALID_VALUE},
        {"stereo16 needs 4-byte frames", true, AL_FORMAT_STEREO16, 6, AL_INVALID_VALUE},
        {"stereo float", true, AL_FORMAT_STEREO_FLOAT32, 16, AL_NO_ERROR},
        {"mono double", true, AL_FORMAT_MONO_DOUBLE, 16, AL_NO_ERROR},
        {"mono8", true, AL_FORMAT_MONO8, 3, AL_NO_ERROR},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ALuint b = 0;
        alGenBuffers(1, &b);
        // The unknown-name row still generates b, so the size of 0 read below shows that the
        // failed call did not touch a real buffer either.
        alBufferData(c.known ? b : b + 100, c.format, bytes.data(), c.size, 22050);
        EXPECT_EQ(alGetError(), c.error);
        ALint size = -1;
        alGetBufferi(b, AL_SIZE, &size);
        EXPECT_EQ(size, c.error == AL_NO_ERROR ? c.size : 0);  // a failure leaves it unchanged
    }
}

TEST_F(AudioLayer, BufferQueriesAndNames)
{
    std::vector<int16_t> samples(8);
    // Eight 16-bit samples make 16 bytes, or 4 stereo frames. AL_SIZE reports the bytes, not the
    // frames.
    const ALuint b = NewBuffer(AL_FORMAT_STEREO16, samples.data(), 16, 44100);
    struct Case
    {
        ALenum param;
        ALint expected;
    };
    for (const Case& c :
         {Case{AL_FREQUENCY, 44100}, Case{AL_BITS, 16}, Case{AL_CHANNELS, 2}, Case{AL_SIZE, 16}})
    {
        ALint value = 0;
        alGetBufferi(b, c.param, &value);
        EXPECT_EQ(value, c.expected);
    }
    ALint value = 0;
    alGetBufferi(b, AL_PITCH, &value);
    EXPECT_EQ(alGetError(), AL_INVALID_ENUM);
    alGetBufferi(b + 5, AL_SIZE, &value);
    EXPECT_EQ(alGetError(), AL_INVALID_NAME);
    // Both the name and the pointer are bad here; the null pointer is reported first, as in the
    // source getters.
    alGetBufferi(b + 5, AL_SIZE, nullptr);
    EXPECT_EQ(alGetError(), AL_INVALID_VALUE);
    EXPECT_TRUE(alIsBuffer(b));
    EXPECT_FALSE(alIsBuffer(0));
    EXPECT_FALSE(alIsBuffer(b + 5));
    EXPECT_EQ(context_->FindBuffer(b)->displayName, "test");
    alBufferName(b, "music");
    EXPECT_EQ(context_->FindBuffer(b)->displayName, "music");
    alDeleteBuffers(1, &b);
    EXPECT_FALSE(alIsBuffer(b));
    ALuint next = 0;
    alGenBuffers(1, &next);
    EXPECT_EQ(next, b + 1);  // names are not reused
}

// A source gives up or swaps its buffer only when it is neither playing nor paused. AL_BUFFER is
// compared with 1 and not with b: read it as "a buffer is set", not as the buffer's name.
TEST_F(AudioLayer, BufferReadsAsOneAndOnlyChangesWhenNotPlaying)
{
    std::vector<int16_t> samples(100);
    const ALuint b = NewBuffer(AL_FORMAT_MONO16, samples.data(), 200, 22050);
    const ALuint s = NewSource();
    alSourcei(s, AL_BUFFER, b);
    ALint value = 0;
    alGetSourcei(s, AL_BUFFER, &value);
    EXPECT_EQ(value, 1);
    alSourcePlay(s);
    alSourcei(s, AL_BUFFER, 0);
    EXPECT_EQ(alGetError(), AL_INVALID_VALUE);
    alSourcePause(s);
    alSourcei(s, AL_BUFFER, 0);
    EXPECT_EQ(alGetError(), AL_INVALID_VALUE);
    alSourceStop(s);
    // An unknown name acts like 0 here: it detaches b and raises no error, so a caller is not told
    // about a wrong name.
    alSourcei(s, AL_BUFFER, b + 40);  // no such buffer: cleared
    EXPECT_EQ(alGetError(), AL_NO_ERROR);
    alGetSourcei(s, AL_BUFFER, &value);
    EXPECT_EQ(value, 0);
}

// Valid offsets run from 0 up to but not including the buffer length. The buffer has 22050 frames
// at 22050 Hz, so 0.5 s becomes frame 11025, while 1.0 s becomes 22050, one past the last frame,
// and is refused.
TEST_F(AudioLayer, OffsetsStayInsideTheCurrentBuffer)
{
    std::vector<int16_t> samples(22050);  // one second
    const ALuint b = NewBuffer(AL_FORMAT_MONO16, samples.data(), 44100, 22050);
    const ALuint s = NewSource();
    alSourcef(s, AL_SEC_OFFSET, 0.5f);
    EXPECT_EQ(alGetError(), AL_INVALID_VALUE);  // no buffer
    alSourcei(s, AL_BUFFER, b);
    struct Case
    {
        ALenum param;
        float value;
        ALenum error;
        uint32_t position;
    };
    // The rows share one source, so their order matters: a refused offset expects the position
    // left by the last accepted row. The fraction in 100.7 is dropped, not rounded, which gives
    // 100.
    const Case cases[] = {
        {AL_SEC_OFFSET, 0.5f, AL_NO_ERROR, 11025},
        {AL_SEC_OFFSET, 1.0f, AL_INVALID_VALUE, 11025},  // at the end
        {AL_SEC_OFFSET, 30.0f, AL_INVALID_VALUE, 11025},
        {AL_SEC_OFFSET, -0.1f, AL_INVALID_VALUE, 11025},
        {AL_SAMPLE_OFFSET, 22049.0f, AL_NO_ERROR, 22049},
        {AL_SAMPLE_OFFSET, 22050.0f, AL_INVALID_VALUE, 22049},
        {AL_SAMPLE_OFFSET, 100.7f, AL_NO_ERROR, 100},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << std::hex << c.param << std::dec << ' ' << c.value);
        alSourcef(s, c.param, c.value);
        EXPECT_EQ(alGetError(), c.error);
        EXPECT_EQ(Record(s).samplePosition, c.position);
    }
    // Positions read back only while playing or paused.
    float seconds = -1.0f;
    // The record already holds frame 100, but the source has not been played, so the getter
    // answers 0. After alSourcePlay the same position reads as 100 / 22050 s.
    alGetSourcef(s, AL_SEC_OFFSET, &seconds);
    EXPECT_EQ(seconds, 0.0f);
    alSourcePlay(s);
    alGetSourcef(s, AL_SEC_OFFSET, &seconds);
    EXPECT_FLOAT_EQ(seconds, 100.0f / 22050.0f);
    ALint frames = 0;
    alGetSourcei(s, AL_SAMPLE_OFFSET, &frames);
    EXPECT_EQ(frames, 100);
}

TEST_F(AudioLayer, QueueUnqueueAndStop)
{
    std::vector<int16_t> samples(16);
    ALuint buffers[3] = {};
    for (ALuint& b : buffers)
    {
        b = NewBuffer(AL_FORMAT_MONO16, samples.data(), 32, 48000);
    }
    const ALuint s = NewSource();
    // The names 0 and 999 are skipped and the remaining three are queued in order; one bad name
    // does not cancel the whole call.
    const ALuint withUnknown[] = {buffers[0], 0, 999, buffers[1], buffers[2]};
    alSourceQueueBuffers(s, 5, withUnknown);
    ALint queued = 0, processed = -1, buffer = 0;
    alGetSourcei(s, AL_BUFFERS_QUEUED, &queued);
    alGetSourcei(s, AL_BUFFER, &buffer);
    EXPECT_EQ(queued, 3);
    EXPECT_EQ(buffer, 1);
    EXPECT_EQ(Record(s).currentBuffer->name, buffers[0]);

    // A second source cannot take a buffer that is in a queue already.
    const ALuint other = NewSource();
    // A buffer can sit in one queue at a time. The refusal leaves the second source's queue empty,
    // and the buffer becomes available again once the first source unqueues it.
    alSourceQueueBuffers(other, 1, &buffers[1]);
    EXPECT_EQ(alGetError(), AL_INVALID_VALUE);
    alGetSourcei(other, AL_BUFFERS_QUEUED, &queued);
    EXPECT_EQ(queued, 0);

    ALuint out[3] = {};
    // Only processed buffers can be unqueued. Asking for more than that fails as a whole and
    // removes nothing.
    alSourceUnqueueBuffers(s, 1, out);  // nothing processed yet
    EXPECT_EQ(alGetError(), AL_INVALID_VALUE);
    alGetSourcei(s, AL_BUFFERS_QUEUED, &queued);
    EXPECT_EQ(queued, 3);

    // Stopping marks the whole queue as processed, even though this source was never played. That
    // is the way to get back buffers that were not heard.
    alSourceStop(s);
    alGetSourcei(s, AL_BUFFERS_PROCESSED, &processed);
    EXPECT_EQ(processed, 3);
    // Buffers come out in the order they went in, and both counters drop by the number taken: 3 -
    // 2 = 1. The source's current buffer was the first of them, so its pointer has to be cleared
    // too.
    alSourceUnqueueBuffers(s, 2, out);
    EXPECT_EQ(alGetError(), AL_NO_ERROR);
    EXPECT_EQ(out[0], buffers[0]);
    EXPECT_EQ(out[1], buffers[1]);
    alGetSourcei(s, AL_BUFFERS_QUEUED, &queued);
    alGetSourcei(s, AL_BUFFERS_PROCESSED, &processed);
    EXPECT_EQ(queued, 1);
    EXPECT_EQ(processed, 1);
    EXPECT_EQ(Record(s).currentBuffer, nullptr);  // the current buffer was unqueued
    // An unqueued buffer may go to another queue.
    alSourceQueueBuffers(other, 1, &buffers[1]);
    EXPECT_EQ(alGetError(), AL_NO_ERROR);
}

// Covers both ways a source can hold a buffer, directly and through its queue, with the first
// source playing. Deletion has to clear the current buffer and the queue links, or a record would
// go on pointing at a buffer that no longer exists.
TEST_F(AudioLayer, DeletingAHeldBufferLeavesNoSourcePointingAtIt)
{
    std::vector<int16_t> samples(16);
    const ALuint b = NewBuffer(AL_FORMAT_MONO16, samples.data(), 32, 48000);
    const ALuint q = NewBuffer(AL_FORMAT_MONO16, samples.data(), 32, 48000);
    const ALuint held = NewSource();
    const ALuint queuedOn = NewSource();
    alSourcei(held, AL_BUFFER, b);
    alSourceQueueBuffers(queuedOn, 1, &q);
    alSourcePlay(held);
    alDeleteBuffers(1, &b);
    alDeleteBuffers(1, &q);
    EXPECT_EQ(Record(held).currentBuffer, nullptr);
    EXPECT_EQ(Record(queuedOn).currentBuffer, nullptr);
    EXPECT_EQ(Record(queuedOn).queueHead, nullptr);
    ALint queued = -1;
    alGetSourcei(queuedOn, AL_BUFFERS_QUEUED, &queued);
    EXPECT_EQ(queued, 0);
}

TEST_F(AudioLayer, PlayTakesTheContextPlayMaskAndKeepsThePosition)
{
    std::vector<int16_t> samples(100);
    const ALuint b = NewBuffer(AL_FORMAT_MONO16, samples.data(), 200, 48000);
    const ALuint s = NewSource();
    alSourcei(s, AL_BUFFER, b);
    alSourcef(s, AL_SAMPLE_OFFSET, 40.0f);
    // The mask waits in the context until alSourcePlay copies it into the source, so it has to be
    // set before the play call.
    alSetNextPlayMask(6);
    alSourcePlay(s);
    EXPECT_EQ(Record(s).listenerMask, 6);
    EXPECT_TRUE(Record(s).justStarted);
    // Playing after a pause resumes at frame 40; the first play did not rewind the preset offset
    // either.
    alSourcePause(s);
    alSourcePlay(s);
    ALint position = 0;
    alGetSourcei(s, AL_SAMPLE_OFFSET, &position);
    EXPECT_EQ(position, 40);
    // Changes the mask of a source that is already playing, without another play call.
    alSourceSetMask(s, 1);
    EXPECT_EQ(Record(s).listenerMask, 1);
}

// The gain that ComputeSourceGains gives an unpanned source (every slot the same).
float UnpannedGain(ALCcontext& context, const ALCdevice_struct& device, ALuint name)
{
    SourceMixParams params;
    // Panning is requested here, so slot 0 speaks for the other slots only if the caller has set
    // AL_SOURCE_UNPANNED on the source. With a base gain of 1 the result is the product of the
    // distance, cone and listener factors within the gain limits.
    ComputeSourceGains(*context.FindSource(name), context, device, 1.0f, &params, true);
    return params.gains[0];
}

TEST_F(AudioLayer, DistanceModelsAtTheirPoints)
{
    struct Case
    {
        ALenum model;
        float ref, max, roll, distance, expected;
    };
    const float big = 3.4028235e38f;
    // The inverse rows follow ref / (ref + roll * (d - ref)): with 2, 0.5 and 6 that is 2 / (2 +
    // 2) = 0.5. The linear rows follow 1 - roll * (d - ref) / (max - ref): 1 - 2 / 4 = 0.5. The
    // exponent rows follow (d / ref) ^ -roll: 2 ^ -2 = 0.25. Clamped models first limit d to
    // ref..max. Zero divisors, max below ref and unknown models give a gain of 1.
    const Case cases[] = {
        {AL_INVERSE_DISTANCE_CLAMPED, 1, big, 1, 0, 1.0f},  // clamped up to the reference
        {AL_INVERSE_DISTANCE, 1, big, 1, 3, 1.0f / 3.0f},
        {AL_INVERSE_DISTANCE, 2, big, 0.5f, 6, 2.0f / 4.0f},
        {AL_INVERSE_DISTANCE, 0, big, 1, 6, 1.0f},  // no reference: no attenuation
        {AL_INVERSE_DISTANCE_CLAMPED, 1, 2, 1, 3, 0.5f},
        {AL_INVERSE_DISTANCE_CLAMPED, 4, 2, 1, 10, 1.0f},  // max below ref
        {AL_LINEAR_DISTANCE, 1, 5, 1, 3, 0.5f},
        {AL_LINEAR_DISTANCE, 1, 5, 1, 7, 0.0f},  // stops at the max distance
        {AL_LINEAR_DISTANCE, 2, 2, 1, 9, 1.0f},  // max equal to ref
        {AL_LINEAR_DISTANCE, 1, 5, 0.5f, 3, 0.75f},
        {AL_LINEAR_DISTANCE_CLAMPED, 2, 6, 1, 1, 1.0f},
        {AL_EXPONENT_DISTANCE, 1, big, 2, 2, 0.25f},
        {AL_EXPONENT_DISTANCE, 1, big, 2, 0, 1.0f},  // at the listener
        {AL_EXPONENT_DISTANCE_CLAMPED, 2, 4, 1, 8, 0.5f},
        {AL_NONE, 1, 2, 1, 50, 1.0f},
        {0x1234, 1, 2, 1, 50, 1.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message()
                     << std::hex << c.model << std::dec << " d " << c.distance << " ref " << c.ref);
        const ALuint s = NewSource();
        alSourcei(s, AL_SOURCE_UNPANNED, 1);
        alSourcei(s, AL_DISTANCE_MODEL, c.model);
        alSourcef(s, AL_REFERENCE_DISTANCE, c.ref);
        alSourcef(s, AL_MAX_DISTANCE, c.max);
        alSourcef(s, AL_ROLLOFF_FACTOR, c.roll);
        // With the listener at the origin, a position on one axis makes the coordinate itself the
        // distance.
        alSource3f(s, AL_POSITION, 0.0f, c.distance, 0.0f);
        EXPECT_NEAR(UnpannedGain(*context_, device_, s), c.expected, 1e-6f);
    }
}

// The angle between the source's direction and the listener is compared with the cone angles as
// they are, not halved. At 90 degrees between 60 and 120 the gain is halfway from 1 to 0.5, so
// 0.75. Equal angles leave no range to interpolate over, and 180 within 180 still counts as
// inside.
TEST_F(AudioLayer, ConeGainLimitsAndListenerGain)
{
    struct Case
    {
        const char* what;
        float inner, outer, outerGain, minGain, maxGain;
        float directionZ;  // the source sits ahead at z = -2 and points along z
        float listenerGain;
        float expected;
    };
    // The last row depends on the order of the steps: 1 is cut to 0.4 and then halved to 0.2.
    // Applying the listener gain before the limit would give 0.5 cut to 0.4.
    const Case cases[] = {
        {"facing the listener", 90, 180, 0.25f, 0, 1, 1, 1, 1.0f},
        {"facing away at the outer angle", 90, 180, 0.25f, 0, 1, -1, 1, 0.25f},
        {"beyond the outer angle", 30, 60, 0.25f, 0, 1, -1, 1, 0.25f},
        {"equal angles", 180, 180, 0.25f, 0, 1, -1, 1, 1.0f},
        {"no direction: 90 degrees", 60, 120, 0.5f, 0, 1, 0, 1, 0.75f},
        {"min gain raises", 30, 60, 0.0f, 0.2f, 1, -1, 1, 0.2f},
        {"max gain cuts", 360, 360, 0, 0, 0.4f, 1, 1, 0.4f},
        {"listener gain after the limits", 360, 360, 0, 0, 0.4f, 1, 0.5f, 0.2f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const ALuint s = NewSource();
        alSourcei(s, AL_SOURCE_UNPANNED, 1);
        // Without this, the distance of 2 would lower the gain as well and hide the cone factor.
        alSourcei(s, AL_DISTANCE_MODEL, AL_NONE);
        alSourcef(s, AL_CONE_INNER_ANGLE, c.inner);
        alSourcef(s, AL_CONE_OUTER_ANGLE, c.outer);
        alSourcef(s, AL_CONE_OUTER_GAIN, c.outerGain);
        alSourcef(s, AL_MIN_GAIN, c.minGain);
        alSourcef(s, AL_MAX_GAIN, c.maxGain);
        alSource3f(s, AL_POSITION, 0.0f, 0.0f, -2.0f);
        alSource3f(s, AL_DIRECTION, 0.0f, 0.0f, c.directionZ);
        // The listener gain lives in the context and outlasts the row's source, so each row has to
        // set it.
        alListenerf(AL_GAIN, c.listenerGain);
        EXPECT_NEAR(UnpannedGain(*context_, device_, s), c.expected, 1e-5f);
        EXPECT_EQ(alGetError(), AL_NO_ERROR);
    }
}

TEST_F(AudioLayer, DopplerPitchFactor)
{
    struct Case
    {
        const char* what;
        float dopplerFactor;
        float sourceVelocityZ;
        float expected;
    };
    const Case cases[] = {
        {"factor 0 is exactly 1", 0.0f, 100.0f, 1.0f},
        {"at rest", 1.0f, 0.0f, 1.0f},
        {"approaching at a tenth of the speed of sound", 1.0f, 34.33f, 343.3f / (343.3f - 34.33f)},
        {"receding", 1.0f, -34.33f, 343.3f / (343.3f + 34.33f)},
        {"faster than sound is limited", 1.0f, 1000.0f, 343.3f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const ALuint s = NewSource();
        alSourcef(s, AL_DOPPLER_FACTOR, c.dopplerFactor);
        alSource3f(s, AL_POSITION, 0.0f, 0.0f, -10.0f);  // ahead; +z points at the listener
        alSource3f(s, AL_VELOCITY, 0.0f, 0.0f, c.sourceVelocityZ);
        SourceMixParams params;
        ComputeSourceGains(*context_->FindSource(s), *context_, device_, 1.0f, &params, true);
        EXPECT_NEAR(params.dopplerPitch, c.expected, 1e-4f);
    }
}

// A full turn is 512 steps, 128 for each quadrant, and negative angles wrap, so straight down is
// 384. Within a quadrant the index follows a ratio and not the true angle: (3, 1) gives 128 * 1 /
// (3 + 1) = 32, where an arctangent would give about 26. The vector (0, 0) has no direction and
// must yield 0 without a division by zero.
TEST_F(AudioLayer, PanIndexFromDirection)
{
    struct Case
    {
        float re, im;
        int expected;
    };
    const Case cases[] = {
        {1, 0, 0},     {0, 1, 128}, {-1, 0, 256}, {0, -1, 384}, {1, 1, 64},
        {-1, -1, 320}, {0, 0, 0},   {1, -1, 448}, {-1, 1, 192}, {3, 1, 32},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.re << ", " << c.im);
        EXPECT_EQ(PanIndexFromDirection(c.re, c.im), c.expected);
    }
}

TEST_F(AudioLayer, ListenerOrientationTurnsTheSourceAround)
{
    // A source to the right of a listener facing -z is on the left once the listener faces +z.
    const ALuint s = NewSource();
    // Turns distance attenuation off, so the two slots show panning alone: slot 0 is left and slot
    // 1 is right.
    alSourcei(s, AL_DISTANCE_MODEL, AL_NONE);
    alSource3f(s, AL_POSITION, 2.0f, 0.0f, 0.0f);
    SourceMixParams params;
    ComputeSourceGains(*context_->FindSource(s), *context_, device_, 1.0f, &params, true);
    EXPECT_NEAR(params.gains[0], 0.0f, 1e-6f);
    EXPECT_NEAR(params.gains[1], 1.0f, 1e-6f);
    // The first three numbers are the facing direction and the last three the up vector. Up stays
    // +y, so this is a half turn that swaps left and right.
    const float orientation[] = {0.0f, 0.0f, 1.0f, 0.0f, 1.0f, 0.0f};
    alListenerfv(AL_ORIENTATION, orientation);
    ComputeSourceGains(*context_->FindSource(s), *context_, device_, 1.0f, &params, true);
    EXPECT_NEAR(params.gains[0], 1.0f, 1e-6f);
    EXPECT_NEAR(params.gains[1], 0.0f, 1e-6f);
    // Without panning every slot gets the plain gain.
    ComputeSourceGains(*context_->FindSource(s), *context_, device_, 0.5f, &params, false);
    // The source is still fully to the left, yet both slots get the base gain of 0.5 passed in.
    // The same params object is reused, so the call also has to overwrite the 1 and 0 from before.
    EXPECT_EQ(params.gains[0], 0.5f);
    EXPECT_EQ(params.gains[1], 0.5f);
}

}  // namespace

}  // namespace audio_layer_test
