// The runner's one pseudo-random generator: WELL512a (the compact 16-word form), seeded through
// a 16-bit linear congruential step. Every random built-in draws from it, so a seed reproduces a
// whole game run; input recording saves and restores its complete state.
//
// Process-wide and not thread-safe: main thread only. Before any script runs the state is what
// Random_SetSeed(0) gives, so an unseeded run is deterministic. Game restarts do not reseed.
#pragma once

#include <cstdint>

namespace runner
{

// The complete generator state, as input recording stores it.
struct RandomState
{
    uint32_t words[16];
    uint32_t index;  // the word the next draw starts at, 0 to 15
    uint32_t seed;   // the last seed given to Random_SetSeed
};

// Fills the 16 words from the seed (x = ((x * 214013 + 2531011) mod 2^32) >> 16 per word), sets
// the index to 0 and remembers the seed. Returns the seed.
uint32_t Random_SetSeed(uint32_t seed);
// The last seed given to Random_SetSeed (random_get_seed).
uint32_t Random_GetSeed();

// One WELL512a step.
uint32_t Random_Next();
// Random_Next() mod |n| as an unsigned remainder. Callers never pass 0; 0 gives 0 and draws
// nothing.
int Random_Int(int n);
// Random_Next() * 2^-32 * x: in [0, x) for positive x, never x itself.
double Random_Real(double x);
// Two draws make a 63-bit value v (the first the low 32 bits, the second the high 31); the
// result is (v mod |n|) * sign(n): [0, n) for positive n, (n, 0] for negative n. 0 gives 0 and
// draws nothing.
int64_t Random_Int63(int64_t n);

// The seed randomize uses: t is the clock reading in microseconds plus the clock's start count
// (both from the timing module); the seed is the low 32 bits of
// ((t >> 32) + t) ^ ((t >> 16) & 0xFFFF) ^ (t << 16).
uint32_t Random_SeedFromClock(uint64_t t);
// Reseeds from a clock reading as randomize does and returns the seed.
uint32_t Random_Randomize(uint64_t t);

// The state for input recording, and its restore on playback. A restored index is taken
// modulo 16, so a damaged recording cannot send the generator outside its words.
RandomState Random_GetState();
void Random_SetState(const RandomState& state);

}  // namespace runner
