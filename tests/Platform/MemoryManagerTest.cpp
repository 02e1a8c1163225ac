/*
 * Exercises the runner's allocator from the outside: the RUNNER_ALLOC family, aligned and
 * interpreter blocks, value slots, operator new and the C-shaped functions. Blocks come either
 * from size-class pools or from the heap with a header, and most tests tell the two apart through
 * IsHeapBlock and pointer identity. Pools, hooks, ceiling and peak are process or thread state
 * that outlives a test, so tests compare against figures taken beforehand and undo what they
 * install. Several tests first dirty and free a block of the same size, so that a later check for
 * zeros means something. The exhaustion test runs in a forked child because it limits the address
 * space.
 */
#include "Platform/MemoryManager.h"
#include "Support/ProcessMemory.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <thread>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
// Let the huge requests below fail with null instead of stopping the program.
extern "C" const char* __asan_default_options()
{
    return "allocator_may_return_null=1";
}
#endif

namespace memory_manager_test
{

using runner::MemoryManager;

namespace
{

// Made during static initialisation, before anything has enabled the pools.
std::vector<unsigned char> g_earlyBlock(40, 7);

// Keeps the compiler from assuming anything about the bytes behind p.
void Escape(void* p)
{
    // The empty instruction takes p as input and clobbers memory, so the compiler must assume the
    // bytes were read or written. Without it, it may drop a new/delete pair or treat reads of
    // fresh memory as undefined.
    asm volatile("" : : "r"(p) : "memory");
}

// With n equal to 0 this is true without reading anything, which the zero-size operator new case
// relies on.
bool AllBytesAre(const void* p, size_t n, unsigned char value)
{
    const auto* b = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < n; ++i)
    {
        if (b[i] != value)
        {
            return false;
        }
    }
    return true;
}

// Tests of the size-class pools; sanitizer builds keep the pools off and skip them.
class MemoryPools : public testing::Test
{
protected:
    // A skip raised in SetUp also keeps the test body from running, so the bodies may assume that
    // the pools are active.
    void SetUp() override
    {
        MemoryManager::EnablePools();
        if (!MemoryManager::PoolsActive())
        {
            GTEST_SKIP() << "the pools are off in this build";
        }
    }
};

char g_failureMessage[1100];
bool g_failureFatal = false;
int g_failureCalls = 0;
char g_logLine[256];

// Copies the text, because the caller's buffer need not outlive the call. A message longer than
// the buffer is cut but stays terminated.
void RecordFailure(const char* message, bool fatal)
{
    std::snprintf(g_failureMessage, sizeof(g_failureMessage), "%s", message);
    g_failureFatal = fatal;
    ++g_failureCalls;
}

void RecordLog(const char* text)
{
    std::snprintf(g_logLine, sizeof(g_logLine), "%s", text);
}

// Installs the recording hooks for one test and removes them afterwards.
class RecordingHooks
{
public:
    // The records are cleared before the hooks go in, so everything counted afterwards belongs to
    // this test.
    RecordingHooks()
    {
        g_failureMessage[0] = '\0';
        g_logLine[0] = '\0';
        g_failureFatal = false;
        g_failureCalls = 0;
        MemoryManager::SetFailureHook(RecordFailure);
        MemoryManager::SetDebugOutput(RecordLog);
    }
    ~RecordingHooks()
    {
        // Without this, failures and log lines of later tests would still land in the global
        // records.
        MemoryManager::SetFailureHook(nullptr);
        MemoryManager::SetDebugOutput(nullptr);
    }
};

}  // namespace

// The vector's storage comes through operator new, which runs on the manager. Turning the pools on
// later must not change how such a block is recognised or freed.
TEST(MemoryManager, BlocksFromBeforeThePoolsKeepTheirHeaders)
{
    ASSERT_EQ(g_earlyBlock.size(), 40u);
    MemoryManager::EnablePools();
    // 40 bytes would come from a pool now; the early block still carries its header.
    EXPECT_TRUE(MemoryManager::IsHeapBlock(g_earlyBlock.data()));
    EXPECT_TRUE(AllBytesAre(g_earlyBlock.data(), 40, 7));
    // It is freed during static destruction, after the pools have been enabled.
}

