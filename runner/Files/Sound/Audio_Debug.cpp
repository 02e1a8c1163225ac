// The audio debug views, drawn by the debug overlay with the text and rectangle operations it
// passes in: the context's sources with their buffers and queues, and one Ogg sync group with its
// stems.
#include "Files/Sound/Audio_Main.h"
#include "Files/Sound/Audio_Ogg.h"
#include "Files/Sound/Audio_OggSync.h"
#include "Files/Sound/VKOpenAL/VKOpenAL.h"
#include "Platform/Mutex.h"

namespace runner
{

namespace
{

// Colours are packed with alpha in the top byte, then blue, green and red in the lowest, which is
// why kBlue is 0xFFFF0000 and kRed is 0xFF0000FF.
constexpr uint32_t kSourceOutline = 0x0FF00000;
constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kBlack = 0xFF000000;
constexpr uint32_t kBlue = 0xFFFF0000;
constexpr uint32_t kRed = 0xFF0000FF;
constexpr float kQueueBoxWidth = 100.0f;
constexpr float kQueueBoxStep = 105.0f;

// Paused gives yellow and stopped gives red. Audio_DrawDebug leaves out sources in AL_INITIAL, so
// a white row there is a playing one.
uint32_t SourceColour(ALenum state)
{
    switch (state)
    {
        case AL_PAUSED:
            return 0xFF00FFFF;
        case AL_STOPPED:
            return 0xFF0000FF;
        default:
            return kWhite;
    }
}

// The voice of a source is the one at (name - 1) of the voice table, when it is active.
bool SourceBound(ALuint name)
{
    const auto& voices = Audio_Voices();
    // Source names start at 1. Name 0 would wrap the index to the largest size_t, so the return
    // tests the name before the table is read.
    const size_t index = static_cast<size_t>(name) - 1;
    return name > 0 && index < voices.size() && voices[index] != nullptr &&
           voices[index]->active.load();
}

// Draws one text row, moving x along column by column, then a box for each queued buffer. It walks
// the source's buffer list, so the caller must hold the context's lock.
void DrawSourceRow(const AudioDebugPen& pen, const ALSourceRecord& source, float y, float h,
                   float w3, float w5, float w8)
{
    const uint32_t colour = SourceColour(source.state);
    // A source without an active voice shows -1 and "none" for its current buffer, though its
    // queue is still drawn below.
    const ALBufferRecord* current = SourceBound(source.name) ? source.currentBuffer : nullptr;
    float x = 10.0f;
    pen.printOutlined(x, y, kSourceOutline, colour, "%d", static_cast<int>(source.name));
    x += w3 + 10.0f;
    pen.printOutlined(x, y, kSourceOutline, colour, "%d",
                      current != nullptr ? static_cast<int>(current->name) : -1);
    x += w3;
    pen.printOutlined(x, y, kSourceOutline, colour, "%d", source.buffersProcessed);
    x += w3;
    pen.printOutlined(x, y, kSourceOutline, colour, "%d", source.buffersQueued);
    x += w3;
    // The gain is shown as a whole number scaled by 65536, so 0.5 prints as 32768.
    pen.printOutlined(x, y, kSourceOutline, colour, "%d",
                      static_cast<int>(source.currentGain * 65536.0f));
    x += w5;
    pen.printOutlined(x, y, kSourceOutline, colour, "%-10s",
                      current != nullptr ? current->displayName.c_str() : "none");
    x += 2.0f * w8;
    pen.printOutlined(x, y, kSourceOutline, colour, "%08x", source.samplePosition);
    x += w8;
    for (const ALBufferRecord* b = source.queueHead; b != nullptr; b = b->queueNext)
    {
        pen.fillRect(x, y, kQueueBoxWidth, h, colour);
        pen.printOutlined(x + 40.0f, y, 0, kBlue, "%d", static_cast<int>(b->name));
        // The play cursor goes only on the box of the current buffer, and a buffer with no frames
        // is passed over to avoid dividing by zero. At sample 11025 of 44100 the line sits 25
        // units into the 100-unit box.
        if (b == source.currentBuffer && b->frameCount > 0)
        {
            const float at = static_cast<float>(source.samplePosition) * kQueueBoxWidth /
                             static_cast<float>(b->frameCount);
            pen.fillRect(x + at, y, 1.0f, h, kBlue);
        }
        x += kQueueBoxStep;
    }
}

}  // namespace

void Audio_DrawDebug(const AudioDebugPen& pen)
{
    ALCcontext* context = alcGetCurrentContext();
    if (context == nullptr)
    {
        return;
    }
    // Column widths come from runs of the letter M, so the columns follow the size of the pen's
    // font.
    const auto w3 = static_cast<float>(pen.textWidth("MMM", -1));
    const auto w5 = static_cast<float>(pen.textWidth("MMMMM", -1));
    const auto w8 = static_cast<float>(pen.textWidth("MMMMMMMM", -1));
    const auto h = static_cast<float>(pen.lineHeight());

    // Held until the last row is drawn, because the source list and the buffer queues are read
    // throughout. The pen's calls therefore run under this lock.
    MutexGuard guard(context->lock);
    pen.printOutlined(10.0f, 100.0f, kSourceOutline, kWhite, "Audio Debug!");
    pen.printOutlined(10.0f, 100.0f + h, kSourceOutline, kWhite, "Active Sources");
    float y = 100.0f + 2.0f * h;
    for (const ALSourceRecord* source : context->sources)
    {
        if (source == nullptr || source->state == AL_INITIAL)
        {
            continue;
        }
        DrawSourceRow(pen, *source, y, h, w3, w5, w8);
        y += h;
    }
}

void Audio_DrawSyncDebug(const AudioDebugPen& pen)
{
    OggAudio().DrawSyncDebug(pen);
}

// A selected group of -1 turns the view off. If the selected number has no group, only the count
// of groups in use is printed.
void COggAudio::DrawSyncDebug(const AudioDebugPen& pen)
{
    if (debugSyncGroup_ == -1)
    {
        return;
    }
    const auto h = static_cast<float>(pen.lineHeight());
    OggStreamSet* set = SyncGroup(debugSyncGroup_);
    if (set == nullptr)
    {
        pen.printOutlined(10.0f, 100.0f, kBlack, kWhite, "Audio Sync Count %d",
                          static_cast<int>(syncGroupsUsed_));
        return;
    }
    pen.printOutlined(
        10.0f, 100.0f, kBlack, kWhite, "Audio Sync Count %d Debug %d, %d channels, %d fails",
        static_cast<int>(syncGroupsUsed_), debugSyncGroup_, set->Added(), set->Underruns());

    // Preset so that the drawing below has defined values even if a query writes nothing.
    ALint queued = 0;
    ALint offset = 0;
    ALint state = AL_INITIAL;
    alGetSourcei(set->Source(), AL_BUFFERS_QUEUED, &queued);
    alGetSourcei(set->Source(), AL_SAMPLE_OFFSET, &offset);
    alGetSourcei(set->Source(), AL_SOURCE_STATE, &state);
    const SOggChannel* first = set->Channel(0);
    // The stems share one source, so the first stem's channel count stands for the whole stream,
    // with mono assumed when there is no first sound.
    const int channelsOfFirst =
        first != nullptr && first->sound != nullptr ? first->sound->channels : 1;
    float y = 100.0f + 2.0f * h;
    for (int i = 0; i < queued; ++i)
    {
        const float x = 10.0f + static_cast<float>(i) * kQueueBoxStep;
        pen.fillRect(x, y, kQueueBoxWidth, h, kWhite);
        if (i == 0)
        {
            // Only the first box gets a cursor. With stereo and an offset of 2048 this gives 200 *
            // 2048 * 2 / 16384 = 50, half way along the box.
            const float at = 200.0f * static_cast<float>(offset) *
                             static_cast<float>(channelsOfFirst) / 16384.0f;
            pen.fillRect(x + at, y, 1.0f, h, kRed);
        }
    }
    pen.printOutlined(10.0f, y, kBlack, kWhite, "%d buffers queued", queued);

    y += 2.0f * h;
    const bool sourceStarted = state == AL_PLAYING || state == AL_PAUSED || state == AL_STOPPED;
    for (int i = 0; i < set->Added(); ++i)
    {
        SOggChannel* channel = set->Channel(i);
        // The first missing channel ends the list, and later ones are not drawn.
        if (channel == nullptr)
        {
            break;
        }
        CSound* sound = channel->sound;
        int channels = 1;
        int rate = 44100;
        if (sound != nullptr)
        {
            // A rate of 0 means the sound's details have not been filled in yet, so drawing this
            // view can trigger that read.
            if (sound->rate == 0)
            {
                ReadSoundInfo(sound);
            }
            channels = sound->channels;
            rate = sound->rate;
        }
        long long samples = 0;
        // The decoder is asked for its length only when it is open and the source has left
        // AL_INITIAL; otherwise 0 is shown.
        if (sourceStarted && channel->decoderOpen)
        {
            samples = static_cast<long long>(ov_pcm_total(&channel->decoder, -1));
        }
        const long long total = channel->totalFrames;
        // The group's position runs on past the end of a stem, so it is wrapped to the stem's
        // length: 100000 in a stem of 44100 frames shows 11800. An unknown length of 0 must not
        // reach the modulo.
        const long long position = total > 0 ? set->SyncPosition() % total : 0;
        // Green marks an audible stem and red a silent or missing one, but this choice survives
        // only while the source plays. The other states replace it with yellow, blue or magenta
        // for every stem.
        uint32_t colour = sound != nullptr && sound->gain > 0.01f ? 0xFF00FF00 : kRed;
        if (state == AL_INITIAL)
        {
            colour = 0xFF00FFFF;
        }
        else if (state == AL_PAUSED)
        {
            colour = kBlue;
        }
        else if (state == AL_STOPPED)
        {
            colour = 0xFFFF00FF;
        }
        pen.printOutlined(10.0f, y, kBlack, colour,
                          "Channel %d : %s : %lld bytes %d channels %d hz synclen %lld (%lld)", i,
                          sound != nullptr ? sound->name.c_str() : "NULL", samples, channels, rate,
                          total, position);
        y += h;
    }
}

}  // namespace runner
