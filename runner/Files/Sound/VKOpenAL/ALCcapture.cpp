// The capture side of the device layer: the capture device list, the capture device over the
// host's capture stream, its thread and the packet converter.
#include "Files/Sound/VKOpenAL/ALCdevice.h"

#include "Platform/Console.h"

#include <algorithm>
#include <cstring>

namespace runner
{

namespace
{

// Counts each name's NUL and the closing empty name, so it limits which devices can be listed and
// therefore opened by name.
constexpr size_t kDeviceListBytes = 1024;
// The resampler keeps its position in fixed point: 1 << 14 = 16384 stands for one source frame.
constexpr uint32_t kStepBits = 14;

// The names of the last enumeration, each NUL-terminated, ending with an empty name.
char g_captureDeviceList[kDeviceListBytes] = {};

// Rebuilds the shared list in place and returns a pointer to it, so text from an earlier call
// changes under whoever still holds that pointer. FindCaptureDevice searches the same buffer.
const char* EnumerateCaptureDevices()
{
    // Clearing the whole buffer supplies the closing empty name: whatever the loop leaves
    // unwritten is already zero.
    std::memset(g_captureDeviceList, 0, sizeof g_captureDeviceList);
    size_t used = 0;
    int index = 0;
    for (const std::string& name : host::captureDeviceNames())
    {
        // Room for the name, its NUL and the closing empty name.
        if (used + name.size() + 1 >= kDeviceListBytes)
        {
            GetDebugConsole().Output("out of space for device string %d\n", index);
            break;
        }
        // Copies the NUL along with the name. With "Mic" and "Line", used goes 0, 4, 9, and the
        // zero at byte 9 ends the list.
        std::memcpy(g_captureDeviceList + used, name.c_str(), name.size() + 1);
        used += name.size() + 1;
        ++index;
    }
    return g_captureDeviceList;
}

// The position of a name in the last enumerated list, or -1.
int FindCaptureDevice(const char* name)
{
    int index = 0;
    // Steps from name to name over each NUL and stops at the empty one. Before the first
    // enumeration the list is empty, so no name is found.
    for (const char* entry = g_captureDeviceList; *entry != '\0'; entry += std::strlen(entry) + 1)
    {
        if (name != nullptr && std::strcmp(entry, name) == 0)
        {
            return index;
        }
        ++index;
    }
    return -1;
}

// Reads the float through memcpy because the packet is raw bytes with no promised alignment. The
// index counts floats, not frames, and the caller must have checked the packet's size.
float FloatAt(std::span<const std::byte> packet, size_t index)
{
    float value = 0.0f;
    std::memcpy(&value, packet.data() + index * sizeof value, sizeof value);
    return value;
}

}  // namespace

// Turns one packet into mono 16-bit samples and returns how many count. Mono 16-bit input is
// copied as it is; 32-bit input with one or two channels is read as floats and brought to 16000 Hz
// by picking source frames. Any other format, or a packet shorter than its frame count claims,
// gives 0.
size_t ConvertCapturePacket(std::span<const std::byte> packet, int frames, int channels,
                            int bitsPerSample, int rate, std::span<int16_t> out)
{
    if (frames <= 0)
    {
        return 0;
    }
    const size_t frameCount = static_cast<size_t>(frames);
    // This path does not look at rate: the samples keep the rate they came in.
    if (channels == 1 && bitsPerSample == 16)
    {
        if (frameCount > out.size() || frameCount * 2 > packet.size())
        {
            return 0;
        }
        std::memcpy(out.data(), packet.data(), frameCount * 2);
        return frameCount;
    }
    if ((channels != 1 && channels != 2) || bitsPerSample != 32 || rate <= 0)
    {
        GetDebugConsole().Output("Unhandled input format : %d channels, %d bits per sample\n",
                                 channels, bitsPerSample);
        return 0;
    }
    if (frameCount * static_cast<size_t>(channels) * 4 > packet.size())
    {
        return 0;
    }
    // Source frames to advance per output sample, times 16384. A rate of 48000 gives 49152,
    // exactly 3 frames; 44100 gives 45158, a little over 2.75.
    const uint32_t step = static_cast<uint32_t>(static_cast<double>(rate) / 16000.0 *
                                                static_cast<double>(1u << kStepBits));
    if (step == 0)
    {
        return 0;
    }
    size_t position = 0;
    uint32_t fraction = 0;
    size_t produced = 0;
    // Takes the frame at the whole part of the position, without interpolating. At 44100 the first
    // step adds 45158: position moves by 2 and 12390 stays in fraction; the next sum, 57548, moves
    // it by 3, so frames 0, 2 and 5 are picked.
    while (position < frameCount)
    {
        if (produced >= out.size())
        {
            return 0;  // more than the converted buffer holds: the packet gives nothing
        }
        int16_t sample = 0;
        if (channels == 1)
        {
            sample = static_cast<int16_t>(FloatAt(packet, position) * 32767.0f);
        }
        else
        {
            // Stereo floats are interleaved, so frame n has its left sample at 2n and its right
            // one at 2n + 1; the two are averaged.
            const float left = FloatAt(packet, position * 2) * 32767.0f;
            const float right = FloatAt(packet, position * 2 + 1) * 32767.0f;
            sample = static_cast<int16_t>((left + right) * 0.5f);
        }
        out[produced++] = sample;
        fraction += step;
        position += fraction >> kStepBits;
        // Keeps only the part below one frame. Dropping it would round each step down and play the
        // sound at the wrong speed.
        fraction &= (1u << kStepBits) - 1;
    }
    // The sample converted at the position that passed the packet's end is not counted.
    return produced - 1;
}

ALCdevice_capture_wasapi::~ALCdevice_capture_wasapi()
{
    CloseCapture();
}

// Opens the host stream and starts the recording thread. On failure it returns with in_ and ring_
// still null, which the sample queries answer with 0.
void ALCdevice_capture_wasapi::OpenCapture(int32_t sampleRate, int32_t bufferSamples)
{
    auto in = host::makeAudioCapture();
    if (!in)
    {
        GetDebugConsole().Output("m_pDevice->Activate failed with return 0x%08x\n",
                                 kPlatformCallFailed);
        return;
    }
    // The host delivers mono 16-bit samples at the rate asked for, which the converter passes
    // through; packets are read in pieces no larger than the scratch.
    host::AudioFormat want;
    want.frequency = sampleRate;
    want.channels = 1;
    want.bitsPerSample = 16;
    want.isFloat = false;
    const auto format = (*in)->open(name_, want);
    if (!format)
    {
        GetDebugConsole().Output("m_pAudioClient->GetMixFormat failed with return 0x%08x\n",
                                 kPlatformCallFailed);
        return;
    }
    // The format the host granted is kept, not the one asked for, because the thread converts by
    // these fields.
    sampleRate_ = format->frequency;
    channels_ = format->channels;
    bitsPerSample_ = format->bitsPerSample;
    in_ = std::move(*in);
    in_->start();
    // Two bytes per sample, at least one sample. The ring must exist before the thread starts,
    // since ThreadMain uses in_, ring_ and the format fields without checking them.
    ring_ = std::make_unique<RingBuffer>(static_cast<size_t>(std::max(bufferSamples, 1)) * 2);
    Thread::Start(&thread_, &ALCdevice_capture_wasapi::ThreadMain, this,
                  "ALCdevice_capture_wasapi recording", 1);
}

// The order matters: the thread reads from in_, so the stream is closed and freed only after the
// join. A second call, as from the destructor after alcCaptureCloseDevice, finds in_ null and
// skips the stream.
void ALCdevice_capture_wasapi::CloseCapture()
{
    if (in_ != nullptr)
    {
        in_->stop();
    }
    thread_.RequestStop();
    thread_.Join();
    if (in_ != nullptr)
    {
        in_->close();
        in_.reset();
    }
}

void ALCdevice_capture_wasapi::StartCapture()
{
    // Only flips the flag; the stream and its thread have been running since OpenCapture.
    capturing_.store(true);
}

void ALCdevice_capture_wasapi::StopCapture()
{
    capturing_.store(false);
}

int32_t ALCdevice_capture_wasapi::CaptureSamples(void* destination, int32_t count)
{
    if (ring_ == nullptr || count <= 0)
    {
        return 0;
    }
    // The ring counts bytes, the caller counts 16-bit samples.
    return ring_->Read(destination, static_cast<size_t>(count) * 2);
}

// Whole samples waiting in the ring, 0 if the device never opened.
int32_t ALCdevice_capture_wasapi::AvailableSamples()
{
    return ring_ == nullptr ? 0 : static_cast<int32_t>(ring_->GetReadable() / 2);
}

int64_t ALCdevice_capture_wasapi::ThreadMain(Thread* thread)
{
    auto* device = static_cast<ALCdevice_capture_wasapi*>(thread->UserData());
    // Bytes per frame, for instance 2 for mono 16-bit and 8 for stereo float. The floor of 1 keeps
    // the divisions below from dividing by zero.
    const size_t frameBytes =
        static_cast<size_t>(std::max(device->channels_ * device->bitsPerSample_ / 8, 1));
    // A packet never holds more frames than the scratch or the converted samples take.
    const size_t maxFrames = std::min(kPacketScratchBytes / frameBytes, kConvertedSamples);
    while (!thread->StopRequested())
    {
        const size_t bytes =
            device->in_->read(std::span<std::byte>(device->packet_, maxFrames * frameBytes));
        const int frames = static_cast<int>(bytes / frameBytes);
        if (frames == 0)
        {
            // Nothing has arrived yet; the short sleep keeps the loop from spinning.
            Thread::Sleep(2);
            continue;
        }
        if (!device->capturing_.load())
        {
            // While capture is stopped the packets still go, as silence.
            std::memset(device->packet_, 0, static_cast<size_t>(frames) * frameBytes);
        }
        const size_t samples = ConvertCapturePacket(
            std::span<const std::byte>(device->packet_, static_cast<size_t>(frames) * frameBytes),
            frames, device->channels_, device->bitsPerSample_, device->sampleRate_,
            std::span<int16_t>(device->converted_, kConvertedSamples));
        // A full ring drops the newest samples, whole ones only: an odd byte count would shift
        // every later sample by a byte.
        const size_t room = device->ring_->GetFree() / 2;
        device->ring_->Write(device->converted_, std::min(samples, room) * 2);
    }
    return 0;
}

// Capture names are listed only for a null device. That call also fills the list that
// alcCaptureOpenDevice looks names up in, so it has to come first.
const char* alcGetString(ALCdevice_struct* device, ALenum param)
{
    if (param == ALC_DEVICE_SPECIFIER)
    {
        return device != nullptr ? "VKOpenAL Device" : nullptr;
    }
    if (param == ALC_CAPTURE_DEVICE_SPECIFIER)
    {
        if (device == nullptr)
        {
            return EnumerateCaptureDevices();
        }
        GetDebugConsole().Output(
            "VKOpenAl alcGetString currently does not support getting the name of a device\n");
        return nullptr;
    }
    GetDebugConsole().Output("VKOpenAl alcGetIntegerv currently does not support parameter %d\n",
                             param);
    return nullptr;
}

std::unique_ptr<ALCdevice_capture_wasapi> alcCaptureOpenDevice(const char* name,
                                                               int32_t /*frequency*/,
                                                               ALenum /*format*/,
                                                               int32_t /*bufferSamples*/)
{
    // The name must match an entry of the last enumeration exactly; a null name finds nothing.
    if (FindCaptureDevice(name) < 0)
    {
        GetDebugConsole().Output("could not find device %s\n", name != nullptr ? name : "");
        return nullptr;
    }
    auto device = std::make_unique<ALCdevice_capture_wasapi>(name);
    // The rate and ring size are fixed whatever the caller passes: 32000 samples at 16000 Hz hold
    // two seconds.
    device->OpenCapture(16000, 32000);
    if (!device->IsOpen())
    {
        return nullptr;
    }
    return device;
}

void alcCaptureStart(ALCdevice_struct* device)
{
    if (device != nullptr)
    {
        device->StartCapture();
    }
}

void alcCaptureStop(ALCdevice_struct* device)
{
    if (device != nullptr)
    {
        device->StopCapture();
    }
}

int32_t alcCaptureSamples(ALCdevice_struct* device, void* destination, int32_t count)
{
    return device != nullptr ? device->CaptureSamples(destination, count) : 0;
}

// Takes ownership: the device is destroyed when the parameter goes, after its thread has been
// joined. A null device also returns true.
bool alcCaptureCloseDevice(std::unique_ptr<ALCdevice_capture_wasapi> device)
{
    if (device != nullptr)
    {
        device->StopCapture();
        device->CloseCapture();
    }
    return true;
}

}  // namespace runner