// Zero bytes is not a failure: each way of asking gives null, and the free that follows for such a
// result has to accept it.
TEST(MemoryManager, ZeroBytesGiveNullAndNullIsIgnored)
{
    EXPECT_EQ(RUNNER_ALLOC(0), nullptr);
    EXPECT_EQ(RUNNER_ALLOC_CLEAR(0), nullptr);
    EXPECT_EQ(MemoryManager::AllocateAligned(0, 64, __FILE__, __LINE__, true), nullptr);
    EXPECT_EQ(RUNNER_REALLOC(nullptr, 0), nullptr);
    RUNNER_FREE(nullptr);
    EXPECT_FALSE(MemoryManager::IsHeapBlock(nullptr));
}

// Requests up to 512 bytes round up to a power of two, at least 8: 9 gives 16, 129 gives 256. The
// 16384 class takes that exact size only, so both 16383 and 16385 get a header.
TEST_F(MemoryPools, SizesMapToTheirClass)
{
    struct Case
    {
        uint64_t size;
        uint64_t blockSize;  // 0: a header block
    };
    const Case cases[] = {
        {1, 8},     {8, 8},         {9, 16},    {16, 16},    {17, 32}, {33, 64},
        {100, 128}, {129, 256},     {257, 512}, {512, 512},  {513, 0}, {4096, 0},
        {16383, 0}, {16384, 16384}, {16385, 0}, {100000, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.size);
        void* p = RUNNER_ALLOC(c.size);
        ASSERT_NE(p, nullptr);
        // Writing the full request makes a block that is too short overrun its neighbour.
        std::memset(p, 0x5A, c.size);
        if (c.blockSize != 0)
        {
            EXPECT_FALSE(MemoryManager::IsHeapBlock(p));
            // A pooled block is aligned to its own size, so a 100-byte request lands on a multiple
            // of 128.
            EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % c.blockSize, 0u);
            // The old size of a pooled block is its block size: resizing to it keeps the block.
            EXPECT_EQ(RUNNER_REALLOC(p, c.blockSize), p);
        }
        else
        {
            EXPECT_TRUE(MemoryManager::IsHeapBlock(p));
            // A header block remembers the requested size itself, so here only c.size counts as
            // unchanged.
            EXPECT_EQ(RUNNER_REALLOC(p, c.size), p);
        }
        RUNNER_FREE(p);
    }
}

// The pool's free list works as a stack. Requests for 24, 20 and 32 bytes share the 32-byte class,
// so freeing a and then b makes the next two requests return b and then a.
TEST_F(MemoryPools, TheLastFreedBlockIsHandedOutFirst)
{
    void* a = RUNNER_ALLOC(24);
    void* b = RUNNER_ALLOC(24);
    ASSERT_NE(a, b);
    // Taken while both blocks are out. The figure covers the bytes lying free in the pools, so
    // returning two 32-byte blocks raises it by 64.
    const int64_t before = MemoryManager::GetPoolBytes();
    RUNNER_FREE(a);
    RUNNER_FREE(b);
    // Freed blocks stay with the pool.
    EXPECT_EQ(MemoryManager::GetPoolBytes(), before + 64);
    EXPECT_EQ(RUNNER_ALLOC(20), b);
    EXPECT_EQ(RUNNER_ALLOC(32), a);
    RUNNER_FREE(a);
    RUNNER_FREE(b);
}

// Freeing or resizing starts from a bare pointer, so the pool must be found from the address
// alone. At 15 blocks per chunk, 400 large blocks need about 27 chunks.
TEST_F(MemoryPools, ManyChunksStayFindable)
{
    // 15 blocks of 16 KB per chunk: enough chunks to grow the range table several times.
    std::vector<void*> blocks;
    for (int i = 0; i < 400; ++i)
    {
        blocks.push_back(RUNNER_ALLOC(16384));
        ASSERT_NE(blocks.back(), nullptr);
    }
    // Interleave other classes so that chunks of several pools share the table.
    std::vector<void*> small;
    for (int i = 0; i < 20000; ++i)
    {
        small.push_back(RUNNER_ALLOC(8));
    }
    for (void* p : blocks)
    {
        ASSERT_FALSE(MemoryManager::IsHeapBlock(p));
        // Resizing to the block size keeps the pointer only if the lookup finds the right pool,
        // since the old size is taken from there.
        ASSERT_EQ(RUNNER_REALLOC(p, 16384), p);
    }
    const int64_t before = MemoryManager::GetPoolBytes();
    for (void* p : blocks)
    {
        RUNNER_FREE(p);
    }
    for (void* p : small)
    {
        RUNNER_FREE(p);
    }
    // All blocks must be back in their own class: 6553600 bytes from the large ones plus 160000
    // from the small ones.
    EXPECT_EQ(MemoryManager::GetPoolBytes(), before + 400 * 16384 + 20000 * 8);
}

