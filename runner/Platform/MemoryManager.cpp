// The pooled memory manager, its value-slot and interpreter pools, the string-release lock, the
// C-shaped allocation functions and the global operator new and delete.
//
// Everything here is constant-initialised: operator new may run before main, before any other
// static initialiser and after static destruction has begun.
#include "Platform/MemoryManager.h"

#include "Platform/Bucket.h"
#include "Platform/Mutex.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif

// Referenced by the link of every program that uses the runtime library, so that this file (and
// with it the global operator new) is always part of the program.
extern "C" void RunnerMemoryManagerLink()
{}

namespace runner
{

namespace
{

#if defined(RUNNER_SANITIZE) && RUNNER_SANITIZE
constexpr bool kUsePools = false;
#else
constexpr bool kUsePools = true;
#endif

// ---------------------------------------------------------------------------------------------
// Header blocks
// ---------------------------------------------------------------------------------------------
//
// Layout of the 32 bytes before the caller's address:
//   0  8 bytes  0
//   8  32 bits  requested size, low half
//  12  32 bits  0xDEADC0DE
//  16  32 bits  0xBAADB00B
//  20  32 bits  requested size, high half
//  24  8 bytes  0

constexpr uint64_t kHeaderBytes = 32;
constexpr uint32_t kHeaderMarkerA = 0xDEADC0DE;
constexpr uint32_t kHeaderMarkerB = 0xBAADB00B;
constexpr uint32_t kAlignMarker = 0x1234ABCD;
constexpr uint32_t kAlignDistanceBit = 0x80000000u;

uint32_t ReadWord(const unsigned char* at)
{
    uint32_t v = 0;
    std::memcpy(&v, at, sizeof(v));
    return v;
}

void WriteWord(unsigned char* at, uint32_t v)
{
    std::memcpy(at, &v, sizeof(v));
}

// True when the bytes below p may be read. Under the address sanitizer the area before a block
// the manager did not make is a poisoned red zone.
bool BelowIsReadable(const unsigned char* p, size_t bytes)
{
#if defined(__SANITIZE_ADDRESS__)
    return __asan_region_is_poisoned(const_cast<unsigned char*>(p - bytes), bytes) == nullptr;
#else
    (void)p;
    (void)bytes;
    return true;
#endif
}

bool HasHeader(const void* p)
{
    const auto* b = static_cast<const unsigned char*>(p);
    return BelowIsReadable(b, kHeaderBytes) && ReadWord(b - 20) == kHeaderMarkerA &&
           ReadWord(b - 16) == kHeaderMarkerB;
}

uint64_t HeaderSize(const void* p)
{
    const auto* b = static_cast<const unsigned char*>(p);
    return uint64_t{ReadWord(b - 24)} | (uint64_t{ReadWord(b - 12)} << 32);
}

// The header block an aligned pointer was cut from, or null when p carries no alignment marker.
void* AlignedRaw(const void* p)
{
    const auto* b = static_cast<const unsigned char*>(p);
    if (!BelowIsReadable(b, 8) || ReadWord(b - 8) != kAlignMarker)
    {
        return nullptr;
    }
    const uint32_t word = ReadWord(b - 4);
    if ((word & kAlignDistanceBit) == 0)
    {
        return nullptr;
    }
    void* raw = const_cast<unsigned char*>(b - (word & ~kAlignDistanceBit));
    return HasHeader(raw) ? raw : nullptr;
}

// Live header-block bytes (chunks included), for the usage report, and their highest figure.
std::atomic<int64_t> g_headerBytes{0};
std::atomic<int64_t> g_peakBytes{0};
// The ceiling on the live header-block bytes (0: none), and the requests it refused. It binds
// only the thread that set it: the audio and collector threads keep allocating as they did.
std::atomic<int64_t> g_ceiling{0};
thread_local bool t_ceilingBinds = false;
std::atomic<int64_t> g_ceilingRefusals{0};
std::atomic<int64_t> g_largestRefusal{0};

// True when a request of size bytes must be refused by the ceiling (and counts it).
bool CeilingRefuses(uint64_t size)
{
    if (!t_ceilingBinds)
    {
        return false;
    }
    const int64_t ceiling = g_ceiling.load(std::memory_order_relaxed);
    if (ceiling <= 0)
    {
        return false;
    }
    const int64_t used = g_headerBytes.load(std::memory_order_relaxed);
    if (size <= static_cast<uint64_t>(std::max<int64_t>(ceiling - used, 0)))
    {
        return false;
    }
    g_ceilingRefusals.fetch_add(1, std::memory_order_relaxed);
    const int64_t asked = size > INT64_MAX ? INT64_MAX : static_cast<int64_t>(size);
    int64_t largest = g_largestRefusal.load(std::memory_order_relaxed);
    while (asked > largest &&
           !g_largestRefusal.compare_exchange_weak(largest, asked, std::memory_order_relaxed))
    {}
    return true;
}

void NotePeak(int64_t used)
{
    int64_t peak = g_peakBytes.load(std::memory_order_relaxed);
    while (used > peak && !g_peakBytes.compare_exchange_weak(peak, used, std::memory_order_relaxed))
    {}
}

void* HeaderAllocate(uint64_t size, bool clear)
{
    if (size > UINT64_MAX - kHeaderBytes || size + kHeaderBytes > SIZE_MAX)
    {
        return nullptr;
    }
    if (CeilingRefuses(size))
    {
        return nullptr;
    }
    auto* raw = static_cast<unsigned char*>(std::malloc(static_cast<size_t>(size + kHeaderBytes)));
    if (raw == nullptr)
    {
        return nullptr;
    }
    std::memset(raw, 0, kHeaderBytes);
    WriteWord(raw + 8, static_cast<uint32_t>(size));
    WriteWord(raw + 12, kHeaderMarkerA);
    WriteWord(raw + 16, kHeaderMarkerB);
    WriteWord(raw + 20, static_cast<uint32_t>(size >> 32));
    NotePeak(g_headerBytes.fetch_add(static_cast<int64_t>(size), std::memory_order_relaxed) +
             static_cast<int64_t>(size));
    unsigned char* p = raw + kHeaderBytes;
    if (clear)
    {
        std::memset(p, 0, static_cast<size_t>(size));
    }
    return p;
}

void HeaderFree(void* p)
{
    g_headerBytes.fetch_sub(static_cast<int64_t>(HeaderSize(p)), std::memory_order_relaxed);
    std::free(static_cast<unsigned char*>(p) - kHeaderBytes);
}

// ---------------------------------------------------------------------------------------------
// Registered pools and the chunk range table (all under the allocator lock)
// ---------------------------------------------------------------------------------------------

CBucket<8, 0x20000, true> g_pool8;
CBucket<16, 0x40000, true> g_pool16;
CBucket<32, 0x40000, true> g_pool32;
CBucket<64, 0x80000, true> g_pool64;
CBucket<128, 0x80000, true> g_pool128;
CBucket<256, 0x100000, true> g_pool256;
CBucket<512, 0x200000, true> g_pool512;
CBucket<16384, 0x40000, true> g_pool16k;

constexpr int kPoolCount = 8;
constexpr uint64_t kLargestSmallClass = 512;
constexpr uint64_t kPooledLargeSize = 16384;

// The pool class of a request, or -1 when it takes the header path.
int PoolClass(uint64_t size)
{
    if (size == kPooledLargeSize)
    {
        return 7;
    }
    if (size == 0 || size > kLargestSmallClass)
    {
        return -1;
    }
    return size <= 8 ? 0 : static_cast<int>(std::bit_width(size - 1)) - 3;
}

void* PoolAlloc(int cls, bool clear)
{
    switch (cls)
    {
        case 0:
            return g_pool8.AllocBlock(clear);
        case 1:
            return g_pool16.AllocBlock(clear);
        case 2:
            return g_pool32.AllocBlock(clear);
        case 3:
            return g_pool64.AllocBlock(clear);
        case 4:
            return g_pool128.AllocBlock(clear);
        case 5:
            return g_pool256.AllocBlock(clear);
        case 6:
            return g_pool512.AllocBlock(clear);
        case 7:
            return g_pool16k.AllocBlock(clear);
        default:
            return nullptr;
    }
}

CBucketBase* const kPools[kPoolCount] = {&g_pool8,   &g_pool16,  &g_pool32,  &g_pool64,
                                         &g_pool128, &g_pool256, &g_pool512, &g_pool16k};

struct RangeEntry
{
    uintptr_t first;
    uintptr_t last;
};
static_assert(sizeof(RangeEntry) == 16);

constexpr uint32_t kInitialRanges = 16;

RangeEntry* g_ranges = nullptr;
uint32_t g_rangeCount = 0;
uint32_t g_rangeCapacity = 0;
bool g_poolsReady = false;

bool PreparePools()
{
    if (g_poolsReady)
    {
        return true;
    }
    g_ranges = static_cast<RangeEntry*>(std::malloc(kInitialRanges * sizeof(RangeEntry)));
    if (g_ranges == nullptr)
    {
        return false;
    }
    g_rangeCapacity = kInitialRanges;
    g_rangeCount = 0;
    for (CBucketBase* pool : kPools)
    {
        pool->Init();
    }
    g_poolsReady = true;
    return true;
}

bool InsertRange(uintptr_t first, uintptr_t last)
{
    if (g_rangeCount + 1 >= g_rangeCapacity)
    {
        const uint32_t grown = g_rangeCapacity * 3 / 2;
        auto* bigger =
            static_cast<RangeEntry*>(std::realloc(g_ranges, size_t{grown} * sizeof(RangeEntry)));
        if (bigger == nullptr)
        {
            return false;
        }
        g_ranges = bigger;
        g_rangeCapacity = grown;
    }
    uint32_t at = 0;
    while (at < g_rangeCount && g_ranges[at].first <= first)
    {
        ++at;
    }
    std::memmove(g_ranges + at + 1, g_ranges + at, (g_rangeCount - at) * sizeof(RangeEntry));
    g_ranges[at] = RangeEntry{first, last};
    ++g_rangeCount;
    return true;
}

// The registered pool whose chunk holds p, by bisection of the range table.
CBucketBase* FindPool(const void* p)
{
    const auto address = reinterpret_cast<uintptr_t>(p);
    uint32_t lo = 0;
    uint32_t hi = g_rangeCount;
    while (lo < hi)
    {
        const uint32_t mid = lo + (hi - lo) / 2;
        const RangeEntry& e = g_ranges[mid];
        if (address < e.first)
        {
            hi = mid;
        }
        else if (address > e.last)
        {
            lo = mid + 1;
        }
        else
        {
            return reinterpret_cast<const ChunkHeader*>(e.first)->pool;
        }
    }
    return nullptr;
}

// ---------------------------------------------------------------------------------------------
// The allocator lock, hooks and the usage figure
// ---------------------------------------------------------------------------------------------

std::atomic<Mutex*> g_lock{nullptr};
// Set once the allocator lock exists and the pools may serve requests.
std::atomic<bool> g_poolsEnabled{false};
std::atomic<MemoryManager::FailureHook> g_failureHook{nullptr};
std::atomic<MemoryManager::DebugOutput> g_debugOutput{nullptr};

bool PoolsOn()
{
    return kUsePools && g_poolsEnabled.load(std::memory_order_acquire);
}

// Holds the allocator lock when it exists.
class AllocatorGuard
{
public:
    AllocatorGuard() : lock_(g_lock.load(std::memory_order_acquire))
    {
        if (lock_ != nullptr)
        {
            lock_->Lock();
        }
    }
    ~AllocatorGuard()
    {
        if (lock_ != nullptr)
        {
            lock_->Unlock();
        }
    }
    AllocatorGuard(const AllocatorGuard&) = delete;
    AllocatorGuard& operator=(const AllocatorGuard&) = delete;

private:
    Mutex* lock_;
};

void DebugLog(const char* text)
{
    MemoryManager::DebugOutput output = g_debugOutput.load(std::memory_order_acquire);
    if (output != nullptr)
    {
        output(text);
    }
    else
    {
        std::fputs(text, stderr);
    }
}

struct HeapUsage
{
    int64_t inUse;
    int64_t pooled;
};

// Bytes in use: live header blocks less the free blocks the pools hold inside their chunks.
HeapUsage GetHeapUsage()
{
    const int64_t pooled = MemoryManager::GetPoolBytes() + GetValueSlotPoolBytes();
    const int64_t total = g_headerBytes.load(std::memory_order_relaxed);
    return HeapUsage{std::max<int64_t>(total - pooled, 0), pooled};
}

void LogTotal(int64_t bytes)
{
    char line[128] = {};
    std::snprintf(line, sizeof(line), "Total memory used = %lld(0x%08llx) bytes %.2fMB\n",
                  static_cast<long long>(bytes), static_cast<unsigned long long>(bytes),
                  static_cast<double>(static_cast<float>(bytes) / 1024.0f / 1024.0f));
    DebugLog(line);
}

// The report's reserve: a region set aside while a failure hook is installed, from which the
// report of a failure draws what the heap cannot give it (the text of its runtime error, the
// script exception and its stack trace). Its blocks go back to it when they are freed, so a report
// can be made again and again while the heap stays full. A block carries its size and a word
// telling it in use; free neighbours are joined as a later request walks past them.
constexpr size_t kReportReserveBytes = size_t{8} << 20;
constexpr uint64_t kReserveHeaderBytes = 16;
constexpr uint64_t kReserveUsed = 0x5EE5A11C;
constexpr uint64_t kReserveFree = 0xF4EEB10C;

unsigned char* g_reserve = nullptr;  // under the allocator lock
std::atomic<uintptr_t> g_reserveFirst{0};
std::atomic<uintptr_t> g_reserveEnd{0};

uint64_t ReadReserveWord(const unsigned char* at)
{
    uint64_t v = 0;
    std::memcpy(&v, at, sizeof(v));
    return v;
}

void WriteReserveWord(unsigned char* at, uint64_t v)
{
    std::memcpy(at, &v, sizeof(v));
}

bool InReserve(const void* p)
{
    const auto address = reinterpret_cast<uintptr_t>(p);
    return address >= g_reserveFirst.load(std::memory_order_acquire) &&
           address < g_reserveEnd.load(std::memory_order_acquire);
}

// Sets the reserve aside when there is none: one free block over the whole region.
void TakeReportReserve()
{
    AllocatorGuard guard;
    if (g_reserve != nullptr)
    {
        return;
    }
    auto* region = static_cast<unsigned char*>(std::malloc(kReportReserveBytes));
    if (region == nullptr)
    {
        return;
    }
    WriteReserveWord(region, kReportReserveBytes - kReserveHeaderBytes);
    WriteReserveWord(region + 8, kReserveFree);
    g_reserve = region;
    g_reserveFirst.store(reinterpret_cast<uintptr_t>(region), std::memory_order_release);
    g_reserveEnd.store(reinterpret_cast<uintptr_t>(region) + kReportReserveBytes,
                       std::memory_order_release);
}

// Gives the region back, unless a block of it is still in use (it then stays for good).
void ReleaseReportReserve()
{
    AllocatorGuard guard;
    if (g_reserve == nullptr)
    {
        return;
    }
    for (unsigned char* block = g_reserve; block < g_reserve + kReportReserveBytes;
         block += kReserveHeaderBytes + ReadReserveWord(block))
    {
        if (ReadReserveWord(block + 8) != kReserveFree)
        {
            return;
        }
    }
    g_reserveFirst.store(0, std::memory_order_release);
    g_reserveEnd.store(0, std::memory_order_release);
    std::free(g_reserve);
    g_reserve = nullptr;
}

// A block of the reserve, or null when it has none that large.
void* ReserveAllocate(uint64_t size, bool clear)
{
    AllocatorGuard guard;
    if (g_reserve == nullptr || size > kReportReserveBytes)
    {
        return nullptr;
    }
    const uint64_t want = (size + 15) & ~uint64_t{15};
    unsigned char* const end = g_reserve + kReportReserveBytes;
    for (unsigned char* block = g_reserve; block < end;)
    {
        uint64_t bytes = ReadReserveWord(block);
        if (ReadReserveWord(block + 8) == kReserveFree)
        {
            // Joins the free blocks that follow.
            for (unsigned char* next = block + kReserveHeaderBytes + bytes;
                 next < end && ReadReserveWord(next + 8) == kReserveFree;
                 next = block + kReserveHeaderBytes + bytes)
            {
                bytes += kReserveHeaderBytes + ReadReserveWord(next);
            }
            WriteReserveWord(block, bytes);
            if (bytes >= want)
            {
                if (bytes - want > kReserveHeaderBytes + 16)
                {
                    unsigned char* rest = block + kReserveHeaderBytes + want;
                    WriteReserveWord(rest, bytes - want - kReserveHeaderBytes);
                    WriteReserveWord(rest + 8, kReserveFree);
                    WriteReserveWord(block, want);
                }
                WriteReserveWord(block + 8, kReserveUsed);
                unsigned char* p = block + kReserveHeaderBytes;
                if (clear)
                {
                    std::memset(p, 0, static_cast<size_t>(size));
                }
                return p;
            }
        }
        block += kReserveHeaderBytes + bytes;
    }
    return nullptr;
}

uint64_t ReserveBlockSize(const void* p)
{
    return ReadReserveWord(static_cast<const unsigned char*>(p) - kReserveHeaderBytes);
}

void ReserveFree(void* p)
{
    AllocatorGuard guard;
    WriteReserveWord(static_cast<unsigned char*>(p) - 8, kReserveFree);
}

// The thread whose failures reach the hook (the one that installed it), told by the address of
// a thread-local byte.
thread_local char t_threadTag = 0;
std::atomic<uintptr_t> g_hookThread{0};

bool OnHookThread()
{
    return g_hookThread.load(std::memory_order_acquire) ==
           reinterpret_cast<uintptr_t>(&t_threadTag);
}

// The last failure of this thread: its size, and whether its report reached the hook. A failure
// met while another is being reported is not reported again: the report draws on the reserve.
thread_local uint64_t t_failedSize = 0;
thread_local bool t_failureReported = false;
thread_local bool t_reportingFailure = false;

void ReportFailure(uint64_t size)
{
    t_failedSize = size;
    t_failureReported = false;
    MemoryManager::FailureHook hook = g_failureHook.load(std::memory_order_acquire);
    // Under a ceiling the caller reports every failure: it knows what it was reading. Another
    // thread's failure gives null (operator new: std::bad_alloc) to its caller, which tells it
    // where the game reads it.
    if (hook == nullptr || t_reportingFailure || !OnHookThread() ||
        (t_ceilingBinds && g_ceiling.load(std::memory_order_relaxed) > 0))
    {
        return;
    }
    // The hook raises its error as a script exception: the scope ends as that leaves.
    struct Reporting
    {
        Reporting() { t_reportingFailure = true; }
        ~Reporting() { t_reportingFailure = false; }
        Reporting(const Reporting&) = delete;
        Reporting& operator=(const Reporting&) = delete;
    } reporting;
    int64_t inUse = 0;
    {
        AllocatorGuard guard;
        inUse = GetHeapUsage().inUse;
    }
    LogTotal(inUse);
    char message[1024] = {};
    std::snprintf(message, sizeof(message),
                  "Memory allocation failed: Attempting to allocate %llu bytes\n",
                  static_cast<unsigned long long>(size));
    t_failureReported = true;
    hook(message, true);
}

// What a request the heap refused gets: a block of the reserve while a failure is being reported
// (none otherwise), after the failure's report.
void* AllocateRefused(uint64_t size, bool clear)
{
    if (t_reportingFailure)
    {
        return ReserveAllocate(size, clear);
    }
    ReportFailure(size);
    return nullptr;
}

// The pool path, then the header path; no failure report.
void* AllocateRaw(uint64_t size, bool clear)
{
    const int cls = PoolClass(size);
    if (cls >= 0 && PoolsOn())
    {
        AllocatorGuard guard;
        if (PreparePools())
        {
            if (void* block = PoolAlloc(cls, clear))
            {
                return block;
            }
        }
    }
    return HeaderAllocate(size, clear);
}

// ---------------------------------------------------------------------------------------------
// Private pools
// ---------------------------------------------------------------------------------------------

CBucket<16, 0x100000, false> g_valueSlotPool;
CBucket<32768, 0x100000, false> g_interpreterPool;

constexpr int64_t kValueSlotBytes = 16;

// Released value slots (main thread), and their count together with slots on deferred chains.
void* g_releasedSlots = nullptr;
std::atomic<int64_t> g_releasedSlotCount{0};

std::atomic<Mutex*> g_stringLock{nullptr};

void* NextSlot(void* slot)
{
    void* next = nullptr;
    std::memcpy(&next, slot, sizeof(next));
    return next;
}

void SetNextSlot(void* slot, void* next)
{
    std::memcpy(slot, &next, sizeof(next));
}

}  // namespace

namespace detail
{

void* AllocateRegisteredChunk(uint64_t bytes)
{
    void* chunk = HeaderAllocate(bytes, true);
    if (chunk == nullptr)
    {
        return nullptr;
    }
    const auto first = reinterpret_cast<uintptr_t>(chunk);
    if (!InsertRange(first, first + bytes - 1))
    {
        HeaderFree(chunk);
        return nullptr;
    }
    return chunk;
}

}  // namespace detail

// ---------------------------------------------------------------------------------------------
// MemoryManager
// ---------------------------------------------------------------------------------------------

void* MemoryManager::Allocate(uint64_t size, const char*, int, bool clear)
{
    if (size == 0)
    {
        return nullptr;
    }
    void* p = AllocateRaw(size, clear);
    return p != nullptr ? p : AllocateRefused(size, clear);
}

void* MemoryManager::AllocateAligned(uint64_t size, uint64_t alignment, const char*, int,
                                     bool clear)
{
    if (size == 0 || alignment == 0 || (alignment & (alignment - 1)) != 0 ||
        alignment >= kAlignDistanceBit || size > UINT64_MAX - (alignment - 1))
    {
        return nullptr;
    }
    auto* raw = static_cast<unsigned char*>(AllocateRaw(size + alignment - 1, false));
    if (raw == nullptr)
    {
        return nullptr;
    }
    const auto address = reinterpret_cast<uintptr_t>(raw);
    const uintptr_t aligned = (address + alignment - 1) & ~uintptr_t{alignment - 1};
    auto* p = reinterpret_cast<unsigned char*>(aligned);
    if (p != raw)
    {
        // Raw blocks are at least 16-aligned, so a moved pointer has 16 bytes of its own block
        // below it. The words where a header's markers would sit are cleared so that an aligned
        // pointer is never taken for a header block.
        WriteWord(p - 20, 0);
        WriteWord(p - 16, 0);
        WriteWord(p - 8, kAlignMarker);
        WriteWord(p - 4, static_cast<uint32_t>(aligned - address) | kAlignDistanceBit);
    }
    if (clear)
    {
        std::memset(p, 0, static_cast<size_t>(size));
    }
    return p;
}

void MemoryManager::Free(void* p)
{
    if (p == nullptr)
    {
        return;
    }
    if (InReserve(p))
    {
        ReserveFree(p);
        return;
    }
    if (PoolsOn())
    {
        AllocatorGuard guard;
        if (g_poolsReady)
        {
            if (CBucketBase* pool = FindPool(p))
            {
                pool->FreeBlock(p);
                return;
            }
        }
    }
    if (HasHeader(p))
    {
        HeaderFree(p);
        return;
    }
    if (void* raw = AlignedRaw(p))
    {
        HeaderFree(raw);
        return;
    }
    std::free(p);
}

void* MemoryManager::Reallocate(void* p, uint64_t size, const char* file, int line)
{
    if (p == nullptr)
    {
        return Allocate(size, file, line, true);
    }
    uint64_t oldSize = 0;
    bool known = false;
    if (InReserve(p))
    {
        oldSize = ReserveBlockSize(p);
        known = true;
    }
    if (!known && PoolsOn())
    {
        AllocatorGuard guard;
        if (g_poolsReady)
        {
            if (const CBucketBase* pool = FindPool(p))
            {
                oldSize = pool->BlockSize();
                known = true;
            }
        }
    }
    if (!known)
    {
        if (!HasHeader(p))
        {
            DebugLog("Why are we reallocing a block that we didn't alloc?!\n");
            std::abort();
        }
        oldSize = HeaderSize(p);
    }
    if (size == oldSize)
    {
        return p;
    }
    if (size == 0)
    {
        Free(p);
        return nullptr;
    }
    // The lock is not held here: the caller owns p, and a failure hook that raises an error
    // must not leave the allocator locked.
    void* moved = Allocate(size, file, line, true);
    if (moved == nullptr)
    {
        return nullptr;
    }
    std::memcpy(moved, p, static_cast<size_t>(std::min(oldSize, size)));
    Free(p);
    return moved;
}

void* MemoryManager::ReallocatePtr(void** pp, uint64_t size, const char* file, int line)
{
    void* result = Reallocate(*pp, size, file, line);
    if (result != nullptr || size == 0)
    {
        *pp = result;
    }
    return result;
}

bool MemoryManager::IsHeapBlock(const void* p)
{
    if (p == nullptr)
    {
        return false;
    }
    if (InReserve(p))
    {
        return true;
    }
    if (PoolsOn())
    {
        AllocatorGuard guard;
        if (g_poolsReady && FindPool(p) != nullptr)
        {
            return false;
        }
    }
    return HasHeader(p) || AlignedRaw(p) != nullptr;
}

void MemoryManager::ReportUsage(UsageCallback callback, void* user)
{
    int64_t inUse = 0;
    {
        AllocatorGuard guard;
        inUse = GetHeapUsage().inUse;
    }
    if (callback != nullptr)
    {
        callback(user, "totalUsed", inUse);
    }
    LogTotal(inUse);
}

int64_t MemoryManager::GetPoolBytes()
{
    int64_t bytes = 0;
    {
        AllocatorGuard guard;
        for (const CBucketBase* pool : kPools)
        {
            bytes += int64_t{pool->FreeCount()} * pool->BlockSize();
        }
    }
    bytes += int64_t{g_interpreterPool.FreeCount()} * g_interpreterPool.BlockSize();
    return bytes;
}

void MemoryManager::EnablePools()
{
    if (g_poolsEnabled.load(std::memory_order_acquire))
    {
        return;
    }
    Mutex::Lazy(g_lock, "MemoryManagerMutex");
    g_poolsEnabled.store(true, std::memory_order_release);
}

bool MemoryManager::PoolsActive()
{
    return PoolsOn();
}

void MemoryManager::PushScope(const char*)
{}

void MemoryManager::PopScope()
{}

void MemoryManager::TraceEvent(const char*, ...)
{}

void MemoryManager::Unlock()
{}

void MemoryManager::SetFailureHook(FailureHook hook)
{
    g_hookThread.store(hook != nullptr ? reinterpret_cast<uintptr_t>(&t_threadTag) : 0,
                       std::memory_order_release);
    g_failureHook.store(hook, std::memory_order_release);
    if (hook != nullptr)
    {
        TakeReportReserve();
    }
    else
    {
        ReleaseReportReserve();
    }
}

void MemoryManager::ReportFailedAllocation(uint64_t size)
{
    ReportFailure(size);
}

bool MemoryManager::LastFailureReported()
{
    return t_failureReported;
}

uint64_t MemoryManager::LastFailedSize()
{
    return t_failedSize;
}

void MemoryManager::RenewReportReserve()
{
    if (g_failureHook.load(std::memory_order_acquire) != nullptr)
    {
        TakeReportReserve();
    }
}

void MemoryManager::SetDebugOutput(DebugOutput output)
{
    g_debugOutput.store(output, std::memory_order_release);
}

void MemoryManager::SetCeiling(int64_t bytes)
{
    g_ceilingRefusals.store(0, std::memory_order_relaxed);
    g_largestRefusal.store(0, std::memory_order_relaxed);
    g_ceiling.store(std::max<int64_t>(bytes, 0), std::memory_order_relaxed);
    t_ceilingBinds = bytes > 0;
}

void MemoryManager::RaiseCeiling(int64_t bytes)
{
    int64_t ceiling = g_ceiling.load(std::memory_order_relaxed);
    while (ceiling > 0 &&
           !g_ceiling.compare_exchange_weak(ceiling, std::max<int64_t>(ceiling + bytes, 1),
                                            std::memory_order_relaxed))
    {}
}

int64_t MemoryManager::GetCeiling()
{
    return g_ceiling.load(std::memory_order_relaxed);
}

int64_t MemoryManager::GetCeilingRefusals()
{
    return g_ceilingRefusals.load(std::memory_order_relaxed);
}

int64_t MemoryManager::GetLargestRefusal()
{
    return g_largestRefusal.load(std::memory_order_relaxed);
}

int64_t MemoryManager::GetBytesInUse()
{
    return g_headerBytes.load(std::memory_order_relaxed);
}

int64_t MemoryManager::GetPeakBytes()
{
    return g_peakBytes.load(std::memory_order_relaxed);
}

void MemoryManager::ResetPeak()
{
    g_peakBytes.store(g_headerBytes.load(std::memory_order_relaxed), std::memory_order_relaxed);
}

// ---------------------------------------------------------------------------------------------
// C-shaped allocation functions
// ---------------------------------------------------------------------------------------------

void* vk_malloc(size_t size)
{
    return MemoryManager::Allocate(size, __FILE__, __LINE__, false);
}

void* vk_calloc(size_t count, size_t size)
{
    if (size != 0 && count > SIZE_MAX / size)
    {
        return nullptr;
    }
    return MemoryManager::Allocate(uint64_t{count} * size, __FILE__, __LINE__, true);
}

void* vk_realloc(void* p, size_t size)
{
    return MemoryManager::Reallocate(p, size, __FILE__, __LINE__);
}

void vk_free(void* p)
{
    MemoryManager::Free(p);
}

char* vk_strdup(const char* text)
{
    if (text == nullptr)
    {
        return nullptr;
    }
    const size_t length = std::strlen(text);
    auto* copy = static_cast<char*>(MemoryManager::Allocate(length + 1, __FILE__, __LINE__, true));
    if (copy != nullptr)
    {
        std::memcpy(copy, text, length);
    }
    return copy;
}

// ---------------------------------------------------------------------------------------------
// Value slots, the interpreter pool and the string-release lock
// ---------------------------------------------------------------------------------------------

void* AllocValueSlot()
{
    if (g_releasedSlots != nullptr)
    {
        void* slot = g_releasedSlots;
        g_releasedSlots = NextSlot(slot);
        g_releasedSlotCount.fetch_sub(1, std::memory_order_relaxed);
        return slot;
    }
    if constexpr (!kUsePools)
    {
        // Sanitizer builds: every slot is a block of its own.
        void* slot = HeaderAllocate(kValueSlotBytes, true);
        if (slot == nullptr)
        {
            throw std::bad_alloc();
        }
        return slot;
    }
    if (void* slot = g_valueSlotPool.AllocBlock(false))
    {
        return slot;
    }
    // A slot from the reserve stays a slot: released, it goes onto the released list.
    if (void* slot = AllocateRefused(kValueSlotBytes, false))
    {
        return slot;
    }
    throw std::bad_alloc();
}

void ReleaseValueSlot(void* slot, ValueSlotChain* chain)
{
    if (chain != nullptr)
    {
        SetNextSlot(slot, chain->head);
        if (chain->head == nullptr)
        {
            chain->tail = slot;
        }
        chain->head = slot;
    }
    else
    {
        SetNextSlot(slot, g_releasedSlots);
        g_releasedSlots = slot;
    }
    g_releasedSlotCount.fetch_add(1, std::memory_order_relaxed);
}

void SpliceReleasedValueSlots(ValueSlotChain& chain)
{
    if (chain.head == nullptr)
    {
        return;
    }
    SetNextSlot(chain.tail, g_releasedSlots);
    g_releasedSlots = chain.head;
    chain = ValueSlotChain{};
}

int64_t GetValueSlotPoolBytes()
{
    return (int64_t{g_valueSlotPool.FreeCount()} +
            g_releasedSlotCount.load(std::memory_order_relaxed)) *
           kValueSlotBytes;
}

void* AllocInterpreterBlock()
{
    return g_interpreterPool.AllocBlock(false);
}

bool FreeInterpreterBlock(void* block)
{
    return block != nullptr && g_interpreterPool.FreeBlock(block);
}

void LockStringRefs()
{
    Mutex::Lazy(g_stringLock, "MemoryManagerMutex").Lock();
}

void UnlockStringRefs()
{
    Mutex::Lazy(g_stringLock, "MemoryManagerMutex").Unlock();
}

}  // namespace runner

