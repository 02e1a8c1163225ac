/*
 * Pins the random generator to exact numbers: how a seed fills the state, which draws follow, and
 * how draws are reduced to integer, 64-bit and real ranges. The tests share one process-wide
 * generator, so each test that draws first sets a seed or state of its own and does not depend on
 * test order. Saving and restoring that state is used both as a subject and as a tool for
 * replaying the same draw. Changing a formula or the number of draws a call takes breaks these
 * values.
 */
#include "Platform/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace random_test
{

using namespace runner;

namespace
{

// Taken during static initialisation, before any test draws: the state an unseeded run starts
// with.
const RandomState g_stateAtStart = Random_GetState();

}  // namespace

// The expected draws below were worked out separately from the published WELL512a step and the
// seeding rule, not by running this generator.

TEST(Random, SeedFillsTheWordsThroughTheCongruentialStep)
{
    Random_SetSeed(0);
    const RandomState state = Random_GetState();
    // 2531011 >> 16 = 38, then (38 * 214013 + 2531011) >> 16 = 162, ...
    EXPECT_EQ(state.words[0], 38u);
    // Each word feeds the next one after the shift, not before it: 162 comes from 38, and then
    // (162 * 214013 + 2531011) >> 16 = 567.
    EXPECT_EQ(state.words[1], 162u);
    EXPECT_EQ(state.words[2], 567u);
    EXPECT_EQ(state.words[3], 1890u);
    EXPECT_EQ(state.index, 0u);
    EXPECT_TRUE(std::all_of(std::begin(state.words), std::end(state.words),
                            [](uint32_t w) { return w < 65536; }));

    // The multiply wraps at 32 bits before the shift.
    Random_SetSeed(0xFFFFFFFFu);
    // 0xFFFFFFFF acts as -1 here: 2531011 - 214013 = 2316998, and 2316998 >> 16 = 35.
    EXPECT_EQ(Random_GetState().words[0], 35u);
    Random_SetSeed(12345);
    EXPECT_EQ(Random_GetState().words[0], 40352u);
}

TEST(Random, UnseededRunStartsFromSeedZero)
{
    EXPECT_EQ(g_stateAtStart.seed, 0u);
    EXPECT_EQ(g_stateAtStart.index, 0u);
    Random_SetSeed(0);
    const RandomState seeded = Random_GetState();
    EXPECT_EQ(std::memcmp(g_stateAtStart.words, seeded.words, sizeof(seeded.words)), 0);
}

TEST(Random, FirstDrawsForFixedSeeds)
{
    struct Case
    {
        uint32_t seed;
        uint32_t draws[6];
    };
    const Case cases[] = {
        {0, {0xCF0C5FECu, 0xE6E40FCEu, 0x4D8D590Eu, 0xEE447205u, 0x8CA676E8u, 0x53EA9F82u}},
        {1, {0xAE0B7C02u, 0x97CDD7C5u, 0x851854DDu, 0xD219384Bu, 0xD9BDBD54u, 0x8145E78Eu}},
        {12345, {0x9F2E1BC8u, 0xEA6D9B00u, 0x3610B680u, 0x57740F7Fu, 0x855F164Bu, 0x7C933449u}},
        {0xFFFFFFFFu,
         {0x012963B2u, 0xD56008E0u, 0xA3ED13C4u, 0xC68D1B96u, 0x0DF8CFA6u, 0x81A730E8u}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.seed);
        EXPECT_EQ(Random_SetSeed(c.seed), c.seed);
        EXPECT_EQ(Random_GetSeed(), c.seed);
        // The draws run on without reseeding, so a wrong state update in one step also shows in
        // the later values.
        for (uint32_t expected : c.draws)
        {
            EXPECT_EQ(Random_Next(), expected);
        }
    }
}

TEST(Random, IntIgnoresTheSignOfItsRange)
{
    Random_SetSeed(0);
    const int expected[] = {4, 4, 0, 5, 2, 0, 2, 3};
    for (int e : expected)
    {
        // Restoring the state replays the same draw for 6 and -6. The first draw, 0xCF0C5FEC, is
        // 3473694700, which leaves 4 modulo 6.
        const RandomState before = Random_GetState();
        EXPECT_EQ(Random_Int(6), e);
        Random_SetState(before);
        EXPECT_EQ(Random_Int(-6), e);
    }

    // The remainder is unsigned, so a draw with its top bit set stays positive.
    Random_SetSeed(0);
    EXPECT_EQ(Random_Int(0x7FFFFFFF), static_cast<int>(0xCF0C5FECu % 0x7FFFFFFFu));
    // INT32_MIN has no positive int counterpart, so its magnitude needs unsigned arithmetic to
    // keep the result from going negative.
    EXPECT_GE(Random_Int(INT32_MIN), 0);
}

TEST(Random, ZeroRangesGiveZeroWithoutDrawing)
{
    Random_SetSeed(3);
    EXPECT_EQ(Random_Int(0), 0);
    EXPECT_EQ(Random_Int63(0), 0);
    // Had either zero-range call used up a draw, this would be a later number of the sequence than
    // the one drawn straight after reseeding.
    const uint32_t first = Random_Next();
    Random_SetSeed(3);
    EXPECT_EQ(Random_Next(), first);
}

TEST(Random, Int63TakesTheSignOfItsRange)
{
    // Seed 42: the first two draws make v = 0x5E1BFA361E96A764.
    Random_SetSeed(42);
    EXPECT_EQ(Random_Int63(1000), 412);
    Random_SetSeed(42);
    EXPECT_EQ(Random_Int63(-10), -2);
    Random_SetSeed(42);
    // v is below INT64_MAX, so the remainder leaves it whole; the INT64_MIN case gives the same
    // magnitude negated.
    EXPECT_EQ(Random_Int63(INT64_MAX), 0x5E1BFA361E96A764);
    Random_SetSeed(42);
    EXPECT_EQ(Random_Int63(INT64_MIN), -0x5E1BFA361E96A764);

    // A range of -10 spans -9 to 0 and a range of 3 spans 0 to 2: the range itself is excluded at
    // either sign.
    Random_SetSeed(9);
    for (int i = 0; i < 2000; ++i)
    {
        const int64_t v = Random_Int63(-10);
        ASSERT_GE(v, -9);
        ASSERT_LE(v, 0);
        const int64_t w = Random_Int63(3);
        ASSERT_GE(w, 0);
        ASSERT_LT(w, 3);
    }
}

TEST(Random, RealStaysBelowItsRange)
{
    Random_SetSeed(7);
    EXPECT_DOUBLE_EQ(Random_Real(1), 0.9330386321526021);
    // Reseeding repeats the same draw, so the result for 10 is ten times the result for 1.
    Random_SetSeed(7);
    EXPECT_DOUBLE_EQ(Random_Real(10), 9.330386321526021);
    for (int i = 0; i < 10000; ++i)
    {
        const double r = Random_Real(1);
        ASSERT_GE(r, 0.0);
        ASSERT_LT(r, 1.0);
    }
}

TEST(Random, RandomizeSeedsFromTheClock)
{
    EXPECT_EQ(Random_SeedFromClock(0x0123456789ABCDEFull), 0x47209AFDu);
    // 1000000 is 0x000F4240; its halves 0x000F and 0x4240 combine to 0x424F, which appears in both
    // halves of the seed.
    EXPECT_EQ(Random_SeedFromClock(1000000), 0x424F424Fu);
    EXPECT_EQ(Random_SeedFromClock(0), 0u);

    EXPECT_EQ(Random_Randomize(1000000), 0x424F424Fu);
    EXPECT_EQ(Random_GetSeed(), 0x424F424Fu);
    const uint32_t first = Random_Next();
    Random_SetSeed(0x424F424Fu);
    EXPECT_EQ(Random_Next(), first);
}

TEST(Random, RestoredStateContinuesTheSequence)
{
    Random_SetSeed(5);
    Random_Next();
    Random_Next();
    const RandomState saved = Random_GetState();
    const uint32_t a = Random_Next();
    const uint32_t b = Random_Next();
    Random_SetSeed(99);
    Random_SetState(saved);
    // The seed travels with the saved state, so restoring replaces the 99 as well as the words and
    // index.
    EXPECT_EQ(Random_GetSeed(), 5u);
    EXPECT_EQ(Random_Next(), a);
    EXPECT_EQ(Random_Next(), b);

    // A damaged index from a recording is kept inside the 16 words.
    RandomState damaged = saved;
    damaged.index = 16 + saved.index;
    Random_SetState(damaged);
    EXPECT_EQ(Random_GetState().index, saved.index);
    EXPECT_EQ(Random_Next(), a);
}

}  // namespace random_test
