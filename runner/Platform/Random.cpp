/*
 * Draws its numbers from the one state g_random, which Random_Next steps and the ranged functions
 * reduce or scale. How many steps a call takes is part of its behaviour, since one more or fewer
 * shifts the later results. Seeding and restoring replace the whole state.
 */
#include "Platform/Random.h"

namespace runner
{

namespace
{

constexpr uint32_t kTemperingMask = 0xDA442D24u;

constexpr RandomState SeededState(uint32_t seed)
{
    RandomState state{};
    uint32_t x = seed;
    for (uint32_t& word : state.words)
    {
        // A word keeps only 16 bits and feeds the next: seed 0 gives 38, then 162. A zero word is
        // followed by 38, so the words are never all zero, a state the xor steps could not leave.
        x = (x * 214013u + 2531011u) >> 16;
        word = x;
    }
    state.index = 0;
    state.seed = seed;
    return state;
}

// Constant-initialised, so the state is ready before any static constructor could draw.
constinit RandomState g_random = SeededState(0);

}  // namespace

uint32_t Random_SetSeed(uint32_t seed)
{
    g_random = SeededState(seed);
    return seed;
}

uint32_t Random_GetSeed()
{
    return g_random.seed;
}

uint32_t Random_Next()
{
    uint32_t* w = g_random.words;
    uint32_t i = g_random.index;
    uint32_t a = w[i];
    uint32_t c = w[(i + 13) & 15];
    const uint32_t b = a ^ c ^ (a << 16) ^ (c << 15);
    c = w[(i + 9) & 15];
    c ^= c >> 11;
    a = b ^ c;
    w[i] = a;
    const uint32_t d = a ^ ((a << 5) & kTemperingMask);
    // Steps back one word, 0 wrapping to 15.
    i = (i + 15) & 15;
    g_random.index = i;
    a = w[i];
    w[i] = a ^ b ^ d ^ (a << 2) ^ (b << 18) ^ (c << 28);
    return w[i];
}

int Random_Int(int n)
{
    if (n == 0)
    {
        return 0;
    }
    // Negating as unsigned keeps INT_MIN defined. The sign is then dropped: -5 gives 0 to 4, as 5
    // does.
    const uint32_t magnitude = n < 0 ? 0u - static_cast<uint32_t>(n) : static_cast<uint32_t>(n);
    return static_cast<int>(Random_Next() % magnitude);
}

double Random_Real(double x)
{
    return static_cast<double>(Random_Next()) * (1.0 / 4294967296.0) * x;
}

int64_t Random_Int63(int64_t n)
{
    if (n == 0)
    {
        return 0;
    }
    const uint64_t low = Random_Next();
    const uint64_t high = Random_Next() & 0x7FFFFFFFu;
    const uint64_t v = (high << 32) | low;
    const uint64_t magnitude = n < 0 ? 0u - static_cast<uint64_t>(n) : static_cast<uint64_t>(n);
    const auto r = static_cast<int64_t>(v % magnitude);
    // v is below 2^63, so r can be negated without overflow.
    return n < 0 ? -r : r;
}

uint32_t Random_SeedFromClock(uint64_t t)
{
    return static_cast<uint32_t>(((t >> 32) + t) ^ ((t >> 16) & 0xFFFF) ^ (t << 16));
}

uint32_t Random_Randomize(uint64_t t)
{
    return Random_SetSeed(Random_SeedFromClock(t));
}

RandomState Random_GetState()
{
    return g_random;
}

void Random_SetState(const RandomState& state)
{
    g_random = state;
    g_random.index &= 15;
}

}  // namespace runner
