/*
 * Turns Ogg Vorbis data into 16-bit PCM for OpenAL buffers, either half by half for a playing
 * source or whole into one buffer. Tremor pulls its input from a stdio file or, for a sound held
 * in memory, through four callbacks that move the channel's readPosition. Both paths get their
 * samples from OggReadPcm. For streaming, Setup comes first, Open then fills and queues both
 * halves, FillBuffer decodes each half and Close ends the stream. The whole-sound functions use a
 * temporary SOggChannel without Setup, so it has a decoder but no AL buffers.
 */
#include "Files/Sound/Audio_OggStream.h"

#include "Files/Support/SaveArea.h"
#include "Host/Fs/Fs.h"
#include "Platform/Console.h"
#include "Platform/MemoryManager.h"

#include <algorithm>
#include <array>
#include <cstdarg>
#include <cstring>

namespace runner
{

namespace
{

// ---- Memory callbacks: the datasource is the channel, the data its current sound's bytes ----

size_t OggBytesRead(void* buffer, size_t size, size_t count, void* datasource)
{
    // Returns items, not bytes, as fread does, and 0 tells the decoder that the data has ended. A
    // channel without a sound therefore reads as an empty stream.
    auto* channel = static_cast<SOggChannel*>(datasource);
    if (channel->sound == nullptr || size == 0)
    {
        return 0;
    }
    const std::vector<std::byte>& data = channel->sound->compressedData;
    const size_t position = static_cast<size_t>(channel->readPosition);
    const size_t left = position < data.size() ? data.size() - position : 0;
    // Clips the request to what is left: with 100 bytes left and 4,096 asked for in items of 1, it
    // copies 100, and the next call gives 0.
    const size_t bytes = std::min(size * count, left);
    // An empty or used-up stream gives nothing: its data may have no storage at all.
    if (bytes == 0)
    {
        return 0;
    }
    std::memcpy(buffer, data.data() + position, bytes);
    channel->readPosition += static_cast<int32_t>(bytes);
    return bytes / size;
}

// Moves readPosition within 0 to the size of the data; the size itself is a valid position, from
// which a read gives nothing. A target outside that range returns -1 but still leaves readPosition
// at the nearer end, so later reads stay within the data.
int OggBytesSeek(void* datasource, ogg_int64_t offset, int whence)
{
    auto* channel = static_cast<SOggChannel*>(datasource);
    const int64_t size =
        channel->sound != nullptr ? static_cast<int64_t>(channel->sound->compressedData.size()) : 0;
    int64_t position = channel->readPosition;
    switch (whence)
    {
        case SEEK_SET:
            position = offset;
            break;
        case SEEK_CUR:
            position += offset;
            break;
        case SEEK_END:
            position = size - offset;
            break;
        default:
            return -1;
    }
    if (position < 0)
    {
        channel->readPosition = 0;
        return -1;
    }
    if (position > size)
    {
        channel->readPosition = static_cast<int32_t>(size);
        return -1;
    }
    channel->readPosition = static_cast<int32_t>(position);
    return 0;
}

// There is nothing to close: the bytes belong to the sound and outlive the decoder's use of them.
int OggBytesClose(void*)
{
    return 0;
}

long OggBytesTell(void* datasource)
{
    return static_cast<SOggChannel*>(datasource)->readPosition;
}

// The seek and tell entries make a memory stream seekable. ov_pcm_total, ov_time_seek and the
// ov_raw_seek that wraps a loop all depend on that.
const ov_callbacks kMemoryCallbacks{&OggBytesRead, &OggBytesSeek, &OggBytesClose, &OggBytesTell};

// The left and right weights of each channel, in the Vorbis order of 3 to 8 channels (front left,
// centre, front right, surrounds, rears, low frequency last).
struct StereoWeights
{
    // Entries past a layout's own channel count stay 0, so sums over the whole array are right for
    // every layout.
    float left[kOggMaxChannels];
    float right[kOggMaxChannels];
};

// One over the square root of two, which is half the power.
constexpr float kMinus3dB = 0.70710678f;
constexpr float kMinus6dB = 0.5f;  // the rear centre, split over both surrounds

// Each side's weights sum to 1.
constexpr StereoWeights Normalised(StereoWeights w)
{
    // Only the left side is summed and both sides are divided by it, so the two rows of a layout
    // must be mirror images with equal sums. For three channels the sum is 1.7071, which turns 1
    // and 0.7071 into about 0.586 and 0.414.
    float sum = 0.0f;
    for (float v : w.left)
    {
        sum += v;
    }
    for (int i = 0; i < kOggMaxChannels; ++i)
    {
        w.left[i] /= sum;
        w.right[i] /= sum;
    }
    return w;
}

// Indexed by the channel count. Entries 0 to 2 stay empty because OggReadPcm passes mono and
// stereo through before it looks here; normalising them would divide by zero.
constexpr StereoWeights kDownmix[kOggMaxChannels + 1] = {
    {},
    {},
    {},
    // L C R
    Normalised({{1, kMinus3dB, 0}, {0, kMinus3dB, 1}}),
    // FL FR RL RR
    Normalised({{1, 0, kMinus3dB, 0}, {0, 1, 0, kMinus3dB}}),
    // FL C FR RL RR
    Normalised({{1, kMinus3dB, 0, kMinus3dB, 0}, {0, kMinus3dB, 1, 0, kMinus3dB}}),
    // FL C FR RL RR LFE
    Normalised({{1, kMinus3dB, 0, kMinus3dB, 0, 0}, {0, kMinus3dB, 1, 0, kMinus3dB, 0}}),
    // FL C FR SL SR RC LFE
    Normalised({{1, kMinus3dB, 0, kMinus3dB, 0, kMinus6dB, 0},
                {0, kMinus3dB, 1, 0, kMinus3dB, kMinus6dB, 0}}),
    // FL C FR SL SR RL RR LFE
    Normalised({{1, kMinus3dB, 0, kMinus3dB, 0, kMinus3dB, 0, 0},
                {0, kMinus3dB, 1, 0, kMinus3dB, 0, kMinus3dB, 0}}),
};

// Rounds to the nearest value, halves away from zero, because the cast only cuts off the fraction:
// 2.5 becomes 3 and -2.5 becomes -3. The clamp has to come before the cast, since converting a
// float outside the range of int16_t is undefined.
int16_t ToSample(float v)
{
    const float rounded = v < 0.0f ? v - 0.5f : v + 0.5f;
    return static_cast<int16_t>(std::clamp(rounded, -32768.0f, 32767.0f));
}

}  // namespace

// ---- Sources ----------------------------------------------------------------------------------

void OggUnqueueAll(ALuint source)
{
    // The count is taken once, then one buffer is removed per pass. OpenAL gives back only buffers
    // the source has finished with, so the source should be stopped first, as Close does; stopping
    // marks the whole queue as processed.
    ALint queued = 0;
    alGetSourcei(source, AL_BUFFERS_QUEUED, &queued);
    for (ALint i = 0; i < queued; ++i)
    {
        ALuint name = 0;
        alSourceUnqueueBuffers(source, 1, &name);
    }
}

ALint OggSourceState(ALuint source)
{
    ALint state = 0;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state;
}

// The order matters: the buffers must be queued before the play call, and the listener mask is set
// just before it because it applies to the next play. With secondBytes at 0 only buffers[0] is
// queued, as buffers[1] received no samples.
void SOggChannel::QueueAndPlay(int secondBytes)
{
    alSourceQueueBuffers(source, secondBytes > 0 ? 2 : 1, buffers);
    alSetNextPlayMask(listenerMask);
    alSourcePlay(source);
}

long OggReadPcm(OggVorbis_File* decoder, int channels, char* out, int bytes, int* bitstream)
{
    if (channels <= 2)
    {
        return ov_read(decoder, out, bytes, bitstream);
    }
    if (channels > kOggMaxChannels)
    {
        return OV_EIMPL;
    }
    // Tremor gives nothing for a request shorter than one frame, which would read as the end.
    std::array<int16_t, 4096> wide;
    // Limits the request by the room in out, at 4 bytes per stereo frame, and by the room in wide.
    // With six channels wide holds 682 frames, so one call gives at most 2,728 bytes, and callers
    // must loop to fill a larger block.
    const int frames = std::min(bytes / 4, static_cast<int>(wide.size()) / channels);
    if (frames <= 0)
    {
        return OV_EINVAL;
    }
    const long got =
        ov_read(decoder, reinterpret_cast<char*>(wide.data()), frames * channels * 2, bitstream);
    if (got <= 0)
    {
        return got;
    }
    const StereoWeights& w = kDownmix[channels];
    // Converts bytes of the source layout to frames: 8,184 bytes of six channels are 682 frames,
    // which leave as 2,728 bytes of stereo.
    const long decoded = got / (channels * 2);
    int16_t pair[2];
    for (long f = 0; f < decoded; ++f)
    {
        const int16_t* frame = wide.data() + f * channels;
        float left = 0.0f;
        float right = 0.0f;
        for (int k = 0; k < channels; ++k)
        {
            left += w.left[k] * frame[k];
            right += w.right[k] * frame[k];
        }
        pair[0] = ToSample(left);
        pair[1] = ToSample(right);
        // Copied by bytes because out is a char pointer with no promise of int16_t alignment.
        std::memcpy(out + f * 4, pair, sizeof pair);
    }
    return decoded * 4;
}

// ---- Errors -----------------------------------------------------------------------------------

void OggErrorSink::ReportError(const char* format, ...)
{
    // Formats on the stack before taking the lock, so the lock is held only for the append. The
    // function locks by itself, so callers such as Open report before they take the lock for
    // active.
    char text[256];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    MutexGuard guard(lock_);
    pending_ = true;
    // Appends only what fits under the limit: with 2,000 characters pending, at most 47 more are
    // taken, and at 2,047 further texts are dropped until the next flush.
    text_.append(text, std::min(std::strlen(text), 2047 - std::min<size_t>(text_.size(), 2047)));
}

void OggErrorSink::FlushErrors(int32_t index)
{
    // The text is swapped out under the lock and logged after its release, so slow console output
    // does not hold up a thread that needs the same lock.
    std::string text;
    {
        MutexGuard guard(lock_);
        if (!pending_)
        {
            return;
        }
        text.swap(text_);
        pending_ = false;
    }
    GetDebugConsole().Output("ThreadIndex:(%d): ", index);
    GetDebugConsole().Output("%s", text.c_str());
}

// ---- Channels ---------------------------------------------------------------------------------

SOggChannel::~SOggChannel()
{
    // Frees the decoder and the two buffers but neither stops the source nor empties its queue. A
    // channel that is still open needs Close first, because OpenAL refuses to delete a buffer that
    // is attached to a source.
    ClearDecoder();
    if (buffersCreated)
    {
        alDeleteBuffers(2, buffers);
    }
}

// Meant to run once per channel, before Open: it overwrites the buffer names without deleting
// earlier ones. A slot outside the pool, such as -1, leaves source at 0.
void SOggChannel::Setup(int32_t slot)
{
    const std::vector<ALuint>& pool = Audio_SourcePool();
    sourceSlot = slot;
    source = slot >= 0 && static_cast<size_t>(slot) < pool.size() ? pool[slot] : 0;
    Audio_CheckALError("SOggChannel before alGenBuffers");
    alGenBuffers(2, buffers);
    Audio_CheckALError("SOggChannel alGenBuffers");
    buffersCreated = true;
    pcm.assign(kOggBlockBytes, 0);
}

// The flag makes repeated calls harmless, so OpenStream, Close and the destructor can each call
// this without knowing the state.
void SOggChannel::ClearDecoder()
{
    if (decoderOpen)
    {
        ov_clear(&decoder);
        decoderOpen = false;
    }
}

// Drops any earlier stream first, so a failure leaves the decoder closed. For memory streams the
// decoder keeps this channel's address as its datasource, so the channel must stay where it is
// while open; its deleted copy operations help to keep that.
bool SOggChannel::OpenStream(OggErrorSink* errors)
{
    ClearDecoder();
    if (sound == nullptr)
    {
        return false;
    }
    if (sound->streamed)
    {
        return OpenOggFile(sound->resolvedPath, *this, errors);
    }
    // The decoder starts reading at the current position, so a position left by an earlier stream
    // would make it miss the headers.
    readPosition = 0;
    const int result = ov_open_callbacks(this, &decoder, nullptr, 0, kMemoryCallbacks);
    if (result < 0)
    {
        if (errors != nullptr)
        {
            errors->ReportError("ov_open_callbacks error %d\n", result);
        }
        return false;
    }
    decoderOpen = true;
    return true;
}

bool OpenOggFile(const std::string& path, SOggChannel& channel, OggErrorSink* errors)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
    {
        if (errors != nullptr)
        {
            errors->ReportError("Could not open Ogg file %s\n", path.c_str());
        }
        return false;
    }
    const int result = ov_open(file, &channel.decoder, nullptr, 0);
    if (result < 0)
    {
        if (errors != nullptr)
        {
            errors->ReportError("ov_open error %d\n", result);
        }
        // When ov_open fails, the file still belongs to the caller and must be closed here. After
        // a success closing it here as well would close it twice.
        std::fclose(file);
        return false;
    }
    channel.decoderOpen = true;  // the decoder closes the file when cleared
    return true;
}

