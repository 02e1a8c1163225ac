// ChunkTmln: the timelines chunk "TMLN", and its writer.
//
// Layout: a u32 count N and N u32 file offsets of timeline records, 0 leaving a slot empty.
// A record: u32 name offset, u32 moment count M, M x {i32 step, u32 event entry offset}. An
// event entry is laid out as in the objects chunk: {i32 number (the step), u32 action count,
// u32 offset of the first action}, the action 36 bytes with the code index in its last word.
#pragma once

#include "wadgen/DataFile.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace wadgen
{

struct TimelineMoment
{
    int32_t step = 0;
    int32_t codeIndex = 0;  // the code entry the moment runs
};

struct TimelineData
{
    std::optional<std::string> name;
    std::vector<TimelineMoment> moments;  // in ascending step order
};

void writeTimelineChunk(ChunkWriter& w, const std::vector<std::optional<TimelineData>>& timelines);
void addTimelineChunk(DataFile& file, const std::vector<std::optional<TimelineData>>& timelines);

}  // namespace wadgen
