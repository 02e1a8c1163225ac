// Asynchronous buffer saves and loads over the sandbox tree: the request ids, the Other event 72
// with its map, the group rules and their error texts, the reference a pending load holds, and
// buffer_save/buffer_load through the same save folder.
#include "../IO/SandboxFixture.h"
#include "Files/Buffer/Buffer_Async.h"
#include "Files/Buffer/Buffer_Manager.h"
#include "Files/Code/BuiltinFunction.h"
#include "Files/Code/RuntimeError.h"
#include "Files/Code/ValueTestSupport.h"
#include "Files/Function/Function_Data_Structures.h"
#include "Files/Run/EventPasses.h"
#include "Files/Support/Support_DS_Handles.h"
#include "Files/Support/Support_Data_Structures.h"
#include "Files/Variable/Variable_Instance.h"
#include "Platform/MemoryManager.h"
#include "Support/BuiltinCall.h"
#include "Support/ProcessMemory.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace buffer_async_test
{

using namespace runner;
using namespace runner::test;

namespace
{

// Drives the buffer built-ins by name against a temporary save and program folder, with no game
// running. A request only queues work; Async_Step carries it out and raises event 72, which
// Record, installed as an event hook, copies into this list. Tests therefore call a built-in,
// step, then look at the list, the files and the buffers' reference counts. The last test repeats
// the load in a child process that is short of memory.
std::vector<std::map<std::string, double>> g_events;

// The map exists only while the event runs, so its fields are copied here rather than looked up by
// the tests later. Each value is stored as a number, and without a map the entry holds just
// "event".
void Record(int32_t, int32_t number)
{
    std::map<std::string, double> fields{{"event", number}};
    if (const CDS_Map* map = DS_MapGet(g_asyncLoadMapId))
    {
        for (const DSMapEntry* e = map->FindFirst(); e != nullptr; e = map->FindNext(&e->key))
        {
            fields[GetValueString(&e->key)] = e->value.real;
        }
    }
    g_events.push_back(fields);
}

RValue Text(const std::string& s)
{
    RValue v{};
    MakeStringValue(&v, s.c_str());
    return v;
}

class BufferAsync : public filestest::SandboxTree
{
protected:
    // The built-in tables, the buffers and the save/load state are global, so each is cleared
    // before a test. Clearing g_events last drops anything recorded up to then.
    void SetUp() override
    {
        SandboxTree::SetUp();
        FreeBuiltinFunctions();
        InitDSFunctions();
        InitBufferFunctions();
        Buffer_FreeAll();
        AsyncSaveLoad_Reset();
        g_events.clear();
        g_eventPassHooks.sequenceRoomEvent = &Record;
        g_errorSuppressed = false;
        g_errorPending = false;
    }
    // The step comes first so that requests still queued finish while their buffers and the hook
    // exist. The reset then drops state such as a group that a test left open, before the buffers
    // themselves are freed.
    void TearDown() override
    {
        Async_Step();
        AsyncSaveLoad_Reset();
        g_eventPassHooks = EventPassHooks{};
        Buffer_FreeAll();
        FreeBuiltinFunctions();
        SandboxTree::TearDown();
    }

    // Takes over its arguments and frees them, so Text(...) can be passed inline. Each call also
    // refreshes error, which is empty after a call that raised nothing. The number is read before
    // the result is freed, and means something only for built-ins that return one.
    double Call(const char* name, std::vector<RValue> args = {})
    {
        RValue v = CallBuiltin(name, args, &error);
        for (RValue& a : args)
        {
            FreeValue(&a);
        }
        const double d = v.real;
        FreeValue(&v);
        return d;
    }
    // The buffer is created at the exact length of the text, so its used range ends with the last
    // character.
    int32_t Holding(const std::string& bytes, int kind = kBufferGrow)
    {
        const int32_t id = Buffer_Create(int32_t(bytes.size()), kind, 1);
        Buffer_Get(id)->WriteBytes(bytes.data(), 1, int32_t(bytes.size()));
        return id;
    }
    // Reads n raw bytes without a check, so n must not exceed the buffer's size.
    std::string Contents(int32_t id, int n)
    {
        return std::string(reinterpret_cast<const char*>(Buffer_Get(id)->Data()), size_t(n));
    }
    // A file that cannot be opened reads as an empty string, the same as an empty file.
    static std::string FileText(const std::filesystem::path& p)
    {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    std::string error;
};

}  // namespace

TEST_F(BufferAsync, ASingleSaveAnswersWithEvent72AndWritesIntoTheDefaultFolder)
{
    const int32_t id = Holding("hello world");
    // Offset 6 and size 5 select "world" out of "hello world".
    const double request = Call("buffer_save_async", {Real(id), Text("one.bin"), Real(6), Real(5)});
    EXPECT_GE(request, 0.0);
    // The bytes were taken at the call.
    Buffer_Get(id)->Data()[6] = 'W';
    // Nothing is reported from inside the call itself; the answer waits for the step.
    EXPECT_TRUE(g_events.empty());
    Async_Step();
    ASSERT_EQ(g_events.size(), 1u);
    EXPECT_EQ(g_events[0]["event"], 72.0);
    EXPECT_EQ(g_events[0]["id"], request);
    // A status of 1 is success and 0 is failure, as the missing file in the next test shows.
    EXPECT_EQ(g_events[0]["status"], 1.0);
    EXPECT_EQ(g_events[0]["error"], 0.0);
    EXPECT_EQ(FileText(save / "default" / "one.bin"), "world");
    // The event's map is gone once the step returns, so a handler must not keep its id.
    EXPECT_EQ(DS_MapGet(int32_t(g_asyncLoadMapId)), nullptr);

    // A size beyond the used range is cut to it; a negative one is refused.
    Call("buffer_save_async", {Real(id), Text("two.bin"), Real(9), Real(100)});
    Async_Step();
    // From offset 9 only two of the 11 bytes remain, so a request for 100 writes "ld".
    EXPECT_EQ(FileText(save / "default" / "two.bin"), "ld");
    Call("buffer_save_async", {Real(id), Text("three.bin"), Real(0), Real(-1)});
    EXPECT_EQ(error, "buffer_save_async: Illegal size -1");
}

TEST_F(BufferAsync, LoadsHoldTheirBufferUntilTheEventAndCutToAFixedBuffer)
{
    std::filesystem::create_directories(save / "default");
    std::ofstream(save / "default" / "ten.bin", std::ios::binary) << "0123456789";
    // The file has ten bytes and a fixed buffer cannot grow, so only the first four arrive and the
    // load still counts as a success.
    const int32_t fixed = Buffer_Create(4, kBufferFixed, 1);
    const double request =
        Call("buffer_load_async", {Real(fixed), Text("ten.bin"), Real(0), Real(-1)});
    // The pending load counts as one user of the buffer. This is what makes buffer_delete refuse
    // below, and the count is back at 0 after the event.
    EXPECT_EQ(Buffer_Get(fixed)->RefCount(), 1);
    Call("buffer_delete", {Real(fixed)});
    EXPECT_EQ(error, "Cannot delete buffer, it's in use by 1 others");
    Async_Step();
    ASSERT_EQ(g_events.size(), 1u);
    EXPECT_EQ(g_events[0]["id"], request);
    EXPECT_EQ(g_events[0]["status"], 1.0);
    EXPECT_EQ(Contents(fixed, 4), "0123");
    EXPECT_EQ(Buffer_Get(fixed)->RefCount(), 0);

    // A file in neither place: status 0, the buffer unchanged, the reference given back.
    const int32_t grow = Holding("keep");
    Call("buffer_load_async", {Real(grow), Text("missing.bin"), Real(0), Real(-1)});
    Async_Step();
    ASSERT_EQ(g_events.size(), 2u);
    EXPECT_EQ(g_events[1]["status"], 0.0);
    EXPECT_EQ(Contents(grow, 4), "keep");
    EXPECT_EQ(Buffer_Get(grow)->RefCount(), 0);
    Call("buffer_delete", {Real(grow)});
    EXPECT_EQ(error, "");
}

TEST_F(BufferAsync, GroupsGatherOneKindOfWorkUnderTheirFolder)
{
    const int32_t a = Holding("aa");
    const int32_t b = Holding("bbb");
    Call("buffer_async_group_begin", {Text("slot1")});
    // Inside a group a save answers -1 instead of an id. The one id comes from
    // buffer_async_group_end, and a single event answers for both files.
    EXPECT_EQ(Call("buffer_save_async", {Real(a), Text("a.bin"), Real(0), Real(2)}), -1.0);
    EXPECT_EQ(Call("buffer_save_async", {Real(b), Text("b.bin"), Real(0), Real(3)}), -1.0);
    // Neither this refused begin nor the refused load after it disturbs the open group: slot1
    // still ends normally and writes both of its files.
    Call("buffer_async_group_begin", {Text("slot2")});
    EXPECT_EQ(error, "only one buffer group at a time");
    Call("buffer_load_async", {Real(a), Text("a.bin"), Real(0), Real(-1)});
    EXPECT_EQ(error, "mixing async save and loads in the same group");
    const double request = Call("buffer_async_group_end");
    EXPECT_GE(request, 0.0);
    Async_Step();
    ASSERT_EQ(g_events.size(), 1u);
    EXPECT_EQ(g_events[0]["id"], request);
    EXPECT_EQ(FileText(save / "slot1" / "a.bin"), "aa");
    EXPECT_EQ(FileText(save / "slot1" / "b.bin"), "bbb");

    const struct
    {
        const char* name;
        const char* error;
    } names[] = {{"a/b", "Group name should not contain whitespace or slash characters."},
                 {"a b", "Group name should not contain whitespace or slash characters."},
                 {"a\\b", "Group name should not contain whitespace or slash characters."}};
    for (const auto& c : names)
    {
        SCOPED_TRACE(c.name);
        Call("buffer_async_group_begin", {Text(c.name)});
        EXPECT_EQ(error, c.error);
        // Ending the group right after the refused begin shows that the bad name left nothing
        // open.
        Call("buffer_async_group_end");
        EXPECT_EQ(error, "no matching buffer_group_begin") << "no group was opened";
    }
    // An empty group raises and stays open.
    Call("buffer_async_group_begin", {Text("empty")});
    Call("buffer_async_group_end");
    EXPECT_EQ(error, "no content in group to save");
    Call("buffer_async_group_begin", {Text("again")});
    EXPECT_EQ(error, "only one buffer group at a time");
}

TEST_F(BufferAsync, ALoadGroupMixingProgramAndSaveFilesIsRefusedAndGivesBackItsReferences)
{
    std::ofstream(program / "shipped.bin", std::ios::binary) << "ship";
    const int32_t a = Holding("xx");
    const int32_t b = Holding("yy");
    Call("buffer_async_group_begin", {Text("mixed")});
    // No file named saved.bin is made here, so this load counts as save data, while shipped.bin is
    // found in the program folder. The mix is refused when the group ends, which must also release
    // the references both loads took.
    Call("buffer_load_async", {Real(a), Text("saved.bin"), Real(0), Real(-1)});
    Call("buffer_load_async", {Real(b), Text("shipped.bin"), Real(0), Real(-1)});
    Call("buffer_async_group_end");
    EXPECT_EQ(error, "Do not mix buffer loads from bundle and savedata in one group.");
    Async_Step();
    EXPECT_TRUE(g_events.empty()) << "no event for a refused group";
    EXPECT_EQ(Buffer_Get(a)->RefCount(), 0);
    EXPECT_EQ(Buffer_Get(b)->RefCount(), 0);
}

TEST_F(BufferAsync, GroupOptionsAnswerAsTheirTableSays)
{
    // Options are accepted with no group open. The answer is 1 for the first two names and 0 for
    // the others, including a name that is not an option at all.
    EXPECT_EQ(Call("buffer_async_group_option", {Text("subtitle"), Text("Slot")}), 1.0);
    EXPECT_EQ(Call("buffer_async_group_option", {Text("showdialog"), Real(1)}), 1.0);
    EXPECT_EQ(Call("buffer_async_group_option", {Text("temprloc"), Text((save / "x").string())}),
              0.0);
    EXPECT_EQ(Call("buffer_async_group_option", {Text("saveslotsize"), Real(5)}), 0.0);
    EXPECT_EQ(Call("buffer_async_group_option", {Text("colour"), Real(5)}), 0.0);
}

TEST_F(BufferAsync, SaveAndLoadGoThroughTheSaveFolder)
{
    const int32_t id = Holding("payload");
    // The synchronous save writes straight into the save folder, without the "default" folder that
    // asynchronous requests outside a group use.
    Call("buffer_save", {Real(id), Text("p.bin")});
    EXPECT_EQ(FileText(save / "p.bin"), "payload");
    Call("buffer_save_ext", {Real(id), Text("q.bin"), Real(3), Real(2)});
    // Offset 3 and size 2 of "payload" give "lo".
    EXPECT_EQ(FileText(save / "q.bin"), "lo");
    const double loaded = Call("buffer_load", {Text("p.bin")});
    ASSERT_GE(loaded, 0.0);
    EXPECT_EQ(Buffer_Get(int32_t(loaded))->Size(), 7);
    EXPECT_EQ(Buffer_Get(int32_t(loaded))->UsedSize(), 7);
    EXPECT_EQ(Buffer_Get(int32_t(loaded))->Position(), 0);
    // A missing file is an ordinary answer of -1 and raises no error, whereas an empty file
    // further down gives a valid buffer of size 0.
    EXPECT_EQ(Call("buffer_load", {Text("nothing.bin")}), -1.0);
    EXPECT_EQ(error, "");
    EXPECT_EQ(Call("buffer_load", {Text("http://example.com/x")}), -1.0);
    std::ofstream(save / "empty.bin", std::ios::binary);
    const double empty = Call("buffer_load", {Text("empty.bin")});
    ASSERT_GE(empty, 0.0);
    EXPECT_EQ(Buffer_Get(int32_t(empty))->Size(), 0);
    // Partial loads at an offset; a wrap buffer continues at its start.
    const int32_t wrap = Buffer_Create(4, kBufferWrap, 1);
    // Takes three bytes from file offset 1, "ayl", and places them from buffer offset 2. The first
    // two fill bytes 2 and 3, the "l" wraps to byte 0, and byte 1 keeps its zero.
    Call("buffer_load_partial", {Real(wrap), Text("p.bin"), Real(1), Real(3), Real(2)});
    EXPECT_EQ(Contents(wrap, 4), std::string("l\0ay", 4));
}

}  // namespace buffer_async_test

namespace buffer_async_test
{

namespace
{

// The runner's own hook: a failed allocation is raised as a runtime error.
void RaiseOnFailure(const char* message, bool)
{
    // Raising turns a failed allocation into an exception that can be caught, which the child
    // relies on when it allocates again after the load.
    RaiseErrorText(message);
}

}  // namespace

// A file larger than the memory left fails its load: the request is answered with status 0, the
// console says why, and the memory is the game's again. The load runs in a child process under
// an address-space limit.
TEST_F(BufferAsync, AFileLargerThanTheMemoryLeftFailsItsLoadAndTheGameGoesOn)
{
#if defined(RUNNER_SANITIZE)
    GTEST_SKIP() << "the sanitizer's shadow memory does not fit under an address-space limit";
#endif
    std::filesystem::create_directories(save / "default");
    {
        std::ofstream out(save / "default" / "huge.bin", std::ios::binary);
        const std::string megabyte(size_t{1} << 20, 'h');
        // The file comes to 160 MiB against a limit of 96 MiB, so its contents cannot fit in
        // memory at once.
        for (int i = 0; i < 160; ++i)
        {
            out << megabyte;
        }
    }
    const std::filesystem::path said = save / "said.txt";
    // Output still buffered at the fork would be copied into the child and could be written twice.
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0)
    {
        // Standard output and error both go to a file in the save folder, which the parent reads
        // to check the console message.
        const int fd = ::open(said.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(fd, 1);
        ::dup2(fd, 2);
        MemoryManager::SetFailureHook(RaiseOnFailure);
        if (!testmemory::LimitAddressSpace(rlim_t{96} << 20))
        {
            // Code 2 tells a limit that could not be set from a failed check, which gives 1. The
            // child leaves through _Exit so that it never returns into the test framework or runs
            // the fixture's TearDown on folders the parent still uses.
            std::_Exit(2);
        }
        const int32_t buffer = Holding("keep");
        const double request =
            Call("buffer_load_async", {Real(buffer), Text("huge.bin"), Real(0), Real(-1)});
        Async_Step();
        // Stays null if the allocation raises, so the check below fails with a normal exit code
        // instead of an exception leaving the child.
        void* after = nullptr;
        try
        {
            after = RUNNER_ALLOC(uint64_t{48} << 20);
        }
        catch (const VKKFLException&)
        {}
        // The event count is tested first because the later terms index g_events[0].
        const bool ok = g_events.size() == 1 && g_events[0]["id"] == request &&
                        g_events[0]["status"] == 0.0 && Contents(buffer, 4) == "keep" &&
                        Buffer_Get(buffer)->RefCount() == 0 && after != nullptr;
        std::fprintf(stderr, "\nevents %zu, memory after %d\n", g_events.size(), after != nullptr);
        // _Exit does not flush stdio streams, so this is done by hand.
        std::fflush(nullptr);
        std::_Exit(ok ? 0 : 1);
    }
    // If fork fails, the loop is skipped and status stays -1. That value does not read as a normal
    // exit, so the assertion below fails rather than passing without a child.
    int status = -1;
    // A signal can interrupt the wait before the child has ended, so the wait is repeated on
    // EINTR.
    while (child > 0 && waitpid(child, &status, 0) < 0 && errno == EINTR)
    {}
    const std::string text = FileText(said);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status) << "\n" << text;
    EXPECT_EQ(WEXITSTATUS(status), 0) << text;
    EXPECT_NE(text.find("Memory allocation failed: Attempting to allocate "), std::string::npos)
        << text;
}

}  // namespace buffer_async_test