// Runs on the decoding thread, without the lock held: it takes the lock only to clear active when
// nothing can play. AL errors are reported but do not stop the start.
void SOggChannel::Open(OggErrorSink& errors, Mutex& lock, bool loop, int32_t seekMs)
{
    if (!OpenStream(&errors))
    {
        // A stream that cannot open plays nothing: its voice goes back at the next update.
        MutexGuard guard(lock);
        active = false;
        return;
    }
    // Set before the first fill because Close returns at once while openState is 0; the failure
    // path below needs it to release the decoder.
    openState = loop ? 2 : 1;
    const vorbis_info* info = ov_info(&decoder, -1);
    channels = info != nullptr ? info->channels : 1;
    rate = info != nullptr ? static_cast<int32_t>(info->rate) : 0;
    buffersConsumed = 0;
    // Clears any older error, so the check below sees only what the detach caused.
    alGetError();
    alSourcei(source, AL_BUFFER, 0);
    if (const ALenum error = alGetError(); error != AL_NO_ERROR)
    {
        errors.ReportError("AL Error %x detaching buffer", static_cast<unsigned>(error));
    }
    // Looping is done by FillBuffer, which wraps the stream itself. Looping on the source would
    // repeat the queued halves instead.
    alSourcei(source, AL_LOOPING, 0);
    if (const ALenum error = alGetError(); error != AL_NO_ERROR)
    {
        errors.ReportError("AL Error %x set looping to false", static_cast<unsigned>(error));
    }
    // Tremor takes this position in milliseconds. The seek comes before the fills so that the
    // first queued samples are already the right ones.
    if (seekMs > 0)
    {
        ov_time_seek(&decoder, seekMs);
    }
    currentHalf = 0;
    // No samples in the first half means there is nothing to play, so the channel closes and gives
    // up its voice. An empty second half is normal for a short sound and only shortens the queue.
    if (FillBuffer(errors, buffers[0], loop) == 0)
    {
        Close();
        MutexGuard guard(lock);
        active = false;
        return;
    }
    QueueAndPlay(FillBuffer(errors, buffers[1], loop));
}

