/*
 * Keeps custom vertex formats in a table of buckets and runs the builder that makes them one at a
 * time. A format is begun, given its elements and then finished, which stamps its id, derives its
 * input elements and moves it into the table; from then on it is reached by id. One FormatState
 * holds the table, the last lookup, the builder and the id counter. Deletion flushes the vertex
 * batch before a record goes.
 */
#include "Files/Graphics_API/WinMetro/VertexFormat.h"

#include "Files/Graphics_API/WinMetro/RenderStateCache.h"

#include <array>
#include <memory>

namespace runner
{

namespace
{

constexpr const char* kSemanticNames[kSemanticCount] = {
    "INVALID",     "POSITION",     "COLOR", "NORMAL",  "TEXCOORD",
    "BLENDWEIGHT", "BLENDINDICES", "PSIZE", "TANGENT", "BINORMAL",
    "TESSFACTOR",  "POSITIONT",    "FOG",   "DEPTH",   "SAMPLE",
};

constexpr size_t kBucketCount = 128;

struct FormatState
{
    // The map: id to format, bucket = id AND 127, new entries at the end of their bucket.
    std::array<std::vector<std::unique_ptr<VertexFormat>>, kBucketCount> buckets;
    // Points at a record owned by a bucket, so whatever erases that record must clear this too.
    VertexFormat* cache = nullptr;
    std::unique_ptr<VertexFormat> building;
    uint32_t nextBit = 0;
    // Formats made since the program started; never reset.
    int32_t counter = 0;
};

FormatState& state()
{
    // Built on first use, so a call made during another module's static initialisation still finds
    // it ready.
    static FormatState s;
    return s;
}

std::vector<std::unique_ptr<VertexFormat>>& bucketOf(uint32_t id)
{
    return state().buckets[id & (kBucketCount - 1)];
}

host::VertexFormat deviceFormatOf(int32_t type)
{
    switch (type)
    {
        case kVertexTypeFloat2:
            return host::VertexFormat::Float2;
        case kVertexTypeFloat3:
            return host::VertexFormat::Float3;
        case kVertexTypeFloat4:
            return host::VertexFormat::Float4;
        case kVertexTypeColour:
            return host::VertexFormat::UNorm8x4;
        case kVertexTypeUByte4:
            return host::VertexFormat::UInt8x4;
        // kVertexTypeFloat1 and unknown types both end here.
        default:
            return host::VertexFormat::Float1;
    }
}

}  // namespace

const char* VertexSemanticName(int32_t code)
{
    return code >= 0 && code < kSemanticCount ? kSemanticNames[code] : kSemanticNames[0];
}

int32_t VertexElementTypeSize(int32_t type)
{
    switch (type)
    {
        case kVertexTypeFloat1:
        case kVertexTypeColour:
        case kVertexTypeUByte4:
            return 4;
        case kVertexTypeFloat2:
            return 8;
        case kVertexTypeFloat3:
            return 12;
        case kVertexTypeFloat4:
            return 16;
        default:
            return 0;
    }
}

void VertexFormat::AddElement(int32_t type, int32_t usage, uint32_t bit)
{
    // Elements are packed without padding: a float3, a colour and a float2 get offsets 0, 12 and
    // 16, and the stride ends at 24.
    int32_t offset = 0;
    for (const VertexElement& e : elements)
    {
        offset += VertexElementTypeSize(e.type);
    }
    elements.push_back(VertexElement{offset, type, usage, bit});
    bits |= bit;
    stride = offset + VertexElementTypeSize(type);
    // A shift by 32 or more would be undefined, so such usages stay out of the mask.
    if (usage >= 0 && usage < 32)
    {
        usageMask |= 1u << usage;
    }
}

void VertexFormat::BuildInputElements()
{
    // Counts the elements seen per usage, so two texcoords get semantic indices 0 and 1. A usage
    // of 16 or more keeps index 0.
    std::array<int32_t, 16> perUsage{};
    inputElements.clear();
    inputElements.reserve(elements.size());
    for (const VertexElement& e : elements)
    {
        int32_t index = 0;
        if (e.usage >= 0 && e.usage < static_cast<int32_t>(perUsage.size()))
        {
            index = perUsage[static_cast<size_t>(e.usage)]++;
        }
        inputElements.push_back(
            VertexInputElement{e.usage, index, deviceFormatOf(e.type), e.offset});
    }
}

void VertexFormat::ReleaseInputElements()
{
    inputElements.clear();
    inputElements.shrink_to_fit();
}

VertexFormat* VertexFormat_Find(int32_t id)
{
    FormatState& s = state();
    if (s.cache != nullptr && s.cache->id == id)
    {
        return s.cache;
    }
    for (const auto& format : bucketOf(static_cast<uint32_t>(id)))
    {
        if (format->id == id)
        {
            s.cache = format.get();
            return s.cache;
        }
    }
    s.cache = nullptr;
    return nullptr;
}

bool VertexFormat_Begin()
{
    FormatState& s = state();
    if (s.building)
    {
        return false;
    }
    s.building = std::make_unique<VertexFormat>();
    s.nextBit = 1;
    return true;
}

VertexFormat* VertexFormat_Building()
{
    return state().building.get();
}

uint32_t VertexFormat_NextBit()
{
    return state().nextBit;
}

bool VertexFormat_Add(int32_t type, int32_t usage)
{
    FormatState& s = state();
    if (!s.building || s.nextBit == 0)
    {
        return false;
    }
    s.building->AddElement(type, usage, s.nextBit);
    // After the 32nd element the set bit is shifted out and leaves 0, which refuses further
    // elements.
    s.nextBit <<= 1;
    return true;
}

int32_t VertexFormat_End()
{
    FormatState& s = state();
    if (!s.building)
    {
        return -1;
    }
    // Moving out empties the builder, which lets VertexFormat_Begin succeed again.
    std::unique_ptr<VertexFormat> format = std::move(s.building);
    // The first format gets 0x1000000. The custom bit lies above the bucket mask, so the format
    // with n = 130 lands in bucket 2.
    format->id = s.counter | kVertexFormatCustomBit;
    ++s.counter;
    format->BuildInputElements();
    // Read before the move below, after which format is null.
    const int32_t id = format->id;
    bucketOf(static_cast<uint32_t>(id)).push_back(std::move(format));
    s.nextBit = 0;
    return id;
}

void VertexFormat_Delete(uint32_t id)
{
    // Vertices still in the batch are drawn while their format exists. This runs before the
    // lookup, so even an unknown id flushes.
    RenderStateCache_FlushBatch();
    FormatState& s = state();
    auto& bucket = bucketOf(id);
    for (auto it = bucket.begin(); it != bucket.end(); ++it)
    {
        if (static_cast<uint32_t>((*it)->id) == id)
        {
            (*it)->ReleaseInputElements();
            if (s.cache == it->get())
            {
                s.cache = nullptr;
            }
            bucket.erase(it);
            return;
        }
    }
}

void VertexFormat_FreeAll()
{
    RenderStateCache_FlushBatch();
    FormatState& s = state();
    for (auto& bucket : s.buckets)
    {
        for (auto& format : bucket)
        {
            format->ReleaseInputElements();
        }
        bucket.clear();
    }
    s.cache = nullptr;
}

}  // namespace runner
