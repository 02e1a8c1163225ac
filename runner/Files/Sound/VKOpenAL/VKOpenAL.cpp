/*
 * Keeps the state of a software audio layer with an OpenAL-style interface: one current context
 * holds the listener, the sources and the buffers, and the calls here change or read those
 * records. Nearly every call goes through WithContext, which finds the current context, takes its
 * lock and runs the body, so a call without a context has no effect. Names are looked up as
 * records under that lock, and failures are left in one shared error slot that alGetError empties.
 * Sources are recycled through a free list, while a deleted buffer is first unhooked from the
 * queue and the sources that point at it. No sound is produced here: play, pause and stop only set
 * fields that the mixer acts on.
 */
#include "Files/Sound/VKOpenAL/VKOpenAL.h"

#include "Platform/MemoryManager.h"

#include <atomic>
#include <cmath>
#include <limits>
#include <optional>

namespace runner
{

namespace
{

// A plain pointer that owns nothing: the unique_ptr from alcCreateContext does, so the context
// must outlive its time as the current one.
std::atomic<ALCcontext*> g_currentContext{nullptr};
// One slot for all threads. A new failure overwrites a code that has not been read yet.
std::atomic<ALenum> g_lastError{AL_NO_ERROR};
std::atomic<int64_t> g_audioTickTime{0};

// Runs body on the current context under its "ALC" lock; nothing happens without a context.
template <typename Body>
void WithContext(Body&& body)
{
    // The pointer is read once, so the lock and the body use the same context even if another
    // thread changes the current one meanwhile. The context must stay alive until body returns.
    ALCcontext* context = alcGetCurrentContext();
    if (context == nullptr)
    {
        return;
    }
    MutexGuard guard(context->lock);
    body(*context);
}

// Runs read on the named source of the current context for a query that writes to out: a null
// out is AL_INVALID_VALUE and an unknown source AL_INVALID_NAME, and read does not run.
template <typename Out, typename Read>
void WithSourceToRead(ALuint name, const Out* out, Read&& read)
{
    WithContext([&](ALCcontext& context) {
        if (out == nullptr)
        {
            AL_SetError(AL_INVALID_VALUE);
            return;
        }
        const ALSourceRecord* source = context.FindSource(name);
        if (source == nullptr)
        {
            AL_SetError(AL_INVALID_NAME);
            return;
        }
        read(source);
    });
}

// A float read as an integer: truncated toward zero, NaN as 0 and out-of-range values at the
// nearest int32 (the largest finite float is the default maximum distance).
ALint TruncateToInt(float value)
{
    // NaN has to be caught first: it fails both comparisons below and would reach the cast, which
    // is undefined for it.
    if (std::isnan(value))
    {
        return 0;
    }
    // The literal rounds to 2147483648.0f, as a float cannot hold 2147483647. The next smaller
    // float is 2147483520, so whatever passes this test fits an int32. The default maximum
    // distance of 3.4028235e38 ends here as 2147483647.
    if (value >= 2147483647.0f)
    {
        return std::numeric_limits<ALint>::max();
    }
    if (value <= -2147483648.0f)
    {
        return std::numeric_limits<ALint>::min();
    }
    // The cast drops the fraction: 2.9 gives 2 and -2.9 gives -2.
    return static_cast<ALint>(value);
}

// Both ends belong to the range, and with high at infinity an infinite value passes too.
bool InRange(float value, float low, float high)
{
    return value >= low && value <= high;  // false for NaN
}

// Seconds played of the current buffer, in the states where a position is read back.
float SourceSecOffset(const ALSourceRecord& source)
{
    // The frequency test keeps the division below away from zero, since alBufferData stores the
    // frequency as given. Frame 22050 of a 44100 Hz buffer reads as 0.5 seconds.
    if ((source.state != AL_PLAYING && source.state != AL_PAUSED) ||
        source.currentBuffer == nullptr || source.currentBuffer->frequency <= 0)
    {
        return 0.0f;
    }
    return static_cast<float>(source.samplePosition) /
           static_cast<float>(source.currentBuffer->frequency);
}

float SourceSampleOffset(const ALSourceRecord& source)
{
    if (source.state != AL_PLAYING && source.state != AL_PAUSED)
    {
        return 0.0f;
    }
    return static_cast<float>(source.samplePosition);
}

// Takes a buffer out of the queue that holds it, keeping the source's counts and its current
// buffer consistent.
void RemoveFromQueue(ALBufferRecord& buffer)
{
    ALSourceRecord* source = buffer.queuedOn;
    if (source == nullptr)
    {
        return;
    }
    // A missing neighbour means the buffer is at that end of the queue, so the source's head or
    // tail moves instead. With A, B, C queued, taking out B links A to C and leaves both ends
    // alone; taking out A makes B the head with no previous buffer.
    if (buffer.queuePrev != nullptr)
    {
        buffer.queuePrev->queueNext = buffer.queueNext;
    }
    else
    {
        source->queueHead = buffer.queueNext;
    }
    if (buffer.queueNext != nullptr)
    {
        buffer.queueNext->queuePrev = buffer.queuePrev;
    }
    else
    {
        source->queueTail = buffer.queuePrev;
    }
    // Clearing queuedOn is what lets alSourceQueueBuffers accept the buffer again. The source's
    // currentBuffer is not touched here: both callers clear it themselves when it is this buffer.
    buffer.queueNext = nullptr;
    buffer.queuePrev = nullptr;
    buffer.queuedOn = nullptr;
    source->buffersQueued = std::max(0, source->buffersQueued - 1);
    // Keeps processed from exceeding queued. With 3 queued and 3 processed, one removal leaves 2
    // and 2; with 3 and 1 it leaves 2 and 1, so a caller that removes a processed buffer has to
    // lower the count itself.
    source->buffersProcessed = std::min(source->buffersProcessed, source->buffersQueued);
}

// Releases the samples only when bit 0 of flags says the buffer owns them; otherwise the caller's
// memory is left alone and just the pointer is dropped. Clearing the pointer makes a second call
// harmless.
void FreeBufferData(ALBufferRecord& buffer)
{
    if ((buffer.flags & 1) != 0 && buffer.data != nullptr)
    {
        MemoryManager::Free(const_cast<void*>(buffer.data));
    }
    buffer.data = nullptr;
}

}  // namespace

// ---- Formats ----------------------------------------------------------------------------------

int FormatBytes(ALenum format)
{
    // Bytes of one sample of one channel. The codes listed here and in FormatChannels must stay
    // the same set, because callers multiply the two results to get the size of a frame.
    switch (format)
    {
        case AL_FORMAT_MONO8:
        case AL_FORMAT_STEREO8:
        case AL_FORMAT_QUAD8:
        case AL_FORMAT_51CHN8:
        case AL_FORMAT_61CHN8:
        case AL_FORMAT_71CHN8:
        case AL_FORMAT_QUAD8_LOKI:
            return 1;
        case AL_FORMAT_MONO16:
        case AL_FORMAT_STEREO16:
        case AL_FORMAT_QUAD16:
        case AL_FORMAT_51CHN16:
        case AL_FORMAT_61CHN16:
        case AL_FORMAT_71CHN16:
        case AL_FORMAT_QUAD16_LOKI:
            return 2;
        case AL_FORMAT_QUAD32:
        case AL_FORMAT_51CHN32:
        case AL_FORMAT_61CHN32:
        case AL_FORMAT_71CHN32:
        case AL_FORMAT_MONO_FLOAT32:
        case AL_FORMAT_STEREO_FLOAT32:
            return 4;
        case AL_FORMAT_MONO_DOUBLE:
        case AL_FORMAT_STEREO_DOUBLE:
            return 8;
        default:
            return 0;
    }
}

int FormatChannels(ALenum format)
{
    switch (format)
    {
        case AL_FORMAT_MONO8:
        case AL_FORMAT_MONO16:
        case AL_FORMAT_MONO_FLOAT32:
        case AL_FORMAT_MONO_DOUBLE:
            return 1;
        case AL_FORMAT_STEREO8:
        case AL_FORMAT_STEREO16:
        case AL_FORMAT_STEREO_FLOAT32:
        case AL_FORMAT_STEREO_DOUBLE:
            return 2;
        case AL_FORMAT_QUAD8:
        case AL_FORMAT_QUAD16:
        case AL_FORMAT_QUAD32:
        case AL_FORMAT_QUAD8_LOKI:
        case AL_FORMAT_QUAD16_LOKI:
            return 4;
        // The low-frequency channel counts as a full one, so 5.1 has 6 channels, 6.1 has 7 and 7.1
        // has 8.
        case AL_FORMAT_51CHN8:
        case AL_FORMAT_51CHN16:
        case AL_FORMAT_51CHN32:
            return 6;
        case AL_FORMAT_61CHN8:
        case AL_FORMAT_61CHN16:
        case AL_FORMAT_61CHN32:
            return 7;
        case AL_FORMAT_71CHN8:
        case AL_FORMAT_71CHN16:
        case AL_FORMAT_71CHN32:
            return 8;
        default:
            return 0;
    }
}

// ---- Context and globals ----------------------------------------------------------------------

ALSourceRecord* ALCcontext::FindSource(ALuint name) const
{
    // Only live sources are searched. A deleted one still exists in sourceStore, but its name is
    // not found until alGenSources hands it out again.
    for (ALSourceRecord* source : sources)
    {
        if (source->name == name)
        {
            return source;
        }
    }
    return nullptr;
}

// Names start at 1, so 0 finds nothing. The pointer stays good while other buffers come and go,
// since each record has its own allocation; it ends when alDeleteBuffers erases this name.
ALBufferRecord* ALCcontext::FindBuffer(ALuint name) const
{
    const auto it = buffers.find(name);
    return it == buffers.end() ? nullptr : it->second.get();
}

std::unique_ptr<ALCcontext> alcCreateContext(ALCdevice_struct* device)
{
    // The new context is not made current; that takes a call to alcMakeContextCurrent. The device
    // is kept as a plain pointer and is not owned.
    auto context = std::make_unique<ALCcontext>();
    context->device = device;
    return context;
}

void alcDestroyContext(std::unique_ptr<ALCcontext> context)
{
    if (context != nullptr)
    {
        // The exchange clears the current context only if it is this one, so destroying another
        // context leaves the current one in place. A separate variable is needed because a failed
        // exchange writes the actual value into it.
        ALCcontext* expected = context.get();
        g_currentContext.compare_exchange_strong(expected, nullptr);
        // The records hold their samples by raw pointer and have no destructor that frees them, so
        // owned data must be released here. The context itself goes away with the parameter when
        // the function ends.
        for (auto& [name, buffer] : context->buffers)
        {
            FreeBufferData(*buffer);
        }
    }
}

bool alcMakeContextCurrent(ALCcontext* context)
{
    // The release store pairs with the acquire load in alcGetCurrentContext: a thread that sees
    // the pointer also sees the context as it was set up before this call. Null is allowed and
    // leaves no current context.
    g_currentContext.store(context, std::memory_order_release);
    return true;
}

ALCcontext* alcGetCurrentContext()
{
    return g_currentContext.load(std::memory_order_acquire);
}

ALenum alGetError()
{
    // Reading and clearing happen as one atomic step, so an error set by another thread in between
    // cannot be lost and one code is not handed out twice.
    return g_lastError.exchange(AL_NO_ERROR);
}

void AL_SetError(ALenum error)
{
    g_lastError.store(error);
}

void alDistanceModel(ALenum model)
{
    WithContext([&](ALCcontext& context) {
        // The check relies on the six model codes being consecutive, 0xD001 to 0xD006.
        // AL_DISTANCE_MODEL, 0xD000, is a parameter name and is refused.
        if (model != AL_NONE &&
            (model < AL_INVERSE_DISTANCE || model > AL_EXPONENT_DISTANCE_CLAMPED))
        {
            AL_SetError(AL_INVALID_VALUE);
            return;
        }
        context.distanceModel = model;
    });
}

void alSetNextPlayMask(int32_t mask)
{
    if (ALCcontext* context = alcGetCurrentContext())
    {
        // Takes effect at the next alSourcePlay, which copies the mask into the source. Sources
        // already started keep the mask they have.
        context->playMask = mask;
    }
}

void AL_SetAudioTickTime(int64_t microseconds)
{
    g_audioTickTime.store(microseconds);
}

int64_t AL_GetAudioTickTime()
{
    return g_audioTickTime.load();
}

// ---- Listener ---------------------------------------------------------------------------------

void alListener3f(ALenum param, float x, float y, float z)
{
    WithContext([&](ALCcontext& context) {
        // Picks the array to write, with null standing for a parameter that is not a vector of the
        // listener.
        float* target = param == AL_POSITION   ? context.listenerPosition
                        : param == AL_VELOCITY ? context.listenerVelocity
                                               : nullptr;
        if (target == nullptr)
        {
            AL_SetError(AL_INVALID_ENUM);
            return;
        }
        target[0] = x;
        target[1] = y;
        target[2] = z;
    });
}

void alListenerf(ALenum param, float value)
{
    WithContext([&](ALCcontext& context) {
        if (param != AL_GAIN)
        {
            AL_SetError(AL_INVALID_ENUM);
            return;
        }
        // Written as a negated comparison so that NaN is refused along with negative values. There
        // is no upper limit.
        if (!(value >= 0.0f))
        {
            AL_SetError(AL_INVALID_VALUE);
            return;
        }
        context.listenerGain = value;
    });
}

void alListenerfv(ALenum param, const float* values)
{
    // These two cases are passed on before WithContext is entered, because the called functions
    // take the lock themselves. The array must hold 3 floats for a vector, 1 for the gain and 6
    // for the orientation; it is read without a null check.
    if (param == AL_POSITION || param == AL_VELOCITY)
    {
        alListener3f(param, values[0], values[1], values[2]);
        return;
    }
    if (param == AL_GAIN)
    {
        alListenerf(param, values[0]);
        return;
    }
    WithContext([&](ALCcontext& context) {
        if (param != AL_ORIENTATION)
        {
            AL_SetError(AL_INVALID_ENUM);
            return;
        }
        // The first three floats are the forward direction and the next three the up direction.
        // The values 0, 0, -1, 0, 1, 0 give the context's defaults.
        for (int i = 0; i < 3; ++i)
        {
            context.listenerAt[i] = values[i];
            context.listenerUp[i] = values[3 + i];
        }
    });
}

// ---- Sources ----------------------------------------------------------------------------------

void alGenSources(int n, ALuint* names)
{
    WithContext([&](ALCcontext& context) {
        for (int i = 0; i < n; ++i)
        {
            ALSourceRecord* source = nullptr;
            if (!context.freeSources.empty())
            {
                // The source deleted last is reused first, and it keeps its name. After deleting 2
                // and then 3, the next two names generated are 3 and 2.
                source = context.freeSources.back();
                context.freeSources.pop_back();
            }
            else
            {
                // Each record is allocated on its own, so its address holds when the vector grows.
                // The sources and freeSources lists, and the queuedOn links of buffers, depend on
                // that.
                context.sourceStore.push_back(std::make_unique<ALSourceRecord>());
                source = context.sourceStore.back().get();
                source->name = context.nextSourceName++;
            }
            // A recycled source goes to the end too, so the list is ordered by when a source was
            // last generated, not by name.
            context.sources.push_back(source);
            names[i] = source->name;
        }
    });
}

void alDeleteSources(int n, const ALuint* names)
{
    WithContext([&](ALCcontext& context) {
        for (int i = 0; i < n; ++i)
        {
            for (auto it = context.sources.begin(); it != context.sources.end(); ++it)
            {
                if ((*it)->name == names[i])
                {
                    // The pointer has to be saved before erase, which invalidates the iterator;
                    // that is also why the loop stops right after. The record stays in
                    // sourceStore, and a name that is not live is skipped without an error.
                    context.freeSources.push_back(*it);
                    context.sources.erase(it);
                    break;
                }
            }
        }
    });
}

void alSourcef(ALuint name, ALenum param, float value)
{
    WithContext([&](ALCcontext& context) {
        ALSourceRecord* source = context.FindSource(name);
        if (source == nullptr)
        {
            // An unknown source is ignored without setting an error in the calls that change a
            // source, whereas the alGetSource calls report AL_INVALID_NAME.
            return;
        }
        // Most cases only choose the field and its upper limit; the check and the store they share
        // follow the switch. Cases that need other rules return on their own.
        float* field = nullptr;
        float high = std::numeric_limits<float>::infinity();
        switch (param)
        {
            case AL_PITCH:
                if (!(value >= 0.0f))
                {
                    AL_SetError(AL_INVALID_VALUE);
                    return;
                }
                // The pitch has a floor instead of being refused: 0 is stored as 0.001, so a
                // stored pitch is always above zero.
                source->pitch = std::max(value, 0.001f);
                return;
            case AL_GAIN:
                // Sets the target, while alGetSourcef reads currentGain, so a gain just set need
                // not be the one read back.
                field = &source->targetGain;
                break;
            case AL_MIN_GAIN:
                field = &source->minGain;
                high = 1.0f;
                break;
            case AL_MAX_GAIN:
                field = &source->maxGain;
                high = 1.0f;
                break;
            case AL_CONE_INNER_ANGLE:
                field = &source->coneInnerAngle;
                high = 360.0f;
                break;
            case AL_CONE_OUTER_ANGLE:
                field = &source->coneOuterAngle;
                high = 360.0f;
                break;
            case AL_CONE_OUTER_GAIN:
                field = &source->coneOuterGain;
                high = 1.0f;
                break;
            case AL_REFERENCE_DISTANCE:
                field = &source->referenceDistance;
                break;
            case AL_ROLLOFF_FACTOR:
                field = &source->rolloffFactor;
                break;
            case AL_MAX_DISTANCE:
                field = &source->maxDistance;
                break;
            case AL_DOPPLER_FACTOR:
                field = &source->dopplerFactor;
                high = 1.0f;
                break;
            case AL_SEC_OFFSET:
            case AL_SAMPLE_OFFSET:
            {
                // The mixer reads from the sample position on, so a position must lie inside
                // the current buffer: one at or past its end, or one without a buffer, is
                // refused.
                const ALBufferRecord* buffer = source->currentBuffer;
                if (!(value >= 0.0f) || buffer == nullptr)
                {
                    AL_SetError(AL_INVALID_VALUE);
                    return;
                }
                // Both units become frames, in double so that large positions keep their
                // precision. In a buffer of 44100 frames at 44100 Hz, 0.5 seconds is frame 22050,
                // while 1.0 second is frame 44100, one past the last, and is refused.
                const double frames = param == AL_SEC_OFFSET
                                          ? static_cast<double>(buffer->frequency) * value
                                          : static_cast<double>(value);
                if (frames >= static_cast<double>(buffer->frameCount))
                {
                    AL_SetError(AL_INVALID_VALUE);
                    return;
                }
                // The part below a whole frame is dropped, so 10.9 becomes frame 10;
                // sampleFraction is left as it was.
                source->samplePosition = static_cast<uint32_t>(frames);
                return;
            }
            case AL_BYTE_OFFSET:
                if (!(value >= 0.0f))
                {
                    AL_SetError(AL_INVALID_VALUE);
                }
                return;
            default:
                AL_SetError(AL_INVALID_ENUM);
                return;
        }
        // The limits themselves are accepted, so a cone angle of 360 passes. A refused value
        // leaves the field as it was.
        if (!InRange(value, 0.0f, high))
        {
            AL_SetError(AL_INVALID_VALUE);
            return;
        }
        *field = value;
    });
}

void alSource3f(ALuint name, ALenum param, float x, float y, float z)
{
    WithContext([&](ALCcontext& context) {
        ALSourceRecord* source = context.FindSource(name);
        if (source == nullptr)
        {
            return;
        }
        float* target = param == AL_POSITION    ? source->position
                        : param == AL_DIRECTION ? source->direction
                        : param == AL_VELOCITY  ? source->velocity
                                                : nullptr;
        if (target == nullptr)
        {
            AL_SetError(AL_INVALID_ENUM);
            return;
        }
        target[0] = x;
        target[1] = y;
        target[2] = z;
    });
}

void alSourcei(ALuint name, ALenum param, ALint value)
{
    WithContext([&](ALCcontext& context) {
        ALSourceRecord* source = context.FindSource(name);
        if (source == nullptr)
        {
            return;
        }
        switch (param)
        {
            case AL_SOURCE_RELATIVE:
            case AL_LOOPING:
                // Both flags take exactly 0 or 1; another number is an error and is not read as
                // true.
                if (value != 0 && value != 1)
                {
                    AL_SetError(AL_INVALID_VALUE);
                    return;
                }
                (param == AL_LOOPING ? source->looping : source->relative) = value == 1;
                return;
            case AL_BUFFER:
                // A buffer can be exchanged only while the source is not playing or paused,
                // because in those states samplePosition refers to the buffer already attached.
                if (source->state != AL_INITIAL && source->state != AL_STOPPED)
                {
                    AL_SetError(AL_INVALID_VALUE);
                    return;
                }
                // A name that is not found acts like 0 and detaches the buffer without an error.
                // The queue and its links are not changed by this.
                source->currentBuffer = value == 0 ? nullptr : context.FindBuffer(value);
                if (source->currentBuffer != nullptr)
                {
                    source->samplePosition =
                        static_cast<uint32_t>(source->currentBuffer->startFrame);
                }
                else
                {
                    // Detaching also resets the processed count, so alSourceUnqueueBuffers hands
                    // nothing back until buffers count as processed again.
                    source->buffersProcessed = 0;
                    source->samplePosition = 0;
                }
                return;
            case AL_DISTANCE_MODEL:
                source->distanceModel = value;
                return;
            case AL_SOURCE_UNPANNED:
                source->unpanned = value != 0;
                return;
            default:
                AL_SetError(AL_INVALID_ENUM);
                return;
        }
    });
}

namespace
{

// The properties of a source that are numbers, as alGetSourcef reads them; none for another.
std::optional<float> SourceNumber(const ALSourceRecord& source, ALenum param)
{
    // An empty result means the parameter is not a number of a source. Leaving the error to the
    // callers lets alGetSourcei try its own parameters first and then fall back on this.
    switch (param)
    {
        case AL_PITCH:
            return source.pitch;
        case AL_GAIN:
            return source.currentGain;
        case AL_MIN_GAIN:
            return source.minGain;
        case AL_MAX_GAIN:
            return source.maxGain;
        case AL_CONE_INNER_ANGLE:
            return source.coneInnerAngle;
        case AL_CONE_OUTER_ANGLE:
            return source.coneOuterAngle;
        case AL_CONE_OUTER_GAIN:
            return source.coneOuterGain;
        case AL_REFERENCE_DISTANCE:
            return source.referenceDistance;
        case AL_ROLLOFF_FACTOR:
            return source.rolloffFactor;
        case AL_MAX_DISTANCE:
            return source.maxDistance;
        case AL_SEC_OFFSET:
            return SourceSecOffset(source);
        case AL_SAMPLE_OFFSET:
            return SourceSampleOffset(source);
        case AL_BYTE_OFFSET:
            return 0.0f;
        case AL_DOPPLER_FACTOR:
            return source.dopplerFactor;
        default:
            return std::nullopt;
    }
}

// The pitch and the gains are numbers that alGetSourcei does not read.
bool ReadOnlyAsFloat(ALenum param)
{
    // For these parameters alGetSourcei sets AL_INVALID_ENUM and leaves its output alone.
    // Truncated, a gain of 0.5 would read as 0.
    return param == AL_PITCH || param == AL_GAIN || param == AL_MIN_GAIN || param == AL_MAX_GAIN ||
           param == AL_CONE_OUTER_GAIN;
}

}  // namespace

void alGetSourcef(ALuint name, ALenum param, float* out)
{
    WithSourceToRead(name, out, [&](const ALSourceRecord* source) {
        if (const std::optional<float> number = SourceNumber(*source, param))
        {
            *out = *number;
            return;
        }
        AL_SetError(AL_INVALID_ENUM);
    });
}

void alGetSourcei(ALuint name, ALenum param, ALint* out)
{
    WithSourceToRead(name, out, [&](const ALSourceRecord* source) {
        // Flags, states and counts are answered straight from the record; the default case goes on
        // to the numeric properties below the switch.
        switch (param)
        {
            case AL_SOURCE_RELATIVE:
                *out = source->relative ? 1 : 0;
                return;
            case AL_LOOPING:
                *out = source->looping ? 1 : 0;
                return;
            case AL_BUFFER:
                *out = source->currentBuffer != nullptr ? 1 : 0;
                return;
            case AL_SOURCE_STATE:
                *out = source->state;
                return;
            case AL_BUFFERS_QUEUED:
                *out = source->buffersQueued;
                return;
            case AL_BUFFERS_PROCESSED:
                *out = source->buffersProcessed;
                return;
            case AL_SOURCE_TYPE:
                *out = source->sourceType;
                return;
            case AL_DISTANCE_MODEL:
                *out = source->distanceModel;
                return;
            default:
                break;
        }
        // The other numbers read truncated.
        const std::optional<float> number =
            ReadOnlyAsFloat(param) ? std::nullopt : SourceNumber(*source, param);
        // A position of 1.9 seconds reads as 1, and the default maximum distance as 2147483647.
        if (number)
        {
            *out = TruncateToInt(*number);
            return;
        }
        AL_SetError(AL_INVALID_ENUM);
    });
}

void alSourcePlay(ALuint name)
{
    WithContext([&](ALCcontext& context) {
        if (ALSourceRecord* source = context.FindSource(name))
        {
            // The sample position is not reset, so a paused source goes on from where it was. To
            // start elsewhere, the caller sets an offset or attaches the buffer again beforehand.
            source->state = AL_PLAYING;
            source->listenerMask = context.playMask;
            // The stamp is the time of the current audio tick, not of the call, so sources started
            // between two ticks carry the same time.
            source->playTime = AL_GetAudioTickTime();
            source->justStarted = true;
            source->framesThisPass = 0;
        }
    });
}

void alSourcePause(ALuint name)
{
    WithContext([&](ALCcontext& context) {
        if (ALSourceRecord* source = context.FindSource(name))
        {
            // Only the state changes. The position stays, and the offset queries still report it
            // for a paused source.
            source->state = AL_PAUSED;
        }
    });
}

void alSourceStop(ALuint name)
{
    WithContext([&](ALCcontext& context) {
        if (ALSourceRecord* source = context.FindSource(name))
        {
            // Stopping counts the whole queue as processed, so that alSourceUnqueueBuffers can
            // take back every buffer: with 3 queued and 1 processed, the count becomes 3.
            source->buffersProcessed = source->buffersQueued;
            source->state = AL_STOPPED;
        }
    });
}

void alSourceQueueBuffers(ALuint name, int n, const ALuint* names)
{
    WithContext([&](ALCcontext& context) {
        ALSourceRecord* source = context.FindSource(name);
        if (source == nullptr)
        {
            return;
        }
        for (int i = 0; i < n; ++i)
        {
            // Name 0 and unknown names are passed over without an error, and the rest of the list
            // is still queued.
            ALBufferRecord* buffer = names[i] == 0 ? nullptr : context.FindBuffer(names[i]);
            if (buffer == nullptr)
            {
                continue;
            }
            if (buffer->queuedOn != nullptr)
            {
                // A buffer has one pair of queue links: a second queue would corrupt the first.
                AL_SetError(AL_INVALID_VALUE);
                continue;
            }
            // The buffer's own links are set before the old tail or the head is pointed at it, and
            // the tail moves last because the steps before still need the old one.
            buffer->queuePrev = source->queueTail;
            buffer->queueNext = nullptr;
            buffer->queuedOn = source;
            if (source->queueTail != nullptr)
            {
                source->queueTail->queueNext = buffer;
            }
            else
            {
                source->queueHead = buffer;
            }
            source->queueTail = buffer;
            ++source->buffersQueued;
        }
        // A source that has no buffer yet begins with the head of its queue. One that already has
        // a current buffer keeps it, and the new ones wait behind.
        if (source->currentBuffer == nullptr)
        {
            source->currentBuffer = source->queueHead;
        }
    });
}

void alSourceUnqueueBuffers(ALuint name, int n, ALuint* names)
{
    WithContext([&](ALCcontext& context) {
        ALSourceRecord* source = context.FindSource(name);
        if (source == nullptr)
        {
            return;
        }
        // The count is checked before anything is removed, so a request for more than the
        // processed buffers changes neither the queue nor names.
        if (source->buffersProcessed < n)
        {
            AL_SetError(AL_INVALID_VALUE);
            return;
        }
        for (int i = 0; i < n && source->queueHead != nullptr; ++i)
        {
            ALBufferRecord* buffer = source->queueHead;
            names[i] = buffer->name;
            // The buffer may be deleted or queued elsewhere once it is handed back, so the source
            // must not go on pointing at it.
            if (source->currentBuffer == buffer)
            {
                source->currentBuffer = nullptr;
            }
            // RemoveFromQueue may already lower the processed count, so the old value is kept and
            // one is taken from that. From 3 queued and 3 processed the result is 2 and 2, from 3
            // and 1 it is 2 and 0; lowering the count after the call would give 1 in the first
            // case.
            const int32_t processed = source->buffersProcessed;
            RemoveFromQueue(*buffer);
            source->buffersProcessed = processed - 1;
        }
    });
}

void alSourceSetMask(ALuint name, int32_t mask)
{
    WithContext([&](ALCcontext& context) {
        if (ALSourceRecord* source = context.FindSource(name))
        {
            // Replaces the mask at once, but only until the next alSourcePlay, which writes the
            // context's play mask over it.
            source->listenerMask = mask;
        }
    });
}

// ---- Buffers ----------------------------------------------------------------------------------

void alGenBuffers(int n, ALuint* names)
{
    WithContext([&](ALCcontext& context) {
        for (int i = 0; i < n; ++i)
        {
            auto buffer = std::make_unique<ALBufferRecord>();
            // Buffer names are not recycled, unlike source names, so a stale name finds nothing
            // instead of another buffer.
            buffer->name = context.nextBufferName++;
            names[i] = buffer->name;
            // The name is read through the record, which stays at the same address while its
            // ownership moves into the map.
            context.buffers.emplace(buffer->name, std::move(buffer));
        }
    });
}

void alDeleteBuffers(int n, const ALuint* names)
{
    WithContext([&](ALCcontext& context) {
        for (int i = 0; i < n; ++i)
        {
            const auto it = context.buffers.find(names[i]);
            if (it == context.buffers.end())
            {
                continue;
            }
            ALBufferRecord& buffer = *it->second;
            // No source keeps a pointer to a freed record: the mixer thread would read it.
            RemoveFromQueue(buffer);
            // Walks sourceStore and not only the live sources: a deleted source may still have
            // this buffer as its current one and would bring the dangling pointer back when it is
            // recycled.
            for (const auto& source : context.sourceStore)
            {
                if (source->currentBuffer == &buffer)
                {
                    source->currentBuffer = nullptr;
                    source->samplePosition = 0;
                    source->sampleFraction = 0;
                    // A source that was playing or paused has nothing left to play and becomes
                    // stopped. One in the initial state stays there.
                    if (source->state == AL_PLAYING || source->state == AL_PAUSED)
                    {
                        source->state = AL_STOPPED;
                    }
                }
            }
            // The data goes first, since erasing destroys the record that holds the pointer and
            // the ownership flag.
            FreeBufferData(buffer);
            context.buffers.erase(it);
        }
    });
}

void alBufferData(ALuint name, ALenum format, const void* data, int32_t size, int32_t frequency)
{
    WithContext([&](ALCcontext& context) {
        ALBufferRecord* buffer = context.FindBuffer(name);
        // An unknown name gives AL_INVALID_VALUE here, where alGetBufferi gives AL_INVALID_NAME.
        // An empty or negative size is refused as well.
        if (buffer == nullptr || size <= 0)
        {
            AL_SetError(AL_INVALID_VALUE);
            return;
        }
        // Only mono and stereo layouts can be stored, although FormatBytes knows more. Each
        // accepted code has a nonzero sample size and channel count, which the remainder and the
        // division below need.
        switch (format)
        {
            case AL_FORMAT_MONO8:
            case AL_FORMAT_MONO16:
            case AL_FORMAT_STEREO8:
            case AL_FORMAT_STEREO16:
            case AL_FORMAT_MONO_FLOAT32:
            case AL_FORMAT_STEREO_FLOAT32:
            case AL_FORMAT_MONO_DOUBLE:
            case AL_FORMAT_STEREO_DOUBLE:
                break;
            default:
                AL_SetError(AL_INVALID_ENUM);
                return;
        }
        const int32_t frameSize = FormatBytes(format) * FormatChannels(format);
        // Only whole frames are accepted. For 16-bit stereo a frame is 2 * 2 = 4 bytes: 4096 bytes
        // make 1024 frames, while 4098 leave a remainder of 2 and are refused.
        if (size % frameSize != 0)
        {
            AL_SetError(AL_INVALID_VALUE);
            return;
        }
        // Only the pointer is stored, so the samples must stay in place for as long as the buffer
        // refers to them.
        buffer->data = data;
        buffer->size = size;
        buffer->format = format;
        buffer->frequency = frequency;
        buffer->frameCount = size / frameSize;
        buffer->startFrame = 0;
    });
}

void alGetBufferi(ALuint name, ALenum param, ALint* out)
{
    WithContext([&](ALCcontext& context) {
        if (out == nullptr)
        {
            AL_SetError(AL_INVALID_VALUE);
            return;
        }
        const ALBufferRecord* buffer = context.FindBuffer(name);
        if (buffer == nullptr)
        {
            AL_SetError(AL_INVALID_NAME);
            return;
        }
        switch (param)
        {
            case AL_FREQUENCY:
                *out = buffer->frequency;
                return;
            // A buffer that has not been given data has format 0, so both its bits and its
            // channels read as 0.
            case AL_BITS:
                *out = FormatBytes(buffer->format) * 8;
                return;
            case AL_CHANNELS:
                *out = FormatChannels(buffer->format);
                return;
            case AL_SIZE:
                *out = buffer->size;
                return;
            default:
                AL_SetError(AL_INVALID_ENUM);
                return;
        }
    });
}

bool alIsBuffer(ALuint name)
{
    bool found = false;
    // The flag is set under the lock. It stays false when there is no current context, so no name
    // counts as a buffer then.
    WithContext([&](ALCcontext& context) { found = name != 0 && context.FindBuffer(name); });
    return found;
}

void alBufferName(ALuint name, const char* text)
{
    if (name == 0)
    {
        return;
    }
    WithContext([&](ALCcontext& context) {
        if (ALBufferRecord* buffer = context.FindBuffer(name))
        {
            // A std::string must not be assigned from a null pointer, hence the replacement. The
            // text is copied, so the caller's string may go away afterwards.
            buffer->displayName = text != nullptr ? text : "";
        }
    });
}

void alBufferOwnData(ALuint name)
{
    if (name == 0)
    {
        return;
    }
    WithContext([&](ALCcontext& context) {
        if (ALBufferRecord* buffer = context.FindBuffer(name))
        {
            // From now on deleting the buffer or destroying the context frees the samples through
            // MemoryManager::Free. They must therefore come from that allocator, and the caller
            // must no longer free them. Setting the bit twice changes nothing.
            buffer->flags |= 1;
        }
    });
}

}  // namespace runner
