// The machine information map of os_get_info, as a list of keys and values.
//
// The graphics start-up records what it learnt of the video adapter and the device objects; the
// list is built from that record, the derived machine id and the word size; os_get_info adds
// these entries, in this order, to a new ds_map. Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace runner
{

// What the graphics start-up records of the adapter in use and its device objects.
struct VideoAdapterInfo
{
    std::string description;  // UTF-8
    uint32_t vendorId = 0;
    uint32_t deviceId = 0;
    uint32_t subsysId = 0;
    uint32_t revision = 0;
    uint64_t dedicatedVideoMemory = 0;
    uint64_t dedicatedSystemMemory = 0;
    uint64_t sharedSystemMemory = 0;
    void* device = nullptr;   // the device, the immediate context and the swap chain, as the
    void* context = nullptr;  // pointer values game code (and extensions) receive
    void* swapChain = nullptr;
};

void SetVideoAdapterInfo(const VideoAdapterInfo& info);
const VideoAdapterInfo& GetVideoAdapterInfo();

struct OSInfoEntry
{
    enum class Kind
    {
        Text,
        Number,
        Pointer,
    };
    std::string key;
    Kind kind = Kind::Number;
    std::string text;
    double number = 0.0;
    void* pointer = nullptr;
};

// The adapter's entries: "video_adapter_description", the seven adapter numbers, then the
// pointers "video_d3d11_device", "video_d3d11_context" and "video_d3d11_swapchain".
std::vector<OSInfoEntry> BuildOSInfoMap();

// What os_get_info's map holds: BuildOSInfoMap's entries, then "udid" (the derived machine id,
// at most 2047 characters) and "is64bit" (1).
std::vector<OSInfoEntry> GetOSInfoEntries();

}  // namespace runner
