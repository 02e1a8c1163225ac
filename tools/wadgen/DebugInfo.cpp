/*
 * Writes debug records and texts as offset tables followed by their data, using labels because an
 * entry's position is unknown when its table slot is written.
 */
#include "wadgen/DebugInfo.h"

namespace wadgen
{

namespace
{

// u32 count, the offsets of the texts, then the texts themselves.
void writeTextList(ChunkWriter& w, const std::vector<std::optional<std::string>>& texts)
{
    // Counts absent texts too, so a slot's position still equals its index.
    w.u32(static_cast<uint32_t>(texts.size()));
    std::vector<Label> labels;
    for (const auto& text : texts)
    {
        if (text)
        {
            labels.push_back(w.file().newLabel());
            w.recordRef(labels.back());
        }
        else
        {
            w.nullRef();
        }
    }
    // Labels exist only for present texts, so both loops must skip alike: for "a", none, "b",
    // slots 0 and 2 use labels 0 and 1.
    size_t next = 0;
    for (const auto& text : texts)
    {
        if (text)
        {
            w.bind(labels[next++]);
            // An empty text still gets a nonzero offset, to its lone zero byte, unlike an absent
            // one.
            w.cstring(*text);
        }
    }
}

}  // namespace

void addDebugChunks(DataFile& file, const DebugInfo& info)
{
    file.addChunk("DBGI", [&](ChunkWriter& w) {
        w.u32(static_cast<uint32_t>(info.entryIndices.size()));
        for (const uint32_t entry : info.entryIndices)
        {
            w.u32(entry);
        }
        w.u32(static_cast<uint32_t>(info.records.size()));
        std::vector<Label> labels;
        for (const auto& record : info.records)
        {
            if (record)
            {
                labels.push_back(file.newLabel());
                w.recordRef(labels.back());
            }
            else
            {
                w.nullRef();
            }
        }
        size_t next = 0;
        for (const auto& record : info.records)
        {
            if (record)
            {
                w.bind(labels[next++]);
                // No length or padding is written, so an empty record shares the next one's
                // offset.
                w.bytes(*record);
            }
        }
    });
    file.addChunk("SCPT", [&](ChunkWriter& w) { writeTextList(w, info.sourceTexts); });
    file.addChunk("INST", [&](ChunkWriter& w) { writeTextList(w, info.instanceTexts); });
}

Built buildDebugFile(const DebugInfo& info)
{
    DataFile file;
    addDebugChunks(file, info);
    return file.build();
}

}  // namespace wadgen
