/*
 * Keeps timelines in numbered slots and runs the event of a single moment on request. A timeline
 * is two parallel arrays, step times and event words, where a word is either a tagged script index
 * or a pointer to an event the timeline owns. Loading creates the pointer form, which
 * TimeLine_Prepare then compiles; moments added or set at run time use the script form.
 * PerformTimelineMoment tells the two apart by the low bit. Slots and names share one index, and
 * an empty slot is a null timeline.
 */
#include "Files/TimeLine/TimeLine_Main.h"

#include "Files/Code/AssetNames.h"
#include "Files/Instance/CInstance.h"
#include "Files/Instance/EventDispatch.h"
#include "Files/Object/PendingRoom.h"
#include "Files/Script/Script_Main.h"
#include "Platform/ByteReader.h"

#include <cstdio>

namespace runner
{

namespace
{

constexpr size_t kEventEntrySize = 12;    // {number, action count, first action offset}
constexpr size_t kActionRecordSize = 36;  // the code index is its last word
constexpr size_t kActionCodeIndexAt = 32;

struct TimelineTable
{
    std::vector<std::unique_ptr<CTimeLine>> timelines;
    std::vector<std::string> names;
};
TimelineTable g_table;

// Bit 0 marks a script, since an aligned event pointer has it clear. Script 7 becomes 15, and 15
// >> 1 gives 7 back. Going through uint32_t keeps sign bits out of the upper half of a 64-bit
// word.
uintptr_t ScriptWord(int32_t script)
{
    return (static_cast<uintptr_t>(static_cast<uint32_t>(script)) << 1) | 1u;
}

Error Bad(const std::string& what, size_t at)
{
    return Error{"TMLN: " + what, at};
}

// The timelines' row of the asset-name lookups.
const char* TimelineAssetName(int index)
{
    // Gives null for a missing timeline, because TimeLine_GetName would return its placeholder
    // text instead.
    return TimeLine_Exists(index) ? TimeLine_GetName(index) : nullptr;
}

int TimelineAssetIndex(const char* name)
{
    return TimeLine_FindByName(name);
}

const AssetNameTable kTimelineNames{TimelineAssetName, TimelineAssetIndex};

}  // namespace

// ---- Timelines ---------------------------------------------------------------------------------

CTimeLine::~CTimeLine()
{
    Clear();
}

// Only a non-zero word with bit 0 clear is an owned event; a script word has nothing to free. The
// word is passed by value, so the caller must overwrite or erase the stored one.
void CTimeLine::FreeEvent(uintptr_t word)
{
    if (word != 0 && (word & 1) == 0)
    {
        delete reinterpret_cast<CObjectEvent*>(word);
    }
}

// Inserts behind the last moment not later than step, which keeps the times ascending. With times
// 0, 10, 20, step 15 finds d = 1 and goes in at 2; a step before all others finds -1 and goes in
// at 0. A step already present keeps its event.
void CTimeLine::AddMoment(int32_t step, int32_t script)
{
    const int32_t d = LastMomentAtOrBefore(step);
    if (d >= 0 && times_[static_cast<size_t>(d)] == step)
    {
        return;
    }
    times_.insert(times_.begin() + (d + 1), step);
    events_.insert(events_.begin() + (d + 1), ScriptWord(script));
}

// Changes an existing moment only; an unknown step is ignored and not added.
void CTimeLine::SetMoment(int32_t step, int32_t script)
{
    const int32_t index = FindMoment(step);
    if (index < 0)
    {
        return;
    }
    FreeEvent(events_[static_cast<size_t>(index)]);
    events_[static_cast<size_t>(index)] = ScriptWord(script);
}

void CTimeLine::DeleteMoment(int32_t step)
{
    const int32_t index = FindMoment(step);
    if (index < 0)
    {
        return;
    }
    // The event is freed while its word is still in the array, then the same position is erased
    // from both arrays to keep them in step.
    FreeEvent(events_[static_cast<size_t>(index)]);
    events_.erase(events_.begin() + index);
    times_.erase(times_.begin() + index);
}

int32_t CTimeLine::FindMoment(int32_t step) const
{
    for (size_t i = 0; i < times_.size(); ++i)
    {
        if (times_[i] == step)
        {
            return static_cast<int32_t>(i);
        }
    }
    return -1;
}

int32_t CTimeLine::FirstMomentAtOrAfter(double position) const
{
    const auto count = static_cast<int32_t>(times_.size());
    // When even the last moment is earlier the answer is the count, one past the end. With times
    // 0, 10, 20, position 10.5 gives 2 and position 25 gives 3.
    if (count == 0 || static_cast<double>(times_.back()) < position)
    {
        return count;
    }
    int32_t i = 0;
    while (i < count && static_cast<double>(times_[static_cast<size_t>(i)]) < position)
    {
        ++i;
    }
    return i;
}

// Searches from the end and gives -1 when every moment is later or there is none. With times 0,
// 10, 20, position 10.5 gives 1.
int32_t CTimeLine::LastMomentAtOrBefore(double position) const
{
    auto i = static_cast<int32_t>(times_.size()) - 1;
    while (i >= 0 && static_cast<double>(times_[static_cast<size_t>(i)]) > position)
    {
        --i;
    }
    return i;
}

uintptr_t CTimeLine::GetMomentEvent(int32_t index) const
{
    return index >= 0 && index < GetMomentCount() ? events_[static_cast<size_t>(index)] : 0;
}

// An index out of range gives 0, which is also a valid step, so the result alone does not show
// whether the moment exists.
int32_t CTimeLine::GetMomentTime(int32_t index) const
{
    return index >= 0 && index < GetMomentCount() ? times_[static_cast<size_t>(index)] : 0;
}

void CTimeLine::Clear()
{
    for (uintptr_t word : events_)
    {
        FreeEvent(word);
    }
    events_.clear();
    times_.clear();
}

// Appends without searching, so moments keep the order of the file; the position searches count on
// that order being ascending.
void CTimeLine::AddLoadedMoment(int32_t step, int32_t codeIndex)
{
    auto event = std::make_unique<CObjectEvent>(-1, codeIndex);
    times_.push_back(step);
    // Releasing the pointer hands the event to the word; from here FreeEvent is what deletes it.
    events_.push_back(reinterpret_cast<uintptr_t>(event.release()));
}

bool CTimeLine::Prepare()
{
    for (size_t i = 0; i < events_.size(); ++i)
    {
        // The owner set by TimeLine_Prepare is kept, while type and number name this moment, so an
        // error during compilation is reported against its step.
        SetCurrentEvent({CurrentEvent().owner, kTimelineEventType, times_[i]});
        const uintptr_t word = events_[i];
        // Script words have nothing to compile here. The first event that fails ends the
        // preparation.
        if (word != 0 && (word & 1) == 0 && !reinterpret_cast<CObjectEvent*>(word)->Compile())
        {
            return false;
        }
    }
    return true;
}

// ---- The tables --------------------------------------------------------------------------------

void TimeLine_Init()
{
    g_table = TimelineTable{};
    SetAssetNameTable(kAssetTimeline, &kTimelineNames);
}

void TimeLine_Free()
{
    // The name lookups stay registered but find nothing in the empty table.
    g_table = TimelineTable{};
}

Result<void> TimeLine_Load(std::span<const std::byte> file, size_t chunkOffset, size_t chunkLength)
{
    const ByteReader whole(file);
    const auto data = whole.slice(chunkOffset, chunkLength);
    if (!data)
    {
        return Bad("chunk lies outside the file", chunkOffset);
    }
    ByteReader chunk(*data);
    const auto count = chunk.u32();
    // Tested before the tables are cleared, so a chunk with a bad count leaves the current
    // timelines alone.
    if (!count || !chunk.fits(*count, 4))
    {
        return Bad("bad timeline count", chunkOffset);
    }
    g_table.timelines.clear();
    g_table.names.clear();
    // All slots exist before any record is read, so a zero offset leaves a null slot and later
    // timelines keep their index.
    g_table.timelines.resize(*count);
    g_table.names.resize(*count);
    for (uint32_t i = 0; i < *count; ++i)
    {
        const size_t listAt = chunkOffset + chunk.offset();
        const uint32_t offset = chunk.u32().value_or(0);
        if (offset == 0)
        {
            continue;
        }
        ByteReader record(file);
        // Each step depends on the one before, so a failed seek or read leaves moments empty and
        // the single test below catches them all.
        const auto nameOffset = record.seek(offset) ? record.u32() : std::nullopt;
        const auto moments = nameOffset ? record.u32() : std::nullopt;
        // A moment takes 8 bytes, a step and an entry offset, so after this test the loop can read
        // both words without checking each.
        if (!moments || !record.fits(*moments, 8))
        {
            return Bad("timeline " + std::to_string(i) + " has a bad record or moment count",
                       listAt);
        }
        std::string name;
        if (*nameOffset != 0)
        {
            const auto text = whole.cstringAt(*nameOffset);
            if (!text)
            {
                return Bad("timeline " + std::to_string(i) + " has a bad name offset", offset);
            }
            name = std::string(*text);
        }
        auto timeline = std::make_unique<CTimeLine>();
        for (uint32_t m = 0; m < *moments; ++m)
        {
            const size_t at = record.offset();
            const int32_t step = *record.i32();
            const uint32_t entryOffset = *record.u32();
            const auto entry = whole.slice(entryOffset, kEventEntrySize);
            if (entryOffset == 0 || !entry)
            {
                return Bad("timeline " + std::to_string(i) + " has a bad event entry offset", at);
            }
            ByteReader fields(*entry);
            // Skips the number and the action count; just the first action's offset is used.
            fields.skip(8);
            const uint32_t actionOffset = *fields.u32();
            // Stays -1 for an entry without an action, and the moment is added all the same.
            int32_t codeIndex = -1;
            if (actionOffset != 0)
            {
                const auto action = whole.slice(actionOffset, kActionRecordSize);
                if (!action)
                {
                    return Bad("timeline " + std::to_string(i) + " has a bad action offset",
                               entryOffset);
                }
                ByteReader code(*action);
                code.seek(kActionCodeIndexAt);
                codeIndex = *code.i32();
            }
            timeline->AddLoadedMoment(step, codeIndex);
        }
        // Stored only once all its moments are read, so a record that fails partway never reaches
        // the table.
        g_table.timelines[i] = std::move(timeline);
        g_table.names[i] = std::move(name);
    }
    return {};
}

bool TimeLine_Prepare()
{
    // The moments are compiled under a timeline's error context; whatever runs after the
    // preparation reports its errors under the context that was current before it.
    struct ContextRestore
    {
        EventIdentity saved = CurrentEvent();
        ~ContextRestore() { SetCurrentEvent(saved); }
    } restore;
    for (size_t i = 0; i < g_table.timelines.size(); ++i)
    {
        if (g_table.timelines[i] == nullptr)
        {
            continue;
        }
        // Only the owner is set here; the timeline's own Prepare fills in type and number and
        // carries this owner along.
        SetCurrentEvent({static_cast<int32_t>(i), CurrentEvent().type, CurrentEvent().number});
        if (!g_table.timelines[i]->Prepare())
        {
            return false;
        }
    }
    return true;
}

// Takes the lowest empty slot before growing the table. With slot 1 deleted out of 0 to 2, the new
// timeline gets index 1 and the name __newtimeline1.
int32_t TimeLine_Add()
{
    size_t index = 0;
    while (index < g_table.timelines.size() && g_table.timelines[index] != nullptr)
    {
        ++index;
    }
    if (index == g_table.timelines.size())
    {
        g_table.timelines.emplace_back();
        g_table.names.emplace_back();
    }
    char name[32] = {};
    std::snprintf(name, sizeof name, "__newtimeline%d", static_cast<int>(index));
    g_table.timelines[index] = std::make_unique<CTimeLine>();
    g_table.names[index] = name;
    return static_cast<int32_t>(index);
}

bool TimeLine_Delete(int32_t index)
{
    if (!TimeLine_Exists(index))
    {
        return false;
    }
    // The slot is emptied and not erased, so other timelines keep their indices; destroying the
    // timeline frees its events.
    g_table.timelines[static_cast<size_t>(index)].reset();
    g_table.names[static_cast<size_t>(index)].clear();
    return true;
}

// Null covers both an index out of range and an empty slot. The table keeps ownership, so the
// pointer holds only until that timeline is deleted or the table is replaced.
CTimeLine* TimeLine_Get(int32_t index)
{
    if (index < 0 || index >= TimeLine_Count())
    {
        return nullptr;
    }
    return g_table.timelines[static_cast<size_t>(index)].get();
}

bool TimeLine_Exists(int32_t index)
{
    return TimeLine_Get(index) != nullptr;
}

const char* TimeLine_GetName(int32_t index)
{
    return TimeLine_Exists(index) ? g_table.names[static_cast<size_t>(index)].c_str()
                                  : "<undefined>";
}

int32_t TimeLine_FindByName(const char* name)
{
    if (name == nullptr)
    {
        return -1;
    }
    for (size_t i = 0; i < g_table.timelines.size(); ++i)
    {
        // Compares the characters, case included. The null test keeps the cleared name of a
        // deleted slot from matching.
        if (g_table.timelines[i] != nullptr && g_table.names[i] == name)
        {
            return static_cast<int32_t>(i);
        }
    }
    return -1;
}

// Counts slots, empty ones included, which makes it the bound for indices; TimeLine_CountExisting
// skips the empty ones.
int32_t TimeLine_Count()
{
    return static_cast<int32_t>(g_table.timelines.size());
}

int32_t TimeLine_CountExisting()
{
    int32_t n = 0;
    for (const auto& timeline : g_table.timelines)
    {
        n += timeline != nullptr ? 1 : 0;
    }
    return n;
}

void PerformTimelineMoment(CInstance* instance, CInstance* other, int32_t timeline, int32_t moment)
{
    // No moment runs while g_pendingRoom is anything but -1. That case, a missing timeline and a
    // moment out of range all end as word 0.
    const CTimeLine* line = g_pendingRoom == -1 ? TimeLine_Get(timeline) : nullptr;
    const uintptr_t word = line != nullptr ? line->GetMomentEvent(moment) : 0;
    if (word == 0)
    {
        return;
    }
    // Names this moment as the current event for the rest of the function, whichever form the word
    // has.
    const CurrentEventOverride current({timeline, kTimelineEventType, line->GetMomentTime(moment)});
    if ((word & 1) != 0)
    {
        RValue result{};
        // Shifting drops the tag bit and gives the script index, so 15 calls script 7. The script
        // gets no arguments, and its result is freed unused.
        Script_Call(static_cast<int32_t>(word >> 1), static_cast<VKObjectBase*>(instance),
                    static_cast<VKObjectBase*>(other), 0, &result, nullptr);
        FreeValue(&result);
        return;
    }
    reinterpret_cast<CObjectEvent*>(word)->Execute(instance, other);
}

}  // namespace runner