int SOggChannel::FillBuffer(OggErrorSink& errors, ALuint buffer, bool loop)
{
    // Successive fills alternate between the halves, so a fill does not overwrite the samples that
    // the one before it handed over.
    char* half = Half(currentHalf);
    currentHalf ^= 1;
    int filled = 0;
    // True from a wrap to the next samples: a stream that gives none after a wrap has none to
    // loop, and the fill ends instead of wrapping for ever.
    bool wrapped = false;
    // One read may return far less than asked, so this repeats until the half is full or the
    // stream ends. A looping stereo sound of 10,000 bytes gives 10,000 bytes, wraps and adds
    // 6,384; the next half goes on from byte 6,384 of the sound.
    while (filled < kOggHalfBytes && decoderOpen)
    {
        int bitstream = 0;
        const long got =
            OggReadPcm(&decoder, channels, half + filled, kOggHalfBytes - filled, &bitstream);
        if (got < 0)
        {
            // An error gives up the whole half, including samples already decoded into it, and the
            // caller sees the same 0 as at the end.
            errors.ReportError("ov_read error: %d\n", static_cast<int>(got));
            return 0;
        }
        if (got == 0)
        {
            if (!loop || wrapped)
            {
                break;
            }
            // The loop wraps inside this fill, so it has no gap.
            const int result = ov_raw_seek(&decoder, 0);
            if (result != 0)
            {
                errors.ReportError("ov_raw_seek error %d\n", result);
                break;
            }
            wrapped = true;
            continue;
        }
        wrapped = false;
        filled += static_cast<int>(got);
    }
    if (filled == 0)
    {
        return 0;
    }
    // Passes the bytes really filled, so the last half of a sound that does not loop may be
    // shorter than kOggHalfBytes.
    alBufferData(buffer, OggPlayedChannels(channels) == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16,
                 half, filled, rate);
    return filled;
}

