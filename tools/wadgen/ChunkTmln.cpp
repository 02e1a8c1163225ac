/*
 * Writes timelines as nested tables, each level reserving offsets through labels that the next
 * level binds. Within one timeline the moment table comes first, then the event entries, then the
 * actions, so every reference points forward.
 */
#include "wadgen/ChunkTmln.h"

namespace wadgen
{

void writeTimelineChunk(ChunkWriter& w, const std::vector<std::optional<TimelineData>>& timelines)
{
    w.u32(static_cast<uint32_t>(timelines.size()));
    std::vector<Label> records;
    for (const auto& t : timelines)
    {
        if (t)
        {
            records.push_back(w.file().newLabel());
            w.recordRef(records.back());
        }
        else
        {
            w.nullRef();
        }
    }
    // Empty slots get no label, so records can be shorter than timelines. For {A, empty, B}, B
    // sits in slot 2 but uses records[1], hence a separate counter.
    size_t next = 0;
    for (const auto& t : timelines)
    {
        if (!t)
        {
            continue;
        }
        w.bind(records[next++]);
        w.stringRefOrNull(t->name);
        w.u32(static_cast<uint32_t>(t->moments.size()));
        std::vector<Label> entries;
        for (const TimelineMoment& m : t->moments)
        {
            w.i32(m.step);
            entries.push_back(w.file().newLabel());
            w.recordRef(entries.back());
        }
        std::vector<Label> actions;
        for (size_t i = 0; i < t->moments.size(); ++i)
        {
            w.bind(entries[i]);
            w.i32(t->moments[i].step);
            w.u32(1);
            actions.push_back(w.file().newLabel());
            w.recordRef(actions.back());
        }
        for (size_t i = 0; i < t->moments.size(); ++i)
        {
            w.bind(actions[i]);
            // The zeros fill bytes 0 to 31, which puts the code index at byte 32 of the action.
            w.zeros(32);
            w.i32(t->moments[i].codeIndex);
        }
    }
}

void addTimelineChunk(DataFile& file, const std::vector<std::optional<TimelineData>>& timelines)
{
    file.addChunk("TMLN", [&](ChunkWriter& w) { writeTimelineChunk(w, timelines); });
}

}  // namespace wadgen