// Walks resizes within a class, between pool and header in both directions, and between header
// blocks. A block stays in place only when the new size equals the recorded old size, which is the
// block size for pooled blocks and the requested size for header blocks.
TEST(MemoryManager, ReallocateKeepsTheCommonBytesAndZeroFillsTheGrowth)
{
    enum class Moves
    {
        Yes,
        No,
        // For 10 to 16 bytes: a pooled block already counts as 16, so nothing changes, whereas a
        // header records 10 and the block has to move.
        NoWhenPooled,
    };
    struct Case
    {
        uint64_t from, to;
        Moves moves;
    };
    const Case cases[] = {
        {10, 16, Moves::NoWhenPooled},  // a 10-byte request holds a 16-byte block
        {10, 12, Moves::Yes},           // shrinking or growing inside the block still moves
        {16, 10, Moves::Yes},          {100, 600, Moves::Yes},  // pooled to header
        {600, 100, Moves::Yes},                                 // header to pooled
        {600, 600, Moves::No},         {600, 601, Moves::Yes},
        {20000, 40000, Moves::Yes},    {16384, 16385, Moves::Yes},
    };
    MemoryManager::EnablePools();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
        // Leave dirty bytes where the grown block will probably come from.
        void* dirty = RUNNER_ALLOC(c.to);
        std::memset(dirty, 0xEE, c.to);
        RUNNER_FREE(dirty);

        auto* p = static_cast<unsigned char*>(RUNNER_ALLOC_CLEAR(c.from));
        ASSERT_NE(p, nullptr);
        for (uint64_t i = 0; i < c.from; ++i)
        {
            // The values run 1, 8, 15 and so on and repeat only after 256 bytes, so a copy that is
            // shifted by a few bytes shows up.
            p[i] = static_cast<unsigned char>(i * 7 + 1);
        }
        auto* q = static_cast<unsigned char*>(RUNNER_REALLOC(p, c.to));
        ASSERT_NE(q, nullptr);
        const bool same = c.moves == Moves::No ||
                          (c.moves == Moves::NoWhenPooled && MemoryManager::PoolsActive());
        EXPECT_EQ(q == p, same);
        // Only the first min(from, to) bytes carry over: 600 to 100 checks 100 bytes, 100 to 600
        // also checks 100.
        const uint64_t kept = c.from < c.to ? c.from : c.to;
        bool keptOk = true;
        for (uint64_t i = 0; i < kept; ++i)
        {
            // Gathers the result into one flag, so a bad copy gives one failure instead of
            // thousands.
            keptOk = keptOk && q[i] == static_cast<unsigned char>(i * 7 + 1);
        }
        EXPECT_TRUE(keptOk);
        if (c.to > c.from)
        {
            // For a pooled 10 to 16 the block does not move, so bytes 10 to 15 must already be
            // zero from the clearing allocation, which therefore has to clear the whole block and
            // not just the request.
            EXPECT_TRUE(AllBytesAre(q + c.from, c.to - c.from, 0));
        }
        RUNNER_FREE(q);
    }
}

TEST(MemoryManager, ReallocateToZeroFreesAndNullAllocatesCleared)
{
    void* p = RUNNER_ALLOC(48);
    ASSERT_NE(p, nullptr);
    // The null result here means freed, not failed, so p must not be used or freed again.
    EXPECT_EQ(RUNNER_REALLOC(p, 0), nullptr);

    void* dirty = RUNNER_ALLOC(48);
    std::memset(dirty, 0xAB, 48);
    RUNNER_FREE(dirty);
    // A null old block turns the resize into an allocation, and unlike plain RUNNER_ALLOC the
    // result is expected to be zero even where the dirty block is reused.
    void* fresh = RUNNER_REALLOC(nullptr, 48);
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(AllBytesAre(fresh, 48, 0));
    RUNNER_FREE(fresh);
}

