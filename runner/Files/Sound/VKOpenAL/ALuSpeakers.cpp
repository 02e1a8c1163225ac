/*
 * Turns a text of named speaker angles into the ring that InitPanning builds its table from, and
 * supplies the weights that MixSourceIntoOutput puts on a source's channels. InitPanning hands
 * over its angles and its speaker map, two arrays in which an index means the same speaker, so
 * both must be filled beforehand and are changed in place. Each entry of the text is split, named
 * and converted on its own, so a bad one costs only itself. The weights share no state with the
 * ring.
 */
#include "Files/Sound/VKOpenAL/ALuSpeakers.h"

#include "Platform/Console.h"

#include <cstdlib>
#include <string>
#include <utility>

namespace runner
{

// Named, not anonymous: a unity build puts the mixer's files in one unit.
namespace alu_speakers
{

constexpr float kPi = 3.1415927f;

std::string_view TrimLeft(std::string_view text)
{
    while (!text.empty() && text.front() == ' ')
    {
        text.remove_prefix(1);
    }
    return text;
}

// Matches either name exactly, case included; -1 means unknown. The numbers are the channels of
// InitPanning's speaker layouts, where 3 is the LFE: no name gives 3, so the text cannot move it.
int SpeakerChannelForKey(std::string_view key)
{
    struct Name
    {
        const char* shortName;
        const char* longName;
        int channel;
    };
    static const Name kNames[] = {
        {"fl", "front-left", 0}, {"fr", "front-right", 1}, {"fc", "front-center", 2},
        {"bl", "back-left", 4},  {"br", "back-right", 5},  {"bc", "back-center", 6},
        {"sl", "side-left", 7},  {"sr", "side-right", 8},
    };
    for (const Name& name : kNames)
    {
        if (key == name.shortName || key == name.longName)
        {
            return name.channel;
        }
    }
    return -1;
}

}  // namespace alu_speakers

const char* ReadConfigText(const char* /*block*/, const char* /*key*/, const char* defaultValue)
{
    return defaultValue;
}

bool ReadConfigFlag(const char* /*block*/, const char* /*key*/, bool defaultValue)
{
    return defaultValue;
}

void ApplySpeakerLayout(const char* key, float* angles, int32_t* map, int count)
{
    ApplySpeakerLayoutText(key, ReadConfigText(nullptr, key, ""), angles, map, count);
}

void ApplySpeakerLayoutText(std::string_view key, std::string_view text, float* angles,
                            int32_t* map, int count)
{
    text = text.substr(0, 255);
    // No text leaves the given order alone, since the sort is skipped too.
    if (text.empty())
    {
        return;
    }
    while (!text.empty())
    {
        const size_t comma = text.find(',');
        std::string_view entry = text.substr(0, comma);
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
        // Eats blanks and empty entries, so the next name starts at its first character.
        while (!text.empty() && (text.front() == ' ' || text.front() == ','))
        {
            text.remove_prefix(1);
        }
        const size_t equals = entry.find('=');
        if (equals == std::string_view::npos || equals == 0)
        {
            continue;
        }
        std::string_view name = entry.substr(0, equals);
        while (!name.empty() && name.back() == ' ')
        {
            name.remove_suffix(1);
        }
        const std::string nameText(name);
        const int channel = alu_speakers::SpeakerChannelForKey(name);
        if (channel < 0)
        {
            GetDebugConsole().Output("Unknown speaker for %s: \"%s\"\n", std::string(key).c_str(),
                                     nameText.c_str());
            continue;
        }
        // strtol needs a terminated string, which a view into the text is not. It stops after the
        // digits, so "30deg" gives 30.
        const std::string valueText(alu_speakers::TrimLeft(entry.substr(equals + 1)));
        const long degrees = std::strtol(valueText.c_str(), nullptr, 10);
        // A speaker the layout lacks, such as "bl" on stereo, matches no map entry and is dropped
        // without a message.
        for (int i = 0; i < count; ++i)
        {
            if (map[i] != channel)
            {
                continue;
            }
            if (degrees < -180 || degrees > 180)
            {
                GetDebugConsole().Output("Invalid angle for speaker \"%s\": %ld\n",
                                         nameText.c_str(), degrees);
                break;
            }
            angles[i] = static_cast<float>(degrees) * alu_speakers::kPi / 180.0f;
            break;
        }
    }
    // Selection sort by angle; angles and map entries move together.
    for (int i = 0; i < count; ++i)
    {
        int lowest = i;
        for (int j = i + 1; j < count; ++j)
        {
            if (angles[j] < angles[lowest])
            {
                lowest = j;
            }
        }
        std::swap(angles[i], angles[lowest]);
        std::swap(map[i], map[lowest]);
    }
}

// k is an output slot, not a channel number: InitPanning's slotOrder puts channel 4, back left, in
// slot 2 of a quad device. A left channel into six slots gives 1, 0, 0.5, 0.5, 1, 0.
float StereoUpmixGain(int sourceChannels, int deviceChannels, int j, int k)
{
    if (sourceChannels == 1)
    {
        return 1.0f;
    }
    // Sources with more channels get weight 0, so the mixer adds nothing for them.
    if (sourceChannels != 2)
    {
        return 0.0f;
    }
    const bool left = j == 0;
    switch (deviceChannels)
    {
        case 1:
            return 0.5f;
        case 2:
            return (left ? k == 0 : k == 1) ? 1.0f : 0.0f;
        case 4:
            return (left ? (k == 0 || k == 2) : (k == 1 || k == 3)) ? 1.0f : 0.0f;
        case 6:
            if (k == 2 || k == 3)
            {
                return 0.5f;
            }
            return (left ? (k == 0 || k == 4) : (k == 1 || k == 5)) ? 1.0f : 0.0f;
        case 7:
            // 6.1: as 5.1 with the side pair, and each side half into the back centre.
            if (k == 2 || k == 3 || k == 6)
            {
                return 0.5f;
            }
            return (left ? (k == 0 || k == 4) : (k == 1 || k == 5)) ? 1.0f : 0.0f;
        case 8:
            if (k == 2 || k == 3)
            {
                return 0.5f;
            }
            return (left ? (k == 0 || k == 4 || k == 6) : (k == 1 || k == 5 || k == 7)) ? 1.0f
                                                                                        : 0.0f;
        default:
            return 0.0f;
    }
}

}  // namespace runner