// Does nothing on a closed channel. The source is stopped before the unqueue, since buffers still
// in play could not be removed. It leaves active alone; the caller clears that under the lock.
void SOggChannel::Close()
{
    if (openState == 0)
    {
        return;
    }
    alSourceStop(source);
    OggUnqueueAll(source);
    ClearDecoder();
    openState = 0;
    buffersConsumed = 0;
}

// ---- Whole-sound operations -------------------------------------------------------------------

void ReadSoundInfo(CSound* sound)
{
    // Fills resolvedPath only when it is empty and the file exists: folder "/game" and name
    // "music\a.ogg" give "/game/music/a.ogg". Otherwise it stays empty and ReadOggInfo logs the
    // missing file.
    if (sound->streamed && sound->resolvedPath.empty())
    {
        std::string name = sound->fileName;
        std::replace(name.begin(), name.end(), '\\', '/');
        std::string path = GetGameDirectory();
        if (!path.empty() && path.back() != '/')
        {
            path += '/';
        }
        path += name;
        if (host::isPlainFile(path))
        {
            sound->resolvedPath = path;
        }
    }
    ReadOggInfo(sound);
}

void ReadOggInfo(CSound* sound)
{
    // Without Setup this channel has no AL buffers, and its destructor closes the decoder on every
    // return. On a failure the sound keeps the values it had.
    SOggChannel channel;
    channel.sound = sound;
    if (sound->streamed)
    {
        if (sound->resolvedPath.empty() || !host::isPlainFile(sound->resolvedPath))
        {
            GetDebugConsole().Output("can't find file for %s at %s\n", sound->name.c_str(),
                                     sound->resolvedPath.c_str());
            return;
        }
    }
    if (!channel.OpenStream(nullptr))
    {
        return;
    }
    const vorbis_info* info = ov_info(&channel.decoder, -1);
    const ogg_int64_t total = ov_pcm_total(&channel.decoder, -1);
    sound->rate = info != nullptr ? static_cast<int32_t>(info->rate) : 0;
    sound->channels = info != nullptr ? info->channels : 0;
    // The total is negative when the decoder cannot tell the length, which is stored as 0 samples.
    // Otherwise 441,000 samples at 44,100 Hz give a length of 10 seconds.
    sound->totalSamples = total > 0 ? total : 0;
    sound->length = total == OV_EINVAL || sound->rate <= 0
                        ? 0.0f
                        : static_cast<float>(static_cast<double>(total) / sound->rate);
}