// ReallocatePtr works on the caller's variable: it stores the new block there on success, leaves
// it alone on failure and sets it to null for size 0. The caller therefore never loses the old
// block to a null result.
TEST(MemoryManager, ReallocatePtrKeepsTheOldBlockWhenGrowingFails)
{
    void* block = RUNNER_ALLOC(64);
    ASSERT_NE(block, nullptr);
    std::memset(block, 0x11, 64);
    void* variable = block;
    // So close to the 64-bit maximum that adding a header cannot fit, which makes the failure
    // certain on any machine.
    EXPECT_EQ(MemoryManager::ReallocatePtr(&variable, UINT64_MAX - 8, __FILE__, __LINE__), nullptr);
    EXPECT_EQ(variable, block);
    EXPECT_TRUE(AllBytesAre(variable, 64, 0x11));

    EXPECT_NE(MemoryManager::ReallocatePtr(&variable, 2000, __FILE__, __LINE__), nullptr);
    EXPECT_TRUE(AllBytesAre(variable, 64, 0x11));
    // Growth from 64 to 2000 bytes leaves 1936 new bytes, which must read as zero.
    EXPECT_TRUE(AllBytesAre(static_cast<unsigned char*>(variable) + 64, 2000 - 64, 0));
    EXPECT_EQ(MemoryManager::ReallocatePtr(&variable, 0, __FILE__, __LINE__), nullptr);
    EXPECT_EQ(variable, nullptr);
}

TEST(MemoryManager, ACeilingRefusesWhatWouldPassItOnItsOwnThreadOnly)
{
    const int64_t used = MemoryManager::GetBytesInUse();
    // Leaves 1 MB of room above what is in use now. An absolute figure would depend on what
    // earlier tests and the test library still hold.
    MemoryManager::SetCeiling(used + (1 << 20));
    const struct
    {
        uint64_t size;
        bool served;
    } cases[] = {{4096, true}, {100000, true}, {2u << 20, false}, {uint64_t(1) << 40, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.size);
        void* block = RUNNER_ALLOC(c.size);
        EXPECT_EQ(block != nullptr, c.served);
        // Each block goes back before the next request, so the sizes do not add up against the
        // ceiling. For refused sizes this frees null.
        RUNNER_FREE(block);
    }
    EXPECT_EQ(MemoryManager::GetCeilingRefusals(), 2);
    EXPECT_EQ(MemoryManager::GetLargestRefusal(), int64_t(1) << 40);
    // operator new reports a refusal by throwing, so the delete around it is never reached.
    EXPECT_THROW(::operator delete(::operator new (size_t{3} << 20)), std::bad_alloc);
    std::thread other([] {
        void* block = RUNNER_ALLOC(3u << 20);
        EXPECT_NE(block, nullptr) << "another thread is not bound";
        RUNNER_FREE(block);
    });
    other.join();
    // Widens the limit without lifting it: the 3 MB that operator new was just refused now fit.
    MemoryManager::RaiseCeiling(4 << 20);
    void* widened = RUNNER_ALLOC(3u << 20);
    EXPECT_NE(widened, nullptr);
    RUNNER_FREE(widened);
    // Zero removes the ceiling and also resets the refusal count. It has to happen before the test
    // ends, since later tests run on this same thread.
    MemoryManager::SetCeiling(0);
    EXPECT_EQ(MemoryManager::GetCeilingRefusals(), 0);
    void* unbound = RUNNER_ALLOC(8u << 20);
    EXPECT_NE(unbound, nullptr);
    RUNNER_FREE(unbound);
}

// Resetting lowers the peak to the present use, not to zero. The 5 MB block is gone when the peak
// is read, so only a remembered maximum can pass the first check, and the second shows that
// current use did fall.
TEST(MemoryManager, ThePeakIsTheHighestFigureSinceItWasReset)
{
    MemoryManager::ResetPeak();
    const int64_t start = MemoryManager::GetBytesInUse();
    EXPECT_EQ(MemoryManager::GetPeakBytes(), start);
    void* block = RUNNER_ALLOC(5u << 20);
    RUNNER_FREE(block);
    EXPECT_GE(MemoryManager::GetPeakBytes(), start + (5 << 20));
    EXPECT_LT(MemoryManager::GetBytesInUse(), start + (5 << 20));
}

