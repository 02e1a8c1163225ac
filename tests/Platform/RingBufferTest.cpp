/*
 * Exercises a fixed-size byte ring whose reads and writes may transfer less than asked and return
 * the count moved. Capacity is one byte below the constructed size, so readable plus free stays at
 * size less one. The tests cover wrapping, a full ring, an empty ring and sizes too small to hold
 * a byte, all on one thread.
 */
#include "Platform/RingBuffer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace ring_buffer_test
{

using runner::RingBuffer;

TEST(RingBuffer, HoldsOneByteLessThanItsSizeAndWrapsAround)
{
    RingBuffer ring(8);
    const unsigned char first[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    EXPECT_EQ(ring.Write(first, sizeof(first)), 7);
    EXPECT_EQ(ring.GetReadable(), 7u);
    EXPECT_EQ(ring.GetFree(), 0u);

    unsigned char out[10] = {};
    EXPECT_EQ(ring.Read(out, 5), 5);
    EXPECT_EQ(std::vector<unsigned char>(out, out + 5),
              (std::vector<unsigned char>{1, 2, 3, 4, 5}));
    EXPECT_EQ(ring.GetFree(), 5u);

    const unsigned char second[6] = {20, 21, 22, 23, 24, 25};
    // Two bytes, 6 and 7, are still unread, so five of the six new ones fit and 25 is dropped.
    // These five cross the end of the 8-byte storage.
    EXPECT_EQ(ring.Write(second, sizeof(second)), 5);
    EXPECT_EQ(ring.GetReadable(), 7u);

    unsigned char all[10] = {};
    EXPECT_EQ(ring.Read(all, 10), 7);
    EXPECT_EQ(std::vector<unsigned char>(all, all + 7),
              (std::vector<unsigned char>{6, 7, 20, 21, 22, 23, 24}));
    EXPECT_EQ(ring.GetReadable(), 0u);
    EXPECT_EQ(ring.Read(all, 10), 0);
}

TEST(RingBuffer, FullRingTouchesNothing)
{
    RingBuffer ring(4);
    const unsigned char data[3] = {9, 8, 7};
    ASSERT_EQ(ring.Write(data, 3), 3);
    const unsigned char more[2] = {1, 1};
    // A refused write must leave the three stored bytes as they were, which the read below
    // confirms.
    EXPECT_EQ(ring.Write(more, 2), 0);
    unsigned char out[4] = {};
    EXPECT_EQ(ring.Read(out, 4), 3);
    EXPECT_EQ(std::vector<unsigned char>(out, out + 3), (std::vector<unsigned char>{9, 8, 7}));
}

TEST(RingBuffer, ReadableAndFreeAlwaysAddUpToSizeLessOne)
{
    // Walk every pair of positions of a small ring with uneven steps.
    constexpr size_t kSize = 7;
    RingBuffer ring(kSize);
    unsigned char buffer[kSize] = {};
    uint8_t next = 0;
    uint8_t expected = 0;
    for (int step = 0; step < 200; ++step)
    {
        SCOPED_TRACE(step);
        // Requests run from 0 to 8 bytes against a capacity of 6, so some are cut short. Step 1
        // writes 5 and reads 3, leaving 2; step 2 adds 1 and reads the remaining 3.
        const size_t writeAsk = static_cast<size_t>(step * 5 % 9);
        unsigned char in[9];
        for (size_t i = 0; i < writeAsk; ++i)
        {
            in[i] = static_cast<unsigned char>(next + i);
        }
        const size_t freeBefore = ring.GetFree();
        const int written = ring.Write(in, writeAsk);
        ASSERT_EQ(static_cast<size_t>(written), std::min(writeAsk, freeBefore));
        // Advances by the accepted count alone, so refused bytes are offered again in the next
        // step. Both counters wrap at 256 together.
        next = static_cast<uint8_t>(next + written);
        ASSERT_EQ(ring.GetReadable() + ring.GetFree(), kSize - 1);

        const size_t readAsk = static_cast<size_t>(step * 3 % 8);
        const size_t readableBefore = ring.GetReadable();
        const int read = ring.Read(buffer, readAsk);
        ASSERT_EQ(static_cast<size_t>(read), std::min(readAsk, readableBefore));
        for (int i = 0; i < read; ++i)
        {
            ASSERT_EQ(buffer[i], expected);
            ++expected;
        }
        ASSERT_EQ(ring.GetReadable() + ring.GetFree(), kSize - 1);
    }
}

TEST(RingBuffer, TooSmallRingsHoldNothing)
{
    // One less than size 1 is no room. Size 0 must also come out as none, although 0 - 1 in size_t
    // is a huge number.
    for (size_t size : {size_t{0}, size_t{1}})
    {
        SCOPED_TRACE(size);
        RingBuffer ring(size);
        const unsigned char data[2] = {1, 2};
        EXPECT_EQ(ring.Write(data, 2), 0);
        EXPECT_EQ(ring.GetReadable(), 0u);
        unsigned char out[2] = {};
        EXPECT_EQ(ring.Read(out, 2), 0);
    }
}

}  // namespace ring_buffer_test
