// The panning table of a device: for each of its 512 directions round the listener, the gain of
// every output slot, from the ring of the device's speaker layout (as the configuration may move
// them), each direction sounding between the two speakers of the ring on either side of it.
#include "Files/Sound/VKOpenAL/ALu.h"
#include "Files/Sound/VKOpenAL/ALuSpeakers.h"

#include <algorithm>
#include <cmath>

namespace runner
{

// Named, not anonymous: a unity build puts the mixer's files in one unit.
namespace alu_panning
{

constexpr float kPi = 3.1415927f;
constexpr float kHalfPi = 1.5707964f;
constexpr float kTwoPi = 6.2831855f;

// The ring of one speaker layout: channel and angle (degrees) in ring order, then entries that
// are not in the ring (the LFE), and the output slot order once the table is built.
struct SpeakerLayout
{
    int panningChannels;
    int ringCount;
    int entries;
    int channels[kMaxOutputSlots];
    float degrees[kMaxOutputSlots];
    int slotOrder[kMaxOutputSlots];  // -1 at [0]: the map stays in ring order
};

const SpeakerLayout* LayoutFor(ALenum format)
{
    static const SpeakerLayout kMono{1, 1, 1, {2}, {0}, {-1}};
    static const SpeakerLayout kStereo{2, 2, 2, {0, 1}, {-90, 90}, {-1}};
    static const SpeakerLayout kQuad{4, 4, 4, {4, 0, 1, 5}, {-135, -45, 45, 135}, {0, 1, 4, 5}};
    static const SpeakerLayout k51{
        6, 5, 6, {4, 0, 2, 1, 5, 3}, {-110, -30, 0, 30, 110, 0}, {0, 1, 2, 3, 4, 5}};
    // 6.1: the five front and side speakers and the back centre share the ring; the LFE takes
    // the full gain like every LFE.
    static const SpeakerLayout k61{
        7, 6, 7, {7, 0, 2, 1, 8, 6, 3}, {-90, -30, 0, 30, 90, 180, 0}, {0, 1, 2, 3, 7, 8, 6}};
    static const SpeakerLayout k71{8,
                                   7,
                                   8,
                                   {4, 7, 0, 2, 1, 8, 5, 3},
                                   {-150, -90, -30, 0, 30, 90, 150, 0},
                                   {0, 1, 2, 3, 7, 8, 4, 5}};
    switch (format)
    {
        case AL_FORMAT_MONO8:
        case AL_FORMAT_MONO16:
        case AL_FORMAT_MONO_FLOAT32:
            return &kMono;
        case AL_FORMAT_STEREO8:
        case AL_FORMAT_STEREO16:
        case AL_FORMAT_STEREO_FLOAT32:
            return &kStereo;
        case AL_FORMAT_QUAD8:
        case AL_FORMAT_QUAD16:
        case AL_FORMAT_QUAD32:
            return &kQuad;
        case AL_FORMAT_51CHN8:
        case AL_FORMAT_51CHN16:
        case AL_FORMAT_51CHN32:
            return &k51;
        case AL_FORMAT_61CHN8:
        case AL_FORMAT_61CHN16:
        case AL_FORMAT_61CHN32:
            return &k61;
        case AL_FORMAT_71CHN8:
        case AL_FORMAT_71CHN16:
        case AL_FORMAT_71CHN32:
            return &k71;
        default:
            return nullptr;
    }
}

// The direction of a panning-table row, in radians (0 ahead, positive to the right).
float RowAngle(int k)
{
    const float f = static_cast<float>(k);
    if (k < 128)
    {
        return std::atan(f / (128.0f - f));
    }
    if (k < 256)
    {
        return std::atan((f - 128.0f) / (256.0f - f)) + kHalfPi;
    }
    if (k < 384)
    {
        return std::atan((f - 256.0f) / (384.0f - f)) - kPi;
    }
    return std::atan((f - 384.0f) / (512.0f - f)) - kHalfPi;
}

}  // namespace alu_panning

void InitPanning(ALCdevice_struct* device)
{
    const alu_panning::SpeakerLayout* layout = alu_panning::LayoutFor(device->format);
    if (layout == nullptr)
    {
        return;
    }
    float angles[kMaxOutputSlots] = {};
    for (int i = 0; i < kMaxOutputSlots; ++i)
    {
        device->speakerMap[i] = 0;
    }
    for (int i = 0; i < layout->entries; ++i)
    {
        device->speakerMap[i] = layout->channels[i];
        angles[i] = layout->degrees[i] * alu_panning::kPi / 180.0f;
    }
    device->panningChannels = layout->panningChannels;
    if (layout->panningChannels > 1)
    {
        ApplySpeakerLayout("layout", angles, device->speakerMap, layout->entries);
    }

    const int ring = layout->ringCount;
    const int32_t* map = device->speakerMap;
    for (int k = 0; k < kPanningTableSize; ++k)
    {
        float* row = device->panningTable[k];
        std::fill(row, row + kMaxOutputSlots, 0.0f);
        if (layout->panningChannels == 1)
        {
            row[map[0]] = 1.0f;
            continue;
        }
        const float angle = alu_panning::RowAngle(k);
        bool placed = false;
        for (int s = 0; s + 1 < ring; ++s)
        {
            if (angles[s] <= angle && angle < angles[s + 1])
            {
                const float a =
                    alu_panning::kHalfPi * (angle - angles[s]) / (angles[s + 1] - angles[s]);
                row[map[s]] = std::cos(a);
                row[map[s + 1]] = std::sin(a);
                placed = true;
                break;
            }
        }
        if (!placed)
        {
            const int e = ring - 1;
            const float wrapped = angle < angles[0] ? angle + alu_panning::kTwoPi : angle;
            const float a = alu_panning::kHalfPi * (wrapped - angles[e]) /
                            (angles[0] + alu_panning::kTwoPi - angles[e]);
            row[map[e]] = std::cos(a);
            row[map[0]] = std::sin(a);
        }
    }
    if (layout->slotOrder[0] >= 0)
    {
        for (int i = 0; i < layout->entries; ++i)
        {
            device->speakerMap[i] = layout->slotOrder[i];
        }
    }
}

}  // namespace runner