// An aligned request is served from a raw block of size + alignment - 1 bytes, which has room to
// shift the start. For 100 bytes at 64 that is 163, so it comes from the 256-byte class.
TEST(MemoryManager, AlignedBlocksAreAlignedClearedAndFreed)
{
    MemoryManager::EnablePools();
    const uint64_t alignments[] = {8, 16, 64, 256, 4096, 65536};
    const uint64_t sizes[] = {1, 100, 5000};
    for (uint64_t alignment : alignments)
    {
        for (uint64_t size : sizes)
        {
            SCOPED_TRACE(testing::Message() << size << " at " << alignment);
            // Uses the raw size rather than the requested one, so the dirty block is of the kind
            // that the aligned request will draw on.
            void* dirty = RUNNER_ALLOC(size + alignment - 1);
            std::memset(dirty, 0xCC, size + alignment - 1);
            RUNNER_FREE(dirty);

            void* p = MemoryManager::AllocateAligned(size, alignment, __FILE__, __LINE__, true);
            ASSERT_NE(p, nullptr);
            EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % alignment, 0u);
            EXPECT_TRUE(AllBytesAre(p, size, 0));
            std::memset(p, 0x33, size);
            // A pooled raw block is already aligned; anything larger is a header block.
            const bool pooled = MemoryManager::PoolsActive() && size + alignment - 1 <= 512;
            // 100 at 256 needs 355 bytes and is pooled, while 1 at 4096 needs 4096 and gets a
            // header. No pair here adds up to exactly 16384, the other pooled size.
            EXPECT_EQ(MemoryManager::IsHeapBlock(p), !pooled);
            RUNNER_FREE(p);
        }
    }
    // An alignment that is not a power of two is turned down with null.
    EXPECT_EQ(MemoryManager::AllocateAligned(16, 48, __FILE__, __LINE__, false), nullptr);
}

TEST(MemoryManager, IsHeapBlockTellsHeaderBlocksFromOthers)
{
    MemoryManager::EnablePools();
    void* header = RUNNER_ALLOC(1000);
    void* small = RUNNER_ALLOC(16);
    EXPECT_TRUE(MemoryManager::IsHeapBlock(header));
    EXPECT_EQ(MemoryManager::IsHeapBlock(small), !MemoryManager::PoolsActive());
    void* foreign = std::malloc(100);
    std::memset(foreign, 0, 100);
    EXPECT_FALSE(MemoryManager::IsHeapBlock(foreign));
    RUNNER_FREE(header);
    RUNNER_FREE(small);
    // A block the manager did not make goes to the C library.
    RUNNER_FREE(foreign);
}

// Freeing a foreign block is accepted, but resizing one stops the program. The resize runs in the
// death test's child process, so the parent's block is untouched and goes back to the C library.
TEST(MemoryManagerDeathTest, ReallocatingAForeignBlockHalts)
{
    void* foreign = std::malloc(32);
    EXPECT_DEATH(RUNNER_REALLOC(foreign, 64), "Why are we reallocing a block that we didn't alloc");
    std::free(foreign);
}

TEST(MemoryManager, OperatorNewMemoryIsZeroFilled)
{
    MemoryManager::EnablePools();
    const size_t sizes[] = {0, 1, 24, 200, 512, 3000, 16384};
    for (size_t size : sizes)
    {
        SCOPED_TRACE(size);
        // RUNNER_ALLOC(0) gives null, which memset must not be handed, so the zero case dirties
        // one byte. operator new(0), by contrast, must return a real pointer.
        const size_t dirtySize = size == 0 ? 1 : size;
        void* dirty = RUNNER_ALLOC(dirtySize);
        std::memset(dirty, 0xCD, dirtySize);
        RUNNER_FREE(dirty);

        void* p = ::operator new(size);
        Escape(p);
        ASSERT_NE(p, nullptr);
        EXPECT_TRUE(AllBytesAre(p, size, 0));
        ::operator delete(p);
    }

    // This form leaves the elements uninitialised, so zeros can only come from the allocator and
    // not from the array's construction.
    auto array = std::make_unique_for_overwrite<unsigned char[]>(300);
    Escape(array.get());
    EXPECT_TRUE(AllBytesAre(array.get(), 300, 0));

    // An alignment above the default makes the compiler call the aligned form of operator new,
    // which has to zero its memory as well.
    struct alignas(256) Wide
    {
        unsigned char bytes[1000];
    };
    auto wide = std::make_unique_for_overwrite<Wide>();
    Escape(wide.get());
    EXPECT_EQ(reinterpret_cast<uintptr_t>(wide.get()) % 256, 0u);
    EXPECT_TRUE(AllBytesAre(wide->bytes, sizeof(wide->bytes), 0));

    // Ordinary library containers run on the same allocator.
    std::string text(100, 'q');
    // Text of 100 characters is too long for the string's own buffer, so its storage is allocated
    // and falls into the 128-byte class.
    EXPECT_EQ(MemoryManager::IsHeapBlock(text.data()), !MemoryManager::PoolsActive());
}

