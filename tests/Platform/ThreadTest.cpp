/*
 * Runs real threads to check the thread record, the recursive mutex, the lazily made mutex, the
 * string lock and the ring buffer across two threads. A test starts a record with a function and a
 * user pointer, the function reads that pointer back through its record, and the test joins before
 * reading the plain results. Looping workers poll for a stop request, which comes from the test or
 * from destroying the record. Most waits are on counters or joins instead of fixed delays, so the
 * tests tolerate slow scheduling.
 */
#include "Host/Thread.h"
#include "Platform/MemoryManager.h"
#include "Platform/Mutex.h"
#include "Platform/RingBuffer.h"
#include "Platform/Thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace thread_test
{

using runner::Mutex;
using runner::MutexGuard;
using runner::Thread;

namespace
{

// Shared by the contending workers; every field but the name is guarded by the lock.
struct Contention
{
    Mutex lock{"TestCounterMutex"};
    int64_t counter = 0;
    // Atomic because workers raise it before they first take the lock.
    std::atomic<int> started{0};
};

// One record per thread. Its name and round count are written by that thread alone and read by the
// test once the thread has ended, so they need no lock of their own.
struct Worker
{
    Contention* shared = nullptr;
    std::string seenName;
    int64_t rounds = 0;
};

int64_t ContendingWorker(Thread* thread)
{
    auto* worker = static_cast<Worker*>(thread->UserData());
    worker->seenName = runner::host::currentThreadName();
    worker->shared->started.fetch_add(1);
    // Runs until asked to stop, so a test that starts it must request a stop or destroy the
    // record. The flag is read between rounds, when this thread does not hold the lock.
    while (!thread->StopRequested())
    {
        // Re-entering the lock must not deadlock its holder.
        MutexGuard outer(worker->shared->lock);
        MutexGuard inner(worker->shared->lock);
        // Reading and writing back as separate steps makes a broken lock visible: two threads that
        // both see 5 would both store 6, and one round would be missing from the total.
        const int64_t seen = worker->shared->counter;
        worker->shared->counter = seen + 1;
        ++worker->rounds;
    }
    return worker->rounds;
}

int64_t CountedOnce(Thread* thread)
{
    static_cast<std::atomic<int>*>(thread->UserData())->fetch_add(1);
    return 0;
}

// Writes the byte sequence i % 251 for i in [0, total) into the ring in uneven pieces.
struct Producer
{
    runner::RingBuffer* ring = nullptr;
    size_t total = 0;
};

int64_t ProduceBytes(Thread* thread)
{
    auto* producer = static_cast<Producer*>(thread->UserData());
    unsigned char piece[97];
    size_t next = 0;
    size_t pieceSize = 1;
    // Checking for a stop lets the thread end even when the reader has given up and the ring stays
    // full.
    while (next < producer->total && !thread->StopRequested())
    {
        // Sizes go 1, 14, 27 and so on up to 105, then 21. The minimum caps the 105 at the 97-byte
        // buffer and trims the last piece to what is left.
        const size_t n = std::min({pieceSize, sizeof(piece), producer->total - next});
        for (size_t i = 0; i < n; ++i)
        {
            piece[i] = static_cast<unsigned char>((next + i) % 251);
        }
        const int written = producer->ring->Write(piece, n);
        // Moves on by the accepted bytes alone. The rest of the piece is rebuilt from its position
        // in the next round, so a short write loses nothing.
        next += static_cast<size_t>(written);
        pieceSize = pieceSize % sizeof(piece) + 13;
        // A full ring hands the processor to the reader (a sleep of 0 ms returns at once).
        if (written == 0)
        {
            std::this_thread::yield();
        }
    }
    return static_cast<int64_t>(next);
}

}  // namespace

TEST(Threads, NamedWorkersContendOnOneMutexAndStopOnRequest)
{
    const char* names[] = {"Worker 1", "Worker 2", "Worker 3", "Audio group load thread"};
    // Linux keeps 15 bytes of a thread name plus a terminator, so the last name is cut after
    // "loa".
    const char* osNames[] = {"Worker 1", "Worker 2", "Worker 3", "Audio group loa"};
    constexpr int kWorkers = 4;
    Contention shared;
    std::vector<std::unique_ptr<Thread>> threads;
    // Made at full size up front, because the threads keep pointers to the elements and growing
    // the vector would move them.
    std::vector<Worker> workers(kWorkers);
    for (int i = 0; i < kWorkers; ++i)
    {
        workers[i].shared = &shared;
        threads.push_back(std::make_unique<Thread>());
        // The index doubles as the priority, so the workers also start with different priority
        // values.
        ASSERT_TRUE(Thread::Start(threads[i].get(), ContendingWorker, &workers[i], names[i], i));
        EXPECT_TRUE(threads[i]->IsRunning());
    }
    // Let every worker take the lock many times before stopping them.
    for (;;)
    {
        Thread::Sleep(1);
        // The guard lives for one pass of the loop. The workers get the lock back during the
        // sleep, and it is free again before the joins below; joining while holding it would leave
        // a worker waiting forever.
        MutexGuard guard(shared.lock);
        if (shared.started.load() == kWorkers && shared.counter > 20000)
        {
            break;
        }
    }
    for (int i = 0; i < kWorkers; ++i)
    {
        threads[i]->RequestStop();
        EXPECT_TRUE(threads[i]->StopRequested());
        threads[i]->Join();
        EXPECT_FALSE(threads[i]->IsRunning());
        threads[i].reset();
    }
    int64_t total = 0;
    for (int i = 0; i < kWorkers; ++i)
    {
        EXPECT_EQ(workers[i].seenName, osNames[i]);
        total += workers[i].rounds;
    }
    // No increment was lost to a race.
    EXPECT_EQ(shared.counter, total);
}

TEST(Threads, UnknownPriorityStartsAtTheDefault)
{
    std::atomic<int> runs{0};
    for (int priority : {-1, 3, 99})
    {
        SCOPED_TRACE(priority);
        Thread thread;
        ASSERT_TRUE(Thread::Start(&thread, CountedOnce, &runs, "Priority", priority));
        thread.Join();
        EXPECT_FALSE(thread.IsRunning());
        EXPECT_EQ(thread.LastError(), 0u);
    }
    EXPECT_EQ(runs.load(), 3);
}

TEST(Threads, AnUnjoinedRecordCannotStartAgain)
{
    std::atomic<int> runs{0};
    Thread thread;
    ASSERT_TRUE(Thread::Start(&thread, CountedOnce, &runs, "Once", 1));
    // Refused whether or not the first function has already returned: what counts is that the
    // record has not been joined. The run count of 1 below shows that the second call started
    // nothing.
    EXPECT_FALSE(Thread::Start(&thread, CountedOnce, &runs, "Twice", 1));
    thread.Join();
    EXPECT_EQ(runs.load(), 1);
    ASSERT_TRUE(Thread::Start(&thread, CountedOnce, &runs, "Again", 1));
    thread.Join();
    EXPECT_EQ(runs.load(), 2);
}

TEST(Threads, RingBufferCarriesBytesInOrderBetweenThreads)
{
    constexpr size_t kTotal = 200000;
    // A ring of 61 holds 60 bytes, so 200000 bytes wrap it thousands of times and meet both the
    // full and the empty case.
    runner::RingBuffer ring(61);
    Producer producer{&ring, kTotal};
    // Declared after the ring and the producer, so it is destroyed before them. If an assertion
    // leaves the test early, the thread is stopped while the objects it uses still exist.
    Thread writer;
    ASSERT_TRUE(Thread::Start(&writer, ProduceBytes, &producer, "Ring writer", 1));
    std::vector<unsigned char> received;
    received.reserve(kTotal);
    unsigned char piece[50];
    size_t ask = 1;
    while (received.size() < kTotal)
    {
        const int n = ring.Read(piece, ask);
        ASSERT_GE(n, 0);
        received.insert(received.end(), piece, piece + n);
        // Sizes go 1, 8, 15 and on to 43, then 7. The largest possible value is 42 + 7 = 49, which
        // fits the 50-byte buffer.
        ask = ask % (sizeof(piece) - 7) + 7;
        // An empty ring hands the processor to the writer, as a full one does the reader.
        if (n == 0)
        {
            std::this_thread::yield();
        }
    }
    writer.RequestStop();
    writer.Join();
    EXPECT_EQ(ring.GetReadable(), 0u);
    bool inOrder = true;
    for (size_t i = 0; i < kTotal; ++i)
    {
        // Each value follows from its position, so a lost, repeated or swapped byte shows as a
        // mismatch. One flag avoids reporting thousands of failures for a single slip.
        inOrder = inOrder && received[i] == static_cast<unsigned char>(i % 251);
    }
    EXPECT_TRUE(inOrder);
}

TEST(Threads, DestroyingARunningRecordStopsIt)
{
    Contention shared;
    Worker worker{&shared, {}, 0};
    {
        Thread thread;
        ASSERT_TRUE(Thread::Start(&thread, ContendingWorker, &worker, "Left running", 1));
        // Waits until the worker has really begun, so that leaving the scope destroys a record
        // whose function is in its loop.
        while (shared.started.load() == 0)
        {
            Thread::Sleep(1);
        }
    }
    // Would hang here if the ended worker had left the lock held.
    MutexGuard guard(shared.lock);
    EXPECT_EQ(shared.counter, worker.rounds);
}

TEST(Mutex, LazyLocksAreMadeOnceAcrossThreads)
{
    // Static, so the lambda below can use it without a capture. It keeps its mutex after the test
    // ends.
    static std::atomic<Mutex*> slot{nullptr};
    struct Probe
    {
        std::atomic<int>* ready;
        Mutex* seen = nullptr;
    };
    std::atomic<int> ready{0};
    constexpr int kThreads = 6;
    std::vector<Probe> probes(kThreads, Probe{&ready});
    std::vector<std::unique_ptr<Thread>> threads;
    auto probe = [](Thread* thread) -> int64_t {
        auto* p = static_cast<Probe*>(thread->UserData());
        p->ready->fetch_add(1);
        // Holds each thread until all six have arrived, so that they ask for the mutex at nearly
        // the same moment. Without this the first could finish making it before the last had
        // started.
        while (p->ready->load() < kThreads)
        {}
        p->seen = &Mutex::Lazy(slot, "LazyTestMutex");
        return 0;
    };
    for (int i = 0; i < kThreads; ++i)
    {
        threads.push_back(std::make_unique<Thread>());
        ASSERT_TRUE(Thread::Start(threads.back().get(), probe, &probes[i], "Lazy", 1));
    }
    for (auto& t : threads)
    {
        t->Join();
    }
    for (const Probe& p : probes)
    {
        // A thread that got a mutex of its own would hold an address other than the one left in
        // the slot.
        EXPECT_EQ(p.seen, slot.load());
    }
    EXPECT_TRUE(slot.load()->Lock());
    slot.load()->Unlock();
}

TEST(Mutex, StringReleaseLockIsRecursiveAndSharedWithOtherThreads)
{
    runner::LockStringRefs();
    runner::LockStringRefs();
    std::atomic<bool> taken{false};
    Thread other;
    auto takeLock = [](Thread* thread) -> int64_t {
        runner::LockStringRefs();
        static_cast<std::atomic<bool>*>(thread->UserData())->store(true);
        runner::UnlockStringRefs();
        return 0;
    };
    ASSERT_TRUE(Thread::Start(&other, takeLock, &taken, "String lock", 1));
    // Gives the other thread time to reach the lock. If it is slow to start, the flag is still
    // false, so a busy machine cannot fail the check below.
    Thread::Sleep(20);
    // Held twice here, so the other thread is still waiting.
    EXPECT_FALSE(taken.load());
    runner::UnlockStringRefs();
    // The lock opens with this second release. Joining any earlier would wait on a thread that is
    // itself waiting here.
    runner::UnlockStringRefs();
    other.Join();
    EXPECT_TRUE(taken.load());
}

}  // namespace thread_test