namespace decompress_ogg_detail
{

// The most 16-bit sample bytes a sound's claim is taken for, per byte of its Ogg data, before
// anything is decoded. A stream's length comes from the granule position of its last page
// alone, so a claim beyond this is counted by decoding first and then held.
constexpr int64_t kTrustedBytesPerOggByte = 64;

// Also serves as a rewind: a second call clears the decoder and starts again at byte 0.
bool openOnMemory(SOggChannel& channel, CSound* sound)
{
    channel.ClearDecoder();
    channel.readPosition = 0;
    const int opened = ov_open_callbacks(&channel, &channel.decoder, nullptr, 0, kMemoryCallbacks);
    if (opened < 0)
    {
        GetDebugConsole().Output("Error %d opening ogg stream for %s\n", opened,
                                 sound->name.c_str());
        return false;
    }
    channel.decoderOpen = true;
    return true;
}

// Reads 16-bit samples into out until it is full or the stream gives no more; with no out, up to
// limit bytes are counted into a small block. The bytes read.
int64_t readSamples(SOggChannel& channel, int channels, char* out, int64_t limit)
{
    std::array<char, 65536> scratch{};
    int64_t read = 0;
    while (read < limit)
    {
        int bitstream = 0;
        char* to = out != nullptr ? out + read : scratch.data();
        // Never asks for more than scratch holds, which also keeps the request within an int when
        // limit is large.
        const int ask = static_cast<int>(std::min<int64_t>(limit - read, 65536));
        const long got = OggReadPcm(&channel.decoder, channels, to, ask, &bitstream);
        if (got < 0)
        {
            GetDebugConsole().Output("ov_read error: %d\n", static_cast<int>(got));
            // Samples read before the error still count, so a damaged sound keeps the part that
            // decoded.
            break;
        }
        if (got == 0)
        {
            break;
        }
        read += got;
    }
    return read;
}

}  // namespace decompress_ogg_detail