// ---------------------------------------------------------------------------------------------
// Global operator new and delete: zero-filled blocks of the memory manager
// ---------------------------------------------------------------------------------------------

namespace
{

// operator new must give a distinct block even for size 0.
uint64_t NewSize(std::size_t size)
{
    return size == 0 ? 1 : size;
}

void* NewBlock(std::size_t size)
{
    void* p = runner::MemoryManager::Allocate(NewSize(size), __FILE__, __LINE__, true);
    if (p == nullptr)
    {
        throw std::bad_alloc();
    }
    return p;
}

// The nothrow forms answer null without raising the failure hook's error.
void* NewBlockNoThrow(std::size_t size) noexcept
{
    return runner::AllocateRaw(NewSize(size), true);
}

void* NewAligned(std::size_t size, std::align_val_t alignment)
{
    void* p = runner::MemoryManager::AllocateAligned(
        NewSize(size), static_cast<uint64_t>(alignment), __FILE__, __LINE__, true);
    if (p == nullptr)
    {
        throw std::bad_alloc();
    }
    return p;
}

void* NewAlignedNoThrow(std::size_t size, std::align_val_t alignment) noexcept
{
    return runner::MemoryManager::AllocateAligned(NewSize(size), static_cast<uint64_t>(alignment),
                                                  __FILE__, __LINE__, true);
}

}  // namespace