// The message must name the size the caller asked for, not that size plus the header. Both sizes
// fail on different paths, one in the header arithmetic and one in the heap, but reach the hook
// once each.
TEST(MemoryManager, FailureHookGetsTheRequestedSize)
{
    RecordingHooks hooks;
    struct Case
    {
        uint64_t size;
        const char* message;
    };
    const Case cases[] = {
        // The header does not fit in 64 bits.
        {UINT64_MAX - 8,
         "Memory allocation failed: Attempting to allocate 18446744073709551607 bytes\n"},
        // The heap refuses.
        {uint64_t{1} << 62,
         "Memory allocation failed: Attempting to allocate 4611686018427387904 bytes\n"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.size);
        g_failureCalls = 0;
        EXPECT_EQ(RUNNER_ALLOC(c.size), nullptr);
        EXPECT_EQ(g_failureCalls, 1);
        EXPECT_STREQ(g_failureMessage, c.message);
        EXPECT_TRUE(g_failureFatal);
        // Only the 20 fixed characters are compared, as the figure after them depends on what else
        // is allocated.
        EXPECT_EQ(std::strncmp(g_logLine, "Total memory used = ", 20), 0) << g_logLine;
    }

    // Aligned requests and the C-shaped calloc report nothing.
    g_failureCalls = 0;
    // Adding 63 to this size would wrap round to 54 in 64 bits, so the request has to be refused
    // before such a sum is used.
    EXPECT_EQ(MemoryManager::AllocateAligned(UINT64_MAX - 8, 64, __FILE__, __LINE__, false),
              nullptr);
    // The product of count and size exceeds SIZE_MAX, so calloc must notice the overflow instead
    // of allocating the wrapped size.
    EXPECT_EQ(runner::vk_calloc(SIZE_MAX / 2, 4), nullptr);
    EXPECT_EQ(g_failureCalls, 0);

    // operator new turns the failure into an exception.
    EXPECT_THROW(
        {
            void* p = ::operator new(static_cast<size_t>(uint64_t{1} << 62));
            Escape(p);
        },
        std::bad_alloc);
}

// The hook serves the thread that installed it: elsewhere a failure is the caller's to tell
// (null, or std::bad_alloc from operator new), so that a worker's failure never raises the main
// thread's error on a thread where nothing would catch it.
TEST(MemoryManager, AFailureOnAnotherThreadGivesNullWithoutTheHook)
{
    // Installed on the main thread, which makes the worker below a thread without a hook.
    RecordingHooks hooks;
    bool gaveNull = false;
    bool threw = false;
    std::thread worker([&] {
        gaveNull = RUNNER_ALLOC(uint64_t{1} << 62) == nullptr;
        try
        {
            Escape(::operator new(static_cast<size_t>(uint64_t{1} << 62)));
        }
        catch (const std::bad_alloc&)
        {
            threw = true;
        }
    });
    // The join orders the worker's writes to both flags before they are read here, so they need no
    // atomics.
    worker.join();
    EXPECT_TRUE(gaveNull);
    EXPECT_TRUE(threw);
    EXPECT_EQ(g_failureCalls, 0);
    // The recording hook returns, so this thread gets null as well, after the report.
    EXPECT_EQ(RUNNER_ALLOC(uint64_t{1} << 62), nullptr);
    EXPECT_EQ(g_failureCalls, 1) << "the installing thread's failure still reaches the hook";
}

namespace
{

// A report as the runner makes one: it allocates its text and its objects (blocks of several
// sizes, some kept by the catcher until it is done), then raises.
struct ReportError
{};
void* g_reportBlocks[64];
int g_reportBlockCount = 0;
// Not reset between reports, so a single null block in any of them, including those made while
// filling the heap, fails the final check.
int g_reportsWithoutMemory = 0;

// Takes blocks from 24 to 70000 bytes, pooled and with headers, then leaves by throwing, so the
// failed allocation never returns to its caller. The catcher owns the blocks and must free them
// before the next failure, because the next report starts again at index 0.
void AllocatingReport(const char*, bool)
{
    g_reportBlockCount = 0;
    for (uint64_t size : {24, 40, 100, 600, 4096, 16384, 70000})
    {
        void* block = RUNNER_ALLOC_CLEAR(size);
        if (block == nullptr)
        {
            ++g_reportsWithoutMemory;
        }
        g_reportBlocks[g_reportBlockCount++] = block;
    }
    throw ReportError{};
}

void FreeReportBlocks()
{
    for (int i = 0; i < g_reportBlockCount; ++i)
    {
        RUNNER_FREE(g_reportBlocks[i]);
    }
    g_reportBlockCount = 0;
}

}  // namespace

