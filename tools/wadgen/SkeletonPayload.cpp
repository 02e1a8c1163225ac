/*
 * Turns a skeleton rig into one binary payload with scrambled texts, or into loose files with the
 * texts as they are. In the payload, sizes written ahead of the blocks are what separates them, so
 * the order of the fields and the order of the blocks belong together.
 */
#include "wadgen/SkeletonPayload.h"

#include "Files/Animation/SkeletonScramble.h"

#include <fstream>

namespace wadgen
{

namespace
{

// Lowest byte first whatever the host's byte order: 0x01020304 becomes 04 03 02 01. The cast keeps
// just the low eight bits of each shifted value.
void putU32(Bytes& out, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
    {
        out.push_back(static_cast<std::byte>(value >> (8 * i)));
    }
}

// Scrambling works in place on a copy, one text at a time, so the rig keeps its plain text.
void putScrambled(Bytes& out, const std::string& text)
{
    Bytes bytes(text.size());
    for (size_t i = 0; i < text.size(); ++i)
    {
        bytes[i] = static_cast<std::byte>(text[i]);
    }
    runner::SkeletonScramble(bytes);
    out.insert(out.end(), bytes.begin(), bytes.end());
}

bool writeWhole(const std::string& path, const void* data, size_t size)
{
    // An existing file is replaced. If the open fails, the stream stays in its failed state, the
    // write does nothing and the result is false.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    return static_cast<bool>(out);
}

}  // namespace

Bytes makeSkeletonPayload(uint32_t version, const SkeletonRig& rig)
{
    Bytes out;
    putU32(out, version);
    putU32(out, 0);
    putU32(out, static_cast<uint32_t>(rig.json.size()));
    putU32(out, static_cast<uint32_t>(rig.atlas.size()));
    // The old layout has room for one page: its size, width and height complete a header of seven
    // u32 (28 bytes), and its image ends the payload. Without pages these fields are zero and no
    // image follows; pages after the first are dropped.
    if (version <= 1)
    {
        const SkeletonPage page = rig.pages.empty() ? SkeletonPage{} : rig.pages.front();
        putU32(out, static_cast<uint32_t>(page.image.size()));
        putU32(out, page.width);
        putU32(out, page.height);
        putScrambled(out, rig.json);
        putScrambled(out, rig.atlas);
        out.insert(out.end(), page.image.begin(), page.image.end());
        return out;
    }
    putU32(out, static_cast<uint32_t>(rig.pages.size()));
    putScrambled(out, rig.json);
    putScrambled(out, rig.atlas);
    for (const SkeletonPage& page : rig.pages)
    {
        // Records follow each other without padding, so the next one is found by adding the image
        // size to the 12 bytes of fields.
        putU32(out, page.width);
        putU32(out, page.height);
        putU32(out, static_cast<uint32_t>(page.image.size()));
        out.insert(out.end(), page.image.begin(), page.image.end());
    }
    return out;
}

std::function<void(ChunkWriter&)> skeletonPayloadWriter(uint32_t version, SkeletonRig rig)
{
    // The closure owns the rig, so the caller's copy may go away first; the payload is built anew
    // on every call.
    return [version, rig = std::move(rig)](ChunkWriter& w) {
        w.bytes(makeSkeletonPayload(version, rig));
    };
}

bool writeSkeletonFiles(const std::string& folder, const std::string& name, const SkeletonRig& rig,
                        const std::vector<std::string>& pageNames)
{
    // "out" and "out/" both give "out/"; an empty folder stays empty, which makes the paths
    // relative to the working directory.
    const std::string base = folder.empty() || folder.back() == '/' ? folder : folder + "/";
    bool ok = writeWhole(base + name + ".json", rig.json.data(), rig.json.size()) &&
              writeWhole(base + name + ".atlas", rig.atlas.data(), rig.atlas.size());
    // The first failure ends the loop and leaves the files already written in place. The shorter
    // of the two lists sets how many images are written.
    for (size_t i = 0; ok && i < rig.pages.size() && i < pageNames.size(); ++i)
    {
        ok = writeWhole(base + pageNames[i], rig.pages[i].image.data(), rig.pages[i].image.size());
    }
    return ok;
}

}  // namespace wadgen