void* operator new(std::size_t size)
{
    return NewBlock(size);
}

void* operator new[](std::size_t size)
{
    return NewBlock(size);
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    return NewBlockNoThrow(size);
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    return NewBlockNoThrow(size);
}

void* operator new(std::size_t size, std::align_val_t alignment)
{
    return NewAligned(size, alignment);
}

void* operator new[](std::size_t size, std::align_val_t alignment)
{
    return NewAligned(size, alignment);
}

void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    return NewAlignedNoThrow(size, alignment);
}

void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    return NewAlignedNoThrow(size, alignment);
}

void operator delete(void* p) noexcept
{
    runner::MemoryManager::Free(p);
}

void operator delete[](void* p) noexcept
{
    runner::MemoryManager::Free(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    runner::MemoryManager::Free(p);
}

void operator delete[](void* p, std::size_t) noexcept
{
    runner::MemoryManager::Free(p);
}

void operator delete(void* p, const std::nothrow_t&) noexcept
{
    runner::MemoryManager::Free(p);
}

void operator delete[](void* p, const std::nothrow_t&) noexcept
{
    runner::MemoryManager::Free(p);
}

void operator delete(void* p, std::align_val_t) noexcept
{
    runner::MemoryManager::Free(p);
}

void operator delete[](void* p, std::align_val_t) noexcept
{
    runner::MemoryManager::Free(p);
}

void operator delete(void* p, std::size_t, std::align_val_t) noexcept
{
    runner::MemoryManager::Free(p);
}

void operator delete[](void* p, std::size_t, std::align_val_t) noexcept
{
    runner::MemoryManager::Free(p);
}

void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept
{
    runner::MemoryManager::Free(p);
}

void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept
{
    runner::MemoryManager::Free(p);
}