// With the address space spent, the report of a failure still gets what it allocates, every
// time: it draws on the reserve, whose blocks go back to it as the catcher frees them.
TEST(MemoryManager, AReportCanBeMadeAnyNumberOfTimesWithTheHeapFull)
{
#if defined(RUNNER_SANITIZE)
    GTEST_SKIP() << "the sanitizer's shadow memory does not fit under an address-space limit";
#endif
    // Flushed before the fork, or the child would hold a copy of output not yet written and could
    // print it a second time.
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0)
    {
        // The limit and the throwing hook stay inside the child. It reports through its exit code:
        // 2 if the limit cannot be set, 3 if memory was not full after all, 1 for a failed check
        // and 0 for success.
        MemoryManager::EnablePools();
        MemoryManager::SetFailureHook(AllocatingReport);
        if (!testmemory::LimitAddressSpace(rlim_t{64} << 20))
        {
            std::_Exit(2);
        }
        // Fills the address space with 1 MB blocks, then small ones, until the heap refuses.
        static void* filler[1 << 16];
        int filled = 0;
        int reports = 0;
        // Sizes go down so that smaller blocks use up the gaps that larger ones leave, until even
        // 64 bytes are refused.
        for (uint64_t size : {uint64_t{1} << 20, uint64_t{4096}, uint64_t{512}, uint64_t{64}})
        {
            for (bool full = false; !full && filled < (1 << 16);)
            {
                try
                {
                    filler[filled] = RUNNER_ALLOC(size);
                    // Reached only when the allocation returned. A refusal throws first, so filled
                    // counts just the slots that hold a block.
                    ++filled;
                }
                catch (const ReportError&)
                {
                    FreeReportBlocks();
                    ++reports;
                    full = true;
                }
            }
        }
        // Many more failures, each reported in full.
        reports = 0;
        // One report takes about 91 KB, so 2000 of them would need some 180 MB. They can only
        // succeed if freed blocks return to the reserve.
        for (int i = 0; i < 2000; ++i)
        {
            try
            {
                Escape(RUNNER_ALLOC(uint64_t{1} << 20));
                std::_Exit(3);
            }
            catch (const ReportError&)
            {
                FreeReportBlocks();
                ++reports;
            }
        }
        for (int i = 0; i < filled; ++i)
        {
            RUNNER_FREE(filler[i]);
        }
        // A request far larger than any filler block shows that the freed memory can be used again
        // for ordinary requests.
        void* after = RUNNER_ALLOC(uint64_t{16} << 20);
        std::fprintf(stderr, "reports %d, without memory %d, after %d\n", reports,
                     g_reportsWithoutMemory, after != nullptr);
        // _Exit skips static destructors and exit handlers, which belong to the parent's test run.
        std::_Exit(reports == 2000 && g_reportsWithoutMemory == 0 && after != nullptr ? 0 : 1);
    }
    // The starting value does not count as a normal exit, so a failed fork fails the test. The
    // wait is repeated when a signal interrupts it.
    int status = -1;
    while (child > 0 && waitpid(child, &status, 0) < 0 && errno == EINTR)
    {}
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
}

// ReportUsage does two things, and both are checked: it passes a key and a figure to the callback,
// and it sends a line to the debug output, caught here by RecordLog.
TEST(MemoryManager, UsageReportCountsHeaderBlocks)
{
    RecordingHooks hooks;
    struct Seen
    {
        std::string key;
        int64_t bytes = -1;
    };
    auto record = [](void* user, const char* key, int64_t bytes) {
        auto* seen = static_cast<Seen*>(user);
        seen->key = key;
        seen->bytes = bytes;
    };
    Seen before;
    MemoryManager::ReportUsage(record, &before);
    EXPECT_EQ(before.key, "totalUsed");
    void* big = RUNNER_ALLOC(1 << 20);
    Seen during;
    MemoryManager::ReportUsage(record, &during);
    // The difference is exactly the requested 1048576 bytes, so the header's own size is not part
    // of the figure.
    EXPECT_EQ(during.bytes - before.bytes, 1 << 20);

    char expected[128];
    // Divides in float before widening, since doing it in double could round the second decimal
    // differently. For 1048576 bytes the line would read 1048576(0x00100000) bytes 1.00MB.
    std::snprintf(expected, sizeof(expected), "Total memory used = %lld(0x%08llx) bytes %.2fMB\n",
                  static_cast<long long>(during.bytes),
                  static_cast<unsigned long long>(during.bytes),
                  static_cast<double>(static_cast<float>(during.bytes) / 1024.0f / 1024.0f));
    EXPECT_STREQ(g_logLine, expected);
    RUNNER_FREE(big);
}