ALuint DecompressOgg(CSound* sound)
{
    using namespace decompress_ogg_detail;
    if (sound->compressedData.empty())
    {
        return 0;
    }
    GetDebugConsole().Output("Decoding ogg %s ...\n", sound->name.c_str());
    SOggChannel channel;
    channel.sound = sound;
    if (!openOnMemory(channel, sound))
    {
        return 0;
    }
    const vorbis_info* info = ov_info(&channel.decoder, -1);
    const int channels = info != nullptr ? info->channels : 1;
    const int32_t rate = info != nullptr ? static_cast<int32_t>(info->rate) : 0;
    const ogg_int64_t total = std::max<ogg_int64_t>(ov_pcm_total(&channel.decoder, -1), 0);
    if (channels > kOggMaxChannels)
    {
        GetDebugConsole().Output("Ogg sound %s has %d channels: at most %d play\n",
                                 sound->name.c_str(), channels, kOggMaxChannels);
        return 0;
    }
    // The size as played, not as stored: 44,100 frames take 176,400 bytes for stereo and for six
    // channels alike, as both leave as stereo. The upper limit keeps the later conversion to
    // int32_t in range.
    const int64_t size = total * OggPlayedChannels(channels) * 2;
    if (size <= 0 || size > 0x7FFFFFFF)
    {
        GetDebugConsole().Output("ERROR: failed to allocate buffer of %d bytes for sound %s\n",
                                 static_cast<int>(size), sound->name.c_str());
        return 0;
    }
    // The buffer holds what decodes: a claim larger than the data can honestly give is counted
    // first, so a small stream that claims gigabytes costs what it really holds.
    int64_t hold = size;
    // For 100,000 bytes of Ogg data, claims up to 6,400,000 bytes are allocated directly; a claim
    // of 8,000,000 is counted first.
    const int64_t trusted =
        kTrustedBytesPerOggByte * static_cast<int64_t>(sound->compressedData.size());
    if (size > trusted)
    {
        hold = readSamples(channel, channels, nullptr, size);
        // Counting has used up the stream, so it is opened again before the real decode.
        if (hold == 0 || !openOnMemory(channel, sound))
        {
            return 0;
        }
    }
    auto* bytes = static_cast<char*>(
        MemoryManager::Allocate(static_cast<uint64_t>(hold), __FILE__, __LINE__, true));
    if (bytes == nullptr)
    {
        GetDebugConsole().Output("ERROR: failed to allocate buffer of %d bytes for sound %s\n",
                                 static_cast<int>(hold), sound->name.c_str());
        return 0;
    }
    const int64_t read = readSamples(channel, channels, bytes, hold);
    if (read == 0)
    {
        MemoryManager::Free(bytes);
        return 0;
    }
    // A mismatch is only logged: the buffer below is given the bytes really read.
    if (read != size)
    {
        GetDebugConsole().Output("Ogg unexpected decompressed size: %d (expected: %d)\n",
                                 static_cast<int>(read), static_cast<int>(size));
    }
    // The sample memory is not freed on this path, since the caller makes the returned buffer its
    // owner.
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    alBufferData(buffer, OggPlayedChannels(channels) == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16,
                 bytes, static_cast<int32_t>(read), rate);
    Audio_CheckALError("DecompressOgg: alBufferData");
    return buffer;
}

}  // namespace runner
