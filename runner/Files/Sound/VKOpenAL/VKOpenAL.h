// VKOpenAL: the runner's own software audio layer, a subset of the OpenAL 1.1 interface with its
// numeric codes. One context holds the listener, the sources and the buffers, all named by
// integers from 1; the mixer (ALu.h) turns the playing sources into blocks for the output device
// (ALCdevice.h). Failures are reported only through the last error, read and cleared by
// alGetError.
//
// Thread safety: every source, buffer and listener call holds the context's "ALC" lock for its
// whole body, as does each mix pass. alGetError, alSetNextPlayMask, alcGetCurrentContext and
// alcMakeContextCurrent take no lock. The last error is shared by all threads.
#pragma once

#include "Platform/Mutex.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace runner
{

using ALint = int32_t;
using ALuint = int32_t;
using ALenum = int32_t;

// ---- Codes ------------------------------------------------------------------------------------
constexpr ALenum AL_NONE = 0;
constexpr ALenum AL_NO_ERROR = 0;
constexpr ALenum AL_INVALID_NAME = 0xA001;
constexpr ALenum AL_INVALID_ENUM = 0xA002;
constexpr ALenum AL_INVALID_VALUE = 0xA003;

constexpr ALenum AL_INITIAL = 0x1011;
constexpr ALenum AL_PLAYING = 0x1012;
constexpr ALenum AL_PAUSED = 0x1013;
constexpr ALenum AL_STOPPED = 0x1014;
constexpr ALenum AL_UNDETERMINED = 0x1030;

constexpr ALenum AL_INVERSE_DISTANCE = 0xD001;
constexpr ALenum AL_INVERSE_DISTANCE_CLAMPED = 0xD002;
constexpr ALenum AL_LINEAR_DISTANCE = 0xD003;
constexpr ALenum AL_LINEAR_DISTANCE_CLAMPED = 0xD004;
constexpr ALenum AL_EXPONENT_DISTANCE = 0xD005;
constexpr ALenum AL_EXPONENT_DISTANCE_CLAMPED = 0xD006;
constexpr ALenum AL_DISTANCE_MODEL = 0xD000;

constexpr ALenum AL_SOURCE_RELATIVE = 0x202;
constexpr ALenum AL_CONE_INNER_ANGLE = 0x1001;
constexpr ALenum AL_CONE_OUTER_ANGLE = 0x1002;
constexpr ALenum AL_PITCH = 0x1003;
constexpr ALenum AL_POSITION = 0x1004;
constexpr ALenum AL_DIRECTION = 0x1005;
constexpr ALenum AL_VELOCITY = 0x1006;
constexpr ALenum AL_LOOPING = 0x1007;
constexpr ALenum AL_BUFFER = 0x1009;
constexpr ALenum AL_GAIN = 0x100A;
constexpr ALenum AL_MIN_GAIN = 0x100D;
constexpr ALenum AL_MAX_GAIN = 0x100E;
constexpr ALenum AL_ORIENTATION = 0x100F;
constexpr ALenum AL_SOURCE_STATE = 0x1010;
constexpr ALenum AL_BUFFERS_QUEUED = 0x1015;
constexpr ALenum AL_BUFFERS_PROCESSED = 0x1016;
constexpr ALenum AL_REFERENCE_DISTANCE = 0x1020;
constexpr ALenum AL_ROLLOFF_FACTOR = 0x1021;
constexpr ALenum AL_CONE_OUTER_GAIN = 0x1022;
constexpr ALenum AL_MAX_DISTANCE = 0x1023;
constexpr ALenum AL_SEC_OFFSET = 0x1024;
constexpr ALenum AL_SAMPLE_OFFSET = 0x1025;
constexpr ALenum AL_BYTE_OFFSET = 0x1026;
constexpr ALenum AL_SOURCE_TYPE = 0x1027;
constexpr ALenum AL_DOPPLER_FACTOR = 0xC000;
// The layer's own source parameter: a source that is not panned (every slot gets its gain).
constexpr ALenum AL_SOURCE_UNPANNED = 0xE000;

constexpr ALenum AL_FREQUENCY = 0x2001;
constexpr ALenum AL_BITS = 0x2002;
constexpr ALenum AL_CHANNELS = 0x2003;
constexpr ALenum AL_SIZE = 0x2004;

constexpr ALenum AL_FORMAT_MONO8 = 0x1100;
constexpr ALenum AL_FORMAT_MONO16 = 0x1101;
constexpr ALenum AL_FORMAT_STEREO8 = 0x1102;
constexpr ALenum AL_FORMAT_STEREO16 = 0x1103;
constexpr ALenum AL_FORMAT_QUAD8 = 0x1204;
constexpr ALenum AL_FORMAT_QUAD16 = 0x1205;
constexpr ALenum AL_FORMAT_QUAD32 = 0x1206;
constexpr ALenum AL_FORMAT_51CHN8 = 0x120A;
constexpr ALenum AL_FORMAT_51CHN16 = 0x120B;
constexpr ALenum AL_FORMAT_51CHN32 = 0x120C;
constexpr ALenum AL_FORMAT_61CHN8 = 0x120D;
constexpr ALenum AL_FORMAT_61CHN16 = 0x120E;
constexpr ALenum AL_FORMAT_61CHN32 = 0x120F;
constexpr ALenum AL_FORMAT_71CHN8 = 0x1210;
constexpr ALenum AL_FORMAT_71CHN16 = 0x1211;
constexpr ALenum AL_FORMAT_71CHN32 = 0x1212;
constexpr ALenum AL_FORMAT_QUAD8_LOKI = 0x10004;
constexpr ALenum AL_FORMAT_QUAD16_LOKI = 0x10005;
constexpr ALenum AL_FORMAT_MONO_FLOAT32 = 0x10010;
constexpr ALenum AL_FORMAT_STEREO_FLOAT32 = 0x10011;
constexpr ALenum AL_FORMAT_MONO_DOUBLE = 0x10012;
constexpr ALenum AL_FORMAT_STEREO_DOUBLE = 0x10013;

// Output slots per frame the mixer keeps gains for (up to 7.1 plus one).
constexpr int kMaxOutputSlots = 9;

// Bytes per sample and channels of a format code; 0 for an unknown code.
int FormatBytes(ALenum format);
int FormatChannels(ALenum format);

struct ALCdevice_struct;
struct ALSourceRecord;

// ---- Records ----------------------------------------------------------------------------------

// The gains of one mix pass, one per output slot, and the doppler pitch factor.
struct SourceMixParams
{
    float gains[kMaxOutputSlots] = {};
    float dopplerPitch = 0.0f;
};

struct ALBufferRecord
{
    ALBufferRecord* queueNext = nullptr;  // links in the one source queue the buffer is in
    ALBufferRecord* queuePrev = nullptr;
    const void* data = nullptr;  // the caller's sample memory (not copied)
    int32_t size = 0;            // bytes
    ALenum format = 0;
    int32_t frequency = 0;
    int32_t startFrame = 0;  // where AL_BUFFER places a source and looping resumes
    int32_t frameCount = 0;
    int32_t flags = 0;  // bit 0: the buffer owns its data
    ALuint name = 0;
    std::string displayName = "test";  // shown by the audio debug view
    // The source whose queue holds the buffer, so that a buffer is never in two queues and a
    // deleted buffer leaves no source pointing at it.
    ALSourceRecord* queuedOn = nullptr;
};

struct ALSourceRecord
{
    ALBufferRecord* queueHead = nullptr;
    ALBufferRecord* queueTail = nullptr;
    int32_t buffersQueued = 0;
    int32_t buffersProcessed = 0;
    int32_t listenerMask = 1;
    ALuint name = 0;
    ALenum state = AL_INITIAL;
    bool justStarted = false;  // set by alSourcePlay, cleared by the mixer's first pass
    bool unpanned = false;
    SourceMixParams stored;  // the previous pass's gains: where the next ramp starts
    int64_t playTime = 0;    // audio tick time of the last alSourcePlay (microseconds)
    int32_t framesThisPass = 0;
    float pitch = 1.0f;
    float currentGain = 1.0f;
    float targetGain = 1.0f;
    float coneOuterGain = 0.0f;
    float minGain = 0.0f;
    float maxGain = 1.0f;
    float coneInnerAngle = 360.0f;
    float coneOuterAngle = 360.0f;
    float referenceDistance = 1.0f;
    float maxDistance = 3.4028235e38f;
    float rolloffFactor = 1.0f;
    float position[3] = {};
    float velocity[3] = {};
    float direction[3] = {};
    bool relative = false;
    bool looping = false;
    ALenum distanceModel = AL_INVERSE_DISTANCE_CLAMPED;
    uint32_t samplePosition = 0;  // frame inside the current buffer
    uint32_t sampleFraction = 0;  // 14-bit fraction of a frame
    float dopplerFactor = 1.0f;
    ALBufferRecord* currentBuffer = nullptr;
    ALenum sourceType = AL_UNDETERMINED;
    float dopplerPitch = 0.0f;  // from the current pass, used in the sample step
    // The buffer the mixer last told the debug console it has no mixing function for.
    const ALBufferRecord* unmixableTold = nullptr;
};

struct ALCcontext
{
    ALenum distanceModel = AL_NONE;
    float listenerPosition[3] = {};
    float listenerVelocity[3] = {};
    float listenerUp[3] = {0.0f, 1.0f, 0.0f};
    float listenerAt[3] = {0.0f, 0.0f, -1.0f};
    float listenerGain = 1.0f;
    float dopplerFactor = 1.0f;
    float dopplerVelocity = 1.0f;
    float speedOfSound = 343.3f;
    int32_t playMask = 1;
    Mutex lock{"ALC"};
    // Live sources in creation order (newest last) and deleted ones (the last is the head of
    // the free list); the records themselves are owned by `sourceStore`.
    std::vector<ALSourceRecord*> sources;
    std::vector<ALSourceRecord*> freeSources;
    std::vector<std::unique_ptr<ALSourceRecord>> sourceStore;
    ALuint nextSourceName = 1;
    // Buffers by name; names only grow, so the map keeps creation order.
    std::map<ALuint, std::unique_ptr<ALBufferRecord>> buffers;
    ALuint nextBufferName = 1;
    ALCdevice_struct* device = nullptr;

    ALSourceRecord* FindSource(ALuint name) const;
    ALBufferRecord* FindBuffer(ALuint name) const;
};

// ---- Context and globals ----------------------------------------------------------------------
std::unique_ptr<ALCcontext> alcCreateContext(ALCdevice_struct* device);
void alcDestroyContext(std::unique_ptr<ALCcontext> context);
bool alcMakeContextCurrent(ALCcontext* context);
ALCcontext* alcGetCurrentContext();
ALenum alGetError();
void alDistanceModel(ALenum model);
void alSetNextPlayMask(int32_t mask);

// The audio tick time (microseconds) that alSourcePlay stamps on a source; the audio tick sets
// it once per frame.
void AL_SetAudioTickTime(int64_t microseconds);
int64_t AL_GetAudioTickTime();

// ---- Listener ---------------------------------------------------------------------------------
void alListener3f(ALenum param, float x, float y, float z);
void alListenerf(ALenum param, float value);
void alListenerfv(ALenum param, const float* values);

// ---- Sources ----------------------------------------------------------------------------------
void alGenSources(int n, ALuint* names);
void alDeleteSources(int n, const ALuint* names);
void alSourcef(ALuint source, ALenum param, float value);
void alSource3f(ALuint source, ALenum param, float x, float y, float z);
void alSourcei(ALuint source, ALenum param, ALint value);
void alGetSourcef(ALuint source, ALenum param, float* out);
void alGetSourcei(ALuint source, ALenum param, ALint* out);
void alSourcePlay(ALuint source);
void alSourcePause(ALuint source);
void alSourceStop(ALuint source);
void alSourceQueueBuffers(ALuint source, int n, const ALuint* names);
void alSourceUnqueueBuffers(ALuint source, int n, ALuint* names);
void alSourceSetMask(ALuint source, int32_t mask);

// ---- Buffers ----------------------------------------------------------------------------------
void alGenBuffers(int n, ALuint* names);
void alDeleteBuffers(int n, const ALuint* names);
void alBufferData(ALuint buffer, ALenum format, const void* data, int32_t size, int32_t frequency);
void alGetBufferi(ALuint buffer, ALenum param, ALint* out);
bool alIsBuffer(ALuint name);
void alBufferName(ALuint buffer, const char* text);
void alBufferOwnData(ALuint buffer);

// Sets the last error (for the device layer, which reports through it too).
void AL_SetError(ALenum error);

// ---- Per-source parameters --------------------------------------------------------------------

// The gains of one source for the next mix pass: distance attenuation, cone, gain limits,
// doppler pitch factor and one panned gain per output slot of the device. Caller holds "ALC".
void ComputeSourceGains(const ALSourceRecord& source, const ALCcontext& context,
                        const ALCdevice_struct& device, float gain, SourceMixParams* out, bool pan);
// The panning-table row of a direction: 0 straight ahead, 128 right, 256 behind, 384 left.
int PanIndexFromDirection(float re, float im);

}  // namespace runner