TEST(MemoryManager, CShapedFunctionsFollowTheCLibrary)
{
    auto* zeroed = static_cast<unsigned char*>(runner::vk_calloc(10, 8));
    ASSERT_NE(zeroed, nullptr);
    EXPECT_TRUE(AllBytesAre(zeroed, 80, 0));
    // Unlike the C library's realloc, the added 720 bytes are expected to be zero.
    zeroed = static_cast<unsigned char*>(runner::vk_realloc(zeroed, 800));
    ASSERT_NE(zeroed, nullptr);
    EXPECT_TRUE(AllBytesAre(zeroed, 800, 0));
    runner::vk_free(zeroed);

    char* copy = runner::vk_strdup("json text");
    ASSERT_NE(copy, nullptr);
    EXPECT_STREQ(copy, "json text");
    runner::vk_free(copy);
    EXPECT_EQ(runner::vk_strdup(nullptr), nullptr);
    void* block = runner::vk_malloc(33);
    EXPECT_NE(block, nullptr);
    runner::vk_free(block);
}

// Released slots of 16 bytes form a list that is used last in, first out. A caller can also gather
// slots on a chain of its own and hand them over in one step.
TEST(MemoryManager, ValueSlotsAreReusedThroughTheReleasedList)
{
    void* a = runner::AllocValueSlot();
    void* b = runner::AllocValueSlot();
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    ASSERT_NE(a, b);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(a) % 16, 0u);

    const int64_t held = runner::GetValueSlotPoolBytes();
    runner::ReleaseValueSlot(a);
    EXPECT_EQ(runner::GetValueSlotPoolBytes(), held + 16);
    EXPECT_EQ(runner::AllocValueSlot(), a);

    // Slots released onto a chain come back once the chain is spliced in.
    runner::ValueSlotChain chain;
    runner::ReleaseValueSlot(a, &chain);
    EXPECT_EQ(chain.head, a);
    EXPECT_EQ(chain.tail, a);
    // Each release goes in at the head, so the tail stays at the first slot, a. Splicing needs
    // both ends.
    runner::ReleaseValueSlot(b, &chain);
    EXPECT_EQ(chain.head, b);
    EXPECT_EQ(chain.tail, a);
    // Slots on a chain already count as free, two of 16 bytes here, though they cannot be handed
    // out until the splice.
    EXPECT_EQ(runner::GetValueSlotPoolBytes(), held + 32);
    runner::SpliceReleasedValueSlots(chain);
    // The splice empties the chain, so the same slots cannot be added twice through it.
    EXPECT_EQ(chain.head, nullptr);
    EXPECT_EQ(runner::AllocValueSlot(), b);
    EXPECT_EQ(runner::AllocValueSlot(), a);
    EXPECT_EQ(runner::GetValueSlotPoolBytes(), held);
    runner::ReleaseValueSlot(a);
    runner::ReleaseValueSlot(b);
}

// Interpreter blocks are 32768 bytes, aligned to their size and kept for reuse.
// FreeInterpreterBlock takes back only those and answers false for others.
TEST(MemoryManager, InterpreterBlocksAreAlignedAndOnlyTheirOwnGoBack)
{
    void* block = runner::AllocInterpreterBlock();
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % 32768, 0u);
    std::memset(block, 0x42, 32768);

    void* growth = RUNNER_ALLOC(49152);
    // False means the block was not freed, so the caller still owns it and frees it the usual way.
    EXPECT_FALSE(runner::FreeInterpreterBlock(growth));
    RUNNER_FREE(growth);

    const int64_t before = MemoryManager::GetPoolBytes();
    EXPECT_TRUE(runner::FreeInterpreterBlock(block));
    EXPECT_EQ(MemoryManager::GetPoolBytes(), before + 32768);
    EXPECT_EQ(runner::AllocInterpreterBlock(), block);
    EXPECT_TRUE(runner::FreeInterpreterBlock(block));
}

}  // namespace memory_manager_test
