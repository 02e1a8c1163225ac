/*
 * Measures where frame time goes, as a call tree: Push finds or adds a child of the current entry
 * and opens a marker, and Pop closes the marker and adds the elapsed time to its entry. Time spent
 * inside Push is summed and subtracted from the clock readings, so it does not show up in the
 * figures. StartFrame and EndFrame bracket each frame and keep the frame totals, and BeginStep and
 * EndStep do so for the step. Results leave either through WriteToBuffer, which then starts a new
 * period, or as a text report from Dump, which resets nothing. Everything but the clock lives in
 * one shared state that Init has to set up before the first Push.
 */
#include "Files/Debug/Profiler.h"

#include "Files/Buffer/IBuffer.h"
#include "Files/Code/BuiltinFunction.h"
#include "Files/Code/CCode.h"
#include "Files/Code/GameFormat.h"
#include "Files/Code/RValue.h"
#include "Files/Instance/EventDispatch.h"
#include "Files/Support/LoadSave.h"
#include "Platform/Console.h"
#include "Platform/Timing.h"

#include <algorithm>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace runner
{

namespace
{

// Indexed by section number, so the order has to match the section constants. A constant added
// without a name leaves a null at the end of the table, which RowName prints as "?".
constexpr const char* kSectionNames[kProfilerSectionCount] = {
    "HandleCollision",
    "Collision_Instance",
    "Compute_BoundingBox",
    "PreciseCollision",
    "HandleStep",
    "HandleInstanceMovement",
    "PhysicsWorldUpdate",
    "UpdateActiveLists",
    "HandleAlarm",
    "HandleMouse",
    "HandleOther",
    "ParticleSystem_UpdateAll",
    "DrawRoom",
    "DrawTheRoom",
    "GraphicsFlush",
    "SpriteDraw",
    "SpriteDrawSimple",
    "SoundTick",
    "ProcessMessages",
    "Mainloop_Process",
    "RoomSpeedSync",
    "DoAStep",
    "RoundTrip",
    "ProfileCode",
    "TickDebugger",
    "Start_Frame",
    "End_Frame",
};

// Indexed by the number of the OS type, so entries must keep their places.
constexpr const char* kPlatformNames[] = {
    "Win32", "MacOSX",         "PSP",         "iOS", "Android", "Symbian", "Linux", "WindowsPhone",
    "Tizen", "Windows8Native", "WiiU",        "3DS", "PSVita",  "BB10",    "PS4",   "XboxOne",
    "PS3",   "Xbox360",        "Windows UWP",
};

constexpr size_t kMarkerGrowth = 10;
constexpr size_t kFirstEntryCapacity = 128;
constexpr size_t kFirstSampleCapacity = 0x8000;

// A node of the call tree. Links are indices into the entry table, not pointers, because the table
// moves when it grows; -1 means none. The total includes the time of nested calls.
struct Entry
{
    uint32_t key = 0;
    int64_t count = 0;
    int64_t total = 0;
    int32_t firstChild = -1;
    int32_t nextSibling = -1;
    // Time since the last sample in microseconds; EndFrame copies it into the samples and clears
    // it.
    int32_t frameTime = 0;
};

// One open Push. Its start has the profiler's own time already subtracted, so Pop must subtract it
// from the end reading as well.
struct Marker
{
    int32_t kind = 0;
    int32_t index = 0;
    int32_t entry = 0;
    int64_t start = 0;
};

struct State
{
    bool initialised = false;
    bool enabled = false;
    bool paused = false;
    bool inFrame = false;
    bool collectSamples = false;
    bool dumpToFile = false;
    // Microseconds spent inside Push since the frame began. StartFrame moves the sum to
    // publishedOwnTime, so readers get the figure of the previous frame.
    int64_t ownTime = 0;
    int64_t publishedOwnTime = 0;
    std::vector<Marker> markers;
    std::vector<Entry> entries;
    // Index of the entry under which the next Push looks for its child; 0 is the root.
    int32_t current = 0;
    std::string dumpFile;
    std::string gamePath;  // names the game at the head of the report
    int32_t interval = 0;
    int64_t lastDump = 0;
    bool lastDumpSet = false;
    std::vector<std::string> codeNames;
    bool codeNamesBuilt = false;
    int32_t frameCount = 0;
    int64_t frameStart = 0;
    int64_t totalFrame = 0;
    int64_t totalStep = 0;
    // Sum of the times from one frame start to the next, so it contains the frames themselves as
    // well as the waits between them.
    int64_t totalBetweenFrames = 0;
    int64_t stepStart = 0;
    int64_t lastStep = 0;
    int32_t builtinCount = 0;
    int32_t codeCount = 0;
    std::vector<uint32_t> samples;
};

State g_state;
Profiler::Clock g_clock = nullptr;

// A clock that is set instead must count in microseconds too, since the reports divide by 1000 to
// get milliseconds.
int64_t Now()
{
    return g_clock != nullptr ? g_clock() : GetTimeMicroseconds();
}

// The kind takes the top 4 bits and the index the lower 28: kind 2 with index 5 is 0x20000005.
// Kinds therefore have to stay below 16, and an index of -1 comes back as 0x0FFFFFFF.
uint32_t Key(int kind, int index)
{
    return uint32_t(kind) << 28 | (uint32_t(index) & 0x0FFFFFFFu);
}

int KindOf(uint32_t key)
{
    return int(key >> 28);
}

int IndexOf(uint32_t key)
{
    return int(key & 0x0FFFFFFFu);
}

uint32_t EntryId(const Entry& e, int32_t index)
{
    (void)index;
    // The id sent to readers is decimal: kind 1 with index 42 is 100042. Ids of different kinds
    // stay apart as long as indices are below 100000.
    return uint32_t(IndexOf(e.key) + KindOf(e.key) * 100000);
}

// The game's code indices: the rows of its function table, or the records of the data file's
// code chunk when it has more.
int32_t GameCodeCount()
{
    size_t count = 0;
    if (const GameFunctionTable* table = Code_GetGameFunctionTable(); table != nullptr)
    {
        count = size_t(std::max(0, table->codeCount));
    }
    if (const CodeChunk* records = Code_GetBytecodeRecords(); records != nullptr)
    {
        count = std::max(count, records->records.size());
    }
    return static_cast<int32_t>(std::min<size_t>(count, INT32_MAX));
}

// Entry 0 is the root, which no Push creates and no marker points to; it just holds the first
// top-level child. The markers are cleared too, because they refer to entries by index.
void ResetEntries()
{
    g_state.entries.clear();
    g_state.entries.reserve(kFirstEntryCapacity);
    g_state.entries.push_back(Entry{});
    g_state.current = 0;
    g_state.markers.clear();
}

// The growth rules of the tables: the entry table doubles when its count reaches capacity - 1,
// the marker stack grows by 10.
void AppendEntry(const Entry& entry)
{
    std::vector<Entry>& entries = g_state.entries;
    // With a capacity of 128 the table grows to 256 when it already holds 127 entries.
    // ResetEntries keeps the larger buffer, as clearing a vector does not shrink it.
    if (entries.size() + 1 >= entries.capacity())
    {
        entries.reserve(entries.capacity() * 2);
    }
    entries.push_back(entry);
}

void PushMarker(const Marker& marker)
{
    std::vector<Marker>& markers = g_state.markers;
    if (markers.size() == markers.capacity())
    {
        markers.reserve(markers.capacity() + kMarkerGrowth);
    }
    markers.push_back(marker);
}

void WriteValue(IBuffer* buffer, int32_t type, double value)
{
    // Values travel as doubles, which hold every 32-bit integer exactly; the type argument decides
    // what is written.
    RValue v{};
    v.real = value;
    v.kind = kKindReal;
    buffer->Write(type, &v);
}

// One report line, cut to 1022 characters, then "\n".
[[gnu::format(printf, 2, 3)]] void Line(std::FILE* file, const char* format, ...)
{
    char text[1023] = {};
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    std::fputs(text, file);
    std::fputc('\n', file);
}

std::string RowName(uint32_t key)
{
    const int kind = KindOf(key);
    const int index = IndexOf(key);
    if (kind == kProfilerSection)
    {
        const char* name = Profiler::SectionName(index);
        return std::string("[") + (name != nullptr ? name : "?") + "]";
    }
    if (kind == kProfilerCode)
    {
        // The names exist once Dump has built them. An index out of range, or one with no name
        // found, prints "<?>".
        if (index < g_state.codeCount && size_t(index) < g_state.codeNames.size() &&
            !g_state.codeNames[size_t(index)].empty())
        {
            return g_state.codeNames[size_t(index)];
        }
        return "<?>";
    }
    if (kind == kProfilerBuiltin && index < g_state.builtinCount &&
        index < GetBuiltinFunctionCount())
    {
        BuiltinFunctionRecord* record = nullptr;
        BuiltinFunction function = nullptr;
        int argc = 0;
        GetBuiltinRecord(index, &record, &function, &argc);
        return record != nullptr ? GetBuiltinName(record) : "<?>";
    }
    return "<?>";
}

}  // namespace

void Profiler::SetClock(Clock clock)
{
    // Null goes back to the system clock. The clock lies outside the state, so Init and Free leave
    // it set.
    g_clock = clock;
}

void Profiler::Init(const char* dumpFile, int intervalSeconds, std::string_view gamePath)
{
    // Starts from an empty state, so an earlier run's entries, totals and dump settings are gone.
    g_state = State{};
    g_profilerActive = false;
    State& s = g_state;
    s.gamePath = gamePath;
    s.initialised = true;
    s.dumpToFile = dumpFile != nullptr;
    // Per-frame samples are kept for a reader of the buffer, so a run that reports to a file does
    // not gather them.
    s.collectSamples = dumpFile == nullptr && !g_version2;
    s.markers.reserve(kMarkerGrowth);
    ResetEntries();
    s.builtinCount = GetBuiltinFunctionCount();
    s.codeCount = GameCodeCount();
    if (s.collectSamples)
    {
        s.samples.reserve(kFirstSampleCapacity);
    }
    if (dumpFile != nullptr)
    {
        // With a report file measuring begins at the next StartFrame; without one it waits for
        // Enable.
        s.enabled = true;
        // A bare name goes into the save area.
        const bool hasFolder =
            std::strchr(dumpFile, '/') != nullptr || std::strchr(dumpFile, '\\') != nullptr;
        s.dumpFile = hasFolder ? std::string(dumpFile) : SaveLocation_Resolve(dumpFile);
        // In seconds. At 0 or less EndFrame writes no periodic report, and DumpAtExit writes the
        // one at the end.
        s.interval = intervalSeconds;
    }
}

// Switching off takes effect at once and returns false. Switching on returns whether measuring was
// already active, but does not activate it: StartFrame does that, so a measurement begins on a
// frame boundary with an empty marker stack.
bool Profiler::Enable(bool on)
{
    const bool wasActive = g_profilerActive;
    g_state.enabled = on;
    if (!on)
    {
        g_profilerActive = false;
        return false;
    }
    return wasActive;
}

void Profiler::Pause(bool on)
{
    g_state.paused = on;
    if (on)
    {
        // Resuming does not set the flag again; the next StartFrame does.
        g_profilerActive = false;
    }
}

int64_t Profiler::PublishedOwnTime()
{
    return g_state.publishedOwnTime;
}

void Profiler::StartFrame()
{
    State& s = g_state;
    if (!s.initialised || !s.enabled || s.paused)
    {
        g_profilerActive = false;
        // Forgetting the last start keeps the time spent switched off or paused out of
        // totalBetweenFrames.
        s.frameStart = 0;
        return;
    }
    g_profilerProbe = {&Profiler::Push, &Profiler::Pop};
    g_profilerActive = true;
    s.inFrame = true;
    s.publishedOwnTime = s.ownTime;
    // Zeroed before the markers of the new frame exist. Resetting it while one was open would make
    // that marker's start and end disagree.
    s.ownTime = 0;
    s.markers.clear();
    s.current = 0;
    const int64_t t = Now();
    if (s.frameStart != 0)
    {
        // Starts at 1000 and 17000 add 16000. The first frame has no earlier start and adds
        // nothing.
        s.totalBetweenFrames += t - s.frameStart;
    }
    s.frameStart = t;
}

void Profiler::Push(int kind, int index)
{
    State& s = g_state;
    // Read before anything else, so that the search and the table growth below count as the
    // profiler's own time.
    const int64_t t0 = Now();
    const uint32_t key = Key(kind, index);
    int32_t found = -1;
    int32_t last = -1;
    // Walks the children of the current entry alone, so the same function called from two places
    // gets two entries. The last child is remembered as the place to link a new one, which keeps
    // siblings in the order of their first call.
    for (int32_t child = s.entries[size_t(s.current)].firstChild; child != -1;
         child = s.entries[size_t(child)].nextSibling)
    {
        if (s.entries[size_t(child)].key == key)
        {
            found = child;
            break;
        }
        last = child;
    }
    if (found == -1)
    {
        // The new entry's index is the size before it is appended. Links are set through the table
        // afterwards, because appending may move every entry.
        found = static_cast<int32_t>(s.entries.size());
        Entry entry{};
        entry.key = key;
        AppendEntry(entry);
        if (last == -1)
        {
            s.entries[size_t(s.current)].firstChild = found;
        }
        else
        {
            s.entries[size_t(last)].nextSibling = found;
        }
    }
    s.current = found;
    const int64_t t1 = Now();
    // With t0 = 1000, t1 = 1003 and no own time yet, the start is 1000 and the own time becomes 3.
    // A Pop at 1053 gives (1053 - 3) - 1000 = 50. A nested Push raises the own time in the same
    // way, so its cost is taken out of the enclosing call too.
    PushMarker(Marker{kind, index, found, t0 - s.ownTime});
    s.ownTime += t1 - t0;
}

void Profiler::Pop()
{
    State& s = g_state;
    // Callers always pair Pop with Push; an empty stack has nothing to close.
    if (s.markers.empty())
    {
        s.current = 0;
        return;
    }
    const Marker marker = s.markers.back();
    s.markers.pop_back();
    // One span is kept in 32 bits, enough for about 71 minutes; the total it is added to has 64.
    const uint32_t elapsed = static_cast<uint32_t>((Now() - s.ownTime) - marker.start);
    Entry& entry = s.entries[size_t(marker.entry)];
    entry.count += 1;
    entry.total += elapsed;
    entry.frameTime = static_cast<int32_t>(uint32_t(entry.frameTime) + elapsed);
    // The marker below belongs to the caller, so its entry becomes current again; with none left
    // it is the root.
    s.current = s.markers.empty() ? 0 : s.markers.back().entry;
}

void Profiler::BeginStep()
{
    // Taken before the Push, whose cost is then cancelled out in EndStep by the grown own time.
    // StartFrame has to come first, since it zeroes that sum.
    g_state.stepStart = Now() - g_state.ownTime;
    g_state.lastStep = 0;
    Push(kProfilerSection, kSectionDoAStep);
}

void Profiler::EndStep()
{
    // Closes the section that BeginStep opened; pushes made in between must have been popped by
    // now, or this would close one of them.
    Pop();
    const int64_t d = Now() - g_state.ownTime - g_state.stepStart;
    g_state.totalStep += d;
    g_state.lastStep = d;
}

void Profiler::EndFrame()
{
    State& s = g_state;
    // Cleared even when measuring stopped during the frame, so that WriteToBuffer is not held back
    // by it. Such a frame is not counted.
    s.inFrame = false;
    if (!g_profilerActive)
    {
        return;
    }
    s.frameCount += 1;
    const int64_t frameTime = Now() - s.ownTime - s.frameStart;
    s.totalFrame += frameTime;

    if (s.collectSamples)
    {
        const size_t n = s.entries.size();
        // Three words of header (frame time, step time, entry count) and three per entry: 5
        // entries take 18 words. A table holding just the root sends no rows.
        const size_t words = 3 + (n >= 2 ? 3 * n : 0);
        if (s.samples.size() + words > s.samples.capacity())
        {
            s.samples.reserve(std::max(s.samples.capacity() * 2, s.samples.size() + words));
        }
        s.samples.push_back(static_cast<uint32_t>(frameTime));
        s.samples.push_back(static_cast<uint32_t>(s.lastStep));
        s.samples.push_back(static_cast<uint32_t>(n));
        if (n >= 2)
        {
            for (size_t i = 0; i < n; ++i)
            {
                Entry& e = s.entries[i];
                s.samples.push_back(EntryId(e, int32_t(i)));
                s.samples.push_back(static_cast<uint32_t>(e.frameTime));
                e.frameTime = 0;
                // The sibling goes in the upper 16 bits and the child in the lower: sibling 7
                // without a child is 0x0007FFFF, as -1 is cut to 0xFFFF.
                s.samples.push_back((uint32_t(e.nextSibling) & 0xFFFFu) << 16 |
                                    (uint32_t(e.firstChild) & 0xFFFFu));
            }
        }
    }

    if (s.dumpToFile && s.interval > 0)
    {
        const int64_t now = Now();
        if (!s.lastDumpSet)
        {
            // The first measured frame just starts the interval, so a report comes once the
            // interval has passed, not at once.
            s.lastDumpSet = true;
            s.lastDump = now;
        }
        else if (now - s.lastDump > int64_t(s.interval) * 1000000)
        {
            // The report file is opened for writing afresh, so each report replaces the one before
            // it.
            Dump();
            s.lastDump = now;
        }
    }
}

void Profiler::WriteToBuffer(IBuffer* buffer)
{
    State& s = g_state;
    if (s.inFrame || s.frameCount == 0)
    {
        // During a frame, or with none measured, a lone 0 is written and the figures are kept for
        // a later call.
        WriteValue(buffer, eBuffer_S32, 0);
        return;
    }
    WriteValue(buffer, eBuffer_S32, s.frameCount);
    WriteValue(buffer, eBuffer_F32, double(s.totalFrame) / 1000.0);
    WriteValue(buffer, eBuffer_F32, double(s.totalStep) / 1000.0);
    WriteValue(buffer, eBuffer_F32, double(s.totalBetweenFrames) / 1000.0);
    const size_t n = s.entries.size();
    WriteValue(buffer, eBuffer_S32, double(n));
    if (n >= 2)
    {
        for (size_t i = 0; i < n; ++i)
        {
            const Entry& e = s.entries[i];
            WriteValue(buffer, eBuffer_U32, EntryId(e, int32_t(i)));
            WriteValue(buffer, eBuffer_U32, double(uint32_t(e.count)));
            WriteValue(buffer, eBuffer_U32, double(uint32_t(e.total)));
            WriteValue(buffer, eBuffer_S32, e.firstChild);
            WriteValue(buffer, eBuffer_S32, e.nextSibling);
        }
    }
    if (s.collectSamples)
    {
        // Tells the reader whether sample bytes follow: 1 here, 0 below.
        WriteValue(buffer, eBuffer_U32, 1);
        std::vector<uint8_t> bytes(s.samples.size() * 4);
        for (size_t i = 0; i < s.samples.size(); ++i)
        {
            for (int b = 0; b < 4; ++b)
            {
                // Splits each word lowest byte first, so the layout does not depend on the
                // machine's byte order.
                bytes[4 * i + size_t(b)] = static_cast<uint8_t>(s.samples[i] >> (8 * b));
            }
        }
        const int32_t end =
            Buffer_CopyMemory(buffer, bytes.data(), int32_t(bytes.size()), 0, int32_t(bytes.size()),
                              buffer->Position(), true, false, false);
        if (end >= 0)
        {
            // The position is moved past the copied bytes by hand; a negative result leaves it
            // where it was.
            buffer->SetPosition(end);
        }
        s.samples.clear();
    }
    else
    {
        WriteValue(buffer, eBuffer_U32, 0);
    }
    // What was written is dropped, so the next call covers the frames after this one.
    s.frameCount = 0;
    s.totalFrame = 0;
    s.totalStep = 0;
    s.totalBetweenFrames = 0;
    ResetEntries();
}

void Profiler::Dump()
{
    State& s = g_state;
    GetDebugConsole().Output("Dumping profile data to %s\n", s.dumpFile.c_str());
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(s.dumpFile.c_str(), "w"),
                                                         &std::fclose);
    if (!file)
    {
        GetDebugConsole().Output("...FAILED to open file\n");
        return;
    }
    if (!s.codeNamesBuilt)
    {
        // Set before the walk, so the names are gathered once per Init, at the first report. The
        // first name found for an index stays.
        s.codeNamesBuilt = true;
        s.codeNames.assign(size_t(std::max(0, s.codeCount)), std::string());
        // Code runs are keyed by code index; several entries may share one (a room's creation
        // code and an event), and they share its name.
        for (const CCode* code = Code_GetList(); code != nullptr; code = code->next)
        {
            if (code->name != nullptr && code->codeIndex >= 0 && code->codeIndex < s.codeCount &&
                s.codeNames[size_t(code->codeIndex)].empty())
            {
                s.codeNames[size_t(code->codeIndex)] = code->name;
            }
        }
    }

    // One row per key, in the order keys first appear; then by total time, largest first.
    struct Row
    {
        uint32_t key;
        int64_t count;
        int64_t total;
    };
    std::vector<Row> rows;
    // Starts at 1 to leave out the root. Entries with the same key under different callers are
    // added up into one row.
    for (size_t i = 1; i < s.entries.size(); ++i)
    {
        const Entry& e = s.entries[i];
        auto it =
            std::find_if(rows.begin(), rows.end(), [&](const Row& r) { return r.key == e.key; });
        if (it == rows.end())
        {
            rows.push_back(Row{e.key, e.count, e.total});
        }
        else
        {
            it->count += e.count;
            it->total += e.total;
        }
    }
    // The stable sort keeps rows with equal totals in the order they first appeared.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const Row& a, const Row& b) { return a.total > b.total; });

    const float frames = static_cast<float>(s.frameCount);
    const double totalMs = double(s.totalFrame) / 1000.0;
    // The "\n" in the format, on top of the one Line adds, leaves a blank line under the heading.
    Line(file.get(), "%s (%s)\n", s.gamePath.c_str(), PlatformName(static_cast<int>(OS_GetType())));
    Line(file.get(), "%-30s %d", "Frame Count:", s.frameCount);
    Line(file.get(), "%-30s %d", "Frame total ms:", static_cast<int>(totalMs));
    Line(file.get(), "%-30s %.2f", "Average frame time(ms):", totalMs / s.frameCount);
    Line(file.get(), "%-30s %.2f",
         "Average step time(ms):", double(s.totalStep) / 1000.0 / s.frameCount);
    Line(file.get(), "%s", "");
    Line(file.get(), "%-50s %-12s %-12s %s", "CALL", "MS/FRAME", "MS/CALL", "CALLS/FRAME");
    for (const Row& row : rows)
    {
        const float total = static_cast<float>(row.total);
        const float count = static_cast<float>(row.count);
        // The factor 0.001 turns microseconds into milliseconds: a total of 50000 over 100 calls
        // in 10 frames prints 5.000 per frame, 0.500 per call and 10.000 calls per frame.
        Line(file.get(), "%-50s %-12.3f %-12.3f %.3f", RowName(row.key).c_str(),
             double(total / frames * 0.001f), double(total / count * 0.001f),
             double(count / frames));
    }
}

void Profiler::DumpAtExit()
{
    if (g_state.initialised && g_state.dumpToFile && !g_state.dumpFile.empty())
    {
        Dump();
    }
}

void Profiler::Free()
{
    if (g_state.initialised)
    {
        // Releases the tables with the old state. The entry table is then empty, without even a
        // root, so Push needs another Init first; the active flag is cleared for the same reason.
        g_state = State{};
        g_profilerActive = false;
    }
}

const char* Profiler::SectionName(int section)
{
    return section >= 0 && section < kProfilerSectionCount ? kSectionNames[section] : nullptr;
}

const char* Profiler::PlatformName(int osType)
{
    return osType >= 0 && osType < int(std::size(kPlatformNames)) ? kPlatformNames[osType] : "?";
}

}  // namespace runner
