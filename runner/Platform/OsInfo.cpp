/*
 * Holds one process-wide record of the video adapter and turns it into a list of tagged keys and
 * values. SetVideoAdapterInfo replaces the record, and BuildOSInfoMap reads it afresh on every
 * call, so a list built before the record is set carries zeros, an empty description and null
 * pointers. GetOSInfoEntries appends the machine id and the word size to that list.
 */
#include "Platform/OsInfo.h"

#include "Platform/OsQueries.h"

#include <utility>

namespace runner
{

namespace
{

constexpr size_t kMachineIdMaxLength = 2047;

VideoAdapterInfo g_adapter;

// Like its two siblings below, it fills only the member that matches the kind; the other value
// members keep their defaults, so readers must look at kind first.
OSInfoEntry Text(const char* key, std::string text)
{
    OSInfoEntry entry;
    entry.key = key;
    entry.kind = OSInfoEntry::Kind::Text;
    entry.text = std::move(text);
    return entry;
}

OSInfoEntry Number(const char* key, double number)
{
    OSInfoEntry entry;
    entry.key = key;
    entry.kind = OSInfoEntry::Kind::Number;
    entry.number = number;
    return entry;
}

OSInfoEntry Pointer(const char* key, void* pointer)
{
    OSInfoEntry entry;
    entry.key = key;
    entry.kind = OSInfoEntry::Kind::Pointer;
    entry.pointer = pointer;
    return entry;
}

}  // namespace

void SetVideoAdapterInfo(const VideoAdapterInfo& info)
{
    g_adapter = info;
}

const VideoAdapterInfo& GetVideoAdapterInfo()
{
    return g_adapter;
}

std::vector<OSInfoEntry> BuildOSInfoMap()
{
    const VideoAdapterInfo& a = g_adapter;
    return {
        Text("video_adapter_description", a.description),
        Number("video_adapter_vendorid", a.vendorId),
        Number("video_adapter_deviceid", a.deviceId),
        Number("video_adapter_subsysid", a.subsysId),
        Number("video_adapter_revision", a.revision),
        Number("video_adapter_dedicatedvideomemory", static_cast<double>(a.dedicatedVideoMemory)),
        Number("video_adapter_dedicatedsystemmemory", static_cast<double>(a.dedicatedSystemMemory)),
        Number("video_adapter_sharedsystemmemory", static_cast<double>(a.sharedSystemMemory)),
        Pointer("video_d3d11_device", a.device),
        Pointer("video_d3d11_context", a.context),
        Pointer("video_d3d11_swapchain", a.swapChain),
    };
}

std::vector<OSInfoEntry> GetOSInfoEntries()
{
    std::vector<OSInfoEntry> entries = BuildOSInfoMap();
    std::string udid = GetMachineGuid();
    // The ids GetMachineGuid builds are 36 characters long, or the short "NOT SUPPORTED", so the
    // cut only bounds what would otherwise be longer.
    if (udid.size() > kMachineIdMaxLength)
    {
        udid.resize(kMachineIdMaxLength);
    }
    entries.push_back(Text("udid", std::move(udid)));
    entries.push_back(Number("is64bit", 1.0));
    return entries;
}

}  // namespace runner
