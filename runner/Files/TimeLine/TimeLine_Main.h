// Timelines: sorted lists of moments, each a step and the code to run when an instance's
// timeline position passes it, held in a table indexed by timeline id beside a table of names.
//
// A moment's event word is a script reference (the script id times 2 plus 1) or a CObjectEvent
// made when the timeline was read from the "TMLN" chunk. Moment steps are unique and ascending;
// lookups compare a real position with the steps as reals.
//
// Deleting a timeline empties its slot and keeps every other index (instances name timelines
// by index); adding one reuses the lowest empty slot.
//
// Thread: main thread.
#pragma once

#include "Files/Object/CObjectEvent.h"
#include "Platform/Result.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace runner
{

class CInstance;

class CTimeLine
{
public:
    virtual ~CTimeLine();

    // Inserts a moment running the script after the last moment at or before step; nothing
    // when a moment already has exactly that step.
    void AddMoment(int32_t step, int32_t script);
    // The moment at exactly step runs the script instead.
    void SetMoment(int32_t step, int32_t script);
    // Removes the moment at exactly step (its event object freed); nothing when there is none.
    void DeleteMoment(int32_t step);
    int32_t FindMoment(int32_t step) const;
    // The first index whose step is at or after position (the count when none).
    int32_t FirstMomentAtOrAfter(double position) const;
    // The last index whose step is at or before position (-1 when none).
    int32_t LastMomentAtOrBefore(double position) const;
    int32_t GetMomentCount() const { return static_cast<int32_t>(times_.size()); }
    // 0 for an index outside the moments.
    uintptr_t GetMomentEvent(int32_t index) const;
    int32_t GetMomentTime(int32_t index) const;
    void Clear();
    // Appends a moment whose event object runs the code entry (moments come in step order).
    void AddLoadedMoment(int32_t step, int32_t codeIndex);
    // Prepares every moment's event; false at the first that fails.
    bool Prepare();

private:
    void FreeEvent(uintptr_t word);

    std::vector<uintptr_t> events_;
    std::vector<int32_t> times_;
};

// Empties both tables (before the chunks are read).
void TimeLine_Init();
// Reads the "TMLN" chunk at [chunkOffset, chunkOffset + chunkLength) of the file: a count and
// one record offset per slot (0: an empty slot); a record is a name offset, a moment count and
// per moment {step, event entry offset} with the event entry laid out as in the objects chunk.
// Every offset and count is checked; a bad one fails with the chunk name and offset.
Result<void> TimeLine_Load(std::span<const std::byte> file, size_t chunkOffset, size_t chunkLength);
bool TimeLine_Prepare();
// A new empty timeline named "__newtimeline<index>" in the lowest empty slot; its index.
int32_t TimeLine_Add();
// Destroys the timeline and empties its slot; false for a bad index or an empty slot.
bool TimeLine_Delete(int32_t index);
CTimeLine* TimeLine_Get(int32_t index);
bool TimeLine_Exists(int32_t index);
// "<undefined>" for a bad index or an empty slot.
const char* TimeLine_GetName(int32_t index);
// The first index holding a timeline whose name is exactly name, or -1.
int32_t TimeLine_FindByName(const char* name);
int32_t TimeLine_Count();
int32_t TimeLine_CountExisting();
// Frees both tables.
void TimeLine_Free();

// Runs a timeline's moment with the current event set to (timeline, 100000, the moment's step);
// only with no room change pending.
void PerformTimelineMoment(CInstance* instance, CInstance* other, int32_t timeline, int32_t moment);

}  // namespace runner
